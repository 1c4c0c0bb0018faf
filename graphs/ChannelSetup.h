#pragma once
// The channel a series was loaded from: its files, scaling, unit, category and raw samples.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datastore/ChannelConfig.h"
#include "datastore/LittleEndian.h"

// The 32-byte category record: name of 30 bytes and the i16 category code at 30.
class ChannelCategory : public ByteRecord<32> {
public:
    static constexpr size_t kNameWidth = 30;
    static constexpr size_t kCode = 30;
    std::string Name() const { return Text(0, kNameWidth); }
    void SetName(std::string_view name) { SetText(0, kNameWidth, name); }
    int16_t Code() const { return I16(kCode); }
    void SetCode(int16_t code) { SetI16(kCode, code); }
};
static_assert(sizeof(ChannelCategory) == 32);

// The 296-byte display record of a channel header; four alarm on-bytes at 276 and their
// four f32 levels at 280.
class ChannelDisplay : public ByteRecord<296> {
public:
    static constexpr size_t kAlarmOn = 276;
    static constexpr size_t kAlarmLevels = 280;
    bool AlarmOn(int n) const { return U8(kAlarmOn + size_t(n)) != 0; }
    float AlarmLevel(int n) const { return F32(kAlarmLevels + 4 * size_t(n)); }
};
static_assert(sizeof(ChannelDisplay) == 296);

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
    enum ModifiedFlag { modifiedTitle = 0, modifiedLimitLines = 1, modifiedZeroLine = 2, modifiedAnnotations = 3 };

    uint8_t channelKind = 0;
    std::string dataPath;  // last letter 'D'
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
    ChannelCategory category;
    ChannelDisplay display;
    int32_t rateSwitch1 = 1;
    int32_t rateSwitch2 = 1;
    int32_t decimationFactor = 1;
    int32_t decimationOn = 0;
    int32_t averagingOn = 0;
    int32_t averagingInterval = 900;
    int32_t startAdjustOn = 0;
    int32_t appliedStartShift = 0;
    int32_t dailyWindowOn = 0;
    int32_t dailyWindowStart = 0;
    int32_t dailyWindowEnd = 0;
    std::vector<int16_t> rawI16;
    std::vector<int32_t> rawI32;
    std::vector<float> rawF32;
    int32_t rawInterval = 0;
    int32_t rawCount = 0;
    int32_t daylightSavingOn = 0;
    std::shared_ptr<const DaylightSegmentTable> daylightSegments;
    int32_t invertOn = 0;
    std::array<int32_t, 4> modified{};

    ChannelSetup();
    bool NeedsAnnotationFile() const { return modified[0] || modified[1] || modified[2] || modified[3]; }
};
