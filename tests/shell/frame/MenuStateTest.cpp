// Menu and toolbar state from the active window, its series and the user's rights.
#include <gtest/gtest.h>


#include "datastore/services/Prompts.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "libraries/LoggerFileImportLibrary.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MenuState.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// A data window showing a flow series read from a logger file, every right granted.
MenuStateInput DataWindow()
{
    // Starts from the default input, which the first test treats as no window at all. It then sets
    // only what a full data window needs, so each later test can change one field and see that
    // field's effect alone.
    MenuStateInput in;
    in.hasChild = in.hasView = in.hasGraphs = in.hasActiveSeries = true;
    in.type = childData;
    in.categoryCode = 2;
    in.bothRateSwitches = true;
    in.loggerChannel = true;
    in.hasDataPath = true;
    in.occupiedSlots = 1;
    in.tableTitle = "Cursor Values";
    // Word n reads "w<n>", so a joined text such as "w1356w1275" shows which words were put
    // together and in what order.
    in.word = [](int n) { return "w" + std::to_string(n); };
    return in;
}

// Accounts holding every right of the download and this program's rows but the listed ones.
class Without {
public:
    // Writes one rights file for each of program rows 2 and 3 into the temporary folder and reads
    // it back into the accounts. A pair whose program is neither row is ignored, and a read
    // failure is reported without stopping the test.
    explicit Without(std::initializer_list<std::pair<int, int>> missing)
    {
        for (int row : {2, 3}) {
            const int count = CUserAccounts::RightsCount(row);
            // The first 200 bytes stay zero, and resize fills the added bytes with 1. Each right
            // therefore has one byte: item 0 is the byte at offset 200, and item 12 is the byte at
            // offset 212.
            std::vector<uint8_t> payload(200, 0);
            payload.resize(200 + size_t(count), 1);
            for (const auto& [program, item] : missing)
                if (program == row) payload[200 + size_t(item)] = 0;
            const std::string name = "row" + std::to_string(row) + ".prf";
            folder_.WriteBytes(name, RecordBytes().Record('R', 1, payload).Bytes());
            EXPECT_TRUE(accounts_.ReadRightsFile(folder_.path(), name, 1, row, count));
        }
    }
    // Copying is deleted, so each set of accounts stays with the one object whose folder holds its
    // files. The tests keep each one as a named local for as long as the input that takes it is in
    // use.
    Without(const Without&) = delete;
    Without& operator=(const Without&) = delete;
    // Lets a test write `in.rights = without;` directly.
    operator Rights() const { return Rights(accounts_); }

private:
    TempDir folder_;
    CUserAccounts accounts_;
};

// With the default input there is no child window. The graph popups and graph commands are greyed
// and the graph toolbars are hidden, while File New and Configuration stay available.
TEST(MenuState, WithoutWindowTheGraphMenusAreGreyedAndTheStartToolbarShows)
{
    MenuStateInput in;
    const MenuState s = ComputeMenuState(in);
    for (MenuPopup p : {MenuPopup::graphOptions, MenuPopup::dataOptions, MenuPopup::special})
        EXPECT_FALSE(s.PopupEnabled(p));
    for (int id : {cmd::kSaveGraph, cmd::kPrint, cmd::kPrintPreview}) EXPECT_FALSE(s.Enabled(id)) << id;
    EXPECT_FALSE(s.graphToolBars);
    EXPECT_EQ(s.statusWord, 89);
    EXPECT_TRUE(s.Enabled(cmd::kFileNew));
    EXPECT_TRUE(s.Enabled(cmd::kConfiguration));
}

// A window with its view but no graphs or series still leaves every table mode off.
TEST(MenuState, AnEmptyWindowOffersNoTableModes)
{
    MenuStateInput in;
    in.hasChild = in.hasView = true;
    const MenuState s = ComputeMenuState(in);
    EXPECT_FALSE(s.dataView.cursorValues);
    EXPECT_FALSE(s.Enabled(cmd::kCursorValues));
    EXPECT_FALSE(s.Enabled(cmd::kFrequencyDistribution));
}

TEST(MenuState, LoggerSetUpIsGreyedWhenTheLibraryCannotSetUpALogger)
{
    // DataWindow grants every right, so the two logger set-up items follow the loggerSetup flag
    // exactly.
    for (bool offered : {true, false}) {
        MenuStateInput in = DataWindow();
        in.loggerSetup = offered;
        const MenuState s = ComputeMenuState(in);
        EXPECT_EQ(s.Enabled(cmd::kConfigureLoggerWizard), offered);
        EXPECT_EQ(s.Enabled(cmd::kConfigureLoggerButton), offered);
    }
    // The real import library, built over an empty word table, reports that it cannot set up a
    // logger, so in practice these items stay greyed.
    const CWordTable words;
    StderrPrompts prompts;
    EXPECT_FALSE(CLoggerFileImportLibrary(words, prompts).OffersLoggerSetup());
}

TEST(MenuState, MoveTheTableNeedsAWindowWithItsView)
{
    EXPECT_TRUE(ComputeMenuState(DataWindow()).Enabled(cmd::kTablePosition));
    EXPECT_FALSE(ComputeMenuState(MenuStateInput{}).Enabled(cmd::kTablePosition));
}

// The Window commands and Copy Graph (also reached by Ctrl+C) have nothing to act on without
// a window; an empty window can be closed, arranged and copied.
TEST(MenuState, WindowCommandsAndCopyNeedAWindow)
{
    // An empty window has a child and a view, but no graphs and no series.
    MenuStateInput empty;
    empty.hasChild = empty.hasView = true;
    for (int id : {cmd::kCloseWindow, cmd::kCloseAll, cmd::kCascade, cmd::kTileHorizontally, cmd::kTileVertically,
                   cmd::kCopyGraph}) {
        EXPECT_FALSE(ComputeMenuState(MenuStateInput{}).Enabled(id)) << id;
        EXPECT_TRUE(ComputeMenuState(empty).Enabled(id)) << id;
    }
    // New Window stays enabled even when no window is open.
    EXPECT_TRUE(ComputeMenuState(MenuStateInput{}).Enabled(cmd::kNewWindow));
}

// A series without a data file (an X-Y graph, a distribution) has no memo to show.
TEST(MenuState, DataSourceMemoNeedsTheSeriesDataFile)
{
    MenuStateInput in = DataWindow();
    EXPECT_TRUE(ComputeMenuState(in).Enabled(cmd::kDataSourceMemo));
    // Only the data path changes, so the memo item depends on it alone.
    in.hasDataPath = false;
    EXPECT_FALSE(ComputeMenuState(in).Enabled(cmd::kDataSourceMemo));
}

TEST(MenuState, AWindowWithSeriesOpensTheGraphMenusAndToolbars)
{
    const MenuState s = ComputeMenuState(DataWindow());
    for (MenuPopup p : {MenuPopup::graphOptions, MenuPopup::dataOptions, MenuPopup::special, MenuPopup::dataFlags})
        EXPECT_TRUE(s.PopupEnabled(p));
    EXPECT_TRUE(s.graphToolBars);
    // statusWord is an integer, so this asserts that it is zero once a window with series is
    // active.
    EXPECT_FALSE(s.statusWord);
    for (int id : {cmd::kSaveGraph, cmd::kPrint, cmd::kDeriveGraph, cmd::kMerge, cmd::kDailyOverlay, cmd::kBadDataFlags,
                   cmd::kTransducers, cmd::kFlowToVolume, cmd::kFlowToVolumeButton, cmd::kZoomRegionFirst})
        EXPECT_TRUE(s.Enabled(id)) << id;
    // With one occupied slot there is nothing to move to; NextGraphNeedsTwoOccupiedSlots shows the
    // other side.
    EXPECT_FALSE(s.Enabled(cmd::kNextGraph));
}

// One row per window type, giving the expected table modes and analysis commands.
struct TypeCase {
    ChildWindowType type;
    // derive covers Derive, Merge, the Merge button, Frequency Distribution and the last zoom
    // region item.
    bool cursor, tabular, summaries, report, derive, dailyOverlay, weeklyOverlay, fourWeeklyOverlay, summarise, flags;
};

class MenuStateByType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(MenuStateByType, TableModesAndAnalysisFollowTheWindowType)
{
    const TypeCase& c = GetParam();
    // Only the type changes from the full data window, so every difference between rows comes from
    // the type.
    MenuStateInput in = DataWindow();
    in.type = c.type;
    const MenuState s = ComputeMenuState(in);
    EXPECT_EQ(s.dataView.cursorValues, c.cursor);
    EXPECT_EQ(s.dataView.tabular, c.tabular);
    EXPECT_EQ(s.dataView.summaries, c.summaries);
    EXPECT_EQ(s.dataView.report, c.report);
    EXPECT_EQ(s.Enabled(cmd::kCursorValues), c.cursor);
    EXPECT_EQ(s.Enabled(cmd::kTabularData), c.tabular);
    EXPECT_EQ(s.Enabled(cmd::kStatistics), c.summaries);
    EXPECT_EQ(s.Enabled(cmd::kReport), c.report);
    EXPECT_EQ(s.Enabled(cmd::kDeriveGraph), c.derive);
    // Merge and its button share the derive types.
    EXPECT_EQ(s.Enabled(cmd::kMerge), c.derive);
    EXPECT_EQ(s.Enabled(cmd::kMergeButton), c.derive);
    EXPECT_EQ(s.Enabled(cmd::kFrequencyDistribution), c.derive);
    EXPECT_EQ(s.Enabled(cmd::kZoomRegionLast), c.derive);
    EXPECT_EQ(s.Enabled(cmd::kDailyOverlay), c.dailyOverlay);
    EXPECT_EQ(s.Enabled(cmd::kWeeklyOverlay), c.weeklyOverlay);
    EXPECT_EQ(s.Enabled(cmd::kFourWeeklyOverlay), c.fourWeeklyOverlay);
    // The overlay button is enabled when any one of the three overlays is enabled.
    EXPECT_EQ(s.Enabled(cmd::kOverlayButton), c.dailyOverlay || c.weeklyOverlay || c.fourWeeklyOverlay);
    EXPECT_EQ(s.Enabled(cmd::kSummaryGraph), c.summarise);
    EXPECT_EQ(s.Enabled(cmd::kBadDataFlags), c.flags);
    EXPECT_EQ(s.Enabled(cmd::kHighlightDataFlags), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MenuStateByType,
    ::testing::Values(
        //       type  cursor tab   summ   report derive daily  weekly four   summar flags
        TypeCase{1, true, true, true, false, true, true, true, true, true, true},
        TypeCase{2, true, true, true, false, false, false, false, false, true, false},
        TypeCase{3, true, false, false, false, false, false, false, false, false, false},
        TypeCase{4, true, true, false, false, false, false, false, false, false, false},
        TypeCase{6, true, true, true, true, true, true, true, true, true, true},
        TypeCase{7, true, true, true, false, true, false, false, false, true, false},
        TypeCase{8, true, true, true, false, true, true, false, false, true, false},
        TypeCase{9, true, true, true, false, true, true, true, false, true, false}));

// Each case removes one right and checks every item known in the all-granted state. An item must
// stay enabled exactly when it was enabled before and is not in that case's list, so each list has
// to name every item the right controls, and nothing else.
TEST(MenuState, EachRightGreysItsOwnItems)
{
    struct Case {
        std::pair<int, int> right;
        std::vector<int> greyed;
    };
    const Case cases[] = {
        {{2, 0}, {cmd::kDownloadWizard, cmd::kDownloadWizardButton}},
        {{2, 10}, {cmd::kConfigureLoggerWizard, cmd::kConfigureLoggerButton}},
        {{3, 1}, {cmd::kTransducers}},
        {{3, 2}, {cmd::kSaveGraph}},
        {{3, 3}, {cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup}},
        {{3, 6}, {cmd::kEnterText, cmd::kEditText, cmd::kTextTool}},
        {{3, 11}, {cmd::kBadDataFlags, cmd::kHighlightDataFlags}},
        {{3, 12}, {cmd::kExportData, cmd::kExportDataTable, cmd::kOpenTableAsCsv, cmd::kOpenTableAsText, cmd::kExportButton}},
        {{3, 4}, {cmd::kMaskGraphs}},
        {{3, 13}, {cmd::kDeriveGraph, cmd::kDeriveButton}},
        {{3, 16}, {cmd::kPerformanceGraph}},
        {{3, 17}, {cmd::kPipeTest}},
        {{3, 18}, {cmd::kDailyOverlay, cmd::kWeeklyOverlay, cmd::kFourWeeklyOverlay, cmd::kOverlayButton}},
        {{3, 19}, {cmd::kMerge, cmd::kMergeButton}},
        {{3, 20}, {cmd::kFlowToVolume, cmd::kFlowToVolumeButton}},
        {{3, 21}, {cmd::kSummaryGraph}},
    };
    // The all-granted baseline is computed once and shared by every case.
    const MenuState all = ComputeMenuState(DataWindow());
    for (const Case& c : cases) {
        MenuStateInput in = DataWindow();
        // Built inside the loop body, so its folder and accounts last until this case's state is
        // computed.
        const Without without({c.right});
        in.rights = without;
        const MenuState s = ComputeMenuState(in);
        // Only items present in the baseline are compared, and an item greyed in the baseline must
        // stay greyed.
        for (const auto& [id, item] : all.items) {
            const bool listed = std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end();
            EXPECT_EQ(s.Enabled(id), all.Enabled(id) && !listed)
                << "right (" << c.right.first << "," << c.right.second << ") item " << id;
        }
    }
}

// Rights 16 and 17 of row 3 are separate: removing either one greys only its own command.
TEST(MenuState, PerformanceGraphAndPipeTestEachTakeOneRight)
{
    MenuStateInput in = DataWindow();
    const Without noPerformanceGraph({{3, 16}});
    in.rights = noPerformanceGraph;
    MenuState s = ComputeMenuState(in);
    EXPECT_FALSE(s.Enabled(cmd::kPerformanceGraph));
    EXPECT_TRUE(s.Enabled(cmd::kPipeTest));
    const Without noPipeTest({{3, 17}});
    in.rights = noPipeTest;
    s = ComputeMenuState(in);
    EXPECT_TRUE(s.Enabled(cmd::kPerformanceGraph));
    EXPECT_FALSE(s.Enabled(cmd::kPipeTest));
}

// Advanced Download is greyed only when both row 2 rights, 2 and 11, are removed.
TEST(MenuState, AdvancedDownloadNeedsEitherOfTwoRights)
{
    MenuStateInput in = DataWindow();
    const Without noAdvancedDownload({{2, 2}});
    in.rights = noAdvancedDownload;
    EXPECT_TRUE(ComputeMenuState(in).Enabled(cmd::kAdvancedDownload));
    const Without noUtilities({{2, 11}});
    in.rights = noUtilities;
    EXPECT_TRUE(ComputeMenuState(in).Enabled(cmd::kAdvancedDownload));
    const Without neither({{2, 2}, {2, 11}});
    in.rights = neither;
    EXPECT_FALSE(ComputeMenuState(in).Enabled(cmd::kAdvancedDownload));
}

TEST(MenuState, ExportTextsNameTheTableAndStayGreyedWithoutTheRight)
{
    MenuStateInput in = DataWindow();
    const Without without({{3, 12}});
    in.rights = without;
    // Word 1353 carries a "%s" that takes the table title. Every other word gets "w<n> %s", which
    // also shows that words 1354 and 1355 give the two open-table texts.
    in.word = [](int n) { return n == 1353 ? std::string("Export %s...") : "w" + std::to_string(n) + " %s"; };
    const MenuState s = ComputeMenuState(in);
    // The texts are still built with the title even though the export right is missing; only the
    // enabled state changes.
    EXPECT_EQ(s.items.at(cmd::kExportDataTable).text, "Export Cursor Values...");
    EXPECT_EQ(s.items.at(cmd::kOpenTableAsCsv).text, "w1354 Cursor Values");
    EXPECT_EQ(s.items.at(cmd::kOpenTableAsText).text, "w1355 Cursor Values");
    for (int id : {cmd::kExportData, cmd::kExportDataTable, cmd::kOpenTableAsCsv, cmd::kOpenTableAsText})
        EXPECT_FALSE(s.Enabled(id)) << id;
}

TEST(MenuState, AnExportWordWithOtherConversionsIsShownPlainly)
{
    MenuStateInput in = DataWindow();
    // Every word holds conversions other than "%s". The text is not formatted, and the title is
    // appended after a space instead, giving "Export %n%d Cursor Values".
    in.word = [](int) { return std::string("Export %n%d"); };
    const MenuState s = ComputeMenuState(in);
    EXPECT_EQ(s.items.at(cmd::kExportDataTable).text, "Export %n%d Cursor Values");
}

TEST(MenuState, FlowToVolumeFollowsTheCategoryAndRateSwitches)
{
    struct Case {
        bool series;
        int32_t category;
        bool bothSwitches;
        std::string text;
        bool enabled;
    };
    // Without a series the text is empty and the item is greyed. Otherwise the text is word 1356
    // followed by a second word: category 2 gives 1275 and stays enabled whatever the switches.
    // Category 9 with both switches gives 1358 and is enabled. Category 9 without both switches,
    // and category 1, give 1359 and are greyed.
    const Case cases[] = {
        {false, 2, true, "", false},
        {true, 2, false, "w1356w1275", true},
        {true, 9, true, "w1356w1358", true},
        {true, 9, false, "w1356w1359", false},
        {true, 1, true, "w1356w1359", false},
    };
    for (const Case& c : cases) {
        MenuStateInput in = DataWindow();
        in.hasActiveSeries = c.series;
        in.categoryCode = c.category;
        in.bothRateSwitches = c.bothSwitches;
        const MenuState s = ComputeMenuState(in);
        EXPECT_EQ(s.items.at(cmd::kFlowToVolume).text, c.text) << c.category;
        EXPECT_EQ(s.Enabled(cmd::kFlowToVolume), c.enabled) << c.category;
        EXPECT_EQ(s.Enabled(cmd::kFlowToVolumeButton), c.enabled) << c.category;
    }
}

TEST(MenuState, ADerivedSeriesGreysTheDataFileItems)
{
    MenuStateInput in = DataWindow();
    // Only the logger-channel flag is cleared. The file-bound items and the data flags popup are
    // greyed, while Highlight Data Flags stays enabled because it does not depend on this flag.
    in.loggerChannel = false;
    const MenuState s = ComputeMenuState(in);
    for (int id : {cmd::kTransducers, cmd::kLoggerParameters, cmd::kBadDataFlags}) EXPECT_FALSE(s.Enabled(id)) << id;
    EXPECT_FALSE(s.PopupEnabled(MenuPopup::dataFlags));
    EXPECT_TRUE(s.Enabled(cmd::kHighlightDataFlags));
}

TEST(MenuState, BadDataFlagsNeedsEveryRuleThatNamesIt)
{
    // Right (3,11), a data or pipe-test window and a series from a logger file.
    MenuStateInput in = DataWindow();
    // The full data window meets all three rules, so each rule is then broken on its own from a
    // fresh DataWindow.
    EXPECT_TRUE(ComputeMenuState(in).Enabled(cmd::kBadDataFlags));
    const Without without({{3, 11}});
    in.rights = without;
    EXPECT_FALSE(ComputeMenuState(in).Enabled(cmd::kBadDataFlags));
    in = DataWindow();
    // The type used here has flags false in the type table, so it breaks the window-type rule.
    in.type = childWeeklyOverlay;
    EXPECT_FALSE(ComputeMenuState(in).Enabled(cmd::kBadDataFlags));
    in = DataWindow();
    in.hasActiveSeries = false;
    EXPECT_FALSE(ComputeMenuState(in).Enabled(cmd::kBadDataFlags));
}

TEST(MenuState, ZoomButtonsAreCheckedByTheEffectiveMouseMode)
{
    struct Case {
        int mode;
        bool x, y, xy;
    };
    // Mode 5 checks zoom X, mode 8 checks zoom Y and mode 1 checks zoom X-Y; mode 0 checks none.
    // Each toolbar button and its menu item share one check state.
    for (const Case& c : {Case{5, true, false, false}, Case{8, false, true, false}, Case{1, false, false, true},
                          Case{0, false, false, false}}) {
        MenuStateInput in = DataWindow();
        in.effectiveMouseMode = c.mode;
        const MenuState s = ComputeMenuState(in);
        EXPECT_EQ(s.items.at(cmd::kZoomXButton).checked, c.x);
        EXPECT_EQ(s.items.at(cmd::kZoomX).checked, c.x);
        EXPECT_EQ(s.items.at(cmd::kZoomYButton).checked, c.y);
        EXPECT_EQ(s.items.at(cmd::kZoomY).checked, c.y);
        EXPECT_EQ(s.items.at(cmd::kZoomXYButton).checked, c.xy);
        EXPECT_EQ(s.items.at(cmd::kZoomXY).checked, c.xy);
    }
    MenuStateInput in = DataWindow();
    in.effectiveMouseMode = 5;
    // Without an active series, mode 5 still leaves zoom X unchecked.
    in.hasActiveSeries = false;
    EXPECT_EQ(ComputeMenuState(in).items.at(cmd::kZoomXButton).checked, false);
}

TEST(MenuState, AnXYGraphOffersOnlyPointsAndLine)
{
    // The ids are compared as plain numbers; the test's own messages label 32816 and 32817.
    const int others[] = {32818, 32819, 32820, 32821, 32971, 32927};
    MenuStateInput in = DataWindow();
    // With x-axis mode 3 and the performance type, only the two labelled ids are enabled. With
    // mode 0 and the data type, all six others are enabled again.
    in.xAxisMode = 3;
    in.type = childPerformance;
    const MenuState xy = ComputeMenuState(in);
    EXPECT_TRUE(xy.Enabled(32816)) << "points";
    EXPECT_TRUE(xy.Enabled(32817)) << "line";
    for (int id : others) EXPECT_FALSE(xy.Enabled(id)) << id;
    in.xAxisMode = 0;
    in.type = childData;
    for (int id : others) EXPECT_TRUE(ComputeMenuState(in).Enabled(id)) << id;
}

TEST(MenuState, TheZoomRegionPopUpFollowsTheZoomRegionItems)
{
    for (ChildWindowType type : {childData, childHighRate, childPerformance, childPipeTest}) {
        MenuStateInput in = DataWindow();
        in.type = type;
        const MenuState s = ComputeMenuState(in);
        // For each of the four types, ids 269 to 277 are checked pair by pair against 32945 to
        // 32953, and id 269 also matches the zoom region button.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(s.Enabled(269 + i), s.Enabled(32945 + i)) << type << " " << i;
        EXPECT_EQ(s.Enabled(269), s.Enabled(cmd::kZoomRegionButton)) << type;
    }
}

TEST(MenuState, NextGraphNeedsTwoOccupiedSlots)
{
    MenuStateInput in = DataWindow();
    // Two occupied slots are enough to enable Next Graph in a full data window.
    in.occupiedSlots = 2;
    EXPECT_TRUE(ComputeMenuState(in).Enabled(cmd::kNextGraph));
}

TEST(MenuState, TheHelpButtonIsCheckedOnlyWithAHelpPane)
{
    MenuStateInput in;
    in.helpShown = true;
    // Without a help pane the help button is not in the item map at all, so a test must check
    // count before calling at().
    EXPECT_FALSE(ComputeMenuState(in).items.count(cmd::kHelpButton));
    in.hasHelpPane = true;
    // Once a pane exists, the check follows helpShown.
    EXPECT_EQ(ComputeMenuState(in).items.at(cmd::kHelpButton).checked, true);
    in.helpShown = false;
    EXPECT_EQ(ComputeMenuState(in).items.at(cmd::kHelpTopics).checked, false);
}

}  // namespace
