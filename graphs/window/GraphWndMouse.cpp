// Mouse modes, rubber bands, the cursor line and the read-out of CGraphWnd.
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
    return ::ValueAtY(y, layout_.plot.top, layout_.plot.bottom, axis->visibleMinimum, axis->visibleMaximum);
}

bool CGraphWnd::ValueAtCursor(int slot, int x, int y, float& value, int& index) const
{
    index = -1;
    if (snapToSamples_) {
        const SeriesValues* values = GetSeriesValues(slot);
        return values && SampleAtTime(*values, TimeAtX(x, true), value, index);
    }
    for (int entry = 0; entry < shown_; ++entry) {
        int shownSlot;
        if (ShownEntry(entry, shownSlot) && shownSlot == slot) {
            value = ValueAtY(y, slot) + axes_[size_t(slot)]->visibleMinimum;
            return true;
        }
    }
    return false;
}

int CGraphWnd::GetEffectiveMouseMode() const
{
    if (mouseMode_ != mouseZoomXYArmed && mouseMode_ != mouseZoomXArmed && mouseMode_ != mouseZoomYArmed)
        return rememberedMode_;
    return mouseMode_;
}

GraphRect CGraphWnd::PlotClip() const
{
    return {layout_.plot.left, layout_.plot.top, layout_.plot.right, layout_.plot.bottom};
}

void CGraphWnd::DrawBand(const GraphRect& band)
{
    if (surface_ || image_.isNull()) return;
    GraphRect r{std::min(band.left, band.right), std::min(band.top, band.bottom), std::max(band.left, band.right),
                std::max(band.top, band.bottom)};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(PlotClip());
    dc.DrawFocusRects(&r, nullptr);
}

void CGraphWnd::CancelMouseMode()
{
    switch (mouseMode_) {
    case mouseZoomXYDragging:
    case mouseTextDragging:
    case mouseZoomXDragging:
    case mouseLabelDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging: DrawBand(band_); break;
    default: break;
    }
    rememberedMode_ = mouseIdle;
    SetMouseMode(mouseIdle);
}

void CGraphWnd::SetModeCursor(int which) { setCursor(Qt::CrossCursor); }

void CGraphWnd::SetTextToolCursor() { setCursor(Qt::SizeAllCursor); }

void CGraphWnd::RestoreCursor()
{
    if (rememberedMode_ != mouseMode_) {
        if (GetActiveSlot() < 0) {
            rememberedMode_ = mouseIdle;
            SetMouseMode(mouseIdle);
        } else if (rememberedMode_ == mouseZoomXYArmed || rememberedMode_ == mouseZoomXArmed ||
                   rememberedMode_ == mouseZoomYArmed) {
            SetMouseMode(rememberedMode_);
        }
    }
    switch (mouseMode_) {
    case mouseZoomXYArmed: SetModeCursor(0); break;
    case mouseZoomXArmed: SetModeCursor(2); break;
    case mouseZoomYArmed: SetModeCursor(4); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

bool CGraphWnd::OnZoomCommand(int command)
{
    int armed, dragging;
    switch (command) {
    case commandZoomXY: armed = mouseZoomXYArmed, dragging = mouseZoomXYDragging; break;
    case commandZoomX: armed = mouseZoomXArmed, dragging = mouseZoomXDragging; break;
    case commandZoomY: armed = mouseZoomYArmed, dragging = mouseZoomYDragging; break;
    case commandZoomOut: ZoomOut(); return true;
    case commandZoomFull: ZoomFull(); return true;
    default: return false;
    }
    if (mouseMode_ == armed || mouseMode_ == dragging)
        CancelMouseMode();
    else
        SetMouseMode(armed);
    return true;
}

// ---- cursor line ----

void CGraphWnd::EraseCursorLine()
{
    if (!cursorPainted_ || surface_ || image_.isNull() || cursorX_ > layout_.plot.right) {
        cursorX_ = layout_.plot.right + 1;
        return;
    }
    const GraphRect line{cursorX_, layout_.plot.top - 1, layout_.plot.right + 1, ClientRect().bottom + 1};
    {
        CGraphDC dc(image_, this, ClientRect());
        dc.SetClipRect(PlotClip());
        dc.DrawFocusRects(&line, nullptr);
    }
    cursorX_ = layout_.plot.right + 1;
}

void CGraphWnd::MoveCursorLine(int x)
{
    if (surface_ || image_.isNull() || x == cursorX_) return;
    const int bottom = ClientRect().bottom + 1;
    const GraphRect line{x, layout_.plot.top - 1, layout_.plot.right + 1, bottom};
    const GraphRect old{cursorX_, layout_.plot.top - 1, layout_.plot.right + 1, bottom};
    CGraphDC dc(image_, this, ClientRect());
    dc.SetClipRect(PlotClip());
    dc.DrawFocusRects(&line, cursorX_ <= layout_.plot.right ? &old : nullptr);
    cursorX_ = x;
}

// ---- mouse ----

bool CGraphWnd::InsidePlot(int x, int y) const
{
    const GraphRect& p = layout_.plot;
    return x >= p.left && x <= p.right && y >= p.top && y <= p.bottom;
}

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
    if (!InsidePlot(p.x(), p.y())) setCursor(Qt::ArrowCursor);
    OnMouseMove(p.x(), p.y());
}

void CGraphWnd::SetPlotCursor()
{
    switch (mouseMode_) {
    case mouseZoomXYArmed: SetModeCursor(0); break;
    case mouseZoomXYDragging: SetModeCursor(1); break;
    case mouseTextTool: SetTextToolCursor(); break;
    case mouseZoomXArmed: SetModeCursor(2); break;
    case mouseZoomXDragging: SetModeCursor(3); break;
    case mouseZoomYArmed: SetModeCursor(4); break;
    case mouseZoomYDragging: SetModeCursor(5); break;
    case mouseRangeArmed:
    case mouseRangeDragging: setCursor(Qt::CrossCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void CGraphWnd::OnLeftButtonDown(int x, int y)
{
    if (!IsInteractive()) {
        SetMouseMode(mouseIdle);
        return;
    }
    if (!InsidePlot(x, y)) return;
    SetPlotCursor();
    if (mouseMode_ == mouseZoomXYArmed || mouseMode_ == mouseZoomXArmed || mouseMode_ == mouseZoomYArmed ||
        mouseMode_ == mouseRangeArmed)
        rememberedMode_ = mouseMode_;
    else {
        if (textAnnotations_ && HitTestText(x, y) > 0) {
            EraseCursorLine();
            SetMouseMode(mouseTextDragging);
            DrawBand(band_);
        } else if (mouseMode_ == mouseIdle && HitTestLineLabel(x, y) >= 0) {
            EraseCursorLine();
            SetMouseMode(mouseLabelDragging);
            DrawBand(band_);
        }
        if (mouseMode_ == mouseIdle) SetMouseMode(rememberedMode_);
    }
    const GraphRect& p = layout_.plot;
    switch (mouseMode_) {
    case mouseZoomXYArmed:
        EraseCursorLine();
        band_ = {x, y, x, y};
        SetMouseMode(mouseZoomXYDragging);
        DrawBand(band_);
        break;
    case mouseZoomXArmed:
    case mouseRangeArmed:
        EraseCursorLine();
        band_ = {x, p.top - 1, x, p.bottom + 1};
        SetMouseMode(mouseMode_ == mouseZoomXArmed ? mouseZoomXDragging : mouseRangeDragging);
        DrawBand(band_);
        break;
    case mouseZoomYArmed:
        EraseCursorLine();
        band_ = {p.left - 1, y, p.right + 1, y};
        SetMouseMode(mouseZoomYDragging);
        DrawBand(band_);
        break;
    default: break;
    }
    SetPlotCursor();
}

void CGraphWnd::OnMouseMove(int x, int y)
{
    if (!IsInteractive() || !InsidePlot(x, y) || GetActiveSlot() < 0) return;
    SetPlotCursor();
    const int32_t t = TimeAtX(x, snapToSamples_);
    OnCursorTime(t);
    for (int entry = 0; entry < shown_; ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        float value = 0;
        int index = -1;
        const bool found = ValueAtCursor(slot, x, y, value, index);
        const SeriesValues& values = series_[size_t(slot)]->Values();
        OnCursorValue(slot, value, values.valueFormat, found, &values, index);
    }
    switch (mouseMode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging:
        DrawBand(band_);
        if (mouseMode_ != mouseZoomYDragging) band_.right = x;
        if (mouseMode_ == mouseZoomXYDragging || mouseMode_ == mouseZoomYDragging) band_.bottom = y;
        DrawBand(band_);
        break;
    case mouseTextDragging:
    case mouseLabelDragging:
        DrawBand(band_);
        MoveDragRect(x, y);
        DrawBand(band_);
        break;
    default:
        if (cursorLineOn_ && cursorPainted_)
            MoveCursorLine(snapToSamples_ ? int(XOfTime(t, View())) : x);
        break;
    }
}

void CGraphWnd::ZoomToBand()
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    const int32_t x1 = TimeAtX(band_.left, true), x2 = TimeAtX(band_.right, true);
    float yMin = active->visibleMinimum, yMax = active->visibleMaximum;
    if (mouseMode_ != mouseZoomXDragging) {
        const int bottom = std::max(band_.top, band_.bottom), top = std::min(band_.top, band_.bottom);
        yMin = ValueAtY(bottom, -1) + active->visibleMinimum;
        yMax = ValueAtY(top, -1) + active->visibleMinimum;
    }
    ZoomTo(x1, x2, yMin, yMax);
}

void CGraphWnd::OnLeftButtonUp(int x, int y)
{
    if (!InsidePlot(x, y)) {
        if (!IsInteractive()) return;
        for (int panel = 0; panel < 4; ++panel) {
            const GraphRect& r = layout_.panels[size_t(panel)];
            if (sidePanelSizes_[size_t(panel)] > 0 && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                OnSidePanelClick(panel, x, y);
        }
        return;
    }
    const GraphRect& p = layout_.plot;
    switch (mouseMode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging: {
        if (band_.left == band_.right || band_.top == band_.bottom) return;
        DrawBand(band_);
        if (mouseMode_ == mouseZoomXDragging) band_.top = p.top, band_.bottom = p.bottom;
        if (mouseMode_ == mouseZoomYDragging) band_.left = p.left, band_.right = p.right;
        ZoomToBand();
        SetMouseMode(mouseIdle);
        RestoreCursor();
        break;
    }
    case mouseTextTool:
        EraseCursorLine();
        SetMouseMode(mouseIdle);
        RestoreCursor();
        if (const SeriesAxis* active = GetSeriesAxis(-1))
            OnTextToolClick(TimeAtX(x, true), ValueAtY(y, -1) + active->visibleMinimum);
        break;
    case mouseTextDragging:
        SetMouseMode(mouseIdle);
        DrawBand(band_);
        EndTextDrag();
        break;
    case mouseLabelDragging:
        SetMouseMode(mouseIdle);
        DrawBand(band_);
        EndLabelDrag();
        break;
    case mouseRangeDragging:
        if (band_.left == band_.right || band_.top == band_.bottom) return;
        DrawBand(band_);
        SetMouseMode(mouseIdle);
        RestoreCursor();
        band_.top = p.top, band_.bottom = p.bottom;
        break;
    default: break;
    }
}

void CGraphWnd::OnRightButtonDown(int x, int y)
{
    if (!InsidePlot(x, y)) return;
    switch (mouseMode_) {
    case mouseIdle:
    case mouseZoomXYArmed:
    case mouseTextTool:
    case mouseZoomXArmed:
    case mouseZoomYArmed:
    case mouseRangeArmed:
        OnMouseMove(x, y);
        OpenPopupMenu(TimeAtX(x, snapToSamples_), x, y);
        break;
    default: DrawBand(band_); break;
    }
    SetMouseMode(mouseIdle);
    RestoreCursor();
    RunPendingPopupItem();
}
