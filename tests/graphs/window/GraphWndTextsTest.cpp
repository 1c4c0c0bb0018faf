/*
 * Checks how a graph window places, draws, hits, drags and saves text annotations and line labels,
 * using Google Test and Qt. Each test builds a window with one series of evenly spaced samples
 * through MakeSeries and Window, adds texts through Annotations(), paints with RepaintNow, and
 * then reads the rectangles from Texts() and the pixels of BackingImage(). Interactive cases show
 * the window and drive it with QTest mouse events, then check the mouse mode and the stored
 * annotation fields. The Qt application from SetUp must exist before any widget is built.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/plot/TextPlacement.h"
#include "graphs/window/plot/ZoomMath.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

constexpr int32_t kStart = 1740787200 + 900;  // 2025-03-01 00:15, the first sample
// Seconds between samples; every sample time is kStart plus a whole multiple of it, as SampleTime
// computes.
constexpr int32_t kInterval = 900;

// Sample i sits at kStart + i * kInterval, and end lies one interval past the last sample, so 48
// samples give end = kStart + 43200. Minimum and maximum are fixed at 0 and 10 whatever `value`
// returns, so the axis range the window derives is the same for Two and Wave.
std::unique_ptr<CGraphSeries> MakeSeries(int count, float (*value)(int), int kind = seriesTime)
{
    auto series = std::make_unique<CGraphSeries>(kind, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = count;
    v.interval = kInterval;
    v.start = kStart;
    v.end = kStart + kInterval * count;
    v.values.resize(size_t(count));
    for (int i = 0; i < count; ++i) v.values[size_t(i)] = value(i);
    v.minimum = 0;
    v.maximum = 10;
    return series;
}

// Two gives a flat line at 2, which is why the marker test looks for the diamond at the row of
// value 2; Wave swings between 1 and 9.
float Two(int) { return 2; }
float Wave(int i) { return float(5 + 4 * std::sin(i / 6.0)); }

// With 48 samples, SampleTime(48) is the first time past the data, which the add-text cases use as
// a refused time.
int32_t SampleTime(int i) { return kStart + kInterval * i; }

// Counts exact colour matches over the half-open rectangle clamped to the image, so a rectangle of
// all -1 or one fully outside the image gives 0.
int CountColour(const QImage& image, const GraphRect& r, QRgb colour)
{
    int n = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

void SaveShot(const QImage& image, const char* name)
{
    // Writes the image only when this environment variable names a directory; without it nothing
    // is saved.
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) image.save(QString(shots) + "/" + name);
}

class GraphWndTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before any widget is made, since Qt widgets need the application object.
        TestApp();
    }

    // Shown windows are waited on until exposed so that QTest mouse events reach them. RescaleAxes
    // runs after the series is added so the axes cover it before any text is added or any paint
    // happens.
    static std::unique_ptr<CGraphWnd> Window(bool shown, float (*value)(int) = Two, int count = 48)
    {
        auto wnd = std::make_unique<CGraphWnd>();
        wnd->resize(800, 500);
        if (shown) {
            wnd->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
        }
        int slot = -1;
        wnd->Slots().AddSeries(MakeSeries(count, value), slot);
        wnd->RescaleAxes();
        return wnd;
    }

    // Integer halves: a rectangle from 10 to 21 gives x 15.
    static QPoint Centre(const GraphRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

}  // namespace

TEST_F(GraphWndTextsTest, AddTextAnnotationSnapsToTheSampleBeforeAndRefusesTimesOutside)
{
    // Per case: the x-axis mode, the time passed in, the expected return (0 when added, 255 when
    // refused) and the sample time the text should snap to.
    struct Case {
        int mode;
        int32_t time;
        int result;
        int32_t sampleTime;
    } cases[] = {
        {xAxisTime, SampleTime(3), 0, SampleTime(3)},
        {xAxisTime, SampleTime(3) + 899, 0, SampleTime(3)},
        {xAxisTime, SampleTime(47) + 899, 0, SampleTime(47)},
        {xAxisTime, SampleTime(48), 255, 0},
        {xAxisTime, kStart - 1, 255, 0},
        // High rate: the time is an offset in hundredths from the series start.
        {xAxisHighRate, 0, 0, 0},
        {xAxisHighRate, 3 * 900 + 450, 0, 3 * 900},
        {xAxisHighRate, 47 * 900, 255, 0},
    };
    // Each case builds its own window so the mode is set at construction and no earlier text is
    // left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.time);
        GraphWndSetup setup;
        setup.xAxisMode = c.mode;
        CGraphWnd wnd(setup);
        wnd.resize(800, 500);
        // With no series yet, the add is refused whatever the time.
        EXPECT_EQ(wnd.Annotations().AddTextAnnotation("empty", c.time, 1, -1), 255) << "an empty window takes no text";
        int slot;
        // High-rate mode gets a high-rate series, so the time is read as an offset from the series
        // start.
        wnd.Slots().AddSeries(MakeSeries(48, Two, c.mode == xAxisHighRate ? seriesHighRate : seriesTime), slot);
        wnd.RescaleAxes();
        const SeriesValues& v = *wnd.Plot().GetSeriesValues(slot);
        // The value 7.5 and colour index 12 passed here must come back unchanged in the stored
        // text.
        EXPECT_EQ(wnd.Annotations().AddTextAnnotation("note", c.time, 7.5f, 12), c.result);
        if (c.result != 0) {
            EXPECT_TRUE(v.annotations.empty());
            continue;
        }
        ASSERT_EQ(v.annotations.size(), 1u);
        const TextAnnotation& a = v.annotations[0];
        // In high-rate mode the offset is turned into an absolute time: 3 * 900 + 450 snaps back
        // to 2700 and is stored as v.start + 2700. In time mode the expected sample time is
        // already absolute.
        EXPECT_EQ(a.sampleTime, (c.mode == xAxisHighRate ? v.start : 0) + c.sampleTime);
        EXPECT_EQ(a.textTime, a.sampleTime);
        EXPECT_EQ(a.text, "note");
        EXPECT_FLOAT_EQ(a.value, 7.5f);
        EXPECT_EQ(a.colourIndex, 12);
        // A text added this way starts with its marker on, horizontal and with both locks off.
        EXPECT_EQ(a.marker, 1);
        EXPECT_EQ(a.vertical, 0);
        EXPECT_EQ(a.horizontalLock | a.verticalLock, 0);
    }
}

TEST_F(GraphWndTextsTest, TextsAtOneSampleKeepTheirOrderAndDeleteRemovesTheOneHit)
{
    auto wnd = Window(false);
    // "late" goes in first, yet the list ends ordered by snapped sample time; "second" snaps to
    // sample 10 as well and stays after "first", the order they were added in.
    wnd->Annotations().AddTextAnnotation("late", SampleTime(20), 5, -1);
    wnd->Annotations().AddTextAnnotation("first", SampleTime(10), 5, -1);
    wnd->Annotations().AddTextAnnotation("second", SampleTime(10) + 100, 8, -1);
    const SeriesValues& v = *wnd->Plot().GetSeriesValues(-1);
    ASSERT_EQ(v.annotations.size(), 3u);
    EXPECT_EQ(v.annotations[0].text, "first");
    EXPECT_EQ(v.annotations[1].text, "second");
    EXPECT_EQ(v.annotations[2].text, "late");

    // The text rectangles are read after a paint, since they come from where the texts were drawn.
    wnd->RepaintNow();
    const GraphRect second = wnd->Texts().TextRects(0).at(1);
    // Hit numbers here are one higher than rectangle indexes: rectangle 1 gives 2, and 0 means no
    // text.
    EXPECT_EQ(wnd->Texts().HitText(Centre(second).x(), Centre(second).y()), 2);
    EXPECT_EQ(wnd->Texts().LastHitText(), 2);
    // Deletes the text last hit, "second", leaving "first" and "late".
    wnd->OnDeleteText();
    ASSERT_EQ(v.annotations.size(), 2u);
    EXPECT_EQ(v.annotations[1].text, "late");
    EXPECT_EQ(wnd->Texts().LastHitText(), 0) << "the deleted text is no longer the one hit";
    // With two texts left, number 3 names none and 0 names none, so both deletes return false.
    EXPECT_FALSE(wnd->Annotations().DeleteTextAnnotation(3, false));
    EXPECT_FALSE(wnd->Annotations().DeleteTextAnnotation(0, false));
}

TEST_F(GraphWndTextsTest, ATextIsDrawnWithMarkerLeaderAndHaloInsideTheMargin)
{
    auto wnd = Window(false);
    wnd->Style().plotBackgroundColour = 7;  // silver, so the white halo shows
    wnd->Options().gridLines = false;
    // A value of 50 lies above the axis built from 0 to 10, so the stored value is clamped, as the
    // check on a.value below shows.
    ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Peak", SampleTime(20), 50, -1), 0);
    wnd->RepaintNow();
    const QImage& image = wnd->BackingImage();
    const SeriesAxis& axis = *wnd->Plot().GetSeriesAxis(-1);
    const TextAnnotation& a = wnd->Plot().GetSeriesValues(-1)->annotations[0];
    const float top = axis.fullMaximum - 0.1f * (axis.fullMaximum - axis.fullMinimum);
    EXPECT_FLOAT_EQ(a.value, top) << "kept 10 % below the full maximum";

    // Colour index -1 in the add leaves the text in the series' colour, which is palette entry 3
    // in this window.
    const QRgb teal = GetPaletteRgb(3), white = qRgb(255, 255, 255);
    // x is the column of the text's sample time through the current x mapping; y is the row of the
    // series value 2, where the diamond sits.
    const int x = int(XOfTime(a.sampleTime, wnd->Plot().MapX().View()));
    const int y = axis.RowOf(2);
    const int row = axis.RowOf(top);
    // Marker: the diamond's points above and below the sample and a slope between.
    EXPECT_EQ(image.pixel(x, y - 3), teal);
    EXPECT_EQ(image.pixel(x, y + 3), teal);
    EXPECT_EQ(image.pixel(x + 1, y + 2), teal);
    // Four columns left of the diamond's top point lies outside a diamond three pixels high each
    // side.
    EXPECT_EQ(image.pixel(x - 4, y - 3), GetPaletteRgb(7)) << "nothing beyond the diamond";

    const GraphRect rect = wnd->Texts().TextRects(0).at(0);
    // The rectangle reaches one pixel past the ink on each side for the halo, so its top is one
    // row above the row of the stored value.
    EXPECT_EQ(rect.top, row - 1);
    EXPECT_LE(std::abs((rect.left + rect.right) / 2 - x), 1) << "centred on the text time";
    const int textBottom = rect.bottom - 1;
    // Leader from the sample up to one row below the text.
    for (int r = textBottom + 2; r < y - 3; r += 7) EXPECT_EQ(image.pixel(x, r), teal) << r;

    // Ink in the series' colour, a white halo next to it and nothing white away from it.
    const GraphRect box{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    // The box is the rectangle less its one-pixel halo frame.
    EXPECT_GT(CountColour(image, box, teal), 10);
    int whites = 0;
    // The scan widens the rectangle by one pixel to the left and top; any white pixel found must
    // touch teal ink, so white appears only as halo.
    for (int j = rect.top - 1; j <= rect.bottom; ++j)
        for (int i = rect.left - 1; i <= rect.right; ++i) {
            if (image.pixel(i, j) != white) continue;
            ++whites;
            const bool nextToInk = image.pixel(i - 1, j) == teal || image.pixel(i + 1, j) == teal ||
                                   image.pixel(i, j - 1) == teal || image.pixel(i, j + 1) == teal;
            EXPECT_TRUE(nextToInk) << i << "," << j;
        }
    EXPECT_GT(whites, 10);
}

TEST_F(GraphWndTextsTest, OnlyTheActiveSeriesWritesTextsWithoutMarkerButEveryTextGetsItsRectangle)
{
    auto wnd = Window(false);
    int slot;
    // The second series becomes the active one, so the texts set on slot 0 below belong to an
    // inactive series.
    wnd->Slots().AddSeries(MakeSeries(48, Two), slot);  // slot 1 is now active
    wnd->RescaleAxes();
    ASSERT_EQ(wnd->Plot().ActiveSlot(), 1);
    SeriesValues& other = *wnd->Plot().GetSeriesValues(0);
    TextAnnotation hidden;
    hidden.text = "Hidden";
    hidden.sampleTime = hidden.textTime = SampleTime(10);
    hidden.value = 8;
    hidden.colourIndex = 13;
    TextAnnotation marked = hidden;
    marked.text = "Marked";
    marked.sampleTime = marked.textTime = SampleTime(35);
    marked.marker = 1;
    TextAnnotation outside = hidden;
    // Sample 60 lies past the 48 samples, outside the visible range.
    outside.sampleTime = outside.textTime = SampleTime(60);
    // Set directly instead of through AddTextAnnotation, so the marker flags stay as written: off
    // for "Hidden", on for "Marked".
    other.annotations = {hidden, marked, outside};
    wnd->RepaintNow();

    const std::vector<GraphRect> rects = wnd->Texts().TextRects(0);
    ASSERT_EQ(rects.size(), 3u);
    const QRgb fuchsia = GetPaletteRgb(13);
    // Even an unwritten text gets a rectangle with real width.
    EXPECT_GT(rects[0].Width(), 10);
    EXPECT_EQ(CountColour(wnd->BackingImage(), rects[0], fuchsia), 0) << "not written";
    EXPECT_GT(CountColour(wnd->BackingImage(), rects[1], fuchsia), 10) << "a marked text shows anyway";
    EXPECT_EQ(rects[2], (GraphRect{-1, -1, -1, -1})) << "outside the visible range";
    // Only the active series' texts are hit.
    EXPECT_EQ(wnd->Texts().HitText(Centre(rects[1]).x(), Centre(rects[1]).y()), 0);
}

TEST_F(GraphWndTextsTest, DraggingATextMovesItsTimeAndValueUnlessLocked)
{
    // Runs once free and once with the horizontal lock set.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        auto wnd = Window(true);
        ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Drag me", SampleTime(20), 5, -1), 0);
        SeriesValues& v = *wnd->Plot().GetSeriesValues(-1);
        v.annotations[0].horizontalLock = locked;
        wnd->RepaintNow();
        const GraphRect rect = wnd->Texts().TextRects(0).at(0);
        // The drag goes 40 pixels right and 30 up from the text's centre.
        const QPoint from = Centre(rect), to = from + QPoint(40, -30);
        QTest::mousePress(wnd.get(), Qt::LeftButton, {}, from);
        // Pressing on a text enters text dragging rather than any zoom or pan mode.
        EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseTextDragging);
        QTest::mouseMove(wnd.get(), to);
        QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, to);
        EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseIdle);

        const TextAnnotation& a = v.annotations[0];
        const GraphRect& p = wnd->Plot().layout.plot;
        const XExtent& extent = wnd->Plot().extent;
        // Seconds per pixel is the visible span over the plot width; if 43200 seconds spanned 720
        // pixels, that is 60, so an unlocked text should move 2400 seconds later, within 120.
        const double secondsPerPixel = double(extent.visibleEnd - extent.visibleStart) / p.Width();
        const SeriesAxis& axis = *wnd->Plot().GetSeriesAxis(-1);
        const double valuePerPixel = (axis.visibleMaximum - axis.visibleMinimum) / p.Height();
        // Only textTime and value move; the sample time the text belongs to never changes.
        EXPECT_EQ(a.sampleTime, SampleTime(20));
        if (locked)
            EXPECT_EQ(a.textTime, SampleTime(20));
        else
            EXPECT_NEAR(a.textTime, SampleTime(20) + 40 * secondsPerPixel, 2 * secondsPerPixel);
        // The value follows the vertical move even with the horizontal lock set: 30 pixels up adds
        // 30 * valuePerPixel.
        EXPECT_NEAR(a.value, 5 + 30 * valuePerPixel, 2 * valuePerPixel);
        // Redrawn where it was dropped, at the next paint.
        wnd->RepaintNow();
        const GraphRect moved = wnd->Texts().TextRects(0).at(0);
        // One pixel of tolerance covers rounding between pixels, time and value.
        EXPECT_NEAR(moved.top, rect.top - 30, 1);
        EXPECT_NEAR(moved.left, locked ? rect.left : rect.left + 40, 1);
    }
}

TEST_F(GraphWndTextsTest, DraggingLineLabelsFlipsTheirSideAndKeepsTheirOffsets)
{
    auto wnd = Window(true);
    CGraphSeries& series = *wnd->Plot().GetSeries(-1);
    series.SetLimitLine(1, 8, true, "Lower");
    TimeMarker& marker = series.Values().timeMarkers[0];
    marker.on = 1;
    marker.time = SampleTime(30);
    marker.label = "Pump on";
    // Rescaled after the marker and line are set so the axes take them in before the paint.
    wnd->RescaleAxes();
    wnd->RepaintNow();

    const GraphRect& p = wnd->Plot().layout.plot;
    const int lineRow = wnd->Plot().GetSeriesAxis(-1)->RowOf(8);
    GraphRect label = wnd->Texts().LabelRect(1);
    // By default the label hangs below its line, its halo frame one row above the line's row.
    EXPECT_EQ(label.top, lineRow - 1) << "below the line";
    // labelPosition is the label's horizontal offset from the plot's left edge, as the later check
    // of label.left shows.
    const int position = series.Values().limitLines[1].labelPosition;
    QPoint at = Centre(label);
    // A limit line's label is hit as its line index, 1 here.
    EXPECT_EQ(wnd->Texts().HitLineLabel(at.x(), at.y()), 1);
    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(wnd->Interaction().MouseModes().Mode(), mouseLabelDragging);
    // The drag first moves 50 pixels right, then up by the label's height, which carries it above
    // the line while the button is still down.
    QTest::mouseMove(wnd.get(), at + QPoint(50, 0));
    QTest::mouseMove(wnd.get(), at + QPoint(50, -label.Height()));
    EXPECT_EQ(series.Values().limitLines[1].labelAbove, 1) << "flipped while dragging";
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, at + QPoint(50, -label.Height()));
    // Only the horizontal part of the drag adds to the position: 50.
    EXPECT_EQ(series.Values().limitLines[1].labelPosition, position + 50);
    wnd->RepaintNow();
    label = wnd->Texts().LabelRect(1);
    EXPECT_EQ(label.bottom, lineRow + 1) << "now above the line";
    EXPECT_EQ(label.left, p.left + position + 50 - 1);

    GraphRect markerLabel = wnd->Texts().LabelRect(SeriesValues::kLimitLines);
    // The marker label's offset is taken from the plot top to its last ink row.
    const int32_t offset = markerLabel.bottom - 1 - p.top;
    at = Centre(markerLabel);
    EXPECT_EQ(wnd->Texts().HitLineLabel(at.x(), at.y()), 7);
    QTest::mousePress(wnd.get(), Qt::LeftButton, {}, at);
    QTest::mouseMove(wnd.get(), at + QPoint(0, 40));
    // Moving left by the label's width puts it on the other side of the marker line, setting
    // labelLeft, while the 40 pixels down add to its offset.
    QTest::mouseMove(wnd.get(), at + QPoint(-markerLabel.Width(), 40));
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, {}, at + QPoint(-markerLabel.Width(), 40));
    EXPECT_EQ(marker.labelLeft, 1);
    EXPECT_EQ(marker.labelOffset, offset + 40);
    wnd->RepaintNow();
    markerLabel = wnd->Texts().LabelRect(SeriesValues::kLimitLines);
    EXPECT_EQ(markerLabel.bottom - 1 - p.top, offset + 40) << "a drop without movement would keep it";
    EXPECT_LE(markerLabel.right, int(XOfTime(marker.time, wnd->Plot().MapX().View())) + 1) << "left of the line";
}

namespace {

// A zero `by` gives a press and release with no movement, which the saving test uses to show that
// a click alone marks nothing.
void DragBy(CGraphWnd& wnd, const GraphRect& r, QPoint by)
{
    const QPoint at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    QTest::mousePress(&wnd, Qt::LeftButton, {}, at);
    QTest::mouseMove(&wnd, at + by);
    QTest::mouseRelease(&wnd, Qt::LeftButton, {}, at + by);
}

}  // namespace

TEST_F(GraphWndTextsTest, ChangedTextsAndStoredLabelsAreMarkedForSaving)
{
    // What each change leaves in the annotations and limits flags: only what the annotation
    // file keeps counts (texts, the upper and lower lines' labels).
    using Action = void (*)(CGraphWnd&);
    // Each case names an action and the annotationsModified and limitsModified values it should
    // leave.
    struct Case {
        const char* name;
        Action act;
        int annotations;
        int limits;
    } cases[] = {
        {"add", [](CGraphWnd& w) { w.Annotations().AddTextAnnotation("New", SampleTime(5), 3, -1); }, 1, 0},
        {"refused add", [](CGraphWnd& w) { w.Annotations().AddTextAnnotation("New", SampleTime(99), 3, -1); }, 0, 0},
        {"delete", [](CGraphWnd& w) { w.Annotations().DeleteTextAnnotation(1, true); }, 1, 0},
        {"text dragged", [](CGraphWnd& w) { DragBy(w, w.Texts().TextRects(0).at(0), {30, -20}); }, 1, 0},
        {"text clicked", [](CGraphWnd& w) { DragBy(w, w.Texts().TextRects(0).at(0), {0, 0}); }, 0, 0},
        {"lower label dragged", [](CGraphWnd& w) { DragBy(w, w.Texts().LabelRect(1), {40, 0}); }, 0, 1},
        {"lower label clicked", [](CGraphWnd& w) { DragBy(w, w.Texts().LabelRect(1), {0, 0}); }, 0, 0},
        {"alarm label dragged", [](CGraphWnd& w) { DragBy(w, w.Texts().LabelRect(3), {40, 0}); }, 0, 0},
        {"marker label dragged",
         [](CGraphWnd& w) { DragBy(w, w.Texts().LabelRect(SeriesValues::kLimitLines), {0, 30}); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so each starts from the flags of a newly built series.
        auto wnd = Window(true);
        CGraphSeries& series = *wnd->Plot().GetSeries(-1);
        series.SetLimitLine(1, 8, true, "Lower");
        series.SetLimitLine(3, 4, true, "Alarm");
        TimeMarker& marker = series.Values().timeMarkers[0];
        marker.on = 1;
        marker.time = SampleTime(30);
        marker.label = "Pump on";
        // The text is pushed straight into the values so the setup itself marks nothing; only the
        // action under test may.
        series.Values().annotations.push_back({});
        TextAnnotation& text = series.Values().annotations.back();
        text.text = "Old";
        text.sampleTime = text.textTime = SampleTime(15);
        text.value = 6;
        wnd->RescaleAxes();
        wnd->RepaintNow();
        c.act(*wnd);
        EXPECT_EQ(series.Channel().annotationsModified, c.annotations);
        EXPECT_EQ(series.Channel().limitsModified, c.limits);
        // No action here touches the title or zero-line flags.
        EXPECT_EQ(series.Channel().titleModified | series.Channel().zeroLineModified, 0);
    }
}

TEST_F(GraphWndTextsTest, ApplyOptionsStoresTheOptionsAndRepaintsWhatChanged)
{
    auto wnd = Window(false, Wave);
    // A minimum of 1 keeps the axis above 0, so switching the zero option has something to change.
    wnd->Plot().GetSeries(-1)->Values().minimum = 1;
    wnd->RescaleAxes();
    ASSERT_EQ(wnd->Annotations().AddTextAnnotation("Peak", SampleTime(20), 5, 12), 0);
    // The zoom keeps the text at sample 20 inside the view.
    wnd->Zoom().ZoomTo(SampleTime(10), SampleTime(30), 3, 7);
    wnd->RepaintNow();
    const GraphRect box = wnd->Texts().TextRects(0).at(0);
    const QRgb red = GetPaletteRgb(12);
    ASSERT_GT(CountColour(wnd->BackingImage(), box, red), 10);

    // Texts off: repainted without them.
    wnd->ApplyOptions(true, true, true, false, false, false, false, false);
    EXPECT_FALSE(wnd->Texts().Shown());
    EXPECT_EQ(CountColour(wnd->BackingImage(), box, red), 0);
    // Y range with zero: the visible X range stays and the axis reaches 0.
    const int32_t from = wnd->Plot().extent.visibleStart, to = wnd->Plot().extent.visibleEnd;
    wnd->ApplyOptions(true, true, true, true, true, false, false, false);
    EXPECT_EQ(wnd->Plot().extent.visibleStart, from);
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, to);
    EXPECT_LE(wnd->Plot().GetSeriesAxis(-1)->visibleMinimum, 0);
    // The texts came back on in the same call, so they are written again.
    const QImage& withZero = wnd->BackingImage();
    EXPECT_GT(CountColour(withZero, wnd->Texts().TextRects(0).at(0), red), 10);
    // Align switched on lays out and shows everything again.
    wnd->ApplyOptions(true, true, true, true, true, false, true, false);
    // Align resets the view to reach the full end.
    EXPECT_EQ(wnd->Plot().extent.visibleEnd, wnd->Plot().extent.fullEnd);

    GraphWndSetup xy;
    xy.xAxisMode = xAxisXY;
    CGraphWnd xyWnd(xy);
    xyWnd.ApplyOptions(true, true, true, false, true, false, false, false);
    // Snap to samples was passed as true here, yet stays off in an X-Y window.
    EXPECT_FALSE(xyWnd.Options().snapToSamples) << "never in an X-Y window";
    wnd->ApplyOptions(true, true, false, true, true, false, true, false);
    EXPECT_FALSE(wnd->Options().snapToSamples);
    // The call before this leaves second-axis labels on, so the one after it returns false.
    EXPECT_TRUE(wnd->Options().SetSecondAxisLabels(false)) << "returns the previous value";
    EXPECT_FALSE(wnd->Options().SetSecondAxisLabels(true));
}

TEST_F(GraphWndTextsTest, ScreenshotOfTextsAndLineLabels)
{
    // 96 samples of Wave give room for three texts apart in time.
    auto wnd = Window(true, Wave, 96);
    CGraphSeries& series = *wnd->Plot().GetSeries(-1);
    series.Values().name = "Flow";
    series.SetLimitLine(0, 8.5f, true, "Upper limit");
    series.SetLimitLine(1, 1.5f, true, "Lower limit");
    // The lower label is put above its line, so it sits between the line and the data.
    series.Values().limitLines[1].labelAbove = 1;
    TimeMarker& marker = series.Values().timeMarkers[0];
    marker.on = 1;
    marker.time = SampleTime(70);
    marker.label = "Valve closed";
    wnd->RescaleAxes();
    wnd->Annotations().AddTextAnnotation("Burst", SampleTime(9), 9.5f, -1);
    wnd->Annotations().AddTextAnnotation("Night low", SampleTime(28), 0.5f, 12);
    wnd->Annotations().AddTextAnnotation("Meter read", SampleTime(50), 7, 1);
    // Index 2 is "Meter read", as the texts are kept in time order.
    series.Values().annotations[2].vertical = 1;
    wnd->RepaintNow();
    SaveShot(wnd->BackingImage(), "graph-texts.png");

    // In time order: Burst in the series' colour, Night low in colour 12, Meter read upright in colour 1.
    const std::vector<GraphRect> rects = wnd->Texts().TextRects(0);
    ASSERT_EQ(rects.size(), 3u);
    const QRgb colours[] = {GetPaletteRgb(wnd->Plot().StyleOf(0).colour), GetPaletteRgb(12), GetPaletteRgb(1)};
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(CountColour(wnd->BackingImage(), rects[i], colours[i]), 10) << "written in its colour";
        for (size_t j = i + 1; j < rects.size(); ++j) {
            GraphRect common;
            // IntersectRects returns true when the two rectangles share any area.
            EXPECT_FALSE(IntersectRects(rects[i], rects[j], common)) << "overlaps text " << j;
        }
    }
    EXPECT_GT(rects[0].Width(), rects[0].Height());
    EXPECT_GT(rects[2].Height(), rects[2].Width()) << "the vertical text stands upright";
    // Burst sits high in the plot and Night low low, as their values 9.5 and 0.5 say.
    EXPECT_LT(Centre(rects[0]).y(), Centre(rects[2]).y());
    EXPECT_LT(Centre(rects[2]).y(), Centre(rects[1]).y());
}
