#pragma once
// Logger file sets: the names of a set's files, the records of its header file, and the
// timing a reader takes from them.
//
// Sample times. The start stamped in a header (A/16 or B/0) is the beginning of the first
// sampling interval: sample n, counted from 1, stands at start + n x interval. Flag i of the
// status file, counted from 0, belongs to sample i + 1; the times of status runs and of the
// missing periods (A/48) are the beginnings of their samples' intervals, start + i x interval,
// like the header's start. A missing period stamped at the start thus covers samples 1 to
// count (flags 0 to count - 1), and moving the start on by count intervals makes sample
// count + 1 the first one shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/records/SampleCode.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/Units.h"

inline int64_t SampleTime(int64_t start, int64_t interval, int64_t sampleNumber) { return start + sampleNumber * interval; }
inline int64_t FlagTime(int64_t start, int64_t interval, int64_t flagIndex) { return start + flagIndex * interval; }

// ---- File names: "<letter><file number %04d><piece %03d>.<channel %02d><last letter>" ----

struct LoggerFileName {
    char fileLetter = 'A';
    int fileNumber = 0;
    int piece = 1;
    int channel = 0;
    char lastLetter = 'H';
};

std::string FormatLoggerFileName(const std::string& folder, const LoggerFileName& name);
// Reads the parts of a file name (or of a path's file-name part) from their places counted
// from the end; false when the name is too short or a part is not what it must be.
bool ParseLoggerFileName(const std::string& path, LoggerFileName& name);
// The same path with its last character replaced ('H', 'D', 'S', 'T').
std::string WithLastLetter(std::string path, char lastLetter);
// Sets of letters A and S (either case) take their start from A/16, the others from B/0.
bool StartsFromA16(char fileLetter);

// ---- Header records ----

class DisplayRecord : public ByteRecord<296> {};
static_assert(sizeof(DisplayRecord) == 296);

struct MissingPeriodRecord {
    LoggerTimeStamp start;
    uint32_t count = 0;
};
// Bytes of an A/48 record: the start stamp and the u32 sample count. Shorter ones are ignored.
constexpr int kMissingPeriodSize = LoggerTimeStamp::kSize + 4;

constexpr size_t kCommentSize = 41;
constexpr size_t kSiteCodeSize = 7;
constexpr int kDefaultSampleCode = SampleCode::kDefault;

struct LoggerHeader {
    std::optional<int32_t> readingCount;            // A/0
    std::optional<LoggerTimeStamp> writtenAt;       // A/1
    std::optional<LoggerTimeStamp> startA16;        // A/16
    std::optional<LoggerTimeStamp> startB0;         // B/0
    std::optional<LoggerTimeStamp> lastSample;      // A/17
    std::optional<std::string> siteCode;            // A/18, seven characters
    std::optional<uint16_t> gainNumerator;          // A/19
    uint16_t gainDenominator = 0;
    std::optional<int16_t> offset16;                // A/20
    std::optional<float> gain32;                    // A/65
    std::optional<float> offset32;                  // A/66
    std::optional<int32_t> intervalSeconds;         // A/31, from {seconds, minutes, hours}
    std::optional<uint16_t> highRateInterval;       // A/32, thousandths of a second
    std::optional<int32_t> highRateStart;           // A/33, hundredths of a second
    std::optional<uint8_t> sampleCode;              // A/64
    std::optional<uint8_t> channelKind;             // A/199
    std::optional<ChannelConfig> channel;           // C/1
    std::optional<DisplayRecord> display;           // C/2
    std::optional<UnitCategoryRecord> category;     // 6/128
    std::optional<std::string> comment;             // 4/0
    std::vector<MissingPeriodRecord> missingPeriods;  // A/48, in file order
};

// Reads the header's records in one pass, then its missing periods. false when the file
// cannot be read or fails its check.
bool ReadLoggerHeader(const std::string& headerPath, LoggerHeader& header);

// Supplies a missing C/1 or 6/128 from the channel kind (A/199, 0 when absent): kinds 0, 2
// and 3 take sensor type 2 and category 1, every other kind sensor type 0 and category 2.
// Without C/1 the category code is set too. A missing record starts from the blank given.
// The channel record is repaired either way.
void CompleteChannelRecords(LoggerHeader& header, const ChannelConfig& blankChannel = ChannelConfig(),
                            const UnitCategoryRecord& blankCategory = UnitCategoryRecord());

// What the save dialogs write.
struct LoggerHeaderContent {
    std::string comment;                 // 4/0
    std::string siteCode;                // A/18
    LoggerTimeStamp start;               // B/0 and A/16
    LoggerTimeStamp writtenAt;           // A/1
    bool highRate = false;
    int32_t intervalSeconds = 0;         // A/31 for normal sets
    uint16_t highRateInterval = 0;       // A/32 for high-rate sets
    int32_t highRateStart = 0;           // A/33 for high-rate sets
    uint16_t gainNumerator = 1;          // A/19
    uint16_t gainDenominator = 1;
    int16_t offset = 0;                  // A/20
    std::optional<LoggerTimeStamp> lastSample;  // A/17
    uint8_t channelKind = 0;             // A/199
    int32_t readingCount = 0;            // A/0
    ChannelConfig channel;               // C/1
    UnitCategoryRecord category;         // 6/128
    DisplayRecord display;               // C/2
    uint8_t sampleCode = kDefaultSampleCode;  // A/64
    std::optional<MissingPeriodRecord> missingPeriod;  // A/48, appended
};

// Writes every record with replace in the fixed order, then appends the missing period.
// false when a write fails or the interval does not fit A/31 (0 to 255 hours).
bool WriteLoggerHeader(const std::string& headerPath, const LoggerHeaderContent& content);

// ---- Timing ----

enum LoggerTimingResult : uint8_t {
    timingLoaded = 0,
    timingUnusable = 2,        // no start or no interval, by the reader's rules
    timingNotHighRate = 4,     // an ordinary set where high-rate data were asked for
    timingNotOrdinary = 5,     // a high-rate set where an ordinary one was asked for
};

// Where the readers of a header differ on purpose.
struct TimingRules {
    // True: sets of letters A and S (either case) take their start from A/16, the others
    // from B/0. False: every set takes it from B/0.
    bool startByFileLetter = true;
    // An interval of 0 (A/31 of zero, A/32 below ten) counts as one unit instead of being refused.
    bool zeroIntervalIsOneUnit = false;
    // A missing start stamp counts as the zero stamp instead of being refused.
    bool missingStartIsZeroStamp = false;
};
// The site loader refuses what gives no start or interval and reads A and S sets from A/16.
inline constexpr TimingRules kSiteLoaderTiming{true, false, false};
// The series loader reads every set from B/0 and lets nothing but a missing interval record refuse it.
inline constexpr TimingRules kSeriesLoaderTiming{false, true, true};

struct HeaderTiming {
    bool highRate = false;
    int32_t start = 0;               // seconds of the start stamp: the beginning of the first interval
    int32_t interval = 0;            // seconds, or hundredths of a second for high-rate sets
    int32_t highRateStart = 0;       // A/33: hundredths of a second of the first high-rate sample
    float gain = 1.0f;               // A/19, or A/65 when present
    float offset = 0.0f;             // A/20, or A/66 when present
    SampleCode sampleCode;           // A/64
};

// The start, interval, gain, offset and sample code of a header of a set of the given file
// letter. `highRateAsked` chooses the kind accepted: a set with A/32 is high-rate, and one
// with neither A/31 nor A/32 is refused whatever the rules.
LoggerTimingResult ComputeHeaderTiming(const LoggerHeader& header, char fileLetter, const TimingRules& rules,
                                       bool highRateAsked, HeaderTiming& timing);
