#pragma once
// What the shell shares between the application, the main frame and the command modules: the
// configuration, the accounts and their rights, the word table, the prompts and the four
// libraries. Only the shell holds it; lower layers take the one service or settings they use.
#include "datastore/users/Rights.h"

class CAppConfig;
class CLibraries;
class CUserAccounts;
class CWordTable;
class IConfigLibrary;
class IDataChoiceLibrary;
class ILoggerParamLibrary;
class IPrompts;
class ITransducerLibrary;

class AppContext {
public:
    AppContext(CAppConfig& config, CUserAccounts& accounts, const CWordTable& words, IPrompts& prompts,
               CLibraries& libraries)
        : config_(config), accounts_(accounts), words_(words), prompts_(prompts), libraries_(libraries)
    {
    }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    CAppConfig& Config() const { return config_; }
    CUserAccounts& Accounts() const { return accounts_; }
    Rights UserRights() const { return Rights(accounts_); }
    const CWordTable& Words() const { return words_; }
    IPrompts& Prompts() const { return prompts_; }

    // The libraries in force: ours, or the stand-ins the context was made with.
    IDataChoiceLibrary& DataChoice() const;
    IConfigLibrary& Configuration() const;
    ITransducerLibrary& Transducers() const;
    ILoggerParamLibrary& LoggerParams() const;
    // The block the shell hands to every library call.
    void* LibraryBlock() const;

private:
    CAppConfig& config_;
    CUserAccounts& accounts_;
    const CWordTable& words_;
    IPrompts& prompts_;
    CLibraries& libraries_;
};
