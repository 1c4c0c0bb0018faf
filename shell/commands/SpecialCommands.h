#pragma once
// The commands of the Special menu that build new graphs from the active one and show them in
// a window of their own: the distributions, the performance graph, the pipe test and the
// overlays.
#include <memory>
#include <vector>

#include "analysis/overlays/OverlayPlan.h"
#include "datastore/users/Rights.h"
#include "shell/frame/ChildWindowType.h"

class AppContext;
class CCommandActions;
class CFrameResultWindows;
class CGraphSeries;
class CGraphWnd;
class CMainFrame;
class QObject;
class QString;

class CSpecialCommands {
public:
    CSpecialCommands(CMainFrame& frame, AppContext& context);
    ~CSpecialCommands();

    void Register(CCommandActions& commands);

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

private:
    struct ResultPlacement {
        bool newWindow = true;
        QObject* target = nullptr;
        ChildWindowType type = childEmpty;
        int xAxisMode = 0;
        int graphType = 0;
    };
    // Installs the results, in order, in the window chosen (or a new one of the type with the
    // title given); a result that finds no free slot is dropped.
    void PlaceResults(const ResultPlacement& placement, const QString& title,
                      std::vector<std::unique_ptr<CGraphSeries>> results);
    // The active graph window when it has an active slot, which `slot` receives.
    CGraphWnd* ActiveGraphWithSlot(int& slot) const;
    // The user's right, tested here as well, and the menu state's rule for the command on the
    // active window.
    bool MayRun(Rights::Right right, int command) const;

    CMainFrame& frame_;
    AppContext& context_;
    std::unique_ptr<CFrameResultWindows> resultWindows_;
};
