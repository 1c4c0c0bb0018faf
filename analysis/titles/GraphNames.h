#pragma once
// Renaming the graphs of a window.
#include <string>
#include <vector>

class CGraphWnd;

struct SlotName {
    int slot = -1;
    std::string name;  // code-page bytes
};

// Gives the series in each slot its name; a name that differs from the old one marks the
// series' title changed, so closing offers to save it. The legend is drawn again.
void ApplyGraphNames(CGraphWnd& window, const std::vector<SlotName>& names);
