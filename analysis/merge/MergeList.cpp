/*
 * Lists the graphs that can be merged with the active one, turns chosen slots into deriver
 * elements and runs one derivation per chosen kind. GetSeries(-1) is used throughout for the
 * active graph. RunMerge first readies the result window with one added slot per kind, then
 * derives every kind from the same element list.
 */
#include "analysis/merge/MergeList.h"

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"

std::vector<MergeRow> ListMergeGraphs(const PlotState& plot)
{
    std::vector<MergeRow> rows;
    const CGraphSeries* active = plot.GetSeries(-1);
    if (!active) return rows;
    const SeriesValues& a = active->Values();
    for (int slot = 0; slot < plot.SlotCount(); ++slot) {
        const CGraphSeries* series = plot.GetSeries(slot);
        if (!series) continue;
        const SeriesValues& v = series->Values();
        // Both the category code and the interval must match; the active graph itself passes and
        // is listed too.
        if (v.categoryCode != a.categoryCode || v.interval != a.interval) continue;
        rows.push_back({slot, FormatText("%d - %s", {slot + 1, v.name})});
    }
    return rows;
}

std::string MergeListHeading(const PlotState& plot, const CWordTable& words)
{
    const CGraphSeries* active = plot.GetSeries(-1);
    // Without an active graph the category is empty, and the heading then begins with the
    // separating space.
    const std::string category = active ? active->Channel().category.Name() : std::string();
    return FormatText("%s %s", {category, words.GetText(1335)});
}

std::vector<DeriveElement> MakeMergeElements(const PlotState& plot, const std::vector<int>& mergedSlots)
{
    std::vector<DeriveElement> elements;
    for (int slot : mergedSlots) {
        const CGraphSeries* series = plot.GetSeries(slot);
        // Slots that no longer hold a series are skipped, so there may be fewer elements than
        // slots given.
        if (!series) continue;
        DeriveElement element;
        element.op = deriveAdd;
        element.kind = deriveGraph;
        element.constant = 0.0f;
        // Elements point into the plot's series, so the plot must stay unchanged while they are
        // derived.
        element.values = &series->Values();
        element.channel = &series->Channel();
        elements.push_back(element);
    }
    return elements;
}

bool RunMerge(const PlotState& plot, const MergeChoice& choice, const CSeriesDeriver& deriver,
              IDerivedSeriesTarget& target, const CWordTable& words)
{
    ResultWindowPlan ready = choice.window;
    // The open window is asked for one slot per kind: ticking all three kinds asks for three.
    ready.addedSlots = int(choice.kinds.size());
    // Nothing is derived when the window cannot be readied.
    if (!target.PrepareWindow(ready)) return false;
    const std::vector<DeriveElement> elements = MakeMergeElements(plot, choice.mergedSlots);
    constexpr uint8_t kPlainSeries = 0x08;
    // The deriver's result is not checked, so every kind runs even when an earlier one produced
    // nothing.
    for (const MergeKind& kind : choice.kinds)
        deriver.DeriveSeries(elements, kind.mode, words.GetTextString(kind.titleWord), UnitCategoryRecord(),
                             std::string(), kPlainSeries, false, 0, 0, false, 0, false, std::string());
    return true;
}
