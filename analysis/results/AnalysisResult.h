#pragma once
// What an analysis that makes graphs from open ones hands back: its series and the window they
// go to. A thin dialog fills the analysis' request, the analysis makes this result from its
// source and the request, and the shell's result placer puts it into its window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGraphSeries;
class QObject;

// The window types results go to, numbered as the main frame numbers its window types.
enum ResultWindowType : int32_t {
    resultEmptyWindow = 0,
    resultDataWindow = 1,
    resultHighRate = 2,
    resultPerformance = 3,
    resultFrequency = 4,
    resultBands = 5,
    resultPipeTest = 6,
    resultDailyOverlay = 7,
    resultWeeklyOverlay = 8,
    resultFourWeeklyOverlay = 9,
};

// The window a result goes to and how it is readied.
struct ResultWindowPlan {
    bool newWindow = true;
    // An open window as the dialog offered it; the new window's place when null.
    QObject* chosen = nullptr;
    // The window type the window takes: a new window, and an open empty window, take it.
    int32_t type = 0;
    // A new window's title (UTF-8); empty for the type's own numbered title.
    std::string title;
    // A new window's slot count (every slot shown) and table date mode; 0 and -1 keep its own.
    int slotCount = 0;
    int tableDateMode = -1;
    // The slots an open window gains, every slot then shown; below 0 it stays as it is.
    int addedSlots = -1;
    // The window's X axis mode and graph type; -1 keeps its own.
    int xAxisMode = -1;
    int graphType = -1;
};

struct AnalysisResult {
    ResultWindowPlan window;
    // Installed in order. A series that finds no free slot is dropped, or with
    // newWindowWhenFull goes on in a new window as a loaded series does.
    std::vector<std::unique_ptr<CGraphSeries>> series;
    bool newWindowWhenFull = false;
    // The window shows the report table of its series (a pipe test's).
    bool showReport = false;
};
