/*
 * Current returns a default-constructed SeriesSettings, so callers get the type's defaults.
 */
#include "graphs/SeriesSettings.h"

SeriesSettings SeriesSettings::Current()
{
    return SeriesSettings();
}
