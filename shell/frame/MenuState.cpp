/*
 * Computes menu and toolbar state as a pure function of MenuStateInput. StateBuilder only ever
 * ANDs an item's enabled flag, which starts true, so an item stays enabled only if every Require
 * naming it passes. Checks and texts, by contrast, are plain assignments, so for them the last
 * call wins. Popups and the toolbar flag are set directly on the state. The Can checks combine the
 * active child, a right and the window type, and ComputeMenuState uses them for both the commands
 * and the overlay button.
 */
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
    // operator[] creates a missing item with enabled true, so the first Require of an id simply
    // sets it to allowed.
    void Require(int id, bool allowed)
    {
        MenuItemState& item = state_.items[id];
        item.enabled = item.enabled && allowed;
    }
    void Require(std::initializer_list<int> ids, bool allowed)
    {
        for (int id : ids) Require(id, allowed);
    }
    // Assigns rather than combines, so a later Check of the same id replaces an earlier one.
    void Check(std::initializer_list<int> ids, bool checked)
    {
        for (int id : ids) state_.items[id].checked = checked;
    }
    // Whether text is set or left unset decides between replacing and keeping the built menu text.
    void Text(int id, std::string text) { state_.items[id].text = std::move(text); }

private:
    MenuState& state_;
};

struct RightRule {
    Rights::Right right;
    std::initializer_list<int> ids;
};

// Items greyed without their right.
const RightRule kProgramRights[] = {
    {Rights::SaveGraph, {cmd::kSaveGraph}},
    {Rights::Print, {cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup}},
    {Rights::MaskGraphs, {cmd::kMaskGraphs}},
    {Rights::Titles, {cmd::kGraphTitles}},
    {Rights::Texts, {cmd::kEnterText, cmd::kEditText, cmd::kTextTool}},
    {Rights::Memo, {cmd::kDataSourceMemo}},
    {Rights::UnitsLimits, {cmd::kUnitsLimits}},
    {Rights::Times, {cmd::kTimes}},
    {Rights::Scaling, {cmd::kScaling}},
    {Rights::DataFlags, {cmd::kBadDataFlags, cmd::kHighlightDataFlags}},
    {Rights::Export, {cmd::kExportData, cmd::kExportDataTable, cmd::kOpenTableAsCsv, cmd::kOpenTableAsText, cmd::kExportButton}},
    {Rights::Derive, {cmd::kDeriveGraph, cmd::kDeriveButton}},
    {Rights::FrequencyDistribution, {cmd::kFrequencyDistribution}},
    {Rights::BandsDistribution, {cmd::kBandsDistribution}},
    {Rights::PerformanceGraph, {cmd::kPerformanceGraph}},
    {Rights::PipeTest, {cmd::kPipeTest}},
    {Rights::Overlays, {cmd::kDailyOverlay, cmd::kWeeklyOverlay, cmd::kFourWeeklyOverlay}},
    {Rights::Merge, {cmd::kMerge, cmd::kMergeButton}},
    {Rights::FlowToVolume, {cmd::kFlowToVolume, cmd::kFlowToVolumeButton}},
    {Rights::SummaryGraph, {cmd::kSummaryGraph}},
    {Rights::Transducers, {cmd::kTransducers}},
};

// Without a word lookup, every word comes back as empty text.
std::string Word(const MenuStateInput& in, int number) { return in.word ? in.word(number) : std::string(); }

}  // namespace

// An id with no entry in the map counts as enabled.
bool MenuState::Enabled(int id) const
{
    auto it = items.find(id);
    return it == items.end() || it->second.enabled;
}

// A popup no rule set counts as enabled.
bool MenuState::PopupEnabled(MenuPopup popup) const
{
    auto it = popups.find(popup);
    return it == popups.end() || it->second;
}

bool CanDerive(const MenuStateInput& in) { return in.hasChild && in.rights.Allows(Rights::Derive) && IsDataType(in.type); }
bool CanMerge(const MenuStateInput& in) { return in.hasChild && in.rights.Allows(Rights::Merge) && IsDataType(in.type); }
bool CanSummarise(const MenuStateInput& in)
{
    return in.hasChild && in.rights.Allows(Rights::SummaryGraph) && (IsDataType(in.type) || in.type == childHighRate);
}
// Each longer overlay accepts fewer source windows. Daily accepts data, pipe test, weekly and
// four-weekly overlay windows; weekly drops weekly overlays; four-weekly keeps only data and pipe
// test windows.
bool CanDailyOverlay(const MenuStateInput& in)
{
    const ChildWindowType t = in.type;
    return in.hasChild && in.rights.Allows(Rights::Overlays) &&
           (t == childData || t == childPipeTest || t == childWeeklyOverlay || t == childFourWeeklyOverlay);
}
bool CanWeeklyOverlay(const MenuStateInput& in)
{
    const ChildWindowType t = in.type;
    return in.hasChild && in.rights.Allows(Rights::Overlays) && (t == childData || t == childPipeTest || t == childFourWeeklyOverlay);
}
bool CanFourWeeklyOverlay(const MenuStateInput& in)
{
    return in.hasChild && in.rights.Allows(Rights::Overlays) && (in.type == childData || in.type == childPipeTest);
}

// cursorValues covers the whole type range from childData to childFourWeeklyOverlay, and tabular
// the same range except performance windows. For example, a pipe test window gets all five choices
// true, because it is in that range and is a data type.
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
    // statusWord stays unset whenever the view holds a series.
    if (!graphs) state.statusWord = 89;

    // Rights.
    b.Require({cmd::kDownloadWizard, cmd::kDownloadWizardButton}, in.rights.Allows(Rights::Download));
    b.Require({cmd::kConfigureLoggerWizard, cmd::kConfigureLoggerButton},
              in.loggerSetup && in.rights.Allows(Rights::Configuration));
    b.Require(cmd::kAdvancedDownload, in.rights.AllowsAdvancedDownload());
    // Items also gated by a later rule must pass both their right and that rule.
    for (const RightRule& rule : kProgramRights) b.Require(rule.ids, in.rights.Allows(rule.right));

    // Table modes offered for the window type.
    if (in.hasChild && in.hasView) state.dataView = DataViewChoicesFor(in.type);
    const DataViewChoices& choices = state.dataView;
    b.Require(cmd::kCursorValues, choices.cursorValues);
    b.Require(cmd::kTabularData, choices.tabular);
    b.Require({cmd::kTabularAllData, cmd::kDataSummary, cmd::kAllDataSummary, cmd::kStatistics}, choices.summaries);
    b.Require(cmd::kReport, choices.report);
    b.Require(cmd::kTablePosition, in.hasChild && in.hasView);
    // Without a window there is nothing to close, arrange or copy.
    b.Require({cmd::kCloseWindow, cmd::kCloseAll, cmd::kCascade, cmd::kTileHorizontally, cmd::kTileVertically},
              in.hasChild);
    b.Require(cmd::kCopyGraph, in.hasChild && in.hasView);
    // A memo belongs to the site or function data set of the active series' data file.
    b.Require(cmd::kDataSourceMemo, in.hasActiveSeries && in.hasDataPath);

    // The three table items are retitled with the current table title; without a view they keep
    // their built text.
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
    // Both zoom-region ranges are inclusive of their last id.
    for (int id = cmd::kZoomRegionFirst; id <= cmd::kZoomRegionLast; ++id) b.Require(id, dataType);
    for (int id = cmd::kZoomRegionPopupFirst; id <= cmd::kZoomRegionPopupLast; ++id) b.Require(id, dataType);
    // An X-Y graph draws only points and lines.
    b.Require({cmd::kGraphTypeFilledLine, cmd::kGraphType3DLine, cmd::kGraphType3DFilledLine, cmd::kGraphType3DRibbon,
               cmd::kGraphTypeBar, cmd::kGraphType3DBar},
              in.xAxisMode != 3);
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
    // kBadDataFlags is required here as well as by its right and by the data and pipe-test type
    // rule, so all three must hold.
    b.Require({cmd::kTransducers, cmd::kLoggerParameters, cmd::kBadDataFlags}, fromLoggerFile);
    state.popups[MenuPopup::dataFlags] = fromLoggerFile;

    // Toolbar buttons.
    b.Require(cmd::kFlowToVolumeButton, flow || rainfall);
    b.Require(cmd::kOverlayButton, CanDailyOverlay(in) || CanWeeklyOverlay(in) || CanFourWeeklyOverlay(in));
    b.Require({cmd::kMergeButton, cmd::kDeriveButton}, dataType);
    b.Require(cmd::kZoomRegionButton, dataType);
    // Needs at least two occupied slots, since there is nothing to move to with one.
    b.Require(cmd::kNextGraph, in.occupiedSlots > 1);
    // Without a help pane, the help items keep checked unset rather than false.
    if (in.hasHelpPane) b.Check({cmd::kHelpButton, cmd::kHelpTopics}, in.helpShown);
    // -1 matches none of the modes, so without an active series all three zoom pairs are
    // explicitly unchecked.
    const int mouse = in.hasActiveSeries ? in.effectiveMouseMode : -1;
    b.Check({cmd::kZoomXButton, cmd::kZoomX}, mouse == 5);
    b.Check({cmd::kZoomYButton, cmd::kZoomY}, mouse == 8);
    b.Check({cmd::kZoomXYButton, cmd::kZoomXY}, mouse == 1);
    return state;
}
