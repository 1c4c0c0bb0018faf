#pragma once
// The Start menu: the suite's other programs, each item greyed when its program is not
// installed.
#include <memory>

class AppContext;
class CCommandActions;
class CSuiteLauncher;

class CStartCommands {
public:
    explicit CStartCommands(AppContext& context);
    ~CStartCommands();

    void Register(CCommandActions& commands);

private:
    std::unique_ptr<CSuiteLauncher> launcher_;
};
