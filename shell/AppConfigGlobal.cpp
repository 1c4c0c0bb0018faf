/*
 * Defines the configuration pointer; it stays null until something assigns it.
 */
#include "shell/AppConfigGlobal.h"

CAppConfig* g_appConfig = nullptr;
