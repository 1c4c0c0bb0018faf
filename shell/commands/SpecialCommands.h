#pragma once
// The commands of the Special menu that build new graphs from the open ones and show them in
// a window of their own: the derived graph, the distributions, the performance graph, the pipe
// test and the overlays.
#include <memory>
#include <vector>

#include "analysis/overlays/OverlayPlan.h"
#include "datastore/users/Rights.h"
#include "shell/frame/ResultPlacer.h"

class AppContext;
class CCommandActions;
class CFrameResultWindows;
class CGraphSeries;
class CGraphWnd;
class CDataOpener;
class IFrameServices;
class IWindowArea;
struct AnalysisDialogServices;
struct SeriesSettings;

class CSpecialCommands {
public:
    CSpecialCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);
    ~CSpecialCommands();

    void Register(CCommandActions& commands);

    // Graphs of the open windows and constants combined into a new series, with its daily
    // series, in a new or an open window; the toolbar button does the same.
    void OnDeriveGraph();
    void OnDeriveButton();
    // The value and volume distributions of the active slot's visible span, by value classes
    // or by the channel's bands, into a new or an open distribution window.
    void OnFrequencyDistribution();
    void OnBandsDistribution();
    // One open graph against another as an X-Y graph in a new or an open performance window.
    void OnPerformanceGraph();
    // The pipe test on the active slot; its report goes with a copy of the series into a new
    // pipe-test window shown in the Report table mode.
    void OnPipeTest();
    // The active slot's days (of the weekdays the user ticks), weeks or four-week periods laid
    // over one another in a new overlay window.
    void OnDailyOverlay();
    void OnWeeklyOverlay();
    void On4WeeklyOverlay();
    // The toolbar button's pop-up of the three overlays.
    void OnOverlayMenu();
    // Without days every weekday is taken.
    void BuildOverlays(OverlayKind kind, const OverlayDays* days);
    // The active graph's category merged into its average, minimum and maximum in a new or an
    // open window.
    void OnMergeGraphs();
    void OnMergeButton();
    // The active slot's minimum, maximum and mean per period as step series in a new or an
    // open window; high-rate data in a data window as one value a second.
    void OnSummaryGraph();
    // A flow graph's volumes, or a rainfall graph's totals, per period as a bar graph in a new
    // window; other channels give nothing.
    void OnFlowToVolume();
    void OnFlowToVolumeButton();

private:
    void MergeGraphs();
    // The flow or rainfall dialog by the active series' channel, then its totals.
    void BuildTotals();
    void DeriveGraph();
    // The active graph window when it has an active slot, which `slot` receives.
    CGraphWnd* ActiveGraphWithSlot(int& slot) const;
    // The user's right, tested here as well, and the menu state's rule for the command on the
    // active window.
    bool MayRun(Rights::Right right, int command) const;
    // The result windows and what the runs work with, in the active window's units.
    AnalysisDialogServices DialogServices(const SeriesSettings& settings) const;

    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
    std::unique_ptr<CFrameResultWindows> resultWindows_;
    CResultPlacer placer_;
};
