/*
 * Chooses or makes the MDI child window for an analysis result, then fills it. OpenWindow resolves
 * the plan to a child frame: either the open one the plan names, which it activates, or a new one
 * from the window area. It then applies type, title, date mode, slots, X axis mode and graph type
 * to the frame's graph window. Place calls OpenWindow and hands each series either to the
 * placement service or straight to the view. Afterwards it refreshes the current graph, the active
 * view's table and the frame menus.
 */
#include "shell/frame/ResultPlacer.h"

#include <QMdiArea>

#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// The window shows this many slots, all of them.
void ShowSlots(CGraphWnd& window, int slotCount)
{
    window.Plot().SetSlotCount(slotCount);
    window.Slots().SetShownSeriesCount(slotCount);
}

}  // namespace

CChildFrame* CResultPlacer::OpenWindow(const ResultWindowPlan& plan)
{
    // When the plan asks for a new window, chosen is ignored. A chosen object that is not a
    // CChildFrame also falls through to making a new window.
    auto* child = plan.newWindow ? nullptr : qobject_cast<CChildFrame*>(plan.chosen);
    const bool chosen = child != nullptr;
    if (chosen)
        windows_.MdiArea()->setActiveSubWindow(child);
    else
        child = windows_.OnFileNew();
    IChildView* view = child ? child->GetView() : nullptr;
    CGraphWnd* window = view ? view->GraphWindow() : nullptr;
    if (!window) return nullptr;
    const auto type = ChildWindowType(plan.type);
    if (chosen) {
        // Only an empty window adopts the plan's type; a window that already has a type keeps it
        // even when the plan's differs.
        if (child->GetWindowType() == childEmpty && type != childEmpty) child->SetWindowType(type);
        // Growing adds empty slots after the window's series; none of them moves.
        if (plan.addedSlots >= 0) ShowSlots(*window, window->Plot().SlotCount() + plan.addedSlots);
    } else {
        child->SetWindowType(type);
        if (!plan.title.empty()) child->setWindowTitle(QString::fromStdString(plan.title));
        if (plan.tableDateMode >= 0) window->Options().tableDateMode = plan.tableDateMode;
        if (plan.slotCount > 0) ShowSlots(*window, plan.slotCount);
    }
    if (plan.xAxisMode >= 0) view->SetXAxisMode(plan.xAxisMode);
    if (plan.graphType >= 0) window->SetGraphType(plan.graphType);
    return child;
}

void CResultPlacer::Place(AnalysisResult result)
{
    CChildFrame* child = OpenWindow(result.window);
    IChildView* view = child ? child->GetView() : nullptr;
    if (!view) return;
    // The loop treats 2 as "not installed". With no series at all, installed stays 2 and still
    // goes to RefreshCurrentGraph.
    int installed = 2;
    bool anyInstalled = false;
    for (std::unique_ptr<CGraphSeries>& series : result.series) {
        if (!series) continue;
        // With newWindowWhenFull, each series goes through the placement service. Otherwise it is
        // installed directly into this view, passing slot -1 in.
        if (result.newWindowWhenFull) {
            installed = windows_.Placement().AddGraphToWindow(std::move(series));
        } else {
            int slot = -1;
            installed = view->InstallSeries(std::move(series), slot);
        }
        // Only one success is needed: returns of 2 then 0 leave anyInstalled true. Only the last
        // series' return value reaches RefreshCurrentGraph.
        anyInstalled = anyInstalled || installed != 2;
    }
    // When series were given but every one returned 2, a window made for this result goes back to
    // childEmpty and only the menus are refreshed. A chosen window keeps its type. An empty series
    // list skips this and continues.
    if (!result.series.empty() && !anyInstalled) {
        if (result.window.newWindow) child->SetWindowType(childEmpty);
        frame_.UpdateFrameMenus();
        return;
    }
    windows_.Placement().RefreshCurrentGraph(installed);
    // Works on whichever view the frame reports as active rather than on `view`. Nothing is
    // rebuilt when there is none.
    if (IChildView* active = frame_.GetActiveChildView()) {
        active->RebuildTable();
        if (result.showReport) active->ShowPipeTestReport(true);
    }
    frame_.UpdateFrameMenus();
}
