/*
 * Splits the area's height (horizontal) or width (vertical) into count strips using integer
 * division of the running edges.
 */
#include "shell/frame/WindowTiling.h"

std::vector<QRect> TileRects(const QRect& area, int count, bool horizontal)
{
    std::vector<QRect> rects;
    // A count of zero or less gives no rectangles.
    if (count <= 0) return rects;
    const int length = horizontal ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        // Spread the remainder so the last window ends at the area's edge.
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        if (horizontal)
            rects.emplace_back(area.left(), area.top() + from, area.width(), to - from);
        else
            rects.emplace_back(area.left() + from, area.top(), to - from, area.height());
    }
    return rects;
}
