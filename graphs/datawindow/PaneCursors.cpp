/*
 * Paints each mode cursor into a transparent 32-pixel image. The text tool gets a beam, armed
 * zooms get a lens with small stretch marks inside, and drags or any other mode get the stretch
 * marks with a bar or square. Strokes are black over a wider white edge. The hot spot is the lens
 * centre for lenses and the image centre point otherwise.
 */
#include "graphs/datawindow/PaneCursors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {

// The lens sits off the image centre, leaving room for the handle down to the lower right corner.
constexpr QPoint kLensCentre{12, 12};
constexpr int kLensRadius = 8;
constexpr QPoint kCentre{15, 15};

enum class Stretch { none, horizontal, vertical, both };

Stretch StretchOf(ModeCursor cursor)
{
    switch (cursor) {
    case ModeCursor::zoomXYArmed:
    case ModeCursor::zoomXYDragging: return Stretch::both;
    case ModeCursor::zoomXArmed:
    case ModeCursor::zoomXDragging: return Stretch::horizontal;
    case ModeCursor::zoomYArmed:
    case ModeCursor::zoomYDragging: return Stretch::vertical;
    case ModeCursor::textTool:
    case ModeCursor::cross:
    case ModeCursor::arrow: break;
    }
    // Text tool, cross and arrow have no stretch; DrawStretch then draws only its square.
    return Stretch::none;
}

bool IsLens(ModeCursor cursor)
{
    return cursor == ModeCursor::zoomXYArmed || cursor == ModeCursor::zoomXArmed || cursor == ModeCursor::zoomYArmed;
}

// A double arrow from a to b, both ends with heads of `head` pixels.
QPainterPath DoubleArrow(QPoint a, QPoint b, int head)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    // Equal y means horizontal, so a and b at the same point also count as horizontal.
    const bool horizontal = a.y() == b.y();
    for (const auto& [tip, sign] : {std::pair{a, 1}, std::pair{b, -1}}) {
        // Each head opens from its tip toward the other end. For a horizontal arrow with a=(4,15)
        // and head 4, the strokes run (8,11)-(4,15)-(8,19); b uses sign -1 and opens the other
        // way.
        const QPoint side1 = horizontal ? QPoint(sign * head, -head) : QPoint(-head, sign * head);
        const QPoint side2 = horizontal ? QPoint(sign * head, head) : QPoint(head, sign * head);
        path.moveTo(tip + side1);
        path.lineTo(tip);
        path.lineTo(tip + side2);
    }
    return path;
}

// The stretch marks drawn around a centre within `reach` pixels.
QPainterPath StretchMarks(Stretch stretch, QPoint c, int reach, int head)
{
    QPainterPath path;
    if (stretch == Stretch::horizontal || stretch == Stretch::both)
        path.addPath(DoubleArrow(c - QPoint(reach, 0), c + QPoint(reach, 0), head));
    if (stretch == Stretch::vertical || stretch == Stretch::both)
        path.addPath(DoubleArrow(c - QPoint(0, reach), c + QPoint(0, reach), head));
    return path;
}

// Strokes a path white and wide first, then black, so it shows on any ground.
void StrokeWithEdge(QPainter& p, const QPainterPath& path, int width)
{
    // The white pen is two pixels wider, leaving a one-pixel white rim on each side of the black
    // stroke.
    p.strokePath(path, QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.strokePath(path, QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void DrawLens(QPainter& p, Stretch stretch)
{
    QPainterPath handle;
    // The handle starts just outside the lens rim and is drawn first, so the filled white lens
    // covers its inner end.
    handle.moveTo(kLensCentre + QPoint(6, 6));
    handle.lineTo(QPoint(28, 28));
    StrokeWithEdge(p, handle, 3);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(kLensCentre, kLensRadius, kLensRadius);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kLensCentre, kLensRadius, kLensRadius);
    // The marks reach 4 pixels with 2-pixel heads, which keeps them inside the lens' radius of 8.
    p.strokePath(StretchMarks(stretch, kLensCentre, 4, 2), QPen(Qt::black, 1));
}

void DrawStretch(QPainter& p, Stretch stretch)
{
    StrokeWithEdge(p, StretchMarks(stretch, kCentre, 11, 4), 1);
    // The bar the band is stretched from, across the arrows.
    QPainterPath bar;
    if (stretch == Stretch::horizontal) {
        bar.moveTo(kCentre - QPoint(0, 7));
        bar.lineTo(kCentre + QPoint(0, 7));
    } else if (stretch == Stretch::vertical) {
        bar.moveTo(kCentre - QPoint(7, 0));
        bar.lineTo(kCentre + QPoint(7, 0));
    } else {
        // Both and none share this square, four pixels each way from the centre.
        bar.addRect(QRect(kCentre - QPoint(4, 4), kCentre + QPoint(4, 4)));
    }
    StrokeWithEdge(p, bar, 1);
}

void DrawBeam(QPainter& p)
{
    QPainterPath beam;
    beam.moveTo(kCentre - QPoint(0, 9));
    beam.lineTo(kCentre + QPoint(0, 9));
    // Crossbars sit at both ends of the beam, four pixels to each side.
    for (const int dy : {-9, 9}) {
        beam.moveTo(kCentre + QPoint(-4, dy));
        beam.lineTo(kCentre + QPoint(4, dy));
    }
    // The letter T beside it: a text goes where the beam points.
    beam.moveTo(kCentre + QPoint(6, 4));
    beam.lineTo(kCentre + QPoint(14, 4));
    beam.moveTo(kCentre + QPoint(10, 4));
    beam.lineTo(kCentre + QPoint(10, 14));
    StrokeWithEdge(p, beam, 1);
}

}  // namespace

QPixmap PaneCursorPixmap(ModeCursor cursor)
{
    QImage image(kPaneCursorSize, kPaneCursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // With antialiasing off, every stroke lands on whole pixels, so the cursor has only black,
    // white and clear pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (cursor == ModeCursor::textTool)
        DrawBeam(p);
    else if (IsLens(cursor))
        DrawLens(p, StretchOf(cursor));
    else
        DrawStretch(p, StretchOf(cursor));
    // The painter must finish before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

// Text tool, cross and arrow use the image centre, like the stretch cursors.
QPoint PaneCursorHotSpot(ModeCursor cursor) { return IsLens(cursor) ? kLensCentre : kCentre; }

QCursor MakePaneCursor(ModeCursor cursor)
{
    const QPoint hot = PaneCursorHotSpot(cursor);
    return QCursor(PaneCursorPixmap(cursor), hot.x(), hot.y());
}
