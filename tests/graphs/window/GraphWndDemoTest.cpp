// A graph window on two channels of the demo data, checked on its pixels. With
// TARNEL_SHOTS set to a folder, the tests also save what they drew there as PNG files.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "support/DemoDataSuite.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphLayout.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/ZoomMath.h"
#include "shell/opening/TargetViewChoice.h"
#include "graphs/window/raster/GraphFonts.h"

namespace {

// Fixture for demo-data tests; SetUp asserts that the demo files were written and prints DemoError
// otherwise, so no test runs on missing data.
class GraphWndDemoTest : public DemoDataSuite {
protected:
    void SetUp() override
    {
        // TestApp() comes first so a Qt application exists before any widget is made.
        TestApp();
        ASSERT_TRUE(DemoWritten()) << DemoError();
    }

    // For set 2 and channel 1, the path pieces join to ".../A0002001.01D".
    static std::unique_ptr<CGraphSeries> Load(int set, int channel, const char* name)
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        series->Channel().dataPath = DemoFolder() + "/R1001___/R1001001/A000" + std::to_string(set) + "001.0" +
                                     std::to_string(channel) + "D";
        // EXPECT rather than ASSERT: a failed load still returns the series, and the path is
        // printed with the failure.
        EXPECT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries) << series->Channel().dataPath;
        series->Values().name = name;
        series->Values().categoryCode = series->Channel().category.Code();
        series->Values().sourceName = "R1001001";
        return series;
    }

    // Pressure and flow of file set 2, flow active.
    static std::unique_ptr<CGraphWnd> ShowDemoWindow(int graphType = graphLine, int set = 2)
    {
        GraphWndSetup setup;
        // Turning shading on makes missing periods tinted, which the shading check reads.
        setup.shadeStatusRuns = true;
        setup.graphType = graphType;
        auto wnd = std::make_unique<CGraphWnd>(setup);
        wnd->resize(1000, 600);
        wnd->show();
        int slot = -1;
        // Flow, added second, becomes the active series in slot 1, as the first test asserts.
        wnd->Slots().AddSeries(Load(set, 1, "Pressure"), slot);
        wnd->Slots().AddSeries(Load(set, 2, "Flow"), slot);
        // Rescaling and then repainting at once means the backing image is drawn with the loaded
        // ranges before any pixel is read.
        wnd->RescaleAxes();
        wnd->RepaintNow();
        return wnd;
    }

    static void Save(CGraphWnd& wnd, const std::string& name)
    {
        // Saving happens only when TARNEL_SHOTS names a folder.
        const char* shots = std::getenv("TARNEL_SHOTS");
        if (!shots) return;
        QPixmap shot;
        // Once the window is exposed and 200 ms have passed, the screen grab is tried first. If it
        // is empty or narrower than the window, the widget's own grab replaces it.
        if (QTest::qWaitForWindowExposed(&wnd)) {
            QTest::qWait(200);
            if (QScreen* screen = wnd.screen()) shot = screen->grabWindow(wnd.winId());
        }
        if (shot.isNull() || shot.width() < wnd.width()) shot = wnd.grab();
        shot.save(QString::fromStdString(std::string(shots) + "/" + name + ".png"));
    }

    // Counts exact matches with both edges included, clipped to the image; for example, area {0,
    // 0, 2, 1} covers 3 × 2 = 6 pixels.
    static int CountColour(const QImage& image, const GraphRect& area, QRgb colour)
    {
        int n = 0;
        for (int y = std::max(area.top, 0); y <= std::min(area.bottom, image.height() - 1); ++y)
            for (int x = std::max(area.left, 0); x <= std::min(area.right, image.width() - 1); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }

};

}  // namespace

TEST_F(GraphWndDemoTest, AxesLegendGridAndShading)
{
    auto wnd = ShowDemoWindow();
    Save(*wnd, "demo-line");
    const QImage& image = wnd->BackingImage();
    const GraphLayout& l = wnd->Plot().layout;
    const int charW = wnd->Fonts().CharWidth(), charH = wnd->Fonts().CharHeight();
    ASSERT_EQ(wnd->Plot().ActiveSlot(), 1);

    // Legend boxes: the active series (slot 1, purple) first, then the second (slot 0, teal).
    const int side = 2 * charH / 3;
    EXPECT_EQ(image.pixel(l.legend.left + charW + side / 2, l.legend.top + charH / 2), GetPaletteRgb(5));
    EXPECT_EQ(image.pixel(l.legend.left + charW + side / 2, l.legend.top + charH + 1 + charH / 2), GetPaletteRgb(3));

    // Y labels in the active and second colours.
    const GraphRect labels{0, l.plot.top, l.yAxis.right - 1, l.plot.bottom};
    EXPECT_GT(CountColour(image, labels, GetPaletteRgb(5)), 50);
    EXPECT_GT(CountColour(image, labels, GetPaletteRgb(3)), 50);

    // Black axes: the Y axis column and the X axis row.
    EXPECT_EQ(image.pixel(l.yAxis.right, (l.plot.top + l.plot.bottom) / 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel((l.plot.left + l.plot.right) / 2, l.xAxis.top), qRgb(0, 0, 0));

    // Silver grid lines at the tick rows.
    const SeriesAxis& axis = *wnd->Plot().GetSeriesAxis(-1);
    // Walks the tick values from firstTick in tickStep steps. Rows rise as values grow, so the
    // loop stops above the plot's top, while rows at or below its bottom are skipped. Each grid
    // row needs silver over a third of the plot's width, and at least three rows must appear.
    int gridRows = 0;
    for (int k = 0; k < 100; ++k) {
        const int row = axis.RowOf(axis.firstTick + float(k) * axis.tickStep);
        if (row < l.plot.top) break;
        if (row >= l.plot.bottom) continue;
        EXPECT_GT(CountColour(image, {l.plot.left, row, l.plot.right, row}, GetPaletteRgb(7)), l.plot.Width() / 3) << row;
        ++gridRows;
    }
    EXPECT_GE(gridRows, 3);

    // The missing period in the three-quarter tint of purple, over the plot's height.
    const SeriesValues& flow = *wnd->Plot().GetSeriesValues(-1);
    ASSERT_FALSE(flow.runs[0].empty());
    const TimeRun run = flow.runs[0][0];
    const XView view = wnd->Plot().MapX().View();
    // The sum is taken in 64 bits, because two times near 1.7e9 add up to about 3.5e9, past the
    // int32 limit of about 2.1e9.
    const int x = int(XOfTime((int64_t(run.start) + run.end) / 2, view));
    // The pixel one row inside the plot's top must carry the tint across the run's middle.
    EXPECT_EQ(image.pixel(x, l.plot.top + 1), qRgb(223, 191, 223));
}

TEST_F(GraphWndDemoTest, ThreeDLineHasAGreyWallAndFloor)
{
    auto wnd = ShowDemoWindow(graph3DLine);
    Save(*wnd, "demo-3dline");
    const QImage& image = wnd->BackingImage();
    const GraphLayout& l = wnd->Plot().layout;
    // The wall strip lies between the Y axis column and l.dx columns to its right, down to the
    // plot bottom less l.dy. Over half of it must be wall grey, and the floor band above the X
    // axis likewise.
    ASSERT_GT(l.dx, 3);
    const QRgb wall = qRgb(245, 245, 245);
    const int x = l.yAxis.right;
    EXPECT_GT(CountColour(image, {x + 1, l.plot.top, x + int(l.dx) - 1, l.plot.bottom - int(l.dy)}, wall),
              int(l.dx) * l.plot.Height() / 2);
    EXPECT_GT(CountColour(image, {l.plot.left + int(l.dx), l.xAxis.top - int(l.dy) + 1, l.plot.right, l.xAxis.top - 1}, wall),
              l.plot.Width() * int(l.dy) / 2);
}

TEST_F(GraphWndDemoTest, LastMonthOfTheLastFileSet)
{
    auto wnd = ShowDemoWindow(graphLine, 4);
    wnd->Zoom().ShowLastMonth();
    // The expected visible span is 1767225600 − 1764547200 = 2678400 s, which is 31 days.
    EXPECT_EQ(wnd->Plot().extent.visibleStart, 1764547200) << "1 December 2025";
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, 1767225600) << "1 January 2026";
}

TEST_F(GraphWndDemoTest, EveryStyleDrawsBothSeries)
{
    const int types[] = {graphLine,   graph3DRibbon,  graphFilledLine, graphBar,   graph3DBar,
                         graphBarGaps, graph3DBarGaps, graphPoints,     graph3DLine, graph3DFilledLine};
    for (int type : types) {
        auto wnd = ShowDemoWindow(type);
        // Each style is zoomed to half a day starting 20 days into the data, with the full Y
        // range.
        const int32_t from = wnd->Plot().extent.fullStart + 20 * 86400;
        wnd->Zoom().ZoomTo(from, from + 86400 / 2, wnd->Plot().GetSeriesAxis(-1)->fullMinimum, wnd->Plot().GetSeriesAxis(-1)->fullMaximum);
        Save(*wnd, "demo-style-" + std::to_string(type));
        const QImage& image = wnd->BackingImage();
        const GraphRect area = wnd->Plot().layout.plot3D;
        EXPECT_GT(CountColour(image, area, GetPaletteRgb(5)), 100) << "flow in style " << type;
        int teal = 0;
        // Pressure's count includes two tints of its colour along with the plain colour, so styles
        // drawing in those tints pass as well.
        for (QRgb c : {GetPaletteRgb(3), GetTintColor(3, 2), GetTintColor(3, 3)}) teal += CountColour(image, area, c);
        EXPECT_GT(teal, 100) << "pressure in style " << type;

        // After zooming out fully, only flow's pixels are counted again.
        wnd->Zoom().ZoomFull();
        Save(*wnd, "demo-style-" + std::to_string(type) + "-full");
        EXPECT_GT(CountColour(wnd->BackingImage(), area, GetPaletteRgb(5)), 100) << "dense flow in style " << type;
    }
}
