/*
 * Runs the plot's mouse modes as a state machine over mode_ and remembered_, leaving drawing,
 * zooming and text changes to the host. A band or drag rectangle is drawn in XOR when its drag
 * begins and drawn again, unchanged, before it moves or ends, which removes it. remembered_ keeps
 * an armed mode across a press so RestoreCursor can arm a zoom again after its drag.
 */
#include "graphs/window/MouseModeController.h"

bool IsArmedZoomMode(int mode)
{
    return mode == mouseZoomXYArmed || mode == mouseZoomXArmed || mode == mouseZoomYArmed;
}

bool IsDraggingMode(int mode)
{
    switch (mode) {
    case mouseZoomXYDragging:
    case mouseTextDragging:
    case mouseZoomXDragging:
    case mouseLabelDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging: return true;
    default: return false;
    }
}

// Range arming is not counted as an armed zoom here, so mouseRangeArmed yields the remembered mode
// instead.
int CMouseModeController::EffectiveMode() const { return IsArmedZoomMode(mode_) ? mode_ : remembered_; }

bool CMouseModeController::Inside(int x, int y) const
{
    const GraphRect p = host_.PlotRect();
    return x >= p.left && x <= p.right && y >= p.top && y <= p.bottom;
}

const GraphRect& CMouseModeController::ShownRect() const
{
    // Text and label drags show the drag rectangle; every other mode the band.
    return mode_ == mouseTextDragging || mode_ == mouseLabelDragging ? drag_.Rect() : band_.Rect();
}

void CMouseModeController::Cancel()
{
    // Drawing the same rectangle again in XOR removes it; remembered_ is cleared too, so
    // RestoreCursor will not arm a zoom again.
    if (IsDraggingMode(mode_)) host_.XorRect(ShownRect());
    remembered_ = mouseIdle;
    mode_ = mouseIdle;
}

void CMouseModeController::RestoreCursor()
{
    // An empty window drops both modes; otherwise only an armed zoom is taken back, so a
    // remembered range mode stays unarmed.
    if (remembered_ != mode_) {
        if (!host_.HasSeries())
            remembered_ = mode_ = mouseIdle;
        else if (IsArmedZoomMode(remembered_))
            mode_ = remembered_;
    }
    switch (mode_) {
    case mouseZoomXYArmed: host_.ShowCursor(ModeCursor::zoomXYArmed); break;
    case mouseZoomXArmed: host_.ShowCursor(ModeCursor::zoomXArmed); break;
    case mouseZoomYArmed: host_.ShowCursor(ModeCursor::zoomYArmed); break;
    default: host_.ShowCursor(ModeCursor::arrow); break;
    }
}

void CMouseModeController::ToggleZoom(int armed, int dragging)
{
    // Example: the X zoom command during an X band drag cancels it, removing the band; from any
    // other mode it arms X zoom, keeping remembered_.
    if (mode_ == armed || mode_ == dragging)
        Cancel();
    else
        mode_ = armed;
}

void CMouseModeController::ShowPlotCursor()
{
    switch (mode_) {
    case mouseZoomXYArmed: host_.ShowCursor(ModeCursor::zoomXYArmed); break;
    case mouseZoomXYDragging: host_.ShowCursor(ModeCursor::zoomXYDragging); break;
    case mouseTextTool: host_.ShowCursor(ModeCursor::textTool); break;
    case mouseZoomXArmed: host_.ShowCursor(ModeCursor::zoomXArmed); break;
    case mouseZoomXDragging: host_.ShowCursor(ModeCursor::zoomXDragging); break;
    case mouseZoomYArmed: host_.ShowCursor(ModeCursor::zoomYArmed); break;
    case mouseZoomYDragging: host_.ShowCursor(ModeCursor::zoomYDragging); break;
    case mouseRangeArmed:
    case mouseRangeDragging: host_.ShowCursor(ModeCursor::cross); break;
    default: host_.ShowCursor(ModeCursor::arrow); break;
    }
}

void CMouseModeController::BeginDrag(const DragGrab& grab, int mode, int x, int y)
{
    host_.EraseCursorLine();
    drag_.Begin(grab, x, y);
    mode_ = mode;
    host_.XorRect(drag_.Rect());
}

void CMouseModeController::BeginBand(BandKind kind, int mode, int x, int y)
{
    host_.EraseCursorLine();
    band_.Begin(kind, x, y, host_.PlotRect());
    mode_ = mode;
    host_.XorRect(band_.Rect());
}

void CMouseModeController::LeftButtonDown(int x, int y)
{
    if (!host_.IsInteractive()) {
        mode_ = mouseIdle;
        return;
    }
    if (!Inside(x, y)) return;
    ShowPlotCursor();
    // An armed mode is remembered and turned into its dragging mode below; otherwise a text under
    // the point is grabbed in any mode, and a label only from idle.
    if (IsArmedZoomMode(mode_) || mode_ == mouseRangeArmed) {
        remembered_ = mode_;
    } else {
        if (std::optional<DragGrab> text = host_.GrabText(x, y)) {
            BeginDrag(*text, mouseTextDragging, x, y);
        } else if (mode_ == mouseIdle) {
            if (std::optional<DragGrab> label = host_.GrabLineLabel(x, y))
                BeginDrag(*label, mouseLabelDragging, x, y);
        }
        // With nothing grabbed the press falls back to the remembered mode, which may start a band
        // below.
        if (mode_ == mouseIdle) mode_ = remembered_;
    }
    switch (mode_) {
    case mouseZoomXYArmed: BeginBand(BandKind::xy, mouseZoomXYDragging, x, y); break;
    case mouseZoomXArmed: BeginBand(BandKind::x, mouseZoomXDragging, x, y); break;
    case mouseRangeArmed: BeginBand(BandKind::range, mouseRangeDragging, x, y); break;
    case mouseZoomYArmed: BeginBand(BandKind::y, mouseZoomYDragging, x, y); break;
    default: break;
    }
    ShowPlotCursor();
}

void CMouseModeController::MouseMove(int x, int y)
{
    if (!Inside(x, y)) {
        host_.ShowCursor(ModeCursor::arrow);
        return;
    }
    if (!host_.IsInteractive() || !host_.HasSeries()) return;
    ShowPlotCursor();
    host_.ReportPointer(x, y);
    switch (mode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging:
        // The old band is erased before it follows the pointer, then the new one is drawn.
        host_.XorRect(band_.Rect());
        band_.Follow(x, y);
        host_.XorRect(band_.Rect());
        break;
    case mouseTextDragging:
    case mouseLabelDragging:
        host_.XorRect(drag_.Rect());
        if (drag_.Follow(x, y)) host_.SetLabelSide(drag_.OtherSide());
        host_.XorRect(drag_.Rect());
        break;
    default: host_.MoveCursorLine(x); break;
    }
}

void CMouseModeController::ReleaseBand()
{
    host_.XorRect(band_.Rect());
    // A range band only erases itself; the other bands zoom, an X band keeping the visible Y
    // range.
    const bool keepY = mode_ == mouseZoomXDragging;
    if (mode_ != mouseRangeDragging) host_.ZoomToBand(band_.Released(host_.PlotRect()), keepY);
    mode_ = mouseIdle;
    RestoreCursor();
}

void CMouseModeController::LeftButtonUp(int x, int y)
{
    if (!Inside(x, y)) {
        if (host_.IsInteractive()) host_.ClickOutsidePlot(x, y);
        return;
    }
    switch (mode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging:
        // An empty band leaves the mode dragging and the band on the window.
        if (!band_.IsEmpty()) ReleaseBand();
        break;
    case mouseTextTool:
        host_.EraseCursorLine();
        mode_ = mouseIdle;
        // The mode is reset and the cursor restored before the host handles the click.
        RestoreCursor();
        host_.TextToolClick(x, y);
        break;
    case mouseTextDragging:
        mode_ = mouseIdle;
        host_.XorRect(drag_.Rect());
        host_.DropText(drag_.Rect());
        break;
    case mouseLabelDragging:
        mode_ = mouseIdle;
        host_.XorRect(drag_.Rect());
        host_.DropLabel(drag_.Rect());
        break;
    default: break;
    }
}

void CMouseModeController::RightButtonDown(int x, int y)
{
    if (!Inside(x, y)) return;
    switch (mode_) {
    case mouseIdle:
    case mouseZoomXYArmed:
    case mouseTextTool:
    case mouseZoomXArmed:
    case mouseZoomYArmed:
    case mouseRangeArmed:
        // Updates the read-out and cursor line at the click before the menu opens.
        MouseMove(x, y);
        host_.OpenPopupMenu(x, y);
        break;
    default:
        if (IsDraggingMode(mode_)) host_.XorRect(ShownRect());
        break;
    }
    // The chosen item runs only after the mode is reset and the cursor restored.
    mode_ = mouseIdle;
    RestoreCursor();
    host_.RunChosenPopupItem();
}
