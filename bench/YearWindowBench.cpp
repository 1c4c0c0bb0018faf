// A whole repaint of a year window: three series of 15-minute samples (35,040 each) with dates
// under the X axis, two labelled Y axes, the legend, the grid and a limit line, in a window of
// 1,280 x 720 pixels, beside the least any repaint does: filling every pixel of the backing
// image once. Goal: the repaint takes at most 100 times the fill.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "bench/RepaintBesideFill.h"
#include "graphs/window/GraphWnd.h"
#include "tests/support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kStart = 1735689600;  // 2025-01-01 00:00
constexpr int32_t kInterval = 900;
constexpr int kSamples = 365 * 96;

std::unique_ptr<CGraphSeries> YearOf(float level, float amplitude, int category, const char* name)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.values.resize(kSamples);
    for (int i = 0; i < kSamples; ++i)
        v.values[size_t(i)] = level + amplitude * float(std::sin(i * 2 * M_PI / 96) + 0.2 * std::sin(i * 0.0007));
    v.count = kSamples;
    v.interval = kInterval;
    v.start = kStart;
    v.end = kStart + kInterval * kSamples;
    v.minimum = level - 1.2f * amplitude;
    v.maximum = level + 1.2f * amplitude;
    v.categoryCode = category;
    v.name = name;
    v.sourceName = "R1001001";
    return series;
}

CGraphWnd& Window()
{
    static CGraphWnd* wnd = [] {
        TestApp();
        auto* w = new CGraphWnd;
        int slot = -1;
        w->Slots().AddSeries(YearOf(40, 12, 1, "Pressure"), slot);
        w->Slots().AddSeries(YearOf(20, 8, 2, "Flow"), slot);
        w->Slots().AddSeries(YearOf(30, 5, 1, "Level"), slot);
        w->Plot().GetSeriesValues(-1)->limitLines[SeriesValues::upperLine] = {1, 34.0f, "Upper", 40, 1};
        w->resize(1280, 720);
        w->RescaleAxes();
        w->LayoutGraph();
        return w;
    }();
    return *wnd;
}

void BM_RepaintYearWindow(benchmark::State& state) { bench::TimeRepaintBesideFill(state, Window()); }
BENCHMARK(BM_RepaintYearWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
