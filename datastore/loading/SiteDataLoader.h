#pragma once
// Loads site channels for a period: which span, interval and category a period choice means
// for one site channel, and the channel's values on a time grid gathered from as many logger
// file sets as it takes, newest first, with missing samples filled and marked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/SampleArray.h"
#include "datastore/locations/FunctionMember.h"
#include "datastore/channels/Units.h"
#include "datastore/records/ChannelPieces.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SampleCode.h"

class ChannelFiles;
class LocationRecord;
class RawSampleConverter;

// Logger file-set kinds, tried in the order A, M, U, I among the chosen ones.
enum DataKindBit : uint16_t { kDataKindA = 1, kDataKindM = 2, kDataKindU = 4, kDataKindI = 8 };

// A run of samples that the files do not supply: missing (kind 1) or flagged bad (kind 2).
// End is the time after the last affected sample.
struct GapEntry {
    std::string siteCode;
    int32_t start = 0;
    int32_t end = 0;
    uint8_t loggerType = 0;
    std::string locationName;
    uint16_t kind = 0;

    bool operator==(const GapEntry&) const = default;
};
using GapList = std::vector<GapEntry>;

enum GapKind : uint16_t { kGapMissing = 1, kGapFlagged = 2 };

// What the caller's output arrays hold when a load begins: values and status to join the load
// into, or nothing yet, when the load writes every sample as joining into zero values and clear
// status would leave it; or no values yet and every status clear, when the load writes only the
// status entries that are not clear.
enum class LoadOutput { held, fresh, freshClearStatus };

// The code of CSiteDataLoader::OnFileNotice for a status file that could not be read whole.
constexpr int kStatusFileNotice = 1;

// Output status bits of the loader.
enum LoadStatus : uint16_t { kStatusMissing = 1, kStatusFlagged = 2, kStatusNotLoaded = 0x8000 };

// A period choice and its arguments.
struct PeriodChoice {
    uint8_t choice = 0;          // 0 day, 1 week, 2-5 months, 6 days to a date, 7 latest days, 8 explicit
    int32_t referenceDate = 0;   // choice 6
    int16_t dayCount = 0;        // choice 6
    int16_t latestDayCount = 0;  // choice 7
    int32_t first = 0;           // choice 8
    int32_t last = 0;            // choice 8
};

// The flow-figure constants that site loads add to (or, for subtraction, take from).
struct FlowFigureAccumulators {
    int32_t divisorCount1 = 0;
    int32_t divisorCount2 = 0;
    float hourlyAllowance = 0.0f;
    float lengthDivisor = 0.0f;
    float pipeLength = 0.0f;  // pipe diameter times length divisor
};

// The rule that fills samples the files do not supply.
struct FillRule {
    bool on = false;
    float value = 0.0f;
};

// What the loader takes from the configuration.
struct SiteLoaderSettings {
    int siteCodeWidth1 = 4;
    int siteCodeWidth2 = 3;
    std::string locationDbName = "loggerdb";
    std::string unitsFilePath;            // units text file of the configured units system
    int unitsSystem = 0;
    uint8_t defaultLoggerType = 0;
    int32_t now = 0;                      // wall-clock seconds
    int todayDay = 1, todayMonth = 1, todayYear = 0;  // local date; year as two digits or full
    std::function<int32_t(int32_t interval)> dayStartOffset;  // null: 0
};

// One header's timing and channel records.
struct ChannelHeader {
    int32_t first = -1;        // beginning of the first sampling interval
    int32_t last = -1;         // end of the last one
    int32_t interval = -1;
    int64_t readingCount = 0;
    int64_t skipped = 0;       // missing samples at the start, passed over
    SampleCode sampleCode;
    ChannelConfig config;
    UnitCategoryRecord category;
};

// One logger file set of a channel: its header file and the span its samples cover.
struct ChannelSetSpan {
    std::string headerPath;
    int32_t first = 0;  // the beginning of the first sampling interval
    int32_t last = 0;   // the end of the last one
};

class CSiteDataLoader {
public:
    explicit CSiteDataLoader(uint16_t kinds, SiteLoaderSettings settings = {});
    virtual ~CSiteDataLoader() = default;

    // Called with code 0 when a header is unusable or its reading count disagrees with its
    // data, and with kStatusFileNotice when the channel's status file could not be read whole.
    virtual void OnFileNotice(int code, const std::string& headerPath) {}

    int CountKinds() const;
    // The bit and letter of the n-th chosen kind (0 and '\0' past the last).
    uint16_t GetKindBit(int n) const;
    char GetKindLetter(int n) const;
    uint16_t Kinds() const { return kinds_; }

    // 0 with first, last (the beginning of the last sample's interval), the interval (when the
    // field held -1) and the category; 255 when no header of a chosen kind overlaps. The data
    // of the set the period came from stay held for a BuildZoneSeries that follows.
    uint8_t LoadPeriodData(int32_t& first, int32_t& last, const FunctionMember& key, int32_t& interval,
                           const std::string& dataFolder, UnitCategoryRecord& category, const PeriodChoice& period);

    // The channel's file sets of the chosen kinds in the order a load takes them (kinds in order,
    // newest first), each with its span; a set whose header cannot be used is left out.
    std::vector<ChannelSetSpan> ChannelFileSets(const std::string& dataFolder, const FunctionMember& key);

    // 0, or 255 for a header without start, interval or with an impossible span.
    uint8_t ReadChannelHeader(const std::string& headerPath, ChannelHeader& header, bool checkData);

    // Loads one site channel onto the grid b + j * e (j from 0 to n - 1) and joins it to the
    // output with the key's operation. e of -1 takes the first file's interval. Returns the
    // number of output samples from the first one any file supplied to the end.
    int64_t BuildZoneSeries(int64_t n, float* values, const FunctionMember& key, const std::string& dataFolder,
                            LocationRecord* record, int32_t b, int32_t d, int32_t& e, UnitCategoryRecord& category,
                            bool statisticsSwitch, FlowFigureAccumulators& accumulators, GapList* gaps,
                            uint16_t* status, LoadOutput output = LoadOutput::held);

    // Appends a gap entry unless an equal one is listed.
    static void AddFileEntry(GapList& list, const std::string& siteCode, int32_t start, int32_t end,
                             uint8_t loggerType, const std::string& name, uint16_t kind);

    // Whether a header's span [hf, hl] overlaps the span [first, last].
    static bool HeaderOverlapsSpan(int64_t hf, int64_t hl, int64_t first, int64_t last);

    // The span a fixed period choice means (choices 0 to 6 and 8); false for 7 and others,
    // which leave the span as it was.
    static bool ComputePeriodSpan(const PeriodChoice& period, int todayDay, int todayMonth, int todayYear,
                                  int32_t& first, int32_t& last);

    // out[j] joined with v[j] by an operation code.
    static void ApplyLoadOperation(uint8_t operation, int64_t n, float* out, const float* v);

    // Walking from the end: unloaded samples become missing, and each missing or flagged
    // sample takes the fill value, or without the rule the next valid value in time.
    static void FillFromNextValid(int64_t n, float* values, uint16_t* status, const FillRule& rule);

    // FillFromNextValid, then ApplyLoadOperation of the values into out and the status OR-ed
    // into outStatus, in one pass where the operation allows it.
    static void FillAndJoin(uint8_t operation, int64_t n, float* values, uint16_t* status, const FillRule& rule,
                            float* out, uint16_t* outStatus);

private:
    struct GridSnap {
        int32_t b, d;
        int32_t e;  // -1: the header's interval
    };
    struct FileRun {
        int64_t start;  // beginning of the first sample's interval
        int64_t end;    // beginning of the last sample's interval
        uint16_t kind;
        // Whether a sample of the run lies in [from, to].
        bool Meets(int64_t from, int64_t to) const { return end >= from && start <= to; }
    };
    struct SiteIdentity {
        std::string code;
        std::string name;
        uint8_t loggerType = 0;
    };
    struct FileLoad;

    // FillAndJoin for the sum where every loaded sample was added into out as it loaded and
    // values holds the first value of each loaded run: the rest are filled and added.
    static void FillAndAddUnloaded(int64_t n, float* values, uint16_t* status, const FillRule& rule, float* out,
                                   uint16_t* outStatus);

    // With pieces, the data file is measured through them and they stay open for reading.
    uint8_t ReadHeader(const std::string& headerPath, ChannelHeader& header, bool checkData, GridSnap* grid,
                       std::vector<FileRun>* runs, CChannelPieces* pieces = nullptr);
    std::vector<std::string> HeadersNewestFirst(const std::string& dataFolder, const FunctionMember& key,
                                                char letter) const;
    uint8_t SearchPeriod(const std::vector<std::string>& headers, int32_t& first, int32_t& last, int32_t& interval,
                         UnitCategoryRecord& category, bool dayStartShift);
    uint8_t LoadPeriod(int32_t& first, int32_t& last, const FunctionMember& key, int32_t& interval,
                       const std::string& dataFolder, UnitCategoryRecord& category, const PeriodChoice& period);
    uint8_t LoadLatestPeriod(int32_t& first, int32_t& last, const FunctionMember& key, int32_t& interval,
                             const std::string& dataFolder, UnitCategoryRecord& category, const PeriodChoice& period);
    // Status flags past the data's own sample count belong to no sample and are not read.
    std::vector<FileRun> ReadStatusRuns(const ChannelFiles& files, int32_t interval, int32_t start,
                                        int64_t sampleCount);
    // The fill rule of the category the load met last, read the first time it is asked for.
    const FillRule& FillRuleOf(FileLoad& load) const;
    void FillMissing(uint8_t* raw, int64_t count, int64_t t0, int32_t interval, FileLoad& load,
                     const ChannelHeader& header, float divisor, float offset, const std::vector<FileRun>& runs,
                     GapList& fileGaps) const;
    bool LoadFile(const std::string& headerPath, FileLoad& load, UnitCategoryRecord& category);
    // Loads elements k0 to k0 + count - 1 of the file in hand, whose window needs no fill, no
    // lookup and no resampling, converted where the held pieces store them, when no sample of
    // their span has a status yet; false, with nothing changed, when that cannot be done.
    bool LoadWholeFromPieces(FileLoad& load, SampleCode code, const RawSampleConverter& convert, int64_t k0,
                             int64_t count, int64_t firstIndex);
    // Extends the status entries over [from, to); true when no sample there had an entry and
    // the caller, writing every one, was spared marking them unloaded first.
    static bool EnterStatusSpan(FileLoad& load, int64_t from, int64_t to, bool writesWhole);

    // The header's records; held with `hold`, and taken from the one held while its file
    // stands as it was when read.
    bool ReadHeaderRecords(const std::string& path, LoggerHeader& records, bool hold);
    // The site's location record, when the location database holds it.
    bool ReadSiteLocation(const std::string& dataFolder, const std::string& code, LocationRecord& location) const;

    uint16_t kinds_;
    SiteLoaderSettings settings_;
    // The folders the loads list, kept while they stand unchanged.
    FolderListingMemo listingMemo_;
    // Working arrays, kept for the next load of the same request.
    SampleArray localValues_;
    std::vector<uint16_t> localStatus_;
    std::vector<uint8_t> rawElements_;
    // The data of the file in hand; after a period search, the newest set's, which a load that
    // follows takes while its pieces are unchanged. Its buffers serve the next file.
    CChannelPieces pieces_;
    struct HeldHeader {
        std::string path;
        FileStamp stamp;  // taken just before the header was read
        bool settled = false;
        LoggerHeader records;
    };
    std::optional<HeldHeader> heldHeader_;
    SampleArray convertedValues_;
};
