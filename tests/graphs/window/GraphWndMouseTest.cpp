/*
 * Checks mouse drags on a graph window by comparing its backing image before and during a drag: a
 * zoom band or a dragged text rectangle may change only the pixels on its own outline. The fixture
 * shows an 800 by 500 window holding one sine-shaped series of 96 samples and paints it once.
 * Tests set a command or mode through Interaction, send presses, moves and releases with QTest,
 * and read back the mouse mode, the band or drag rectangle, and the plot extent.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kStart = 1740787200 + 900;  // 2025-03-01 00:15, the first sample
constexpr int32_t kInterval = 900;

// Values follow 5 + 4·sin(i/6), so they stay between 1 and 9, inside the fixed 0 to 10 range; i =
// 0 gives 5.
std::unique_ptr<CGraphSeries> WaveSeries(int count)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = count;
    v.interval = kInterval;
    v.start = kStart;
    v.end = kStart + kInterval * count;
    v.values.resize(size_t(count));
    for (int i = 0; i < count; ++i) v.values[size_t(i)] = float(5 + 4 * std::sin(i / 6.0));
    v.minimum = 0;
    v.maximum = 10;
    return series;
}

void SaveShot(const QImage& image, const char* name)
{
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) image.save(QString(shots) + "/" + name);
}

// The pixels of a that differ from b, inside r.
int Differences(const QImage& a, const QImage& b, const GraphRect& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// Every differing pixel of a and b lies on the edges of r, which is drawn as a focus
// rectangle: nothing else changed.
bool OnlyEdgesDiffer(const QImage& a, const QImage& b, const GraphRect& r)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            const bool column = (x == r.left || x == r.right - 1) && y >= r.top && y < r.bottom;
            const bool row = (y == r.top || y == r.bottom - 1) && x >= r.left && x < r.right;
            if (!column && !row) return false;
        }
    return true;
}

// Puts the smaller coordinates first, because the band keeps the press point as its first corner
// and the pointer as its second, as the band check shows.
GraphRect Normalised(const GraphRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

class GraphWndMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        wnd_ = std::make_unique<CGraphWnd>();
        wnd_->resize(800, 500);
        wnd_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd_.get()));
        int slot = -1;
        wnd_->Slots().AddSeries(WaveSeries(96), slot);
        wnd_->RescaleAxes();
        wnd_->RepaintNow();
    }

    QPoint PlotPoint(double fx, double fy) const
    {
        const GraphRect& p = wnd_->Plot().layout.plot;
        return QPoint(p.left + int(fx * p.Width()), p.top + int(fy * p.Height()));
    }

    std::unique_ptr<CGraphWnd> wnd_;
};

}  // namespace

TEST_F(GraphWndMouseTest, ZoomBandFollowsTheMouseOnTheImageAndTheReleaseZooms)
{
    // copy() takes a snapshot; BackingImage is compared later after the drag has drawn on it.
    const QImage before = wnd_->BackingImage().copy();
    const QPoint a = PlotPoint(0.2, 0.2), b = PlotPoint(0.55, 0.7);
    // The expected times are read before the zoom, because afterwards TimeAtX maps x against the
    // new visible range.
    const int32_t x1 = wnd_->Plot().TimeAtX(a.x(), true), x2 = wnd_->Plot().TimeAtX(b.x(), true);
    wnd_->Interaction().OnZoomCommand(commandZoomXY);
    QTest::mousePress(wnd_.get(), Qt::LeftButton, {}, a);
    QTest::mouseMove(wnd_.get(), b);
    ASSERT_EQ(wnd_->Interaction().MouseModes().Mode(), mouseZoomXYDragging);
    const GraphRect band = wnd_->Interaction().MouseModes().Band().Rect();
    EXPECT_EQ(band, (GraphRect{a.x(), a.y(), b.x(), b.y()}));

    const QImage dragging = wnd_->BackingImage().copy();
    SaveShot(wnd_->grab().toImage(), "graph-zoom-band.png");
    const GraphRect shown = Normalised(band);
    // More differing pixels than the band is wide shows that at least one edge was drawn.
    EXPECT_GT(Differences(dragging, before, shown), shown.Width()) << "the band's edges are on the image";
    EXPECT_TRUE(OnlyEdgesDiffer(dragging, before, shown)) << "only the band was drawn";

    QTest::mouseRelease(wnd_.get(), Qt::LeftButton, {}, b);
    EXPECT_EQ(wnd_->Plot().extent.visibleStart, x1);
    EXPECT_EQ(wnd_->Plot().extent.visibleEnd, x2);
    // After the release the mode returns to armed rather than idle, so the next drag zooms again.
    EXPECT_EQ(wnd_->Interaction().MouseModes().Mode(), mouseZoomXYArmed);
}

TEST_F(GraphWndMouseTest, RightButtonRemovesTheBandPixelForPixel)
{
    const QImage before = wnd_->BackingImage().copy();
    wnd_->Interaction().OnZoomCommand(commandZoomX);
    QTest::mousePress(wnd_.get(), Qt::LeftButton, {}, PlotPoint(0.3, 0.5));
    QTest::mouseMove(wnd_.get(), PlotPoint(0.6, 0.5));
    ASSERT_NE(wnd_->BackingImage(), before);
    // A right press during the drag must restore the image exactly as it was and keep the zoom
    // armed.
    QTest::mousePress(wnd_.get(), Qt::RightButton, {}, PlotPoint(0.6, 0.5));
    EXPECT_EQ(wnd_->BackingImage(), before);
    EXPECT_EQ(wnd_->Interaction().MouseModes().Mode(), mouseZoomXArmed) << "the zoom is armed again";
}

TEST_F(GraphWndMouseTest, TextDragMovesItsRectangleAndTheDropMovesTheText)
{
    // Places a text at sample 40 with value 7 on the active series; index 0 means it is the first
    // text.
    ASSERT_EQ(wnd_->Annotations().AddTextAnnotation("Burst main", kStart + 40 * kInterval, 7.0f, -1), 0);
    wnd_->RepaintNow();
    const GraphRect hit = wnd_->Texts().TextRects(wnd_->Plot().ActiveSlot()).at(0);
    const QPoint grab{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
    const QImage before = wnd_->BackingImage().copy();

    QTest::mousePress(wnd_.get(), Qt::LeftButton, {}, grab);
    ASSERT_EQ(wnd_->Interaction().MouseModes().Mode(), mouseTextDragging);
    // Moving the pointer by (120, 60) must shift the drag rectangle by exactly the same amount.
    const QPoint to = grab + QPoint(120, 60);
    QTest::mouseMove(wnd_.get(), to);
    const GraphRect moved = wnd_->Interaction().MouseModes().Drag().Rect();
    EXPECT_EQ(moved, (GraphRect{hit.left + 120, hit.top + 60, hit.right + 120, hit.bottom + 60}));
    const QImage dragging = wnd_->BackingImage().copy();
    SaveShot(wnd_->grab().toImage(), "graph-text-drag.png");
    EXPECT_TRUE(OnlyEdgesDiffer(dragging, before, moved)) << "the drag rectangle alone is drawn";

    const TextAnnotation was = wnd_->Plot().GetSeriesValues(-1)->annotations[0];
    QTest::mouseRelease(wnd_.get(), Qt::LeftButton, {}, to);
    const TextAnnotation& now = wnd_->Plot().GetSeriesValues(-1)->annotations[0];
    // The drop moved right and down. Since y grows downward, the text time rises, its value falls,
    // and its sample time stays. The channel is also marked as having modified annotations.
    EXPECT_GT(now.textTime, was.textTime);
    EXPECT_LT(now.value, was.value);
    EXPECT_EQ(now.sampleTime, was.sampleTime) << "the text stays with its sample";
    EXPECT_EQ(wnd_->Plot().GetSeries(-1)->Channel().annotationsModified, 1);
    wnd_->RepaintNow();
    const GraphRect redrawn = wnd_->Texts().TextRects(wnd_->Plot().ActiveSlot()).at(0);
    // The redrawn text may land up to 2 px from the dropped rectangle.
    EXPECT_NEAR(redrawn.left, moved.left, 2);
    EXPECT_NEAR(redrawn.top, moved.top, 2);
    SaveShot(wnd_->grab().toImage(), "graph-text-dropped.png");
}
