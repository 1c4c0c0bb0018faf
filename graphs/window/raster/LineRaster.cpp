#include "graphs/window/raster/LineRaster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

// Whether rows a..b and c..d overlap or meet.
bool Touch(int a, int b, int c, int d) { return int64_t(a) <= int64_t(d) + 1 && int64_t(c) <= int64_t(b) + 1; }

void WriteColumn(QRgb* bits, qsizetype stride, const ColumnRun& run, QRgb colour)
{
    QRgb* p = bits + qsizetype(run.top) * stride + run.x;
    for (int y = run.top; y <= run.bottom; ++y, p += stride) *p = colour;
}

// Writes the runs, all inside the image. A dense line's runs stand side by side and mostly
// overlap, so the rows four neighbouring columns share are written four pixels a store, which
// costs far less than a store a row down each column.
void WriteRuns(QImage& image, const std::vector<ColumnRun>& runs, QRgb colour)
{
    if (runs.empty()) return;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    int left = runs[0].x, right = left;
    for (const ColumnRun& run : runs) {
        left = std::min(left, run.x);
        right = std::max(right, run.x);
    }
    // One run a column; a second run of a column that does not touch the first goes alone.
    const int width = right - left + 1;
    std::vector<int> from(size_t(width), INT_MAX), to(size_t(width), INT_MIN);
    for (const ColumnRun& run : runs) {
        const size_t i = size_t(run.x - left);
        if (from[i] > to[i]) {
            from[i] = run.top;
            to[i] = run.bottom;
        } else if (Touch(run.top, run.bottom, from[i], to[i])) {
            from[i] = std::min(from[i], run.top);
            to[i] = std::max(to[i], run.bottom);
        } else {
            WriteColumn(bits, stride, run, colour);
        }
    }
    // Rows that only some of four neighbouring columns hold go a row at a time across the
    // four. A pass down each column alone comes back to each row's cache line four times,
    // and where the row stride is a multiple of 1,024 bytes (a 1,280-pixel window) the rows
    // share a few cache sets, so the line is gone again by the next pass.
    auto across = [&](int i, int n, int first, int last) {
        QRgb* line = bits + qsizetype(first) * stride + left + i;
        for (int y = first; y <= last; ++y, line += stride)
            for (int k = 0; k < n; ++k)
                if (from[size_t(i + k)] <= y && y <= to[size_t(i + k)]) line[k] = colour;
    };
    const QRgb four[4] = {colour, colour, colour, colour};
    for (int i = 0; i < width; i += 4) {
        const int n = std::min(4, width - i);
        const auto f = from.begin() + i, t = to.begin() + i;
        const int first = *std::min_element(f, f + n), last = *std::max_element(t, t + n);
        if (first > last) continue;
        const int top = n == 4 ? *std::max_element(f, f + n) : INT_MAX;
        const int bottom = n == 4 ? *std::min_element(t, t + n) : INT_MIN;
        if (top > bottom) {
            across(i, n, first, last);
            continue;
        }
        QRgb* p = bits + qsizetype(top) * stride + left + i;
        for (int y = top; y <= bottom; ++y, p += stride) std::memcpy(p, four, sizeof four);
        across(i, n, first, top - 1);
        across(i, n, bottom + 1, last);
    }
}

// Gathers the pixels of one column into a run while they touch, and keeps the part of each
// run inside the clip.
class ColumnRuns {
public:
    explicit ColumnRuns(const GraphRect& clip) : clip_(clip) {}

    void Add(int x, int top, int bottom)
    {
        if (hasCurrent_ && x == current_.x && Touch(top, bottom, current_.top, current_.bottom)) {
            current_.top = std::min(current_.top, top);
            current_.bottom = std::max(current_.bottom, bottom);
            return;
        }
        Close();
        hasCurrent_ = true;
        current_ = {x, top, bottom};
    }

    const std::vector<ColumnRun>& Finish()
    {
        Close();
        return runs_;
    }

private:
    void Close()
    {
        if (!hasCurrent_) return;
        hasCurrent_ = false;
        if (current_.x < clip_.left || current_.x >= clip_.right) return;
        const ColumnRun run{current_.x, std::max(current_.top, clip_.top), std::min(current_.bottom, clip_.bottom - 1)};
        if (run.top <= run.bottom) runs_.push_back(run);
    }

    GraphRect clip_;
    std::vector<ColumnRun> runs_;
    bool hasCurrent_ = false;
    ColumnRun current_;
};

// Visits the pixels of the line from (x1, y1) towards (x2, y2) in order, the last one left out.
template <typename Visit>
void WalkLine(int x1, int y1, int x2, int y2, Visit visit)
{
    const long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        visit(x, y);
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

// Hands the pixels of the line from (x1, y1) towards (x2, y2), the last one left out, to runs.
void AddLine(ColumnRuns& runs, int x1, int y1, int x2, int y2)
{
    if (x1 == x2) {
        if (y1 != y2) runs.Add(x1, std::min(y1, y2 > y1 ? y2 - 1 : y2 + 1), std::max(y1, y2 > y1 ? y2 - 1 : y2 + 1));
        return;
    }
    WalkLine(x1, y1, x2, y2, [&runs](int x, int y) { runs.Add(x, y, y); });
}

}  // namespace

void RasterPolyline(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip)
{
    GraphRect c;
    if (count < 2 || !IntersectRects(clip, {0, 0, image.width(), image.height()}, c) || c.right <= c.left ||
        c.bottom <= c.top)
        return;
    ColumnRuns runs(c);
    for (int i = 1; i < count; ++i) AddLine(runs, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
    WriteRuns(image, runs.Finish(), colour);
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
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    WalkLine(x1, y1, x2, y2, [&](int x, int y) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) bits[qsizetype(y) * stride + x] = colour;
    });
}

void FillRectangle(QImage& image, const GraphRect& rect, QRgb colour, const GraphRect& clip)
{
    GraphRect c;
    if (!IntersectRects(clip, {0, 0, image.width(), image.height()}, c)) return;
    const int left = std::max(rect.left, c.left), right = std::min(rect.right, c.right - 1);
    const int top = std::max(rect.top, c.top), bottom = std::min(rect.bottom, c.bottom - 1);
    if (left > right || top > bottom) return;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int y = top; y <= bottom; ++y) std::fill_n(bits + qsizetype(y) * stride + left, right - left + 1, colour);
}

void FillColumnRuns(QImage& image, const std::vector<ColumnRun>& runs, QRgb colour, const GraphRect& clip)
{
    GraphRect c;
    if (!IntersectRects(clip, {0, 0, image.width(), image.height()}, c)) return;
    std::vector<ColumnRun> inside;
    inside.reserve(runs.size());
    for (const ColumnRun& run : runs) {
        if (run.x < c.left || run.x >= c.right) continue;
        const ColumnRun part{run.x, std::max(run.top, c.top), std::min(run.bottom, c.bottom - 1)};
        if (part.top <= part.bottom) inside.push_back(part);
    }
    WriteRuns(image, inside, colour);
}

namespace {

// The row where the fill under the edge from (x, from) to (x + dx, to) ends in column
// x + j, 0 <= j < dx. The painter samples each pixel at its centre, stepping the edge's
// crossing down its rows in 16.16 fixed point from a slope cut to 16 fractional bits, and a
// column is inside on the rows where the crossing lies right of its centre: those from
// `from` up to the result.
int FillEdgeRow(int from, int to, int64_t dx, int64_t j)
{
    if (from == to) return from;
    const int64_t rows = std::abs(int64_t(to) - from);
    const auto step = int64_t(double(64 * dx) / double(64 * rows) * 65536.0);
    if (from < to) {
        // Crossing at x + 1/2 + (step >> 1) + k step on row from + k.
        const int64_t room = (j + 1) * 65536 - 32768 - (step >> 1);
        const int64_t inside = room > 0 ? (room + step - 1) / step : 0;
        return int(from + std::min(inside, rows));
    }
    // Rising: crossing at x + dx + 1/2 + floor(-step / 2) - k step on row to + k.
    const int64_t room = (dx - j - 1) * 65536 + 32768 + ((-step) >> 1);
    const int64_t outside = room < 0 ? 0 : room / step + 1;
    return int(to + std::min(outside, rows));
}

}  // namespace

bool FillColumnPolygon(QImage& image, const QPoint* points, int count, QRgb colour, const GraphRect& clip)
{
    if (count < 4) return false;
    const int n = count - 2;
    const int base = points[n].y();
    if (points[n + 1].y() != base || points[n].x() != points[n - 1].x() || points[n + 1].x() != points[0].x())
        return false;
    for (int i = 1; i < n; ++i)
        if (points[i].x() < points[i - 1].x()) return false;
    // Within the image the painter's edges need no cutting at its sides, which would round
    // them otherwise.
    if (points[0].x() < 0 || points[n - 1].x() >= image.width()) return false;
    std::vector<ColumnRun> runs;
    runs.reserve(size_t(points[n - 1].x() - points[0].x()));
    for (int i = 0; i + 1 < n; ++i) {
        const int64_t dx = points[i + 1].x() - points[i].x();
        for (int64_t j = 0; j < dx; ++j) {
            const int edge = FillEdgeRow(points[i].y(), points[i + 1].y(), dx, j);
            if (edge != base) runs.push_back({points[i].x() + int(j), std::min(edge, base), std::max(edge, base) - 1});
        }
    }
    FillColumnRuns(image, runs, colour, clip);
    return true;
}

namespace {

// Rows lo..hi of one column relative to a line's first point; empty when lo > hi.
struct RowSpan {
    int lo = INT_MAX;
    int hi = INT_MIN;
};

// The rows of each column 0..dx of the line from (0, 0) towards (dx, dy), the last pixel left
// out, drawn from its first point or, backwards, from its last towards its first.
std::vector<RowSpan> LineColumns(int dx, int dy, bool backwards)
{
    std::vector<RowSpan> columns(static_cast<size_t>(dx) + 1);
    auto visit = [&](int x, int y) {
        RowSpan& span = columns[size_t(x)];
        span.lo = std::min(span.lo, y);
        span.hi = std::max(span.hi, y);
    };
    if (backwards)
        WalkLine(dx, dy, 0, 0, visit);
    else
        WalkLine(0, 0, dx, dy, visit);
    return columns;
}

// The rows of one column already written by a later bar; what an earlier bar draws there
// stays hidden.
class CoveredRows {
public:
    CoveredRows(qsizetype stride, int top, int bottom) : stride_(stride), top_(top), bottom_(bottom) {}

    // Starts on a column none of whose rows is covered.
    void Start(QRgb* column)
    {
        column_ = column;
        covered_.clear();
    }

    // Whether every row from..to inside the column's clip is covered.
    bool Covers(int from, int to) const
    {
        from = std::max(from, top_);
        to = std::min(to, bottom_);
        if (from > to) return true;
        for (const RowSpan& s : covered_)
            if (s.lo <= from) {
                if (s.hi >= to) return true;
            } else {
                return false;
            }
        return false;
    }

    // Writes the rows from..to not yet covered in the colour and covers them.
    void Paint(int from, int to, QRgb colour)
    {
        from = std::max(from, top_);
        to = std::min(to, bottom_);
        if (from > to) return;
        int y = from;
        for (const RowSpan& s : covered_) {
            if (s.hi < y) continue;
            if (s.lo > to) break;
            Write(y, s.lo - 1, colour);
            y = std::max(y, s.hi + 1);
            if (y > to) break;
        }
        Write(y, to, colour);
        Cover(from, to);
    }

private:
    void Write(int from, int to, QRgb colour)
    {
        QRgb* p = column_ + qsizetype(from) * stride_;
        for (int y = from; y <= to; ++y, p += stride_) *p = colour;
    }

    void Cover(int from, int to)
    {
        // Mostly the rows covered are one run that the new rows touch.
        if (covered_.size() == 1 && Touch(from, to, covered_[0].lo, covered_[0].hi)) {
            covered_[0] = {std::min(from, covered_[0].lo), std::max(to, covered_[0].hi)};
            return;
        }
        auto at = std::lower_bound(covered_.begin(), covered_.end(), from,
                                   [](const RowSpan& s, int row) { return int64_t(s.hi) + 1 < row; });
        RowSpan merged{from, to};
        auto end = at;
        while (end != covered_.end() && int64_t(end->lo) <= int64_t(to) + 1) {
            merged.lo = std::min(merged.lo, end->lo);
            merged.hi = std::max(merged.hi, end->hi);
            ++end;
        }
        at = covered_.erase(at, end);
        covered_.insert(at, merged);
    }

    QRgb* column_ = nullptr;
    qsizetype stride_;
    int top_;
    int bottom_;
    std::vector<RowSpan> covered_;
};

// The shape of a parallelogram from rows top..bottom of a column x to the same rows shifted by
// (ex, -ey), ex >= 1, ey >= 0, in column x + j, 0 <= j <= ex, relative to top or bottom: its
// sloping edges drawn forwards and back, where its fill ends under each sloping edge, and
// the rows anything of it can reach, from top + reachUp[j] to bottom + reachDown[j].
struct StandingShape {
    StandingShape(int ex, int ey)
        : forwards(LineColumns(ex, -ey, false)), backwards(LineColumns(ex, -ey, true)), fillEdge(size_t(ex)),
          reachUp(size_t(ex) + 1), reachDown(size_t(ex) + 1)
    {
        for (int j = 0; j < ex; ++j) fillEdge[size_t(j)] = FillEdgeRow(0, -ey, ex, j);
        for (int j = 0; j <= ex; ++j) {
            const RowSpan ahead = forwards[size_t(j)], back = backwards[size_t(j)];
            int up = std::min(ahead.lo, back.lo), down = std::max(ahead.hi, back.hi);
            if (j == 0) up = std::min(up, 0), down = std::max(down, 0);
            if (j == ex) up = std::min(up, 1 - ey), down = std::max(down, -ey);
            if (j < ex) up = std::min(up, fillEdge[size_t(j)]), down = std::max(down, fillEdge[size_t(j)] - 1);
            reachUp[size_t(j)] = up;
            reachDown[size_t(j)] = down;
        }
    }

    std::vector<RowSpan> forwards;
    std::vector<RowSpan> backwards;
    std::vector<int> fillEdge;
    std::vector<int> reachUp;
    std::vector<int> reachDown;
};

}  // namespace

CoverMargins StandingFaceCover(int ex, int ey)
{
    // Later faces of the column over rows top..bottom together draw over, in column x + j,
    // at least their left edges top..bottom for j = 0, their fills top + fillEdge[j] ..
    // bottom + fillEdge[j] - 1 for 0 < j < ex, and their right edges top - ey .. bottom - ey
    // for j = ex.
    const StandingShape shape(ex, ey);
    CoverMargins margins;
    for (int j = 0; j <= ex; ++j) {
        const int coveredFromTop = j == 0 ? 0 : j == ex ? -ey : shape.fillEdge[size_t(j)];
        const int coveredFromBottom = j == 0 ? 0 : j == ex ? -ey : shape.fillEdge[size_t(j)] - 1;
        margins.above = std::max(margins.above, coveredFromTop - shape.reachUp[size_t(j)]);
        margins.below = std::max(margins.below, shape.reachDown[size_t(j)] - coveredFromBottom);
    }
    return margins;
}

bool FillDenseBars3D(QImage& image, const std::vector<ColumnRun>& bars, int ex, int ey, QRgb face, QRgb side,
                     const GraphRect& clip)
{
    if (ex < 1 || ey < 0) return false;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0 && bars[i].x < bars[i - 1].x) return false;
        if (bars[i].x < 0 || int64_t(bars[i].x) + ex >= image.width()) return false;
    }
    GraphRect c;
    if (bars.empty() || !IntersectRects(clip, {0, 0, image.width(), image.height()}, c) || c.right <= c.left ||
        c.bottom <= c.top)
        return true;
    // Every bar's faces have one shape, moved to its rows: the top face's edge drawn forwards
    // and back, the side face's lower edge the same forwards, and where the side face's fill
    // ends under its edges. A bar whose reach later bars cover is passed over.
    const StandingShape shape(ex, ey);
    const std::vector<RowSpan>&forwards = shape.forwards, &backwards = shape.backwards;
    const std::vector<int>&fillEdge = shape.fillEdge, &reachUp = shape.reachUp, &reachDown = shape.reachDown;

    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const int firstColumn = std::max(c.left, bars.front().x), lastColumn = std::min(c.right - 1, bars.back().x + ex);
    CoveredRows rows(stride, c.top, c.bottom - 1);
    size_t lo = 0, hi = 0;  // the bars reaching column x: lo..hi-1
    for (int x = firstColumn; x <= lastColumn; ++x) {
        while (lo < bars.size() && bars[lo].x + ex < x) ++lo;
        while (hi < bars.size() && bars[hi].x <= x) ++hi;
        rows.Start(bits + x);
        // Later bars first, and within a bar the side face's outline, then its fill, then the
        // column and the top face's outline.
        for (size_t i = hi; i-- > lo;) {
            const ColumnRun& bar = bars[i];
            const int j = x - bar.x, t = bar.top, b = bar.bottom;
            if (rows.Covers(t + reachUp[size_t(j)], b + reachDown[size_t(j)])) continue;
            const RowSpan ahead = forwards[size_t(j)], back = backwards[size_t(j)];
            if (back.lo <= back.hi) rows.Paint(t + back.lo, t + back.hi, face);
            if (j == ex && b > t) rows.Paint(t - ey + 1, b - ey, face);
            if (ahead.lo <= ahead.hi) rows.Paint(b + ahead.lo, b + ahead.hi, face);
            if (j == 0 && b > t) rows.Paint(t, b - 1, face);
            if (j < ex) rows.Paint(t + fillEdge[size_t(j)], b + fillEdge[size_t(j)] - 1, side);
            if (ahead.lo <= ahead.hi) rows.Paint(t + ahead.lo, t + ahead.hi, face);
            if (j == 0) rows.Paint(t, b, face);
        }
    }
    return true;
}

namespace {

// An edge as the painter's scan conversion steps it: on row top + k, top <= row < bottom, it
// crosses at x0 + k step in 16.16 fixed point, the pixel centre's half already added.
struct ScanEdge {
    int top = 0;
    int bottom = 0;
    int64_t x0 = 0;
    int64_t step = 0;
};

ScanEdge MakeScanEdge(QPoint a, QPoint b)
{
    if (a.y() == b.y()) return {};
    if (a.y() > b.y()) std::swap(a, b);
    const int64_t dx = int64_t(b.x()) - a.x(), rows = int64_t(b.y()) - a.y();
    const auto step = int64_t(double(64 * dx) / double(64 * rows) * 65536.0);
    return {a.y(), b.y(), int64_t(a.x()) * 65536 + 32768 + (step >> 1), step};
}

// Adds row y of column x to the runs, which gather the rows in increasing order.
void AddRow(std::vector<RowSpan>& runs, int y)
{
    if (!runs.empty() && runs.back().hi + 1 == y) {
        runs.back().hi = y;
        return;
    }
    runs.push_back({y, y});
}

// One ribbon face as drawn: its fill's edges and its outline's corners.
class RibbonShape {
public:
    RibbonShape(const RibbonFace& f, int ex, int ey)
        : corners_{{f.x2, f.y2}, {f.x2 + ex, f.y2 - ey}, {f.x1 + ex, f.y1 - ey}, {f.x1, f.y1}}
    {
        for (int i = 0; i < 4; ++i) edges_[i] = MakeScanEdge(corners_[i], corners_[(i + 1) % 4]);
    }

    // The rows top..bottom - 1 of column x the fill covers, leaving out those skip holds: on
    // each row, the pixels from one crossing up to the next, pair by pair.
    template <typename Skip>
    void FillRows(int x, int top, int bottom, Skip skip, std::vector<RowSpan>& runs) const
    {
        runs.clear();
        for (int y = top; y < bottom; ++y) {
            if (skip(y)) continue;
            int64_t crossings[4];
            int n = 0;
            for (const ScanEdge& e : edges_) {
                if (y < e.top || y >= e.bottom) continue;
                const int64_t at = e.x0 + int64_t(y - e.top) * e.step;
                int k = n++;
                for (; k > 0 && crossings[k - 1] > at; --k) crossings[k] = crossings[k - 1];
                crossings[k] = at;
            }
            for (int i = 0; i + 1 < n; i += 2)
                if ((crossings[i] >> 16) <= x && x < (crossings[i + 1] >> 16)) {
                    AddRow(runs, y);
                    break;
                }
        }
    }

    // The rows of column x the outline covers; rows is room to gather them in.
    void OutlineRows(int x, std::vector<int>& rows, std::vector<RowSpan>& runs) const
    {
        runs.clear();
        rows.clear();
        for (int i = 0; i < 4; ++i) {
            const QPoint a = corners_[i], b = corners_[(i + 1) % 4];
            if (std::min(a.x(), b.x()) > x || std::max(a.x(), b.x()) < x) continue;
            WalkLine(a.x(), a.y(), b.x(), b.y(), [&](int px, int py) {
                if (px == x) rows.push_back(py);
            });
        }
        std::sort(rows.begin(), rows.end());
        for (int y : rows)
            if (runs.empty() || runs.back().hi < y) AddRow(runs, y);
    }

private:
    QPoint corners_[4];
    ScanEdge edges_[4];
};

// The rows of one column already written by a later face, a flag a row: the faces' outlines
// leave the rows covered in many short runs.
class PaintedRows {
public:
    PaintedRows(qsizetype stride, int top, int bottom)
        : stride_(stride), top_(top), bottom_(bottom), painted_(size_t(bottom - top + 1))
    {
    }

    // Starts on a column none of whose rows is painted.
    void Start(QRgb* column)
    {
        column_ = column;
        std::fill(painted_.begin(), painted_.end(), 0);
    }

    // Whether every row from..to inside the column's clip is painted.
    bool Covers(int from, int to) const
    {
        from = std::max(from, top_);
        to = std::min(to, bottom_);
        return from > to || std::memchr(painted_.data() + (from - top_), 0, size_t(to - from + 1)) == nullptr;
    }

    // Whether row y, inside the column's clip, is painted.
    bool Holds(int y) const { return painted_[size_t(y - top_)] != 0; }

    // Writes the rows from..to not yet painted in the colour.
    void Paint(int from, int to, QRgb colour)
    {
        from = std::max(from, top_);
        to = std::min(to, bottom_);
        for (int y = from; y <= to; ++y) {
            uint8_t& done = painted_[size_t(y - top_)];
            if (done) continue;
            done = 1;
            column_[qsizetype(y) * stride_] = colour;
        }
    }

private:
    QRgb* column_ = nullptr;
    qsizetype stride_;
    int top_;
    int bottom_;
    std::vector<uint8_t> painted_;
};

// Rows that hold every pixel of a face in a column, the painter's and the lines' rounding
// included. A point of the face is a point of its segment moved back by a part of the depth,
// and in a column that part is bounded by how far the column lies from the segment's ends.
class RibbonReach {
public:
    RibbonReach(int ex, int ey) : ex_(ex), ey_(ey), rise_(ex >= 1 && ey >= 0 ? size_t(ex) + 1 : 0)
    {
        for (size_t k = 0; k < rise_.size(); ++k) rise_[k] = {int(int64_t(ey) * int64_t(k) / ex), int((int64_t(ey) * int64_t(k) + ex - 1) / ex)};
    }

    // Rows of the face in any column.
    RowSpan Whole(const RibbonFace& f) const
    {
        return {std::min(f.y1, f.y2) - std::max(ey_, 0), std::max(f.y1, f.y2) + std::max(-ey_, 0)};
    }

    RowSpan InColumn(const RibbonFace& f, int x) const
    {
        const RowSpan whole = Whole(f);
        if (rise_.empty()) return whole;
        const int high = std::min(f.y1, f.y2), low = std::max(f.y1, f.y2);
        const auto most = size_t(std::clamp<int64_t>(int64_t(x) + 3 - f.x1, 0, ex_));
        const auto least = size_t(std::clamp<int64_t>(int64_t(x) - 2 - f.x2, 0, ex_));
        return {std::max(whole.lo, high - rise_[most].hi - 2), std::min(whole.hi, low - rise_[least].lo + 2)};
    }

private:
    int ex_;
    int ey_;
    std::vector<RowSpan> rise_;  // rows a shift of k columns back moves up, rounded down and up
};

// Paints column j of a face standing in one column (x1 == x2), whose shape is every such
// face's moved to its rows: its outline, then its fill.
void PaintStandingFace(PaintedRows& rows, const StandingShape& shape, const RibbonFace& f, int j, int ex, int ey,
                       QRgb outline)
{
    const int lo = std::min(f.y1, f.y2), hi = std::max(f.y1, f.y2);
    const RowSpan ahead = shape.forwards[size_t(j)], back = shape.backwards[size_t(j)];
    if (ahead.lo <= ahead.hi) rows.Paint(f.y2 + ahead.lo, f.y2 + ahead.hi, outline);
    if (back.lo <= back.hi) rows.Paint(f.y1 + back.lo, f.y1 + back.hi, outline);
    if (j == 0) rows.Paint(lo, hi, outline);
    if (j == ex) rows.Paint(lo - ey, hi - ey, outline);
    if (j < ex) rows.Paint(lo + shape.fillEdge[size_t(j)], hi + shape.fillEdge[size_t(j)] - 1, f.fill);
}

// Faces in blocks of kRibbonBlock, with the rows any of a block's faces holds in any column,
// so that a block hidden in a column is passed over at once.
constexpr size_t kRibbonBlock = 16;

}  // namespace

bool FillRibbon3D(QImage& image, const std::vector<RibbonFace>& faces, int ex, int ey, QRgb outline,
                  const GraphRect& clip)
{
    std::vector<int> left(faces.size()), right(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const RibbonFace& f = faces[i];
        if (f.x2 < f.x1) return false;
        if (i > 0 && (f.x1 < faces[i - 1].x1 || f.x2 < faces[i - 1].x2)) return false;
        left[i] = std::min(f.x1, f.x1 + ex);
        right[i] = std::max(f.x2, f.x2 + ex);
        if (left[i] < 0 || right[i] >= image.width()) return false;
    }
    GraphRect c;
    if (faces.empty() || !IntersectRects(clip, {0, 0, image.width(), image.height()}, c) || c.right <= c.left ||
        c.bottom <= c.top)
        return true;
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const int firstColumn = std::max(c.left, left.front()), lastColumn = std::min(c.right - 1, right.back());
    const RibbonReach reaches(ex, ey);
    std::vector<RowSpan> blocks((faces.size() + kRibbonBlock - 1) / kRibbonBlock);
    for (size_t i = 0; i < faces.size(); ++i) {
        const RowSpan whole = reaches.Whole(faces[i]);
        RowSpan& block = blocks[i / kRibbonBlock];
        block = {std::min(block.lo, whole.lo), std::max(block.hi, whole.hi)};
    }
    PaintedRows rows(stride, c.top, c.bottom - 1);
    std::optional<StandingShape> standing;
    if (ex >= 1 && ey >= 0) standing.emplace(ex, ey);
    std::vector<RowSpan> runs;
    std::vector<int> scratch;
    size_t lo = 0, hi = 0;  // the faces reaching column x: lo..hi-1
    for (int x = firstColumn; x <= lastColumn; ++x) {
        while (lo < faces.size() && right[lo] < x) ++lo;
        while (hi < faces.size() && left[hi] <= x) ++hi;
        rows.Start(bits + x);
        // Later faces first, and within a face its outline before its fill.
        for (size_t i = hi; i-- > lo;) {
            const size_t blockStart = i - i % kRibbonBlock;
            if (i % kRibbonBlock == kRibbonBlock - 1 && blockStart >= lo &&
                rows.Covers(blocks[i / kRibbonBlock].lo, blocks[i / kRibbonBlock].hi)) {
                i = blockStart;
                continue;
            }
            const RibbonFace& f = faces[i];
            const RowSpan reach = reaches.InColumn(f, x);
            if (rows.Covers(reach.lo, reach.hi)) continue;
            if (standing && f.x1 == f.x2) {
                PaintStandingFace(rows, *standing, f, x - f.x1, ex, ey, outline);
                continue;
            }
            const RibbonShape shape(f, ex, ey);
            shape.OutlineRows(x, scratch, runs);
            for (const RowSpan& s : runs) rows.Paint(s.lo, s.hi, outline);
            shape.FillRows(x, std::max(reach.lo, c.top), std::min(reach.hi + 1, c.bottom),
                           [&rows](int y) { return rows.Holds(y); }, runs);
            for (const RowSpan& s : runs) rows.Paint(s.lo, s.hi, faces[i].fill);
        }
    }
    return true;
}
