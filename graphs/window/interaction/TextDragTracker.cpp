/*
 * Moves a drag rectangle with the pointer, keeping the offset at which it was grabbed. A text
 * follows on each axis it is not locked to. A label follows along its line and jumps across the
 * line when the pointer leaves its rectangle on that side.
 */
#include "graphs/window/interaction/TextDragTracker.h"

void CTextDragTracker::Begin(const DragGrab& grab, int x, int y)
{
    grab_ = grab;
    rect_ = grab.rect;
    // For example, a press at x 110 on a rectangle with left 100 gives grabX_ 10, so a move to x
    // 150 puts left at 140.
    grabX_ = x - rect_.left;
    grabY_ = y - rect_.top;
    otherSide_ = grab.otherSide;
}

void CTextDragTracker::MoveLeftTo(int left)
{
    const int w = rect_.Width();
    rect_.left = left;
    rect_.right = left + w;
}

void CTextDragTracker::MoveTopTo(int top)
{
    const int h = rect_.Height();
    rect_.top = top;
    rect_.bottom = top + h;
}

bool CTextDragTracker::Follow(int x, int y)
{
    switch (grab_.kind) {
    case DragKind::text:
        if (!grab_.horizontalLock) MoveLeftTo(x - grabX_);
        if (!grab_.verticalLock) MoveTopTo(y - grabY_);
        return false;
    case DragKind::limitLabel: {
        MoveLeftTo(x - grabX_);
        // The label crosses its line by its text height.
        const int step = rect_.Height() - 2;
        // For example, a 14-pixel label with top 50 moves to top 38 once the pointer reaches y 49,
        // and Follow returns true.
        if (y < rect_.top && !otherSide_) {
            otherSide_ = true;
            MoveTopTo(rect_.top - step);
            return true;
        }
        if (y >= rect_.bottom && otherSide_) {
            otherSide_ = false;
            MoveTopTo(rect_.top + step);
            return true;
        }
        return false;
    }
    case DragKind::markerLabel: {
        MoveTopTo(y - grabY_);
        const int step = rect_.Width();
        if (x < rect_.left && !otherSide_) {
            otherSide_ = true;
            MoveLeftTo(rect_.left - step);
            return true;
        }
        if (x >= rect_.right && otherSide_) {
            otherSide_ = false;
            MoveLeftTo(rect_.left + step);
            return true;
        }
        return false;
    }
    }
    return false;
}
