/*
 * Draws one series by finding the samples in view, picking the drawer for the normalised graph
 * type, and filling one RunDrawing that every run of the series shares. Column spacing, origin,
 * density, layer shift and sample source are fixed once for the whole range. The range is then
 * either handed to the drawer at once or split into runs of drawable, shown samples.
 */
#include "graphs/window/items/SeriesLayer.h"

#include <utility>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/items/SeriesDrawers.h"
#include "graphs/window/plot/SeriesDrawing.h"

SeriesLayer::SeriesLayer(const SeriesValues& values, int graphType, int xAxisMode, const SeriesPen& pen,
                         const LayerPlace& place, int pointsPerChunk, std::function<bool(int)> shown, XYRange xy,
                         SampleBlockSummary* summary)
    : values_(values),
      graphType_(graphType),
      xAxisMode_(xAxisMode),
      pen_(pen),
      place_(place),
      pointsPerChunk_(pointsPerChunk),
      shown_(std::move(shown)),
      xy_(xy),
      summary_(summary)
{
}

void SeriesLayer::Draw(CGraphDC& dc, const XMap& x, const YMap& y, int32_t leftTime, int32_t rightTime) const
{
    const XView& view = x.View();
    const SampleRange range =
        ComputeSampleRange(values_, view.visibleStart, view.visibleEnd, view.plotRight - view.plotLeft, leftTime, rightTime);
    if (range.Empty()) return;
    const int type = NormalisedGraphType(graphType_);
    const SeriesDrawer& drawer = DrawerFor(type, xAxisMode_);
    RunDrawing r{dc, values_, y, pen_, place_, {}, 0, 0, 0, 0, 4000, 0, false, nullptr, {}};
    // Every sample keeps the column the whole range gives it.
    r.p = range.p;
    r.x0 = range.x0;
    r.origin = range.first;
    r.chunk = pointsPerChunk_;
    r.graphType = type;
    // The dense drawers reduce to pixel columns when samples are closer together than
    // kDenseSpacing.
    r.dense = range.p < kDenseSpacing;
    // The pointer refers to this layer's own member, which outlives the draw.
    r.shown = shown_ ? &shown_ : nullptr;
    r.xy = xy_;
    // A kept summary replaces the plain scan of the values as the source the dense drawers reduce.
    if (summary_) r.samples = summary_->Of(values_.values);
    r.shift = ComputeLayerShift(place_.drawnSeries, place_.depth, place_.dx, place_.dy, drawer.LineLayers(), place_.threeD);
    r.layerLeft = place_.plot.left + r.shift.u * r.shift.ex;
    // Hidden samples count as hiding only when a filter was given. Otherwise SplitRuns cuts the
    // range wherever a sample is undrawable or hidden, and draws each maximal run alone.
    if (drawer.TakesWholeRange(r.dense, shown_ != nullptr)) {
        drawer.DrawRun(r, range.first, range.count);
        return;
    }
    const float* v = values_.values.data();
    SplitRuns(
        range.first, range.count, [&](int64_t i) { return IsDrawable(v[i]) && r.Shows(i); },
        [&](int64_t first, int64_t count) { drawer.DrawRun(r, first, count); });
}
