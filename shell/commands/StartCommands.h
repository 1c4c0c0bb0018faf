#pragma once
// The Start menu: the suite's other programs, each item greyed when its program is not
// installed.
#include <memory>

#include "shell/help/SuiteLauncher.h"

class AppContext;
class CCommandActions;
class CWordTable;

class CStartCommands {
public:
    explicit CStartCommands(AppContext& context);
    ~CStartCommands();

    void Register(CCommandActions& commands);
    // What starts a found program; by default a detached process.
    void SetStarter(CSuiteLauncher::Starter starter);

private:
    const CWordTable& words_;
    std::unique_ptr<CSuiteLauncher> launcher_;
};
