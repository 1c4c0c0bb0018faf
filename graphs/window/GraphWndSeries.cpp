// Series, limit lines and time markers of CGraphWnd.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/Palette.h"
#include "graphs/window/SeriesDrawing.h"
#include "graphs/window/XText.h"

namespace {

bool Meets(const GraphRect& a, const GraphRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Restores the surface's clip when it goes.
class ClipScope {
public:
    explicit ClipScope(CGraphDC& dc) : dc_(dc), saved_(dc.GetClipBox()) {}
    ~ClipScope() { dc_.SetClipRect(saved_); }

private:
    CGraphDC& dc_;
    GraphRect saved_;
};

struct SlotPen {
    int colour = 0;
    int style = 0;
    int width = 1;
};

}  // namespace

// Everything one run of samples is drawn with.
struct RunDrawing {
    CGraphDC& dc;
    const SeriesValues& values;
    const SeriesAxis& axis;
    SlotPen pen{};
    int ownStyle = 0;
    LayerShift shift{};
    int layerLeft = 0;
    double x0 = 0;
    double p = 0;
    int64_t origin = 0;
    int chunk = 4000;

    int X(int64_t i) const { return layerLeft + int(ColumnOf(x0, p, i - origin)); }
    int Y(float v) const { return axis.RowOf(v) - shift.u * shift.ey; }
};

namespace {

void FlushLine(RunDrawing& r, std::vector<QPoint>& points, bool filled, int base)
{
    if (points.size() >= 2) {
        if (filled) {
            std::vector<QPoint> polygon = points;
            polygon.push_back({points.back().x(), base});
            polygon.push_back({points.front().x(), base});
            const QRgb tint = GetTintColor(r.pen.colour, 2);
            r.dc.DrawColorShape(polygon.data(), int(polygon.size()), penSolid, tint, tint, true, 1);
        }
        r.dc.DrawPaletteShape(points.data(), int(points.size()), r.pen.style, r.pen.colour, false, r.pen.width);
        if (filled) {
            r.dc.SetPenColorIndex(r.pen.colour, 1);
            r.dc.DrawLine(points.front().x(), base, points.back().x(), base, 1);
        }
    }
    points.clear();
}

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
    const size_t limit = size_t(std::max(steps ? r.chunk - 1 : r.chunk, 3));
    points.reserve(limit + 2);
    for (int64_t i = first; i < first + count; ++i) {
        const int x = r.X(i);
        float value = v[i];
        if (filled && !steps && i > first && r.X(i - 1) == x) {
            value = FartherFromZero(v[i - 1], value);
            points.back().setY(r.Y(value));
        }
        points.push_back({x, r.Y(value)});
        if (steps) points.push_back({i + 1 < first + count ? r.X(i + 1) : x, r.Y(value)});
        if (points.size() >= limit && i + 1 < first + count) {
            const QPoint last = points.back();
            FlushLine(r, points, filled, base);
            points.push_back(last);
        }
    }
    FlushLine(r, points, filled, base);
}

void DrawDenseLineRun(RunDrawing& r, int64_t first, int64_t count, bool filled, int base)
{
    BuildDenseLine(
        r.values.values.data(), r.origin, first, count, r.x0, r.p, r.layerLeft, filled, size_t(r.chunk),
        [&](float v) { return r.Y(v); }, [&](std::vector<QPoint>& points) { FlushLine(r, points, filled, base); });
}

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
    if (s.ex == 0 && s.ey == 0) return;
    const QRgb c = GetPaletteRgb(colour);
    dc.SetPenColorIndex(colour, 1);
    dc.DrawLine(left, top, right, top, 1);
    const QPoint topFace[4] = {{left, top}, {right, top}, {right + s.ex, top - s.ey}, {left + s.ex, top - s.ey}};
    dc.DrawColorShape(topFace, 4, penSolid, c, c, false, 1);
    dc.SetBrushColor(GetTintColor(colour, 3));
    dc.DrawPolygon(topFace, 4, 1, true);
    const QPoint side[4] = {{right, top}, {right, bottom}, {right + s.ex, bottom - s.ey}, {right + s.ex, top - s.ey}};
    dc.SetBrushColor(GetTintColor(colour, 2));
    dc.DrawPolygon(side, 4, 1, true);
}


void DrawBarsRun(RunDrawing& r, int64_t first, int64_t count, int type, bool dense, const GraphRect& plot,
                 bool threeD)
{
    const LayerShift& s = r.shift;
    const int layerLeft = plot.left + s.u * s.ex, layerRight = plot.right + s.u * s.ex;
    const int layerTop = plot.top - s.u * s.ey, layerBottom = plot.bottom - s.u * s.ey;
    const int base = std::min(r.axis.RowOf(0), plot.bottom) - s.u * s.ey;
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
    if (dense) {
        const float* v = r.values.values.data();
        ReduceColumns(
            v, r.origin, first, first + count, r.x0, r.p,
            [&](const PixelColumn& c) {
                const int x = r.layerLeft + int(c.x);
                const int top = r.Y(std::max(0.0f, c.maximum));
                const int bottom = r.Y(std::min(0.0f, c.minimum));
                int t = std::min(top, bottom), b = std::max(top, bottom);
                t = std::max(t, layerTop);
                b = std::min(b, layerBottom);
                if (x < layerLeft || x > layerRight || t > b) return;
                FillBarFace(r.dc, r.pen.colour, x, x + 1, t, b, false);
                if (threeD) DrawBar3DFaces(r.dc, r.pen.colour, x, x, t, b, s);
            },
            [] {});
        return;
    }
    const int w = std::max(1, BarWidth(r.p, type));
    const bool gaps = type == graphBarGaps || type == graph3DBarGaps;
    bool firstBar = true;
    int previousRight = 0;
    for (int64_t i = first; i < first + count; ++i) {
        const float v = r.values.values[size_t(i)];
        if (!IsDrawable(v)) continue;
        int left = r.X(i) - w / 2;
        const int right = left + w;
        if (!gaps && !firstBar) left = previousRight;
        firstBar = false;
        previousRight = right;
        bar(left, right, r.Y(v), true);
    }
}

void DrawRibbonRun(RunDrawing& r, int64_t first, int64_t count, const GraphRect& plot, const GraphRect& plot3D,
                   int depth)
{
    const LayerShift& s = r.shift;
    ClipScope clip(r.dc);
    const int layerRight = plot.right + (s.u + 1) * s.ex;
    r.dc.SetClipRect({plot.left + s.u * s.ex, plot3D.top + depth * s.ey, layerRight, plot.bottom - s.u * s.ey + 1});
    const float* v = r.values.values.data();
    const int64_t end = first + count;
    for (int64_t i = first + 1; i < end;) {
        const int64_t start = i - 1;
        const float d = v[i] - v[start];
        int64_t j = i;
        while (j + 1 < end) {
            const float d2 = v[j + 1] - v[j];
            if (!(d2 >= d - 0.0001f * d && d2 <= d + 0.0001f * d) || r.X(j + 1) + s.ex > layerRight) break;
            ++j;
        }
        const int x1 = r.X(start), y1 = r.Y(v[start]), x2 = r.X(j), y2 = r.Y(v[j]);
        const QPoint quad[4] = {{x2, y2}, {x2 + s.ex, y2 - s.ey}, {x1 + s.ex, y1 - s.ey}, {x1, y1}};
        r.dc.SetPenColorIndex(r.pen.colour, 1);
        r.dc.SetBrushColor(GetTintColor(r.pen.colour, y2 < y1 ? 3 : 2));
        r.dc.DrawPolygon(quad, 4, 1, true);
        i = j + 1;
    }
}

}  // namespace

void CGraphWnd::DrawSeriesLayer(CGraphDC& dc, const GraphRect& paintRect)
{
    const GraphRect rect = threeD_ ? layout_.plot : paintRect;
    if (Meets(rect, layout_.plot)) {
        if (threeD_) {
            DrawTimeMarkers(dc, true);
            DrawLimitLines(dc, true);
        }
        {
            ClipScope clip(dc);
            const GraphRect& p3 = layout_.plot3D;
            if (!dc.UsesGivenDC()) dc.SetClipRect({p3.left, p3.top, p3.right + 1, p3.bottom + 1});
            const int32_t left = TimeAtX(rect.left, false), right = TimeAtX(rect.right + 1, false);
            int depth = 0;
            for (int entry = shown_ - 1; entry >= 0; --entry) {
                int slot;
                if (!ShownEntry(entry, slot) || axes_[size_t(slot)]->masked) continue;
                DrawSeries(slot, drawnSeries_, depth, left, right);
                if (textAnnotations_) DrawTexts(dc, slot, depth - 1);
            }
            DrawTimeMarkers(dc, false);
            DrawLimitLines(dc, false);
        }
        cursorX_ = layout_.plot.right + 1;
    }
}

void CGraphWnd::DrawSeries(int slot, int drawnSeries, int& depth, int32_t leftTime, int32_t rightTime)
{
    const int d = depth++;
    const SeriesValues* values = GetSeriesValues(slot);
    if (!values || !surface_) return;
    const SampleRange range =
        ComputeSampleRange(*values, visibleStart_, visibleEnd_, layout_.plot.Width(), leftTime, rightTime);
    if (range.Empty()) return;
    const bool points = graphType_ == graphPoints;
    const bool dense = range.p < kDenseSpacing;
    const bool hides = HidesPoints();
    if (points || (dense && !hides)) {
        DrawRun(slot, drawnSeries, d, range, range.first, range.count);
        return;
    }
    const float* v = values->values.data();
    SplitRuns(
        range.first, range.count,
        [&](int64_t i) { return IsDrawable(v[i]) && (!hides || IsPointShown(*values, slot, int(i))); },
        [&](int64_t first, int64_t count) { DrawRun(slot, drawnSeries, d, range, first, count); });
}

void CGraphWnd::DrawRun(int slot, int drawnSeries, int depth, const SampleRange& range, int64_t first, int64_t count)
{
    if (first < 0 || count <= 0 || !surface_) return;
    CGraphDC& dc = *surface_;
    const SeriesValues& values = *GetSeriesValues(slot);
    const SeriesAxis& axis = *axes_[size_t(slot)];
    RunDrawing r{dc, values, axis};
    r.pen = {style_.colour[size_t(slot)], style_.penStyle[size_t(slot)], style_.penWidth[size_t(slot)]};
    r.ownStyle = r.pen.style;
    if (style_.activeOverrideOn && slot == GetActiveSlot()) r.pen.style = style_.activePenStyle, r.pen.width = style_.activePenWidth;
    if (style_.secondOverrideOn && order_.size() > 1 && slot == order_[1])
        r.pen.style = style_.secondPenStyle, r.pen.width = style_.secondPenWidth;
    // Every sample keeps the column the whole range gives it.
    r.p = range.p;
    r.x0 = range.x0;
    r.origin = range.first;
    r.chunk = pointsPerChunk_;
    const GraphRect& plot = layout_.plot;
    const bool dense = range.p < kDenseSpacing;
    const bool xy = xAxisMode_ == xAxisXY;
    int type = graphType_;
    if (type == graph3DLine || type < graphLine || type == 1 || type > graph3DFilledLine) type = graphLine;
    if (type == graph3DFilledLine) type = graphFilledLine;
    const bool lineStyle = type == graphLine || type == graphFilledLine || type == graphPoints;
    r.shift = ComputeLayerShift(drawnSeries, depth, layout_.dx, layout_.dy, lineStyle, threeD_);
    r.layerLeft = plot.left + r.shift.u * r.shift.ex;

    if (xy && (type == graphPoints || type == graphLine)) {
        double left, right;
        if (!ValueXRange(left, right) || values.xValues.empty()) return;
        const double w = plot.Width();
        std::vector<QPoint> line;
        const int hw = std::max(1, plot.Width() / 480), hh = std::max(1, plot.Height() / 360);
        for (int64_t i = first; i < first + count && i < int64_t(values.xValues.size()); ++i) {
            const double xv = values.xValues[size_t(i)];
            if (!(xv >= left && xv <= right) || !IsDrawable(values.values[size_t(i)])) continue;
            if (type == graphPoints && HidesPoints() && !IsPointShown(values, slot, int(i))) continue;
            const int x = plot.left + int((xv - left) / (right - left) * w);
            const int y = axis.RowOf(values.values[size_t(i)]);
            if (type == graphPoints) {
                const QPoint diamond[5] = {{x, y - hh}, {x + hw, y}, {x, y + hh}, {x - hw, y}, {x, y - hh}};
                dc.DrawPaletteShape(diamond, 5, r.ownStyle, r.pen.colour, false, 1);
            } else {
                line.push_back({x, y});
            }
        }
        if (line.size() >= 2) dc.DrawPaletteShape(line.data(), int(line.size()), r.ownStyle, r.pen.colour, false, 1);
        return;
    }

    switch (type) {
    case graphPoints: {
        const int hw = std::max(1, plot.Width() / 480), hh = std::max(1, plot.Height() / 360);
        const bool hides = HidesPoints();
        for (int64_t i = first; i < first + count; ++i) {
            const float v = values.values[size_t(i)];
            if (!IsDrawable(v) || (hides && !IsPointShown(values, slot, int(i)))) continue;
            const int x = r.X(i), y = axis.RowOf(v);
            const QPoint diamond[5] = {{x, y - hh}, {x + hw, y}, {x, y + hh}, {x - hw, y}, {x, y - hh}};
            dc.DrawPaletteShape(diamond, 5, r.ownStyle, r.pen.colour, true, 1);
        }
        return;
    }
    case graph3DRibbon: DrawRibbonRun(r, first, count, plot, layout_.plot3D, depth); return;
    case graphBar:
    case graph3DBar:
    case graphBarGaps:
    case graph3DBarGaps: DrawBarsRun(r, first, count, type, dense, plot, threeD_); return;
    default: break;
    }
    const bool filled = type == graphFilledLine;
    ClipScope clip(dc);
    if (threeD_) {
        const int top = layout_.plot3D.top + (depth + 1) * r.shift.ey;
        dc.SetClipRect({plot.left + r.shift.u * r.shift.ex, top, plot.right + r.shift.u * r.shift.ex,
                        plot.bottom - r.shift.u * r.shift.ey + 1});
    }
    const int base = std::min(axis.RowOf(0), plot.bottom) - r.shift.u * r.shift.ey;
    if (dense)
        DrawDenseLineRun(r, first, count, filled, base);
    else
        DrawLineRun(r, first, count, filled, base);
}

void CGraphWnd::DrawLimitLines(CGraphDC& dc, bool backPlane)
{
    const SeriesValues* values = GetSeriesValues(-1);
    const SeriesAxis* axis = GetSeriesAxis(-1);
    if (!values || !axis) return;
    const GraphRect& p = layout_.plot;
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    for (int i = 0; i < SeriesValues::kLimitLines; ++i) {
        const LimitLine& line = values->limitLines[size_t(i)];
        GraphRect& labelRect = limitLabelRects_[size_t(i)];
        if (!backPlane) labelRect = {};
        if (!line.on || !std::isfinite(line.value)) continue;
        const int row = axis->RowOf(line.value);
        if (row <= p.top || row >= p.bottom) continue;
        dc.SetPenColorIndex(style_.limitLineColour, 1, style_.limitLinePenStyle);
        if (backPlane) {
            const QPoint back[3] = {{p.left, row}, {p.left + dx, row - dy}, {p.right + dx, row - dy}};
            dc.DrawPolygon(back, 3, style_.limitLinePenWidth, false);
            continue;
        }
        dc.DrawLine(p.left, row, p.right, row, style_.limitLinePenWidth);
        if (threeD_) dc.DrawLine(p.right, row, p.right + dx, row - dy, style_.limitLinePenWidth);
        if (line.label.empty()) continue;
        dc.SelectFont(textFont_);
        const GraphRect extent = dc.GetTextExtent(line.label);
        const int x = p.left + std::clamp(line.labelPosition, 0, std::max(0, p.Width() - extent.Width()));
        const int y = line.labelAbove ? row - extent.Height() : row;
        dc.SetPenColorIndex(style_.limitLineColour, 1);
        dc.WriteText(x, y, line.label, false);
        labelRect = {x - 1, y - 1, x + extent.Width() + 1, y + extent.Height() + 1};
    }
}

void CGraphWnd::DrawTimeMarkers(CGraphDC& dc, bool backPlane)
{
    const SeriesValues* values = GetSeriesValues(-1);
    if (!values) return;
    const GraphRect& p = layout_.plot;
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    for (int i = 0; i < SeriesValues::kTimeMarkers; ++i) {
        const TimeMarker& marker = values->timeMarkers[size_t(i)];
        GraphRect& labelRect = markerLabelRects_[size_t(i)];
        if (!backPlane) labelRect = {};
        if (!marker.on) continue;
        int x;
        if (marker.atXValue) {
            double left, right;
            if (!ValueXRange(left, right)) continue;
            const double at = p.left + (marker.xValue - left) * p.Width() / (right - left);
            if (!(at >= p.left && at <= p.right)) continue;
            x = int(at);
        } else {
            if (marker.time < visibleStart_ || marker.time > visibleEnd_) continue;
            x = int(XOfTime(marker.time, View()));
        }
        dc.SetPenColorIndex(style_.limitLineColour, 1, style_.limitLinePenStyle);
        if (backPlane) {
            const QPoint back[3] = {{x, p.bottom}, {x + dx, p.bottom - dy}, {x + dx, p.top - dy}};
            dc.DrawPolygon(back, 3, style_.limitLinePenWidth, false);
            continue;
        }
        dc.DrawLine(x, p.bottom, x, p.top - 1, style_.limitLinePenWidth);
        if (threeD_) dc.DrawLine(x, p.top, x + dx, p.top - dy, style_.limitLinePenWidth);
        if (marker.label.empty()) continue;
        dc.SelectFont(textFont_);
        const GraphRect extent = dc.GetTextExtent(marker.label);
        const int w = extent.Width(), h = extent.Height();
        const int left = marker.labelLeft ? x - 1 - h : x + 1;
        // The offset places the bottom of the upward-reading label below the plot top.
        const int bottom = std::clamp(p.top + marker.labelOffset, p.top + w, std::max(p.top + w, p.bottom));
        dc.SetPenColorIndex(style_.limitLineColour, 1);
        dc.WriteRotatedText(left, bottom, marker.label);
        labelRect = {left - 1, bottom - w - 1, left + h + 1, bottom + 1};
    }
}
