#pragma once
// A whole repaint of a graph window timed beside the least any repaint does: filling every
// pixel of an image of the window's size once, in a new shade each time.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdint>

#include "graphs/window/GraphWnd.h"

namespace bench {

// Reports the repaint's time, and the repaint's time over the fill's as the "ratio" counter.
inline void TimeRepaintBesideFill(benchmark::State& state, CGraphWnd& wnd)
{
    const auto seconds = [](std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); };
    QImage plain(wnd.ClientRect().Width(), wnd.ClientRect().Height(), QImage::Format_RGB32);
    double repaintSeconds = 0, fillSeconds = 0;
    uint32_t shade = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wnd.RepaintNow();
        const auto middle = std::chrono::steady_clock::now();
        plain.fill(QColor::fromRgb(shade++ & 0xffffff));
        benchmark::DoNotOptimize(plain.constBits());
        const auto end = std::chrono::steady_clock::now();
        repaintSeconds += seconds(middle - start);
        fillSeconds += seconds(end - middle);
        state.SetIterationTime(seconds(middle - start));
    }
    if (wnd.BackingDrawCount() == 0) state.SkipWithError("the window drew nothing");
    state.counters["ratio"] = fillSeconds > 0 ? repaintSeconds / fillSeconds : 0;
}

}  // namespace bench
