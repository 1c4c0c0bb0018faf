#pragma once
// The channel a series was loaded from: its files, scaling, unit, category and raw samples.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/SampleArray.h"
#include "datastore/channels/Units.h"
#include "graphs/series/FilledSamples.h"
#include "graphs/series/LoggerSetTexts.h"
#include "graphs/series/SeriesOrigin.h"

// One period of the daylight-saving shift: from sample changeIndex on, samples move by shift
// places; the samples that the next change overlays are kept to be put back.
struct DaylightSegment {
    int32_t changeIndex = 0;
    int32_t shift = 0;
    int32_t overlaidFirst = -1;
    int32_t overlaidCount = 0;
    std::vector<float> savedValues;
    std::vector<uint16_t> savedStatus;
};
// Built once and never changed, so copies of a series share it.
using DaylightSegmentTable = std::vector<DaylightSegment>;

struct ChannelSetup {
    static constexpr size_t kAlarmOn = 276;
    static constexpr size_t kAlarmLevels = 280;

    // Until a loader or tool says otherwise a series counts as computed, which offers no
    // command on files it may not have.
    SeriesOrigin origin = SeriesOrigin::madeByTool;
    uint8_t channelKind = 0;  // the header's own byte; says nothing of where the values came from
    std::string dataPath;  // last letter 'D'
    // A site channel's logger file sets, whose annotation files keep its texts.
    LoggerSetTexts textSets;
    std::string siteCode;
    int32_t channelIndex = -1;
    uint8_t sampleKind = 0;  // 0 integer samples, 3 float samples
    float headerGain = 1.0f;
    float headerOffset = 0.0f;
    std::optional<std::string> unitName;
    float unitFactor = 1.0f;
    float unitOffset = 0.0f;
    std::string inlineUnits;  // up to 31 characters
    float secondFactor = 1.0f;
    float secondOffset = 0.0f;
    ChannelConfig config;
    UnitCategoryRecord category;
    DisplayRecord display;  // four alarm on-bytes at kAlarmOn, their f32 levels at kAlarmLevels
    int32_t rateSwitch1 = 1;
    int32_t rateSwitch2 = 1;
    int32_t decimationFactor = 1;
    int32_t decimationOn = 0;
    int32_t averagingOn = 0;
    int32_t averagingInterval = 900;
    int32_t dailyWindowOn = 0;
    int32_t dailyWindowStart = 0;
    int32_t dailyWindowEnd = 0;
    // A new start time chosen for the series: the switch as last set, and the shift applied
    // (seconds, hundredths of a second for high-rate series; 0 when none).
    int32_t startAdjustOn = 0;
    int32_t startShift = 0;
    // The first sample of a high-rate series before its start was moved.
    int32_t unshiftedFirstSeconds = 0;
    int32_t unshiftedFirstHundredths = 0;
    std::vector<int16_t> rawI16;
    std::vector<int32_t> rawI32;
    // A float channel's samples, once its values no longer stand in their file places.
    SampleArray rawF32;
    int32_t rawInterval = 0;
    int32_t rawCount = 0;
    FilledSamples filledOver;
    int32_t daylightSavingOn = 0;
    std::shared_ptr<const DaylightSegmentTable> daylightSegments;
    int32_t invertOn = 0;
    // Set when the title, the limit lines, the zero line or the texts change; any of them set
    // means the annotation file needs writing.
    int32_t titleModified = 0;
    int32_t limitsModified = 0;
    int32_t zeroLineModified = 0;
    int32_t annotationsModified = 0;
    // The values a channel without raw counts was first reprocessed from.
    struct FirstValues {
        SampleArray values;
        int32_t interval = 0;
    };
    std::optional<FirstValues> firstValues;

    // Read from a logger data file whose name gives the channel: the files that the channel
    // commands read and write are there.
    bool ReadFromLoggerChannel() const { return origin == SeriesOrigin::loggerDataFile && channelIndex >= 0; }

    bool AnyModified() const { return titleModified || limitsModified || zeroLineModified || annotationsModified; }
    // Whether the changes made to the series have a file to be kept in: the annotation file of
    // the channel or function data set it was read from, or, for changed texts, the annotation
    // files of a site channel's logger file sets (its title and lines have none). A computed
    // series has none.
    bool CanKeepChanges() const;

    ChannelSetup();
};
