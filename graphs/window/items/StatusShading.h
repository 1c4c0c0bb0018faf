#pragma once
// The runs of the active series' samples that carry a status bit, shaded over the plot's whole
// height where they overlap the visible time; the fill itself is the caller's.
#include <functional>

class PlotState;

class StatusShading {
public:
    // Fills x1 .. x2 over y1 .. y2 for a run of the bit.
    using Fill = std::function<void(int bit, int x1, int y1, int x2, int y2)>;
    static void Draw(const PlotState& plot, const Fill& fill);
};
