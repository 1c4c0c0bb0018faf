// What the pointer has CGraphWnd draw, the cursor line's moves, the mouse events handed to
// the interaction and the Graph Select command.
#include <QMouseEvent>
#include <algorithm>

#include "graphs/window/items/CursorLine.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/GraphWnd.h"

void CGraphWnd::XorRect(const GraphRect& rect)
{
    // XOR lands on the picture the user sees: one a change left stale is drawn first.
    if (!surface_) BringImageUpToDate();
    if (surface_ || image_.isNull()) return;
    GraphRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(plot_.layout.plot);
    dc.DrawFocusRects(&r, nullptr);
}

void CGraphWnd::MoveCursorLine(int x)
{
    if (!options_.cursorLine || !cursorPainted_) return;
    if (!surface_) BringImageUpToDate();
    if (options_.snapToSamples) x = int(XOfTime(plot_.TimeAtX(x, true), plot_.MapX().View()));
    if (surface_ || image_.isNull() || x == plot_.cursorX) return;
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::MoveTo(dc, plot_, ClientRect(), x);
}

void CGraphWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        interaction_.LeftButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        interaction_.RightButtonDown(p.x(), p.y());
}

void CGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) interaction_.LeftButtonUp(p.x(), p.y());
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    interaction_.MouseMove(p.x(), p.y());
}

void CGraphWnd::OnSelectGraphCommand(int slot)
{
    if (slot < 0 || slot >= plot_.SlotCount()) return;
    SetActiveSeries(slot);
}
