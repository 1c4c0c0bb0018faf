#pragma once
// The Help menu and keys: the help pane shown or hidden, and the technical-support dialog.
class AppContext;
class CCommandActions;
class IFrameServices;

class CHelpCommands {
public:
    CHelpCommands(IFrameServices& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnToggleHelpBar();
    void OnTechnicalSupport();

private:
    IFrameServices& frame_;
    AppContext& context_;
};
