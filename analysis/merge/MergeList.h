#pragma once
// What a merge works on: the graphs of the active graph's window that may be merged with it,
// the element list handed to the deriver, and the three kinds of result.
#include <array>
#include <string>
#include <vector>

#include "analysis/derive/DerivedSeriesTarget.h"
#include "analysis/derive/SeriesDeriver.h"

class PlotState;
class CWordTable;

struct MergeRow {
    int slot = -1;
    std::string text;  // "%d - %s": slot + 1 and the series' name
};

// The graphs, in slot order, of the active graph's category and interval: the deriver reads
// every graph on the first one's time grid, so a graph of another interval would land at the
// wrong times. Empty without an active graph.
std::vector<MergeRow> ListMergeGraphs(const PlotState& plot);
// "%s %s": the active graph's category name and word 1335.
std::string MergeListHeading(const PlotState& plot, const CWordTable& words);
// One graph element (add, no lookup) per slot, in the order given.
std::vector<DeriveElement> MakeMergeElements(const PlotState& plot, const std::vector<int>& mergedSlots);

struct MergeKind {
    DeriveCombineMode mode;
    int titleWord;
};
// In the order the results are built: average, minimum, maximum.
inline constexpr std::array<MergeKind, 3> kMergeKinds = {{
    {combineAverage, 1317},
    {combineMinimum, 1315},
    {combineMaximum, 1316},
}};

struct MergeChoice {
    std::vector<MergeKind> kinds;
    std::vector<int> mergedSlots;
    ResultWindowPlan window;  // an open window grows by a slot for each kind
};

// Readies the target window, then derives each kind in turn into it as a plain series titled
// by its word, in the first graph's category. A kind whose span holds no sample is reported by
// the deriver and the others still run. False when the window could not be readied.
bool RunMerge(const PlotState& plot, const MergeChoice& choice, const CSeriesDeriver& deriver,
              IDerivedSeriesTarget& target, const CWordTable& words);
