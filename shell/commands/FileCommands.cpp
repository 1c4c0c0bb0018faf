#include "shell/commands/FileCommands.h"

#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "shell/app/AppContext.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/DataFileKind.h"

namespace {

constexpr int kWordNoManualFile = 1191;
constexpr size_t kPathLimit = 254;

}  // namespace

CFileCommands::CFileCommands(CMainFrame& frame, AppContext& context) : frame_(frame), context_(context) {}

void CFileCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kFileNew, [this] { frame_.OnFileNew(); });
    commands.SetHandler(cmd::kExit, [this] { frame_.close(); });
    commands.SetHandler(cmd::kOpenTemporaryManualFile, [this] { OnOpenTemporaryManualFile(); });
}

void CFileCommands::OnOpenTemporaryManualFile()
{
    if (frame_.GetTargetView()) {
        std::string path = context_.Config().GetDataFolder() + "/T0001001";
        if (path.size() <= kPathLimit) {
            const int32_t kind = DetectDataFileKind(path);
            // A refusal was reported by the opener itself.
            const int loaded = frame_.OpenFileInWindow(path, kind, false, nullptr, false);
            if (loaded < 1 && loaded != CMainFrame::kFileRefused)
                ShowErrorMessage(context_.Words().GetText(kWordNoManualFile));
        }
    }
    frame_.UpdateFrameMenus();
}
