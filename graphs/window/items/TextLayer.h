#pragma once
// A series' text annotations as the plot draws them: each text at its anchor with a white halo,
// its marker line to the sample when it has one, and where each text was drawn for hit testing.
#include <QFont>
#include <vector>

#include "graphs/window/plot/GraphRect.h"

class CGraphDC;
class PlotState;
struct SeriesAxis;
struct SeriesValues;

class TextLayer {
public:
    // Draws the texts of a series in its 3D layer (depth index d). Texts without a marker show
    // only for the active series. Keeps each text's value inside its axis' margin. Returns one
    // hit rectangle per text, -1s for texts not drawn.
    static std::vector<GraphRect> Draw(CGraphDC& dc, const PlotState& plot, SeriesValues& values,
                                       const SeriesAxis& axis, int slotColour, const QFont& font, int depth,
                                       bool active);
};
