#pragma once
// The start-up's view of the real main window: it makes the frame, opens the first window,
// runs the start mode's command line and answers About for the application.
#include <memory>

#include "shell/app/StartupFrame.h"

class CMainFrame;

class CMainFrameStartup : public IStartupFrame {
public:
    explicit CMainFrameStartup(const StartupFrameServices& services);
    ~CMainFrameStartup() override;

    bool CreateFrame() override;
    bool OpenFirstWindow() override;
    void ShowAndArrange() override;
    int GetCommandLineMode() const override;
    void UpdateFrameMenus() override;
    bool RunCommandLine(int mode, const std::vector<std::string>& arguments) override;
    QWidget* Window() override;
    const IIconList* Icons() const override;

    CMainFrame* Frame() const { return frame_.get(); }

private:
    StartupFrameServices services_;
    std::unique_ptr<CMainFrame> frame_;
};

// The factory the application takes to make the real main window.
StartupFrameFactory MainFrameFactory();
