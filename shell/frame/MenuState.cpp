#include "shell/frame/MenuState.h"

#include <initializer_list>

#include "datastore/words/TextFormat.h"
#include "shell/frame/CommandIds.h"

namespace {

// Types 1 and 6 to 9: the windows of time-series data and what is built from it.
bool IsDataType(ChildWindowType type) { return type == childData || (type >= childPipeTest && type <= childFourWeeklyOverlay); }

class StateBuilder {
public:
    explicit StateBuilder(MenuState& state) : state_(state) {}
    void Require(int id, bool allowed)
    {
        MenuItemState& item = state_.items[id];
        item.enabled = item.enabled && allowed;
    }
    void Require(std::initializer_list<int> ids, bool allowed)
    {
        for (int id : ids) Require(id, allowed);
    }
    void Check(std::initializer_list<int> ids, bool checked)
    {
        for (int id : ids) state_.items[id].checked = checked;
    }
    void Text(int id, std::string text) { state_.items[id].text = std::move(text); }

private:
    MenuState& state_;
};

struct RightRule {
    int item;
    std::initializer_list<int> ids;
};

// Items greyed without right (3, n).
const RightRule kProgramRights[] = {
    {2, {cmd::kSaveGraph}},
    {3, {cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup}},
    {4, {cmd::kMaskGraphs}},
    {5, {cmd::kGraphTitles}},
    {6, {cmd::kEnterText, cmd::kEditText, cmd::kTextTool}},
    {7, {cmd::kDataSourceMemo}},
    {8, {cmd::kUnitsLimits}},
    {9, {cmd::kTimes}},
    {10, {cmd::kScaling}},
    {11, {cmd::kBadDataFlags, cmd::kHighlightDataFlags}},
    {12, {cmd::kExportData, cmd::kExportDataTable, cmd::kOpenTableAsCsv, cmd::kOpenTableAsText, cmd::kExportButton}},
    {13, {cmd::kDeriveGraph, cmd::kMergeButton, cmd::kDeriveButton}},
    {14, {cmd::kFrequencyDistribution}},
    {15, {cmd::kBandsDistribution}},
    {16, {cmd::kPerformanceGraph}},
    {17, {cmd::kPipeTest}},
    {18, {cmd::kDailyOverlay, cmd::kWeeklyOverlay, cmd::kFourWeeklyOverlay}},
    {19, {cmd::kMerge}},
    {20, {cmd::kFlowToVolume}},
    {21, {cmd::kSummaryGraph}},
    {1, {cmd::kTransducers}},
};

bool Right(const MenuStateInput& in, int program, int item) { return !in.hasRight || in.hasRight(program, item); }
std::string Word(const MenuStateInput& in, int number) { return in.word ? in.word(number) : std::string(); }

}  // namespace

bool MenuState::Enabled(int id) const
{
    auto it = items.find(id);
    return it == items.end() || it->second.enabled;
}

bool MenuState::PopupEnabled(MenuPopup popup) const
{
    auto it = popups.find(popup);
    return it == popups.end() || it->second;
}

bool CanDerive(const MenuStateInput& in) { return in.hasChild && Right(in, 3, 13) && IsDataType(in.type); }
bool CanMerge(const MenuStateInput& in) { return in.hasChild && Right(in, 3, 19) && IsDataType(in.type); }
bool CanSummarise(const MenuStateInput& in)
{
    return in.hasChild && Right(in, 3, 21) && (IsDataType(in.type) || in.type == childHighRate);
}
bool CanDailyOverlay(const MenuStateInput& in)
{
    const ChildWindowType t = in.type;
    return in.hasChild && Right(in, 3, 18) &&
           (t == childData || t == childPipeTest || t == childWeeklyOverlay || t == childFourWeeklyOverlay);
}
bool CanWeeklyOverlay(const MenuStateInput& in)
{
    const ChildWindowType t = in.type;
    return in.hasChild && Right(in, 3, 18) && (t == childData || t == childPipeTest || t == childFourWeeklyOverlay);
}
bool CanFourWeeklyOverlay(const MenuStateInput& in)
{
    return in.hasChild && Right(in, 3, 18) && (in.type == childData || in.type == childPipeTest);
}

DataViewChoices DataViewChoicesFor(ChildWindowType type)
{
    DataViewChoices choices;
    choices.cursorValues = type >= childData && type <= childFourWeeklyOverlay;
    choices.tabular = choices.cursorValues && type != childPerformance;
    choices.summaries = IsDataType(type) || type == childHighRate;
    choices.statistics = choices.summaries;
    choices.report = type == childPipeTest;
    return choices;
}

MenuState ComputeMenuState(const MenuStateInput& in)
{
    MenuState state;
    StateBuilder b(state);
    const bool graphs = in.hasGraphs;
    const bool dataType = in.hasChild && IsDataType(in.type);

    // Windows showing series open the graph commands and toolbars.
    b.Require({cmd::kSaveGraph, cmd::kPrint, cmd::kPrintPreview}, graphs);
    for (MenuPopup popup : {MenuPopup::graphOptions, MenuPopup::dataOptions, MenuPopup::special})
        state.popups[popup] = graphs;
    state.graphToolBars = graphs;
    if (!graphs) state.statusWord = 89;

    // Rights.
    b.Require({cmd::kDownloadWizard, cmd::kDownloadWizardButton}, Right(in, 2, 0));
    b.Require({cmd::kConfigureLoggerWizard, cmd::kConfigureLoggerButton}, Right(in, 2, 10));
    b.Require(cmd::kAdvancedDownload, Right(in, 2, 2) || Right(in, 2, 11));
    for (const RightRule& rule : kProgramRights) b.Require(rule.ids, Right(in, 3, rule.item));

    // Table modes offered for the window type.
    if (in.hasChild && in.hasView) state.dataView = DataViewChoicesFor(in.type);
    const DataViewChoices& choices = state.dataView;
    b.Require(cmd::kCursorValues, choices.cursorValues);
    b.Require(cmd::kTabularData, choices.tabular);
    b.Require({cmd::kTabularAllData, cmd::kDataSummary, cmd::kAllDataSummary, cmd::kStatistics}, choices.summaries);
    b.Require(cmd::kReport, choices.report);

    if (in.hasView) {
        b.Text(cmd::kExportDataTable, FormatText(Word(in, 1353), {in.tableTitle}));
        b.Text(cmd::kOpenTableAsCsv, FormatText(Word(in, 1354), {in.tableTitle}));
        b.Text(cmd::kOpenTableAsText, FormatText(Word(in, 1355), {in.tableTitle}));
    }

    // Analysis commands.
    b.Require(cmd::kFrequencyDistribution, dataType);
    b.Require(cmd::kBandsDistribution, dataType);
    b.Require(cmd::kPerformanceGraph, dataType);
    b.Require(cmd::kPipeTest, dataType);
    b.Require(cmd::kMerge, CanMerge(in));
    b.Require(cmd::kSummaryGraph, CanSummarise(in));
    b.Require(cmd::kDeriveGraph, CanDerive(in));
    b.Require(cmd::kDailyOverlay, CanDailyOverlay(in));
    b.Require(cmd::kWeeklyOverlay, CanWeeklyOverlay(in));
    b.Require(cmd::kFourWeeklyOverlay, CanFourWeeklyOverlay(in));
    for (int id = cmd::kZoomRegionFirst; id <= cmd::kZoomRegionLast; ++id) b.Require(id, dataType);
    b.Require({cmd::kBadDataFlags, cmd::kHighlightDataFlags},
              in.hasChild && (in.type == childData || in.type == childPipeTest));

    // The active series' channel.
    const bool flow = in.hasActiveSeries && in.categoryCode == 2;
    const bool rainfall = in.hasActiveSeries && in.categoryCode == 9 && in.bothRateSwitches;
    if (!in.hasActiveSeries) {
        b.Text(cmd::kFlowToVolume, std::string());
    } else {
        const int second = flow ? 1275 : rainfall ? 1358 : 1359;
        b.Text(cmd::kFlowToVolume, Word(in, 1356) + Word(in, second));
    }
    b.Require(cmd::kFlowToVolume, flow || rainfall);
    const bool fromLoggerFile = in.hasActiveSeries && in.loggerChannel;
    b.Require({cmd::kTransducers, cmd::kLoggerParameters, cmd::kBadDataFlags}, fromLoggerFile);
    state.popups[MenuPopup::dataFlags] = fromLoggerFile;

    // Toolbar buttons.
    b.Require(cmd::kFlowToVolumeButton, flow || rainfall);
    b.Require(cmd::kOverlayButton, CanDailyOverlay(in) || CanWeeklyOverlay(in) || CanFourWeeklyOverlay(in));
    b.Require({cmd::kMergeButton, cmd::kDeriveButton}, dataType);
    b.Require(cmd::kZoomRegionButton, dataType);
    b.Require(cmd::kNextGraph, in.occupiedSlots > 1);
    if (in.hasHelpPane) b.Check({cmd::kHelpButton, cmd::kHelpTopics}, in.helpShown);
    const int mouse = in.hasActiveSeries ? in.effectiveMouseMode : -1;
    b.Check({cmd::kZoomXButton, cmd::kZoomX}, mouse == 5);
    b.Check({cmd::kZoomYButton, cmd::kZoomY}, mouse == 8);
    b.Check({cmd::kZoomXYButton, cmd::kZoomXY}, mouse == 1);
    return state;
}
