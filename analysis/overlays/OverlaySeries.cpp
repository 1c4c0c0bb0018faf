/*
 * Turns an overlay plan into result series. BuildOverlayResult sets up a window of the kind's
 * overlay type and measures the source's day span, which sizes the slots and gives the first day
 * boundary. It then asks PlanOverlay for the pieces and hands each one to MakeOverlayPieceSeries
 * with its date text and weekday name. Each piece copies the source's setup but holds only its own
 * slice of samples, redrawn from the piece's start.
 */
#include "analysis/overlays/OverlaySeries.h"

#include <algorithm>
#include <climits>

#include "datastore/time/DateText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/DailySpan.h"

namespace {

// The sample kind of an overlay piece's channel: its values are copies, not a logger's samples.
constexpr uint8_t kPieceSampleKind = 2;

ResultWindowType OverlayWindowType(OverlayKind kind)
{
    // Weekly and four-weekly have their own types; any other kind, daily included, falls to the
    // daily overlay type.
    switch (kind) {
    case overlayWeekly: return resultWeeklyOverlay;
    case overlayFourWeekly: return resultFourWeeklyOverlay;
    default: return resultDailyOverlay;
    }
}

}  // namespace

std::unique_ptr<CGraphSeries> MakeOverlayPieceSeries(const CGraphSeries& source, const OverlayPiece& piece,
                                                     int64_t room, const std::string& dateText,
                                                     const std::string& dayName, const SeriesSettings& settings)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, settings);
    // The copy comes first so that the sample kind and origin set below overwrite the source's.
    series->CopyFrom(source, false);
    ChannelSetup& channel = series->Channel();
    channel.sampleKind = kPieceSampleKind;
    channel.origin = SeriesOrigin::madeByTool;

    const SeriesValues& from = source.Values();
    SeriesValues& v = series->Values();
    v.name = FormatText("%s %s - %s", {dateText, dayName, from.name});
    // Both ends are clamped to the stored values. First 90 and count 20 over 100 values gives
    // first 90 and last 100, which is ten samples. A first past the end gives an empty piece.
    const int64_t first = std::clamp<int64_t>(piece.first, 0, int64_t(from.values.size()));
    const int64_t last = std::clamp<int64_t>(piece.first + piece.count, first, int64_t(from.values.size()));
    v.values.reserve(size_t(std::max(room, last - first)));
    v.values.assign(from.values.begin() + first, from.values.begin() + last);
    // The count follows what was copied, not piece.count.
    v.count = int32_t(v.values.size());
    v.start = piece.start;
    // The base time lies one interval before the drawn start: start 86400 at interval 600 gives
    // 85800.
    v.baseTime = int32_t(int64_t(piece.start) - v.interval);
    // The end is worked out in 64 bits and clamped to the int32 range. Start 0, interval 600 and
    // 144 samples gives 86400.
    v.end = int32_t(std::clamp<int64_t>(int64_t(v.start) + int64_t(v.interval) * v.count, INT32_MIN, INT32_MAX));
    return series;
}

AnalysisResult BuildOverlayResult(const CGraphSeries* source, OverlayKind kind, const OverlayDays* days,
                                  const OverlayTexts& texts, const SeriesSettings& settings)
{
    AnalysisResult result;
    result.window.type = OverlayWindowType(kind);
    result.window.tableDateMode = kind == overlayDaily ? 0 : 2;
    result.newWindowWhenFull = true;
    if (!source) return result;
    const SeriesValues& v = source->Values();
    const DailySpan span = DailySpan::OfSeries(v, texts.dayStartOffset);
    // The slot count comes from the day rows of the whole span, so the weekday filter does not
    // change it.
    result.window.slotCount = OverlaySlotCount(kind, span.CountDays(true));
    // Room depends only on the kind and interval, so it is worked out once and shared by every
    // piece.
    const int64_t room = OverlayRoom(kind, v.interval);
    for (const OverlayPiece& piece : PlanOverlay(kind, {v.start, v.interval, v.count}, span.firstBoundary, days)) {
        std::string dateText;
        // The date text comes from the piece's own first sample time, not the start it is drawn
        // from.
        FormatDateText(piece.firstTime, dateText, texts.dateOrder);
        result.series.push_back(MakeOverlayPieceSeries(*source, piece, room, dateText,
                                                       texts.words.GetText(DayNameWord(piece.weekday)), settings));
    }
    return result;
}
