// The pixel read-out, the cursor line and what the mouse-mode controller has CGraphWnd do.
#include <QMouseEvent>
#include <algorithm>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"

int32_t CGraphWnd::TimeAtX(int x, bool snap) const { return ::TimeAtX(x, snap, View(), GetSeriesValues(-1)); }

float CGraphWnd::ValueAtY(int y, int slot) const
{
    const SeriesAxis* axis = GetSeriesAxis(slot);
    if (!axis) return 0;
    return ::ValueAtY(y, plot_.layout.plot.top, plot_.layout.plot.bottom, axis->visibleMinimum, axis->visibleMaximum);
}

bool CGraphWnd::ValueAtCursor(int slot, int x, int y, float& value, int& index) const
{
    index = -1;
    if (snapToSamples_) {
        const SeriesValues* values = GetSeriesValues(slot);
        return values && SampleAtTime(*values, TimeAtX(x, true), value, index);
    }
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int shownSlot;
        if (ShownEntry(entry, shownSlot) && shownSlot == slot) {
            value = ValueAtY(y, slot) + plot_.Axis(slot)->visibleMinimum;
            return true;
        }
    }
    return false;
}

GraphRect CGraphWnd::PlotClip() const
{
    return {plot_.layout.plot.left, plot_.layout.plot.top, plot_.layout.plot.right, plot_.layout.plot.bottom};
}

void CGraphWnd::XorRect(const GraphRect& rect)
{
    if (surface_ || image_.isNull()) return;
    GraphRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(PlotClip());
    dc.DrawFocusRects(&r, nullptr);
}

void CGraphWnd::ShowCursor(ModeCursor cursor)
{
    switch (cursor) {
    case ModeCursor::cross: setCursor(Qt::CrossCursor); break;
    case ModeCursor::arrow: setCursor(Qt::ArrowCursor); break;
    default: setCursor(modeCursors_[size_t(cursor)]); break;
    }
}

bool CGraphWnd::OnZoomCommand(int command)
{
    switch (command) {
    case commandZoomXY: Perform(mouse_.ToggleZoom(mouseZoomXYArmed, mouseZoomXYDragging)); return true;
    case commandZoomX: Perform(mouse_.ToggleZoom(mouseZoomXArmed, mouseZoomXDragging)); return true;
    case commandZoomY: Perform(mouse_.ToggleZoom(mouseZoomYArmed, mouseZoomYDragging)); return true;
    case commandZoomOut: ZoomOut(); return true;
    case commandZoomFull: ZoomFull(); return true;
    default: return false;
    }
}

// ---- cursor line ----

void CGraphWnd::EraseCursorLine()
{
    if (!cursorPainted_ || surface_ || image_.isNull() || cursorX_ > plot_.layout.plot.right) {
        cursorX_ = plot_.layout.plot.right + 1;
        return;
    }
    const GraphRect line{cursorX_, plot_.layout.plot.top - 1, plot_.layout.plot.right + 1, ClientRect().bottom + 1};
    {
        CGraphDC dc(image_, this, ClientRect());
        dc.SetClipRect(PlotClip());
        dc.DrawFocusRects(&line, nullptr);
    }
    cursorX_ = plot_.layout.plot.right + 1;
}

void CGraphWnd::MoveCursorLine(int x)
{
    if (!cursorLineOn_ || !cursorPainted_) return;
    if (snapToSamples_) x = int(XOfTime(TimeAtX(x, true), View()));
    if (surface_ || image_.isNull() || x == cursorX_) return;
    const int bottom = ClientRect().bottom + 1;
    const GraphRect line{x, plot_.layout.plot.top - 1, plot_.layout.plot.right + 1, bottom};
    const GraphRect old{cursorX_, plot_.layout.plot.top - 1, plot_.layout.plot.right + 1, bottom};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(PlotClip());
    dc.DrawFocusRects(&line, cursorX_ <= plot_.layout.plot.right ? &old : nullptr);
    cursorX_ = x;
}

// ---- mouse ----

void CGraphWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(p.x(), p.y());
}

void CGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) OnLeftButtonUp(p.x(), p.y());
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
}

void CGraphWnd::Perform(const MouseActions& actions)
{
    for (const MouseAction& a : actions) {
        switch (a.kind) {
        case MouseAction::eraseCursorLine: EraseCursorLine(); break;
        case MouseAction::xorRect: XorRect(a.rect); break;
        case MouseAction::reportPointer: ReportPointer(a.x, a.y); break;
        case MouseAction::moveCursorLine: MoveCursorLine(a.x); break;
        case MouseAction::zoomToBand: ZoomToBand(a.rect, a.flag); break;
        case MouseAction::textToolClick: TextToolClick(a.x, a.y); break;
        case MouseAction::grabText: texts_.HitText(a.x, a.y); break;
        case MouseAction::grabLineLabel: texts_.HitLineLabel(a.x, a.y); break;
        case MouseAction::setLabelSide: texts_.SetLabelSide(a.flag); break;
        case MouseAction::dropText:
            if (texts_.DropText(a.rect)) Redraw(redrawLabelMoved);
            break;
        case MouseAction::dropLabel:
            if (texts_.DropLabel(a.rect)) Redraw(redrawLabelMoved);
            break;
        case MouseAction::openPopupMenu: OpenPopupMenu(a.x, a.y, a.mode); break;
        case MouseAction::runChosenPopupItem:
            if (const std::optional<PopupItem> item = mouse_.TakeChosenPopupItem()) RunPopupItem(*item);
            break;
        case MouseAction::clickOutsidePlot: ClickOutsidePlot(a.x, a.y); break;
        case MouseAction::showCursor: ShowCursor(a.cursor); break;
        }
    }
}

void CGraphWnd::ReportPointer(int x, int y)
{
    OnCursorTime(TimeAtX(x, snapToSamples_));
    for (int entry = 0; entry < plot_.ShownCount(); ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        float value = 0;
        int index = -1;
        const bool found = ValueAtCursor(slot, x, y, value, index);
        const SeriesValues& values = plot_.Series(slot)->Values();
        OnCursorValue(slot, value, values.valueFormat, found, &values, index);
    }
}

void CGraphWnd::ZoomToBand(const GraphRect& band, bool keepY)
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    const int32_t x1 = TimeAtX(band.left, true), x2 = TimeAtX(band.right, true);
    float yMin = active->visibleMinimum, yMax = active->visibleMaximum;
    if (!keepY) {
        const int bottom = std::max(band.top, band.bottom), top = std::min(band.top, band.bottom);
        yMin = ValueAtY(bottom, -1) + active->visibleMinimum;
        yMax = ValueAtY(top, -1) + active->visibleMinimum;
    }
    ZoomTo(x1, x2, yMin, yMax);
}

void CGraphWnd::TextToolClick(int x, int y)
{
    if (const SeriesAxis* active = GetSeriesAxis(-1))
        OnTextToolClick(TimeAtX(x, true), ValueAtY(y, -1) + active->visibleMinimum);
}

void CGraphWnd::ClickOutsidePlot(int x, int y)
{
    for (int panel = 0; panel < 4; ++panel) {
        const GraphRect& r = plot_.layout.panels[size_t(panel)];
        if (sidePanelSizes_[size_t(panel)] > 0 && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            OnSidePanelClick(panel, x, y);
    }
}
