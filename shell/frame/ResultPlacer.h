#pragma once
// Puts what an analysis made into its window: the one place where a result window is chosen or
// made, readied and filled.
#include "analysis/results/AnalysisResult.h"

class CChildFrame;
class IFrameServices;
class IWindowArea;

class CResultPlacer {
public:
    CResultPlacer(IFrameServices& frame, IWindowArea& windows) : frame_(frame), windows_(windows) {}

    // Makes the plan's window active and readies it: the open window chosen (an empty one takes
    // the plan's type), grown by the added slots with every slot shown; else a new window of the
    // type with the title, slot count and table date mode given. Then its X axis mode and graph
    // type. Null when no window could be made.
    CChildFrame* OpenWindow(const ResultWindowPlan& plan);
    // Installs the result's series in order in its window, then brings the window's current
    // slot to the front (unless its slots are full), rebuilds its table, shows the report when
    // asked and brings the menus up to date. A new window that none of the series reached is
    // left empty.
    void Place(AnalysisResult result);

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
};
