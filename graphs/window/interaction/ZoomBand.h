#pragma once
// The rubber band of a zoom or time-range drag: where it starts, the corner that follows the
// pointer, and the rectangle a release zooms to.
#include "graphs/window/plot/GraphRect.h"

enum class BandKind { xy, x, y, range };

class CZoomBand {
public:
    // XY: the point itself. X and range: the point's column over the plot's rows, grown by one
    // row each way. Y: the point's row over the plot's columns, grown by one column each way.
    void Begin(BandKind kind, int x, int y, const GraphRect& plot);
    // The moving corner follows the pointer: its column for X and range, its row for Y, both
    // for XY.
    void Follow(int x, int y);
    // A band without width or height zooms nothing when released; the drag goes on.
    bool IsEmpty() const { return rect_.left == rect_.right || rect_.top == rect_.bottom; }
    // The band as drawn: the start corner first, the moving corner second.
    const GraphRect& Rect() const { return rect_; }
    BandKind Kind() const { return kind_; }
    // The band a release zooms to: an X or range band over the plot's rows, a Y band over its
    // columns, an XY band as drawn.
    GraphRect Released(const GraphRect& plot) const;

private:
    BandKind kind_ = BandKind::xy;
    GraphRect rect_;
};
