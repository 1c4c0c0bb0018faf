/*
 * Keeps what a plot shows apart from its window: slots each own an axis and share a series, and an
 * order list whose front entry is the active slot and whose first shown_ entries are the shown
 * series. Lookups by slot take -1 for the active slot and give null for empty or out-of-range
 * slots. RescaleRanges sets full ranges from the series data, the zoom and scroll methods move the
 * visible ranges within them, and ScaleAxes turns visible ranges into pixels once layout.plot is
 * set. Invalidate collects stale parts and notifies the listener.
 */
#include "graphs/window/plot/PlotState.h"

#include <algorithm>
#include <cmath>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/plot/XText.h"

PlotState::PlotState()
{
    // Starts with kSlotGrowth slots, each with its style and an order entry of -1.
    SetSlotCount(kSlotGrowth);
}

PlotState::~PlotState() = default;

void PlotState::Invalidate(unsigned parts)
{
    // Marks accumulate until ClearStale; the listener is told on every call, even when those parts
    // were already stale.
    stale_ |= parts;
    if (listener_) listener_();
}

bool PlotState::SetSlotCount(int n)
{
    // Slots are never removed here; an equal or smaller n changes nothing.
    if (n <= SlotCount()) return false;
    const int first = SlotCount();
    slots_.resize(size_t(n));
    // -1 is the empty order entry that ShownEntry and GetLastOrderedSlot skip.
    order_.resize(size_t(n), -1);
    for (int slot = first; slot < n; ++slot) slots_[size_t(slot)].style = SlotStyle::ForNewSlot(slot);
    return true;
}

CGraphSeries* PlotState::GetSeries(int slot) const
{
    if (slot == -1) slot = ActiveSlot();
    if (slot < 0 || slot >= SlotCount()) return nullptr;
    return slots_[size_t(slot)].series.get();
}

std::shared_ptr<CGraphSeries> PlotState::SharedSeries(int slot) const
{
    if (slot == -1) slot = ActiveSlot();
    if (slot < 0 || slot >= SlotCount()) return nullptr;
    return slots_[size_t(slot)].series;
}

SeriesAxis* PlotState::GetSeriesAxis(int slot) const
{
    if (slot == -1) slot = ActiveSlot();
    // The series is checked too, so a slot without a series yields no axis.
    if (slot < 0 || slot >= SlotCount() || !slots_[size_t(slot)].series) return nullptr;
    return slots_[size_t(slot)].axis.get();
}

SeriesValues* PlotState::GetSeriesValues(int slot) const
{
    CGraphSeries* series = GetSeries(slot);
    return series ? &series->Values() : nullptr;
}

bool PlotState::SetSeriesMasked(int slot, bool masked)
{
    SeriesAxis* axis = GetSeriesAxis(slot);
    // The stored flag is compared as a bool, so a request that changes nothing returns false and
    // writes nothing.
    if (!axis || (axis->masked != 0) == masked) return false;
    axis->masked = masked ? 1 : 0;
    return true;
}

bool PlotState::IsSeriesMasked(int slot) const
{
    const SeriesAxis* axis = GetSeriesAxis(slot);
    return axis && axis->masked;
}

int PlotState::FreeSlot() const
{
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (!slots_[size_t(slot)].series) return slot;
    return -1;
}

void PlotState::Place(int slot, std::shared_ptr<CGraphSeries> series)
{
    PlotSlot& s = slots_.at(size_t(slot));
    s.series = std::move(series);
    MoveToFront(slot);
    // Built after the series is moved in, since the axis is made from s.series.
    s.axis = std::make_unique<SeriesAxis>(s.series.get());
}

void PlotState::Replace(int slot, std::shared_ptr<CGraphSeries> series)
{
    PlotSlot& s = slots_.at(size_t(slot));
    s.series = std::move(series);
    // Only the axis' series pointer moves to the new series; its ranges, zoom history and scale
    // stay as they were until ResetAxis or RescaleRanges.
    if (s.axis) s.axis->series = s.series.get();
}

void PlotState::ResetAxis(int slot)
{
    PlotSlot& s = slots_.at(size_t(slot));
    s.axis = std::make_unique<SeriesAxis>(s.series.get());
}

void PlotState::ReleaseSlot(int slot)
{
    if (slot < 0 || slot >= SlotCount()) return;
    PlotSlot& s = slots_[size_t(slot)];
    s.series.reset();
    s.axis.reset();
    s.summary = {};
    // Entries after the slot shift forward and the freed last entry becomes -1, so the list keeps
    // its length.
    const auto at = std::find(order_.begin(), order_.end(), slot);
    if (at == order_.end()) return;
    std::move(at + 1, order_.end(), at);
    order_.back() = -1;
}

int PlotState::GetLastOrderedSlot() const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (*it != -1) return *it;
    return -1;
}

void PlotState::MoveToFront(int slot)
{
    // Example: order 3,5,1,-1 and MoveToFront(1) give 1,3,5,-1; MoveToFront(7), not in the list,
    // gives 7,3,5,1, the last entry dropped.
    auto at = std::find(order_.begin(), order_.end(), slot);
    if (at == order_.end()) at = order_.end() - 1;
    std::move_backward(order_.begin(), at, at + 1);
    order_[0] = slot;
}

void PlotState::OrderEveryHeldSlot()
{
    // Each missing held slot goes to the front in slot order, so the highest such slot ends up
    // active.
    for (int slot = 0; slot < SlotCount(); ++slot)
        if (slots_[size_t(slot)].series && std::find(order_.begin(), order_.end(), slot) == order_.end())
            MoveToFront(slot);
}

bool PlotState::SetShownCount(int n)
{
    n = std::clamp(n, 1, SlotCount());
    if (n == shown_) return false;
    shown_ = n;
    // Two axes are labelled whenever more than one series is shown.
    axisCount_ = n == 1 ? 1 : 2;
    return true;
}

bool PlotState::ShownEntry(int entry, int& slot) const
{
    // Entries past the shown count are never reported, even when they hold a series.
    if (entry < 0 || entry >= shown_ || entry >= int(order_.size())) return false;
    slot = order_[size_t(entry)];
    return slot >= 0 && slot < SlotCount() && slots_[size_t(slot)].series && slots_[size_t(slot)].axis;
}

float PlotState::ValueAtY(int y, int slot) const
{
    const SeriesAxis* axis = GetSeriesAxis(slot);
    // Calls the free ValueAtY; unlike YMap::ValueAt, visibleMinimum is not added back.
    return axis ? ::ValueAtY(y, layout.plot.top, layout.plot.bottom, axis->visibleMinimum, axis->visibleMaximum) : 0;
}

bool PlotState::ValueAtPointer(int slot, int x, int y, bool snap, float& value, int& index) const
{
    index = -1;
    // The column becomes a time through the active series' samples, and SampleAtTime then looks
    // that time up in the slot's own series.
    if (snap) {
        const CGraphSeries* series = GetSeries(slot);
        const CGraphSeries* active = GetSeries(-1);
        return series && SampleAtTime(series->Values(), MapX().XAt(x, true, active ? &active->Values() : nullptr),
                                      value, index);
    }
    // Without snap the value comes from the row, and only for a slot that is shown.
    for (int entry = 0; entry < ShownCount(); ++entry) {
        int shownSlot;
        if (ShownEntry(entry, shownSlot) && shownSlot == slot) {
            value = MapY(*GetSeriesAxis(slot)).ValueAt(y);
            return true;
        }
    }
    return false;
}

std::vector<int> PlotState::ShownSlots() const
{
    std::vector<int> shown;
    for (int entry = 0; entry < shown_; ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) shown.push_back(slot);
    }
    return shown;
}

void PlotState::RescaleRanges(bool yRangeIncludesZero, bool alignZoom)
{
    const std::vector<int> shownSlots = ShownSlots();
    auto values = [&](int slot) -> SeriesValues& { return slots_[size_t(slot)].series->Values(); };
    auto axis = [&](int slot) -> SeriesAxis& { return *slots_[size_t(slot)].axis; };
    // High-rate series share one base, the earliest first second; start becomes hundredths since
    // it, so a series starting 3 s and 25 hundredths after the base gets start 325.
    if (xAxisMode == xAxisHighRate && !shownSlots.empty()) {
        int32_t base = values(shownSlots[0]).firstSampleSeconds;
        for (int slot : shownSlots) base = std::min(base, values(slot).firstSampleSeconds);
        extent.baseTime = base;
        for (int slot : shownSlots) {
            SeriesValues& v = values(slot);
            const int64_t start = (int64_t(v.firstSampleSeconds) - base) * 100 + v.firstSampleHundredths;
            v.start = int32_t(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
        }
    }
    struct Range {
        float minimum, maximum;
        bool finite;
    };
    std::vector<Range> ranges;
    for (int slot : shownSlots) {
        SeriesValues& v = values(slot);
        // Computed in 64 bits and clamped to int32: start 100, interval 10, count 50 gives end
        // 600.
        v.end = int32_t(std::clamp<int64_t>(int64_t(v.start) + int64_t(v.interval) * v.count, INT32_MIN, INT32_MAX));
        // Reversed extremes are put in order in the series itself.
        if (v.maximum < v.minimum) std::swap(v.maximum, v.minimum);
        Range r{v.minimum, v.maximum, std::isfinite(v.minimum) && std::isfinite(v.maximum)};
        // Only auto-scaled axes widen to take in their active limit lines; non-finite line values
        // are skipped.
        if (axis(slot).autoScale)
            for (const LimitLine& line : v.limitLines)
                if (line.on && std::isfinite(line.value)) {
                    r.minimum = std::min(r.minimum, line.value);
                    r.maximum = std::max(r.maximum, line.value);
                }
        ranges.push_back(r);
    }
    // A manual axis takes its manual range with ends in order. An auto-scaled axis takes the union
    // of its own range and those of other auto-scaled shown series with the same categoryCode,
    // skipping any non-finite range, its own too; with none left it collapses to 0..0, which
    // PadRange then widens.
    for (size_t i = 0; i < shownSlots.size(); ++i) {
        SeriesAxis& a = axis(shownSlots[i]);
        if (!a.autoScale) {
            a.fullMinimum = std::min(a.manualMinimum, a.manualMaximum);
            a.fullMaximum = std::max(a.manualMinimum, a.manualMaximum);
            continue;
        }
        const int code = values(shownSlots[i]).categoryCode;
        bool any = false;
        for (size_t j = 0; j < shownSlots.size(); ++j) {
            if (!ranges[j].finite) continue;
            if (j != i && (!axis(shownSlots[j]).autoScale || values(shownSlots[j]).categoryCode != code)) continue;
            a.fullMinimum = any ? std::min(a.fullMinimum, ranges[j].minimum) : ranges[j].minimum;
            a.fullMaximum = any ? std::max(a.fullMaximum, ranges[j].maximum) : ranges[j].maximum;
            any = true;
        }
        if (!any) a.fullMinimum = a.fullMaximum = 0;
    }
    if (!shownSlots.empty()) {
        int64_t start = INT64_MAX, end = INT64_MIN;
        for (int slot : shownSlots) {
            const SeriesValues& v = values(slot);
            int64_t s = v.start, e = v.end;
            if (e < s) std::swap(s, e);
            // Each series counts from one sample interval before its start; e < s covers a
            // negative interval.
            start = std::min(start, s - v.interval);
            end = std::max(end, e);
        }
        extent.fullStart = int32_t(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
        extent.fullEnd = int32_t(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
        // Alignment applies to the time mode alone.
        if (xAxisMode == xAxisTime && alignZoom) AlignZoomRange(extent.fullStart, extent.fullEnd, true);
    }
    // Padding comes after the sharing, so auto-scaled axes that shared a range pad it alike.
    for (int slot : shownSlots) {
        SeriesAxis& a = axis(slot);
        PadRange(a.fullMinimum, a.fullMaximum, a.autoScale != 0, yRangeIncludesZero);
    }
}

void PlotState::ScaleAxes()
{
    for (int slot : ShownSlots()) {
        SeriesAxis& axis = *slots_[size_t(slot)].axis;
        // Plot height over visible span; 0 for a zero or non-finite span. Height 200 and visible
        // 10..60 give 4 pixels per unit and zeroRow bottom + 40; the product is clamped to ±1e9
        // before the int conversion.
        const double span = std::fabs(double(axis.visibleMaximum) - axis.visibleMinimum);
        axis.pixelsPerUnit = span > 0 && std::isfinite(span) ? float(layout.plot.Height() / span) : 0.0f;
        const double zero = double(axis.pixelsPerUnit) * axis.visibleMinimum;
        axis.zeroRow = layout.plot.bottom + int32_t(std::clamp(zero, -1e9, 1e9));
    }
}

bool PlotState::ValueXRange(double& left, double& right) const
{
    const CGraphSeries* active = GetSeries(-1);
    if (!active) return false;
    left = ValueXAt(active->Values(), extent.visibleStart);
    right = ValueXAt(active->Values(), extent.visibleEnd);
    // Equal ends are spread to a width of 1, so the range is never empty.
    if (right == left) right = left + 1;
    return std::isfinite(left) && std::isfinite(right);
}

XMap PlotState::MapX() const
{
    return XMap(XView{extent.visibleStart, extent.visibleEnd, layout.plot.left, layout.plot.right});
}

void PlotState::SetGraphType(int type)
{
    graphType_ = type;
    // Is3D reads this flag, kept in step with the type here.
    threeD_ = IsGraphType3D(type);
}

bool PlotState::ZoomFull()
{
    bool changed = false;
    for (int slot : ShownSlots()) {
        SeriesAxis& axis = *GetSeriesAxis(slot);
        axis.zoomStack.clear();
        // Each axis' history is cleared and its full ends put in order before the comparison.
        if (axis.fullMinimum > axis.fullMaximum) std::swap(axis.fullMinimum, axis.fullMaximum);
        if (axis.visibleMinimum != axis.fullMinimum || axis.visibleMaximum != axis.fullMaximum) {
            axis.visibleMinimum = axis.fullMinimum;
            axis.visibleMaximum = axis.fullMaximum;
            changed = true;
        }
    }
    // False only when no Y range and not the X range needed to change.
    if (!changed && extent.visibleStart == extent.fullStart && extent.visibleEnd == extent.fullEnd) return false;
    extent.visibleStart = extent.fullStart;
    extent.visibleEnd = extent.fullEnd;
    return true;
}

bool PlotState::ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, bool alignZoom)
{
    if (xAxisMode == xAxisTime && alignZoom) AlignZoomRange(x1, x2, true);
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return false;
    if (yMin > yMax) std::swap(yMin, yMax);
    // yMin and yMax become fractions of the active axis' full range, applied to each axis' own
    // full range: active 0..200 zoomed to 50..100 gives 0.25 and 0.5, so an axis with full -10..30
    // shows 0..10. A zero full range gives 0..1, the whole range.
    const double full = double(active->fullMaximum) - active->fullMinimum;
    const double f = full != 0 ? (yMin - double(active->fullMinimum)) / full : 0.0;
    const double h = full != 0 ? (yMax - double(active->fullMinimum)) / full : 1.0;
    for (int slot : ShownSlots()) {
        SeriesAxis& axis = *GetSeriesAxis(slot);
        // Every axis pushes its state, X included, so ZoomOut can pop each.
        axis.zoomStack.push_back({extent.visibleStart, extent.visibleEnd, axis.visibleMinimum, axis.visibleMaximum});
        // An axis keeps its Y range when yMin equals its visible minimum or yMax its visible
        // maximum.
        if (yMin != axis.visibleMinimum && yMax != axis.visibleMaximum) {
            const double range = double(axis.fullMaximum) - axis.fullMinimum;
            axis.visibleMinimum = float(axis.fullMinimum + f * range);
            axis.visibleMaximum = float(axis.fullMinimum + h * range);
        }
    }
    const int64_t a = std::min(x1, x2), b = std::max(x1, x2);
    const SeriesValues& values = GetSeries(-1)->Values();
    const int64_t interval = values.interval;
    // Spans of at least two whole sample intervals, or any span when the interval is not positive,
    // are taken as given unless empty. Narrower ones widen to two intervals from a, moved back to
    // end no later than the series end: interval 10, a 95 and end 100 give 80..100.
    if (interval <= 0 || (b - a) / interval > 1) {
        if (b > a) {
            extent.visibleStart = int32_t(a);
            extent.visibleEnd = int32_t(b);
        }
    } else if (values.count > 1) {
        int64_t start = a, end = a + 2 * interval;
        if (end > values.end) {
            start -= end - values.end;
            end = values.end;
        }
        extent.visibleStart = int32_t(std::max<int64_t>(start, INT32_MIN));
        extent.visibleEnd = int32_t(end);
    }
    return true;
}

bool PlotState::ZoomOut()
{
    // Each axis pops its own last state; X is taken from every popped entry, so the last shown
    // axis with a history sets it.
    bool popped = false;
    for (int slot : ShownSlots()) {
        SeriesAxis& axis = *GetSeriesAxis(slot);
        if (axis.zoomStack.empty()) continue;
        const ZoomState state = axis.zoomStack.back();
        axis.zoomStack.pop_back();
        axis.visibleMinimum = state.visibleMinimum;
        axis.visibleMaximum = state.visibleMaximum;
        extent.visibleStart = state.visibleStart;
        extent.visibleEnd = state.visibleEnd;
        popped = true;
    }
    return popped;
}

bool PlotState::IsZoomed() const
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    // Only the active axis' history counts.
    return active && !active->zoomStack.empty();
}

bool PlotState::ScrollX(const HorizontalBar& bar, int q)
{
    const int64_t span = int64_t(extent.visibleEnd) - extent.visibleStart;
    // The new start comes from the bar position, the X tick step and the full extent; the span
    // stays.
    const int32_t start = HorizontalScrollStart(bar, q, xTicks.step, extent.fullStart, extent.fullEnd, span);
    if (start == extent.visibleStart) return false;
    extent.visibleStart = start;
    extent.visibleEnd = int32_t(start + span);
    return true;
}

void PlotState::ScrollY(int barMaximum, int q)
{
    for (int slot : ShownSlots()) {
        SeriesAxis& axis = *GetSeriesAxis(slot);
        // Axes without a tick step are not moved.
        if (axis.tickStep <= 0) continue;
        const float span = axis.visibleMaximum - axis.visibleMinimum;
        axis.visibleMinimum =
            VerticalScrollMinimum(barMaximum, q, axis.tickStep, axis.fullMinimum, axis.fullMaximum, span);
        axis.visibleMaximum = axis.visibleMinimum + span;
    }
}
