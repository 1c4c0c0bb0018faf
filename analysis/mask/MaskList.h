#pragma once
// The rows of the Mask Graphs list: one per slot that holds a series, ticked while it is drawn.
#include <string>
#include <vector>

class PlotState;

struct MaskRow {
    int slot = -1;
    std::string text;  // "%d - %s": slot + 1 and the series' name
    bool shown = true;
};

std::vector<MaskRow> ListMaskRows(const PlotState& plot);
// Masks the slot of every cleared row and shows that of every ticked one.
void ApplyMaskRows(PlotState& plot, const std::vector<MaskRow>& rows);
