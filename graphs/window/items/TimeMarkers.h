#pragma once
// The active series' four vertical markers with their upward-reading labels, and where each
// label was last drawn for hit testing.
#include <QFont>
#include <array>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphRect.h"

class CGraphDC;
class PlotState;
struct GraphStyle;

class TimeMarkers {
public:
    // A marker that is on and in view (at its time, or at its X value in the value modes), in
    // the style's limit-line pen from the plot bottom to its top. On the back plane (3D, before
    // the series) only its run along the back; otherwise the line, its 3D continuation and its
    // label, whose rectangle grown by a pixel is kept.
    void Draw(CGraphDC& dc, const PlotState& plot, const SeriesValues& values, const GraphStyle& style,
              const QFont& textFont, bool backPlane);
    // The index of the marker whose label holds the point, the last of several; -1 when none.
    int HitTest(const SeriesValues& values, int x, int y) const;
    const GraphRect& LabelRect(int marker) const { return labelRects_.at(size_t(marker)); }

private:
    std::array<GraphRect, SeriesValues::kTimeMarkers> labelRects_{};
};
