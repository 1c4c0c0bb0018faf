// The frame's openers: a data file into the target window, series into the active window,
// and the cursor line hidden while a dialog opens data.
#include "datastore/services/DamagedFiles.h"
#include "datastore/settings/AppConfig.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/TargetViewChoice.h"
#include "shell/settings/GraphSettingsFromConfig.h"

// Routes opened data into child windows. A file goes to the view that GetTargetView picks;
// depending on the window-choice system setting, that is the active view or a new window, possibly
// made after closing all windows. Series go through InstallGraph, which prepares each one, offers
// it to the active view and falls back to one new window; a result of 2 means it was not placed.
// PlaceOpenedData places every series first, then reports the damaged files, and returns the
// opener's result unchanged. OpenFileInWindow returns 0 for an empty path or when no view can be
// had.
int CMainFrame::OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                                 bool readAnnotations)
{
    if (path.empty()) return 0;
    IChildView* view = GetTargetView();
    if (!view) return 0;
    return Opener().OpenFileSet(*view, path, fileKind, watch, request, readAnnotations);
}

// Both CloseAllFirst and NewWindowFirst fall through to OnFileNew, and the view returned is
// whatever is active afterwards, which can be null.
IChildView* CMainFrame::GetTargetView()
{
    IChildView* active = GetActiveChildView();
    const int mode = context_.Config().GetSystemSettings().U8(SystemSettings::kWindowChoice);
    switch (ChooseTargetView(mode, active != nullptr, active && active->ActiveSlot() >= 0)) {
    case TargetViewStep::UseActive:
        return active;
    case TargetViewStep::CloseAllFirst:
        CloseAllWindows();
        break;
    case TargetViewStep::NewWindowFirst:
        break;
    }
    OnFileNew();
    return GetActiveChildView();
}

int CMainFrame::AddGraphToWindow(std::unique_ptr<CGraphSeries> series)
{
    IChildView* view = nullptr;
    int slot = -1;
    return InstallGraph(std::move(series), view, slot);
}

// On return, view and slot tell where the series went. When the active view answers 2, its current
// slot is reset and exactly one new window is tried; a second 2 returns 2. A result of 1 resets
// the slot here, while callers reset it for the other results.
int CMainFrame::InstallGraph(std::unique_ptr<CGraphSeries> series, IChildView*& view, int& slot)
{
    if (!series) return 2;
    series->Prepare(MakeSeriesSettings(context_.Config(), context_.Words()));
    view = GetActiveChildView();
    int result = 2;
    if (view) {
        result = view->InstallSeries(series, slot);
        if (result == 2) view->ResetCurrentSlot();
    }
    if (result == 2) {
        OnFileNew();
        view = GetActiveChildView();
        if (!view) return 2;
        result = view->InstallSeries(series, slot);
        if (result == 2) return 2;
    }
    if (result == 1) view->ResetCurrentSlot();
    UpdateActiveWindowType();
    return result;
}

CDataOpener CMainFrame::Opener() const { return CDataOpener(context_.Config(), context_.Words(), context_.Prompts()); }

int CMainFrame::PlaceOpenedData(OpenedData opened)
{
    PlaceOpenedSeries(std::move(opened.series));
    TellDamagedFiles(opened.damaged, context_.Words(), context_.Prompts());
    return opened.result;
}

// graph is taken before the move because opened.series is empty afterwards. Units and reprocessing
// are applied only to series that were placed in a view.
void CMainFrame::PlaceOpenedSeries(std::vector<OpenedSeries> series)
{
    for (OpenedSeries& opened : series) {
        CGraphSeries* graph = opened.series.get();
        IChildView* view = nullptr;
        int slot = -1;
        const int result = InstallGraph(std::move(opened.series), view, slot);
        if (result == 2 || !view) continue;
        const ChannelSetup& channel = graph->Channel();
        const std::string userUnit = opened.userUnit ? opened.userUnit->Name() : std::string();
        graph->SetUnits(MakeSeriesSettings(context_.Config(), context_.Words()), GetActiveUnitTable(),
                        opened.userUnit ? &userUnit : nullptr);
        if (channel.averagingOn || channel.dailyWindowOn) view->ReprocessSeries(slot);
        if (result != 1) view->ResetCurrentSlot();
    }
}

// Mirrors the reset rule of PlaceOpenedSeries: a result of 1 was already reset inside
// InstallGraph.
void CMainFrame::RefreshCurrentGraph(int installResult)
{
    if (installResult == 1) return;
    if (IChildView* view = GetActiveChildView()) view->ResetCurrentSlot();
}
