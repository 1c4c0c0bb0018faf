#pragma once
// The commands of the Special menu that build new graphs from the active one and show them in
// a window of their own.
class AppContext;
class CCommandActions;
class CMainFrame;

class CSpecialCommands {
public:
    CSpecialCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    // The pipe test on the active slot; its report goes with a copy of the series into a new
    // pipe-test window shown in the Report table mode.
    void OnPipeTest();

private:
    CMainFrame& frame_;
    AppContext& context_;
};
