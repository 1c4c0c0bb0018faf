// Tarnel: the program's entry.
#include <QApplication>
#include <string>
#include <vector>

#include "shell/app/MainFrameStartup.h"
#include "shell/app/TarnelApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CTarnelApp app(std::vector<std::string>(argv, argv + argc), MainFrameFactory());
    if (!app.InitInstance()) return app.ExitCode();
    return QApplication::exec();
}
