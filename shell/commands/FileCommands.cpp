/*
 * Connects the File menu's New, Exit, Open Temporary Manual File, Save Graph and Save Edited Data
 * commands to the main window, the window area and the shared application context, whose
 * references it keeps for its whole life. Opening the manual file goes through the window
 * placement's target view. Save Graph asks the data-choice library for a site, builds and creates
 * that site's folder and then shows the save dialog. Save Edited Data checks the visible span and
 * the channel's source first, then rebuilds the site's codes and names from the data file's folder
 * through the zone and location databases.
 */
#include "shell/commands/FileCommands.h"

#include <algorithm>
#include <filesystem>

#include "analysis/saving/SaveEditedDataDlg.h"
#include "analysis/saving/SaveGraphDlg.h"
#include "analysis/saving/SavedSpan.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/records/FileUtil.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/DatabaseTitleSource.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "libraries/DataChoiceLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/opening/DataFileKind.h"
#include "shell/settings/LibrarySettingsFromConfig.h"
#include "shell/settings/SettingsFromConfig.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kWordNoManualFile = 1191;
// Paths longer than this many characters are not opened, and no message is shown for them.
constexpr size_t kPathLimit = 254;
constexpr int kWordLocationCaption = 1109;
constexpr int kWordNoVisibleData = 1171;
constexpr int kWordFolderNotMade = 715;
constexpr int kWordUnsafeCode = 716;
// The site folder's name is one letter followed by the seven-character code, so eight characters
// in all.
constexpr size_t kSiteFolderNameLength = 8;

// The site of a logger data file: the seven characters of its folder's name when that name is
// 'R' and seven characters, split by the widths when the codes are split, and the names the
// databases give them; all empty for a folder of any other name.
SiteNames EditedDataSite(const std::string& dataPath, const AppContext& context)
{
    CAppConfig& config = context.Config();
    SiteNames site;
    site.split = config.IsSplitSiteCode();
    const std::string folderName = std::filesystem::path(dataPath).parent_path().filename().string();
    // Any other folder name returns a site with only `split` set. The test accepts the first
    // letter in either case, 'R' or 'r'.
    if (folderName.size() != kSiteFolderNameLength || (folderName[0] != 'R' && folderName[0] != 'r')) return site;
    const std::string code = folderName.substr(1);
    const std::string folder = config.GetDataFolder();
    const DatabaseSourceSettings source = DatabaseSourceFromConfig(config, context.Words(), context.Prompts());
    const LocationDefaults defaults = LocationDefaultsFromConfig(config, context.Words());
    // Both databases are opened for this one call and closed when the unique pointers go out of
    // scope on return.
    const std::unique_ptr<CLocationDb> zones = CLocationDb::OpenZones(folder, false, nullptr, source, defaults);
    const std::unique_ptr<CLocationDb> locations =
        CLocationDb::OpenLocations(folder, false, nullptr, false, source, defaults);
    CDatabaseTitleSource names(zones.get(), locations.get());
    // A negative first width becomes 0 and a width past the code's end becomes its length.
    // Example: code "1234567" with width 3 gives zone "123" and location code "4567"; width 9 is
    // cut to 7, which leaves the location code empty.
    const size_t width1 = std::min<size_t>(size_t(std::max<int>(config.GetSiteCodeWidth1(), 0)), code.size());
    if (site.split) {
        site.zoneCode = code.substr(0, width1);
        site.zoneName = names.ZoneName(site.zoneCode).value_or("");
        site.locationCode = code.substr(width1);
    } else {
        site.locationCode = code;
    }
    // The location name is always looked up with the whole seven-character code, split or not. It
    // is empty when the databases have no match.
    site.locationName = names.LocationName(code).value_or("");
    return site;
}

}  // namespace

// Only references are stored, so the frame, the window area and the context must outlive this
// object.
CFileCommands::CFileCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context) : frame_(frame), windows_(windows), context_(context) {}

// Each handler captures `this`, so this object must outlive the registered command actions.
void CFileCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kFileNew, [this] { windows_.OnFileNew(); });
    commands.SetHandler(cmd::kExit, [this] { frame_.DialogParent()->close(); });
    commands.SetHandler(cmd::kOpenTemporaryManualFile, [this] { OnOpenTemporaryManualFile(); });
    commands.SetHandler(cmd::kSaveGraph, [this] { OnSaveGraph(); });
    // The item exists only in the edit-data start mode.
    if (frame_.GetStartMode() == modeEditData) commands.SetHandler(cmd::kSaveEditedData, [this] { OnSaveEditedData(); });
}

void CFileCommands::OnOpenTemporaryManualFile()
{
    // With no target view nothing is opened, but the menus are still updated below.
    if (windows_.Placement().GetTargetView()) {
        std::string path = context_.Config().GetDataFolder() + "/T0001001";
        if (path.size() <= kPathLimit) {
            const int32_t kind = DetectDataFileKind(path);
            // A refusal was reported by the opener itself.
            const int loaded = windows_.Placement().OpenFileInWindow(path, kind, false, nullptr, false);
            // A result below 1 is a failed load. The refusal code is left out so that no second
            // message is shown.
            if (loaded < 1 && loaded != CDataOpener::kFileRefused)
                ShowErrorMessage(context_.Prompts(), context_.Words().GetText(kWordNoManualFile));
        }
    }
    frame_.UpdateFrameMenus();
}

void CFileCommands::OnSaveGraph()
{
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
    // Requires the save-graph right, a graph window, and a series returned by `GetSeries(-1)`. If
    // any of these is missing, the command does nothing and shows no message.
    if (!context_.UserRights().Allows(Rights::SaveGraph) || !graph || !graph->Plot().GetSeries(-1)) return;
    std::string texts[4];
    int unread = 0;
    CAppConfig& config = context_.Config();
    // A zero result from the library ends the command without a message. Otherwise `texts` holds
    // the chosen site's fields, which `SiteNamesOfChoice` reads.
    if (context_.DataChoice().PyxorDLLFunctionSetLocationSelect(
            frame_.DialogParent(), context_.LibraryBlock(), context_.UserRights().Table(),
            context_.Words().GetText(kWordLocationCaption),
            DataChoiceSettingsFrom(config, context_.Words(), context_.Prompts()), &frame_.GetIconList(), 0, 0, &unread,
            texts) == 0)
        return;
    SiteNames site = SiteNamesOfChoice(texts, config.IsSplitSiteCode());
    const SiteCodeWidths widths{config.GetSiteCodeWidth1(), config.GetSiteCodeWidth2()};
    std::string folder;
    // When no folder can be built from the site code, the error names the code and no folder is
    // created.
    if (!SiteFolderOf(config.GetDataFolder(), site, widths, folder)) {
        context_.Prompts().Error(FormatText(context_.Words().GetText(kWordUnsafeCode), {site.SiteCode()}), "Error");
        return;
    }
    // `CreateDirectoryPath` is given a copy, so the message and the dialog below use the folder
    // exactly as `SiteFolderOf` built it.
    std::string made = folder;
    if (CreateDirectoryPath(made) != createDirectoryOk) {
        context_.Prompts().Error(FormatText(context_.Words().GetText(kWordFolderNotMade), {folder}), "Error");
        return;
    }
    CSaveGraphDlg dialog(site, folder, graph->Plot(), context_.Words(), context_.Prompts(), {}, frame_.DialogParent());
    dialog.exec();
}

void CFileCommands::OnSaveEditedData()
{
    // Checked again because the handler is public and can be called outside the edit-data mode,
    // where `Register` does not install it.
    if (frame_.GetStartMode() != modeEditData) return;
    IChildView* view = frame_.GetActiveChildView();
    CGraphWnd* graph = view ? view->GraphWindow() : nullptr;
    const CGraphSeries* series = graph ? graph->Plot().GetSeries(-1) : nullptr;
    if (!series) return;
    // The visible start and end of the plot must hold data to save; otherwise a "no visible data"
    // error is shown.
    if (!SpanToSave(series->Values(), graph->Plot().extent.visibleStart, graph->Plot().extent.visibleEnd)) {
        context_.Prompts().Error(context_.Words().GetTextString(kWordNoVisibleData), "Error");
        return;
    }
    // Only series read from a logger channel with a known data path can be saved, because the site
    // comes from that path's folder.
    if (!series->Channel().ReadFromLoggerChannel() || series->Channel().dataPath.empty()) {
        context_.Prompts().Error(kGeneratedDataText, "Error");
        return;
    }
    CSaveEditedDataDlg dialog(EditedDataSite(series->Channel().dataPath, context_), graph->Plot(),
                              graph->Plot().ActiveSlot(), context_.Words(), context_.Prompts(), frame_.DialogParent());
    dialog.exec();
}
