#pragma once
// The Help menu and keys: the help pane shown or hidden, and the technical-support dialog.
class AppContext;
class CCommandActions;
class CMainFrame;

class CHelpCommands {
public:
    CHelpCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnToggleHelpBar();
    void OnTechnicalSupport();

private:
    CMainFrame& frame_;
    AppContext& context_;
};
