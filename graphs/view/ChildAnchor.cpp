/*
 * Moves and sizes a child rectangle when its parent changes size. Each axis is handled on its own
 * by one anchor rule, and the two resulting spans are combined into the new rectangle. A
 * CChildAnchor records the child's rectangle and the parent's size when it is built. RectIn and
 * Apply later measure against the parent's present size, so the anchor must be made while the
 * child still sits where it belongs.
 */
#include "graphs/view/ChildAnchor.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace {

struct Span {
    int32_t start;
    int32_t end;
};

// Scales proportionally through 64 bits so a large position times a large size cannot overflow;
// for example, 100 recorded in 400 becomes 150 in 600.
int32_t Scale(int32_t position, int recorded, int now)
{
    if (recorded <= 0) return position;
    return int32_t(int64_t(position) * now / recorded);
}

// One axis by the horizontal rules.
Span AnchorSpan(Span child, int recorded, int now, int mode)
{
    // Keeps the second edge's distance to the far edge: an end of 380 recorded in 400 becomes 580
    // in 600.
    const int32_t pinnedEnd = now - (recorded - child.end);
    switch (mode) {
    case anchorProportional: return {Scale(child.start, recorded, now), Scale(child.end, recorded, now)};
    case anchorKeepStartScale: return {child.start, Scale(child.end, recorded, now)};
    case anchorScaleStartPin: return {Scale(child.start, recorded, now), pinnedEnd};
    case anchorKeepStartPin: return {child.start, pinnedEnd};
    case anchorFixed: return child;
    // Also keeps the span's length: a span from 300 to 380 recorded in 400 becomes 500 to 580 in
    // 600.
    default: return {pinnedEnd - (child.end - child.start), pinnedEnd};
    }
}

}  // namespace

GraphRect AnchorChildRect(const GraphRect& child, int recordedWidth, int recordedHeight, int newWidth, int newHeight,
                          int horizontalMode, int verticalMode)
{
    // An unchanged parent returns the rectangle exactly, so repeated applies never drift through
    // integer rounding.
    if (recordedWidth == newWidth && recordedHeight == newHeight) return child;
    const Span h = AnchorSpan({child.left, child.right}, recordedWidth, newWidth, horizontalMode);
    // Vertical mode 0 keeps the height, unlike horizontal mode 0.
    const int vertical = (verticalMode >= anchorKeepStartScale && verticalMode <= anchorFixed) ? verticalMode : -1;
    // Mode -1 takes the default branch, which keeps the height and the distance to the bottom.
    const Span v = AnchorSpan({child.top, child.bottom}, recordedHeight, newHeight, vertical);
    return {h.start, v.start, h.end, v.end};
}

// Reads the widget's present geometry as its recorded rectangle, then delegates to the rectangle
// constructor.
CChildAnchor::CChildAnchor(QWidget* child, QWidget* parent, int horizontalMode, int verticalMode)
    : CChildAnchor(GraphRect{child->x(), child->y(), child->x() + child->width(), child->y() + child->height()}, parent,
                   horizontalMode, verticalMode)
{
}

CChildAnchor::CChildAnchor(const GraphRect& child, const QWidget* parent, int horizontalMode, int verticalMode)
    : child_(child), parentWidth_(parent->width()), parentHeight_(parent->height()), horizontalMode_(horizontalMode),
      verticalMode_(verticalMode)
{
}

GraphRect CChildAnchor::RectIn(const QWidget* parent) const
{
    return AnchorChildRect(child_, parentWidth_, parentHeight_, parent->width(), parent->height(), horizontalMode_,
                           verticalMode_);
}

void CChildAnchor::Apply(QWidget* child, QWidget* parent, int extraHeight, int extraWidth) const
{
    GraphRect r = RectIn(parent);
    // A parent shrunk past a kept edge leaves the child empty at its far edge: a widget cannot
    // take a negative size, and the splitter lays the pane back from that edge.
    r.left = std::min(r.left, r.right);
    r.top = std::min(r.top, r.bottom);
    // The extras are added to the computed size after clamping, so they enlarge the child even
    // when its rectangle has collapsed to nothing.
    child->setGeometry(r.left, r.top, r.Width() + extraWidth, r.Height() + extraHeight);
}
