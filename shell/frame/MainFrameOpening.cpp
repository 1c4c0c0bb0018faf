// The frame's openers: a data file into the target window, a series into the active window,
// and the cursor line hidden while a dialog opens data.
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "shell/app/AppContext.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/TargetViewChoice.h"
#include "shell/opening/TimeWindowRecord.h"
#include "shell/settings/GraphSettingsFromConfig.h"

namespace {

constexpr int kWordKindCaption = 1323;
constexpr int kWordOrdinaryDataInHighRateWindow = 1324;
constexpr int kWordHighRateDataInOrdinaryWindow = 1325;
constexpr int kWordValueWindow = 1326;
constexpr int kWordNewWindowAdvice = 1422;

}  // namespace

int CMainFrame::OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                                 bool readAnnotations)
{
    uint8_t mask[kFileSetChannels] = {};
    FileSetRequest load;
    load.basePath = path;
    load.watch = watch;
    load.readAnnotations = readAnnotations;
    if (request) {
        const int32_t channel = request->Channel();
        if (channel >= 0 && channel < kFileSetChannels) {
            mask[channel] = 1;
            load.mask = mask;
        }
        load.processing = TimeWindowRecord::FromRequest(*request).Processing();
    }
    const bool highRate = fileKind == DataRequestResult::kHighRateData;
    if (path.empty()) return 0;
    IChildView* view = GetTargetView();
    if (!view) return 0;
    if (view->ActiveSlot() < 0) view->SetXAxisMode(highRate ? 1 : 0);
    const int mode = view->XAxisMode();
    if ((mode == 0 && !highRate) || (mode == 1 && highRate))
        return view->LoadChannelFileSet(load);
    const CWordTable& words = context_.Words();
    if (mode == 0 || mode == 1) {
        const int word = mode == 0 ? kWordHighRateDataInOrdinaryWindow : kWordOrdinaryDataInHighRateWindow;
        context_.Prompts().Error(std::string(words.GetText(word)) + "\n" + words.GetText(kWordNewWindowAdvice),
                                 words.GetText(kWordKindCaption));
    } else {
        context_.Prompts().YesNo(words.GetText(kWordValueWindow), words.GetText(kWordKindCaption));
    }
    return kFileRefused;
}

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

void CMainFrame::RefreshCurrentGraph(int installResult)
{
    if (installResult == 1) return;
    if (IChildView* view = GetActiveChildView()) view->ResetCurrentSlot();
}

void CMainFrame::SaveCursorLineState()
{
    if (IChildView* view = GetActiveChildView()) {
        cursorLineShown_ = view->IsCursorLineShown();
        view->ShowCursorLine(false);
    } else {
        cursorLineShown_ = context_.Config().GetDisplaySettings().U8(DisplaySettings::kCursorLine) != 0;
    }
}

void CMainFrame::RestoreCursorLineState()
{
    if (IChildView* view = GetActiveChildView()) view->ShowCursorLine(cursorLineShown_);
}
