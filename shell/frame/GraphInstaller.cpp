/*
 * Places opened graphs into windows. Install is the shared path: it prepares the series and tries
 * the active view. If that view refuses, it opens a new window. It then lets the child frame take
 * its type from the view. Result 2 means no window took the series; callers treat result 1 as
 * needing no further reset of the current slot.
 */
#include "shell/frame/GraphInstaller.h"

#include "datastore/services/DamagedFiles.h"
#include "datastore/settings/AppConfig.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/opening/TargetViewChoice.h"
#include "shell/settings/GraphSettingsFromConfig.h"

int CGraphInstaller::OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch,
                                      const DataRequest* request, bool readAnnotations)
{
    // An empty path, or no target view, returns 0 without opening anything.
    if (path.empty()) return 0;
    IChildView* view = GetTargetView();
    if (!view) return 0;
    return CDataOpener(context_).OpenFileSet(*view, path, fileKind, watch, request, readAnnotations);
}

IChildView* CGraphInstaller::GetTargetView()
{
    IChildView* active = frame_.GetActiveChildView();
    const int mode = context_.Config().GetSystemSettings().U8(SystemSettings::kWindowChoice);
    // The choice depends on the configured window mode, on whether a view is active, and on
    // whether that view has an active slot.
    switch (ChooseTargetView(mode, active != nullptr, active && active->ActiveSlot() >= 0)) {
    case TargetViewStep::UseActive:
        return active;
    case TargetViewStep::CloseAllFirst:
        // After all windows are closed, a new window is opened below, as in the new-window case.
        windows_.CloseAllWindows();
        break;
    case TargetViewStep::NewWindowFirst:
        break;
    }
    windows_.OnFileNew();
    return frame_.GetActiveChildView();
}

int CGraphInstaller::AddGraphToWindow(std::unique_ptr<CGraphSeries> series)
{
    IChildView* view = nullptr;
    int slot = -1;
    return Install(std::move(series), view, slot);
}

int CGraphInstaller::Install(std::unique_ptr<CGraphSeries> prepared, IChildView*& view, int& slot)
{
    if (!prepared) return 2;
    prepared->Prepare(MakeSeriesSettings(context_.Config(), context_.Words()));
    // Held here until a window took it, so a full window leaves it for a new one.
    const std::shared_ptr<CGraphSeries> series = std::move(prepared);
    view = frame_.GetActiveChildView();
    int result = 2;
    if (view) {
        result = view->InstallSeries(series, slot);
        // The refusing view gets its current slot reset before a new window is tried.
        if (result == 2) view->ResetCurrentSlot();
    }
    if (result == 2) {
        windows_.OnFileNew();
        view = frame_.GetActiveChildView();
        if (!view) return 2;
        result = view->InstallSeries(series, slot);
        if (result == 2) return 2;
    }
    if (result == 1) view->ResetCurrentSlot();
    if (CChildFrame* child = frame_.GetActiveChildFrame())
        child->TakeTypeFromView(context_.Config().GetDisplaySettings().U8(DisplaySettings::kSnapToSamples) != 0);
    return result;
}

int CGraphInstaller::PlaceOpenedData(OpenedData opened)
{
    PlaceOpenedSeries(std::move(opened.series));
    TellDamagedFiles(opened.damaged, context_.Words(), context_.Prompts());
    return opened.result;
}

void CGraphInstaller::PlaceOpenedSeries(std::vector<OpenedSeries> series)
{
    for (OpenedSeries& opened : series) {
        // The pointer is taken before the series is moved into Install, and it is only used when
        // some window accepted the series.
        CGraphSeries* graph = opened.series.get();
        IChildView* view = nullptr;
        int slot = -1;
        const int result = Install(std::move(opened.series), view, slot);
        if (result == 2 || !view) continue;
        const ChannelSetup& channel = graph->Channel();
        // The name is kept in a local string so its address can be passed; when there is no user
        // unit, null is passed instead.
        const std::string userUnit = opened.userUnit ? opened.userUnit->Name() : std::string();
        graph->SetUnits(MakeSeriesSettings(context_.Config(), context_.Words()), frame_.GetActiveUnitTable(),
                        opened.userUnit ? &userUnit : nullptr);
        // Averaging or a daily window means the installed values must be reprocessed in their
        // slot.
        if (channel.averagingOn || channel.dailyWindowOn) view->ReprocessSeries(slot);
        // Result 1 already had its slot reset inside Install.
        if (result != 1) view->ResetCurrentSlot();
    }
}

void CGraphInstaller::RefreshCurrentGraph(int installResult)
{
    // Result 1 needs no reset; any other result resets the active view's current slot, if a view
    // is active.
    if (installResult == 1) return;
    if (IChildView* view = frame_.GetActiveChildView()) view->ResetCurrentSlot();
}
