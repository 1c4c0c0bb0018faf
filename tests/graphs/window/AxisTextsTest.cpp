// The axes' texts never meet: under the X axis the source name and the dates or weekdays on its
// row, beside the Y axis the second series' lowest label and the first time label, and the two
// Y axes' labels under a top label that hangs below its tick, in plain, 3D, zoomed, high-rate and
// value windows; none runs past the window's sides. The rectangles are
// where the axes wrote their texts; each holds ink.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/items/TimeAxis.h"
#include "graphs/window/items/ValueAxes.h"
#include "graphs/window/items/ValueXAxis.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

// Every series in this file starts here, and the zoom cases count from it in steps of 900 seconds,
// so kStart + 900 * 20 is the twenty-first sample.
constexpr int32_t kStart = 1735689600;  // 2025-01-01 00:00

// Builds n samples, one every interval seconds. The values cycle through seven steps, low + (high
// - low) * (i % 7) / 6. With low 20 and high 60 the samples run 20, 26.67, 33.33 … 60 and then
// drop back to 20 at i = 7. The minimum and maximum are set to low and high rather than found by
// scanning, so the axes scale to exactly that range.
std::unique_ptr<CGraphSeries> Ramp(int n, int32_t interval, float low, float high, int category, const char* name,
                   const char* source = "R1001001")
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = interval;
    v.start = kStart;
    // With the usual 96 samples of 900 seconds this ends 86400 seconds after kStart.
    v.end = kStart + interval * n;
    for (int i = 0; i < n; ++i) v.values.push_back(low + (high - low) * float(i % 7) / 6);
    v.minimum = low;
    v.maximum = high;
    v.categoryCode = category;
    v.name = name;
    v.sourceName = source;
    return series;
}

// The two series share the time base and the source, and differ in range and category (Pressure
// 20..60 in category 1, Flow 8..30 in category 2). RescaleAxes runs once, after both are added, so
// the scale covers both.
void AddTwo(CGraphWnd& wnd, const char* source = "R1001001")
{
    int slot = -1;
    wnd.Slots().AddSeries(Ramp(96, 900, 20, 60, 1, "Pressure", source), slot);
    wnd.Slots().AddSeries(Ramp(96, 900, 8, 30, 2, "Flow", source), slot);
    wnd.RescaleAxes();
}

// Overlap of half-open rectangles: edges that only touch do not meet. For example, [0,10) and
// [10,20) give 10 < 10, which is false.
bool Meet(const GraphRect& a, const GraphRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The second text row's descent may reach past the bottom edge, where dates and digits have no ink.
bool AcrossInside(const GraphRect& r, const QImage& image) { return r.left >= 0 && r.right <= image.width(); }

// The image is filled white before the texts are drawn, so any pixel whose colour, with alpha
// masked off, is not pure white is ink. The scan is clamped to the image. A rectangle that is
// empty or lies wholly outside the image has no ink.
bool HasInk(const QImage& image, const GraphRect& r)
{
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff) return true;
    return false;
}

// Formats a rectangle as "left,top .. right,bottom" for failure messages.
std::string Describe(const GraphRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " .. " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The rectangles of the X axis' and the Y axes' texts as the window's items write them over its
// plot state.
AxisTextRects AxisTexts(CGraphWnd& wnd, QImage& image, const std::vector<double>& valueXLabels)
{
    const PlotState& plot = wnd.Plot();
    const GraphRect client = wnd.ClientRect();
    // The texts are drawn into the caller's white image, not into the window, so the pixels can be
    // checked afterwards.
    CGraphDC dc(image, nullptr, client);
    // Both axes draw with the same look: the client rectangle, the axis font, its character width
    // and height, and the style's axis colour.
    const AxisLook look{client, wnd.Fonts().Axis(), wnd.Fonts().CharWidth(), wnd.Fonts().CharHeight(), wnd.Style().axisColour};
    AxisTextRects texts;
    // In value-X mode the given label positions are drawn as numbers. Otherwise the time axis
    // formats each X through the window's labels and takes weekday names from them, following the
    // table date mode.
    if (plot.xAxisMode == xAxisValue)
        texts = ValueXAxis::Draw(dc, plot, look, valueXLabels, [&](float v) { return PlotTexts::ValueText(v); });
    else
        texts = TimeAxis::Draw(
            dc, plot, look, wnd.Options().tableDateMode,
            [&](int32_t x, std::string& time, std::string& date) { return wnd.Labels().FormatXText(x, time, date); },
            [&](int weekday) { return wnd.Labels().DayName(weekday); });
    const GraphLayout& l = plot.layout;
    // The value labels may use the band from the client's left edge to the plot's left plus the 3D
    // depth dx, and from the 3D top down to the plot's bottom.
    const GraphRect area{client.left, l.plot3D.top, l.plot.left + int(l.dx), l.plot.bottom};
    const AxisTextRects labels =
        ValueAxes::Draw(dc, plot, look, wnd.Style(), area, {false, false, true},
                        [&](float value, int slot) { return wnd.Presentation().ToDisplayValue(value, slot); });
    // The X axis' rectangles come first and the value labels are appended, so texts.front() is the
    // first X-axis text; the test takes it as the source name.
    texts.insert(texts.end(), labels.begin(), labels.end());
    return texts;
}

// A window of the graph type, shown at 720 × 420 and laid out.
struct ShownWindow {
    // The window is resized before it is shown and laid out, so the layout is computed for 720 ×
    // 420.
    ShownWindow(int graphType, const CWordTable& words) : wnd(SetupOf(graphType, words))
    {
        wnd.resize(720, 420);
        wnd.show();
        wnd.LayoutGraph();
    }
    // setup.words keeps only the table's address. Every caller passes the table of a
    // ScopedEnglishWords that lives for the whole test.
    static GraphWndSetup SetupOf(int graphType, const CWordTable& words)
    {
        GraphWndSetup setup;
        setup.graphType = graphType;
        setup.words = &words;
        return setup;
    }
    CGraphWnd wnd;
};

// The axis scaled by hand from 0 to 100, which ticks every 12.5 and ends on a tick.
void ScaleByHand(CGraphWnd& wnd, SeriesAxis& axis)
{
    // With autoscaling off the axis takes the manual limits. The second test checks that the tick
    // step then comes out at 12.5.
    axis.autoScale = 0;
    axis.manualMinimum = 0;
    axis.manualMaximum = 100;
    // The Y zoom is reset after the limits change, so the visible range is rebuilt from them;
    // visibleMaximum is then 100.
    wnd.Zoom().ResetYZoom();
}

// Two series in a window of the given height whose active axis is scaled by hand, so that its
// top tick lies on the plot's top edge.
void AddTwoScaledByHand(CGraphWnd& wnd, int height)
{
    // Resized and laid out before the series go in: 600 pixels high in the plain case, 320 in 3D,
    // instead of ShownWindow's 420.
    wnd.resize(720, height);
    wnd.LayoutGraph();
    AddTwo(wnd);
    // -1 selects the active series' axis, which here is the one added last.
    ScaleByHand(wnd, *wnd.Plot().GetSeriesAxis(-1));
}

}  // namespace

TEST(AxisTexts, NoTwoTextsOfTheAxesMeet)
{
    TestApp();
    // Gives the window English words for the whole test, including day names and number texts.
    const ScopedEnglishWords english;
    // valueXLabels is used only when the window is in value-X mode, as the label positions of that
    // axis.
    const struct {
        const char* what;
        int graphType;
        std::function<void(CGraphWnd&)> build;
        std::vector<double> valueXLabels;
    } cases[] = {
        {"dates under the times, the source name on their row", graphLine, [](CGraphWnd& w) { AddTwo(w); }, {}},
        {"weekdays under the times",
         graphLine,
         [](CGraphWnd& w) {
             // Weekday mode puts day names where the dates would be; the long source name must
             // still share their row.
             w.Options().SetTableWeekdayMode(true);
             AddTwo(w, "Reservoir outlet");
         },
         {}},
        {"3D", graph3DLine, [](CGraphWnd& w) { AddTwo(w); }, {}},
        {"zoomed so that a tick row lies just above the plot bottom",
         graphLine,
         [](CGraphWnd& w) {
             AddTwo(w);
             // Zooms onto samples 20 to 50 of the time axis and 27..33 of the values.
             w.Zoom().ZoomTo(kStart + 900 * 20, kStart + 900 * 50, 27.0f, 33.0f);
         },
         {}},
        {"zoomed, in 3D",
         graph3DLine,
         [](CGraphWnd& w) {
             AddTwo(w);
             w.Zoom().ZoomTo(kStart + 900 * 20, kStart + 900 * 50, 27.0f, 33.0f);
         },
         {}},
        {"high-rate times with their hundredths",
         graphLine,
         [](CGraphWnd& w) {
             // The X mode is switched before any series is added. The 500 samples are 5 seconds
             // apart, and the first sample is at kStart plus 25 hundredths of a second.
             w.Slots().SetXAxisMode(xAxisHighRate);
             int slot = -1;
             for (auto [name, category] : {std::pair{"Pressure", 1}, std::pair{"Flow", 2}}) {
                 std::shared_ptr<CGraphSeries> s = Ramp(500, 5, 20, 60, category, name);
                 s->Values().firstSampleSeconds = kStart;
                 s->Values().firstSampleHundredths = 25;
                 w.Slots().AddSeries(std::move(s), slot);
             }
             w.RescaleAxes();
         },
         {}},
        {"two Y axes, the active one scaled by hand so that its top label hangs below its tick",
         graphLine,
         [](CGraphWnd& w) { AddTwoScaledByHand(w, 600); },
         {}},
        {"two Y axes scaled by hand, in 3D", graph3DLine, [](CGraphWnd& w) { AddTwoScaledByHand(w, 320); }, {}},
        {"band labels of two rows under a long source name",
         graphBarGaps,
         [](CGraphWnd& w) {
             // Three bars in value-X mode. Each band label has two lines, and the first band's
             // second line is empty.
             w.Slots().SetXAxisMode(xAxisValue);
             auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
             SeriesValues& v = s->Values();
             v.values = {2, 1, 1};
             v.count = 3;
             v.maximum = 10;
             v.xMaximum = 3;
             v.pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
             v.sourceName = "Distribution of the pressure at the district meter over one whole year of readings";
             int slot = -1;
             w.Slots().AddSeries(std::move(s), slot);
             w.Slots().ResetAxis(slot, true, true);
         },
         {0.0, 1.0, 2.0}},
    };
    // Each case gets a fresh window, so no state carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow shown(c.graphType, english.Table());
        CGraphWnd& wnd = shown.wnd;
        c.build(wnd);
        // The repaint brings the plot state up to date. The copy of the backing image only
        // supplies the size and format, and the white fill leaves ink only where AxisTexts then
        // draws.
        wnd.RepaintNow();
        QImage image = wnd.BackingImage().copy();
        image.fill(Qt::white);
        const AxisTextRects texts = AxisTexts(wnd, image, c.valueXLabels);
        // More than six rectangles are needed for the overlap and row checks to mean anything.
        ASSERT_GT(texts.size(), 6u);
        const GraphRect& title = texts.front();
        EXPECT_EQ(title.left, wnd.Plot().layout.xTitleX) << "the source name comes first and stays";
        // Counts later texts whose top equals the title's top, that is, texts drawn on the source
        // name's row.
        int sharingTitleRow = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(HasInk(image, texts[i])) << "text " << i << " at " << Describe(texts[i]);
            EXPECT_TRUE(AcrossInside(texts[i], image))
                << "text " << i << " at " << Describe(texts[i]) << " runs past the window's side";
            if (i > 0 && texts[i].top == title.top) ++sharingTitleRow;
            // Each unordered pair of texts is checked once.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(Meet(texts[i], texts[j]))
                    << "texts " << i << " at " << Describe(texts[i]) << " and " << j << " at " << Describe(texts[j]);
        }
        EXPECT_GT(sharingTitleRow, 0) << "labels clear of the source name stay on its row";
    }
}

// A value axis scaled by hand from 0 to 100 ticks every 12.5: each tick, the top one at the
// plot's top edge too, carries a label that names its value.
TEST(AxisTexts, EveryValueTickOfAManualScaleIsLabelledWithItsValue)
{
    TestApp();
    const ScopedEnglishWords english;
    // Plain and 3D, because the 3D depth shifts the plot's top edge away from the 3D top.
    for (const int graphType : {graphLine, graph3DLine}) {
        SCOPED_TRACE(graphType);
        ShownWindow shown(graphType, english.Table());
        CGraphWnd& wnd = shown.wnd;
        int slot = -1;
        wnd.Slots().AddSeries(Ramp(96, 900, 20, 60, 1, "Pressure"), slot);
        wnd.RescaleAxes();
        SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(slot);
        ScaleByHand(wnd, axis);
        wnd.RepaintNow();
        // The range 0..100 with a step of 12.5 gives the ticks 0, 12.5 … 100. The step, 12.5, is
        // exact in float, so summing it reaches exactly 100 and the <= below keeps the top tick.
        ASSERT_FLOAT_EQ(axis.tickStep, 12.5f);
        ASSERT_FLOAT_EQ(axis.visibleMaximum, 100.0f);

        const std::string& format = wnd.Plot().GetSeries(slot)->Values().secondValueFormat;
        std::vector<std::string> labels;
        // One label text per tick, formatted the way the axis formats the series' values.
        for (float tick = axis.firstTick; tick <= axis.visibleMaximum; tick += axis.tickStep) {
            labels.push_back(FormatNumber(format, tick));
            // Each text, read back as a number, must be exactly its tick's value, not a rounded
            // one.
            EXPECT_DOUBLE_EQ(std::stod(labels.back()), tick) << labels.back();
        }
        ASSERT_EQ(labels.size(), 9u);
        // The fourth tick is 3 × 12.5.
        EXPECT_EQ(labels[3], "37.5");

        QImage image = wnd.BackingImage().copy();
        // The image is cleared to white, so only the value labels drawn below hold ink.
        image.fill(Qt::white);
        const PlotState& plot = wnd.Plot();
        const GraphRect client = wnd.ClientRect();
        CGraphDC dc(image, nullptr, client);
        const AxisLook look{client, wnd.Fonts().Axis(), wnd.Fonts().CharWidth(), wnd.Fonts().CharHeight(),
                            wnd.Style().axisColour};
        const GraphLayout& l = plot.layout;
        const AxisTextRects written =
            ValueAxes::Draw(dc, plot, look, wnd.Style(), {client.left, l.plot3D.top, l.plot.left + int(l.dx), l.plot.bottom},
                            {false, false, true}, [&](float value, int s) { return wnd.Presentation().ToDisplayValue(value, s); });
        // With a single series there is one value axis, so nine ticks must give nine rectangles.
        ASSERT_EQ(written.size(), labels.size()) << "a label for every tick";
        // The last rectangle is taken as the top tick's label.
        const GraphRect& top = written.back();
        EXPECT_GE(top.top, l.plot3D.top);
        // The label starts no higher than the 3D top and no lower than one pixel under the plot's
        // top, so it hangs just below its tick instead of being dropped or pushed above the plot.
        EXPECT_LE(top.top, l.plot.top + 1) << "the top label stays by its tick";
        EXPECT_TRUE(HasInk(image, top));
        // Only neighbouring labels are compared, since labels on one axis can only collide with
        // the next one up.
        for (size_t i = 0; i + 1 < written.size(); ++i) EXPECT_FALSE(Meet(written[i], written[i + 1]));
    }
}

// No tick mark runs through a value label's digits: measured with the axis font's metrics, each
// tick row lies clear of the ink of the label beside it, also where the top label stands below
// its tick because the plot's top leaves no room above it.
TEST(AxisTexts, TickMarksRunClearOfTheValueLabelsDigits)
{
    TestApp();
    const ScopedEnglishWords english;
    const struct {
        const char* what;
        int graphType;
        // Ramp bounds for the single series; manual replaces them with the 0..100 scale.
        float low, high;
        bool manual;
    } cases[] = {
        {"volumes up to 190000", graphLine, 120000, 190000, false},
        {"daily volumes whose top tick meets the plot's top", graphBar, 36000, 86400, false},
        {"a manual scale ending on a tick", graphLine, 20, 60, true},
        {"a manual scale ending on a tick, in 3D", graph3DLine, 20, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow shown(c.graphType, english.Table());
        CGraphWnd& wnd = shown.wnd;
        int slot = -1;
        wnd.Slots().AddSeries(Ramp(96, 900, c.low, c.high, 23, "Volume"), slot);
        wnd.RescaleAxes();
        SeriesAxis& axis = *wnd.Plot().GetSeriesAxis(slot);
        if (c.manual) ScaleByHand(wnd, axis);
        wnd.RepaintNow();
        // When the variable names a folder, each case's window is saved there as a PNG for
        // inspection.
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            wnd.BackingImage().save(QString(shots) + "/value-labels-" + QString::number(c.graphType) +
                                    (c.manual ? "-manual" : "") + ".png");
        QImage image = wnd.BackingImage().copy();
        image.fill(Qt::white);
        const AxisTextRects labels = AxisTexts(wnd, image, {});
        const PlotState& plot = wnd.Plot();
        const QFontMetrics metrics(wnd.Fonts().Axis());
        // Tick marks are taken to start one character width left of the Y axis' right edge.
        const int tickLeft = plot.layout.yAxis.right - wnd.Fonts().CharWidth();
        const std::string& format = plot.GetSeries(slot)->Values().secondValueFormat;
        int k = 0;
        // Rows grow downward. The loop walks the ticks upward while a tick lies no more than one
        // pixel above the plot's top, so a top tick rounded just over the edge is still checked.
        for (float tick = axis.firstTick; axis.RowOf(tick) >= plot.layout.plot.top - 1; tick += axis.tickStep, ++k) {
            // A tick above the plot is drawn on its top row, so the row is clamped there.
            const int row = std::max(axis.RowOf(tick), plot.layout.plot.top);
            // The expected text is built from the display value, as the axis writes it.
            const std::string text = FormatNumber(format, wnd.Presentation().ToDisplayValue(tick, slot));
            // The label for a tick ends left of the tick's end and has its bottom within one text
            // height of the tick's row.
            const auto label = std::find_if(labels.begin(), labels.end(), [&](const GraphRect& r) {
                return r.right < tickLeft + wnd.Fonts().CharWidth() && std::abs(r.bottom - row) <= metrics.height();
            });
            ASSERT_NE(label, labels.end()) << "no label by the tick at row " << row;
            // The tight ink box of the digits, placed with its baseline at the label's top plus
            // the font's ascent.
            const QRect ink = metrics.tightBoundingRect(QString::fromStdString(text))
                                  .translated(label->left, label->top + metrics.ascent());
            const bool across = ink.right() >= tickLeft;
            // Fails only if the ink reaches the tick horizontally and the row lies within the
            // ink's rows or one pixel beyond them. With ink on rows 100..108, a tick on row 99
            // meets it and a tick on row 98 does not.
            EXPECT_FALSE(across && row >= ink.top() - 1 && row <= ink.bottom() + 1)
                << text << " at " << Describe(*label) << " meets its tick at row " << row;
        }
        // At least three ticks must have been found and checked.
        EXPECT_GE(k, 3);
    }
}
