// A plot painted, laid out and labelled from its state alone, without a window: what a paint
// for each redraw reason touches, where texts and line labels were drawn, the layout's room
// for axis titles, the ticks after a scroll and the texts the plot writes.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/raster/GraphFonts.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/plot/PlotLayout.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/items/PlotPainter.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TimeMarkers.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

// Each image starts in this colour, so a region still wholly in it was not painted.
constexpr QRgb kUntouched = 0xff123456;
const GraphRect kClient{0, 0, 400, 260};

// One series of 100 samples rising from 0 to 99, ten seconds apart, laid out in kClient.
struct Scene {
    PlotState plot;
    GraphStyle style;
    // Fonts are built with empty names and no further source; TakeReference in the constructor
    // then sizes them to kClient.
    GraphFonts fonts{"", {}, "", {}, nullptr};
    PlotOptions options;
    ISeriesPresentation presentation;
    LimitLines limitLines;
    TimeMarkers timeMarkers;
    // Declared after plot, limitLines and timeMarkers, so those are constructed before the
    // references to them are taken here.
    TextCommands texts{plot, limitLines, timeMarkers};

    Scene()
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        SeriesValues& v = series->Values();
        v.name = "Flow";
        v.start = 0;
        v.interval = 10;
        v.count = 100;
        v.end = 1000;
        // Sample i holds i, so the values rise from 0 to 99 over times 0 to 990.
        for (int i = 0; i < 100; ++i) v.values.push_back(float(i));
        v.minimum = 0;
        v.maximum = 99;
        plot.Place(0, std::move(series));
        plot.ResetAxis(0);
        plot.OrderEveryHeldSlot();
        plot.RescaleRanges(false, false);
        plot.ZoomFull();
        // Sizing the fonts comes before LayOut, which reads their character width and height.
        fonts.TakeReference(kClient);
        LayOut();
    }
    ~Scene()
    {
        // Releases slot 0 only if it is still held, since AnEmptyPlotIsOnlyWhite has already
        // released it.
        if (plot.GetSeries(0)) plot.ReleaseSlot(0);
    }
    void LayOut(bool axisTitles = false)
    {
        LayOutPlot(plot, {kClient, fonts.CharWidth(), fonts.CharHeight(), axisTitles, true}, presentation);
    }
    PlotScene Parts() { return {plot, style, fonts, options, presentation, nullptr, texts, limitLines, timeMarkers}; }
    // With no image given, paints on a fresh untouched canvas; given one, paints over it, so a
    // caller can see what a partial redraw leaves alone.
    QImage Paint(int reason, QImage image = {})
    {
        if (image.isNull()) {
            image = QImage(kClient.Width(), kClient.Height(), QImage::Format_RGB32);
            image.fill(kUntouched);
        }
        CGraphDC dc(image, nullptr, kClient);
        PlotPainter(Parts(), dc, kClient, reason).Draw(kClient);
        return image;
    }
};

// Scans a half-open rectangle: the right column and bottom row are not checked.
bool AnyPixelIn(const QImage& image, const GraphRect& r, QRgb colour)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

bool AllPixelsIn(const QImage& image, const GraphRect& r, QRgb colour)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

}  // namespace

TEST(PlotPainter, AWholePaintCoversTheClientAndAPartialOneLeavesWhatItCannotHaveChanged)
{
    TestApp();
    Scene scene;
    const GraphLayout& l = scene.plot.layout;
    // Each region below is pulled a few pixels inside its area, so borders shared with the plot
    // are not counted.
    const GraphRect xAxis{l.plot.right + 2, l.xAxis.top + 2, kClient.right, kClient.bottom};
    const GraphRect legend{l.legend.left, l.legend.top, l.legend.right, l.legend.bottom};
    const GraphRect yLabels{0, l.plot.top + 4, l.plot.left - 2, l.plot.bottom - 4};
    // Skips the plot's left and top border; as the scan is half-open, the right and bottom borders
    // are left out too.
    const GraphRect plotInside{l.plot.left + 1, l.plot.top + 1, l.plot.right, l.plot.bottom};

    const QImage whole = scene.Paint(redrawAll);
    EXPECT_FALSE(AnyPixelIn(whole, kClient, kUntouched)) << "a whole paint leaves no pixel of the old picture";

    const struct {
        const char* what;
        int reason;
        bool xAxis, legend, yLabels;
    } cases[] = {
        {"everything", redrawAll, true, true, true},
        {"a horizontal scroll keeps the legend", redrawHorizontalScroll, true, false, true},
        {"a vertical scroll keeps the legend and the X axis", redrawVerticalScroll, false, false, true},
        {"a moved label keeps the axes and the legend", redrawLabelMoved, false, false, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh untouched image, so only what this redraw reason paints
        // shows.
        QImage before(kClient.Width(), kClient.Height(), QImage::Format_RGB32);
        before.fill(kUntouched);
        const QImage after = scene.Paint(c.reason, before);
        // A region counts as painted if any pixel in it left the untouched colour.
        EXPECT_EQ(!AllPixelsIn(after, xAxis, kUntouched), c.xAxis) << c.what << ": X axis";
        EXPECT_EQ(!AllPixelsIn(after, legend, kUntouched), c.legend) << c.what << ": legend";
        EXPECT_EQ(!AllPixelsIn(after, yLabels, kUntouched), c.yLabels) << c.what << ": Y labels";
        EXPECT_FALSE(AnyPixelIn(after, plotInside, kUntouched)) << c.what << ": the plot is always painted";
    }
}

TEST(PlotPainter, AnEmptyPlotIsOnlyWhite)
{
    TestApp();
    Scene scene;
    // With slot 0 released the plot holds no series, and even a vertical-scroll paint must whiten
    // the whole client.
    scene.plot.ReleaseSlot(0);
    const QImage image = scene.Paint(redrawVerticalScroll);
    EXPECT_TRUE(AllPixelsIn(image, kClient, qRgb(255, 255, 255)));
}

TEST(PlotPainter, KeepsWhereTheTextsAndLineLabelsWereDrawn)
{
    TestApp();
    Scene scene;
    SeriesValues& v = scene.plot.GetSeries(0)->Values();
    TextAnnotation text;
    // Time 500 lies halfway through the series' 0 to 1000, so the text should sit near the plot's
    // middle column.
    text.sampleTime = text.textTime = 500;
    text.value = 49;
    text.text = "Valve shut";
    text.marker = 1;
    v.InsertAnnotation(text);
    // A label is set on the upper limit line at 80; after the paint its label rectangle must have
    // width.
    v.limitLines[SeriesValues::upperLine] = LimitLine{1, 80.0f, "High", 10, 0};

    scene.Paint(redrawAll);
    const std::vector<GraphRect> rects = scene.texts.TextRects(0);
    ASSERT_EQ(rects.size(), 1u);
    const GraphRect& plot = scene.plot.layout.plot;
    const int textX = (rects[0].left + rects[0].right) / 2;
    EXPECT_NEAR(textX, (plot.left + plot.right) / 2, 3) << "centred on the middle sample";
    EXPECT_EQ(scene.texts.HitText(textX, (rects[0].top + rects[0].bottom) / 2), 1);
    EXPECT_GT(scene.limitLines.LabelRect(SeriesValues::upperLine).Width(), 0);

    scene.texts.SetShown(false);
    // The rectangles from the first paint are cleared, so an empty list after the next paint shows
    // that nothing was drawn.
    scene.texts.SetTextRects(0, {});
    scene.Paint(redrawAll);
    EXPECT_TRUE(scene.texts.TextRects(0).empty()) << "texts off: none drawn";
}

TEST(PlotLayout, AxisTitlesTakeRoomLeftOfThePlotAndAScrollOnlyMovesTheTicks)
{
    TestApp();
    Scene scene;
    const GraphLayout plain = scene.plot.layout;
    // Laying out again with axis titles moves only the plot's left edge, making room for them.
    scene.LayOut(true);
    EXPECT_GT(scene.plot.layout.plot.left, plain.plot.left);
    EXPECT_EQ(scene.plot.layout.plot.right, plain.plot.right);

    SeriesAxis& axis = *scene.plot.GetSeriesAxis(0);
    ASSERT_GT(axis.tickStep, 0);
    const GraphLayout laidOut = scene.plot.layout;
    // Shifting both ends by one and a half steps puts the new minimum midway between old ticks.
    axis.visibleMinimum += 1.5f * axis.tickStep;
    axis.visibleMaximum += 1.5f * axis.tickStep;
    RetickPlot(scene.plot);
    EXPECT_EQ(scene.plot.layout.plot, laidOut.plot);
    // After RetickPlot the first tick is the first one at or above the new minimum, at most one
    // step above it, while the plot rectangle stays where it was.
    EXPECT_GE(axis.firstTick, axis.visibleMinimum);
    EXPECT_LT(axis.firstTick, axis.visibleMinimum + axis.tickStep);
}

TEST(PlotTexts, WriteLegendsDayNamesAndValues)
{
    TestApp();
    Scene scene;
    const ScopedEnglishWords words;
    const PlotTexts texts(scene.plot, 3, scene.presentation, &words.Table());
    // A legend text is four spaces before the series name.
    EXPECT_EQ(texts.LegendText(0), "    Flow");
    scene.plot.GetSeriesAxis(0)->masked = 1;
    EXPECT_EQ(texts.LegendText(0), "    ") << "a masked series keeps only its label";
    EXPECT_EQ(texts.LegendText(5), "    ") << "an empty slot";
    EXPECT_FALSE(texts.DayName(1).empty());
    // Without a word table, day names come back empty.
    EXPECT_EQ(PlotTexts(scene.plot, 3, scene.presentation, nullptr).DayName(1), "") << "no word table";
    EXPECT_EQ(PlotTexts::ValueText(2.5f), "2.500");
    std::string date;
    // 365 days after time 0 is 1 January 1971, as 1970 has no leap day.
    texts.FormatDateText(86400 * 365, date);
    EXPECT_EQ(date, "01/01/1971");
}
