/*
 * Adapts CMainFrame to the start-up interface. CreateFrame must run first: every other call except
 * Icons uses the frame without checking it. CreateFrame builds the frame from the services,
 * installs the graph view factory and routes About to the application's handler.
 */
#include "shell/app/MainFrameStartup.h"

#include "shell/frame/ChildFrame.h"
#include "graphs/view/ChildView.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MainFrame.h"

CMainFrameStartup::CMainFrameStartup(const StartupFrameServices& services) : services_(services) {}

CMainFrameStartup::~CMainFrameStartup() = default;

bool CMainFrameStartup::CreateFrame()
{
    frame_ = std::make_unique<CMainFrame>(services_.context, services_.arguments, services_.startupTimes);
    InstallGraphViewFactory(*frame_);
    frame_->Commands().SetHandler(cmd::kAbout, services_.showAbout);
    return true;
}

// Succeeds only when File New returned a child window.
bool CMainFrameStartup::OpenFirstWindow() { return frame_->OnFileNew() != nullptr; }

void CMainFrameStartup::ShowAndArrange()
{
    frame_->show();
    frame_->ArrangeChildWindows();
}

int CMainFrameStartup::GetCommandLineMode() const { return frame_->GetStartMode(); }

void CMainFrameStartup::UpdateFrameMenus() { frame_->UpdateFrameMenus(); }

// After the command line runs, the menus and the series combo are refreshed. The result tells
// whether an active view exists with a slot of index 0 or above.
bool CMainFrameStartup::RunCommandLine(int mode, const std::vector<std::string>& arguments)
{
    frame_->RunCommandLine(CommandLineMode(mode), arguments);
    frame_->UpdateFrameMenus();
    frame_->RefreshSeriesCombo();
    IChildView* view = frame_->GetActiveChildView();
    return view && view->ActiveSlot() >= 0;
}

QWidget* CMainFrameStartup::Window() { return frame_.get(); }

const IIconList* CMainFrameStartup::Icons() const { return frame_ ? &frame_->GetIconList() : nullptr; }

// Each call of the returned factory makes a new adapter from the services it is given.
StartupFrameFactory MainFrameFactory()
{
    return [](const StartupFrameServices& services) {
        return std::unique_ptr<IStartupFrame>(std::make_unique<CMainFrameStartup>(services));
    };
}
