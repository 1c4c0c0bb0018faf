/*
 * Turns mouse events into ordered lists of window actions while tracking one mode and one
 * remembered mode. A press in an armed mode remembers that mode and starts a rubber band. A press
 * in another mode may grab a text or line label, or take up the remembered mode. Moves redraw the
 * band or drag rectangle by drawing it out and back in with XOR. Releases turn it into a zoom or a
 * drop, and a right click ends every mode.
 */
#include "graphs/window/interaction/MouseModeController.h"

#include <utility>

namespace {

bool Inside(const GraphRect& p, int x, int y) { return x >= p.left && x <= p.right && y >= p.top && y <= p.bottom; }

MouseAction Xor(const GraphRect& rect) { return {.kind = MouseAction::xorRect, .rect = rect}; }

MouseAction Cursor(ModeCursor cursor) { return {.kind = MouseAction::showCursor, .cursor = cursor}; }

MouseAction At(MouseAction::Kind kind, int x, int y) { return {.kind = kind, .x = x, .y = y}; }

}  // namespace

bool IsArmedZoomMode(int mode)
{
    // Range arming is not counted, so RestoreCursor never re-arms it.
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

int CMouseModeController::EffectiveMode() const { return IsArmedZoomMode(mode_) ? mode_ : remembered_; }

const GraphRect& CMouseModeController::ShownRect() const
{
    // Text and label drags move the drag rectangle; every other mode shows the rubber band.
    return mode_ == mouseTextDragging || mode_ == mouseLabelDragging ? drag_.Rect() : band_.Rect();
}

void CMouseModeController::CancelInto(MouseActions& out)
{
    // Drawing the shown rectangle again in XOR removes it; modes that draw none push nothing.
    if (IsDraggingMode(mode_)) out.push_back(Xor(ShownRect()));
    remembered_ = mouseIdle;
    mode_ = mouseIdle;
}

MouseActions CMouseModeController::Cancel()
{
    MouseActions out;
    CancelInto(out);
    return out;
}

void CMouseModeController::RestoreCursorInto(bool hasSeries, MouseActions& out)
{
    // This only acts when the mode has changed since the press. Take an XY zoom drag: the release
    // leaves the mode idle while remembered_ still holds mouseZoomXYArmed, so the mode goes back
    // to mouseZoomXYArmed and its cursor shows. With no series, both fields drop to idle.
    if (remembered_ != mode_) {
        if (!hasSeries)
            remembered_ = mode_ = mouseIdle;
        else if (IsArmedZoomMode(remembered_))
            mode_ = remembered_;
    }
    switch (mode_) {
    case mouseZoomXYArmed: out.push_back(Cursor(ModeCursor::zoomXYArmed)); break;
    case mouseZoomXArmed: out.push_back(Cursor(ModeCursor::zoomXArmed)); break;
    case mouseZoomYArmed: out.push_back(Cursor(ModeCursor::zoomYArmed)); break;
    default: out.push_back(Cursor(ModeCursor::arrow)); break;
    }
}

MouseActions CMouseModeController::RestoreCursor(bool hasSeries)
{
    MouseActions out;
    RestoreCursorInto(hasSeries, out);
    return out;
}

MouseActions CMouseModeController::ToggleZoom(int armed, int dragging)
{
    MouseActions out;
    // Arming leaves remembered_ alone. Leaving goes through CancelInto, so a band being dragged is
    // erased and the remembered mode is forgotten as well.
    if (mode_ == armed || mode_ == dragging)
        CancelInto(out);
    else
        mode_ = armed;
    return out;
}

void CMouseModeController::ShowPlotCursor(MouseActions& out) const
{
    switch (mode_) {
    case mouseZoomXYArmed: out.push_back(Cursor(ModeCursor::zoomXYArmed)); break;
    case mouseZoomXYDragging: out.push_back(Cursor(ModeCursor::zoomXYDragging)); break;
    case mouseTextTool: out.push_back(Cursor(ModeCursor::textTool)); break;
    case mouseZoomXArmed: out.push_back(Cursor(ModeCursor::zoomXArmed)); break;
    case mouseZoomXDragging: out.push_back(Cursor(ModeCursor::zoomXDragging)); break;
    case mouseZoomYArmed: out.push_back(Cursor(ModeCursor::zoomYArmed)); break;
    case mouseZoomYDragging: out.push_back(Cursor(ModeCursor::zoomYDragging)); break;
    case mouseRangeArmed:
    case mouseRangeDragging: out.push_back(Cursor(ModeCursor::cross)); break;
    default: out.push_back(Cursor(ModeCursor::arrow)); break;
    }
}

void CMouseModeController::BeginDrag(const DragGrab& grab, MouseAction::Kind grabbed, int mode, int x, int y,
                                     MouseActions& out)
{
    // The grab action comes first, so the window records the text or label last hit before the
    // drag rectangle is drawn in XOR.
    out.push_back(At(grabbed, x, y));
    out.push_back({.kind = MouseAction::eraseCursorLine});
    drag_.Begin(grab, x, y);
    mode_ = mode;
    out.push_back(Xor(drag_.Rect()));
}

void CMouseModeController::BeginBand(BandKind kind, int mode, int x, int y, const GraphRect& plot,
                                     MouseActions& out)
{
    out.push_back({.kind = MouseAction::eraseCursorLine});
    band_.Begin(kind, x, y, plot);
    mode_ = mode;
    out.push_back(Xor(band_.Rect()));
}

MouseActions CMouseModeController::LeftButtonDown(int x, int y, const MouseContext& context,
                                                  const PressTargets& targets)
{
    MouseActions out;
    // A window that takes no input drops any mode and does nothing. A press outside the plot keeps
    // the mode.
    if (!context.interactive) {
        mode_ = mouseIdle;
        return out;
    }
    if (!Inside(context.plot, x, y)) return out;
    ShowPlotCursor(out);
    // An armed zoom or range mode becomes the remembered mode, so it can return after the drag. In
    // any other mode a text under the press is grabbed, while a label is grabbed only when idle.
    // An idle press without a grab takes up the remembered mode, which the switch below may turn
    // into a band.
    if (IsArmedZoomMode(mode_) || mode_ == mouseRangeArmed) {
        remembered_ = mode_;
    } else {
        if (targets.text)
            BeginDrag(*targets.text, MouseAction::grabText, mouseTextDragging, x, y, out);
        else if (mode_ == mouseIdle && targets.label)
            BeginDrag(*targets.label, MouseAction::grabLineLabel, mouseLabelDragging, x, y, out);
        if (mode_ == mouseIdle) mode_ = remembered_;
    }
    switch (mode_) {
    case mouseZoomXYArmed: BeginBand(BandKind::xy, mouseZoomXYDragging, x, y, context.plot, out); break;
    case mouseZoomXArmed: BeginBand(BandKind::x, mouseZoomXDragging, x, y, context.plot, out); break;
    case mouseRangeArmed: BeginBand(BandKind::range, mouseRangeDragging, x, y, context.plot, out); break;
    case mouseZoomYArmed: BeginBand(BandKind::y, mouseZoomYDragging, x, y, context.plot, out); break;
    default: break;
    }
    // The cursor is shown again because the switch may have turned an armed mode into its dragging
    // one.
    ShowPlotCursor(out);
    return out;
}

void CMouseModeController::MoveInto(int x, int y, const MouseContext& context, MouseActions& out)
{
    if (!Inside(context.plot, x, y)) {
        out.push_back(Cursor(ModeCursor::arrow));
        return;
    }
    // Outside the plot the arrow shows even without series; inside, a window without series gets
    // nothing.
    if (!context.interactive || !context.hasSeries) return;
    ShowPlotCursor(out);
    out.push_back(At(MouseAction::reportPointer, x, y));
    switch (mode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging:
        // The old band is erased before it follows the pointer, then drawn at its new place.
        out.push_back(Xor(band_.Rect()));
        band_.Follow(x, y);
        out.push_back(Xor(band_.Rect()));
        break;
    case mouseTextDragging:
    case mouseLabelDragging:
        out.push_back(Xor(drag_.Rect()));
        // The window learns of a label crossing its line between the erase and the redraw.
        if (drag_.Follow(x, y)) out.push_back({.kind = MouseAction::setLabelSide, .flag = drag_.OtherSide()});
        out.push_back(Xor(drag_.Rect()));
        break;
    default: out.push_back(At(MouseAction::moveCursorLine, x, y)); break;
    }
}

MouseActions CMouseModeController::MouseMove(int x, int y, const MouseContext& context)
{
    MouseActions out;
    MoveInto(x, y, context, out);
    return out;
}

MouseActions CMouseModeController::LeftButtonUp(int x, int y, const MouseContext& context)
{
    MouseActions out;
    if (!Inside(context.plot, x, y)) {
        // A release outside the plot leaves the mode as it is, so a drag goes on once the pointer
        // returns.
        if (context.interactive) out.push_back(At(MouseAction::clickOutsidePlot, x, y));
        return out;
    }
    switch (mode_) {
    case mouseZoomXYDragging:
    case mouseZoomXDragging:
    case mouseZoomYDragging:
    case mouseRangeDragging:
        // A band without width or height zooms nothing: the drag goes on.
        if (band_.IsEmpty()) break;
        out.push_back(Xor(band_.Rect()));
        // A range band just ends; no zoom action is sent for it.
        if (mode_ != mouseRangeDragging)
            out.push_back({.kind = MouseAction::zoomToBand,
                           .rect = band_.Released(context.plot),
                           .flag = mode_ == mouseZoomXDragging});
        mode_ = mouseIdle;
        RestoreCursorInto(context.hasSeries, out);
        break;
    case mouseTextTool:
        // The text tool serves one click, then goes idle or back to a remembered zoom. The click
        // itself is reported last.
        out.push_back({.kind = MouseAction::eraseCursorLine});
        mode_ = mouseIdle;
        RestoreCursorInto(context.hasSeries, out);
        out.push_back(At(MouseAction::textToolClick, x, y));
        break;
    case mouseTextDragging:
    case mouseLabelDragging:
        out.push_back(Xor(drag_.Rect()));
        // The final drag rectangle goes to the window; a text or label drop does not restore the
        // cursor.
        out.push_back({.kind = mode_ == mouseTextDragging ? MouseAction::dropText : MouseAction::dropLabel,
                       .rect = drag_.Rect()});
        mode_ = mouseIdle;
        break;
    default: break;
    }
    return out;
}

MouseActions CMouseModeController::RightButtonDown(int x, int y, const MouseContext& context)
{
    MouseActions out;
    if (!Inside(context.plot, x, y)) return out;
    switch (mode_) {
    case mouseIdle:
    case mouseZoomXYArmed:
    case mouseTextTool:
    case mouseZoomXArmed:
    case mouseZoomYArmed:
    case mouseRangeArmed: {
        // MoveInto first brings the read-out and cursor line to the click, so the menu opens at
        // the point they show.
        MoveInto(x, y, context, out);
        MouseAction menu = At(MouseAction::openPopupMenu, x, y);
        menu.mode = mode_;
        out.push_back(menu);
        break;
    }
    default:
        // A drag under way is abandoned: its rectangle is erased and nothing is zoomed or dropped.
        if (IsDraggingMode(mode_)) out.push_back(Xor(ShownRect()));
        break;
    }
    // Every right click ends idle, so an armed mode is left unless remembered_ holds an armed
    // zoom. The chosen item runs only after that.
    mode_ = mouseIdle;
    RestoreCursorInto(context.hasSeries, out);
    out.push_back({.kind = MouseAction::runChosenPopupItem});
    return out;
}

void CMouseModeController::BeginPopup(int32_t time)
{
    popupTime_ = time;
    // A menu closed without a choice runs nothing.
    chosenPopupItem_.reset();
}

// The exchange hands out the choice and clears it, so each chosen item runs once.
std::optional<PopupItem> CMouseModeController::TakeChosenPopupItem() { return std::exchange(chosenPopupItem_, std::nullopt); }
