/*
 * Changes one bit of the status flags over sample ranges of a logger channel and rewrites the
 * channel's whole status file into a staged file set. FileSampleTimingOf, FileSamplesInRegion and
 * RegionSecond turn a window region into indexes of file samples. AnyFlagSet and ChangeFlags test
 * and edit those indexes in a flag vector, clamped to its length. ApplyFlags reads the old status
 * file, edits its flags, writes them back as one channel of 16-bit little-endian values and
 * replaces any leftover old pieces with empty ones. Every failure after the set's readiness check
 * is recorded on the staged set, so its commit fails.
 */
#include "analysis/flags/DataFlags.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/records/PieceNames.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/services/StagedFileSet.h"
#include "graphs/series/GraphSeries.h"

namespace {

// The two tags a new status file may be written with; an existing file keeps its own tag.
constexpr uint8_t kStatusTag = 4;
constexpr uint8_t kStatusTagWide = 84;

// A header that cannot be read, or one without a sample code, counts as the default sample code.
uint8_t TagForNewFile(const std::string& headerPath)
{
    LoggerHeader header;
    const int code = ReadLoggerHeader(headerPath, header) ? header.sampleCode.value_or(kDefaultSampleCode) : kDefaultSampleCode;
    return code == 83 || code == 84 || code == 85 || code == 113 ? kStatusTagWide : kStatusTag;
}

// An old status file may run over more pieces than the rewritten flags fill; the pieces past
// them would add their flags to the channel, so each is replaced by one that holds none.
bool StageEmptyPieces(const ChannelFiles& files, const LoggerFileName& name, CStagedFileSet& staged)
{
    // The old file's piece count is compared with the last piece the new write reached in the
    // staging folder. For example, three old pieces and a rewrite ending at piece 1 give empty
    // pieces 2 and 3.
    const int oldPieces = int(records::ExistingPieces(files.Status()).size());
    const int written =
        CRecordFile().FindLastPiece(name.fileLetter, 'S', staged.StagingFolder(), name.fileNumber, name.channel);
    for (int piece = written + 1; piece <= oldPieces; ++piece) {
        CSafeStdioFile empty;
        const std::string path =
            records::PieceName(staged.StagingFolder(), name.fileLetter, name.fileNumber, piece, name.channel, 'S');
        if (!CRecordFile::WriteFileHeader(empty, path) || !empty.Close()) return false;
    }
    return true;
}

}  // namespace

// A high-rate series counts in hundredths from its first sample. Any other series counts in
// seconds and puts its first sample one raw interval after the base time, moved by the start
// shift.
std::optional<FileSampleTiming> FileSampleTimingOf(const CGraphSeries& series)
{
    const ChannelSetup& c = series.Channel();
    const SeriesValues& v = series.Values();
    if (!c.ReadFromLoggerChannel() || c.rawInterval <= 0 || c.rawCount <= 0) return std::nullopt;
    FileSampleTiming timing;
    timing.interval = c.rawInterval;
    timing.count = c.rawCount;
    if (series.Kind() == seriesHighRate) {
        timing.hundredths = true;
        timing.start = int64_t(v.firstSampleSeconds) * 100 + v.firstSampleHundredths;
    } else {
        timing.start = int64_t(v.baseTime) + c.rawInterval + c.startShift;
    }
    return timing;
}

std::optional<SampleIndexRange> FileSamplesInRegion(const FileSampleTiming& timing, int32_t regionStart,
                                                    int32_t regionEnd)
{
    // The region is given in seconds, so it is scaled to hundredths to match a high-rate timing.
    const int64_t scale = timing.hundredths ? 100 : 1;
    return SamplesInRegion(timing.start, timing.interval, timing.count, regionStart * scale, regionEnd * scale);
}

int32_t RegionSecond(bool highRate, int32_t baseTime, int32_t x)
{
    if (!highRate) return x;
    const int64_t hundredths = x;
    // Floor division, so negative positions round down rather than toward zero: x = -150 gives -1
    // - 1 = -2 seconds, not -1.
    const int64_t seconds = hundredths / 100 - (hundredths % 100 < 0 ? 1 : 0);
    // The sum is clamped so that a base time near the int32 limit cannot wrap.
    return int32_t(std::clamp<int64_t>(int64_t(baseTime) + seconds, INT32_MIN, INT32_MAX));
}

bool AnyFlagSet(const std::vector<uint16_t>& flags, const SampleIndexRange& range, uint16_t flagValue)
{
    // The range end is clamped to the last flag; with no flags the end is -1 and nothing is
    // tested.
    const int64_t last = std::min<int64_t>(range.last, int64_t(flags.size()) - 1);
    for (int64_t i = range.first; i <= last; ++i)
        if ((flags[size_t(i)] & flagValue) == flagValue) return true;
    return false;
}

void ChangeFlags(std::vector<uint16_t>& flags, const SampleIndexRange& range, uint16_t flagValue, bool set)
{
    const int64_t last = std::min<int64_t>(range.last, int64_t(flags.size()) - 1);
    for (int64_t i = range.first; i <= last; ++i)
        flags[size_t(i)] = uint16_t((flags[size_t(i)] & ~flagValue) | (set ? flagValue : 0));
}

FlagWriteResult ApplyFlags(const std::string& dataPath, int64_t sampleCount, const std::vector<SampleIndexRange>& ranges,
                           uint16_t flagValue, bool set, CStagedFileSet& staged)
{
    FlagWriteResult result;
    LoggerFileName name;
    // A set that is not ready is left untouched: no failure is recorded on it.
    if (!staged.IsReady()) {
        result.result = FlagWriteResult::notStaged;
        return result;
    }
    // A bad name or sample count records EINVAL against the data file's name, so the set's commit
    // fails.
    if (!ParseLoggerFileName(dataPath, name) || sampleCount <= 0 || sampleCount > kMaxStatusFlags) {
        result.result = FlagWriteResult::notStaged;
        staged.Fail(std::filesystem::path(dataPath).filename().string(), EINVAL);
        return result;
    }
    const ChannelFiles files = ChannelFiles::Resolve(dataPath);
    StatusFileRead status = ReadStatusFile(files, sampleCount + 1);
    if (status.state == StatusFileRead::State::damaged) {
        result.result = FlagWriteResult::statusUnreadable;
        result.damage = std::move(status.damage);
        return result;
    }
    // An empty flag vector means there is no status file. A non-empty one must match the series'
    // sample count exactly.
    std::vector<uint16_t>& flags = status.flags;
    if (!flags.empty() && int64_t(flags.size()) != sampleCount) {
        result.result = FlagWriteResult::countMismatch;
        result.statusCount = status.heldFlags;
        return result;
    }
    if (flags.empty()) flags.assign(size_t(sampleCount), 0);
    const uint8_t tag = status.tag != 0 ? status.tag : TagForNewFile(files.Header());
    for (const SampleIndexRange& range : ranges) ChangeFlags(flags, range, flagValue, set);

    // Each flag becomes two little-endian bytes, and the channel is written as one block of
    // records two bytes wide.
    std::vector<uint8_t> bytes(flags.size() * 2);
    for (size_t i = 0; i < flags.size(); ++i) le::PutU16(&bytes[i * 2], flags[i]);
    CRecordFile records;
    const int written = records.AppendChannel(staged.StagingFolder(), name.fileLetter, 'S', name.channel,
                                              name.fileNumber, tag, bytes.data(), 2, int(flags.size()));
    // A short write or a failed empty piece records the last errno against the status file's name.
    // EIO is used when errno is zero.
    if (written != int(flags.size()) || !StageEmptyPieces(files, name, staged)) {
        result.result = FlagWriteResult::notStaged;
        staged.Fail(std::filesystem::path(files.Status()).filename().string(), errno != 0 ? errno : EIO);
    }
    return result;
}
