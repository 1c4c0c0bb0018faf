/*
 * Binds the Start menu items to a suite launcher that starts another program of the suite by its
 * key. Register lets the launcher set up each item's action, then copies that action's enabled
 * state into the command availability. SetStarter replaces how the launcher starts a program.
 */
#include "shell/commands/StartCommands.h"

#include <QAction>
#include <utility>

#include "datastore/settings/AppConfig.h"
#include "shell/app/AppContext.h"
#include "shell/frame/CommandActions.h"
#include "shell/help/SuiteLauncher.h"

namespace {

// The Start menu's items and the keys of their programs.
constexpr std::pair<int, uint16_t> kStartItems[] = {{32919, 136}, {32920, 137}, {32921, 138}, {32922, 591},
                                                    {32923, 593}, {32924, 146}, {32925, 148}, {32977, 781}};

}  // namespace

CStartCommands::CStartCommands(AppContext& context)
    : words_(context.Words()),
      launcher_(std::make_unique<CSuiteLauncher>(context.Config().GetProgramFolder(), &context.Accounts()))
{
}

CStartCommands::~CStartCommands() = default;

// The starter is moved into the launcher.
void CStartCommands::SetStarter(CSuiteLauncher::Starter starter) { launcher_->SetStarter(std::move(starter)); }

void CStartCommands::Register(CCommandActions& commands)
{
    for (const auto& [id, key] : kStartItems) {
        QAction* action = commands.Action(id);
        // Structured bindings cannot be captured by a lambda before C++20, so key is copied into
        // an init-capture.
        commands.SetHandler(id, [this, key = key] { launcher_->LaunchSiblingByKey(key, true); });
        launcher_->SetSiblingMenuItem(action, key, words_);
        // This is read after SetSiblingMenuItem, so availability follows the enabled state that
        // the launcher set on the action.
        commands.SetAvailable(id, action->isEnabled());
    }
}
