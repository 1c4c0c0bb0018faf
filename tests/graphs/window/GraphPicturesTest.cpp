// Whole pictures of graph windows from fixed series, pinned to the pixel by a fingerprint of
// the backing image: every graph type, the value-X kinds, high-rate X, a zoomed window, texts
// with limit, zero and alarm lines, time markers, the legend, axis titles, two Y axes under a
// hand-scaled top label, shading and the cursor line. A drawing change that moves one pixel
// shows here with the picture's name.
// With TARNEL_SHOTS set to a folder each picture is also saved there as a PNG; with
// TARNEL_PRINT_FINGERPRINTS set the table of new fingerprints is printed.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// Every time series in the pictures starts here.
constexpr int32_t kStart = 1735689600;  // 2025-01-01 00:00

// n samples every interval seconds from kStart: a sine of the period in samples around a
// level, with a few samples left out where gapEvery says.
std::unique_ptr<CGraphSeries> Wave(int n, int32_t interval, float level, float amplitude, double period, int category,
                   const char* name, int gapEvery = 0)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = interval;
    v.start = kStart;
    v.end = kStart + interval * n;
    v.values.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        // A sine plus a ripple of 0.3 × amplitude at 7.3 times its frequency. The sum never
        // exceeds 1.3 × amplitude, the bound the minimum and maximum below allow for.
        const double phase = 2 * M_PI * i / period;
        v.values[size_t(i)] = float(level + amplitude * std::sin(phase) + 0.3 * amplitude * std::sin(7.3 * phase));
        // Each sample where i % gapEvery equals gapEvery / 2 becomes NaN. With gapEvery 17 over 60
        // samples, that is samples 8, 25, 42 and 59.
        if (gapEvery > 0 && i % gapEvery == gapEvery / 2) v.values[size_t(i)] = NAN;
    }
    v.minimum = level - 1.3f * amplitude;
    v.maximum = level + 1.3f * amplitude;
    v.categoryCode = category;
    v.name = name;
    v.legend = name;
    v.sourceName = "R1001001";
    return series;
}

// Bars in value-X mode: one value per bar on a fixed 0..10 value scale, over the given X range.
std::unique_ptr<CGraphSeries> ValueX(std::vector<float> values, float xMinimum, float xMaximum, const char* name)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = int32_t(values.size());
    v.values = std::move(values);
    v.minimum = 0;
    v.maximum = 10;
    v.xMinimum = xMinimum;
    v.xMaximum = xMaximum;
    v.name = name;
    v.legend = name;
    v.sourceName = "Distribution";
    return series;
}

// The name is the key into kFingerprints, and setup defaults to a plain setup when none is given.
struct Picture {
    const char* name;
    std::function<void(CGraphWnd&)> build;
    GraphWndSetup setup{};
};

GraphWndSetup TypeSetup(int type)
{
    GraphWndSetup setup;
    setup.graphType = type;
    return setup;
}

// Pressure and Level share category 1, and Flow has category 2. The defaults span one day of
// quarter hours.
void AddThree(CGraphWnd& wnd, int n = 96, int32_t interval = 900)
{
    int slot = -1;
    wnd.Slots().AddSeries(Wave(n, interval, 40, 12, 48, 1, "Pressure"), slot);
    wnd.Slots().AddSeries(Wave(n, interval, 20, 8, 32, 2, "Flow"), slot);
    wnd.Slots().AddSeries(Wave(n, interval, 30, 5, 24, 1, "Level"), slot);
    wnd.RescaleAxes();
}

// Flow's level is 5 and its swing reaches 1.3 × 8 = 10.4, so it crosses zero. Pressure has gaps
// every 17 samples and Flow every 23.
void AddTwoWithGaps(CGraphWnd& wnd)
{
    int slot = -1;
    wnd.Slots().AddSeries(Wave(60, 900, 40, 12, 30, 1, "Pressure", 17), slot);
    wnd.Slots().AddSeries(Wave(60, 900, 5, 8, 20, 2, "Flow", 23), slot);
    wnd.RescaleAxes();
}

// Two series of 400,000 samples, painted once already.
void AddDenseTwice(CGraphWnd& wnd)
{
    // Flow's gaps fall every 99991 samples: at 49995, 149986, 249977 and 349968.
    int slot = -1;
    wnd.Slots().AddSeries(Wave(400000, 6, 40, 12, 90000, 1, "Pressure"), slot);
    wnd.Slots().AddSeries(Wave(400000, 6, 10, 8, 140000, 2, "Flow", 99991), slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
}

// The X mode is set before the series is added, and its axis is then reset for that slot.
void AddValueX(CGraphWnd& wnd, int mode, std::shared_ptr<CGraphSeries> series)
{
    wnd.Slots().SetXAxisMode(mode);
    int slot = -1;
    wnd.Slots().AddSeries(series, slot);
    wnd.Slots().ResetAxis(slot, true, true);
}

void Annotate(CGraphWnd& wnd)
{
    AddTwoWithGaps(wnd);
    // The lines and markers go on the active series, the last one added.
    SeriesValues& v = *wnd.Plot().GetSeriesValues(-1);
    v.limitLines[SeriesValues::upperLine] = {1, 10.0f, "Upper", 40, 1};
    v.limitLines[SeriesValues::lowerLine] = {1, -1.0f, "Lower", 200, 0};
    v.limitLines[SeriesValues::zeroLine] = {1, 0.0f, "", 10, 0};
    v.limitLines[SeriesValues::firstAlarmLine] = {1, 12.0f, "Alarm", 400, 0};
    v.timeMarkers[0] = {1, 0, kStart + 900 * 20, 0, "Valve shut", 30, 0};
    v.timeMarkers[1] = {1, 0, kStart + 900 * 41, 0, "Open", 60, 1};
    wnd.Annotations().AddTextAnnotation("Burst", kStart + 900 * 12, 9.0f, -1);
    wnd.Annotations().AddTextAnnotation("Repair", kStart + 900 * 33, 2.0f, 12);
    // Rescaled after the lines are added, so the scale can cover them.
    wnd.RescaleAxes();
}

void MoveMouse(CGraphWnd& wnd, int x, int y)
{
    // A move with no button pressed, sent synchronously so the window has handled it on return.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&wnd, &move);
}

// Mixes the width and height first, so equal pixel streams of different sizes differ. Each pixel's
// alpha is masked off and its colour fed in one byte at a time, low byte first. Each byte is XORed
// into h and h is then multiplied by a fixed odd constant. Each row is read as 32-bit QRgb values.
uint64_t Fingerprint(const QImage& image)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint32_t word) {
        for (int b = 0; b < 4; ++b) {
            h ^= (word >> (8 * b)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    mix(uint32_t(image.width()));
    mix(uint32_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) mix(row[x] & 0xffffffu);
    }
    return h;
}

std::vector<Picture> Pictures()
{
    // The pictures are drawn in this order, and each one that fails is reported under its name.
    std::vector<Picture> pictures = {
        {"line", [](CGraphWnd& w) { AddThree(w); }, TypeSetup(graphLine)},
        {"3d-ribbon", [](CGraphWnd& w) { AddThree(w); }, TypeSetup(graph3DRibbon)},
        {"filled-line", [](CGraphWnd& w) { AddThree(w); }, TypeSetup(graphFilledLine)},
        {"bar", [](CGraphWnd& w) { AddThree(w, 40); }, TypeSetup(graphBar)},
        {"3d-bar", [](CGraphWnd& w) { AddThree(w, 40); }, TypeSetup(graph3DBar)},
        {"bar-gaps", [](CGraphWnd& w) { AddThree(w, 40); }, TypeSetup(graphBarGaps)},
        {"3d-bar-gaps", [](CGraphWnd& w) { AddThree(w, 40); }, TypeSetup(graph3DBarGaps)},
        {"points", [](CGraphWnd& w) { AddTwoWithGaps(w); }, TypeSetup(graphPoints)},
        {"3d-line", [](CGraphWnd& w) { AddThree(w); }, TypeSetup(graph3DLine)},
        {"3d-filled-line", [](CGraphWnd& w) { AddThree(w); }, TypeSetup(graph3DFilledLine)},
        {"line-gaps", [](CGraphWnd& w) { AddTwoWithGaps(w); }, TypeSetup(graphLine)},
        {"filled-line-gaps", [](CGraphWnd& w) { AddTwoWithGaps(w); }, TypeSetup(graphFilledLine)},
        {"dense-line", [](CGraphWnd& w) { AddThree(w, 40000, 60); }, TypeSetup(graphLine)},
        {"dense-filled-line", [](CGraphWnd& w) { AddThree(w, 40000, 60); }, TypeSetup(graphFilledLine)},
        {"dense-bar", [](CGraphWnd& w) { AddThree(w, 40000, 60); }, TypeSetup(graphBar)},
        {"dense-3d-bar", [](CGraphWnd& w) { AddThree(w, 40000, 60); }, TypeSetup(graph3DBar)},
        {"step-line",
         [](CGraphWnd& w) {
             AddThree(w, 30);
             // Draws the active series as steps.
             w.Plot().GetSeriesValues(-1)->stepDrawing = 1;
         },
         TypeSetup(graphFilledLine)},
        {"high-rate",
         [](CGraphWnd& w) {
             w.Slots().SetXAxisMode(xAxisHighRate);
             int slot = -1;
             std::shared_ptr<CGraphSeries> s = Wave(500, 5, 10, 4, 100, 1, "Pressure");
             s->Values().firstSampleSeconds = kStart;
             s->Values().firstSampleHundredths = 25;
             w.Slots().AddSeries(s, slot);
             w.RescaleAxes();
         }},
        {"value-x-frequency",
         [](CGraphWnd& w) { AddValueX(w, xAxisValue, ValueX({3, 1, 4, 1, 5, 9, 2}, 10, 16, "Frequency")); },
         TypeSetup(graphBarGaps)},
        {"value-x-bands",
         [](CGraphWnd& w) {
             std::shared_ptr<CGraphSeries> s = ValueX({2, 1, 1}, 0, 3, "Bands");
             s->Values().pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
             AddValueX(w, xAxisValue, s);
         },
         TypeSetup(graph3DBarGaps)},
        {"xy-points",
         [](CGraphWnd& w) {
             std::shared_ptr<CGraphSeries> s = ValueX({1, 5, 2, 3, 4}, 2, 10, "Performance");
             s->Values().xValues = {2, 10, 4, 6, 8};
             AddValueX(w, xAxisXY, s);
         },
         TypeSetup(graphPoints)},
        {"xy-line",
         [](CGraphWnd& w) {
             std::shared_ptr<CGraphSeries> s = ValueX({1, 5, 2, 3, 4}, 2, 10, "Performance");
             s->Values().xValues = {2, 10, 4, 6, 8};
             AddValueX(w, xAxisXY, s);
             s->Values().timeMarkers[0] = {1, 1, 0, 7.0f, "X 7", 20, 0};
         },
         TypeSetup(graphLine)},
        {"zoomed",
         [](CGraphWnd& w) {
             AddThree(w);
             // The middle half of the active axis' range, over a third of the time.
             const SeriesAxis& axis = *w.Plot().GetSeriesAxis(-1);
             // The window shows the middle half of the active axis' full range, from a quarter to
             // three quarters.
             const float span = axis.fullMaximum - axis.fullMinimum;
             w.Zoom().ZoomTo(kStart + 900 * 20, kStart + 900 * 50, axis.fullMinimum + 0.25f * span,
                             axis.fullMinimum + 0.75f * span);
         }},
        {"zoomed-on-the-series",
         [](CGraphWnd& w) {
             AddThree(w);
             w.Zoom().ZoomTo(kStart + 900 * 20, kStart + 900 * 50, 27.0f, 33.0f);
         }},
        {"dense-slow-wave",
         [](CGraphWnd& w) {
             int slot = -1;
             w.Slots().AddSeries(Wave(40000, 60, 40, 12, 9000, 1, "Pressure"), slot);
             w.Slots().AddSeries(Wave(40000, 60, 10, 8, 14000, 2, "Flow", 997), slot);
             w.RescaleAxes();
         },
         TypeSetup(graphFilledLine)},
        // Hundreds of samples a column, drawn a second time: the repaint a dense series
        // sees most, with samples that are not numbers in some columns.
        {"dense-line-many-samples", [](CGraphWnd& w) { AddDenseTwice(w); }, TypeSetup(graphLine)},
        {"dense-filled-line-zoomed",
         [](CGraphWnd& w) {
             AddDenseTwice(w);
             // Zooms from sample 12345 to sample 310001 (six seconds each) on a 0..60 value scale,
             // and repaints again over the summary already kept.
             w.Zoom().ZoomTo(kStart + 6 * 12345, kStart + 6 * 310001, 0.0f, 60.0f);
             w.RepaintNow();
         },
         TypeSetup(graphFilledLine)},
        {"dense-3d-bar-many-samples", [](CGraphWnd& w) { AddDenseTwice(w); }, TypeSetup(graph3DBar)},
        {"texts-lines-markers", [](CGraphWnd& w) { Annotate(w); }},
        {"3d-texts-lines-markers", [](CGraphWnd& w) { Annotate(w); }, TypeSetup(graph3DLine)},
        {"titles-masked-background",
         [](CGraphWnd& w) {
             AddThree(w);
             w.Options().axisTitles = true;
             w.Options().backgroundMode = 1;
             // Masks the second series in display order.
             w.Plot().SetSeriesMasked(w.Plot().Order()[1], true);
             w.Style().activeOverrideOn = 1;
             w.Style().activePenWidth = 3;
             // Laid out again after the options change.
             w.LayoutGraph();
         }},
        {"one-axis-no-grid",
         [](CGraphWnd& w) {
             AddThree(w);
             // Only one series stays shown, and the second axis' labels are switched off.
             w.Slots().SetShownSeriesCount(1);
             w.Options().SetSecondAxisLabels(false);
             w.Options().gridLines = false;
         }},
        // The active axis scaled by hand ends on a tick at the plot's top, whose label hangs
        // below it; the second axis' label for that tick has no room under it and is left out.
        {"two-axes-top-label-hanging",
         [](CGraphWnd& w) {
             w.resize(720, 600);
             w.LayoutGraph();
             AddThree(w);
             SeriesAxis& axis = *w.Plot().GetSeriesAxis(-1);
             axis.autoScale = 0;
             axis.manualMinimum = 0;
             axis.manualMaximum = 100;
             w.Zoom().ResetYZoom();
         }},
        {"status-shading",
         [](CGraphWnd& w) {
             AddTwoWithGaps(w);
             w.Plot().GetSeriesValues(-1)->runs[1] = {{kStart + 900 * 5, kStart + 900 * 9}, {kStart + 900 * 30, kStart + 900 * 31}};
         },
         [] {
             GraphWndSetup s;
             s.shadeStatusRuns = true;
             return s;
         }()},
        {"weekday-labels",
         [](CGraphWnd& w) {
             w.Options().SetTableWeekdayMode(true);
             // Three days of quarter hours, so the weekday row carries several names.
             AddThree(w, 96 * 3);
         }},
        {"cursor-line",
         [](CGraphWnd& w) {
             AddThree(w);
             // The window is painted first so the layout holds the plot rectangle, then the mouse
             // moves to the plot's centre. The test does not repaint this picture again.
             w.RepaintNow();
             const GraphLayout& l = w.Plot().layout;
             MoveMouse(w, (l.plot.left + l.plot.right) / 2, (l.plot.top + l.plot.bottom) / 2);
         }},
        {"empty", [](CGraphWnd&) {}},
    };
    return pictures;
}

// The fingerprints of the pictures as they stand; a deliberate change of drawing replaces them
// with what TARNEL_PRINT_FINGERPRINTS prints.
const std::vector<std::pair<std::string, uint64_t>> kFingerprints = {
    {"line", 0x89910efe75cdb612ull},
    {"3d-ribbon", 0x8a5bee70881c92a9ull},
    {"filled-line", 0x64a0a9104510315full},
    {"bar", 0x4db4e4175a758ecdull},
    {"3d-bar", 0x8a5abb629bac536bull},
    {"bar-gaps", 0x43417b8353e36cb4ull},
    {"3d-bar-gaps", 0xb01e8c31bf00bc92ull},
    {"points", 0xb192a28b346471e2ull},
    {"3d-line", 0x427f5fb67f5d66d4ull},
    {"3d-filled-line", 0xbb9cd2fe18a7989full},
    {"line-gaps", 0x45890de290b13582ull},
    {"filled-line-gaps", 0x62ad042ec7ff7a9full},
    {"dense-line", 0x29b17b55e5860802ull},
    {"dense-filled-line", 0x483fced017247852ull},
    {"dense-bar", 0x636047929cfa135full},
    {"dense-3d-bar", 0x98674136f5d5cac4ull},
    {"step-line", 0xbe030d9fdf482de2ull},
    {"high-rate", 0x384bfce408a621dfull},
    {"value-x-frequency", 0xf4fa1ee7bd660427ull},
    {"value-x-bands", 0x919a88ca19695871ull},
    {"xy-points", 0x25749926d62ba9cfull},
    {"xy-line", 0x9521b5c1402c4fb2ull},
    {"zoomed", 0x17247f872f57c9ffull},
    {"zoomed-on-the-series", 0x499a52d4bec2318full},
    {"dense-slow-wave", 0xf1506539ea71a1c2ull},
    {"dense-line-many-samples", 0xc8831d237dd25abfull},
    {"dense-filled-line-zoomed", 0x8791b8ce67171502ull},
    {"dense-3d-bar-many-samples", 0x831089af73a054f4ull},
    {"texts-lines-markers", 0x5e28e99073abbcc9ull},
    {"3d-texts-lines-markers", 0xc6813cd58dab2e47ull},
    {"titles-masked-background", 0xe680104fd7901edfull},
    {"one-axis-no-grid", 0x6488068d1d4bde6full},
    {"two-axes-top-label-hanging", 0xf942c092bdf21eabull},
    {"status-shading", 0x59a1b07929594d82ull},
    {"weekday-labels", 0x4540dd309ab13c3full},
    {"cursor-line", 0x782cdf44fc40bf12ull},
    {"empty", 0x615cabf0aa4389a2ull},
};

// A linear search by name. An unknown name gives 0, so a new picture fails until its fingerprint
// is added.
uint64_t Expected(const std::string& name)
{
    for (const auto& [n, f] : kFingerprints)
        if (n == name) return f;
    return 0;
}

}  // namespace

TEST(GraphPictures, EveryPictureKeepsItsPixels)
{
    TestApp();
    const char* shots = std::getenv("TARNEL_SHOTS");
    const bool print = std::getenv("TARNEL_PRINT_FINGERPRINTS") != nullptr;
    for (const Picture& picture : Pictures()) {
        SCOPED_TRACE(picture.name);
        // A fresh window per picture, built from its own setup.
        CGraphWnd wnd(picture.setup);
        wnd.resize(720, 420);
        wnd.show();
        wnd.LayoutGraph();
        picture.build(wnd);
        // The cursor picture keeps what the mouse move left in the backing image.
        if (std::string(picture.name) != "cursor-line") wnd.RepaintNow();
        const QImage& image = wnd.BackingImage();
        ASSERT_FALSE(image.isNull());
        if (shots) image.save(QString::fromStdString(std::string(shots) + "/" + picture.name + ".png"));
        const uint64_t fingerprint = Fingerprint(image);
        // Prints one line per picture in the table's own syntax, ready to paste into
        // kFingerprints.
        if (print) std::printf("    {\"%s\", 0x%016llxull},\n", picture.name, static_cast<unsigned long long>(fingerprint));
        EXPECT_EQ(fingerprint, Expected(picture.name)) << "the picture's pixels changed";
    }
}
