// Tarnel: the program's entry.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "shell/app/MainFrameStartup.h"
#include "shell/app/StartupTimes.h"
#include "shell/app/TarnelApp.h"

int main(int argc, char** argv)
{
    // Timing counts from process start, so "program loaded" covers the time before main.
    CStartupTimes startupTimes = CStartupTimes::SinceProcessStart();
    startupTimes.Mark("program loaded");
    QApplication application(argc, argv);
    startupTimes.Mark("platform");
    CTarnelApp app(std::vector<std::string>(argv, argv + argc), MainFrameFactory(), nullptr, {}, &startupTimes);
    // When InitInstance returns false, the app's exit code is returned without entering the event
    // loop.
    const bool run = app.InitInstance();
    // Times go to stderr only when the environment variable passes StartupTimesWanted.
    if (StartupTimesWanted(std::getenv("TARNEL_STARTUP_TIMES"))) {
        if (run) {
            // The paints the start left queued put the first frame on screen.
            QCoreApplication::processEvents();
            startupTimes.Mark("first frame");
        }
        startupTimes.Print(std::cerr);
    }
    if (!run) return app.ExitCode();
    return QApplication::exec();
}
