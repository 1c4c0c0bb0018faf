#pragma once
// A rectangle of device pixels: left, top, right and bottom edges. Clip and focus rectangles
// hold the pixels left..right-1 and top..bottom-1; the layout's plot, axis and legend
// rectangles name their last pixel column and row.
#include <cstdint>

struct GraphRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const GraphRect&) const = default;
};

// out = the overlap of a and b; true when right >= left and bottom >= top, so a zero-width
// overlap counts as non-empty.
bool IntersectRects(const GraphRect& a, const GraphRect& b, GraphRect& out);
