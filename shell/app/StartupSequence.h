#pragma once
// The start-up from the logon on: the logon dialog, the rights, the data-choice database, the
// start mode's command line and the upload check, in that order, through the given
// libraries, words and prompts.
#include <string>
#include <vector>

class CAppConfig;
class CLibraries;
class CStartupTimes;
class CUserAccounts;
class CWordTable;
class IPrompts;
class IStartupFrame;

struct StartupContext {
    CAppConfig& config;
    const CWordTable& words;
    IPrompts& prompts;
    CUserAccounts& users;
    CLibraries& libraries;
    IStartupFrame& frame;
    std::vector<std::string> arguments;
    void* libraryContext = nullptr;
    std::string picturePath;  // "splash.bmp"
    CStartupTimes* startupTimes = nullptr;  // marks the end of each phase when given
};

// Start modes that open nothing at start-up.
bool IsInteractiveMode(int mode);

class CStartupSequence {
public:
    explicit CStartupSequence(StartupContext context);

    // True when the program goes on to run.
    bool Run();

    // What the run did, for those who must know why it ended.
    bool LogonShown() const { return logonShown_; }
    // A start mode that names data loaded none.
    bool LoadedNothing() const { return loadedNothing_; }

private:
    // The logon and the rights; false ends the program.
    bool LogOn();
    void OpenDataChoiceDatabase();
    const uint8_t* Rights() const;
    void EndPhase(const char* phase);

    StartupContext context_;
    bool logonShown_ = false;
    bool loggedOn_ = false;
    bool loadedNothing_ = false;
};
