#pragma once
// The globals a frame test installs, deleted again once its main window is gone.
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/AppConfigGlobal.h"

// The configuration and the user store.
inline void DeleteConfigAndUsers()
{
    delete g_appConfig;
    g_appConfig = nullptr;
    delete g_userAccounts;
    g_userAccounts = nullptr;
}

// The same and the word table the test made.
inline void DeleteFrameGlobals()
{
    delete g_wordTable;
    g_wordTable = nullptr;
    DeleteConfigAndUsers();
}
