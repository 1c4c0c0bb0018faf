/*
 * Checks the row model behind the mask dialog without showing a dialog. ListMaskRows turns the
 * plot's occupied slots into rows of slot, one-based label and shown flag, and ApplyMaskRows
 * writes edited rows back as mask flags. Slots 0 and 2 are emptied first, so the rows must skip
 * the gaps.
 */
#include <gtest/gtest.h>

#include "analysis/mask/MaskList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

std::unique_ptr<CGraphSeries> Graph(const char* name)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    series->Values().name = name;
    return series;
}

// Graphs in slots 1 and 3 only.
void FillSlotsOneAndThree(CGraphWnd& window)
{
    for (const char* name : {"gone", "Mill Lane", "gone too", "Station Road"}) {
        int slot = -1;
        window.Slots().AddSeries(Graph(name), slot);
    }
    for (int slot : {0, 2}) {
        window.SetActiveSeries(slot);
        window.RemoveActiveSeries();
    }
}

}  // namespace

TEST(MaskList, ListsTheOccupiedSlotsTickedWhileShownAndMasksTheClearedOnes)
{
    TestApp();
    CGraphWnd window;
    FillSlotsOneAndThree(window);
    // Masking slot 3 before listing makes its row start unticked, so one listing covers both
    // states.
    window.Plot().SetSeriesMasked(3, true);

    std::vector<MaskRow> rows = ListMaskRows(window.Plot());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].slot, 1);
    EXPECT_EQ(rows[0].text, "2 - Mill Lane");
    EXPECT_TRUE(rows[0].shown);
    EXPECT_EQ(rows[1].slot, 3);
    EXPECT_EQ(rows[1].text, "4 - Station Road");
    EXPECT_FALSE(rows[1].shown);

    rows[0].shown = false;
    rows[1].shown = true;
    // The edited rows swap both flags, which proves ApplyMaskRows both sets and clears masks.
    ApplyMaskRows(window.Plot(), rows);
    EXPECT_TRUE(window.Plot().IsSeriesMasked(1));
    EXPECT_FALSE(window.Plot().IsSeriesMasked(3));
}
