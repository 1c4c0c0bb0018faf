#pragma once
// What the start-up needs of the main window: the frame is made, shown and asked to run the
// start mode's command line through this, so the start-up runs on its own in tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppContext;
class CStartupTimes;
class IIconList;
class QWidget;

class IStartupFrame {
public:
    virtual ~IStartupFrame() = default;

    // Registers the document template and creates the main window; false when either failed.
    virtual bool CreateFrame() = 0;
    // The first, empty graph window; false when it could not be made.
    virtual bool OpenFirstWindow() = 0;
    // Shows the main window and arranges its children.
    virtual void ShowAndArrange() = 0;
    // The start mode the frame parsed from the arguments.
    virtual int GetCommandLineMode() const = 0;
    virtual void UpdateFrameMenus() = 0;
    // Runs the start mode's command line, brings the menus up to date and lays the frame out;
    // true when the active graph window then shows a series.
    virtual bool RunCommandLine(int mode, const std::vector<std::string>& arguments) = 0;
    virtual QWidget* Window() = 0;
    virtual const IIconList* Icons() const = 0;
};

// What the application hands the main window it has made: the shared services, the program's
// arguments, its About box and, when measured, the start-up's phase times.
struct StartupFrameServices {
    AppContext& context;
    const std::vector<std::string>& arguments;
    std::function<void()> showAbout;
    CStartupTimes* startupTimes = nullptr;
};

// Makes the main window when the start-up asks for it.
using StartupFrameFactory = std::function<std::unique_ptr<IStartupFrame>(const StartupFrameServices& services)>;
