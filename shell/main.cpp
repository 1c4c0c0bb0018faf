// Tarnel: the program's entry.
#include <QApplication>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "shell/AppConfigGlobal.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/frame/MainFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_wordTable = new CWordTable();
    g_wordTable->Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    g_appConfig = new CAppConfig();
    g_appConfig->Initialise();
    g_appConfig->ResetDisplaySettings();
    g_userAccounts = new CUserAccounts();

    int result = 0;
    {
        CMainFrame frame(std::vector<std::string>(argv, argv + argc));
        frame.OnFileNew();
        frame.show();
        frame.ArrangeChildWindows();
        frame.UpdateFrameMenus();
        result = app.exec();
    }
    delete g_wordTable;
    g_wordTable = nullptr;
    delete g_appConfig;
    g_appConfig = nullptr;
    delete g_userAccounts;
    g_userAccounts = nullptr;
    return result;
}
