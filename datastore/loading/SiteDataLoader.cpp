/*
 * Loads one channel of a site onto a fixed time grid from its logger header and data files, taking
 * files newest first, and works out load periods from the headers. ReadHeader reads and checks a
 * header, snaps its span to the grid and reads its missing and flagged runs. LoadFile reads one
 * file's window of samples, fills its runs, resamples when the intervals differ, and enters values
 * and status. BuildZoneSeries drives LoadFile over every kind and header until no grid sample
 * lacks a value, then fills the rest and joins the result into the caller's output. Header records
 * and measured pieces are held between a period search and the load that follows.
 */
#include "datastore/loading/SiteDataLoader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/LookupTable.h"
#include "datastore/records/ChannelPieces.h"
#include "datastore/records/ChannelReadBound.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/loading/Resampling.h"
#include "datastore/channels/SampleArrayConversion.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/channels/StatusScan.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/channels/Units.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr uint8_t kNotFound = 255;

// Division rounded toward positive infinity for either sign: CeilDiv(7, 2) is 4 and CeilDiv(-7, 2)
// is -3.
int64_t CeilDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

int32_t ClampTime(int64_t t)
{
    return int32_t(std::clamp<int64_t>(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The header files found, one per file number (the lowest channel where they hold every
// channel), newest number first.
std::vector<std::string> HeadersByNumber(std::vector<std::string> found)
{
    std::vector<std::pair<int, std::string>> numbered;
    for (std::string& path : found) {
        const int number = ParseFileNumber(path);
        // Paths without a file number of 1 or more are dropped.
        if (number >= 1) numbered.emplace_back(number, std::move(path));
    }
    // Stable, so the lowest channel of a number (the listing is sorted by name) comes first.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> headers;
    for (size_t k = 0; k < numbered.size(); ++k) {
        // Only the first path of each number is kept.
        if (k > 0 && numbered[k].first == numbered[k - 1].first) continue;
        headers.push_back(std::move(numbered[k].second));
    }
    return headers;
}

// The kinds of the gap entries that hold a time.
uint16_t GapKindAt(const GapList& gaps, int64_t t)
{
    uint16_t kind = 0;
    for (const GapEntry& gap : gaps) {
        // Entries cover [start, end); the kinds of overlapping entries are combined bit by bit.
        if (t >= gap.start && t < gap.end) kind |= gap.kind;
    }
    return kind;
}

}  // namespace

// The missing runs, then the flagged runs, of a channel's header.
std::vector<CSiteDataLoader::FileRun> CSiteDataLoader::ReadStatusRuns(const ChannelFiles& files, int32_t interval,
                                                                       int32_t start, int64_t sampleCount)
{
    std::vector<FileRun> runs;
    CSampleStatus status(files, interval, start, sampleCount);
    // Damage in the status file is reported under the header's path, and whatever the status
    // reader holds is still used.
    if (status.StatusDamage()) OnFileNotice(kStatusFileNotice, files.Header());
    for (const MissingPeriod& period : status.Periods()) {
        runs.push_back({period.startTime, period.endTime, kGapMissing});
    }
    const std::vector<uint16_t>& flags = status.Flags();
    // Flagged runs are built at the status reader's own interval and start.
    for (const MissingPeriod& period :
         BuildFlagRuns(flags.data(), int64_t(flags.size()), status.Interval(), status.Start(), statusFlaggedBad)) {
        runs.push_back({period.startTime, period.endTime, kGapFlagged});
    }
    return runs;
}

struct CSiteDataLoader::FileLoad {
    const FunctionMember& key;
    // Grid length: grid indices run over [0, n), and grid index j stands at b + j * e.
    int64_t n;
    // Copied into a GridSnap for each header read. e may start at -1, and LoadFile writes back the
    // interval the read settled.
    int32_t b, d, e;
    float* values;
    uint16_t* status;
    // Starts at n and drops by each sample supplied; BuildZoneSeries stops reading headers once it
    // reaches 0.
    int64_t lacking;
    // The lowest grid index supplied so far, or n while none is; BuildZoneSeries returns n minus
    // this.
    int64_t firstSupplied;
    // The fill rule of the category of the file loaded last, read when a sample needs it.
    std::optional<FillRule> fill;
    std::optional<int16_t> categoryCode;
    const LookupTable* lookup;
    SiteIdentity site;
    // The caller's output, when loaded values are added into it as they load; values then
    // keeps only what the fill needs: the first value of each loaded run.
    float* addInto = nullptr;
    // Whether values and status are the caller's fresh output, where each value stands as
    // adding it into a zero leaves it.
    bool fillsOutput = false;
    // status holds entries on [statusFrom, statusTo) only; every sample outside is unloaded.
    int64_t statusFrom = 0;
    int64_t statusTo = 0;
    // Spans loaded whole whose entries (0) are not written yet: a load that supplies every
    // sample never reads them.
    std::vector<std::pair<int64_t, int64_t>> unwrittenLoaded{};
    // Whether status came clear throughout, so a loaded entry is written by leaving it alone.
    bool statusCameClear = false;
    // The converter of the sets loaded so far, kept while the conversion stays the same, so
    // that the counts it has worked out serve the next set too.
    std::optional<CSampleArrayConverter> converter{};

    CSampleArrayConverter& ConverterFor(SampleCode code, const RawSampleConverter& convert)
    {
        // A new converter is built only when the sample code or the conversion changes.
        if (!converter || !converter->Serves(code, convert)) converter.emplace(code, convert);
        return *converter;
    }

    // Whether no sample of [from, to) has a status entry yet.
    bool Untouched(int64_t from, int64_t to) const
    {
        // True when nothing is entered yet or when [from, to) lies wholly outside the entered
        // span.
        return statusFrom == statusTo || to <= statusFrom || from >= statusTo;
    }

    void WriteLoadedEntries()
    {
        // When status came clear, its zeros already stand for the loaded entries. Either way the
        // list is emptied, so no span is written twice.
        if (!statusCameClear)
            for (const auto& [from, to] : unwrittenLoaded) std::fill(status + from, status + to, 0);
        unwrittenLoaded.clear();
    }

    // The value to keep in values for a sample.
    float Kept(float v) const { return fillsOutput ? AddedToZero(v) : v; }
    // Converts raw elements into values.
    void Keep(CSampleArrayConverter& converter, const uint8_t* raw, int64_t count, float* to) const
    {
        if (fillsOutput) converter.AddToZero(raw, count, to);
        else converter.Convert(raw, count, to);
    }
};

uint8_t CSiteDataLoader::ReadHeader(const std::string& headerPath, ChannelHeader& header, bool checkData,
                                    GridSnap* grid, std::vector<FileRun>* runs, CChannelPieces* pieces)
{
    // Returns 0 or kNotFound. Unusable files are reported through OnFileNotice with code 0; a span
    // that misses the grid is not reported.
    header = ChannelHeader{};
    const ChannelFiles files = ChannelFiles::Resolve(headerPath);
    LoggerHeader records;
    HeaderTiming timing;
    // A period search holds the pieces of the set it reads for the load that follows: its header
    // is held with them.
    const bool holdHeader = pieces && !grid;
    // Without usable records or timing, the channel is reported and passed over.
    if (!ReadHeaderRecords(files.Header(), records, holdHeader) ||
        ComputeHeaderTiming(records, files.FileLetter(), kSiteLoaderTiming, false, timing) != timingLoaded) {
        OnFileNotice(0, headerPath);
        return kNotFound;
    }
    header.interval = timing.interval;
    header.sampleCode = timing.sampleCode;

    CompleteChannelRecords(records);
    header.config = *records.channel;
    header.category = *records.category;

    // A header without a reading count gives 0 samples, and its measured size then changes
    // nothing.
    int64_t count = records.readingCount.value_or(0);
    if (checkData) {
        int64_t bytes = 0;
        // When pieces are given, the data are measured through them, with the serving mode chosen
        // by whether the header is held. Otherwise the size is measured straight from the data
        // file.
        if (pieces)
            pieces->Measure(files.Data(), header.sampleCode.Code(), bytes,
                            holdHeader ? CChannelPieces::Serving::laterMeasure : CChannelPieces::Serving::read);
        else CRecordFile().GetChannelDataSize(files.Data(), header.sampleCode.Code(), bytes);
        const int64_t measured = header.sampleCode.CountOfBytes(bytes);
        // A data size that disagrees with the header's count wins, and the channel is reported.
        // Example: a header count of 1000 with data holding 990 samples gives a count of 990.
        if (records.readingCount && measured != count) {
            count = measured;
            OnFileNotice(0, headerPath);
        }
    }
    header.readingCount = count;
    int64_t first = timing.start;
    // last is one interval past the final sample: first 0, interval 60 and count 10 give 600.
    int64_t last = records.readingCount ? first + int64_t(header.interval) * count : first;

    int64_t shift = 0;
    if (grid) {
        // A grid interval of -1 takes this header's interval, which then stays for the later files
        // of the load.
        if (grid->e == -1) grid->e = header.interval;
        const int64_t snappedFirst = SnapToSampleGrid(ClampTime(first), grid->e, grid->b);
        // shift is how far snapping moved the file's start; the status runs are moved by the same
        // amount below.
        shift = snappedFirst - first;
        first = snappedFirst;
        last = SnapToSampleGrid(ClampTime(last), grid->e, grid->b);
        // A header whose snapped span misses the grid window from b to d + e is passed over
        // without a notice.
        if (!HeaderOverlapsSpan(first, last, grid->b, int64_t(grid->d) + grid->e)) return kNotFound;
    }
    if (checkData || runs) {
        std::vector<FileRun> fileRuns;
        // Status runs are read only when the header lists missing periods or a status file exists.
        if (!records.missingPeriods.empty() || files.HasStatus()) {
            int64_t flagsHeld = count;
            // With a grid, flags are read only for the samples the grid window holds, measured in
            // the file's own unshifted time.
            if (grid)
                flagsHeld = std::min(flagsHeld, SamplesWindowHolds(timing.start, int64_t(grid->d) + grid->e - shift,
                                                                   header.interval));
            fileRuns = ReadStatusRuns(files, header.interval, timing.start, flagsHeld);
        }
        for (FileRun& run : fileRuns) {
            run.start += shift;
            run.end += shift;
        }
        if (checkData) {
            for (const FileRun& run : fileRuns) {
                // A missing run that begins on the first sample moves the start past it. The run's
                // end is its last missing sample, hence the + 1. Example: interval 60 and a run
                // from 1000 to 1120 give 3 samples, so first moves on by 180 seconds. Because
                // first moves as the runs are walked in order, a run that starts where the
                // previous skip ended is skipped too.
                if (run.kind == kGapMissing && run.start == first) {
                    const int64_t samples = (run.end - run.start) / header.interval + 1;
                    first += samples * header.interval;
                    header.skipped += samples;
                }
            }
        }
        if (runs) *runs = std::move(fileRuns);
    }
    // A span that is negative, reversed or beyond the int32 range is reported and passed over.
    if (first < 0 || last < 0 || last < first || last > std::numeric_limits<int32_t>::max()) {
        OnFileNotice(0, headerPath);
        return kNotFound;
    }
    header.first = int32_t(first);
    header.last = int32_t(last);
    return 0;
}

bool CSiteDataLoader::ReadHeaderRecords(const std::string& path, LoggerHeader& records, bool hold)
{
    // A held header is reused only for the same path, only when it was settled as it was read, and
    // only while its file stamp is unchanged. Otherwise a held header for this path is dropped and
    // read again.
    if (heldHeader_ && heldHeader_->path == path) {
        if (heldHeader_->settled && FileStamp::OfPath(path) == heldHeader_->stamp) {
            records = heldHeader_->records;
            return true;
        }
        heldHeader_.reset();
    }
    // Without hold, the header is read and nothing is kept.
    if (!hold) return ReadLoggerHeader(path, records);
    // Stamped before it is read, so that a change while it is read gives it another stamp.
    HeldHeader held{path, FileStamp::OfPath(path), false, {}};
    // A stamp the clock does not yet settle keeps the header from being reused, so a file still
    // changing is read again next time.
    held.settled = held.stamp.SettledBy(FileStamp::ClockNow());
    // A failed read holds nothing.
    if (!ReadLoggerHeader(path, records)) return false;
    held.records = records;
    heldHeader_ = std::move(held);
    return true;
}

uint8_t CSiteDataLoader::ReadChannelHeader(const std::string& headerPath, ChannelHeader& header, bool checkData)
{
    // A plain read: no grid snap, no status runs and no held pieces.
    return ReadHeader(headerPath, header, checkData, nullptr, nullptr);
}

std::vector<std::string> CSiteDataLoader::HeadersNewestFirst(const std::string& dataFolder,
                                                             const FunctionMember& key, char letter) const
{
    const std::string code = key.Code();
    // A code that fails IsSafeCode for 7 characters lists no headers.
    if (!IsSafeCode(code, 7)) return {};
    std::string pattern;
    std::vector<std::string> found;
    const SiteCodeWidths widths{settings_.siteCodeWidth1, settings_.siteCodeWidth2};
    const int newest = FindNewestHeaderNumber(dataFolder, code, key.Channel(), pattern, letter, widths, &found);
    // Nothing is listed when no header number of 1 or more is found.
    return newest >= 1 ? HeadersByNumber(std::move(found)) : std::vector<std::string>();
}

std::vector<ChannelSetSpan> CSiteDataLoader::ChannelFileSets(const std::string& dataFolder, const FunctionMember& key)
{
    std::vector<ChannelSetSpan> sets;
    for (int k = 0; k < CountKinds(); ++k) {
        for (std::string& path : HeadersNewestFirst(dataFolder, key, GetKindLetter(k))) {
            ChannelHeader header;
            // Headers that fail to read or check are left out. first and last are the values
            // ReadHeader settled, after skipping leading missing samples.
            if (ReadHeader(path, header, true, nullptr, nullptr) != 0) continue;
            sets.push_back({std::move(path), header.first, header.last});
        }
    }
    return sets;
}

uint8_t CSiteDataLoader::SearchPeriod(const std::vector<std::string>& headers, int32_t& first, int32_t& last,
                                      int32_t& interval, UnitCategoryRecord& category, bool dayStartShift)
{
    // The first header in list order that overlaps the span wins, and the rest are not read.
    for (const std::string& path : headers) {
        ChannelHeader header;
        // Measured through the held pieces, which the load that follows takes unless they changed.
        if (ReadHeader(path, header, true, nullptr, nullptr, &pieces_) != 0) continue;
        int32_t shift = 0;
        // The day start offset applies only when asked for, while no interval is set yet (-1), and
        // when the setting is given. It is worked out from each header's own interval.
        if (dayStartShift && interval == -1 && settings_.dayStartOffset) {
            shift = settings_.dayStartOffset(header.interval);
        }
        const int64_t spanFirst = int64_t(first) + shift;
        const int64_t spanLast = int64_t(last) + shift;
        if (!HeaderOverlapsSpan(header.first, header.last, spanFirst, spanLast)) continue;
        first = ClampTime(spanFirst);
        last = ClampTime(spanLast);
        // An interval the caller set is kept; only -1 takes the header's interval.
        if (interval == -1) interval = header.interval;
        category = header.category;
        // last moves back one interval: interval 900 and last 86400 give 85500.
        last = ClampTime(int64_t(last) - interval);
        return 0;
    }
    return kNotFound;
}


uint8_t CSiteDataLoader::LoadPeriod(int32_t& first, int32_t& last, const FunctionMember& key, int32_t& interval,
                                    const std::string& dataFolder, UnitCategoryRecord& category,
                                    const PeriodChoice& period)
{
    // Choice 7 spans latestDayCount days ending at the latest end among the newest header of each
    // kind. Example: a latest end of 864000 and 3 days give a span from 604800.
    if (period.choice == 7) {
        int64_t latest = -1;
        for (int k = 0; k < CountKinds(); ++k) {
            const std::vector<std::string> headers = HeadersNewestFirst(dataFolder, key, GetKindLetter(k));
            ChannelHeader header;
            if (!headers.empty() && ReadHeader(headers.front(), header, true, nullptr, nullptr, &pieces_) == 0) {
                latest = std::max<int64_t>(latest, header.last);
            }
        }
        // No kind has a readable newest header, so there is nothing to load.
        if (latest < 0) return kNotFound;
        last = int32_t(latest);
        first = ClampTime(latest - int64_t(period.latestDayCount) * kDay);
    } else {
        // Any other choice is worked out from today's date in the settings.
        ComputePeriodSpan(period, settings_.todayDay, settings_.todayMonth, settings_.todayYear, first, last);
    }
    // Only choices up to 6 are shifted by the day start offset.
    const bool dayStartShift = period.choice <= 6;
    for (int k = 0; k < CountKinds(); ++k) {
        const std::vector<std::string> headers = HeadersNewestFirst(dataFolder, key, GetKindLetter(k));
        // Kinds are searched in order, and the first kind with a match wins.
        if (SearchPeriod(headers, first, last, interval, category, dayStartShift) == 0) return 0;
    }
    return kNotFound;
}

uint8_t CSiteDataLoader::LoadLatestPeriod(int32_t& first, int32_t& last, const FunctionMember& key,
                                          int32_t& interval, const std::string& dataFolder,
                                          UnitCategoryRecord& category, const PeriodChoice& period)
{
    struct Listed {
        std::string path;
        int32_t last;
    };
    std::vector<Listed> listed;
    for (int k = 0; k < CountKinds(); ++k) {
        for (std::string& path : HeadersNewestFirst(dataFolder, key, GetKindLetter(k))) {
            ChannelHeader header;
            if (ReadHeader(path, header, true, nullptr, nullptr) != 0) continue;
            // The list is kept sorted by last, latest first. A header with an equal last goes
            // after those already listed, so ties keep listing order.
            const auto before = std::find_if(listed.begin(), listed.end(),
                                             [&](const Listed& l) { return l.last < header.last; });
            listed.insert(before, Listed{std::move(path), header.last});
        }
    }
    if (listed.empty()) return kNotFound;
    // Choice 7 takes its span from the latest end; other choices keep the span the caller gave.
    if (period.choice == 7) {
        last = listed.front().last;
        first = ClampTime(int64_t(last) - int64_t(period.latestDayCount) * kDay);
    }
    std::vector<std::string> paths;
    for (const Listed& l : listed) paths.push_back(l.path);
    // This search applies no day start shift.
    return SearchPeriod(paths, first, last, interval, category, false);
}

uint8_t CSiteDataLoader::LoadPeriodData(int32_t& first, int32_t& last, const FunctionMember& key,
                                        int32_t& interval, const std::string& dataFolder,
                                        UnitCategoryRecord& category, const PeriodChoice& period)
{
    const ScopedFolderListings listings(listingMemo_);  // the walk looks up many names in the site folder
    // The caller's values are kept because LoadPeriod overwrites them, and the fallback search
    // must start again from them.
    const int32_t callerInterval = interval;
    const int32_t callerFirst = first;
    const int32_t callerLast = last;
    uint8_t result = LoadPeriod(first, last, key, interval, dataFolder, category, period);
    // Choice 7, choices above 8 and any choice with bit 0x80 set ask for the latest data.
    const bool latestWanted = period.choice == 7 || period.choice > 8 || (period.choice & 0x80) != 0;
    // When the span found ends more than a day before now, the latest data take its place, but
    // only if that search succeeds. The result returned stays LoadPeriod's.
    if (result == 0 && latestWanted && int64_t(last) < int64_t(settings_.now) - kDay) {
        int32_t latestFirst = callerFirst, latestLast = callerLast, latestInterval = callerInterval;
        UnitCategoryRecord latestCategory;
        if (LoadLatestPeriod(latestFirst, latestLast, key, latestInterval, dataFolder, latestCategory, period) == 0) {
            first = latestFirst;
            last = latestLast;
            interval = latestInterval;
            category = latestCategory;
        }
    }
    return result;
}

const FillRule& CSiteDataLoader::FillRuleOf(FileLoad& load) const
{
    // Read once per category. Without a category code the rule is on with value 0; LoadFile clears
    // the rule when the category changes.
    if (!load.fill) {
        load.fill = FillRule{true, 0.0f};
        if (load.categoryCode) {
            UnitFillRule rule;
            ReadUnitFillRule(*load.categoryCode, settings_.unitsFilePath, rule);
            load.fill = FillRule{rule.FillSwitch() != 0, rule.FillValue()};
        }
    }
    return *load.fill;
}

void CSiteDataLoader::FillMissing(uint8_t* raw, int64_t count, int64_t t0, int32_t interval, FileLoad& load,
                                  const ChannelHeader& header, float divisor, float offset,
                                  const std::vector<FileRun>& runs, GapList& fileGaps) const
{
    const SiteIdentity& site = load.site;
    // spanEnd is the time of the last element; runs are clipped to [t0, spanEnd].
    const int64_t spanEnd = t0 + int64_t(interval) * (count - 1);
    for (const FileRun& run : runs) {
        if (!run.Meets(t0, spanEnd)) continue;
        const int64_t start = std::max(run.start, t0);
        const int64_t end = std::min(run.end, spanEnd);
        // The gap entry ends one interval past the clipped end, since a run ends on its last
        // missing sample.
        AddFileEntry(fileGaps, site.code, ClampTime(start), ClampTime(end + interval), site.loggerType, site.name,
                     run.kind);
        // i0 to i1, both included, are the elements the run covers: t0 = 0, interval 60 and a run
        // from 180 to 300 give 3 to 5.
        const int64_t i0 = (start - t0) / interval;
        const int64_t i1 = (end - t0) / interval;
        const FillRule& fill = FillRuleOf(load);
        if (fill.on) {
            // Integer sample codes store the raw count that converts to the fill value under this
            // sensor type and scaling.
            const double rawFill = header.sampleCode.IsFloat()
                                       ? double(fill.value)
                                       : RawCountForValue(fill.value, header.config.SensorType(), divisor, offset);
            for (int64_t i = i0; i <= i1; ++i) header.sampleCode.Store(raw, i, rawFill);
        } else {
            // The element after the run, or the run's last one when the run reaches the end.
            const int64_t source = i1 + 1 < count ? i1 + 1 : i1;
            const size_t size = size_t(header.sampleCode.ElementSize());
            // Example: with count 10 and a run over elements 3 to 5, elements 3, 4 and 5 take
            // element 6's bytes. memmove allows the source and target to be the same element.
            for (int64_t i = i0; i <= i1; ++i) std::memmove(raw + size_t(i) * size, raw + size_t(source) * size, size);
        }
    }
}

bool CSiteDataLoader::EnterStatusSpan(FileLoad& load, int64_t from, int64_t to, bool writesWhole)
{
    // Keeps [statusFrom, statusTo) as the one span of samples that have status entries, and marks
    // as not loaded each sample it adds to that span that the caller will not write. Returns
    // whether the caller writes every entry of [from, to) itself.
    const bool untouched = load.Untouched(from, to);
    int64_t& known = load.statusFrom;
    int64_t& knownTo = load.statusTo;
    // An empty known span is placed at from, so the first call marks nothing outside the new span.
    if (known == knownTo) known = knownTo = from;
    uint16_t* status = load.status;
    const auto markUnloaded = [status](int64_t a, int64_t b) {
        if (a < b) std::fill(status + a, status + b, kStatusNotLoaded);
    };
    if (untouched && writesWhole) {
        // Only the gap between the new span and the known one is marked. Example: with known [100,
        // 200) and new [20, 50), [50, 100) is marked and the known span becomes [20, 200).
        if (to <= known) markUnloaded(to, known);
        else markUnloaded(knownTo, from);
    } else {
        // The caller writes only some entries here, so every sample added outside the known span
        // is marked, whether it lies inside the new span or between the two.
        markUnloaded(std::min(from, known), known);
        markUnloaded(knownTo, std::max(to, knownTo));
    }
    known = std::min(from, known);
    knownTo = std::max(to, knownTo);
    return untouched && writesWhole;
}

bool CSiteDataLoader::LoadWholeFromPieces(FileLoad& load, SampleCode code, const RawSampleConverter& convert,
                                          int64_t k0, int64_t count, int64_t firstIndex)
{
    // firstIndex is the grid index of the file's element 0, so begin and end bound the elements
    // that fall inside [0, n).
    const int64_t begin = std::max<int64_t>(0, -firstIndex);
    const int64_t end = std::min<int64_t>(count, load.n - firstIndex);
    if (end <= begin) return false;
    const int64_t from = firstIndex + begin;
    const int64_t to = firstIndex + end;
    // Only a span with no entries yet is taken whole; otherwise LoadFile goes on to its
    // sample-by-sample path.
    if (!load.Untouched(from, to)) return false;

    CSampleArrayConverter& converter = load.ConverterFor(code, convert);
    float* values = load.values + from;
    float* sum = load.addInto ? load.addInto + from : nullptr;
    const uint8_t fillElement[4] = {};  // a fill run stands for elements of zero bytes
    int64_t at = 0;
    // The walk calls this for each stretch in order. bytes is null for a fill run, which converts
    // as one element of zero bytes and is repeated.
    const auto take = [&](const uint8_t* bytes, int64_t elements) {
        if (!bytes) {
            float value = 0.0f;
            converter.Convert(fillElement, 1, &value);
            // When adding into the caller's output, values keeps only the window's first value,
            // which the fill needs.
            if (sum) {
                for (int64_t k = 0; k < elements; ++k) sum[at + k] += value;
                if (at == 0) values[0] = value;
            } else {
                std::fill(values + at, values + at + elements, load.Kept(value));
            }
        } else if (sum) {
            if (at == 0) converter.Convert(bytes, 1, values);
            converter.Add(bytes, elements, sum + at);
        } else {
            load.Keep(converter, bytes, elements, values + at);
        }
        at += elements;
    };
    // If the walk fails, false sends LoadFile on to read the window itself, and nothing is entered
    // in status.
    if (!pieces_.WalkHeldWindow(code.Code(), code.ElementSize(), k0 + begin, end - begin, take)) return false;
    // The span's entries stay pending (0) until WriteLoadedEntries; a load that supplies every
    // sample may never write them.
    EnterStatusSpan(load, from, to, true);
    load.unwrittenLoaded.emplace_back(from, to);
    load.lacking -= to - from;
    load.firstSupplied = std::min(load.firstSupplied, from);
    return true;
}

bool CSiteDataLoader::LoadFile(const std::string& headerPath, FileLoad& load, UnitCategoryRecord& category)
{
    ChannelHeader header;
    std::vector<FileRun> runs;
    // ReadHeader may settle the grid interval from -1, and that interval is kept even when the
    // header is then passed over.
    GridSnap grid{load.b, load.d, load.e};
    CChannelPieces& pieces = pieces_;
    const uint8_t result = ReadHeader(headerPath, header, true, &grid, &runs, &pieces);
    load.e = grid.e;
    if (result != 0) return false;

    category = header.category;
    float divisor = 1.0f, offset = 0.0f;
    ComputeChannelScaling(header.config, divisor, offset, settings_.unitsSystem);
    // A new category drops the cached fill rule, so the rule is read again when needed.
    if (load.categoryCode != header.category.Code()) {
        load.categoryCode = header.category.Code();
        load.fill.reset();
    }

    const int64_t delta = header.interval;
    // header.first was moved past the skipped leading missing samples; stepping back by them gives
    // the time of element 0.
    const int64_t fileStart = int64_t(header.first) - header.skipped * delta;  // element 0
    // k0 is the first element at or after b that is past the skipped ones, and k1 the last element
    // before d + e. Example: element 0 at 0, interval 60, b = 300, d + e = 1200 and no skip give
    // k0 = 5, k1 = 19 and 15 elements asked.
    const int64_t k0 = std::max<int64_t>(header.skipped, CeilDiv(int64_t(load.b) - fileStart, delta));
    const int64_t k1 = std::min<int64_t>(header.readingCount - 1,
                                         CeilDiv(int64_t(load.d) + load.e - fileStart, delta) - 1);
    const int64_t asked = k1 - k0 + 1;
    // An empty window, or one too long for an int count, is reported as damage.
    if (asked < 1 || asked > std::numeric_limits<int>::max()) {
        OnFileNotice(0, headerPath);
        return false;
    }
    const int64_t t0 = fileStart + k0 * delta;
    const RawSampleConverter convert(header.config, divisor, offset);
    const int64_t windowEnd = t0 + delta * (asked - 1);
    const bool anyRunInWindow =
        std::any_of(runs.begin(), runs.end(), [&](const FileRun& run) { return run.Meets(t0, windowEnd); });
    // With the same interval, no lookup and no status runs in the window, the held pieces may be
    // converted straight onto the grid.
    if (delta == load.e && !load.lookup && !anyRunInWindow &&
        LoadWholeFromPieces(load, header.sampleCode, convert, k0, asked, (t0 - load.b) / load.e)) {
        return true;
    }
    const int size = header.sampleCode.ElementSize();
    std::vector<uint8_t>& raw = rawElements_;
    raw.resize(size_t(asked) * size_t(size));
    const int read = pieces.ReadWindow(header.sampleCode.Code(), raw.data(), size, k0, int(asked), 0);
    // The data were measured just before, so a short read means a piece that changed or
    // failed its check meanwhile. One sample short is still taken, since what was read is
    // good: the sample not read stays unloaded (filled and marked missing later), and the
    // caller is told.
    if (read < 1 || read < asked - 1) {
        OnFileNotice(0, headerPath);
        return false;
    }
    if (read < asked) OnFileNotice(0, headerPath);
    int64_t count = read;
    GapList fileGaps;
    // Runs are filled in the raw elements before conversion or resampling, so any averages take in
    // the fill values rather than the run's own samples.
    FillMissing(raw.data(), count, t0, int32_t(delta), load, header, divisor, offset, runs, fileGaps);

    SampleArray& converted = convertedValues_;
    const bool resampled = delta != load.e;
    int64_t firstIndex;
    if (resampled) {
        // The raw elements are averaged to the grid interval; only non-float codes are converted
        // afterwards.
        converted = ResampleToInterval(t0, int32_t(delta), raw.data(), header.sampleCode, count, load.e);
        if (!header.sampleCode.IsFloat()) {
            for (float& v : converted) v = convert(v);
        }
        firstIndex = (int64_t(SnapToSampleGrid(ClampTime(t0), load.e, load.b)) - load.b) / load.e;
    } else {
        firstIndex = (t0 - load.b) / load.e;
    }

    const int64_t begin = std::max<int64_t>(0, -firstIndex);
    const int64_t end = std::min<int64_t>(count, load.n - firstIndex);
    if (end <= begin) return true;  // nothing of this file lies on the grid
    float* values = load.values;
    uint16_t* statuses = load.status;
    CSampleArrayConverter& converter = load.ConverterFor(header.sampleCode, convert);
    int64_t supplied = 0;
    int64_t firstSupplied = load.n;
    // A whole run writes its values sample for sample. Gaps or a lookup send every sample through
    // the checks of the other branch.
    const bool wholeRun = fileGaps.empty() && !load.lookup;
    // A span clear of every status entered so far is unloaded throughout; a whole run writes
    // each of its entries, so only the samples between it and the others need marking.
    const bool untouched = EnterStatusSpan(load, firstIndex + begin, firstIndex + end, wholeRun);
    // Pending loaded entries are written before this span's status is scanned, so the scan finds
    // them loaded.
    if (!untouched) load.WriteLoadedEntries();
    if (wholeRun) {
        // Run by run of samples still open, converting only what is taken.
        const int64_t span = end - begin;
        float* to = values + firstIndex + begin;
        uint16_t* toStatus = statuses + firstIndex + begin;
        // Samples supplied by files read earlier in the load are kept, so only runs of samples
        // still not loaded are taken.
        int64_t i = untouched ? 0 : status_scan::FindNotLoaded(toStatus, 0, span);
        while (i < span) {
            const int64_t runEnd = untouched ? span : status_scan::FindLoaded(toStatus, i + 1, span);
            if (supplied == 0) firstSupplied = firstIndex + begin + i;
            const uint8_t* runRaw = raw.data() + (begin + i) * size;
            if (load.addInto) {
                float* sum = load.addInto + firstIndex + begin;
                if (resampled) {
                    const float* from = converted.data() + begin;
                    for (int64_t k = i; k < runEnd; ++k) sum[k] += from[k];
                    // Only the run's first value is kept in values, for the fill.
                    to[i] = from[i];
                } else {
                    converter.Add(runRaw, runEnd - i, sum + i);
                    converter.Convert(runRaw, 1, to + i);
                }
            } else if (resampled) {
                std::transform(converted.begin() + (begin + i), converted.begin() + (begin + runEnd), to + i,
                               [&load](float v) { return load.Kept(v); });
            } else {
                load.Keep(converter, runRaw, runEnd - i, to + i);
            }
            // An untouched span stays pending as one entry, and the loop then runs once.
            if (untouched) load.unwrittenLoaded.emplace_back(firstIndex + begin, firstIndex + end);
            else std::fill(toStatus + i, toStatus + runEnd, uint16_t(0));
            supplied += runEnd - i;
            i = untouched ? span : status_scan::FindNotLoaded(toStatus, runEnd, span);
        }
    } else {
        if (!resampled) {
            converted.resize(size_t(count));
            converter.Convert(raw.data(), count, converted.data());
        }
        const float* source = converted.data();
        for (int64_t i = begin; i < end; ++i) {
            const int64_t j = firstIndex + i;
            uint16_t& status = statuses[j];
            // A sample that an earlier file supplied keeps its value.
            if (status == 0) continue;
            const uint16_t gapKind = GapKindAt(fileGaps, int64_t(load.b) + j * load.e);
            if (gapKind != 0) {
                // A sample inside one of this file's runs takes the run's kind, which replaces a
                // bare not-loaded mark. Its value is left for the fill.
                status = uint16_t((status == kStatusNotLoaded ? 0 : status) | gapKind);
                continue;
            }
            float value = source[i];
            if (load.lookup) {
                float y = value;
                // The lookup result replaces the value only when InterpolateLookup returns 0.
                if (InterpolateLookup(load.lookup, value, y) == 0) value = y;
            }
            values[j] = load.Kept(value);
            if (load.addInto) load.addInto[j] += value;
            status = 0;
            ++supplied;
            if (firstSupplied > j) firstSupplied = j;
        }
    }
    load.lacking -= supplied;
    load.firstSupplied = std::min(load.firstSupplied, firstSupplied);
    return true;
}

bool CSiteDataLoader::ReadSiteLocation(const std::string& dataFolder, const std::string& code,
                                       LocationRecord& location) const
{
    const CLocationDb db(dataFolder, settings_.locationDbName, LocationDefaults{});
    // Sites are often loaded without a database: the folder's listing answers that at once.
    if (FindFiles(db.IndexPath()).empty()) return false;
    // Only a read that returns 0 counts as found.
    return db.ReadLocationRecord(code, location) == 0;
}

int64_t CSiteDataLoader::BuildZoneSeries(int64_t n, float* values, const FunctionMember& key,
                                         const std::string& dataFolder, LocationRecord* record, int32_t b, int32_t d,
                                         int32_t& e, UnitCategoryRecord& category, bool statisticsSwitch,
                                         FlowFigureAccumulators& accumulators, GapList* gaps, uint16_t* status,
                                         LoadOutput output)
{
    // An empty grid supplies nothing.
    if (n <= 0) return 0;
    if (e <= 0) e = -1;  // no usable grid interval: the first file's
    const ScopedFolderListings listings(listingMemo_);  // the walk looks up many names in the site folder
    // A sum into a fresh output is the load itself, which then works in the output; any other
    // operation joins into zeros.
    const bool fresh = output != LoadOutput::held;
    const bool statusClear = output == LoadOutput::freshClearStatus;
    const bool fillsOutput = fresh && key.Operation() == 0;
    // A fresh output for another operation is zeroed first, and its status too unless it came
    // clear, so the join below starts from zeros.
    if (fresh && !fillsOutput) {
        std::fill_n(values, n, 0.0f);
        if (!statusClear) std::fill_n(status, n, uint16_t(0));
    }
    if (!fillsOutput) {
        localValues_.resize(size_t(n));  // every sample gets its value below, loaded or filled
        localStatus_.resize(size_t(n));  // entered span by span as files load
    }
    float* const local = fillsOutput ? values : localValues_.data();
    uint16_t* const localStatus = fillsOutput ? status : localStatus_.data();

    const std::string code = key.Code();
    LocationRecord location;
    const bool haveLocation = IsSafeCode(code, 7) && ReadSiteLocation(dataFolder, code, location);
    if (haveLocation && record) *record = location;
    // With the location read and statistics off, a sum adds the location's figures to the
    // accumulators and a difference subtracts them.
    if (haveLocation && !statisticsSwitch && (key.Operation() == 0 || key.Operation() == 1)) {
        const int sign = key.Operation() == 0 ? 1 : -1;
        accumulators.divisorCount1 += sign * (location.DivisorCount1() +
                                              location.I32(LocationRecord::kDivisorAddition1) +
                                              location.I32(LocationRecord::kDivisorAddition2));
        accumulators.divisorCount2 += sign * location.DivisorCount2();
        accumulators.hourlyAllowance += float(sign) * location.HourlyAllowance();
        accumulators.lengthDivisor += float(sign) * location.LengthDivisor();
        accumulators.pipeLength += float(sign) * location.PipeDiameter() * location.LengthDivisor();
    }

    LookupTable table;
    if (key.UsesLookup()) {
        float d4 = 0.0f, d3 = 0.0f;
        ReadLookupTable(table, dataFolder, key.LookupName(), d4, d3);
    }

    // lacking and firstSupplied both start at n, since nothing is supplied yet.
    FileLoad load{key, n, b, d, e, local, localStatus, n, n, std::nullopt, std::nullopt, nullptr, SiteIdentity{}};
    load.lookup = key.UsesLookup() ? &table : nullptr;
    load.fillsOutput = fillsOutput;
    load.statusCameClear = fillsOutput && statusClear;
    // A sum into a held output adds each loaded value straight into the caller's values, while
    // local keeps what the fill needs.
    if (key.Operation() == 0 && !fillsOutput) load.addInto = values;
    load.site = haveLocation ? SiteIdentity{location.SiteCode(), location.Name(), location.LoggerType()}
                             : SiteIdentity{code, std::string(), settings_.defaultLoggerType};

    // A code that is not safe, or a key for every channel, loads no files; every sample then stays
    // not loaded and is filled.
    if (IsSafeCode(code, 7) && (key.Channel() & FunctionMember::kEveryChannel) == 0) {
        // Kinds are taken in order and each kind's files newest first, until no sample lacks a
        // value.
        for (int k = 0; k < CountKinds() && load.lacking > 0; ++k) {
            for (const std::string& path : HeadersNewestFirst(dataFolder, key, GetKindLetter(k))) {
                if (load.lacking <= 0) break;
                LoadFile(path, load, category);
            }
        }
    }
    // The held pieces are released once every file has been read.
    pieces_.Clear();
    e = load.e;
    // No span entered means no file supplied a sample, so the two fills below mark all of [0, n)
    // as not loaded.
    if (load.statusFrom == load.statusTo) load.statusFrom = load.statusTo = n;
    std::fill(localStatus, localStatus + load.statusFrom, kStatusNotLoaded);
    std::fill(localStatus + load.statusTo, localStatus + n, kStatusNotLoaded);

    const bool everyLoaded = load.lacking <= 0;
    // Every fill that follows reads the pending entries. Only a complete sum into the caller's
    // output reads no local status, so that case skips them.
    if (!everyLoaded || !load.addInto) load.WriteLoadedEntries();
    if (!everyLoaded && localStatus[n - 1] != 0) local[n - 1] = 0.0f;  // no value of its own
    if (fillsOutput) {
        if (!everyLoaded) {
            const FillRule& rule = FillRuleOf(load);
            // The fill value goes in as adding it into zero leaves it, to match the values already
            // in the output.
            FillFromNextValid(n, local, localStatus, FillRule{rule.on, AddedToZero(rule.value)});
        }
    } else if (load.addInto) {
        if (!everyLoaded) FillAndAddUnloaded(n, local, localStatus, FillRuleOf(load), values, status);
    } else {
        // With every sample loaded no fill takes place, and no rule is read.
        const FillRule fill = everyLoaded ? FillRule{true, 0.0f} : FillRuleOf(load);
        FillAndJoin(key.Operation(), n, local, localStatus, fill, values, status);
    }

    // Gap entries are built only when some sample lacked a value. Each run of missing or flagged
    // samples gives one entry, from b + start * e to one interval past the run's last sample.
    if (gaps && load.e > 0 && load.lacking > 0) {
        for (int64_t j = 0; j < n;) {
            if ((localStatus[j] & (kStatusMissing | kStatusFlagged)) == 0) {
                ++j;
                continue;
            }
            const int64_t runStart = j;
            while (j < n && (localStatus[j] & (kStatusMissing | kStatusFlagged)) != 0) ++j;
            AddFileEntry(*gaps, load.site.code, ClampTime(int64_t(b) + runStart * load.e),
                         ClampTime(int64_t(b) + j * load.e), load.site.loggerType, load.site.name, kGapMissing);
        }
    }
    // The count of grid samples from the first one supplied to the end of the grid, or 0 when none
    // was supplied.
    return n - load.firstSupplied;
}
