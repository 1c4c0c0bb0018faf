/*
 * Runs Open Data File. Under a hidden cursor line, the data-choice library fills a working copy of
 * the kept request and the request kind. The choice is then routed by kind to a function data set,
 * a site's logger files or a single file. Sets and sites load through CDataOpener and the window
 * area's placement, and a file goes straight to OpenFileInWindow. A successful load is added to
 * the recent commands, and after a set or site the active view's table is rebuilt and the gaps
 * listed.
 */
#include "shell/commands/OpeningCommands.h"

#include <QApplication>

#include "analysis/dialogs/MissingDataListDlg.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "libraries/DataChoiceLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/HiddenCursorLine.h"
#include "shell/commands/RecentCommands.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/IconImageList.h"
#include "shell/opening/TimeWindowRecord.h"
#include "shell/settings/LibrarySettingsFromConfig.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

// A system-settings key: when its byte is non-zero, the first kind offered is a file rather than a
// site.
constexpr size_t kFilesByDefault = 48074;
constexpr int kWordProfileCaption = 1440;
constexpr int kWordProfileWarning = 1441;
// A group name may have at most 19 characters; a site code, made of the first and second text
// joined, at most 7.
constexpr size_t kGroupWidth = 19;
constexpr size_t kSiteCodeWidth = 7;

bool IsSetKind(DataRequestKind kind) { return kind == kKindFunctionSet || kind == kKindFunctionGroupSet; }
bool IsSiteKind(DataRequestKind kind) { return kind == kKindSite || kind == kKindSiteAlike; }
bool IsFileKind(DataRequestKind kind) { return kind == kKindFile || kind == kKindFileAlike; }

// A part of a path from the request: no separator, no "..", within its width.
bool IsSafePart(const std::string& part, size_t width)
{
    // A group such as "A1" passes, while "a/b", "..x" or an empty part fail, so the folder built
    // from it stays one level under the function base folder.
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
    // Openings from here always ask for missing data; the gaps come back to ShowOpenedData.
    load.listMissing = true;
    return load;
}

}  // namespace

COpeningCommands::COpeningCommands(IFrameServices& frame, IWindowArea& windows, CRecentCommands& recent,
                                   AppContext& context)
    : frame_(frame), windows_(windows), recent_(recent), context_(context)
{
    const bool files = context_.Config().GetSystemSettings().U8(kFilesByDefault) != 0;
    requestKind_ = files ? kKindFile : kKindSite;
}

void COpeningCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kOpenDataFile, [this] { OnOpenDataFile(); });
    commands.SetHandler(cmd::kOpenDataFileButton, [this] { OnOpenDataFile(); });
}

void COpeningCommands::TakeDefaultPeriod(const DefaultPeriod& period) { period.CopyInto(request_); }

void COpeningCommands::OnOpenDataFile()
{
    {
        // Scoped so that the cursor line comes back before the menus and the series combo are
        // refreshed.
        CHiddenCursorLine cursorLine(frame_, context_.Config());
        ChooseAndOpen();
    }
    frame_.UpdateFrameMenus();
    frame_.RefreshSeriesCombo();
}

void COpeningCommands::ChooseAndOpen()
{
    CAppConfig& config = context_.Config();
    // The library edits a copy. request_ takes that copy only for set and site choices, so a file
    // choice leaves the last set or site request for the next dialog.
    DataRequest working = request_;
    DataRequestResult result;
    const bool annotations = config.GetDisplaySettings().U8(DisplaySettings::kLoadAnnotations) != 0;
    result.flags = annotations ? DataRequestResult::kReadAnnotations : 0;
    // Only a non-zero return opens anything; otherwise the kept request stays as it was.
    if (context_.DataChoice().PyxorDLLViewDataSelect(frame_.DialogParent(), context_.LibraryBlock(), context_.UserRights().Table(),
                                                     DataChoiceSettingsFrom(config, context_.Words(), context_.Prompts()),
                                                     &frame_.GetIconList(), 0, &requestKind_, &result,
                                                     &working, 1, 1, 1, 1) != 0) {
        const DataRequestKind kind = requestKind_;
        if (IsSetKind(kind) || IsSiteKind(kind)) request_ = working;
        // Period type 9 opens as type 6, but request_ was copied first and so keeps 9.
        if (working.PeriodType() == 9) working.SetPeriodType(6);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool loaded = false;
        // A set or site counts as loaded on a 0 result, and a file only when its channel count is
        // above zero; any other kind leaves loaded false.
        if (IsSetKind(kind))
            loaded = OpenSelectedDataSet(working) == 0;
        else if (IsSiteKind(kind))
            loaded = OpenSelectedLoggerFiles(working) == 0;
        else if (IsFileKind(kind))
            loaded = windows_.Placement().OpenFileInWindow(result.path, result.fileKind,
                                               (result.flags & DataRequestResult::kWatchFile) != 0, &working,
                                               (result.flags & DataRequestResult::kReadAnnotations) != 0) > 0;
        if (loaded) recent_.AddRecentCommand(kind, working, result.path);
        QApplication::restoreOverrideCursor();
        // In the profile-export start mode, a set or site opening is followed by a warning, and
        // the data stays loaded.
        if (frame_.GetStartMode() == modeProfileExport && (IsSetKind(kind) || IsSiteKind(kind))) {
            const CWordTable& words = context_.Words();
            context_.Prompts().Error(words.GetText(kWordProfileWarning), words.GetText(kWordProfileCaption));
        }
    }
}

int COpeningCommands::OpenSelectedDataSet(const DataRequest& request)
{
    PeriodLoad load = LoadOfRequest(request);
    const std::string group = request.FirstText();
    if (!group.empty()) {
        // A group that fails the check returns -1 before anything loads; an empty group leaves
        // load.folder unset.
        if (!IsSafePart(group, kGroupWidth)) return -1;
        // Group "A1" gives the function base folder followed by "/FA1".
        load.folder = FunctionNameSettingsFromConfig(context_.Config()).functionBaseFolder + "/F" + group;
    }
    load.code = request.SecondText();
    const TimeWindowRecord window = TimeWindowRecord::FromRequest(request);
    GapList gaps;
    const int result = windows_.Placement().PlaceOpenedData(CDataOpener(context_).LoadSiteData(load, &gaps, &window));
    // Only a 0 result rebuilds the table and lists gaps. Other results go back to ChooseAndOpen,
    // which then adds no recent entry.
    if (result == 0) ShowOpenedData(gaps);
    return result;
}

int COpeningCommands::OpenSelectedLoggerFiles(const DataRequest& request)
{
    PeriodLoad load = LoadOfRequest(request);
    // "ABC" and "1234" make "ABC1234", which just fits the seven-character width.
    load.code = request.FirstText() + request.SecondText();
    if (!IsSafePart(load.code, kSiteCodeWidth)) return -1;
    const TimeWindowRecord window = TimeWindowRecord::FromRequest(request);
    GapList gaps;
    const int result = windows_.Placement().PlaceOpenedData(CDataOpener(context_).LoadDataFile(load, &gaps, &window));
    if (result == 0) ShowOpenedData(gaps);
    return result;
}

void COpeningCommands::ShowOpenedData(const GapList& gaps)
{
    IChildView* view = frame_.GetActiveChildView();
    // With no active view, nothing is rebuilt and any gaps go unshown.
    if (!view) return;
    view->RebuildTable();
    if (gaps.empty()) return;
    const int dateOrder = context_.Config().GetSystemSettings().U8(SystemSettings::kDateOrder);
    CMissingDataListDlg dialog(gaps, [this](int index) { return frame_.GetIconList().Icon(index); }, dateOrder,
                               context_.Words(), frame_.DialogParent());
    dialog.exec();
}
