#pragma once
// One slot's series as the plot draws it: its pen, the 3D layer it stands in, which of its
// samples show, and the drawer its graph type picks.
#include <cstdint>
#include <functional>

#include "graphs/window/plot/PlotMaps.h"
#include "graphs/window/items/SeriesDrawers.h"

class CGraphDC;
class SampleBlockSummary;
struct SeriesValues;

class SeriesLayer {
public:
    // shown: whether sample i shows; null when every sample does. summary: kept between
    // paints to speed the reduction of dense samples; null to scan them each time.
    SeriesLayer(const SeriesValues& values, int graphType, int xAxisMode, const SeriesPen& pen, const LayerPlace& place,
                int pointsPerChunk, std::function<bool(int)> shown = {}, XYRange xy = {},
                SampleBlockSummary* summary = nullptr);

    // Draws the samples in view between the two paint times (X positions; the right one past
    // the last column), each run of shown samples apart.
    void Draw(CGraphDC& dc, const XMap& x, const YMap& y, int32_t leftTime, int32_t rightTime) const;

private:
    const SeriesValues& values_;
    int graphType_;
    int xAxisMode_;
    SeriesPen pen_;
    LayerPlace place_;
    int pointsPerChunk_;
    std::function<bool(int)> shown_;
    XYRange xy_;
    SampleBlockSummary* summary_;
};
