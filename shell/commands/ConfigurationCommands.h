#pragma once
// The Configuration menu: the logger set-up wizard and the configuration library's two views,
// after which the frame reloads the settings.
class AppContext;
class CCommandActions;
class IFrameServices;

class CConfigurationCommands {
public:
    CConfigurationCommands(IFrameServices& frame, AppContext& context);

    void Register(CCommandActions& commands);

    void OnConfigureLoggerWizard();
    void OnConfiguration();
    void OnAdvancedConfiguration();

private:
    IFrameServices& frame_;
    AppContext& context_;
};
