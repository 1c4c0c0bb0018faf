#pragma once
// The zooms of a graph window: to a range, a step out, full, the Y range back to full and the
// last day, week or month. The plot state keeps the ranges and the zoom history; the window
// lays out, shows its scroll bars and repaints after each change.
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

// What a zoom asks of the window that shows the plot.
class IZoomedWindow {
public:
    virtual ~IZoomedWindow() = default;

    // Full ranges of every shown axis and the full X extent, then a full zoom.
    virtual void RescaleAxes() = 0;
    // Lays the plot out again, shows the scroll bars for the new ranges and repaints.
    virtual void AfterZoom() = 0;
};

class GraphZoom : public IGraphZoom {
public:
    // The plot, the options and the window outlive the zoom.
    GraphZoom(PlotState& plot, const PlotOptions& options, IZoomedWindow& window);

    void ZoomFull() override;
    // Zooms every shown axis by the fractions yMin, yMax make of the active axis' full range,
    // and X to x1 .. x2 (at least two sample intervals). The flag is not used.
    void ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int flag = 0) override;
    // Back one step of the zoom history; full when there is none.
    void ZoomOut() override;
    // Every axis back to its full range, keeping the X range.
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
    IZoomedWindow& window_;
};
