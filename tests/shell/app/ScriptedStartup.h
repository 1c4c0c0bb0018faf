/*
 * Fake main window and fake libraries for the start-up sequence tests. All four fakes hold a
 * reference to one StartupCalls list owned by the test and append a short tag when start-up
 * reaches a call that matters, so the test can compare the whole order at once. Public fields
 * script what the calls return. The list must outlive every fake, which the fixture ensures by
 * declaring it first.
 */
#pragma once
// Scripted main window and libraries for the start-up tests; each call is recorded in order.
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/StartupFrame.h"

// Every call the start-up makes, in order, noted in the test's list.
using StartupCalls = std::vector<std::string>;

// Records only "menus" and "command line N"; the other frame steps succeed without a trace.
// CreateFrame returns created, and GetCommandLineMode returns mode.
class ScriptedFrame : public IStartupFrame {
public:
    explicit ScriptedFrame(StartupCalls& calls) : calls_(calls) {}

    int mode = 0;
    bool loads = true;
    bool created = true;
    bool CreateFrame() override { return created; }
    bool OpenFirstWindow() override { return true; }
    void ShowAndArrange() override {}
    int GetCommandLineMode() const override { return mode; }
    void UpdateFrameMenus() override { calls_.push_back("menus"); }
    // The mode number goes into the tag so a test can tell which mode start-up passed on. The
    // result is loads, which a test sets false to see the whole Run give false.
    bool RunCommandLine(int m, const std::vector<std::string>&) override
    {
        calls_.push_back("command line " + std::to_string(m));
        return loads;
    }
    QWidget* Window() override { return nullptr; }
    const IIconList* Icons() const override { return nullptr; }

private:
    StartupCalls& calls_;
};

class StartupDataChoice : public IDataChoiceLibrary {
public:
    explicit StartupDataChoice(StartupCalls& calls) : calls_(calls) {}

    // The value the database initialise call returns; a test sets it to 0 to make start-up ask for
    // the database path.
    int databaseOpens = 1;
    const char* PyxorDLLGetVersion() override { return "s"; }
    int PyxorDLLInitialiseDatabase(void*, const uint8_t*, const DataChoiceSettings&) override
    {
        calls_.push_back("database");
        return databaseOpens;
    }
    int PyxorDLLViewDataSelect(QWidget*, void*, const uint8_t*, const DataChoiceSettings&, const IIconList*, int, DataRequestKind*,
                               DataRequestResult*, DataRequest*, int, int, int, int) override { return 0; }
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, const IIconList*,
                                          int, int, int*, std::string*) override { return 0; }
    int PyxorDLLFunctionSetLookupSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, int, int, int, int*,
                                        std::string*) override { return 0; }

private:
    StartupCalls& calls_;
};

class StartupConfig : public IConfigLibrary {
public:
    explicit StartupConfig(StartupCalls& calls) : calls_(calls) {}

    // The answer from the database path dialog; in the sequence test 1 makes the configuration
    // read again from tessik.cfg, and 0 keeps it as it is in memory.
    int pathAnswer = 0;
    // Starts at 0xFF, so a 0 here can only have been read from the configuration when the path was
    // asked.
    uint8_t siteCodeFormSeen = 0xFF;
    const char* AmbrelDLLGetVersion() override { return "s"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig&) override
    {
        calls_.push_back("user database");
        return 1;
    }
    int AmbrelDLLDisplayDatabasePath(CAppConfig& config, void*, const uint8_t*, int) override
    {
        calls_.push_back("database path");
        // Notes the site code form at the moment the path is asked, then changes the units system
        // in memory only. A later check of that value shows whether start-up reloaded the
        // configuration afterwards.
        siteCodeFormSeen = config.GetSystemSettings().U8(SystemSettings::kSiteCodeForm);
        config.GetSystemSettings().SetU8(SystemSettings::kUnitsSystem, 2);  // not saved
        return pathAnswer;
    }
    int AmbrelDLLDisplayViewSimple(CAppConfig&, void*, const uint8_t*, int) override { return 0; }
    int AmbrelDLLDisplayViewAdvanced(CAppConfig&, void*, const uint8_t*, int) override { return 0; }

private:
    StartupCalls& calls_;
};

class StartupLoggerParams : public ILoggerParamLibrary {
public:
    explicit StartupLoggerParams(StartupCalls& calls) : calls_(calls) {}

    const char* QuilletDLLGetVersion() override { return "s"; }
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams*,
                                int, int) override { return 0; }
    int QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*,
                                               std::string, int32_t) override { return 0; }
    // The only logger call that is recorded; its tag closes the call list of every start-up that
    // gets this far.
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        calls_.push_back("upload check");
        return 0;
    }

private:
    StartupCalls& calls_;
};

