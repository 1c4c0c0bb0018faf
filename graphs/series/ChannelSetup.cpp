/*
 * Starts a channel setup with calibration on and gain, factor and marker of one, and says whether
 * its changes have a file to go into.
 */
#include "graphs/series/ChannelSetup.h"

ChannelSetup::ChannelSetup()
{
    config.SetU8(ChannelConfig::kCalibrationSwitch, 1);
    config.SetF32(ChannelConfig::kCalibrationGain, 1.0f);
    config.SetF32(ChannelConfig::Factor::kFactor, 1.0f);
    config.SetI32(ChannelConfig::Factor::kMarker, 1);
}

bool ChannelSetup::CanKeepChanges() const
{
    if (origin == SeriesOrigin::madeByTool) return false;
    if (!dataPath.empty()) return true;
    // Without a data path, only changed texts with logger file sets to hold them count.
    return annotationsModified && !textSets.Empty();
}
