/*
 * Keeps one QAction per command id and sets each action's enabled state from three things: whether
 * a handler is set, whether the id is marked unavailable, and the last MenuState applied. Each
 * change to one of these recomputes the affected action, and Run checks all three again when the
 * action fires, so a handler runs only for a command enabled at that moment.
 */
#include "shell/frame/CommandActions.h"

#include <QAction>

#include "libraries/GuiText.h"

CCommandActions::CCommandActions(QObject* parent) : QObject(parent) {}

QAction* CCommandActions::Action(int id)
{
    if (QAction* found = Find(id)) return found;
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
    // New actions start greyed; SetHandler, SetAvailable or Apply enables them.
    action->setEnabled(false);
    // The trigger goes through Run rather than to a handler directly, so replacing a handler needs
    // no new connection.
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    actions_[id] = action;
    return action;
}

QAction* CCommandActions::Find(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CCommandActions::SetHandler(int id, std::function<void()> handler)
{
    handlers_[id] = std::move(handler);
    Action(id)->setEnabled(unavailable_.count(id) == 0 && state_.Enabled(id));
}

void CCommandActions::SetAvailable(int id, bool available)
{
    if (available)
        unavailable_.erase(id);
    else
        unavailable_.insert(id);
    Action(id)->setEnabled(IsHandled(id) && available && state_.Enabled(id));
}

void CCommandActions::RemoveHandler(int id)
{
    handlers_.erase(id);
    if (QAction* action = Find(id)) action->setEnabled(false);
}

void CCommandActions::Apply(const MenuState& state)
{
    state_ = state;
    for (auto& [id, action] : actions_) {
        action->setEnabled(IsHandled(id) && unavailable_.count(id) == 0 && state.Enabled(id));
        auto item = state.items.find(id);
        if (item == state.items.end()) continue;
        // An item that gives a check state makes the action checkable; an item without one leaves
        // it as it was.
        if (item->second.checked) {
            action->setCheckable(true);
            action->setChecked(*item->second.checked);
        }
        if (item->second.text) action->setText(BytesToQString(*item->second.text));
    }
}

void CCommandActions::Run(int id)
{
    // A handler may be removed or the state changed between the click and here.
    auto it = handlers_.find(id);
    if (it == handlers_.end() || unavailable_.count(id) || !state_.Enabled(id)) return;
    // The handler is copied before the call, so it lives on even if it removes or replaces its own
    // entry.
    const std::function<void()> handler = it->second;
    handler();
}
