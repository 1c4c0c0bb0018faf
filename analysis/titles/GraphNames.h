#pragma once
// Renaming the graphs of a plot.
#include <string>
#include <vector>

class PlotState;

struct SlotName {
    int slot = -1;
    std::string name;  // code-page bytes
};

// Gives the series in each slot its name; a name that differs from the old one marks the
// series' title changed, so closing offers to save it, and the plot's picture stale, so the
// legend shows the new name.
void ApplyGraphNames(PlotState& plot, const std::vector<SlotName>& names);
