// Drawing one series of 10,000,000 float samples without status flags into a plot 1,920
// pixels wide, as a line, as bars, as 3D bars, as a 3D ribbon and as a filled line, beside
// the fastest scan for the minimum and maximum of the same samples. Goal: a repaint takes at
// most 1.5 times the scan. The line's first paint, which also builds the summary of the
// samples that the repaints after it reduce from, is timed beside the scan as well. A filled
// line of 1,500 samples across the same plot is timed beside one fill of its backing image,
// the least any repaint does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "bench/PlainBaseline.h"
#include "bench/RepaintBesideFill.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/GraphWnd.h"
#include "tests/support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kSamples = 10000000;
constexpr int kPlotWidth = 1920;

// A window of the graph type whose plot is kPlotWidth wide, holding the series.
CGraphWnd* MakeWindow(int graphType, int samples = kSamples)
{
    TestApp();
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.values.resize(size_t(samples));
    for (int i = 0; i < samples; ++i) v.values[size_t(i)] = float(std::sin(i * 0.0007) * 40 + (i % 97) * 0.1);
    v.count = samples;
    v.interval = 1;
    v.start = 0;
    v.end = samples;
    v.minimum = -40;
    v.maximum = 50;
    auto* w = new CGraphWnd;
    w->SetGraphType(graphType);
    int slot = -1;
    w->Slots().AddSeries(std::move(series), slot);
    int width = kPlotWidth + 100;
    for (int i = 0; i < 4; ++i) {
        w->resize(width, 600);
        w->RescaleAxes();
        w->LayoutGraph();
        width += kPlotWidth - w->Plot().layout.plot.Width();
    }
    return w;
}

CGraphWnd& Window()
{
    static CGraphWnd* wnd = MakeWindow(graphLine);
    return *wnd;
}

CGraphWnd& BarsWindow()
{
    static CGraphWnd* wnd = MakeWindow(graphBar);
    return *wnd;
}

CGraphWnd& Bars3DWindow()
{
    static CGraphWnd* wnd = MakeWindow(graph3DBar);
    return *wnd;
}

CGraphWnd& Ribbon3DWindow()
{
    static CGraphWnd* wnd = MakeWindow(graph3DRibbon);
    return *wnd;
}

CGraphWnd& FilledWindow()
{
    static CGraphWnd* wnd = MakeWindow(graphFilledLine);
    return *wnd;
}

// Swings across most of the plot from one sample to the next, so that the fill's polygon
// has an edge over most rows in every column or two.
CGraphWnd& SparseFilledWindow()
{
    static CGraphWnd* wnd = [] {
        CGraphWnd* w = MakeWindow(graphFilledLine, 1500);
        SampleArray& values = w->Plot().GetSeriesValues(0)->values;
        for (size_t i = 0; i < values.size(); ++i) values[i] = float(std::sin(double(i) * 0.7) * 40 + 5);
        return w;
    }();
    return *wnd;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PlainMinMax(benchmark::State& state)
{
    const SampleArray& values = Window().Plot().GetSeriesValues(0)->values;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::VectorMinMax(values.data(), int64_t(values.size())));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainMinMax)->Unit(benchmark::kMillisecond);

// The "ratio" counter is the drawing's time over the scan's, timed side by side; the
// drawing is a whole paint of the window, axes included. A first paint finds the samples
// changed since the last and builds their summary afresh.
void DrawDense(benchmark::State& state, CGraphWnd& wnd, bool firstPaint = false)
{
    if (wnd.Plot().layout.plot.Width() != kPlotWidth) state.SkipWithError("the plot is not 1,920 pixels wide");
    SampleArray& values = wnd.Plot().GetSeriesValues(0)->values;
    double drawSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        if (firstPaint) benchmark::DoNotOptimize(values.data());
        const auto start = std::chrono::steady_clock::now();
        wnd.RepaintNow();
        const auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench::VectorMinMax(std::as_const(values).data(), int64_t(values.size())));
        const auto end = std::chrono::steady_clock::now();
        drawSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.counters["ratio"] = plainSeconds > 0 ? drawSeconds / plainSeconds : 0;
}

void BM_DrawDenseLine(benchmark::State& state) { DrawDense(state, Window()); }
BENCHMARK(BM_DrawDenseLine)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawDenseLineFirstPaint(benchmark::State& state) { DrawDense(state, Window(), true); }
BENCHMARK(BM_DrawDenseLineFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawDenseBars(benchmark::State& state) { DrawDense(state, BarsWindow()); }
BENCHMARK(BM_DrawDenseBars)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawDense3DBars(benchmark::State& state) { DrawDense(state, Bars3DWindow()); }
BENCHMARK(BM_DrawDense3DBars)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawDense3DRibbon(benchmark::State& state) { DrawDense(state, Ribbon3DWindow()); }
BENCHMARK(BM_DrawDense3DRibbon)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawDenseFilledLine(benchmark::State& state) { DrawDense(state, FilledWindow()); }
BENCHMARK(BM_DrawDenseFilledLine)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DrawSparseFilledLine(benchmark::State& state) { bench::TimeRepaintBesideFill(state, SparseFilledWindow()); }
BENCHMARK(BM_DrawSparseFilledLine)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
