/*
 * Handles the Download menu. The wizard needs the download right and the advanced download its own
 * right; both call the logger-parameter library and, when it returns nonzero, open the file named
 * in the last-download name file in a graph window. The advanced download's record is set to
 * defaults once, at construction, and is passed by address, so whatever the library leaves in it
 * is used again by the next advanced download. Every open ends by updating the menus and the
 * series combo.
 */
#include "shell/commands/DownloadCommands.h"

#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/commands/Downloads.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/opening/DataFileKind.h"
#include "shell/settings/LibrarySettingsFromConfig.h"

namespace {

constexpr int kWordLastDownloadMissing = 1192;
constexpr size_t kAdvancedDownloadFlag = 34039;

}  // namespace

CDownloadCommands::CDownloadCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context) : frame_(frame), windows_(windows), context_(context)
{
    // Defaults come from the system settings as they are when the module is built; later
    // configuration changes do not reset the record.
    SetDefaultDownloadParams(downloadParams_, context_.Config().GetSystemSettings());
}

void CDownloadCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kDownloadWizard, [this] { OnDownloadWizard(); });
    commands.SetHandler(cmd::kDownloadWizardButton, [this] { OnDownloadWizardButton(); });
    commands.SetHandler(cmd::kAdvancedDownload, [this] { OnAdvancedDownload(); });
    commands.SetHandler(cmd::kOpenLastDownload, [this] { OnOpenLastDownload(); });
}

void CDownloadCommands::OnDownloadWizard()
{
    const Rights rights = context_.UserRights();
    if (!rights.Allows(Rights::Download)) return;
    // A nonzero return is taken as a download that wrote a file, so the last download is opened;
    // zero opens nothing.
    if (context_.LoggerParams().QuilletWizardDownload(frame_.DialogParent(), context_.LibraryBlock(), rights.Table(),
                                                      LoggerParamSettingsFrom(context_.Config(), context_.Words(),
                                                                              context_.Prompts()),
                                                      &frame_.GetIconList(), 0, 0) != 0)
        OpenLastDownload(CAppConfig::GetLastDownloadFileName());
}

// The toolbar button goes through the wizard handler, so it gets the same right check.
void CDownloadCommands::OnDownloadWizardButton() { OnDownloadWizard(); }

void CDownloadCommands::OnAdvancedDownload()
{
    const Rights rights = context_.UserRights();
    if (!rights.AllowsAdvancedDownload()) return;
    // One byte of the system settings at this offset is passed to the library as its last
    // argument.
    const int serverConnection = context_.Config().GetSystemSettings().U8(kAdvancedDownloadFlag);
    if (context_.LoggerParams().QuilletAdvancedDownload(frame_.DialogParent(), context_.LibraryBlock(), rights.Table(),
                                                        LoggerParamSettingsFrom(context_.Config(), context_.Words(),
                                                                                context_.Prompts()),
                                                        &frame_.GetIconList(), &downloadParams_, 0,
                                                        serverConnection) != 0)
        OpenLastDownload(CAppConfig::GetLastDownloadFileName());
}

void CDownloadCommands::OnOpenLastDownload() { OpenLastDownload(CAppConfig::GetLastDownloadFileName()); }

void CDownloadCommands::OpenLastDownload(const std::string& nameFile)
{
    // The name is read before a window is chosen: in the close-all open mode a missing name
    // would otherwise close every window.
    const std::optional<std::string> name = ReadLastDownloadName(nameFile);
    // The same text serves both for a missing name and for a file that fails to open.
    const char* missing = context_.Words().GetText(kWordLastDownloadMissing);
    if (!name) {
        ShowErrorMessage(context_.Prompts(), missing);
    } else if (windows_.Placement().GetTargetView()) {
        std::string header = *name;
        const int32_t kind = DetectDataFileKind(header);
        // A return of 0 from the placement counts as a failed open.
        if (windows_.Placement().OpenFileInWindow(*name, kind, false, nullptr, false) == 0) ShowErrorMessage(context_.Prompts(), missing);
    }
    // The menus and series combo are updated on every path, failures included.
    frame_.UpdateFrameMenus();
    frame_.RefreshSeriesCombo();
}
