#pragma once
// The plot's background: in 3D the back plane (the plot shifted into the depth) with white
// right of it; the plot filled with the plot background colour, or with a vertical gradient
// from the colour's three-quarter tint at the top to white at the bottom; in 3D the back
// plane's top and right edges outlined once the shading is on it.
#include "graphs/window/plot/GraphRect.h"

class CGraphDC;
class PlotState;
struct GraphStyle;

class PlotBackground {
public:
    // gradient: background mode on.
    static void Fill(CGraphDC& dc, const PlotState& plot, const GraphStyle& style, bool gradient,
                     const GraphRect& client);
    // The pixels Fill paints over whole, first and last row and column included.
    static GraphRect Area(const PlotState& plot);
    static void OutlineBackPlane(CGraphDC& dc, const PlotState& plot, const GraphStyle& style);
};
