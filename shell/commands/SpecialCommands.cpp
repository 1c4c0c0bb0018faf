/*
 * Runs the Special menu's analysis commands and their toolbar twins on the active graph window,
 * and hands each finished graph to a result placer that shows it in a window. Every handler first
 * passes MayRun, which checks both the user's right and the current menu state for its own command
 * id. It then finds the active graph window and, for most commands, its active slot, and runs a
 * modal dialog. Only when that dialog is accepted does it build a result from the slot's series.
 * Derive and merge write through a derived-series target instead of the placer, then rebuild the
 * active view's table and refresh the frame menus. All handlers share the frame services, the
 * window area, the context, the owned result-window list and the placer.
 */
#include "shell/commands/SpecialCommands.h"

#include <QCursor>
#include <QMenu>
#include <memory>

#include "analysis/derive/DeriveGraphConfigDialog.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/distributions/DistributionDialogs.h"
#include "analysis/merge/MergeGraphsDlg.h"
#include "analysis/overlays/DailyOverlayConfigDlg.h"
#include "analysis/overlays/OverlaySeries.h"
#include "analysis/performance/PerformanceGraphDlg.h"
#include "analysis/pipetest/PipeTestDlg.h"
#include "analysis/summary/SummaryGraphDlg.h"
#include "analysis/volume/FlowToVolumeDlg.h"
#include "analysis/volume/RainfallToAcumulativeRainfallDlg.h"
#include "datastore/channels/Units.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameDerivedSeriesTarget.h"
#include "shell/frame/FrameLookupTableChooser.h"
#include "shell/frame/FrameResultWindows.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MenuState.h"
#include "shell/settings/GraphSettingsFromConfig.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Word-table index of the daily entry's text in the overlay pop-up; the weekly and four-weekly
// entries read the next two indexes, so those three texts must follow one another in that order.
constexpr int kDailyOverlayWord = 1271;

}  // namespace

// Members are initialized in declaration order, so resultWindows_ is built from the frame's graph
// lists before placer_ gets the same frame and window area.
CSpecialCommands::CSpecialCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context)
    : frame_(frame),
      windows_(windows),
      context_(context),
      resultWindows_(std::make_unique<CFrameResultWindows>(frame.GraphLists(), windows)),
      placer_(frame, windows)
{
}

// Defaulted in this file, where CFrameResultWindows is a complete type, because the unique_ptr
// member needs the full type to delete it.
CSpecialCommands::~CSpecialCommands() = default;

// Each handler captures this, so this object must outlive the command actions that call it. The
// menu and toolbar ids of derive, merge and flow-to-volume get separate handlers that share one
// worker, so each checks the menu state of its own id.
void CSpecialCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kDeriveGraph, [this] { OnDeriveGraph(); });
    commands.SetHandler(cmd::kDeriveButton, [this] { OnDeriveButton(); });
    commands.SetHandler(cmd::kFrequencyDistribution, [this] { OnFrequencyDistribution(); });
    commands.SetHandler(cmd::kBandsDistribution, [this] { OnBandsDistribution(); });
    commands.SetHandler(cmd::kPerformanceGraph, [this] { OnPerformanceGraph(); });
    commands.SetHandler(cmd::kPipeTest, [this] { OnPipeTest(); });
    commands.SetHandler(cmd::kDailyOverlay, [this] { OnDailyOverlay(); });
    commands.SetHandler(cmd::kWeeklyOverlay, [this] { OnWeeklyOverlay(); });
    commands.SetHandler(cmd::kFourWeeklyOverlay, [this] { On4WeeklyOverlay(); });
    commands.SetHandler(cmd::kOverlayButton, [this] { OnOverlayMenu(); });
    commands.SetHandler(cmd::kMerge, [this] { OnMergeGraphs(); });
    commands.SetHandler(cmd::kMergeButton, [this] { OnMergeButton(); });
    commands.SetHandler(cmd::kSummaryGraph, [this] { OnSummaryGraph(); });
    commands.SetHandler(cmd::kFlowToVolume, [this] { OnFlowToVolume(); });
    commands.SetHandler(cmd::kFlowToVolumeButton, [this] { OnFlowToVolumeButton(); });
}

// Gives null either when there is no active view or graph window, or when the window has no active
// slot. In the first case slot is set to -1; in the second it keeps the negative slot. Example: a
// window with ActiveSlot() of -1 sets slot to -1 and returns nullptr. A non-null return always
// comes with slot >= 0.
CGraphWnd* CSpecialCommands::ActiveGraphWithSlot(int& slot) const
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    slot = window ? window->Plot().ActiveSlot() : -1;
    return slot >= 0 ? window : nullptr;
}

void CSpecialCommands::OnDeriveGraph()
{
    if (MayRun(Rights::Derive, cmd::kDeriveGraph)) DeriveGraph();
}

void CSpecialCommands::OnDeriveButton()
{
    if (MayRun(Rights::Derive, cmd::kDeriveButton)) DeriveGraph();
}

// Requires both an active child frame and an active unit table, otherwise it returns silently.
void CSpecialCommands::DeriveGraph()
{
    const CChildFrame* active = frame_.GetActiveChildFrame();
    const CUnitTable* units = frame_.GetActiveUnitTable();
    if (!active || !units) return;
    const CAppConfig& config = context_.Config();
    // The configured default scale limit is narrowed to float for the target, which receives the
    // derived series.
    CFrameDerivedSeriesTarget target(frame_, windows_, CDataOpener(context_), float(config.GetDefaultScaleLimit()));
    CFrameLookupTableChooser lookups(context_);
    // The icon lookup lambda captures this, so the services must not outlive this object. The
    // active window's type is passed as int32_t.
    const DeriveDialogServices services{context_.Words(),
                                        context_.Prompts(),
                                        *resultWindows_,
                                        target,
                                        lookups,
                                        *units,
                                        config.GetDataFolder(),
                                        config.GetUnitsFolder(),
                                        [this](int index) { return frame_.GetIconList().Icon(index); },
                                        int32_t(active->GetWindowType())};
    // The dialog runs modally under the frame's dialog parent. On rejection nothing is refreshed.
    CDeriveGraphConfigDialog dialog(services, frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // After acceptance the derived series may sit in an open window, so the menus are updated. The
    // active view is then fetched again and its table rebuilt.
    frame_.UpdateFrameMenus();
    if (IChildView* view = frame_.GetActiveChildView()) view->RebuildTable();
}

void CSpecialCommands::OnFrequencyDistribution()
{
    if (!MayRun(Rights::FrequencyDistribution, cmd::kFrequencyDistribution)) return;
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    if (!window) return;

    DisplaySettings& display = context_.Config().GetDisplaySettings();
    // The limit is on only when the stored byte is exactly 1. Example: byte 1 and limit 20 give
    // {true, 20}; byte 2 gives {false, 20}.
    ClassCountLimit limit{display.U8(DisplaySettings::kClassLimitOn) == 1, display.I32(DisplaySettings::kClassLimit)};
    const SeriesSettings settings = MakeSeriesSettings(context_.Config(), context_.Words());
    const AnalysisDialogServices services = DialogServices(settings);
    CDataFrequencyDlg dialog(window->Plot(), window->Labels(), slot, services, limit, frame_.DialogParent());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The limit value is stored back after every run, accepted or cancelled. The on flag is not
    // stored here.
    display.SetI32(DisplaySettings::kClassLimit, limit.limit);
    // A window is placed only when the dialog was accepted and reports a result; TakeResult moves
    // the result out of the dialog.
    if (accepted && dialog.HasResult()) placer_.Place(dialog.TakeResult());
}

void CSpecialCommands::OnBandsDistribution()
{
    if (!MayRun(Rights::BandsDistribution, cmd::kBandsDistribution)) return;
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    if (!window) return;

    // Same path as the frequency distribution, without a class limit.
    const SeriesSettings settings = MakeSeriesSettings(context_.Config(), context_.Words());
    const AnalysisDialogServices services = DialogServices(settings);
    CDataBandsDlg dialog(window->Plot(), window->Labels(), slot, services, frame_.DialogParent());
    if (dialog.exec() == QDialog::Accepted && dialog.HasResult()) placer_.Place(dialog.TakeResult());
}

void CSpecialCommands::OnPerformanceGraph()
{
    // Only an active view is required here; no slot is looked up, and the dialog gets no window or
    // series.
    if (!MayRun(Rights::PerformanceGraph, cmd::kPerformanceGraph) || !frame_.GetActiveChildView()) return;
    const SeriesSettings settings = MakeSeriesSettings(context_.Config(), context_.Words());
    const AnalysisDialogServices services = DialogServices(settings);
    CPerformanceGraphDlg dialog(services, frame_.DialogParent());
    // A window is made only for a graph that was built.
    if (dialog.exec() == QDialog::Accepted && dialog.HasResult()) placer_.Place(dialog.TakeResult());
}

void CSpecialCommands::OnPipeTest()
{
    if (!MayRun(Rights::PipeTest, cmd::kPipeTest)) return;
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    // Besides an active slot, the series in that slot must exist, since the dialog takes it by
    // reference.
    const CGraphSeries* tested = window ? window->Plot().GetSeries(slot) : nullptr;
    if (!tested) return;

    const SeriesSettings settings = MakeSeriesSettings(context_.Config(), context_.Words());
    CPipeTestDlg dialog(*window, *tested, slot, context_.Words(), context_.Prompts(), settings, nullptr, frame_.DialogParent());
    if (dialog.exec() == QDialog::Accepted && dialog.HasResult()) placer_.Place(dialog.TakeResult());
}

// The unit table is read from the active window at each call. The last member of the inner group
// is value-initialized.
AnalysisDialogServices CSpecialCommands::DialogServices(const SeriesSettings& settings) const
{
    return {*resultWindows_, {context_.Words(), context_.Prompts(), settings, frame_.GetActiveUnitTable(), {}}};
}

// The menu state is computed afresh from the frame's current input on each call, not read from the
// action's enabled flag. A command therefore stays blocked if its rule fails when it is invoked,
// even if it reaches here some other way.
bool CSpecialCommands::MayRun(Rights::Right right, int command) const
{
    return context_.UserRights().Allows(right) && ComputeMenuState(frame_.MenuInput()).Enabled(command);
}

void CSpecialCommands::OnDailyOverlay()
{
    if (!MayRun(Rights::Overlays, cmd::kDailyOverlay)) return;
    CDailyOverlayConfigDlg dialog(context_.Words(), frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // The pointer to the dialog's days stays valid only while the dialog lives, which covers the
    // whole BuildOverlays call.
    BuildOverlays(overlayDaily, &dialog.Days());
}

void CSpecialCommands::OnWeeklyOverlay()
{
    // Weekly and four-weekly ask nothing and pass null days.
    if (MayRun(Rights::Overlays, cmd::kWeeklyOverlay)) BuildOverlays(overlayWeekly, nullptr);
}

void CSpecialCommands::On4WeeklyOverlay()
{
    if (MayRun(Rights::Overlays, cmd::kFourWeeklyOverlay)) BuildOverlays(overlayFourWeekly, nullptr);
}

void CSpecialCommands::OnOverlayMenu()
{
    if (!MayRun(Rights::Overlays, cmd::kOverlayButton)) return;
    // One snapshot of the menu input decides the enabled state of all three entries.
    const MenuStateInput input = frame_.MenuInput();
    QMenu menu(frame_.DialogParent());
    const struct {
        int word;
        int command;
        bool (*rule)(const MenuStateInput&);
    } items[] = {{kDailyOverlayWord, cmd::kDailyOverlay, CanDailyOverlay},
                 {kDailyOverlayWord + 1, cmd::kWeeklyOverlay, CanWeeklyOverlay},
                 {kDailyOverlayWord + 2, cmd::kFourWeeklyOverlay, CanFourWeeklyOverlay}};
    for (const auto& item : items) {
        QAction* entry = menu.addAction(CodePageText(context_.Words().GetText(item.word)));
        entry->setEnabled(item.rule(input));
        // Choosing an entry triggers the registered command's action, so the chosen overlay runs
        // through its own handler and its own MayRun check.
        QObject::connect(entry, &QAction::triggered, frame_.Commands().Action(item.command), &QAction::trigger);
    }
    // The menu blocks at the cursor; being a local, it deletes its entries and their connections
    // when exec returns.
    menu.exec(QCursor::pos());
}

void CSpecialCommands::BuildOverlays(OverlayKind kind, const OverlayDays* days)
{
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    if (!window) return;
    // The series may be null here. The day-start offset is then read for interval 0, and the null
    // source still goes to BuildOverlayResult.
    const CGraphSeries* source = window->Plot().GetSeries(slot);
    const CAppConfig& config = context_.Config();
    const OverlayTexts texts{context_.Words(), config.GetSystemSettings().U8(SystemSettings::kDateOrder),
                             config.GetDayStartOffset(source ? source->Values().interval : 0)};
    // The result is handed to the placer without a check for an empty result.
    placer_.Place(BuildOverlayResult(source, kind, days, texts, MakeSeriesSettings(config, context_.Words())));
}

void CSpecialCommands::OnMergeGraphs()
{
    if (MayRun(Rights::Merge, cmd::kMerge)) MergeGraphs();
}

void CSpecialCommands::OnMergeButton()
{
    if (MayRun(Rights::Merge, cmd::kMergeButton)) MergeGraphs();
}

void CSpecialCommands::MergeGraphs()
{
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    CChildFrame* sourceChild = frame_.GetActiveChildFrame();
    if (!window || !sourceChild) return;
    // Needs both the window with an active slot and the active child frame, whose window type goes
    // to the dialog.
    CMergeGraphsDlg dialog(*window, sourceChild->GetWindowType(), context_.Words(), context_.Prompts(), *resultWindows_,
                           frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;

    // The scale limit comes from the series settings here, while DeriveGraph reads it straight
    // from the config.
    CFrameDerivedSeriesTarget target(frame_, windows_, CDataOpener(context_),
                                     MakeSeriesSettings(context_.Config(), context_.Words()).defaultScaleLimit);
    // A merge reads no lookup table.
    const CSeriesDeriver deriver([](const std::string&) { return LookupFunction(); }, target, context_.Words(),
                                 context_.Prompts());
    // RunMerge writes through the target. The active view's table is then rebuilt before the menus
    // are updated.
    RunMerge(window->Plot(), dialog.Choice(), deriver, target, context_.Words());
    if (IChildView* active = frame_.GetActiveChildView()) active->RebuildTable();
    frame_.UpdateFrameMenus();
}

void CSpecialCommands::OnSummaryGraph()
{
    if (!MayRun(Rights::SummaryGraph, cmd::kSummaryGraph)) return;
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    CChildFrame* sourceChild = frame_.GetActiveChildFrame();
    if (!window || !sourceChild) return;
    const ChildWindowType sourceType = sourceChild->GetWindowType();
    CSummaryGraphDlg dialog(*window, sourceType, context_.Words(), context_.Prompts(), *resultWindows_,
                            frame_.DialogParent());
    if (dialog.exec() != QDialog::Accepted) return;
    // The series is fetched only after the dialog and checked for null before use.
    const CGraphSeries* source = window->Plot().GetSeries(slot);
    if (!source) return;

    SummaryRequest request = dialog.Request();
    // The step-drawing flag always comes from the display settings, replacing whatever the
    // dialog's request held.
    request.stepDrawing = context_.Config().GetDisplaySettings().U8(DisplaySettings::kDailyDisplayByte);
    AnalysisResult result = RunSummary(*source, request, MakeSeriesSettings(context_.Config(), context_.Words()));
    // A summary with no series makes no window.
    if (!result.series.empty()) placer_.Place(std::move(result));
}

void CSpecialCommands::OnFlowToVolume()
{
    if (MayRun(Rights::FlowToVolume, cmd::kFlowToVolume)) BuildTotals();
}

void CSpecialCommands::OnFlowToVolumeButton()
{
    if (MayRun(Rights::FlowToVolume, cmd::kFlowToVolumeButton)) BuildTotals();
}

void CSpecialCommands::BuildTotals()
{
    int slot = -1;
    CGraphWnd* window = ActiveGraphWithSlot(slot);
    CChildFrame* sourceChild = frame_.GetActiveChildFrame();
    const CGraphSeries* source = window ? window->Plot().GetSeries(slot) : nullptr;
    if (!source || !sourceChild) return;

    TotalsRequest request;
    const ChannelSetup& channel = source->Channel();
    const int32_t category = source->Values().categoryCode;
    // The dialog is chosen by the series' category code. Flow always qualifies. Rainfall qualifies
    // only when both rate switches are nonzero: rainfall with rateSwitch2 of 0 returns with no
    // dialog, like any other category.
    if (category == categoryFlow) {
        CFlowToVolumeDlg dialog(*source, context_.Words(), frame_.DialogParent());
        if (dialog.exec() != QDialog::Accepted) return;
        request = dialog.Request();
    } else if (category == categoryRainfall && channel.rateSwitch1 != 0 && channel.rateSwitch2 != 0) {
        CRainfallToAcumulativeRainfallDlg dialog(*source, context_.Words(), frame_.DialogParent());
        if (dialog.exec() != QDialog::Accepted) return;
        request = dialog.Request();
    } else {
        return;
    }
    // The dialog was modal: the source is still the active slot's.
    source = window->Plot().GetSeries(slot);
    if (!source) return;
    request.units = frame_.GetActiveUnitTable();
    // The totals carry the series, the child frame's window type as int32_t and the window's table
    // date mode.
    const TotalsSource totalled{*source, int32_t(sourceChild->GetWindowType()), window->Options().tableDateMode};
    placer_.Place(RunTotals(totalled, request, MakeSeriesSettings(context_.Config(), context_.Words())));
}
