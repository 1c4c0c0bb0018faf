#pragma once
// The configuration library: the configuration dialogs over the settings the program reads
// and the choice of the data folder. Calls keep the names and argument order the shell links
// against; the shell's context holds ours or a test's scripted one.
#include <cstdint>

class CAppConfig;
class CUserAccounts;

class IConfigLibrary {
public:
    virtual ~IConfigLibrary() = default;

    virtual const char* AmbrelDLLGetVersion() = 0;
    virtual int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts& users, CAppConfig& config) = 0;
    // Each non-zero only when the settings were changed and saved.
    virtual int AmbrelDLLDisplayDatabasePath(CAppConfig& config, void* context, const uint8_t* rights, int reserved) = 0;
    virtual int AmbrelDLLDisplayViewSimple(CAppConfig& config, void* context, const uint8_t* rights, int reserved) = 0;
    virtual int AmbrelDLLDisplayViewAdvanced(CAppConfig& config, void* context, const uint8_t* rights, int reserved) = 0;
};
