#pragma once
// The application object: it builds the word table, the configuration and the user store,
// has the main window made, runs the start-up and shows the About box.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/app/Libraries.h"
#include "shell/app/StartupFrame.h"

class AppContext;
class CNotingPrompts;
class CStartupTimes;
class CAppConfig;
class CUserAccounts;
class CWordTable;
class IPrompts;

class CTarnelApp {
public:
    using FrameFactory = StartupFrameFactory;

    // Questions go to `prompts` (tests' scripted ones); null: the application's message boxes.
    // The libraries are ours but for those `standIns` names. The end of each start-up phase is
    // marked in `startupTimes` when given.
    CTarnelApp(std::vector<std::string> arguments, FrameFactory makeFrame, IPrompts* prompts = nullptr,
               LibraryStandIns standIns = {}, CStartupTimes* startupTimes = nullptr);
    // Deletes the frame, the context, the libraries, the configuration, the word table and the user
    // store, in that order.
    ~CTarnelApp();
    CTarnelApp(const CTarnelApp&) = delete;
    CTarnelApp& operator=(const CTarnelApp&) = delete;

    // True: run the event loop; false: end the program, with ExitCode.
    bool InitInstance();
    // 0, or kExitLoadedNothing when a start mode that names data loaded none.
    int ExitCode() const { return exitCode_; }
    static constexpr int kExitLoadedNothing = 2;
    void OnAppAbout();

    IStartupFrame* Frame() { return frame_.get(); }
    // The configuration object, made by InitInstance; null before.
    CAppConfig* GetConfig() { return config_.get(); }
    // The services the main frame and its commands share, made by InitInstance.
    AppContext& Context() { return *context_; }

private:
    void CreateServices();
    void EndPhase(const char* phase);

    std::vector<std::string> arguments_;
    FrameFactory makeFrame_;
    IPrompts* prompts_;
    std::unique_ptr<IPrompts> messageBoxes_;
    std::unique_ptr<CNotingPrompts> noting_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<CAppConfig> config_;
    std::unique_ptr<CUserAccounts> users_;
    LibraryStandIns standIns_;
    CStartupTimes* startupTimes_;
    std::unique_ptr<CLibraries> libraries_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<IStartupFrame> frame_;
    int exitCode_ = 0;
};

// The About box's list: the program folder, a blank line, then each library with its version.
struct AboutLine {
    std::string name;
    bool hasValue = false;
    std::string value{};
};
std::vector<AboutLine> AboutLines(const std::string& programFolder, CLibraries& libraries);
