#pragma once
// The active series' seven horizontal lines (upper, lower, zero and alarm levels) with their
// labels, and where each label was last drawn for hit testing.
#include <QFont>
#include <array>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphRect.h"

class CGraphDC;
class PlotState;
struct GraphStyle;
struct SeriesAxis;

class LimitLines {
public:
    // A line that is on and lies strictly inside the plot, in the style's limit-line pen. On the
    // back plane (3D, before the series) only its run along the back; otherwise the line, its
    // 3D continuation and its label, whose rectangle grown by a pixel is kept.
    void Draw(CGraphDC& dc, const PlotState& plot, const SeriesValues& values, const SeriesAxis& axis,
              const GraphStyle& style, const QFont& textFont, bool backPlane);
    // The index of the line whose label holds the point, the last of several; -1 when none.
    int HitTest(const SeriesValues& values, int x, int y) const;
    const GraphRect& LabelRect(int line) const { return labelRects_.at(size_t(line)); }

private:
    std::array<GraphRect, SeriesValues::kLimitLines> labelRects_{};
};
