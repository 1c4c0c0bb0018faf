/*
 * Turns a plot's shown slots into a GraphToSave snapshot, then writes each series with samples in
 * the visible span as one channel of a U file set in a staging folder, committing the set at the
 * end. Planning comes first: every series is checked for samples and a storable interval before
 * any file is opened, so one unstorable interval writes nothing. For each channel the order is
 * header, shown unit, annotation file, then float data. The first failure is recorded on the
 * staged set, stops the loop, and is reported through Commit.
 */
#include "analysis/saving/SaveGraph.h"

#include <cerrno>
#include <optional>

#include "analysis/saving/SavedSpan.h"
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/ShownUnit.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Slots 0 to 98 are saved, which gives channel numbers 1 to 99.
constexpr int kLastSavedSlot = 98;
constexpr uint8_t kFloatCode = 113;
// 255 h 59 min 59 s is 921599 seconds.
constexpr int64_t kLongestInterval = 255 * 3600 + 59 * 60 + 59;  // what A/31 holds
// 6553 hundredths times 10 is 65530 thousandths, which still fits in 16 bits; 6554 would need
// 65540.
constexpr int64_t kLongestHighRateInterval = 65535 / 10;          // hundredths A/32 holds in thousandths

// Rounds toward minus infinity: FloorDiv(-150, 100) is -2, where plain division gives -1.
// High-rate times before the base are negative, so the remainder must stay in 0 to 99.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

LoggerTimeStamp StampOf(int64_t seconds)
{
    LoggerTimeStamp stamp;
    // The seconds are narrowed to int32 before conversion.
    CTimeStampConverter().FromSeconds(int32_t(seconds), stamp);
    return stamp;
}

bool IntervalStorable(int64_t interval, bool highRate)
{
    // A zero or negative interval is refused as well as one that is too long.
    return interval > 0 && interval <= (highRate ? kLongestHighRateInterval : kLongestInterval);
}

}  // namespace

GraphToSave GraphToSaveOf(const PlotState& plot)
{
    GraphToSave save;
    // Stops at the smaller of 99 slots and the plot's slot count, keeps slot order, and skips
    // empty or masked slots.
    for (int slot = 0; slot <= kLastSavedSlot && slot < plot.SlotCount(); ++slot) {
        const CGraphSeries* series = plot.GetSeries(slot);
        if (series && !plot.IsSeriesMasked(slot)) save.shown.push_back({slot, series});
    }
    save.visibleStart = plot.extent.visibleStart;
    save.visibleEnd = plot.extent.visibleEnd;
    save.highRate = plot.xAxisMode == xAxisHighRate;
    save.baseTime = plot.extent.baseTime;
    return save;
}

LoggerHeaderContent SeriesHeaderContent(const CGraphSeries& series, int64_t firstTime, int64_t lastTime, int64_t count,
                                        const GraphToSave& graph, const SaveGraphTarget& target)
{
    const SeriesValues& v = series.Values();
    const ChannelSetup& c = series.Channel();
    LoggerHeaderContent h;
    h.comment = target.comment;
    h.siteCode = target.siteCode;
    h.writtenAt = StampOf(target.now);
    if (graph.highRate) {
        // The first sample lies one interval and A/33 hundredths after the start.
        const int64_t start = int64_t(graph.baseTime) * 100 + firstTime - v.interval;
        h.highRate = true;
        h.start = StampOf(FloorDiv(start, 100));
        h.highRateStart = int32_t(start - FloorDiv(start, 100) * 100);
        // Hundredths become thousandths in 16 bits; IntervalStorable has already bounded this
        // value.
        h.highRateInterval = uint16_t(v.interval * 10);
        h.lastSample = StampOf(FloorDiv(int64_t(graph.baseTime) * 100 + lastTime, 100));
    } else {
        // In an ordinary window the start lies one interval before the first saved sample, in
        // seconds.
        h.start = StampOf(firstTime - v.interval);
        h.intervalSeconds = v.interval;
        h.lastSample = StampOf(lastTime);
    }
    // The values are written as engineering floats, so the gain is 1/1 and the offset is 0.
    h.gainNumerator = 1;
    h.gainDenominator = 1;
    h.offset = 0;
    h.channelKind = c.channelKind;
    // The sample count is narrowed to int32.
    h.readingCount = int32_t(count);
    h.channel = c.config;
    h.category = c.category;
    h.display = c.display;
    h.sampleCode = kFloatCode;
    return h;
}

SaveGraphResult SaveAllSeries(const GraphToSave& graph, const SaveGraphTarget& target)
{
    SaveGraphResult result;
    struct Planned {
        int slot;
        const CGraphSeries* series;
        SavedSpan span;
    };
    std::vector<Planned> planned;
    for (const GraphToSave::Slot& slot : graph.shown) {
        const std::optional<SavedSpan> span = SpanToSave(slot.series->Values(), graph.visibleStart, graph.visibleEnd);
        // A series with no sample in the span is skipped without error; it does not count as a
        // failure.
        if (!span) continue;
        if (!IntervalStorable(slot.series->Values().interval, graph.highRate)) {
            result.result = SaveGraphResult::intervalNotStorable;
            result.seriesName = slot.series->Values().name;
            return result;
        }
        planned.push_back({slot.slot, slot.series, *span});
    }
    // Nothing is staged when every series was skipped.
    if (planned.empty()) {
        result.result = SaveGraphResult::nothingToSave;
        return result;
    }

    CStagedFileSet staged(target.siteFolder, target.calls);
    CRecordFile records;
    for (const Planned& p : planned) {
        // The loop stops when the staged set is not ready, and Commit decides the outcome.
        if (!staged.IsReady()) break;
        const int channel = p.slot + 1;
        // Files are written under the staging folder. The bare name built below is what failures
        // report, so messages name the set's file rather than the staging path.
        const std::string header = FormatLoggerFileName(staged.StagingFolder(), {'U', target.fileNumber, 1, channel, 'H'});
        const std::string data = WithLastLetter(header, 'D');
        const std::string name = FormatLoggerFileName("", {'U', target.fileNumber, 1, channel, 'H'});
        const SeriesValues& v = p.series->Values();
        if (!WriteLoggerHeader(header, SeriesHeaderContent(*p.series, p.span.firstTime, p.span.lastTime, p.span.count,
                                                           graph, target))) {
            // errno is read straight after the failed write, before another call can change it.
            staged.Fail(name, errno);
            break;
        }
        const std::optional<UnitRecord> unit = ShownUnitOf(*p.series);
        if (unit && !WriteShownUnit(header, *unit)) {
            staged.Fail(name, errno);
            break;
        }
        AnnotationFileWrite texts;
        // The annotation file is placed beside the data file. A failure is reported under the T
        // name with the error code the writer returns.
        if (!WriteAnnotationFile(v, ChannelFiles::Resolve(data), texts)) {
            staged.Fail(WithLastLetter(name, 'T'), texts.error);
            break;
        }
        const int count = int(p.span.count);
        // Writes count 4-byte floats starting at the span's first index. Any short count is
        // treated as a failed data file.
        if (records.AppendChannel(staged.StagingFolder(), 'U', 'D', channel, target.fileNumber, kFloatCode,
                                  v.values.data() + p.span.firstIndex, 4, count) != count) {
            staged.Fail(WithLastLetter(name, 'D'), errno);
            break;
        }
        // Counts channels written to staging. It is reset to 0 below when the commit fails,
        // because then none land.
        ++result.channels;
    }
    if (!staged.Commit()) {
        result.result = SaveGraphResult::notWritten;
        result.channels = 0;
        result.failedPath = staged.FailedPath();
        result.error = staged.Error();
    }
    return result;
}
