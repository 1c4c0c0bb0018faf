#pragma once
// Paints a graph window's picture from its plot state onto a CGraphDC: the axes and legend,
// the plot background with shading and grid, the series layers with their texts, and the
// active series' time markers and limit lines, in that order. It keeps where the texts and
// line labels were drawn (for hit tests and drags) and calls nothing of the window.
#include <cstdint>

#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/plot/RedrawReason.h"

class CGraphDC;
class CWordTable;
class GraphFonts;
class ISeriesPresentation;
class LimitLines;
class PlotState;
class TextCommands;
class TimeMarkers;
struct GraphStyle;
struct PlotOptions;
struct SeriesPen;

// What a paint draws from, and the items that keep where their labels were drawn.
struct PlotScene {
    PlotState& plot;
    const GraphStyle& style;
    const GraphFonts& fonts;
    const PlotOptions& options;
    const ISeriesPresentation& presentation;
    // Null: no day names under the dates.
    const CWordTable* words;
    TextCommands& texts;
    LimitLines& limitLines;
    TimeMarkers& timeMarkers;
};

class PlotPainter {
public:
    PlotPainter(const PlotScene& scene, CGraphDC& dc, const GraphRect& client, int redrawReason)
        : scene_(scene), dc_(dc), client_(client), reason_(redrawReason)
    {
    }

    // Everything that meets the paint rectangle.
    void Draw(const GraphRect& paintRect);
    // A slot's texts in its 3D layer (depth).
    void DrawTexts(int slot, int depth);

private:
    bool XAxisInPaint(const GraphRect& paintRect) const;
    void DrawTimeAxis(const GraphRect& paintRect);
    void DrawValueXAxis(const GraphRect& paintRect);
    void DrawValueAxes(const GraphRect& paintRect);
    void DrawLegend();
    void DrawPlotBackground();
    void FillShading(int x1, int y1, int x2, int y2);
    void DrawSeriesLayer(const GraphRect& paintRect);
    // Draws the samples of a slot between the two paint times in its 3D layer.
    void DrawSeries(int slot, int depth, int32_t leftTime, int32_t rightTime);
    // The active series' time markers and limit lines: on the 3D back plane, or in front.
    void DrawLinesAndMarkers(bool backPlane);
    // The slot's pen after the active and second series' overrides.
    SeriesPen PenOf(int slot) const;

    PlotScene scene_;
    CGraphDC& dc_;
    GraphRect client_;
    int reason_;
};
