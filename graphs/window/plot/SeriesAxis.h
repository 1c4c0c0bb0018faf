#pragma once
// The Y axis a graph window keeps for each occupied slot: ranges, scale, ticks and the
// zoom states to go back to.
#include <cstdint>
#include <vector>

class CGraphSeries;

struct ZoomState {
    int32_t visibleStart = 0;
    int32_t visibleEnd = 0;
    float visibleMinimum = 0;
    float visibleMaximum = 0;
};

struct SeriesAxis {
    CGraphSeries* series = nullptr;
    uint8_t masked = 0;
    uint8_t autoScale = 1;
    // The limits a manually scaled axis shows in full, in stored units.
    float manualMaximum = 0;
    float manualMinimum = 0;
    float fullMaximum = 0;
    float fullMinimum = 0;
    std::vector<ZoomState> zoomStack;  // the last entry is the most recent
    float visibleMinimum = 0;
    float visibleMaximum = 0;
    float pixelsPerUnit = 0;
    int32_t zeroRow = 0;
    float tickStep = 0;
    float firstTick = 0;

    // Full and visible range from the series' minimum and maximum.
    explicit SeriesAxis(CGraphSeries* series);

    // row = zeroRow - value * pixelsPerUnit, within -15,000 .. 15,000; inline, as dense
    // drawing asks it for millions of samples.
    int32_t RowOf(float value) const
    {
        const double row = double(zeroRow) - double(value) * pixelsPerUnit;
        if (!(row > -15000)) return -15000;
        if (row > 15000) return 15000;
        return int32_t(row);
    }
};
