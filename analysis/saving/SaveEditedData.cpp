/*
 * Saves a channel's visible span as the next file set. It checks that the series still matches its
 * files and cuts the span's samples in the header's sample code. It then finds a set number and
 * stages a header copy with a new start, count and comment, plus a data file. Both files are
 * committed together. A failure before staging returns a result code without writing anything, and
 * a staged failure reports the file and its errno.
 */
#include "analysis/saving/SaveEditedData.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "analysis/saving/FileSetNumber.h"
#include "analysis/saving/SavedSpan.h"
#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileImage.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/series/GraphSeries.h"

namespace {

// One byte of the comment field stays zero, because MarkedComment cuts to this length and the
// field starts zeroed.
constexpr size_t kCommentLength = kCommentSize - 1;

// Rounds toward minus infinity. FloorDiv(-150, 100) is -1 - 1 = -2, where plain division gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// These codes select the 32-bit raw array and the float values; every other code uses the 16-bit
// raw array.
bool IsWideIntegerCode(int code) { return code == 5 || code == 85; }
bool IsFloatCode(int code) { return code == 33 || code == 113; }

// The span's samples as the new data file holds them: the series' samples, and the file's own
// where a fill wrote over a sample the user left alone.
struct RawSamples {
    std::vector<int16_t> i16;
    std::vector<int32_t> i32;
    std::vector<float> floats;
    // first and elementSize describe the one vector that CutSpan filled, and the data file is
    // written from them.
    const void* first = nullptr;
    int elementSize = 0;
};

template <typename T>
void CutSpan(std::span<const T> file, const SavedSpan& span, const FilledSamples& filled, std::vector<T>& out,
             RawSamples& raw)
{
    // The copy runs from firstIndex for count samples, so the span must lie within file. PutBack
    // then receives the copy and its first file index.
    const auto from = file.begin() + span.firstIndex;
    out.assign(from, from + span.count);
    filled.PutBack(span.firstIndex, std::span<T>(out));
    raw.first = out.data();
    raw.elementSize = int(sizeof(T));
}

// Float samples are the values themselves. A daylight shift moved the values, not the file's
// samples: the values go back to their file places, and what the shift pushed out of the
// series keeps the file's value.
bool FileOrderFloats(const CGraphSeries& series, std::vector<float>& floats)
{
    const SeriesValues& v = series.Values();
    const std::span<const float> file = series.RawFloats();
    // A raw array of another length cannot be matched place by place, so such a series is not
    // saved.
    if (file.size() != v.values.size()) return false;
    floats.assign(file.begin(), file.end());
    // Each shown value goes to the file place that SourceSampleOf gives. A negative or
    // out-of-range place drops that value, and file places that no shown value reaches keep their
    // raw value.
    for (int64_t shown = 0; shown < int64_t(v.values.size()); ++shown) {
        const int64_t source = series.SourceSampleOf(shown);
        if (source >= 0 && source < int64_t(floats.size())) floats[size_t(source)] = v.values[size_t(shown)];
    }
    return true;
}

std::optional<RawSamples> RawSamplesOf(const CGraphSeries& series, int code, const SavedSpan& span)
{
    const ChannelSetup& c = series.Channel();
    const size_t count = series.Values().values.size();
    // Returning nothing makes the save report generated. This happens whenever the values may not
    // match the file one to one: not read from a logger, averaged, decimated, cut to a daily
    // window, or with a count different from the values held.
    if (!c.ReadFromLoggerChannel() || c.averagingOn || c.decimationOn || c.dailyWindowOn) return std::nullopt;
    if (size_t(series.Values().count) != count) return std::nullopt;
    RawSamples raw;
    // Float codes save the values themselves, put back in file order first when a daylight shift
    // was applied.
    if (IsFloatCode(code)) {
        if (!series.DaylightSavingApplied()) {
            CutSpan(std::span<const float>(series.Values().values), span, c.filledOver, raw.floats, raw);
            return raw;
        }
        std::vector<float> file;
        if (!FileOrderFloats(series, file)) return std::nullopt;
        CutSpan(std::span<const float>(file), span, c.filledOver, raw.floats, raw);
        return raw;
    }
    // Integer codes need sampleKind 0 and a raw array exactly as long as the values.
    if (c.sampleKind != 0) return std::nullopt;
    if (IsWideIntegerCode(code)) {
        if (c.rawI32.size() != count) return std::nullopt;
        CutSpan(std::span<const int32_t>(c.rawI32), span, c.filledOver, raw.i32, raw);
        return raw;
    }
    if (c.rawI16.size() != count) return std::nullopt;
    CutSpan(std::span<const int16_t>(c.rawI16), span, c.filledOver, raw.i16, raw);
    return raw;
}

// Why a header that is there cannot be read: the errno of its open, EBADMSG when it is damaged;
// 0 when there is none, which leaves the series one of no logger's files.
int HeaderReadError(const std::string& headerPath)
{
    CRecordFileImage header;
    return header.Load(headerPath) ? 0 : header.Error();
}

LoggerTimeStamp StampOf(int64_t seconds)
{
    LoggerTimeStamp stamp;
    CTimeStampConverter().FromSeconds(int32_t(seconds), stamp);
    return stamp;
}

}  // namespace

std::string MarkedComment(const std::string& comment, const std::string& mark)
{
    // With mark "E:", comment "Pump A" becomes "E:Pump A". A comment that already holds "E:"
    // anywhere stays as it is, so saving again does not stack marks.
    std::string marked = comment.find(mark) != std::string::npos ? comment : mark + comment;
    // The cut happens after the mark is added, so a long comment loses its tail, not the mark.
    if (marked.size() > kCommentLength) marked.resize(kCommentLength);
    return marked;
}

std::string NextEditedHeaderPath(const std::string& dataPath)
{
    LoggerFileName name;
    // A path that is not a logger name also gives an empty path.
    if (!ParseLoggerFileName(dataPath, name)) return {};
    // This uses the data file's own folder, while SaveEditedData uses the resolved header's
    // folder. The two give the same path when the header sits beside the data file.
    const std::string folder = std::filesystem::path(dataPath).parent_path().string();
    const NewFileSetNumber number = FindNewFileSetNumber(folder, name.fileLetter);
    if (number.result != NewFileSetNumber::free) return {};
    return FormatLoggerFileName(folder, {name.fileLetter, number.number, 1, name.channel, 'H'});
}

SaveEditedResult SaveEditedData(const CGraphSeries& series, const VisibleSpan& visible, const std::string& mark,
                                const StagedWriteCalls& calls)
{
    SaveEditedResult result;
    const SeriesValues& v = series.Values();
    const std::optional<SavedSpan> span = SpanToSave(v, visible.start, visible.end);
    // With no span to save, the save ends before any file is looked at.
    if (!span) {
        result.result = SaveEditedResult::noData;
        return result;
    }

    const std::string& dataPath = series.Channel().dataPath;
    LoggerFileName name;
    LoggerHeader header;
    const ChannelFiles files = ChannelFiles::Resolve(dataPath);
    // A data path that is not a logger file name means the series is treated as generated, not as
    // a failure.
    if (!ParseLoggerFileName(dataPath, name)) {
        result.result = SaveEditedResult::generated;
        return result;
    }
    if (!ReadLoggerHeader(files.Header(), header)) {
        // A header read failure with no error is treated as no header at all, so the result is
        // generated. An errno or EBADMSG gives headerUnreadable and names the header.
        result.error = HeaderReadError(files.Header());
        result.result = result.error != 0 ? SaveEditedResult::headerUnreadable : SaveEditedResult::generated;
        if (result.error != 0) result.failedPath = files.Header();
        return result;
    }
    // A header without a sample code uses the default, and the data file is written in this same
    // code.
    const int code = header.sampleCode.value_or(kDefaultSampleCode);
    const std::optional<RawSamples> samples = RawSamplesOf(series, code, *span);
    if (!samples) {
        result.result = SaveEditedResult::generated;
        return result;
    }

    const std::string folder = std::filesystem::path(files.Header()).parent_path().string();
    // The number is sought in the header's folder, which is also where the new set is staged.
    const NewFileSetNumber number = FindNewFileSetNumber(folder, name.fileLetter);
    if (number.result == NewFileSetNumber::usedUp) {
        result.result = SaveEditedResult::usedUp;
        return result;
    }
    if (number.result == NewFileSetNumber::taken) {
        result.result = SaveEditedResult::taken;
        result.takenPath = number.takenPath;
        return result;
    }
    const std::string headerName = FormatLoggerFileName("", {name.fileLetter, number.number, 1, name.channel, 'H'});
    // headerPath is set before staging, so a failed commit still reports where the set would have
    // gone.
    result.headerPath = folder + "/" + headerName;

    CStagedFileSet staged(folder, calls);
    const std::string stagedHeader = staged.StagedPath(headerName);
    // Every step below runs only while staging is ready. A failure goes to Fail with the affected
    // file's name and errno.
    if (staged.IsReady() && CopyFileWritable(files.Header(), stagedHeader) != 0) staged.Fail(headerName, errno);

    // The start, the count and the comment of the copy brought up to date, in one write.
    uint8_t start[LoggerTimeStamp::kSize], count[4], comment[kCommentSize] = {}, hundredths[4];
    // Start is one interval before the first saved time. In high rate, times are hundredths:
    // baseTime 1000, firstTime 250 and interval 400 give 99850, so start is 998 seconds and
    // hundredths is 50. For baseTime 0, firstTime 30 and interval 100, first is -70; FloorDiv
    // gives start -1 and hundredths 30, keeping hundredths in 0 to 99.
    int64_t startSeconds = span->firstTime - v.interval;
    if (visible.highRate) {
        const int64_t first = int64_t(visible.baseTime) * 100 + span->firstTime - v.interval;
        startSeconds = FloorDiv(first, 100);
        le::PutI32(hundredths, int32_t(first - startSeconds * 100));
    }
    StampOf(startSeconds).ToBytes(start);
    le::PutI32(count, int32_t(span->count));
    const std::string marked = MarkedComment(header.comment.value_or(""), mark);
    std::copy(marked.begin(), marked.end(), comment);
    // The same start stamp goes into two records. The hundredths record comes last, so a window
    // that is not high rate simply uses a shorter chain.
    RecordSetEntry entries[5] = {{'B', 0, start, 1, int(sizeof start)},
                                 {'A', 16, start, 1, int(sizeof start)},
                                 {4, 0, comment, 1, int(sizeof comment)},
                                 {'A', 0, count, 1, int(sizeof count)},
                                 {'A', 33, hundredths, 1, int(sizeof hundredths)}};
    const int used = visible.highRate ? 5 : 4;
    // Links the used entries into one chain so that WriteRecordSet writes them in one call. The
    // hundredths buffer is filled only for high rate, and it is linked only then.
    for (int i = 0; i + 1 < used; ++i) entries[i].next = &entries[i + 1];
    CRecordFile records;
    bool sourceHeaderDamaged = false;
    if (staged.IsReady() && !records.WriteRecordSet(stagedHeader, entries, true)) {
        // The copy fails its check only when the source header did as it was copied.
        const int error = errno;
        // EBADMSG here means the source header was damaged, so the failure names the source file
        // rather than the new header.
        sourceHeaderDamaged = error == EBADMSG;
        staged.Fail(sourceHeaderDamaged ? std::filesystem::path(files.Header()).filename().string() : headerName, error);
    }

    // AppendChannel is given the staging folder, the letter, 'D', the channel and the new number.
    // A return short of the span's count fails the data file.
    const int written = staged.IsReady() ? records.AppendChannel(staged.StagingFolder(), name.fileLetter, 'D',
                                                                  name.channel, number.number, code, samples->first,
                                                                  samples->elementSize, int(span->count))
                                         : 0;
    if (staged.IsReady() && written != int(span->count)) staged.Fail(WithLastLetter(headerName, 'D'), errno);
    // Commit is where the staged files are put in place. On failure, headerUnreadable is kept only
    // for a damaged source, and everything else is notWritten. failedPath and error come from the
    // staging.
    if (!staged.Commit()) {
        result.result = sourceHeaderDamaged ? SaveEditedResult::headerUnreadable : SaveEditedResult::notWritten;
        result.failedPath = staged.FailedPath();
        result.error = staged.Error();
    }
    return result;
}
