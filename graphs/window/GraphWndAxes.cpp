// Layout, ticks, axes, legend, frame, plot background and grid of CGraphWnd.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/Palette.h"
#include "graphs/window/XText.h"

namespace {

constexpr int kMinLabelWidth = 8;
constexpr int kMaxLabelWidth = 11;
constexpr int kMaxLabels = 1000;

}  // namespace

int CGraphWnd::ActiveColour() const
{
    const int slot = GetActiveSlot();
    return slot >= 0 ? style_.colour[size_t(slot)] : 0;
}

void CGraphWnd::LayoutGraph()
{
    if (redrawReason_ == redrawHorizontalScroll || redrawReason_ == redrawVerticalScroll) {
        ComputeYTicks(layout_.plot3D.Height());
        ScaleAxes();
        return;
    }
    LayoutOptions o;
    o.client = ClientRect();
    o.frameInset = frameInset_;
    o.charW = charW_;
    o.charH = charH_;
    o.panelSizes = sidePanelSizes_;
    o.legendShown = legendShown_;
    for (int entry = 0; entry < axisCount_; ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) ++o.legendRows;
    }
    o.xLabelsShown = xLabelsShown_;
    o.threeD = threeD_;
    o.noAxes = noAxes_;
    layout_ = LayoutRows(o);
    const int labelWidth = ComputeYTicks(layout_.plot.Height());
    drawnSeries_ = 0;
    for (int entry = 0; entry < shown_; ++entry) {
        int slot;
        if (ShownEntry(entry, slot)) ++drawnSeries_;
    }
    LayoutColumns(layout_, o, YLabelChars(labelWidth, yAxisTitles_, secondAxisLabels_), drawnSeries_,
                  graphType_ == graph3DLine || graphType_ == graph3DFilledLine);
    xTicks_ = ComputeXTicks(xAxisMode_, int64_t(visibleEnd_) - visibleStart_, layout_.plot.Width(), charW_);
    ScaleAxes();
    cursorX_ = layout_.plot.right + 1;
}

void CGraphWnd::ScaleAxes()
{
    for (int entry = 0; entry < shown_; ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        SeriesAxis& axis = *axes_[size_t(slot)];
        const double span = std::fabs(double(axis.visibleMaximum) - axis.visibleMinimum);
        axis.pixelsPerUnit = span > 0 && std::isfinite(span) ? float(layout_.plot.Height() / span) : 0.0f;
        const double zero = double(axis.pixelsPerUnit) * axis.visibleMinimum;
        axis.zeroRow = layout_.plot.bottom + int32_t(std::clamp(zero, -1e9, 1e9));
    }
}

int CGraphWnd::ComputeYTicks(int plotHeight)
{
    const int active = GetActiveSlot();
    if (active < 0) return 1;
    if (!yTickLabelsShown_) return 3;
    SeriesAxis& activeAxis = *axes_[size_t(active)];
    if (redrawReason_ == redrawHorizontalScroll || redrawReason_ == redrawVerticalScroll) {
        if (activeAxis.tickStep > 0) {
            float first = std::trunc(activeAxis.visibleMinimum / activeAxis.tickStep) * activeAxis.tickStep;
            if (first < activeAxis.visibleMinimum) first += activeAxis.tickStep;
            activeAxis.firstTick = first;
        }
        AlignOtherTicks();
        return 3;
    }
    const int n = std::max(1, charH_ > 0 ? (plotHeight - 4 * charH_) / (2 * charH_) : 1);
    int width = 0;
    std::vector<int> shownSlots;
    int second;
    if (axisCount_ > 1 && ShownEntry(1, second)) shownSlots.push_back(second);
    shownSlots.push_back(active);
    for (int slot : shownSlots) {
        SeriesAxis& axis = *axes_[size_t(slot)];
        SeriesValues& values = series_[size_t(slot)]->Values();
        const double displayMin = ToDisplayValue(axis.visibleMinimum, slot);
        const double span = std::fabs(double(ToDisplayValue(axis.visibleMaximum, slot)) - displayMin);
        const YStep step = ComputeYStep(span, n);
        if (step.step == 0) {
            axis.tickStep = 0;
            continue;
        }
        const double tick = step.Value();
        double first = std::trunc(displayMin / tick) * tick;
        if (displayMin > first) first += tick;
        std::string format;
        width = std::max(width, TickLabelFormat(tick, ToDisplayValue(axis.fullMinimum, slot),
                                                ToDisplayValue(axis.fullMaximum, slot), slot == active,
                                                kMinLabelWidth, kMaxLabelWidth, format));
        values.secondValueFormat = format;
        // A step crosses units by the factor alone.
        axis.tickStep = FromDisplayValue(float(tick), slot) - FromDisplayValue(0.0f, slot);
        axis.firstTick = FromDisplayValue(float(first), slot);
    }
    AlignOtherTicks();
    return std::max(width, kMinLabelWidth);
}

void CGraphWnd::AlignOtherTicks()
{
    const SeriesAxis* active = GetSeriesAxis(-1);
    if (!active) return;
    const double s = std::fabs(double(active->visibleMaximum) - active->visibleMinimum);
    for (int entry = 1; entry < shown_; ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        SeriesAxis& axis = *axes_[size_t(slot)];
        if (!(s > 0) || active->tickStep <= 0) {
            axis.tickStep = 0;
            continue;
        }
        const double si = std::fabs(double(axis.visibleMaximum) - axis.visibleMinimum);
        axis.tickStep = float(si * active->tickStep / s);
        axis.firstTick = float(axis.visibleMinimum + si * (double(active->firstTick) - active->visibleMinimum) / s);
    }
}

bool CGraphWnd::ValueXRange(double& left, double& right) const
{
    const SeriesValues* v = GetSeriesValues(-1);
    if (!v) return false;
    left = ValueXAt(*v, visibleStart_);
    right = ValueXAt(*v, visibleEnd_);
    if (right == left) right = left + 1;
    return std::isfinite(left) && std::isfinite(right);
}

std::vector<double> CGraphWnd::ValueXLabelValues(double left, double right) const
{
    const SeriesValues* active = GetSeriesValues(-1);
    if (!active) return {};
    const int max = std::max(1, layout_.plot.Width() / (10 * charW_));
    const bool categories = !active->pointLabels.empty();
    return ValueXTickValues(left, right, max, categories ? active->xMinimum : 0.0,
                            categories ? ValueXStep(*active) : 0.0, kMaxLabels);
}

void CGraphWnd::DrawGraph(const GraphRect& paintRect)
{
    if (!drawingOn_ || !surface_) return;
    cursorPainted_ = false;
    if (paintRect.right <= paintRect.left || paintRect.bottom <= paintRect.top) return;
    CGraphDC& dc = *surface_;
    // A whole redraw starts from a blank window: the parts below paint their own areas, and
    // nothing of an earlier layout (a wider plot, say) may show between them.
    if (GetActiveSlot() < 0 || redrawReason_ == redrawAll) {
        dc.SetPenColorIndex(15, 1);
        dc.SetBrushColorIndex(15);
        dc.DrawRect(paintRect.left, paintRect.top, paintRect.right, paintRect.bottom, 0, true);
    }
    if (GetActiveSlot() >= 0) {
        if (xAxisMode_ == xAxisValue || xAxisMode_ == xAxisXY)
            DrawValueXAxis(dc, paintRect);
        else
            DrawXAxis(dc, paintRect);
        DrawYAxis(dc, paintRect);
        DrawLegend(dc);
        DrawFrame(dc);
        if (layout_.plot.top < paintRect.bottom) DrawPlotBackground(dc);
        DrawSeriesLayer(dc, paintRect);
    }
    for (int panel = 0; panel < 4; ++panel)
        if (sidePanelSizes_[size_t(panel)] > 0) DrawSidePanel(panel, dc, layout_.panels[size_t(panel)]);
    redrawReason_ = redrawAll;
    cursorPainted_ = true;
    OnPaintDone();
}

namespace {

bool Meets(const GraphRect& a, const GraphRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void CGraphWnd::DrawXAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!threeD_ && (redrawReason_ == redrawVerticalScroll || redrawReason_ == redrawLabelMoved)) return;
    if (!threeD_ && !Meets(layout_.xAxis, paintRect)) return;
    const GraphRect client = ClientRect();
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    dc.SetPenColorIndex(15, 1);
    dc.SetBrushColorIndex(15);
    dc.DrawRect(client.left, layout_.plot.bottom - dy, client.right, client.bottom, 0, true);
    dc.SelectFont(axisFont_);
    dc.SetPenColorIndex(style_.axisColour, 1);
    const int row1 = layout_.xAxis.top + 2 + (threeD_ ? charH_ / 4 : 0);
    const int row2 = row1 + charH_;
    if (const SeriesValues* active = GetSeriesValues(-1)) dc.WriteText(layout_.xTitleX, row2, active->sourceName, false);
    const int y = layout_.xAxis.top;
    const int right = layout_.plot.right;
    if (threeD_) {
        dc.SetBrushColor(qRgb(245, 245, 245));
        const QPoint floor[4] = {{layout_.plot.left, y}, {right, y}, {right + dx, y - dy}, {layout_.plot.left + dx, y - dy}};
        dc.DrawPolygon(floor, 4, 1, true);
    }
    if (!xLabelsShown_ || xTicks_.step <= 0) {
        dc.DrawLine(layout_.plot.left, y, right, y, 1);
        return;
    }
    const int64_t span = int64_t(visibleEnd_) - visibleStart_;
    const int64_t labels = std::min<int64_t>(span / xTicks_.step, kMaxLabels);
    std::string time, date;
    FormatXText(visibleStart_, time, date);
    const int halfTime = dc.GetTextExtent(time).Width() / 2;
    const int halfDate = dc.GetTextExtent(tableDateMode_ == 2 ? GetDayName(0) : date).Width() / 2;
    std::vector<QPoint> axis{{layout_.plot.left, y}};
    const int tickMark = charH_ / 8, halfMark = charH_ / 4;
    for (int64_t k = 0; k <= labels; ++k) {
        const int x = layout_.plot.left + int(double(k) * xTicks_.pixelsPerTick);
        const int64_t at = int64_t(visibleStart_) + k * xTicks_.step;
        const int weekday = FormatXText(int32_t(at), time, date);
        // A label at the plot's right end may run wider than the room beside it: it ends at the
        // client's edge instead of being cut there.
        const auto textLeft = [&](int half) { return std::min(x - half, client.right - 2 * half); };
        dc.WriteText(textLeft(halfTime), row1, time, false);
        if (tableDateMode_ == 1)
            dc.WriteText(textLeft(halfDate), row2, date, false);
        else if (tableDateMode_ == 2 && weekday >= 0)
            dc.WriteText(textLeft(halfDate), row2, GetDayName(weekday), false);
        if (x <= right + 1) axis.insert(axis.end(), {{x, y}, {x, y + tickMark}, {x, y}});
        const int half = layout_.plot.left + int((double(k) + 0.5) * xTicks_.pixelsPerTick);
        if (half <= right + 1) axis.insert(axis.end(), {{half, y}, {half, y + halfMark}, {half, y}});
        if (threeD_) {
            if (x <= right) dc.DrawLine(x, y, x + dx, y - dy, 1);
            if (half <= right) dc.DrawLine(half, y, half + dx, y - dy, 1);
        }
    }
    axis.push_back({right + 1, y});
    dc.DrawPolygon(axis.data(), int(axis.size()), 1, false);
    if (threeD_) {
        const int base = y + charH_ / 4;
        dc.DrawLine(layout_.plot.left - charW_ / 2, base, right, base, 1);
        dc.DrawLine(right, base, layout_.plot3D.right, base - dy, 1);
    }
}

void CGraphWnd::DrawValueXAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!threeD_ && (redrawReason_ == redrawVerticalScroll || redrawReason_ == redrawLabelMoved)) return;
    if (!threeD_ && !Meets(layout_.xAxis, paintRect)) return;
    const GraphRect client = ClientRect();
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    dc.SetPenColorIndex(15, 1);
    dc.SetBrushColorIndex(15);
    dc.DrawRect(client.left, layout_.plot.bottom - dy, client.right, client.bottom, 0, true);
    dc.SelectFont(axisFont_);
    dc.SetPenColorIndex(style_.axisColour, 1);
    const int row1 = layout_.xAxis.top + 2 + (threeD_ ? charH_ / 4 : 0);
    const int row2 = row1 + charH_;
    const SeriesValues* active = GetSeriesValues(-1);
    if (active) dc.WriteText(layout_.xTitleX, row2, active->sourceName, false);
    const int y = layout_.xAxis.top;
    const int right = layout_.plot.right;
    if (threeD_) {
        dc.SetBrushColor(qRgb(245, 245, 245));
        const QPoint floor[4] = {{layout_.plot.left, y}, {right, y}, {right + dx, y - dy}, {layout_.plot.left + dx, y - dy}};
        dc.DrawPolygon(floor, 4, 1, true);
    }
    double left, rightValue;
    if (!xLabelsShown_ || !active || !ValueXRange(left, rightValue)) {
        dc.DrawLine(layout_.plot.left, y, right, y, 1);
        return;
    }
    const bool categories = !active->pointLabels.empty();
    const double w = layout_.plot.Width();
    std::vector<QPoint> axis{{layout_.plot.left, y}};
    for (double value : ValueXLabelValues(left, rightValue)) {
        const int x = layout_.plot.left + int((value - left) * w / (rightValue - left));
        std::string top, bottom;
        if (const auto* labels = PointLabelsAt(*active, value)) {
            top = labels->first;
            bottom = labels->second;
        } else if (!categories) {
            top = FormatValueText(float(value));
        }
        dc.WriteText(x - dc.GetTextExtent(top).Width() / 2, row1, top, false);
        if (!bottom.empty()) dc.WriteText(x - dc.GetTextExtent(bottom).Width() / 2, row2, bottom, false);
        if (x >= layout_.plot.left && x <= right + 1) axis.insert(axis.end(), {{x, y}, {x, y + charH_ / 8}, {x, y}});
        if (threeD_ && x >= layout_.plot.left && x <= right) dc.DrawLine(x, y, x + dx, y - dy, 1);
    }
    axis.push_back({right + 1, y});
    dc.DrawPolygon(axis.data(), int(axis.size()), 1, false);
}

void CGraphWnd::DrawYAxis(CGraphDC& dc, const GraphRect& paintRect)
{
    if (!threeD_ && redrawReason_ == redrawLabelMoved) return;
    const GraphRect area{ClientRect().left, layout_.plot3D.top, layout_.plot.left + int(layout_.dx), layout_.plot.bottom};
    if (!threeD_ && !Meets(area, paintRect)) return;
    const int active = GetActiveSlot();
    const SeriesAxis* axis = GetSeriesAxis(active);
    if (!axis) return;
    const int x = layout_.yAxis.right;
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    const bool axisOnly = !threeD_ && redrawReason_ == redrawHorizontalScroll;
    std::vector<int> rows;
    if (axis->tickStep > 0 && axis->pixelsPerUnit > 0)
        for (int k = 0; k < kMaxLabels; ++k) {
            const int row = axis->RowOf(axis->firstTick + float(k) * axis->tickStep);
            if (row < layout_.plot.top) break;
            rows.push_back(row);
        }
    if (!axisOnly) {
        dc.SetPenColorIndex(15, 1);
        dc.SetBrushColorIndex(15);
        dc.DrawRect(area.left, area.top, area.right, area.bottom, 0, true);
        dc.SelectFont(axisFont_);
        int second = -1;
        if (axisCount_ > 1) ShownEntry(1, second);
        const SeriesValues& activeValues = series_[size_t(active)]->Values();
        if (yAxisTitles_) {
            const int middle = (layout_.plot.top + layout_.plot.bottom) / 2;
            auto title = [&](int slot, int titleX) {
                const std::string text = series_[size_t(slot)]->Values().legend;
                dc.SetPenColorIndex(style_.colour[size_t(slot)], 1);
                dc.SelectFont(axisFont_);
                const int w = dc.GetTextExtent(text).Width();
                dc.WriteRotatedText(titleX, std::min(middle + w / 2, layout_.plot.bottom), text);
            };
            title(active, ClientRect().left + charW_ / 2);
            if (secondAxisLabels_ && second >= 0) title(second, ClientRect().left + charW_ + 3 * charW_ / 2 + charW_ / 2 + 2);
        }
        if (yTickLabelsShown_) {
            const int labelRight = layout_.plot.left - charW_ / 2 - (threeD_ ? charW_ / 2 : 0);
            const SeriesAxis* secondAxis = second >= 0 ? axes_[size_t(second)].get() : nullptr;
            const SeriesValues* secondValues = second >= 0 ? &series_[size_t(second)]->Values() : nullptr;
            for (size_t k = 0; k < rows.size(); ++k) {
                const int row = rows[k];
                if (row - charH_ < layout_.plot3D.top) break;
                const float value = ToAxisValue(axis->firstTick + float(k) * axis->tickStep, active);
                const std::string text = FormatNumber(activeValues.secondValueFormat, value);
                dc.SetPenColorIndex(secondAxisLabels_ ? style_.colour[size_t(active)] : style_.axisColour, 1);
                dc.WriteText(labelRight - dc.GetTextExtent(text).Width(), row - charH_, text, false);
                if (secondAxisLabels_ && secondAxis && secondAxis->tickStep > 0) {
                    const float v2 = ToAxisValue(secondAxis->firstTick + float(k) * secondAxis->tickStep, second);
                    const bool shared = secondValues->categoryCode == activeValues.categoryCode && v2 == value;
                    const std::string t2 =
                        FormatNumber(shared ? activeValues.secondValueFormat : secondValues->secondValueFormat, v2);
                    dc.SetPenColorIndex(style_.colour[size_t(second)], 1);
                    dc.WriteText(labelRight - dc.GetTextExtent(t2).Width(), row, t2, false);
                }
            }
        }
    }
    dc.SetPenColorIndex(style_.axisColour, 1);
    if (threeD_) {
        dc.SetBrushColor(qRgb(245, 245, 245));
        const QPoint wall[4] = {{x, layout_.plot.bottom}, {x, layout_.plot.top}, {x + dx, layout_.plot.top - dy},
                                {x + dx, layout_.plot.bottom - dy}};
        dc.DrawPolygon(wall, 4, 1, true);
        dc.SetPenColorIndex(15, 1);
        dc.DrawLine(x + dx, layout_.plot.top - dy, x + dx, layout_.plot.bottom - dy, 1);
        dc.SetPenColorIndex(style_.axisColour, 1);
        for (int row : rows) dc.DrawLine(x, row, x + dx, row - dy, 1);
        const int back = x - charW_ / 2;
        dc.DrawLine(back, layout_.plot.bottom + charH_ / 4, back, layout_.plot.top, 1);
        dc.DrawLine(back, layout_.plot.top, back + dx, layout_.plot3D.top, 1);
    }
    std::vector<QPoint> line{{x, layout_.plot.bottom}};
    for (int row : rows) line.insert(line.end(), {{x, row}, {x - charW_, row}, {x, row}});
    line.push_back({x, layout_.plot.top - 1});
    dc.DrawPolygon(line.data(), int(line.size()), 1, false);
}

void CGraphWnd::DrawLegend(CGraphDC& dc)
{
    if (redrawReason_ != redrawAll) return;
    const GraphRect& legend = layout_.legend;
    dc.SetPenColorIndex(15, 1);
    dc.SetBrushColorIndex(15);
    if (legend.bottom > legend.top) dc.DrawRect(layout_.inset.left, legend.top, legend.right, legend.bottom, 0, true);
    if (!legendShown_) return;
    dc.SelectFont(axisFont_);
    const int side = std::max(1, 2 * charH_ / 3);
    int row = 0;
    for (int entry = 0; entry < axisCount_; ++entry) {
        int slot;
        if (!ShownEntry(entry, slot)) continue;
        const int top = legend.top + row * (charH_ + 1);
        const int boxTop = top + (charH_ - side) / 2;
        const int boxLeft = legend.left + charW_;
        const int colour = style_.colour[size_t(slot)];
        const int outline = axes_[size_t(slot)]->masked ? 8 : 0;
        dc.SetBrushColorIndex(colour);
        dc.SetPenColorIndex(outline, 1);
        dc.DrawRect(boxLeft, boxTop, boxLeft + side - 1, boxTop + side - 1, 1, true);
        const int boxRight = boxLeft + side;
        dc.WriteText(boxRight + charW_, top, std::to_string(slot + 1), false);
        dc.SetPenColorIndex(colour, 1);
        dc.WriteText(boxRight + 4 * charW_, top, GetLegendText(slot), false);
        ++row;
    }
}

void CGraphWnd::DrawFrame(CGraphDC& dc)
{
    if (!frameInset_) return;
    const GraphRect c = ClientRect();
    const int r = c.right - 1, b = c.bottom - 1;
    dc.SetPenColorIndex(8, 1);
    dc.DrawLine(c.left, b, c.left, c.top, 1);
    dc.DrawLine(c.left, c.top, r + 1, c.top, 1);
    dc.SetPenColorIndex(0, 1);
    dc.DrawLine(c.left + 1, b - 1, c.left + 1, c.top + 1, 1);
    dc.DrawLine(c.left + 1, c.top + 1, r, c.top + 1, 1);
    dc.SetPenColorIndex(15, 1);
    dc.DrawLine(c.left, b, r + 1, b, 1);
    dc.DrawLine(r, c.top, r, b, 1);
    dc.SetPenColorIndex(7, 1);
    dc.DrawLine(c.left + 1, b - 1, r, b - 1, 1);
    dc.DrawLine(r - 1, c.top + 1, r - 1, b - 1, 1);
}

void CGraphWnd::FillPlotBackground(int bit, int x1, int y1, int x2, int y2)
{
    if (!surface_) return;
    const int colour = backgroundMode_ == 1 ? style_.plotBackgroundColour : ActiveColour();
    surface_->SetBrushColor(GetTintColor(GetTintColor(colour, 2), 2));
    surface_->DrawRect(x1, y1, x2, y2, 0, true);
}

void CGraphWnd::DrawPlotBackground(CGraphDC& dc)
{
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    // In 3D the back plane carries the background, so the wall and floor stay in front of it.
    const GraphRect& front = layout_.plot;
    const GraphRect p{front.left + dx, front.top - dy, front.right + dx, front.bottom - dy};
    if (threeD_) {
        dc.SetBrushColorIndex(15);
        dc.DrawRect(p.right + 1, p.top, ClientRect().right, p.bottom, 0, true);
    }
    if (backgroundMode_ == 0) {
        dc.SetBrushColorIndex(style_.plotBackgroundColour);
        dc.DrawRect(p.left, p.top, p.right, p.bottom, 0, true);
    } else {
        const QRgb top = GetTintColor(GetTintColor(style_.plotBackgroundColour, 2), 2);
        const int n = p.Height() + 1;
        for (int i = 0; i < n; ++i) {
            auto channel = [&](int c) { return c + (255 - c) * i / (n + 1); };
            dc.SetBrushColor(qRgb(channel(qRed(top)), channel(qGreen(top)), channel(qBlue(top))));
            dc.DrawRect(p.left, p.top + i, p.right, p.top + i, 0, true);
        }
    }
    if (shadeStatusRuns_) ShadeStatusRuns(dc);
    if (threeD_) {
        dc.SetPenColorIndex(style_.axisColour, 1);
        dc.DrawLine(p.left, p.top, p.right, p.top, 1);
        dc.DrawLine(p.right, p.top, p.right, p.bottom + 1, 1);
    }
    if (gridLines_) DrawGrid(dc);
}

void CGraphWnd::ShadeStatusRuns(CGraphDC& dc)
{
    const SeriesValues* values = GetSeriesValues(-1);
    const int64_t span = int64_t(visibleEnd_) - visibleStart_;
    if (!values || span <= 0) return;
    const GraphRect& p = layout_.plot;
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    auto xOf = [&](int64_t t) {
        const double x = p.left + double(t - visibleStart_) * p.Width() / double(span);
        return int(std::clamp(x, double(p.left), double(p.right))) + dx;
    };
    for (int bit = 0; bit < SeriesValues::kRunLists; ++bit)
        for (const TimeRun& run : values->runs[size_t(bit)]) {
            if (run.end < visibleStart_ || run.start > visibleEnd_) continue;
            FillPlotBackground(bit, xOf(run.start), p.top - dy, xOf(run.end), p.bottom - dy);
        }
}

void CGraphWnd::DrawGrid(CGraphDC& dc)
{
    const GraphRect& p = layout_.plot;
    const int dx = int(layout_.dx), dy = int(layout_.dy);
    dc.SetPenColorIndex(style_.gridColour, 1, style_.gridPenStyle);
    const SeriesAxis* axis = GetSeriesAxis(-1);
    if (yTickLabelsShown_ && axis && axis->tickStep > 0 && axis->pixelsPerUnit > 0)
        for (int k = 0; k < kMaxLabels; ++k) {
            const int row = axis->RowOf(axis->firstTick + float(k) * axis->tickStep);
            if (row < p.top) break;
            if (row < p.bottom) dc.DrawLine(p.left + dx, row - dy, p.right + dx, row - dy, style_.gridPenWidth);
        }
    std::vector<int> columns;
    if (xAxisMode_ == xAxisValue || xAxisMode_ == xAxisXY) {
        double left, right;
        if (ValueXRange(left, right))
            for (double value : ValueXLabelValues(left, right))
                columns.push_back(p.left + int((value - left) * p.Width() / (right - left)));
    } else if (xTicks_.step > 0) {
        const int64_t n = std::min<int64_t>((int64_t(visibleEnd_) - visibleStart_) / xTicks_.step, kMaxLabels);
        for (int64_t k = 0; k <= n; ++k) columns.push_back(p.left + int(double(k) * xTicks_.pixelsPerTick));
    }
    for (int x : columns)
        if (x > p.left && x < p.right) dc.DrawLine(x + dx, p.bottom - dy, x + dx, p.top - dy, style_.gridPenWidth);
}
