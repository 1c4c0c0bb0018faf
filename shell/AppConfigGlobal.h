#pragma once
// The program's configuration object. Only the shell reads it; lower layers take the settings
// they need from their caller.
class CAppConfig;

extern CAppConfig* g_appConfig;
