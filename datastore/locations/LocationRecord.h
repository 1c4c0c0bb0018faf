#pragma once
// The record that describes one site (logger type, codes, the sixteen channel set-ups and the
// site's flow-figure constants), the zone record, and the naming of site folders and paths.
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/records/LittleEndian.h"

class LocationRecord : public ByteRecord<12476> {
public:
    static constexpr int kChannels = 16;
    static constexpr size_t kChannelConfigSize = 90;
    static constexpr size_t kCategorySize = 32;
    static constexpr size_t kUserUnitSize = 38;
    static constexpr size_t kKeyEntrySize = 166;
    static constexpr size_t kDisplaySize = 296;
    static constexpr size_t kChannelTextSize = 41;

    static constexpr size_t kLoggerType = 0;
    static constexpr size_t kSiteCode = 1;  // 8 bytes
    static constexpr size_t kName = 9;      // 51 bytes
    static constexpr size_t kLoggerSlot = 60;
    static constexpr size_t kSlotMode = 61;
    static constexpr size_t kDivisorCount1 = 62;
    static constexpr size_t kDivisorCount2 = 66;
    static constexpr size_t kHourlyAllowance = 70;
    static constexpr size_t kLengthDivisor = 74;
    static constexpr size_t kSlotFlag = 109;
    static constexpr size_t kNextMidnight = 112;
    static constexpr size_t kPeriod = 116;
    static constexpr size_t kUpperLimits = 124;
    static constexpr size_t kLowerLimits = 188;
    static constexpr size_t kChannelOptions = 252;
    static constexpr size_t kUpperLimitOn = 268;
    static constexpr size_t kLowerLimitOn = 284;
    static constexpr size_t kChannelSwitches = 300;
    static constexpr size_t kChannelConfigs = 348;
    static constexpr size_t kCategories = 1788;
    static constexpr size_t kUserUnits = 2300;
    static constexpr size_t kKeyEntries = 2908;
    static constexpr size_t kText = 5584;  // 20 bytes
    static constexpr size_t kDisplays = 5604;
    static constexpr size_t kDivisorAddition1 = 5832;
    static constexpr size_t kDivisorAddition2 = 5836;
    static constexpr size_t kDisplayTime1 = 5856;
    static constexpr size_t kDisplayTime2 = 5860;
    static constexpr size_t kChannelTexts = 10340;
    static constexpr size_t kCount1 = 11578;
    static constexpr size_t kCount2 = 11580;
    static constexpr size_t kExportLetters = 12322;
    static constexpr size_t kLimitsApply = 12324;
    static constexpr size_t kPeriod2 = 12332;
    static constexpr size_t kCount3 = 12404;
    static constexpr size_t kZeroDigits = 12457;
    static constexpr size_t kPipeDiameter = 12460;
    static constexpr size_t kTwoDigits = 12470;

    uint8_t LoggerType() const { return U8(kLoggerType); }
    std::string SiteCode() const { return Text(kSiteCode, 8); }
    std::string Name() const { return Text(kName, 51); }
    int32_t DivisorCount1() const { return I32(kDivisorCount1); }
    int32_t DivisorCount2() const { return I32(kDivisorCount2); }
    float HourlyAllowance() const { return F32(kHourlyAllowance); }
    float LengthDivisor() const { return F32(kLengthDivisor); }
    float PipeDiameter() const { return F32(kPipeDiameter); }
    bool LimitsApply() const { return U8(kLimitsApply) == 1; }

    // Channel n counts from 0. The block pointers stay inside the record.
    uint8_t* ChannelConfigBytes(int n) { return data() + kChannelConfigs + kChannelConfigSize * size_t(n); }
    const uint8_t* ChannelConfigBytes(int n) const { return data() + kChannelConfigs + kChannelConfigSize * size_t(n); }
    ChannelConfig GetChannelConfig(int n) const;
    void SetChannelConfig(int n, const ChannelConfig& config);
    std::string CategoryName(int n) const { return Text(kCategories + kCategorySize * size_t(n), 30); }
    int16_t CategoryCode(int n) const { return I16(kCategories + kCategorySize * size_t(n) + 30); }
    std::string UserUnitName(int n) const { return Text(kUserUnits + kUserUnitSize * size_t(n), 30); }
    float UserUnitFactor(int n) const { return F32(kUserUnits + kUserUnitSize * size_t(n) + 30); }
    float UserUnitOffset(int n) const { return F32(kUserUnits + kUserUnitSize * size_t(n) + 34); }
    const uint8_t* KeyEntryBytes(int n) const { return data() + kKeyEntries + kKeyEntrySize * size_t(n); }
    const uint8_t* DisplayBytes(int n) const { return data() + kDisplays + kDisplaySize * size_t(n); }
    std::string ChannelText(int n) const { return Text(kChannelTexts + kChannelTextSize * size_t(n), kChannelTextSize); }
};
static_assert(sizeof(LocationRecord) == 12476);
static_assert(LocationRecord::kChannelTexts + 16 * LocationRecord::kChannelTextSize == 10996);

// The record of the zone database: code (up to 7 characters) and name.
class ZoneRecord : public ByteRecord<49> {
public:
    static constexpr size_t kCode = 0;  // 8 bytes
    static constexpr size_t kName = 8;  // 41 bytes
    std::string Code() const { return Text(kCode, 8); }
    std::string ZoneName() const { return Text(kName, 41); }
};
static_assert(sizeof(ZoneRecord) == 49);

// What new location records take from the system settings and the word table.
struct LocationDefaults {
    uint8_t loggerType = 56;
    uint8_t loggerSlot = 4;
    std::string text;                 // at most 19 characters
    uint8_t exportLetter1 = 'A';
    uint8_t exportLetter2 = 'W';
    int32_t nextMidnight = 0;         // the next 00:00, wall-clock seconds
    std::string firstCategoryName;    // channel 1
    std::string otherCategoryName;    // channels 2 to 16
    float defaultScaleLimit = 100.0f; // a pipe diameter of 0 or less becomes this
    std::string programFolder;        // where "defloctn.cfg" is looked for
};

// The channel set-up of a new location: calibration switch 1, gain 1.0, validity marker 1;
// sensor type 2 with factor 0.1 for the first channel, type 0 with factor 1.0 for the others.
ChannelConfig DefaultLocationChannelConfig(bool firstChannel);

// The midnight that follows a wall-clock time.
int32_t NextMidnightAfter(int32_t seconds);

void SetDefaultLocationRecord(LocationRecord& record, const LocationDefaults& defaults);

// The configured widths of the two site-code parts.
struct SiteCodeWidths {
    int width1 = 4;
    int width2 = 3;
};

// A code that may become part of a path: no separator, no "..", at most `maxLength` characters.
bool IsSafeCode(const std::string& code, size_t maxLength);

// The zone folder of a code: folder + "/R" + the first part right-aligned in width 1 inside
// seven '_'. A code shorter than width 1 is written back padded; a longer one is cut.
// false (and an empty path) for a code that is not safe in a path.
bool MakeSiteFolder(const std::string& folder, std::string& code, std::string& path, const SiteCodeWidths& widths);

// With a first part: the zone folder of the first part, "/R", the padded first part and the
// second part right-aligned in width 2 (both written back padded). Without (nullptr): the zone
// folder of the code's first seven characters, "/R" and the code.
bool MakeSiteFilePath(const std::string& folder, std::string* firstPart, std::string& secondPart,
                      const std::string& codeOrFileName, std::string& path, const SiteCodeWidths& widths);

// Nearest integer, halves away from zero.
int32_t RoundToInt(float value);

// The highest four-digit number of the site's header files of a kind ("%c????001.??H" when bit 7
// of the channel is set, else "%c????001.%02dH" with channel + 1), -1 when none. The path out is
// the pattern path with the number in place of the question marks, or the bare pattern path.
// With `found`, the header files the pattern matched, sorted by name.
int FindNewestHeaderNumber(const std::string& dataFolder, const std::string& siteCode, uint8_t channel,
                           std::string& path, char kindLetter, const SiteCodeWidths& widths,
                           std::vector<std::string>* found = nullptr);
