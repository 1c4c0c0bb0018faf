// Open Data File: the data-choice library asks what to open, the openers load it into the
// graph windows.
#include <QApplication>
#include <QCursor>

#include "analysis/dialogs/MissingDataListDlg.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFromConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/LibraryContext.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/TargetViewChoice.h"
#include "shell/opening/TimeWindowRecord.h"

namespace {

constexpr size_t kFilesByDefault = 48074;
constexpr int kWordKindCaption = 1323;
constexpr int kWordOrdinaryDataInHighRateWindow = 1324;
constexpr int kWordHighRateDataInOrdinaryWindow = 1325;
constexpr int kWordValueWindow = 1326;
constexpr int kWordNewWindowAdvice = 1422;
constexpr int kWordProfileCaption = 1440;
constexpr int kWordProfileWarning = 1441;
constexpr size_t kGroupWidth = 19;
constexpr size_t kSiteCodeWidth = 7;

const uint8_t* RightsTable()
{
    int size = 0;
    return g_userAccounts ? g_userAccounts->GetRightsTable(size) : nullptr;
}

bool IsSetKind(DataRequestKind kind) { return kind == kKindFunctionSet || kind == kKindFunctionGroupSet; }
bool IsSiteKind(DataRequestKind kind) { return kind == kKindSite || kind == kKindSiteAlike; }
bool IsFileKind(DataRequestKind kind) { return kind == kKindFile || kind == kKindFileAlike; }

// A part of a path from the request: no separator, no "..", within its width.
bool IsSafePart(const std::string& part, size_t width)
{
    return !part.empty() && part.size() <= width && part.find_first_of("/\\") == std::string::npos &&
           part.find("..") == std::string::npos;
}

PeriodLoad LoadOfRequest(const DataRequest& request)
{
    PeriodLoad load;
    load.periodType = request.PeriodType() & 0xFF;
    load.count = request.Count();
    load.referenceDate = request.ReferenceDate();
    load.dataKinds = request.DataKinds();
    load.channel = request.Channel();
    load.listMissing = true;
    return load;
}

}  // namespace

void CMainFrame::SetUpOpening()
{
    const bool files = g_appConfig && g_appConfig->GetSystemSettings().U8(kFilesByDefault) != 0;
    requestKind_ = files ? kKindFile : kKindSite;
    commands_->SetHandler(cmd::kOpenDataFile, [this] { OnOpenDataFile(); });
    commands_->SetHandler(cmd::kOpenDataFileButton, [this] { OnOpenDataFile(); });
}

void CMainFrame::OnOpenDataFile()
{
    if (!g_appConfig) return;
    SaveCursorLineState();
    DataRequest working = request_;
    DataRequestResult result;
    const bool annotations = g_appConfig->GetDisplaySettings().U8(DisplaySettings::kLoadAnnotations) != 0;
    result.flags = annotations ? DataRequestResult::kReadAnnotations : 0;
    if (DataChoiceLibrary().PyxorDLLViewDataSelect(this, LibraryContextBlock(), RightsTable(), *g_appConfig,
                                                   iconList_.get(), 0, &requestKind_, &result, &working, 1, 1, 1,
                                                   1) != 0) {
        const DataRequestKind kind = requestKind_;
        if (IsSetKind(kind) || IsSiteKind(kind)) request_ = working;
        if (working.PeriodType() == 9) working.SetPeriodType(6);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool loaded = false;
        if (IsSetKind(kind))
            loaded = OpenSelectedDataSet(working) == 0;
        else if (IsSiteKind(kind))
            loaded = OpenSelectedLoggerFiles(working) == 0;
        else if (IsFileKind(kind))
            loaded = OpenFileInWindow(result.path, result.fileKind, (result.flags & DataRequestResult::kWatchFile) != 0,
                                      &working, (result.flags & DataRequestResult::kReadAnnotations) != 0) > 0;
        if (loaded) AddRecentCommand(kind, working, result.path);
        QApplication::restoreOverrideCursor();
        if (startMode_ == modeProfileExport && (IsSetKind(kind) || IsSiteKind(kind)))
            Prompts().Error(GetWord(kWordProfileWarning), GetWord(kWordProfileCaption));
    }
    RestoreCursorLineState();
    UpdateFrameMenus();
    RefreshSeriesCombo();
}

int CMainFrame::OpenSelectedDataSet(const DataRequest& request)
{
    PeriodLoad load = LoadOfRequest(request);
    const std::string group = request.FirstText();
    if (!group.empty()) {
        if (!IsSafePart(group, kGroupWidth)) return -1;
        const std::string base = g_appConfig ? FunctionNameSettingsFromConfig(*g_appConfig).functionBaseFolder : "";
        load.folder = base + "/F" + group;
    }
    load.code = request.SecondText();
    const TimeWindowRecord window = TimeWindowRecord::FromRequest(request);
    GapList gaps;
    const int result = LoadSiteData(load, &gaps, &window);
    if (result == 0) ShowOpenedData(gaps);
    return result;
}

int CMainFrame::OpenSelectedLoggerFiles(const DataRequest& request)
{
    PeriodLoad load = LoadOfRequest(request);
    load.code = request.FirstText() + request.SecondText();
    if (!IsSafePart(load.code, kSiteCodeWidth)) return -1;
    const TimeWindowRecord window = TimeWindowRecord::FromRequest(request);
    GapList gaps;
    const int result = LoadDataFile(load, &gaps, &window);
    if (result == 0) ShowOpenedData(gaps);
    return result;
}

void CMainFrame::ShowOpenedData(const GapList& gaps)
{
    IChildView* view = GetActiveChildView();
    if (!view) return;
    view->RebuildTable();
    if (gaps.empty()) return;
    const int dateOrder = g_appConfig ? g_appConfig->GetSystemSettings().U8(SystemSettings::kDateOrder) : 3;
    CMissingDataListDlg dialog(gaps, [this](int index) { return iconList_->Icon(index); }, dateOrder, this);
    dialog.exec();
}

int CMainFrame::OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                                 bool readAnnotations)
{
    uint8_t mask[64] = {};
    const uint8_t* channelMask = nullptr;
    std::optional<TimeWindowRecord> window;
    if (request) {
        const int32_t channel = request->Channel();
        if (channel >= 0 && channel < 64) {
            mask[channel] = 1;
            channelMask = mask;
        }
        window = TimeWindowRecord::FromRequest(*request);
    }
    const bool highRate = fileKind == DataRequestResult::kHighRateData;
    if (path.empty()) return 0;
    IChildView* view = GetTargetView();
    if (!view) return 0;
    if (view->ActiveSlot() < 0) view->SetXAxisMode(highRate ? 1 : 0);
    const int mode = view->XAxisMode();
    if ((mode == 0 && !highRate) || (mode == 1 && highRate))
        return view->LoadChannelFileSet(path, channelMask, watch, window ? &*window : nullptr, readAnnotations);
    if (mode == 0 || mode == 1) {
        const int word = mode == 0 ? kWordHighRateDataInOrdinaryWindow : kWordOrdinaryDataInHighRateWindow;
        Prompts().Error(std::string(GetWord(word)) + "\n" + GetWord(kWordNewWindowAdvice), GetWord(kWordKindCaption));
    } else {
        Prompts().YesNo(GetWord(kWordValueWindow), GetWord(kWordKindCaption));
    }
    return kFileRefused;
}

IChildView* CMainFrame::GetTargetView()
{
    IChildView* active = GetActiveChildView();
    const int mode = g_appConfig ? g_appConfig->GetSystemSettings().U8(SystemSettings::kWindowChoice) : 0;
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
    series->Prepare(g_appConfig ? MakeSeriesSettings(*g_appConfig) : SeriesSettings());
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
        cursorLineShown_ = g_appConfig && g_appConfig->GetDisplaySettings().U8(DisplaySettings::kCursorLine) != 0;
    }
}

void CMainFrame::RestoreCursorLineState()
{
    if (IChildView* view = GetActiveChildView()) view->ShowCursorLine(cursorLineShown_);
}
