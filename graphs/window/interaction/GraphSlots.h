#pragma once
// The slot operations of a graph window that the window must follow: adding a series, a fresh
// axis for a slot, how many series are shown and the X axis mode. The plot state holds the
// slots; a change marks the ranges or the layout stale for the window showing it.
#include <memory>

class CGraphSeries;
class PlotState;
struct PlotOptions;

class GraphSlots {
public:
    // The plot and the options outlive the slots.
    GraphSlots(PlotState& plot, PlotOptions& options);

    // Puts the series into the first free slot and makes it active, growing the slots (and
    // showing them all) when none is free. 0 placed, 1 placed and every slot now full (the
    // active axis is reset and the window rescaled), 2 no slot.
    int AddSeries(std::shared_ptr<CGraphSeries> series, int& slot);
    // A fresh axis for a held slot; the value and X-Y modes count its samples from 0. Every
    // held slot missing from the order list joins it, and the slot comes to the front when
    // asked, then the ranges are marked stale when asked.
    void ResetAxis(int slot, bool bringToFront, bool rescale);
    // Clamped to 1 .. the slot count; a change marks the ranges and the layout stale.
    void SetShownSeriesCount(int n);
    // 0 (refused) while the window holds a series; the X-Y mode turns snapping off.
    int SetXAxisMode(int mode);

private:
    PlotState& plot_;
    PlotOptions& options_;
};
