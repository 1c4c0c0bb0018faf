#pragma once
// The drawers of the graph types. Each draws one run of a series' samples in its style; the
// series layer picks one by graph type and X axis mode.
#include <cstdint>
#include <functional>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphRect.h"
#include "graphs/window/plot/PlotMaps.h"
#include "graphs/window/plot/SeriesDrawing.h"

class CGraphDC;

// The pen of a slot after the active and second series' overrides; points and X-Y series keep
// the slot's own style.
struct SeriesPen {
    int colour = 0;
    int style = 0;
    int width = 1;
    int ownStyle = 0;
};

// Where a series' layer stands: K drawn series, this one's depth index d (0 drawn first), the
// plot and 3D rectangles and the 3D depth.
struct LayerPlace {
    int drawnSeries = 0;
    int depth = 0;
    GraphRect plot;
    GraphRect plot3D;
    float dx = 0;
    float dy = 0;
    bool threeD = false;
};

// The visible X values of an X-Y plot, from the active series.
struct XYRange {
    bool valid = false;
    double left = 0;
    double right = 1;
};

// Everything one run of samples is drawn with. Sample k of the range stands in column
// layerLeft + ColumnOf(x0, p, k - origin).
struct RunDrawing {
    CGraphDC& dc;
    const SeriesValues& values;
    const YMap& y;
    SeriesPen pen;
    LayerPlace place;
    LayerShift shift{};
    int layerLeft = 0;
    double x0 = 0;
    double p = 0;
    int64_t origin = 0;
    int chunk = 4000;
    int graphType = 0;
    bool dense = false;
    // Null when every sample shows.
    const std::function<bool(int)>* shown = nullptr;
    XYRange xy;
    // The samples as the dense drawers reduce them: scanned, unless a summary is handed in.
    ColumnSamples samples{values.values.data()};

    int X(int64_t i) const { return layerLeft + int(ColumnOf(x0, p, i - origin)); }
    int Y(float v) const { return y.RowOf(v) - shift.u * shift.ey; }
    bool Shows(int64_t i) const { return !shown || (*shown)(int(i)); }
};

class SeriesDrawer {
public:
    virtual ~SeriesDrawer() = default;
    // True when the drawer takes the whole range at once and passes over hidden samples
    // itself; otherwise each run of shown samples comes alone.
    virtual bool TakesWholeRange(bool dense, bool hides) const { return dense && !hides; }
    // Whether the 3D layers divide the depth by K - 1 (the line styles) or by K.
    virtual bool LineLayers() const { return true; }
    virtual void DrawRun(RunDrawing& r, int64_t first, int64_t count) const = 0;
};

// Line for 3D line and for any code without a drawer of its own, filled line for 3D filled line.
int NormalisedGraphType(int graphType);

// The drawer of a normalised graph type in an X axis mode: the X-Y modes draw points and lines
// through their X values.
const SeriesDrawer& DrawerFor(int normalisedType, int xAxisMode);
