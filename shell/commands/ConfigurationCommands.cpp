/*
 * Handles the Configuration menu and its toolbar buttons. The menu entry and the button of the
 * wizard, and of the simple view, go to the same handler. The wizard needs the configuration right
 * and runs the logger-parameter library with settings drawn from the configuration; the two
 * configuration views check no right here. When a view reports a change, the frame reloads the
 * configuration and is given the default period from before the view ran.
 */
#include "shell/commands/ConfigurationCommands.h"

#include "datastore/settings/AppConfig.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/AppContext.h"
#include "shell/commands/FrameServices.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/IconImageList.h"
#include "shell/settings/LibrarySettingsFromConfig.h"

CConfigurationCommands::CConfigurationCommands(IFrameServices& frame, AppContext& context)
    : frame_(frame), context_(context)
{
}

void CConfigurationCommands::Register(CCommandActions& commands)
{
    commands.SetHandler(cmd::kConfigureLoggerWizard, [this] { OnConfigureLoggerWizard(); });
    commands.SetHandler(cmd::kConfigureLoggerButton, [this] { OnConfigureLoggerWizard(); });
    commands.SetHandler(cmd::kConfiguration, [this] { OnConfiguration(); });
    commands.SetHandler(cmd::kConfigurationButton, [this] { OnConfiguration(); });
    commands.SetHandler(cmd::kAdvancedConfiguration, [this] { OnAdvancedConfiguration(); });
}

void CConfigurationCommands::OnConfigureLoggerWizard()
{
    // Rights are read once and used both for the check and as the table passed to the library.
    const Rights rights = context_.UserRights();
    if (!rights.Allows(Rights::Configuration)) return;
    context_.LoggerParams().QuilletWizardUpload(
        frame_.DialogParent(), context_.LibraryBlock(), rights.Table(),
        LoggerParamSettingsFrom(context_.Config(), context_.Words(), context_.Prompts()), &frame_.GetIconList(), 0, 0);
}

// The library edits the configuration object itself, so the default period is remembered
// before it runs.
void CConfigurationCommands::OnConfiguration()
{
    CAppConfig& config = context_.Config();
    // Taken before the view runs, because the view writes into the same configuration object that
    // the period would otherwise be read from.
    const DefaultPeriod before = DefaultPeriod::Of(config.GetSystemSettings());
    // The frame reloads only when the view returns true; a view left without a change leaves the
    // settings as they are.
    if (context_.Configuration().AmbrelDLLDisplayViewSimple(config, context_.LibraryBlock(),
                                                            context_.UserRights().Table(), 0))
        frame_.ReloadConfiguration(before);
}

void CConfigurationCommands::OnAdvancedConfiguration()
{
    CAppConfig& config = context_.Config();
    const DefaultPeriod before = DefaultPeriod::Of(config.GetSystemSettings());
    // The same as the simple view: reload only on a true return, with the period from before.
    if (context_.Configuration().AmbrelDLLDisplayViewAdvanced(config, context_.LibraryBlock(),
                                                              context_.UserRights().Table(), 0))
        frame_.ReloadConfiguration(before);
}
