/*
 * Checks that CGraphDC draws the pixels the tests expect on a QImage, built either on the image
 * itself or on a caller's QPainter. Several tests draw the same calls both ways and require the
 * two images to be equal, so the device context's own pixel paths must agree with the painter's.
 * Others pin down exact outcomes: palette colours and tints, inclusive rectangle edges, line end
 * points, diagonal pattern tiles, XOR focus rectangles and the font and text output. The fixture
 * starts the application through TestApp before each test, because fonts and painters need it.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/raster/GraphFont.h"
#include "graphs/window/raster/Palette.h"
#include "support/QtApp.h"

namespace {

// RGB32 filled with white, so any pixel that is not pure white was drawn.
QImage WhiteImage(int w = 32, int h = 32)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Counts every pixel that is not pure white, which is the number a draw has changed on a
// WhiteImage.
int ChangedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

class GraphDCTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

// The pixels a fill changes when it draws through a device context on a caller's painter or
// on the image itself, with the given brush pattern.
template <class Fill>
int ChangedByFill(bool givenPainter, int pattern, Fill&& fill)
{
    QImage image = WhiteImage();
    QPainter painter;
    // The optional lets the dc be built on either target. It is reset before painter.end(), so the
    // dc that draws through the painter is gone before the painter stops.
    std::optional<CGraphDC> dc;
    if (givenPainter) {
        painter.begin(&image);
        dc.emplace(painter);
    } else {
        dc.emplace(image, nullptr, GraphRect{});
    }
    dc->SetFillPattern(pattern);
    fill(*dc);
    dc.reset();
    if (painter.isActive()) painter.end();
    return ChangedPixels(image);
}

}  // namespace

TEST_F(GraphDCTest, PaletteIndicesOutsideTheTableDrawLightGrey)
{
    // 16, 255 and -1 all lie outside the table and must fall back to light grey (224, 224, 224),
    // while index 5 inside it gives purple.
    for (int index : {16, 255, -1}) {
        QImage image = WhiteImage();
        {
            CGraphDC dc(image, nullptr, {});
            dc.SetBrushColorIndex(index);
            dc.DrawRect(2, 2, 5, 5, 0, true);
        }
        EXPECT_EQ(image.pixel(3, 3), qRgb(224, 224, 224)) << index;
    }
    EXPECT_EQ(GetPaletteRgb(5), qRgb(128, 0, 128));
}

TEST_F(GraphDCTest, TintsGoPartWayToWhite)
{
    // Level 2 halves each channel's distance to white, rounding down. Index 1's (0, 0, 128)
    // becomes (127, 127, 191), and purple (128, 0, 128) tinted twice goes to (191, 127, 191) and
    // then (223, 191, 223).
    EXPECT_EQ(GetTintColor(15, 2), qRgb(255, 255, 255));
    EXPECT_EQ(GetTintColor(1, 2), qRgb(127, 127, 191));
    EXPECT_EQ(GetTintColor(GetTintColor(5, 2), 2), qRgb(223, 191, 223));
}

TEST_F(GraphDCTest, RectangleOfOnePixelFillsOnePixel)
{
    QImage image = WhiteImage();
    {
        CGraphDC dc(image, nullptr, {});
        dc.SetBrushColorIndex(0);
        // Both corners are the same point, and because corners are inclusive exactly that one
        // pixel is filled.
        dc.DrawRect(7, 9, 7, 9, 0, true);
    }
    EXPECT_EQ(ChangedPixels(image), 1);
    EXPECT_EQ(image.pixel(7, 9), qRgb(0, 0, 0));
}

TEST_F(GraphDCTest, FillsOnTheBackingImageMatchThePainters)
{
    // The backing image takes plain fills straight into its pixels; a painter of the same
    // image must give the same pixels, inside and across the clip.
    std::vector<ColumnRun> runs;
    // Each column from 2 to 59 gets one run of x, top and bottom, spread by the modular
    // expressions so that the runs differ from column to column.
    for (int x = 2; x < 60; ++x) runs.push_back({x, 5 + (x * 7) % 13, 30 + (x * 5) % 17});
    runs.push_back({10, 40, 44});   // a second run of a column, apart from the first
    runs.push_back({11, 20, 46});   // one that reaches over the first
    runs.push_back({70, -10, 90});  // through the whole height
    runs.push_back({-3, 0, 10});    // left of the image
    runs.push_back({20, 40, 36});   // empty: its top below its bottom
    struct Case {
        const char* name;
        GraphRect clip;
    } cases[] = {{"whole image", {0, 0, 80, 48}}, {"clipped", {12, 8, 55, 33}}, {"clip outside", {90, 0, 100, 48}}};
    for (const Case& c : cases) {
        QImage own = WhiteImage(80, 48), painted = WhiteImage(80, 48);
        auto draw = [&](CGraphDC& dc) {
            dc.SetClipRect(c.clip);
            dc.SetBrushColorIndex(4);
            dc.FillColumns(runs);
            dc.SetBrushColorIndex(9);
            dc.DrawRect(30, 2, 75, 12, 0, true);
            dc.DrawRect(40, 45, 36, 20, 0, true);  // corners given the other way round
        };
        {
            CGraphDC dc(own, nullptr, {});
            draw(dc);
        }
        {
            QPainter painter(&painted);
            CGraphDC dc(painter);
            draw(dc);
        }
        // Painting must change nothing exactly when the clip starts right of the image's 80
        // columns.
        EXPECT_EQ(ChangedPixels(painted) == 0, c.clip.left >= 80) << c.name;
        EXPECT_TRUE(own == painted) << c.name;
    }
}

TEST_F(GraphDCTest, FillsAroundAHoleAndUnderAColumnPolygonAsThePainterDoes)
{
    // A dense filled line's polygon: columns left to right, closed on the base row.
    std::vector<QPoint> polygon;
    // Four points per column, with y in -6..53, so some points lie above the image and some below
    // its 48 rows. The last two points close the shape along row 24.
    for (int x = 8; x < 70; ++x)
        for (int k = 0; k < 4; ++k) polygon.push_back({x, (x * 37 + k * 53) % 60 - 6});
    polygon.push_back({69, 24});
    polygon.push_back({8, 24});
    struct Case {
        const char* name;
        GraphRect area;
        GraphRect hole;
        GraphRect clip;
    } cases[] = {
        {"hole inside", {0, 0, 79, 47}, {10, 6, 60, 40}, {0, 0, 80, 48}},
        {"hole over an edge, clipped", {5, 5, 70, 40}, {50, 0, 90, 20}, {12, 8, 55, 33}},
        {"hole outside the area", {5, 5, 30, 40}, {50, 10, 60, 20}, {0, 0, 80, 48}},
        {"hole over the whole area", {5, 5, 30, 40}, {0, 0, 79, 47}, {0, 0, 80, 48}},
    };
    for (const Case& c : cases) {
        QImage own = WhiteImage(80, 48), painted = WhiteImage(80, 48);
        auto draw = [&](CGraphDC& dc) {
            dc.SetClipRect(c.clip);
            dc.SetBrushColorIndex(9);
            dc.FillAround(c.area, c.hole);
            dc.DrawColorShape(polygon.data(), int(polygon.size()), penNull, GetPaletteRgb(4), GetPaletteRgb(4), true, 1);
        };
        {
            CGraphDC dc(own, nullptr, {});
            draw(dc);
        }
        {
            QPainter painter(&painted);
            CGraphDC dc(painter);
            draw(dc);
        }
        EXPECT_TRUE(own == painted) << c.name;
    }
    // With a solid pen every edge, the closing ones too, is drawn over the fill.
    QImage own = WhiteImage(80, 48), reference = WhiteImage(80, 48);
    {
        CGraphDC dc(own, nullptr, {});
        dc.DrawColorShape(polygon.data(), int(polygon.size()), penSolid, GetPaletteRgb(4), GetPaletteRgb(4), true, 1);
    }
    {
        QPainter painter(&reference);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(GetPaletteRgb(4)));
        // The reference fills with the even-odd rule and then draws every edge, including the one
        // from the last point back to the first.
        painter.drawPolygon(polygon.data(), int(polygon.size()), Qt::OddEvenFill);
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        RasterLine(reference, a.x(), a.y(), b.x(), b.y(), GetPaletteRgb(4), {0, 0, 80, 48});
    }
    EXPECT_TRUE(own == reference);
}

TEST_F(GraphDCTest, OutlinedRectangleCoversItsEdgesInclusive)
{
    QImage image = WhiteImage();
    {
        CGraphDC dc(image, nullptr, {});
        dc.SetPenColorIndex(0, 1);
        dc.SetBrushColorIndex(15);
        // Columns 2..6 and rows 3..8 are 5 by 6 pixels. The outline is 2 * 5 along top and bottom
        // and 2 * 4 down the sides without the corners again, 18 in all.
        dc.DrawRect(2, 3, 6, 8, 1, false);
    }
    EXPECT_EQ(ChangedPixels(image), 2 * 5 + 2 * 4);
    for (auto [x, y] : {std::pair{2, 3}, {6, 3}, {2, 8}, {6, 8}}) EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
}

TEST_F(GraphDCTest, WideLineLeavesAOnePixelPenOfTheSameColour)
{
    QImage image = WhiteImage();
    // The dc is kept alive so its pen can be read after the wide line is drawn.
    CGraphDC dc(image, nullptr, {});
    dc.SetPenColorIndex(12, 1);
    dc.DrawLine(2, 10, 20, 10, 3);
    EXPECT_EQ(dc.PenWidth(), 1);
    EXPECT_EQ(dc.PenColor(), qRgb(255, 0, 0));
}

TEST_F(GraphDCTest, DenseBarsIn3DLeaveThePenAndBrushAsOneByOneOrGoOneByOne)
{
    const std::vector<ColumnRun> bars = {{4, 10, 20}, {5, 12, 18}};
    {
        QImage image = WhiteImage();
        CGraphDC dc(image, nullptr, {});
        // When the bars are filled the pen is left as the given 1 px edge colour and the brush as
        // the given face colour.
        ASSERT_TRUE(dc.FillDenseBars3D(bars, 5, 3, qRgb(0, 0, 128), qRgb(127, 127, 191)));
        EXPECT_EQ(dc.PenColor(), qRgb(0, 0, 128));
        EXPECT_EQ(dc.PenWidth(), 1);
        EXPECT_EQ(dc.BrushColor(), qRgb(127, 127, 191));
    }
    struct Case {
        const char* name;
        int pattern;
        bool givenPainter;
    } cases[] = {{"on a caller's painter", 0, true}, {"with a patterned brush", 3, false}};
    for (const Case& c : cases) {
        // On a caller's painter or with a patterned brush the call must refuse, returning false
        // and drawing nothing, so that its caller can draw the bars another way.
        const int changed = ChangedByFill(c.givenPainter, c.pattern, [&](CGraphDC& dc) {
            EXPECT_FALSE(dc.FillDenseBars3D(bars, 5, 3, qRgb(0, 0, 128), qRgb(127, 127, 191))) << c.name;
        });
        EXPECT_EQ(changed, 0) << c.name;
    }
}

TEST_F(GraphDCTest, RibbonsIn3DLeaveThePenAndBrushAsOneByOneOrGoOneByOne)
{
    const std::vector<RibbonFace> faces = {{4, 10, 6, 20, qRgb(127, 127, 191)}, {6, 20, 9, 12, qRgb(63, 63, 159)}};
    {
        QImage image = WhiteImage();
        CGraphDC dc(image, nullptr, {});
        ASSERT_TRUE(dc.FillRibbon3D(faces, 5, 3, qRgb(0, 0, 128)));
        EXPECT_EQ(dc.PenColor(), qRgb(0, 0, 128));
        EXPECT_EQ(dc.PenWidth(), 1);
        // The brush is left as the fill of the last face.
        EXPECT_EQ(dc.BrushColor(), qRgb(63, 63, 159));
    }
    struct Case {
        const char* name;
        int pattern;
        bool givenPainter;
        QRgb fill;
    } cases[] = {{"on a caller's painter", 0, true, qRgb(127, 127, 191)},
                 {"with a patterned brush", 3, false, qRgb(127, 127, 191)},
                 {"with a see-through fill", 0, false, qRgba(127, 127, 191, 128)}};
    // Only the second face's fill differs from case to case, so each case tests one reason for
    // refusing: a caller's painter, a pattern or a fill that is partly transparent.
    for (const Case& c : cases) {
        std::vector<RibbonFace> tinted = faces;
        tinted[1].fill = c.fill;
        const int changed = ChangedByFill(c.givenPainter, c.pattern, [&](CGraphDC& dc) {
            EXPECT_FALSE(dc.FillRibbon3D(tinted, 5, 3, qRgb(0, 0, 128))) << c.name;
        });
        EXPECT_EQ(changed, 0) << c.name;
    }
}

TEST_F(GraphDCTest, LinesSetTheFirstPointAndNotTheLastInEveryDirection)
{
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{2, 5, 10, 5}, {10, 5, 2, 5}, {5, 2, 5, 10}, {5, 10, 5, 2}, {2, 2, 10, 7}, {10, 7, 2, 2}};
    for (const Case& c : cases) {
        QImage image = WhiteImage();
        {
            CGraphDC dc(image, nullptr, {});
            dc.SetPenColorIndex(0, 1);
            dc.DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
        }
        EXPECT_EQ(image.pixel(c.x1, c.y1), qRgb(0, 0, 0)) << c.x1 << "," << c.y1;
        EXPECT_EQ(image.pixel(c.x2, c.y2), qRgb(255, 255, 255)) << c.x2 << "," << c.y2;
        // A line sets as many pixels as its longer axis spans, the first end but not the last: (2,
        // 2) to (10, 7) sets 8.
        EXPECT_EQ(ChangedPixels(image), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    }
}

TEST_F(GraphDCTest, DiagonalPatternsFillAsTheirTilesTopRowFirst)
{
    // Rows top to bottom, left pixel first; set bits take the pen colour.
    const char* tiles[2][8] = {
        {"00100010", "00010001", "10001000", "01000100", "00100010", "00010001", "10001000", "01000100"},
        {"00100010", "01000100", "10001000", "00010001", "00100010", "01000100", "10001000", "00010001"},
    };
    // Patterns 3 and 4 are 8 by 8 tiles laid from the image origin. Over 24 by 24 each tile
    // repeats three times in each direction, set bits in the pen's black and clear bits in brush
    // 15's white.
    for (int t = 0; t < 2; ++t) {
        QImage image = WhiteImage(24, 24);
        {
            CGraphDC dc(image, nullptr, {});
            dc.SetPenColorIndex(0, 1);
            dc.SetBrushColorIndex(15);
            dc.SetFillPattern(3 + t);
            dc.DrawRect(0, 0, 23, 23, 0, true);
        }
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool set = tiles[t][y % 8][x % 8] == '1';
                ASSERT_EQ(image.pixel(x, y), set ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "pattern " << 3 + t << " at " << x << "," << y;
            }
    }
}

TEST_F(GraphDCTest, FocusRectangleDrawnTwiceLeavesTheImageAsItWas)
{
    QImage image = WhiteImage(40, 40);
    {
        CGraphDC dc(image, nullptr, {});
        dc.SetBrushColorIndex(3);
        dc.DrawRect(5, 5, 30, 20, 0, true);
    }
    const QImage before = image.copy();
    const GraphRect rect{3, 4, 25, 33};
    {
        CGraphDC dc(image, nullptr, {});
        dc.DrawFocusRects(&rect, nullptr);
    }
    EXPECT_NE(image, before);
    // Pixel (4, 4) lies on the rectangle's top edge over white, and XOR turns it black. Its
    // neighbour (5, 4) is skipped by the alternating dots.
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 0)) << "white XOR white";
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 255, 255)) << "alternate pixels";
    {
        CGraphDC dc(image, nullptr, {});
        dc.DrawFocusRects(&rect, nullptr);
    }
    // XOR drawn twice undoes itself, so the image must equal the copy taken before.
    EXPECT_EQ(image, before);
}

TEST_F(GraphDCTest, FocusRectangleStaysInsideTheClip)
{
    QImage image = WhiteImage(40, 40);
    {
        CGraphDC dc(image, nullptr, {});
        dc.SetClipRect({10, 10, 20, 20});
        const GraphRect line{12, 9, 21, 41};
        // Only the left edge x = 12 lies inside the clip 10..20. Its rows 10..19 with every other
        // pixel set give the 5 changed pixels below.
        dc.DrawFocusRects(&line, nullptr);
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                EXPECT_EQ(x, 12) << "only the left edge shows inside the clip";
                EXPECT_TRUE(y >= 10 && y < 20);
            }
    EXPECT_EQ(ChangedPixels(image), 5);
}

TEST_F(GraphDCTest, ArialOfHeightFourteenIsLiberationSansAtTwelvePixels)
{
    TestApp();
    // The expected family, pixel size 12, digit advance 7 and height 14 fix the font's metrics
    // exactly.
    const QFont font = MakeGraphFont("Arial", FontDescription{}, 14);
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), 12);
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance('8'), 7);
    EXPECT_EQ(metrics.height(), 14);
}

TEST_F(GraphDCTest, TextIsDrawnInExactlyItsColour)
{
    QImage image = WhiteImage(80, 30);
    {
        CGraphDC dc(image, nullptr, {});
        dc.SelectFont(MakeGraphFont("Arial", {}, 14));
        dc.SetPenColorIndex(4, 1);
        dc.WriteText(2, 2, "Tarnel 08", false);
    }
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(255, 255, 255)) continue;
            // Every inked pixel must be exactly index 4's (128, 0, 0). A blended edge pixel would
            // fail here.
            EXPECT_EQ(c, qRgb(128, 0, 0));
            ++ink;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(GraphDCTest, RotatedTextReadsUpwardInsideItsBox)
{
    QImage image = WhiteImage(60, 120);
    GraphRect extent;
    {
        CGraphDC dc(image, nullptr, {});
        dc.SelectFont(MakeGraphFont("Arial", {}, 14));
        dc.SetPenColorIndex(0, 1);
        extent = dc.GetTextExtent("Pressure");
        // The text is anchored at (20, 100) and runs upward, so its ink must fit in x from 20 to
        // 20 plus the text height and in y from 100 minus the text width up to 100.
        dc.WriteRotatedText(20, 100, "Pressure");
    }
    int inkTop = 1000, inkBottom = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            EXPECT_GE(x, 20);
            EXPECT_LT(x, 20 + extent.Height());
            EXPECT_GE(y, 100 - extent.Width());
            EXPECT_LE(y, 100);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
        }
    // Ink spread over more than half the text width vertically shows that the text runs along the
    // column rather than across it.
    EXPECT_GT(inkBottom - inkTop, extent.Width() / 2) << "the text runs along the column";
}
