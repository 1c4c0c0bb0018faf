// The File menu's Open Temporary Manual File.
#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "shell/AppConfigGlobal.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/DataFileKind.h"

namespace {

// Opens the temporary manual file from the data folder into the target window and reports a failed
// load in a message; the frame menus are refreshed on every path, including when nothing was
// opened.
constexpr int kWordNoManualFile = 1191;
constexpr size_t kPathLimit = 254;

}  // namespace

void CMainFrame::BindFileCommands()
{
    commands_->SetHandler(cmd::kOpenTemporaryManualFile, [this] { OnOpenTemporaryManualFile(); });
}

void CMainFrame::OnOpenTemporaryManualFile()
{
    if (g_appConfig && GetTargetView()) {
        std::string path = g_appConfig->GetDataFolder() + "/T0001001";
        // A path longer than kPathLimit characters is skipped without any message.
        if (path.size() <= kPathLimit) {
            const int32_t kind = DetectDataFileKind(path);
            // A refusal was reported by the opener itself.
            const int loaded = OpenFileInWindow(path, kind, false, nullptr, false);
            // A result of 1 or more counts as loaded.
            if (loaded < 1 && loaded != kFileRefused) ShowErrorMessage(GetWord(kWordNoManualFile));
        }
    }
    UpdateFrameMenus();
}
