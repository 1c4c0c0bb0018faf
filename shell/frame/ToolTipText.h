#pragma once
// The tool-tip words of the toolbar buttons and the help pane's controls.
#include <cstdint>
#include <optional>
#include <vector>

struct ToolTipContext {
    bool hasHelpPane = false;
    bool helpCollapsed = false;
    bool hasActiveSeries = false;
    int32_t categoryCode = 0;
};

// The words whose texts, joined, make the tip; nothing for an id the table does not list
// (the action's own text then stays), and no words for 32913 without an active series.
std::optional<std::vector<int>> ToolTipWords(int id, const ToolTipContext& context);
