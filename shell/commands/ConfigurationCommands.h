#pragma once
// The Configuration menu: the logger set-up wizard and the configuration library's two views,
// after which the frame reloads the settings.
class AppContext;
class CCommandActions;
class CMainFrame;

class CConfigurationCommands {
public:
    CConfigurationCommands(CMainFrame& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnConfigureLoggerWizard();
    void OnConfiguration();
    void OnAdvancedConfiguration();

private:
    CMainFrame& frame_;
    AppContext& context_;
};
