#pragma once
// Scripted main window and libraries for the start-up tests; each call is recorded in order.
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/StartupFrame.h"

// Every call the start-up makes, in order.
inline std::vector<std::string> g_calls;

class ScriptedFrame : public IStartupFrame {
public:
    int mode = 0;
    bool loads = true;
    bool created = true;
    bool CreateFrame() override { return created; }
    bool OpenFirstWindow() override { return true; }
    void ShowAndArrange() override {}
    int GetCommandLineMode() const override { return mode; }
    void UpdateFrameMenus() override { g_calls.push_back("menus"); }
    bool RunCommandLine(int m, const std::vector<std::string>&) override
    {
        g_calls.push_back("command line " + std::to_string(m));
        return loads;
    }
    QWidget* Window() override { return nullptr; }
    const IIconList* Icons() const override { return nullptr; }
};

class StartupDataChoice : public IDataChoiceLibrary {
public:
    int databaseOpens = 1;
    const char* PyxorDLLGetVersion() override { return "s"; }
    int PyxorDLLInitialiseDatabase(void*, const uint8_t*, CAppConfig&) override
    {
        g_calls.push_back("database");
        return databaseOpens;
    }
    int PyxorDLLViewDataSelect(QWidget*, void*, const uint8_t*, CAppConfig&, const IIconList*, int, DataRequestKind*,
                               DataRequestResult*, DataRequest*, int, int, int, int) override { return 0; }
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char*, CAppConfig&, const IIconList*,
                                          int, int, int*, std::string*) override { return 0; }
    int PyxorDLLFunctionSetLookupSelect(QWidget*, void*, const uint8_t*, const char*, CAppConfig&, int, int, int, int*,
                                        std::string*) override { return 0; }
};

class StartupConfig : public IConfigLibrary {
public:
    int pathAnswer = 0;
    uint8_t siteCodeFormSeen = 0xFF;
    const char* AmbrelDLLGetVersion() override { return "s"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig&) override
    {
        g_calls.push_back("user database");
        return 1;
    }
    int AmbrelDLLDisplayDatabasePath(CAppConfig& config, void*, const uint8_t*, int) override
    {
        g_calls.push_back("database path");
        siteCodeFormSeen = config.GetSystemSettings().U8(SystemSettings::kSiteCodeForm);
        config.GetSystemSettings().SetU8(SystemSettings::kUnitsSystem, 2);  // not saved
        return pathAnswer;
    }
    int AmbrelDLLDisplayViewSimple(CAppConfig&, void*, const uint8_t*, int) override { return 0; }
    int AmbrelDLLDisplayViewAdvanced(CAppConfig&, void*, const uint8_t*, int) override { return 0; }
};

class StartupLoggerParams : public ILoggerParamLibrary {
public:
    const char* QuilletDLLGetVersion() override { return "s"; }
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams*,
                                int, int) override { return 0; }
    int QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*,
                                               std::string, int32_t) override { return 0; }
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        g_calls.push_back("upload check");
        return 0;
    }
};

