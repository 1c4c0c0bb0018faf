#pragma once
// Keeps a child window in place inside its parent: it records where the child sat when the
// anchor was made and, when the parent changes size, moves and sizes the child by one
// horizontal and one vertical rule. Rectangles are in the parent's coordinates.
#include "graphs/window/plot/GraphRect.h"

class QWidget;

// Horizontal rules (left, right); vertical modes 0 to 4 follow the same numbers for top and
// bottom, modes 1 and 2 mirroring the horizontal ones.
enum AnchorMode : int {
    anchorProportional = 0,   // both edges keep their share of the size
    anchorKeepStartScale = 1, // first edge kept, second proportional
    anchorScaleStartPin = 2,  // first edge proportional, second keeps its distance to the far edge
    anchorKeepStartPin = 3,   // first edge kept, second keeps its distance to the far edge
    anchorFixed = 4,          // both kept
};

// The child's rectangle in a parent of the new size. Any other horizontal mode, and vertical
// modes 0 and above 4, keep the size and the distance to the far edge. A parent recorded
// with no width or height scales nothing.
GraphRect AnchorChildRect(const GraphRect& child, int recordedWidth, int recordedHeight, int newWidth, int newHeight,
                          int horizontalMode, int verticalMode);

class CChildAnchor {
public:
    CChildAnchor(QWidget* child, QWidget* parent, int horizontalMode, int verticalMode);
    // Records the rectangle the child was given, which may reach past the parent's edges where
    // the widget itself cannot.
    CChildAnchor(const GraphRect& child, const QWidget* parent, int horizontalMode, int verticalMode);
    virtual ~CChildAnchor() = default;

    // The child's rectangle in the parent's present size.
    GraphRect RectIn(const QWidget* parent) const;
    // Moves the child to its rectangle in the parent's present size, enlarged by the extras.
    void Apply(QWidget* child, QWidget* parent, int extraHeight, int extraWidth) const;


private:
    GraphRect child_;
    int parentWidth_ = 0;
    int parentHeight_ = 0;
    int horizontalMode_ = 0;
    int verticalMode_ = 0;
};
