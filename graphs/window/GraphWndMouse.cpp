// What the pointer has CGraphWnd draw, the cursor line's moves, the mouse events handed to
// the interaction and the Graph Select command.
#include <QMouseEvent>
#include <algorithm>

#include "graphs/window/GraphWndParts.h"
#include "graphs/window/items/CursorLine.h"
#include "graphs/window/raster/GraphDC.h"

void CGraphWnd::XorRect(const GraphRect& rect)
{
    // XOR lands on the picture the user sees: one a change left stale is drawn first.
    if (!surface_) BringImageUpToDate();
    if (surface_ || image_.isNull()) return;
    GraphRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(parts_->plot.layout.plot);
    dc.DrawFocusRects(&r, nullptr);
}

void CGraphWnd::MoveCursorLine(int x)
{
    if (!parts_->options.cursorLine || !cursorPainted_) return;
    if (!surface_) BringImageUpToDate();
    if (parts_->options.snapToSamples) x = int(XOfTime(parts_->plot.TimeAtX(x, true), parts_->plot.MapX().View()));
    if (surface_ || image_.isNull() || x == parts_->plot.cursorX) return;
    CGraphDC dc(image_, this, ClientRect());
    CursorLine::MoveTo(dc, parts_->plot, ClientRect(), x);
}

void CGraphWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        parts_->interaction.LeftButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        parts_->interaction.RightButtonDown(p.x(), p.y());
}

void CGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) parts_->interaction.LeftButtonUp(p.x(), p.y());
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    parts_->interaction.MouseMove(p.x(), p.y());
}

void CGraphWnd::OnSelectGraphCommand(int slot)
{
    if (slot < 0 || slot >= parts_->plot.SlotCount()) return;
    SetActiveSeries(slot);
}
