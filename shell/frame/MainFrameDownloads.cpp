// The download commands: the logger-parameter library downloads, the frame opens the file
// the last download wrote.
#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "libraries/LibraryContext.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/AppConfigGlobal.h"
#include "shell/commands/Downloads.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/DataFileKind.h"

namespace {

constexpr int kWordLastDownloadMissing = 1192;
constexpr size_t kAdvancedDownloadFlag = 34039;
// The program number under which every download right is checked.
constexpr int kLoggerProgram = 2;

// With no account list every right is granted.
bool HasRight(int item) { return !g_userAccounts || g_userAccounts->HasRight(kLoggerProgram, item) != 0; }

const uint8_t* RightsTable()
{
    int size = 0;
    return g_userAccounts ? g_userAccounts->GetRightsTable(size) : nullptr;
}

}  // namespace

void CMainFrame::SetUpDownloads()
{
    // The download parameters take their defaults from the system settings before any handler can
    // use them; without a configuration they are left as they are.
    if (g_appConfig) SetDefaultDownloadParams(downloadParams_, g_appConfig->GetSystemSettings());
    commands_->SetHandler(cmd::kDownloadWizard, [this] { OnDownloadWizard(); });
    commands_->SetHandler(cmd::kDownloadWizardButton, [this] { OnDownloadWizardButton(); });
    commands_->SetHandler(cmd::kAdvancedDownload, [this] { OnAdvancedDownload(); });
    commands_->SetHandler(cmd::kOpenLastDownload, [this] { OnOpenLastDownload(); });
}

void CMainFrame::OnDownloadWizard()
{
    if (!g_appConfig || !HasRight(0)) return;
    // A nonzero result means the wizard downloaded, and the file named as the last download is
    // then opened.
    if (LoggerParamLibrary().QuilletWizardDownload(this, LibraryContextBlock(), RightsTable(), *g_appConfig,
                                                   iconList_.get(), 0, 0) != 0)
        OpenLastDownload(CAppConfig::GetLastDownloadFileName());
}

void CMainFrame::OnDownloadWizardButton() { OnDownloadWizard(); }

void CMainFrame::OnAdvancedDownload()
{
    // Either of the two rights is enough.
    if (!g_appConfig || !(HasRight(2) || HasRight(11))) return;
    // The byte read from the system settings is passed as the server-connection argument.
    const int serverConnection = g_appConfig->GetSystemSettings().U8(kAdvancedDownloadFlag);
    if (LoggerParamLibrary().QuilletAdvancedDownload(this, LibraryContextBlock(), RightsTable(), *g_appConfig,
                                                     iconList_.get(), &downloadParams_, 0, serverConnection) != 0)
        OpenLastDownload(CAppConfig::GetLastDownloadFileName());
}

void CMainFrame::OnOpenLastDownload() { OpenLastDownload(CAppConfig::GetLastDownloadFileName()); }

void CMainFrame::OpenLastDownload(const std::string& nameFile)
{
    // The name is read before a window is chosen: in the close-all open mode a missing name
    // would otherwise close every window.
    const std::optional<std::string> name = ReadLastDownloadName(nameFile);
    if (!name) {
        ShowErrorMessage(GetWord(kWordLastDownloadMissing));
    } else if (GetTargetView()) {
        std::string header = *name;
        // DetectDataFileKind works on a copy, so the open uses the name exactly as read.
        const int32_t kind = DetectDataFileKind(header);
        // A zero result from the open is reported with the same missing-download message.
        if (OpenFileInWindow(*name, kind, false, nullptr, false) == 0) ShowErrorMessage(GetWord(kWordLastDownloadMissing));
    }
    // The menus and the series combo are refreshed on every path, including failed ones.
    UpdateFrameMenus();
    RefreshSeriesCombo();
}
