#pragma once
// One QAction per command id, shared by the menus, toolbars and accelerators. An action is
// enabled only when it has a handler and the menu state allows it.
#include <QObject>
#include <functional>
#include <map>
#include <set>

#include "shell/frame/MenuState.h"

class QAction;

class CCommandActions : public QObject {
    Q_OBJECT
public:
    explicit CCommandActions(QObject* parent);

    // The command's action, made on first use and greyed until it has a handler.
    QAction* Action(int id);
    QAction* Find(int id) const;
    void SetHandler(int id, std::function<void()> handler);
    void RemoveHandler(int id);
    bool IsHandled(int id) const { return handlers_.count(id) != 0; }
    // A command whose target is missing (a program not installed) stays greyed.
    void SetAvailable(int id, bool available);
    // Gives every action its state: enabled when handled and allowed, its check mark and text.
    void Apply(const MenuState& state);
    const std::map<int, QAction*>& Actions() const { return actions_; }

private:
    void Run(int id);

    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::set<int> unavailable_;
    MenuState state_;
};
