#pragma once
// One channel plotted against another over the samples both hold at the same times and both
// windows show.
#include <cstdint>
#include <memory>

#include "analysis/results/AnalysisResult.h"
#include "analysis/results/AnalysisRunServices.h"

class CGraphSeries;
class PlotState;
class CUnitTable;
class CWordTable;
struct SeriesSettings;

// A series' timing: the time of its first sample, its interval and its sample count.
struct SeriesTiming {
    int64_t start = 0;
    int64_t interval = 0;
    int64_t count = 0;
    int64_t End() const { return start + interval * count; }
};
struct SeriesValues;
// The timing of the samples a series holds.
SeriesTiming TimingOf(const SeriesValues& values);

// The pairs: X sample offsetX + k goes with Y sample offsetY + k for k below count.
struct XYSpan {
    int64_t offsetX = -1;
    int64_t offsetY = -1;
    int64_t count = 0;
    bool operator==(const XYSpan&) const = default;
};

// What a window shows of the time axis.
struct VisibleRange {
    int64_t start = 0;
    int64_t end = 0;
};

enum XYSpanResult : int {
    xySpanFound = 0,
    xyIntervalsDiffer = 1196,  // the word that says so
    xyNoCommonSpan = 1180,
};

// The samples the two series share in time, none when they do not overlap; the count is at
// most what either holds from its offset.
bool FindCommonSpan(const SeriesTiming& x, const SeriesTiming& y, XYSpan& span);
// Cuts the span to a window's visible range, measured on X's sample times: whole intervals
// before the start move both offsets on, whole intervals after the end come off the count.
void CutSpanToVisible(const SeriesTiming& x, const VisibleRange& visible, XYSpan& span);
// The common span cut to the X window and then the Y window.
XYSpanResult FindXYSpan(const SeriesTiming& x, const SeriesTiming& y, const VisibleRange& xWindow,
                        const VisibleRange& yWindow, XYSpan& span);

// The X-Y series (word 1399): Y's stored values over X's values in X's shown unit, with Y's
// category and display record. A pair whose X or Y sample is flagged missing or bad is left
// out: its value was filled in for drawing, not measured.
std::unique_ptr<CGraphSeries> BuildXYSeries(const CGraphSeries& x, const CGraphSeries& y, const XYSpan& span,
                                            const CWordTable& words, const SeriesSettings& settings,
                                            const CUnitTable* units);

// An open graph and the state of the window that shows it; without a window, all of it counts.
struct XYAxisSource {
    const CGraphSeries& series;
    const PlotState* plot = nullptr;
};

// Y over X in the window planned (a performance window, points on the X-Y axis). A failure
// (intervals differ: word 1196; no common span: word 1180) is shown and gives no series.
AnalysisResult RunPerformanceGraph(const XYAxisSource& x, const XYAxisSource& y, const ResultWindowPlan& window,
                                   const AnalysisRunServices& services);
