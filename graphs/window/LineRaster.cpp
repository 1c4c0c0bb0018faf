#include "graphs/window/LineRaster.h"

#include <algorithm>
#include <cstdlib>

bool IntersectRects(const GraphRect& a, const GraphRect& b, GraphRect& out)
{
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.right >= out.left && out.bottom >= out.top;
}

namespace {

void VerticalSpan(QImage& image, int x, int y1, int y2, QRgb colour, const GraphRect& c)
{
    if (x < c.left || x >= c.right) return;
    // y1 is set, y2 is not.
    int from = y1, to = y2 > y1 ? y2 - 1 : y2 + 1;
    if (from > to) std::swap(from, to);
    from = std::max(from, c.top);
    to = std::min(to, c.bottom - 1);
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* p = reinterpret_cast<QRgb*>(image.bits()) + qsizetype(from) * stride + x;
    for (int y = from; y <= to; ++y, p += stride) *p = colour;
}

}  // namespace

void RasterLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour, const GraphRect& clip)
{
    if (x1 == x2 && y1 == y2) return;
    GraphRect c;
    if (!IntersectRects(clip, {0, 0, image.width(), image.height()}, c) || c.right <= c.left || c.bottom <= c.top)
        return;
    if (x1 == x2) {
        VerticalSpan(image, x1, y1, y2, colour, c);
        return;
    }
    const long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) bits[qsizetype(y) * stride + x] = colour;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}
