#include "graphs/window/items/ValueAxes.h"

#include <QPoint>
#include <algorithm>
#include <string>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/GraphTicks.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/items/XAxisFrame.h"

namespace {

constexpr int kMaxLabels = 1000;

// Whether a label from row top down to top + height would share a row with a label already
// written; the labels of both axes end at the same column, so their rows decide.
bool RowsTaken(int top, int height, const AxisTextRects& written)
{
    return std::any_of(written.begin(), written.end(),
                       [&](const GraphRect& r) { return top < r.bottom && r.top < top + height; });
}

}  // namespace

AxisTextRects ValueAxes::Draw(CGraphDC& dc, const PlotState& plot, const AxisLook& look, const GraphStyle& style,
                              const GraphRect& area, const ValueAxesOptions& options,
                              const std::function<float(float value, int slot)>& toAxisValue)
{
    AxisTextRects texts;
    const int active = plot.ActiveSlot();
    const SeriesAxis* axis = plot.GetSeriesAxis(active);
    if (!axis) return texts;
    const int x = plot.layout.yAxis.right;
    const int dx = int(plot.layout.dx), dy = int(plot.layout.dy);
    std::vector<int> rows;
    if (axis->tickStep > 0 && axis->pixelsPerUnit > 0)
        for (int k = 0; k < kMaxLabels; ++k) {
            // A tick on the plot's top edge may land a pixel above it by rounding.
            const int row = axis->RowOf(axis->firstTick + float(k) * axis->tickStep);
            if (row < plot.layout.plot.top - 1) break;
            rows.push_back(std::max(row, plot.layout.plot.top));
        }
    if (!options.axisOnly) {
        dc.SetPenColorIndex(15, 1);
        dc.SetBrushColorIndex(15);
        dc.DrawRect(area.left, area.top, area.right, area.bottom, 0, true);
        dc.SelectFont(look.font);
        int second = -1;
        if (plot.AxisCount() > 1) plot.ShownEntry(1, second);
        const SeriesValues& activeValues = plot.GetSeries(active)->Values();
        if (options.titles) {
            const int middle = (plot.layout.plot.top + plot.layout.plot.bottom) / 2;
            auto title = [&](int slot, int titleX) {
                const std::string text = plot.GetSeries(slot)->Values().legend;
                dc.SetPenColorIndex(plot.StyleOf(slot).colour, 1);
                dc.SelectFont(look.font);
                const int w = dc.GetTextExtent(text).Width();
                dc.WriteRotatedText(titleX, std::min(middle + w / 2, plot.layout.plot.bottom), text);
            };
            title(active, look.client.left + look.charW / 2);
            if (options.secondLabels && second >= 0) title(second, look.client.left + look.charW + 3 * look.charW / 2 + look.charW / 2 + 2);
        }
        const int labelRight = plot.layout.plot.left - look.charW / 2 - (plot.Is3D() ? look.charW / 2 : 0);
        const SeriesAxis* secondAxis = second >= 0 ? plot.GetSeriesAxis(second) : nullptr;
        const SeriesValues* secondValues = second >= 0 ? &plot.GetSeries(second)->Values() : nullptr;
        for (size_t k = 0; k < rows.size(); ++k) {
            const int row = rows[k];
            // A label stands on its tick row; one on a tick too near the plot's top for that (as a
            // manual scale puts its maximum) hangs below the row, clear of its tick mark, instead of
            // being left out.
            const int labelTop = row - look.charH >= plot.layout.plot3D.top ? row - look.charH : row;
            const float value = toAxisValue(axis->firstTick + float(k) * axis->tickStep, active);
            const std::string text = FormatNumber(activeValues.secondValueFormat, value);
            dc.SetPenColorIndex(options.secondLabels ? plot.StyleOf(active).colour : style.axisColour, 1);
            WriteAxisText(dc, labelRight - dc.GetTextExtent(text).Width(), labelTop, text, texts);
            // The second series' label hangs below the active one: near the plot bottom it would
            // run into the X axis' labels, and under a top label that hangs below its tick it
            // may reach the next label down; there it is left out.
            const int secondTop = labelTop + look.charH;
            const bool secondFits = secondTop + look.charH <= plot.layout.plot.bottom + 1;
            if (options.secondLabels && secondAxis && secondAxis->tickStep > 0 && secondFits) {
                const float v2 = toAxisValue(secondAxis->firstTick + float(k) * secondAxis->tickStep, second);
                const bool shared = secondValues->categoryCode == activeValues.categoryCode && v2 == value;
                const std::string t2 =
                    FormatNumber(shared ? activeValues.secondValueFormat : secondValues->secondValueFormat, v2);
                if (!RowsTaken(secondTop, dc.GetTextExtent(t2).Height(), texts)) {
                    dc.SetPenColorIndex(plot.StyleOf(second).colour, 1);
                    WriteAxisText(dc, labelRight - dc.GetTextExtent(t2).Width(), secondTop, t2, texts);
                }
            }
        }
    }
    dc.SetPenColorIndex(style.axisColour, 1);
    if (plot.Is3D()) {
        dc.SetBrushColor(qRgb(245, 245, 245));
        const QPoint wall[4] = {{x, plot.layout.plot.bottom}, {x, plot.layout.plot.top}, {x + dx, plot.layout.plot.top - dy},
                                {x + dx, plot.layout.plot.bottom - dy}};
        dc.DrawPolygon(wall, 4, 1, true);
        dc.SetPenColorIndex(15, 1);
        dc.DrawLine(x + dx, plot.layout.plot.top - dy, x + dx, plot.layout.plot.bottom - dy, 1);
        dc.SetPenColorIndex(style.axisColour, 1);
        for (int row : rows) dc.DrawLine(x, row, x + dx, row - dy, 1);
        const int back = x - look.charW / 2;
        dc.DrawLine(back, plot.layout.plot.bottom + look.charH / 4, back, plot.layout.plot.top, 1);
        dc.DrawLine(back, plot.layout.plot.top, back + dx, plot.layout.plot3D.top, 1);
    }
    std::vector<QPoint> line{{x, plot.layout.plot.bottom}};
    for (int row : rows) line.insert(line.end(), {{x, row}, {x - look.charW, row}, {x, row}});
    line.push_back({x, plot.layout.plot.top - 1});
    dc.DrawPolygon(line.data(), int(line.size()), 1, false);
    return texts;
}
