/*
 * Draws one-pixel lines straight into an RGB32 image's pixels with an integer Bresenham error
 * term, writing only inside the clip cut to the image. RasterPolyline passes each segment's pixels
 * to a ColumnRuns, which joins touching pixels of a column and writes each run once. Each segment
 * leaves out its end point, so shared polyline vertices are drawn once and the last point not at
 * all.
 */
#include "graphs/window/LineRaster.h"

#include <algorithm>
#include <cstdlib>

// Example: {0,0,10,10} and {5,5,20,20} give {5,5,10,10}; rectangles that only meet give zero width
// yet true, so callers test width and height too.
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
    // Example: y1 7, y2 3 gives 7..4, swapped to rows 4..7; y1 3, y2 7 gives rows 3..6.
    if (from > to) std::swap(from, to);
    from = std::max(from, c.top);
    to = std::min(to, c.bottom - 1);
    // Row step in pixels of four bytes.
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* p = reinterpret_cast<QRgb*>(image.bits()) + qsizetype(from) * stride + x;
    for (int y = from; y <= to; ++y, p += stride) *p = colour;
}

// Gathers the pixels of one column into a run while they touch, and writes the run when a
// pixel elsewhere comes.
class ColumnRuns {
public:
    ColumnRuns(QImage& image, QRgb colour, const GraphRect& clip)
        : bits_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / 4), colour_(colour), clip_(clip)
    {
    }
    ColumnRuns(const ColumnRuns&) = delete;
    ColumnRuns& operator=(const ColumnRuns&) = delete;
    // The open run is only written by Flush, so the last one waits for destruction.
    ~ColumnRuns() { Flush(); }

    // Rows top..bottom of column x.
    void Add(int x, int top, int bottom)
    {
        // Example: run 3..5 takes 6..6 and becomes 3..6, while 8..8 writes 3..6 and opens a new
        // run.
        if (open_ && x == x_ && top <= bottom_ + 1 && bottom + 1 >= top_) {
            top_ = std::min(top_, top);
            bottom_ = std::max(bottom_, bottom);
            return;
        }
        Flush();
        open_ = true;
        x_ = x;
        top_ = top;
        bottom_ = bottom;
    }

    void Flush()
    {
        if (!open_) return;
        open_ = false;
        if (x_ < clip_.left || x_ >= clip_.right) return;
        const int from = std::max(top_, clip_.top), to = std::min(bottom_, clip_.bottom - 1);
        if (from > to) return;
        QRgb* p = bits_ + qsizetype(from) * stride_ + x_;
        for (int y = from; y <= to; ++y, p += stride_) *p = colour_;
    }

private:
    QRgb* bits_;
    qsizetype stride_;
    QRgb colour_;
    GraphRect clip_;
    bool open_ = false;
    int x_ = 0, top_ = 0, bottom_ = 0;
};

// Hands the pixels of the line from (x1, y1) towards (x2, y2), the last one left out, to runs.
void AddLine(ColumnRuns& runs, int x1, int y1, int x2, int y2)
{
    if (x1 == x2) {
        if (y1 != y2) runs.Add(x1, std::min(y1, y2 > y1 ? y2 - 1 : y2 + 1), std::max(y1, y2 > y1 ? y2 - 1 : y2 + 1));
        return;
    }
    // Differences in long so distant points do not overflow int; dy is negative for the error
    // tests.
    const long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    int x = x1, y = y1;
    // Ends on reaching the end point without adding it: (0,0) to (3,1) adds (0,0), (1,0), (2,1).
    while (x != x2 || y != y2) {
        runs.Add(x, y, y);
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

}  // namespace

void RasterPolyline(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip)
{
    GraphRect c;
    // Fewer than two points or a clip off the image draw nothing.
    if (count < 2 || !IntersectRects(clip, {0, 0, image.width(), image.height()}, c) || c.right <= c.left ||
        c.bottom <= c.top)
        return;
    ColumnRuns runs(image, colour, c);
    for (int i = 1; i < count; ++i) AddLine(runs, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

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
        // Each pixel is tested against the clip, so a line mostly outside still costs its whole
        // length.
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
