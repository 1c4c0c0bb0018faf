#pragma once
// The zooms of a graph window: to a range, a step out, full, the Y range back to full and the
// last day, week or month. Each changes the plot state, which keeps the ranges and the zoom
// history, and marks its layout stale; the window showing it lays out and draws once.
#include <cstdint>

class PlotState;
struct PlotOptions;

// The zooms the pointer and the pop-up menu ask for.
class IGraphZoom {
public:
    virtual ~IGraphZoom() = default;

    virtual void ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int flag) = 0;
    virtual void ZoomOut() = 0;
    virtual void ZoomFull() = 0;
};

class GraphZoom : public IGraphZoom {
public:
    // The plot and the options outlive the zoom.
    GraphZoom(PlotState& plot, const PlotOptions& options);

    void ZoomFull() override;
    // Zooms every shown axis by the fractions yMin, yMax make of the active axis' full range,
    // and X to x1 .. x2 (at least two sample intervals). The flag is not used.
    void ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int flag = 0) override;
    // Back one step of the zoom history; full when there is none.
    void ZoomOut() override;
    // Every axis back to its full range, keeping the X range: the full ranges are marked stale
    // (the window showing the plot rescales at once) and the plot zoomed to them.
    void ResetYZoom();
    // The period up to the last sample, at the active axis' full range.
    void ShowLastDay();
    void ShowLast7Days();
    void ShowLast28Days();
    void ShowLastWeek();
    void ShowLastMonth();

private:
    void PeriodZoom(int period);

    PlotState& plot_;
    const PlotOptions& options_;
};
