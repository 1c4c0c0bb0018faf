#pragma once
// The File menu's New, Exit and Open Temporary Manual File (the data file "T0001001" of the
// data folder in the target window).
class AppContext;
class CCommandActions;
class CMainFrame;

class CFileCommands {
public:
    CFileCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnOpenTemporaryManualFile();

private:
    CMainFrame& frame_;
    AppContext& context_;
};
