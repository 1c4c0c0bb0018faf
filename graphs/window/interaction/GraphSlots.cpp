/*
 * Slot bookkeeping over PlotState on behalf of a graph window: adding series, resetting a slot's
 * axis, the shown count and the X axis mode. Each change marks ranges or layout stale through
 * Invalidate.
 */
#include "graphs/window/interaction/GraphSlots.h"

#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

GraphSlots::GraphSlots(PlotState& plot, PlotOptions& options) : plot_(plot), options_(options) {}

int GraphSlots::AddSeries(std::shared_ptr<CGraphSeries> series, int& slot)
{
    slot = plot_.FreeSlot();
    // When no slot is free the slots grow by kSlotGrowth and all of them are shown; 2 comes back
    // only if even that frees none.
    if (slot < 0) {
        const int grown = plot_.SlotCount() + PlotState::kSlotGrowth;
        plot_.SetSlotCount(grown);
        SetShownSeriesCount(grown);
        slot = plot_.FreeSlot();
    }
    if (slot < 0) return 2;
    plot_.Place(slot, std::move(series));
    if (plot_.FreeSlot() >= 0) return 0;
    ResetAxis(plot_.ActiveSlot(), true, true);
    return 1;
}

void GraphSlots::ResetAxis(int slot, bool bringToFront, bool rescale)
{
    CGraphSeries* series = slot >= 0 ? plot_.GetSeries(slot) : nullptr;
    if (!series) return;
    // In value and X-Y modes samples count from 0 in steps of 1, so end equals count.
    if (plot_.xAxisMode == xAxisValue || plot_.xAxisMode == xAxisXY) {
        SeriesValues& v = series->Values();
        v.start = 0;
        v.interval = 1;
        v.end = v.count;
    }
    plot_.ResetAxis(slot);
    plot_.OrderEveryHeldSlot();
    if (bringToFront) plot_.MoveToFront(slot);
    if (rescale) plot_.Invalidate(staleParts::ranges);
}

void GraphSlots::SetShownSeriesCount(int n)
{
    if (!plot_.SetShownCount(n)) return;
    plot_.Invalidate(staleParts::ranges | staleParts::layout);
}

int GraphSlots::SetXAxisMode(int mode)
{
    // Refused with 0 whenever a slot is active.
    if (plot_.ActiveSlot() != -1) return 0;
    plot_.xAxisMode = mode;
    if (mode == xAxisXY) options_.snapToSamples = false;
    return 1;
}
