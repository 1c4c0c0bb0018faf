// The drawers of the graph types, one class each, and the choice among them.
#include "graphs/window/items/SeriesDrawers.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/items/RibbonFaces.h"

namespace {

// The fill under a chunk, outlined in its tint. A solid one-pixel line on the backing image
// goes over the outline's pixels along the points in the slot colour, so only the closing
// edges down to the base and along it are outlined there.
void FillUnderLine(RunDrawing& r, const std::vector<QPoint>& points, int base)
{
    // The polygon is the points followed by two corners on the base row: one under the last point
    // and one under the first. Closing it runs back along the base.
    std::vector<QPoint> polygon = points;
    polygon.push_back({points.back().x(), base});
    polygon.push_back({points.front().x(), base});
    const QRgb tint = GetTintColor(r.pen.colour, 2);
    // A caller's painter, a dashed pen or a wider pen draws a line that may not cover a tinted
    // outline, so the whole shape is outlined in the tint and the series line is drawn over it
    // afterwards.
    if (r.dc.UsesGivenDC() || r.pen.style != penSolid || r.pen.width > 1) {
        r.dc.DrawColorShape(polygon.data(), int(polygon.size()), penSolid, tint, tint, true, 1);
        return;
    }
    // The fill is drawn with no pen. Only the closing edges are then traced in the tint: down from
    // the last point, along the base, and up to the first point. This is an open polyline, so the
    // edge along the points is left for the series line.
    r.dc.DrawColorShape(polygon.data(), int(polygon.size()), penNull, tint, tint, true, 1);
    r.dc.SetPen(tint, 1);
    const QPoint closing[4] = {points.back(), polygon[polygon.size() - 2], polygon.back(), points.front()};
    r.dc.DrawPolygon(closing, 4, 1, false);
}

// The fill goes first so the series line lies on top of it, and a one-pixel base line in the slot
// colour closes the filled area. With fewer than two points nothing is drawn, but the points are
// always cleared for the next chunk.
void FlushLine(RunDrawing& r, std::vector<QPoint>& points, bool filled, int base)
{
    if (points.size() >= 2) {
        if (filled) FillUnderLine(r, points, base);
        r.dc.DrawPaletteShape(points.data(), int(points.size()), r.pen.style, r.pen.colour, false, r.pen.width);
        if (filled) {
            r.dc.SetPenColorIndex(r.pen.colour, 1);
            r.dc.DrawLine(points.front().x(), base, points.back().x(), base, 1);
        }
    }
    points.clear();
}

// The same sign gives the larger magnitude. Mixed signs give the one with the larger absolute
// value, and a tie keeps a. For example, (-3, 2) gives -3 and (2, -2) gives 2.
float FartherFromZero(float a, float b)
{
    if (a >= 0 && b >= 0) return std::max(a, b);
    if (a < 0 && b < 0) return std::min(a, b);
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

void DrawLineRun(RunDrawing& r, int64_t first, int64_t count, bool filled, int base)
{
    const float* v = r.values.values.data();
    std::vector<QPoint> points;
    const bool steps = r.values.stepDrawing != 0;
    // Step drawing adds two points per sample, so its chunk limit is one lower. The limit never
    // falls below 3 points. The reserve leaves room for the two points one pass can add before the
    // limit is checked.
    const size_t limit = size_t(std::max(steps ? r.chunk - 1 : r.chunk, 3));
    points.reserve(limit + 2);
    for (int64_t i = first; i < first + count; ++i) {
        const int x = r.X(i);
        float value = v[i];
        // For a fill, two samples in one column would let the outline dip back inside the column.
        // The previous point is lifted to the value farther from zero of the two, and the new
        // point stands at the same height.
        if (filled && !steps && i > first && r.X(i - 1) == x) {
            value = FartherFromZero(v[i - 1], value);
            points.back().setY(r.Y(value));
        }
        points.push_back({x, r.Y(value)});
        // A step holds the value across to the next sample's column. The last sample of the run
        // has no next column, so its second point stays at its own x.
        if (steps) points.push_back({i + 1 < first + count ? r.X(i + 1) : x, r.Y(value)});
        // When a chunk is full and samples remain, it is drawn, and the next chunk starts from its
        // last point so the pieces join without a gap.
        if (points.size() >= limit && i + 1 < first + count) {
            const QPoint last = points.back();
            FlushLine(r, points, filled, base);
            points.push_back(last);
        }
    }
    FlushLine(r, points, filled, base);
}

// The reduction to pixel columns is left to BuildDenseLine. It maps values with this layer's Y and
// hands each full chunk to FlushLine, so fill and base line behave as in the sparse path.
void DrawDenseLineRun(RunDrawing& r, int64_t first, int64_t count, bool filled, int base)
{
    BuildDenseLine(
        r.samples, r.origin, first, count, r.x0, r.p, r.layerLeft, filled, size_t(r.chunk),
        [&](float v) { return r.Y(v); }, [&](std::vector<QPoint>& points) { FlushLine(r, points, filled, base); });
}

// right is exclusive, hence right - 1 in the rectangles. A gradient runs from the slot colour
// toward its tint of the tint, channel by channel, as a + (b - a) * i / (w + 1). Column i stops
// short of w, so the far colour is never fully reached.
void FillBarFace(CGraphDC& dc, int colour, int left, int right, int top, int bottom, bool gradient)
{
    const QRgb c = GetPaletteRgb(colour);
    if (!gradient) {
        dc.SetBrushColor(c);
        dc.DrawRect(left, top, right - 1, bottom, 0, true);
        return;
    }
    const QRgb t = GetTintColor(GetTintColor(c, 2), 2);
    const int w = right - left;
    auto shade = [&](int i) {
        auto channel = [&](int a, int b) { return a + (b - a) * i / (w + 1); };
        return qRgb(channel(qRed(c), qRed(t)), channel(qGreen(c), qGreen(t)), channel(qBlue(c), qBlue(t)));
    };
    int from = 0;
    // Neighbouring columns whose shade comes out equal are merged into one rectangle. A narrow
    // bar, or colours close together, therefore needs few draw calls. For example, with w = 3 and
    // channels that differ by 2, every column gets the same shade and one rectangle is drawn.
    while (from < w) {
        const QRgb colourOf = shade(from);
        int to = from + 1;
        while (to < w && shade(to) == colourOf) ++to;
        dc.SetBrushColor(colourOf);
        dc.DrawRect(left + from, top, left + to - 1, bottom, 0, true);
        from = to;
    }
}

void DrawBar3DFaces(CGraphDC& dc, int colour, int left, int right, int top, int bottom, const LayerShift& s)
{
    // A layer with no depth shift has no top or side face to draw.
    if (s.ex == 0 && s.ey == 0) return;
    const QRgb c = GetPaletteRgb(colour);
    dc.SetPenColorIndex(colour, 1);
    dc.DrawLine(left, top, right, top, 1);
    // The top face runs from the bar's top edge back by (ex, -ey). It is outlined in the slot
    // colour, then filled with tint 3. The right side face uses tint 2 and is drawn last, so it
    // lies over the top face where the two meet.
    const QPoint topFace[4] = {{left, top}, {right, top}, {right + s.ex, top - s.ey}, {left + s.ex, top - s.ey}};
    dc.DrawColorShape(topFace, 4, penSolid, c, c, false, 1);
    dc.SetBrushColor(GetTintColor(colour, 3));
    dc.DrawPolygon(topFace, 4, 1, true);
    const QPoint side[4] = {{right, top}, {right, bottom}, {right + s.ex, bottom - s.ey}, {right + s.ex, top - s.ey}};
    dc.SetBrushColor(GetTintColor(colour, 2));
    dc.DrawPolygon(side, 4, 1, true);
}

// The diamond of a point: half width max(1, plot width / 480), half height max(1, plot height / 360).
void DrawDiamond(RunDrawing& r, int x, int y, bool filled)
{
    const GraphRect& plot = r.place.plot;
    const int hw = std::max(1, plot.Width() / 480), hh = std::max(1, plot.Height() / 360);
    // The fifth point repeats the first, closing the outline at the top.
    const QPoint diamond[5] = {{x, y - hh}, {x + hw, y}, {x, y + hh}, {x - hw, y}, {x, y - hh}};
    r.dc.DrawPaletteShape(diamond, 5, r.pen.ownStyle, r.pen.colour, filled, 1);
}

class LineDrawer : public SeriesDrawer {
public:
    explicit LineDrawer(bool filled) : filled_(filled) {}

    void DrawRun(RunDrawing& r, int64_t first, int64_t count) const override
    {
        const GraphRect& plot = r.place.plot;
        ClipScope clip(r.dc);
        if (r.place.threeD) {
            // In 3D the clip spans this layer's horizontal shift, and its top sits depth + 1 steps
            // of ey below the 3D rectangle's top. Drawing therefore cannot spill into the layers
            // behind.
            const int top = r.place.plot3D.top + (r.place.depth + 1) * r.shift.ey;
            r.dc.SetClipRect({plot.left + r.shift.u * r.shift.ex, top, plot.right + r.shift.u * r.shift.ex,
                              plot.bottom - r.shift.u * r.shift.ey + 1});
        }
        // The fill base is the row of zero, held at the plot bottom when zero lies below it, and
        // lifted with the layer. For example, with values all above 10 on an axis starting at 10,
        // zero falls below the plot and the base is the plot bottom.
        const int base = std::min(r.y.RowOf(0), plot.bottom) - r.shift.u * r.shift.ey;
        if (r.dense)
            DrawDenseLineRun(r, first, count, filled_, base);
        else
            DrawLineRun(r, first, count, filled_, base);
    }

private:
    bool filled_;
};

class PointsDrawer : public SeriesDrawer {
public:
    // Points take the whole range at once and skip undrawable or hidden samples themselves, so the
    // range is never split into runs.
    bool TakesWholeRange(bool, bool) const override { return true; }

    void DrawRun(RunDrawing& r, int64_t first, int64_t count) const override
    {
        for (int64_t i = first; i < first + count; ++i) {
            const float v = r.values.values[size_t(i)];
            if (!IsDrawable(v) || !r.Shows(i)) continue;
            DrawDiamond(r, r.X(i), r.y.RowOf(v), true);
        }
    }
};

class BarsDrawer : public SeriesDrawer {
public:
    // Bars use the K-way depth split rather than the line styles' K - 1.
    bool LineLayers() const override { return false; }

    void DrawRun(RunDrawing& r, int64_t first, int64_t count) const override
    {
        const GraphRect& plot = r.place.plot;
        const bool threeD = r.place.threeD;
        const LayerShift& s = r.shift;
        const int layerLeft = plot.left + s.u * s.ex, layerRight = plot.right + s.u * s.ex;
        const int layerTop = plot.top - s.u * s.ey, layerBottom = plot.bottom - s.u * s.ey;
        const int base = std::min(r.y.RowOf(0), plot.bottom) - s.u * s.ey;
        // A bar spans its top and the base row in whichever order they come, so a negative value
        // hangs below the base. It is clipped to the layer, where right is exclusive and may reach
        // layerRight + 1. The 3D faces are handed an inclusive right edge.
        auto bar = [&](int left, int right, int top, bool gradient) {
            int t = std::min(top, base), b = std::max(top, base);
            left = std::max(left, layerLeft);
            right = std::min(right, layerRight + 1);
            t = std::max(t, layerTop);
            b = std::min(b, layerBottom);
            if (left >= right || t > b) return;
            FillBarFace(r.dc, r.pen.colour, left, right, t, b, gradient);
            if (threeD) DrawBar3DFaces(r.dc, r.pen.colour, left, right - 1, t, b, s);
        };
        if (r.dense) {
            // A bar a pixel column each; in 3D each bar's faces overlap the next ones.
            std::vector<ColumnRun> columns;
            ReduceColumns(
                r.samples, r.origin, first, first + count, r.x0, r.p,
                [&](const PixelColumn& c) {
                    // Each column's bar reaches from max(0, maximum) down to min(0, minimum). A
                    // column of only positive values therefore still reaches the zero row, and a
                    // column that crosses zero spans both sides.
                    const int x = r.layerLeft + int(c.x);
                    const int top = r.Y(std::max(0.0f, c.maximum));
                    const int bottom = r.Y(std::min(0.0f, c.minimum));
                    int t = std::min(top, bottom), b = std::max(top, bottom);
                    t = std::max(t, layerTop);
                    b = std::min(b, layerBottom);
                    if (x < layerLeft || x > layerRight || t > b) return;
                    columns.push_back({x, t, b});
                },
                [] {});
            if (columns.empty()) return;
            const QRgb colour = GetPaletteRgb(r.pen.colour);
            if (!threeD) {
                r.dc.SetBrushColor(colour);
                r.dc.FillColumns(columns);
                return;
            }
            // FillDenseBars3D may draw every column with its faces in one pass. When it returns
            // false, each column is drawn as a one-pixel bar with its own faces, left to right, so
            // each bar's faces overlap the next ones.
            if (r.dc.FillDenseBars3D(columns, s.ex, s.ey, colour, GetTintColor(r.pen.colour, 2))) return;
            for (const ColumnRun& c : columns) {
                FillBarFace(r.dc, r.pen.colour, c.x, c.x + 1, c.top, c.bottom, false);
                DrawBar3DFaces(r.dc, r.pen.colour, c.x, c.x, c.top, c.bottom, s);
            }
            return;
        }
        // The width is at least one pixel.
        const int w = std::max(1, BarWidth(r.p, r.graphType));
        const bool gaps = r.graphType == graphBarGaps || r.graphType == graph3DBarGaps;
        bool firstBar = true;
        int previousRight = 0;
        for (int64_t i = first; i < first + count; ++i) {
            const float v = r.values.values[size_t(i)];
            if (!IsDrawable(v)) continue;
            // A bar is centred on its sample's column: for w = 5 at x = 10 it spans 8 up to 13.
            // Without gaps, each bar after the first starts where the previous one ended, so the
            // bars abut even where the columns leave room between them.
            int left = r.X(i) - w / 2;
            const int right = left + w;
            if (!gaps && !firstBar) left = previousRight;
            firstBar = false;
            previousRight = right;
            bar(left, right, r.Y(v), true);
        }
    }
};

class RibbonDrawer : public SeriesDrawer {
public:
    // Ribbons use the K-way depth split rather than the line styles' K - 1.
    bool LineLayers() const override { return false; }

    void DrawRun(RunDrawing& r, int64_t first, int64_t count) const override
    {
        const GraphRect& plot = r.place.plot;
        const LayerShift& s = r.shift;
        ClipScope clip(r.dc);
        // The ribbon reaches one ex further right than the layer, because its back edge is shifted
        // by the depth step. Its clip top is depth steps down rather than depth + 1, leaving room
        // for the back edge.
        const int layerRight = plot.right + (s.u + 1) * s.ex;
        r.dc.SetClipRect(
            {plot.left + s.u * s.ex, r.place.plot3D.top + r.place.depth * s.ey, layerRight, plot.bottom - s.u * s.ey + 1});
        // lastColumn is plot.right shifted by this layer, so faces take in samples only up to the
        // layer's right edge. The rows are lifted by u * ey, like Y. Rising faces get tint 3 and
        // the rest get tint 2.
        const RibbonLayout layout{r.values.values.data(), r.origin, r.x0, r.p, r.layerLeft, layerRight - s.ex,
                                  &r.y.Axis(), s.u * s.ey, GetTintColor(r.pen.colour, 3), GetTintColor(r.pen.colour, 2)};
        // On the window's image the faces hidden under later ones of their column change no
        // pixel; a caller's painter may draw wider lines, so there every face is drawn.
        std::optional<CoverMargins> hideCovered;
        // Leaving faces out needs a shift of at least one pixel to the right and none downward,
        // and only the window's own image.
        if (!r.dc.UsesGivenDC() && s.ex >= 1 && s.ey >= 0) hideCovered = StandingFaceCover(s.ex, s.ey);
        const std::vector<RibbonFace> faces = RibbonFaces(layout, first, count, hideCovered);
        // FillRibbon3D may draw all the faces at once. When it returns false, each face is drawn
        // as its own outlined quadrilateral, in the order RibbonFaces gave.
        if (r.dc.FillRibbon3D(faces, s.ex, s.ey, GetPaletteRgb(r.pen.colour))) return;
        for (const RibbonFace& f : faces) {
            // The front edge runs from (x1, y1) to (x2, y2), and the back edge is the same edge
            // shifted by (ex, -ey).
            const QPoint quad[4] = {{f.x2, f.y2}, {f.x2 + s.ex, f.y2 - s.ey}, {f.x1 + s.ex, f.y1 - s.ey}, {f.x1, f.y1}};
            r.dc.SetPenColorIndex(r.pen.colour, 1);
            r.dc.SetBrushColor(f.fill);
            r.dc.DrawPolygon(quad, 4, 1, true);
        }
    }
};

// X-Y points and lines stand at their samples' X values over the visible X range.
class XYDrawer : public SeriesDrawer {
public:
    explicit XYDrawer(bool points) : points_(points) {}

    // X-Y points always take the whole range. An X-Y line takes it only when dense with no hidden
    // samples; otherwise it comes in runs of shown samples.
    bool TakesWholeRange(bool dense, bool hides) const override { return points_ || (dense && !hides); }

    void DrawRun(RunDrawing& r, int64_t first, int64_t count) const override
    {
        const SeriesValues& values = r.values;
        if (!r.xy.valid || values.xValues.empty()) return;
        const GraphRect& plot = r.place.plot;
        const double left = r.xy.left, right = r.xy.right, w = plot.Width();
        std::vector<QPoint> line;
        // The loop also stops at the end of the X values, which may be shorter than the run.
        for (int64_t i = first; i < first + count && i < int64_t(values.xValues.size()); ++i) {
            const double xv = values.xValues[size_t(i)];
            // A NaN X value fails both comparisons and is skipped, as is any X outside the visible
            // range. The line skips only these samples, bridging over them, and does not ask
            // Shows.
            if (!(xv >= left && xv <= right) || !IsDrawable(values.values[size_t(i)])) continue;
            if (points_ && !r.Shows(i)) continue;
            // The X value maps linearly onto the plot width. For example, with left 0, right 10, a
            // width of 200 and xv 2.5, x is plot.left + 50.
            const int x = plot.left + int((xv - left) / (right - left) * w);
            const int y = r.y.RowOf(values.values[size_t(i)]);
            if (points_)
                DrawDiamond(r, x, y, false);
            else
                line.push_back({x, y});
        }
        if (line.size() >= 2) r.dc.DrawPaletteShape(line.data(), int(line.size()), r.pen.ownStyle, r.pen.colour, false, 1);
    }

private:
    bool points_;
};

// The drawers hold no state beyond their construction flag, so one shared instance of each serves
// every series.
const LineDrawer kLine(false);
const LineDrawer kFilledLine(true);
const PointsDrawer kPoints;
const BarsDrawer kBars;
const RibbonDrawer kRibbon;
const XYDrawer kXYPoints(true);
const XYDrawer kXYLine(false);

}  // namespace

int NormalisedGraphType(int type)
{
    // 3D line, code 1, and any code outside graphLine .. graph3DFilledLine all become line.
    if (type == graph3DLine || type < graphLine || type == 1 || type > graph3DFilledLine) return graphLine;
    if (type == graph3DFilledLine) return graphFilledLine;
    return type;
}

const SeriesDrawer& DrawerFor(int type, int xAxisMode)
{
    // X-Y mode changes only points and line. Every other type draws as in the time mode.
    if (xAxisMode == xAxisXY && type == graphPoints) return kXYPoints;
    if (xAxisMode == xAxisXY && type == graphLine) return kXYLine;
    switch (type) {
    case graphPoints: return kPoints;
    case graph3DRibbon: return kRibbon;
    case graphBar:
    case graph3DBar:
    case graphBarGaps:
    case graph3DBarGaps: return kBars;
    case graphFilledLine: return kFilledLine;
    default: return kLine;
    }
}
