/*
 * Exercises merging graphs of one category and interval into average, minimum and maximum results,
 * and the dialog that chooses them. The fixture fills an eight-slot window, empties slot 5 and
 * makes slot 0 active. ListMergeGraphs and MergeListHeading pick their rows from the active graph.
 * RunMerge derives through a CSeriesDeriver into a RecordingDerivedTarget, whose handed results
 * and window requests the tests read back. The dialog tests build CMergeGraphsDlg over
 * FakeResultWindows and check its defaults, its choice of window and the refusals of OK.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "analysis/dialogs/FakeResultWindows.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/merge/MergeGraphsDlg.h"
#include "analysis/merge/MergeList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/RecordingDerivedTarget.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Shared start time; offsets from it put b one interval later and c seven intervals later (6 300 /
// 900 = 7).
constexpr int32_t kT0 = 1'740'787'200;

// The category is stored both in the values and in the channel; code 2 is named Flow and any other
// code Pressure, which is what the list heading later shows. The end is the start plus interval
// times count.
std::unique_ptr<CGraphSeries> Graph(const char* name, int category, int32_t start, int32_t interval, std::vector<float> values)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.name = name;
    v.count = int32_t(values.size());
    v.values = std::move(values);
    v.interval = interval;
    v.start = start;
    v.end = start + interval * v.count;
    v.categoryCode = category;
    series->Channel().category.SetCode(int16_t(category));
    series->Channel().category.SetName(category == 2 ? "Flow" : "Pressure");
    return series;
}

// a, b and c are 900-s flows; slot 2 holds a pressure, slot 4 a 60-s flow, slot 5 is empty.
class MergeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eight slots hold the seven series, which fill slots 0 to 6 in order, so slot 7 stays
        // empty as well.
        window.Plot().SetSlotCount(8);
        // d in slot 6 holds no values; the empty-graphs test relies on this.
        for (std::shared_ptr<CGraphSeries> series : std::vector<std::shared_ptr<CGraphSeries>>{Graph("a", 2, kT0, 900, {1, 2, 3}), Graph("b", 2, kT0 + 900, 900, {10, 20, 30}),
                                     Graph("p", 1, kT0, 900, {50, 50}), Graph("c", 2, kT0 + 6'300, 900, {-4}),
                                     Graph("minutes", 2, kT0, 60, {7, 7, 7}), Graph("gone", 2, kT0, 900, {}),
                                     Graph("d", 2, kT0, 900, {})}) {
            int slot = -1;
            window.Slots().AddSeries(series, slot);
        }
        window.SetActiveSeries(5);
        window.RemoveActiveSeries();
        // Slot 0 (a, a 900-s flow) becomes active, so the list and heading follow its category and
        // interval.
        window.SetActiveSeries(0);
    }

    // The values of each result handed to the target, in order.
    std::vector<std::vector<float>> Merge(const MergeChoice& choice)
    {
        // The lookup passed to the deriver returns an empty function for every name; the merge
        // elements set applyLookup to 0, as checked below.
        const CSeriesDeriver deriver([](const std::string&) { return LookupFunction(); }, target, words.Table(),
                                     prompts);
        // The merge must succeed here; the results are then read back from what the target
        // recorded, in the order they were handed.
        EXPECT_TRUE(RunMerge(window.Plot(), choice, deriver, target, words.Table()));
        std::vector<std::vector<float>> results;
        for (const RecordingDerivedTarget::Handed& handed : target.handed)
            results.emplace_back(handed.result.values.begin(), handed.result.values.end());
        return results;
    }

    const ScopedEnglishWords words;
    ScriptedPrompts prompts;
    RecordingDerivedTarget target;
    QApplication& app = TestApp();
    CGraphWnd window;
};

}  // namespace

TEST_F(MergeListTest, ListsOnlyTheGraphsOfTheActiveGraphsCategoryAndInterval)
{
    std::vector<std::pair<int, std::string>> rows;
    // Only 900-s flows are listed: p (a pressure), minutes (60 s) and the emptied slot 5 are left
    // out, while d is listed although it holds no values.
    for (const MergeRow& row : ListMergeGraphs(window.Plot())) rows.emplace_back(row.slot, row.text);
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{0, "1 - a"}, {1, "2 - b"}, {3, "4 - c"}, {6, "7 - d"}}));
    EXPECT_EQ(MergeListHeading(window.Plot(), words.Table()), "Flow graphs");

    window.SetActiveSeries(2);
    ASSERT_EQ(ListMergeGraphs(window.Plot()).size(), 1u);
    EXPECT_EQ(ListMergeGraphs(window.Plot())[0].text, "3 - p");
    // A default-built PlotState lists nothing.
    EXPECT_TRUE(ListMergeGraphs(PlotState()).empty());
}

TEST_F(MergeListTest, MergesIntoAverageMinimumAndMaximumOverTheUnionOfTheSpans)
{
    // The union runs from kT0 over eight intervals: a covers 0 to 2, b covers 1 to 3 and c covers
    // 7. The average at 1 is (2 + 10) / 2 = 6 and at 2 is (3 + 20) / 2 = 11.5; intervals 4 to 6
    // hold no graph and give 0.
    MergeChoice choice{{kMergeKinds.begin(), kMergeKinds.end()}, {0, 1, 3}, {}};
    choice.window.newWindow = false;
    choice.window.addedSlots = 0;
    const std::vector<std::vector<float>> results = Merge(choice);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], (std::vector<float>{1, 6, 11.5f, 30, 0, 0, 0, -4}));
    EXPECT_EQ(results[1], (std::vector<float>{1, 2, 3, 30, 0, 0, 0, -4}));
    EXPECT_EQ(results[2], (std::vector<float>{1, 10, 20, 30, 0, 0, 0, -4}));
    const char* titles[] = {"Average", "Minimum", "Maximum"};
    for (size_t r = 0; r < 3; ++r) {
        const RecordingDerivedTarget::Handed& handed = target.handed[r];
        EXPECT_EQ(handed.result.start, kT0);
        EXPECT_EQ(handed.result.interval, 900);
        EXPECT_EQ(handed.result.category.Code(), 2);  // the first graph's
        EXPECT_EQ(handed.output.title, titles[r]);
        EXPECT_EQ(handed.output.showSet, 0x08);
        EXPECT_FALSE(handed.output.window.on);
        EXPECT_FALSE(handed.output.averagingOn);
        EXPECT_TRUE(handed.output.userUnitName.empty());
    }
    // The open window grows by a slot for each result.
    ASSERT_EQ(target.windows.size(), 1u);
    EXPECT_FALSE(target.windows[0].newWindow);
    // The open window is asked for three more slots, one per result, because newWindow is false.
    EXPECT_EQ(target.windows[0].addedSlots, 3);
    EXPECT_TRUE(prompts.asked.empty());

    // Slot 5 holds no series, so MakeMergeElements skips it; the element points at the plot's own
    // values and channel, as the pointer comparisons show.
    const std::vector<DeriveElement> elements = MakeMergeElements(window.Plot(), {1, 5});
    ASSERT_EQ(elements.size(), 1u);  // slot 5 is empty
    EXPECT_EQ(elements[0].op, deriveAdd);
    EXPECT_EQ(elements[0].kind, deriveGraph);
    EXPECT_EQ(elements[0].applyLookup, 0);
    EXPECT_EQ(elements[0].values, &window.Plot().GetSeries(1)->Values());
    EXPECT_EQ(elements[0].channel, &window.Plot().GetSeries(1)->Channel());
}

TEST_F(MergeListTest, EmptyGraphsReportEachKindAndAWindowNotReadiedDerivesNothing)
{
    // Slot 6 (d) holds no values, so each of the two kinds is reported by a prompt, the second
    // saying there is no common span; the window is still asked for two slots.
    const MergeChoice choice{{kMergeKinds[1], kMergeKinds[2]}, {6}, {}};
    EXPECT_TRUE(Merge(choice).empty());
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, "The graphs have no time span in common.");
    EXPECT_EQ(target.windows[0].addedSlots, 2);

    // When the target reports its window as not readied, RunMerge returns false and hands over no
    // result.
    target.windowReady = false;
    const CSeriesDeriver deriver([](const std::string&) { return LookupFunction(); }, target, words.Table(), prompts);
    EXPECT_FALSE(RunMerge(window.Plot(), {{kMergeKinds[0]}, {0, 1}, {}}, deriver, target, words.Table()));
    EXPECT_TRUE(target.handed.empty());
}

TEST(MergeKinds, AreBuiltAsAverageMinimumMaximumWithTheirTitles)
{
    // The table holds average, minimum and maximum in that order; the dialog's Kinds keeps this
    // order, as the last test shows.
    EXPECT_EQ(kMergeKinds[0].mode, combineAverage);
    EXPECT_EQ(kMergeKinds[0].titleWord, 1317);
    EXPECT_EQ(kMergeKinds[1].mode, combineMinimum);
    EXPECT_EQ(kMergeKinds[1].titleWord, 1315);
    EXPECT_EQ(kMergeKinds[2].mode, combineMaximum);
    EXPECT_EQ(kMergeKinds[2].titleWord, 1316);
}

namespace {

void SaveShot(QWidget& widget, const char* name)
{
    // As in the mask test, a screenshot is saved only when TARNEL_SCREENSHOTS is set.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) widget.grab().save(QString(folder) + "/" + name);
}

}  // namespace

TEST_F(MergeListTest, TheDialogOffersTheCategorysGraphsTickedWithTheAverageAlone)
{
    FakeResultWindows windows;
    // The open windows are keyed 1, 0 and 3; only the entries keyed 1 and 0 reach the combo, where
    // the empty window comes second.
    windows.open = {{1, {"Data 2", {}, &window}}, {0, {"Empty 3", {}, nullptr}}, {3, {"X-Y 1", {}, nullptr}}};
    CMergeGraphsDlg dialog(window, 1, words.Table(), prompts, windows);
    dialog.show();
    SaveShot(dialog, "merge-graphs.png");

    EXPECT_EQ(dialog.windowTitle(), "Merge Graphs");
    EXPECT_EQ(dialog.findChildren<QGroupBox*>()[0]->title(), "Results");
    EXPECT_EQ(dialog.AverageCheck()->text(), "Average");
    EXPECT_EQ(dialog.MinimumCheck()->text(), "Minimum");
    EXPECT_EQ(dialog.MaximumCheck()->text(), "Maximum");
    EXPECT_TRUE(dialog.AverageCheck()->isChecked());
    EXPECT_FALSE(dialog.MinimumCheck()->isChecked());
    EXPECT_FALSE(dialog.MaximumCheck()->isChecked());
    EXPECT_EQ(dialog.GraphList()->headerItem()->text(0), "Flow graphs");
    ASSERT_EQ(dialog.GraphList()->topLevelItemCount(), 4);
    EXPECT_EQ(dialog.GraphList()->topLevelItem(1)->text(0), "2 - b");
    // Every listed row starts ticked, so Slots returns all four listed slots.
    EXPECT_EQ(dialog.Slots(), (std::vector<int>{0, 1, 3, 6}));
    // Windows of the type and the empty ones.
    QComboBox* combo = dialog.ResultGroup()->WindowCombo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Empty 3");
    EXPECT_EQ(dialog.WindowName(), "Window 1");
    EXPECT_TRUE(dialog.NewWindow());

    // Choosing an existing window enables the combo and disables the name edit; TargetWindow then
    // resolves to the window behind "Data 2".
    dialog.ResultGroup()->ExistingWindowRadio()->click();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(dialog.ResultGroup()->NameEdit()->isEnabled());
    EXPECT_EQ(dialog.TargetWindow(), &window);
    // A second dialog, built after tableDateMode changes, must carry the new value through Choice
    // together with the chosen window and type.
    window.Options().tableDateMode = 2;
    CMergeGraphsDlg again(window, 1, words.Table(), prompts, windows);
    again.ResultGroup()->ExistingWindowRadio()->click();
    const MergeChoice choice = again.Choice();
    EXPECT_EQ(choice.mergedSlots, (std::vector<int>{0, 1, 3, 6}));
    ASSERT_EQ(choice.kinds.size(), 1u);
    EXPECT_EQ(choice.kinds[0].mode, combineAverage);
    EXPECT_FALSE(choice.window.newWindow);
    EXPECT_EQ(choice.window.chosen, &window);
    EXPECT_EQ(choice.window.type, 1);
    EXPECT_EQ(choice.window.tableDateMode, 2);
}

TEST_F(MergeListTest, OKStaysOpenWithoutAResultOrAGraphTicked)
{
    FakeResultWindows windows;
    CMergeGraphsDlg dialog(window, 1, words.Table(), prompts, windows);
    dialog.show();
    // With no open windows to offer, the existing-window radio is disabled.
    EXPECT_FALSE(dialog.ResultGroup()->ExistingWindowRadio()->isEnabled());
    QPushButton* ok = dialog.findChild<QPushButton*>("1");

    // Unticking Average leaves no result ticked, so OK raises a prompt and the dialog is not
    // accepted.
    QTest::mouseClick(dialog.AverageCheck(), Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Tick at least one result.");
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);

    QTest::mouseClick(dialog.MinimumCheck(), Qt::LeftButton);
    QTest::mouseClick(dialog.MaximumCheck(), Qt::LeftButton);
    for (int i = 0; i < dialog.GraphList()->topLevelItemCount(); ++i)
        dialog.GraphList()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, "Tick at least one graph.");
    EXPECT_TRUE(dialog.isVisible());

    // Rows 2 and 0 are ticked in reverse order, yet Slots still comes back in row order as {0, 3},
    // since row 2 holds slot 3.
    dialog.GraphList()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    dialog.GraphList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Slots(), (std::vector<int>{0, 3}));
    // Kinds keeps the table order, minimum before maximum, whatever order the boxes were ticked
    // in.
    const std::vector<MergeKind> kinds = dialog.Kinds();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].mode, combineMinimum);
    EXPECT_EQ(kinds[1].mode, combineMaximum);
}
