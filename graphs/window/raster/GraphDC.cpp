/*
 * Wraps a QPainter with graph drawing state: pen colour, width and style, brush colour, fill
 * pattern, background and clip live in members and are pushed to the painter on change. One
 * constructor opens its own painter on a backing image and on destruction ends it and asks the
 * window to repaint the update rectangle; the other borrows a painter, saving its state on entry
 * and restoring it on exit. With a backing image, opaque unpatterned fills and, where UsesOwnLines
 * holds, lines are written straight into pixels by the raster helpers; the rest goes through the
 * painter. Methods that widen the pen for one call set it back to width 1 afterwards.
 */
#include "graphs/window/raster/GraphDC.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "graphs/window/raster/LineRaster.h"
#include "graphs/window/raster/Palette.h"

namespace {

Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case penDash: return Qt::DashLine;
    case penDot: return Qt::DotLine;
    case penDashDot: return Qt::DashDotLine;
    case penDashDotDot: return Qt::DashDotDotLine;
    case penNull: return Qt::NoPen;
    // Unknown styles draw solid.
    default: return Qt::SolidLine;
    }
}

QRect QtRect(const GraphRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

CGraphDC::CGraphDC(QImage& image, QWidget* window, const GraphRect& updateRect)
    : image_(&image), window_(window), updateRect_(updateRect)
{
    ownPainter_.emplace(&image);
    painter_ = &*ownPainter_;
    clip_ = {0, 0, image.width(), image.height()};
    // Pen and brush get their defaults here so the members and the painter agree from the start.
    SetPenColorIndex(1, 1);
    SetBrushColorIndex(2);
}

CGraphDC::CGraphDC(QPainter& painter, double penScale) : painter_(&painter), penScale_(penScale > 0 ? penScale : 1)
{
    painter_->save();
    const QRect window = painter.window();
    // Converts the painter's window from width and height to right and bottom edges.
    clip_ = {window.left(), window.top(), window.left() + window.width(), window.top() + window.height()};
    SetPenColorIndex(1, 1);
    SetBrushColorIndex(2);
}

CGraphDC::~CGraphDC()
{
    if (ownPainter_) {
        ownPainter_->end();
        if (window_) window_->update(QtRect(updateRect_));
    } else {
        painter_->restore();
    }
}

void CGraphDC::ApplyPen()
{
    const double width = penWidth_ * penScale_;
    // Widths up to 1 after scaling use a zero-width cosmetic pen, one device pixel under any
    // transform. Caps follow the unscaled width, so width 1 at scale 2 draws 2 wide with flat
    // caps.
    QPen pen(QColor::fromRgb(penColour_), width <= 1 ? 0 : width, QtPenStyle(penStyle_));
    pen.setCosmetic(width <= 1);
    if (penWidth_ <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_->setPen(pen);
}

void CGraphDC::SetPen(QRgb colour, int width, int style)
{
    penColour_ = colour;
    penWidth_ = std::max(width, 1);
    penStyle_ = style;
    ApplyPen();
    // The pattern tile is built from the pen colour too, so a patterned brush is rebuilt.
    if (pattern_ >= 1 && pattern_ <= kFillPatterns) RebuildBrush();
}

void CGraphDC::SetPenColorIndex(int index, int width, int style) { SetPen(GetPaletteRgb(index), width, style); }

void CGraphDC::SetBrushColor(QRgb colour)
{
    brushColour_ = colour;
    RebuildBrush();
}

void CGraphDC::SetBrushColorIndex(int index) { SetBrushColor(GetPaletteRgb(index)); }

void CGraphDC::SetFillPattern(int pattern)
{
    // Skips the tile rebuild when nothing changes.
    if (pattern == pattern_) return;
    pattern_ = pattern;
    RebuildBrush();
}

void CGraphDC::RebuildBrush()
{
    const QImage tile = FillPatternTile(pattern_, penColour_, brushColour_);
    if (tile.isNull())
        painter_->setBrush(QBrush(QColor::fromRgb(brushColour_)));
    else
        painter_->setBrush(QBrush(tile));
    painter_->setBrushOrigin(0, 0);
}

void CGraphDC::SelectFont(const QFont& font) { painter_->setFont(font); }

void CGraphDC::SetClipRect(const GraphRect& rect)
{
    clip_ = rect;
    painter_->setClipRect(QtRect(rect));
}

void CGraphDC::Line(int x1, int y1, int x2, int y2)
{
    if (UsesOwnLines()) {
        RasterLine(*image_, x1, y1, x2, y2, penColour_, clip_);
        return;
    }
    painter_->drawLine(x1, y1, x2, y2);
}

void CGraphDC::DrawRect(int left, int top, int right, int bottom, int width, bool fill)
{
    // Corners may come in either order; right and bottom are inclusive, so a fill from left 2 to
    // right 4 is 3 pixels wide.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (fill) {
        // A plain brush on the backing image is set straight into it: a dense graph fills a
        // bar a pixel column.
        if (UsesOwnFills())
            FillRectangle(*image_, {left, top, right, bottom}, brushColour_, clip_);
        else
            painter_->fillRect(QRect(left, top, right - left + 1, bottom - top + 1), painter_->brush());
    }
    if (width <= 0) return;
    const QRgb colour = penColour_;
    const int style = penStyle_;
    if (width > 1) SetPen(colour, width, style);
    if (UsesOwnLines()) {
        RasterLine(*image_, left, top, right + 1, top, colour, clip_);
        RasterLine(*image_, left, bottom, right + 1, bottom, colour, clip_);
        RasterLine(*image_, left, top, left, bottom + 1, colour, clip_);
        RasterLine(*image_, right, top, right, bottom + 1, colour, clip_);
    } else {
        painter_->save();
        painter_->setBrush(Qt::NoBrush);
        // Drawn without a brush inside save and restore, so the fill above is not painted again
        // and the brush survives.
        painter_->drawRect(left, top, right - left, bottom - top);
        painter_->restore();
    }
    if (width > 1) SetPen(colour, 1, style);
}

void CGraphDC::FillAround(const GraphRect& a, const GraphRect& hole)
{
    GraphRect h;
    // Without overlap the whole of a is filled. Otherwise the top and bottom bands span a's width
    // and the side bands only the overlap's rows, so no pixel is filled twice.
    if (!IntersectRects(a, hole, h)) {
        DrawRect(a.left, a.top, a.right, a.bottom, 0, true);
        return;
    }
    if (h.top > a.top) DrawRect(a.left, a.top, a.right, h.top - 1, 0, true);
    if (h.bottom < a.bottom) DrawRect(a.left, h.bottom + 1, a.right, a.bottom, 0, true);
    if (h.left > a.left) DrawRect(a.left, h.top, h.left - 1, h.bottom, 0, true);
    if (h.right < a.right) DrawRect(h.right + 1, h.top, a.right, h.bottom, 0, true);
}

bool CGraphDC::UsesOwnFills() const
{
    // Direct writes replace pixels without blending, so only an opaque, unpatterned brush on a
    // backing image may take them.
    return image_ && (pattern_ < 1 || pattern_ > kFillPatterns) && qAlpha(brushColour_) == 255;
}

void CGraphDC::FillColumns(const std::vector<ColumnRun>& runs)
{
    if (UsesOwnFills()) {
        FillColumnRuns(*image_, runs, brushColour_, clip_);
        return;
    }
    for (const ColumnRun& run : runs)
        if (run.top <= run.bottom) DrawRect(run.x, run.top, run.x, run.bottom, 0, true);
}

bool CGraphDC::FillDenseBars3D(const std::vector<ColumnRun>& bars, int ex, int ey, QRgb colour, QRgb side)
{
    const bool patterned = pattern_ >= 1 && pattern_ <= kFillPatterns;
    if (!image_ || patterned || qAlpha(colour) != 255 || qAlpha(side) != 255 ||
        !::FillDenseBars3D(*image_, bars, ex, ey, colour, side, clip_))
        return false;
    SetPen(colour, 1);
    SetBrushColor(side);
    return true;
}

bool CGraphDC::FillRibbon3D(const std::vector<RibbonFace>& faces, int ex, int ey, QRgb colour)
{
    const bool patterned = pattern_ >= 1 && pattern_ <= kFillPatterns;
    const bool opaque = std::all_of(faces.begin(), faces.end(), [](const RibbonFace& f) { return qAlpha(f.fill) == 255; });
    if (!image_ || patterned || qAlpha(colour) != 255 || !opaque || faces.empty() ||
        !::FillRibbon3D(*image_, faces, ex, ey, colour, clip_))
        return false;
    SetPen(colour, 1);
    SetBrushColor(faces.back().fill);
    return true;
}

void CGraphDC::DrawLine(int x1, int y1, int x2, int y2, int width)
{
    const QRgb colour = penColour_;
    const int style = penStyle_;
    if (width > 1) SetPen(colour, width, style);
    Line(x1, y1, x2, y2);
    if (width > 1) SetPen(colour, 1, style);
}

void CGraphDC::DrawPolygon(const QPoint* points, int count, int width, bool closed)
{
    if (count < 2) return;
    const QRgb colour = penColour_;
    const int style = penStyle_;
    if (width > 1) SetPen(colour, width, style);
    if (closed) {
        // The fill comes first, directly when possible and otherwise through the painter with no
        // pen and odd-even filling, so the outline drawn next lies on top.
        if (!UsesOwnFills() || !FillColumnPolygon(*image_, points, count, brushColour_, clip_)) {
            painter_->save();
            painter_->setPen(Qt::NoPen);
            painter_->drawPolygon(points, count, Qt::OddEvenFill);
            painter_->restore();
        }
        if (UsesOwnLines()) {
            std::vector<QPoint> ring(points, points + count);
            // The first point is repeated to close the ring for the polyline.
            ring.push_back(points[0]);
            RasterPolyline(*image_, ring.data(), int(ring.size()), colour, clip_);
        } else if (style != penNull) {
            painter_->save();
            painter_->setBrush(Qt::NoBrush);
            painter_->drawPolygon(points, count);
            painter_->restore();
        }
    } else if (UsesOwnLines()) {
        RasterPolyline(*image_, points, count, colour, clip_);
    } else {
        painter_->drawPolyline(points, count);
    }
    if (width > 1) SetPen(colour, 1, style);
}

void CGraphDC::WriteText(int x, int y, const std::string& text, bool opaque)
{
    const QString s = QString::fromStdString(text);
    const QFontMetrics metrics(painter_->font());
    // y is the text's top: the background box runs advance by height from there and the baseline
    // sits at y + ascent.
    if (opaque) painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), QColor::fromRgb(background_));
    painter_->save();
    painter_->setPen(QColor::fromRgb(penColour_));
    painter_->drawText(x, y + metrics.ascent(), s);
    painter_->restore();
}

void CGraphDC::WriteRotatedText(int x, int y, const std::string& text)
{
    const QFontMetrics metrics(painter_->font());
    painter_->save();
    painter_->setPen(QColor::fromRgb(penColour_));
    painter_->translate(x, y);
    // After the -90 degree turn the text reads upwards from (x, y), its top edge on column x and
    // its body to the right.
    painter_->rotate(-90);
    painter_->drawText(0, metrics.ascent(), QString::fromStdString(text));
    painter_->restore();
}

GraphRect CGraphDC::GetTextExtent(const std::string& text) const
{
    const QFontMetrics metrics(painter_->font());
    return {0, 0, metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void CGraphDC::XorFocusRect(const GraphRect& r)
{
    // Inverts the RGB of every other pixel, by the parity of x + y, along the four edges, leaving
    // alpha; inverting again restores them, so the same rectangle drawn twice erases itself.
    const int w = r.Width(), h = r.Height();
    const QRect strips[4] = {{r.left, r.top, w, 1}, {r.left, r.bottom - 1, w, 1}, {r.left, r.top + 1, 1, h - 2},
                             {r.right - 1, r.top + 1, 1, h - 2}};
    // Strips that would cover the same pixels twice are left out.
    const bool used[4] = {true, h > 1, h > 2, h > 2 && w > 1};
    const QRect bounds = QtRect(clip_).intersected(image_->rect());
    for (int s = 0; s < 4; ++s) {
        if (!used[s]) continue;
        const QRect strip = strips[s].intersected(bounds);
        if (strip.isEmpty()) continue;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
            for (int x = strip.left(); x <= strip.right(); ++x)
                if (((x + y) & 1) == 0) line[x] ^= 0x00FFFFFF;
        }
    }
}

void CGraphDC::DrawFocusRects(const GraphRect* rect, const GraphRect* previous)
{
    if (!image_) return;
    // The previous rectangle is inverted first, erasing it, before the new one appears.
    if (previous) XorFocusRect(*previous);
    if (rect) XorFocusRect(*rect);
}

void CGraphDC::DrawPaletteShape(const QPoint* points, int count, int penStyle, int colourIndex, bool fill,
                                int penWidth)
{
    const QRgb colour = GetPaletteRgb(colourIndex);
    DrawColorShape(points, count, penStyle, colour, fill ? colour : background_, fill, penWidth);
}

void CGraphDC::DrawColorShape(const QPoint* points, int count, int penStyle, QRgb colour, QRgb background, bool fill,
                              int penWidth)
{
    const QRgb oldPen = penColour_, oldBrush = brushColour_, oldBackground = background_;
    const int oldWidth = penWidth_, oldStyle = penStyle_, oldPattern = pattern_;
    // The pattern is cleared so the shape is solid; it is restored before the brush so the rebuilt
    // brush gets its tile back.
    pattern_ = 0;
    SetPen(colour, penWidth, penStyle);
    background_ = background;
    if (fill) SetBrushColor(colour);
    // Width 1 here because the pen already has penWidth; an unfilled shape is drawn as an open
    // polyline.
    DrawPolygon(points, count, 1, fill);
    pattern_ = oldPattern;
    background_ = oldBackground;
    SetPen(oldPen, oldWidth, oldStyle);
    SetBrushColor(oldBrush);
}
