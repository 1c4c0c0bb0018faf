/*
 * Copies the print settings' block out of a raw system-settings buffer, which must reach at least
 * to the block's end.
 */
#include "graphs/view/PrintSettings.h"

#include <cstring>

PrintSettings PrintSettings::FromSystemSettings(const uint8_t* systemSettings)
{
    PrintSettings settings;
    std::memcpy(settings.data(), systemSettings + kOffsetInSystemSettings, kSize);
    return settings;
}
