#pragma once
// The globals a frame test installs, deleted again once its main window is gone.
#include <memory>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/AppConfigGlobal.h"
#include "shell/app/AppContext.h"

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

// A context over the globals the test installed and the prompts in force.
inline std::unique_ptr<AppContext> GlobalsContext()
{
    return std::make_unique<AppContext>(*g_appConfig, *g_userAccounts, *g_wordTable, Prompts());
}
