#pragma once
// The rectangle of a text or line label being dragged. It keeps the offsets at which the
// pointer grabbed it and follows the pointer as far as the dragged thing may move: a text in
// the directions it is not locked in, a limit-line label along its line and across it to the
// other side, a time-marker label likewise.
#include "graphs/window/plot/GraphRect.h"

enum class DragKind { text, limitLabel, markerLabel };

// What a hit test found under the pointer.
struct DragGrab {
    DragKind kind = DragKind::text;
    GraphRect rect;
    // A text that dragging does not move across or up and down.
    bool horizontalLock = false;
    bool verticalLock = false;
    // A limit-line label stands above its line, a time-marker label left of its line.
    bool otherSide = false;
};

class CTextDragTracker {
public:
    void Begin(const DragGrab& grab, int x, int y);
    // Moves the rectangle with the pointer; true when a label crossed to the other side of its
    // line, which OtherSide then tells.
    bool Follow(int x, int y);
    const GraphRect& Rect() const { return rect_; }
    DragKind Kind() const { return grab_.kind; }
    bool OtherSide() const { return otherSide_; }

private:
    void MoveLeftTo(int left);
    void MoveTopTo(int top);

    DragGrab grab_;
    GraphRect rect_;
    int grabX_ = 0;
    int grabY_ = 0;
    bool otherSide_ = false;
};
