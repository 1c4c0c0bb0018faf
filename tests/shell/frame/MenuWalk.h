#pragma once
// The walk over every command item of the main window's menus (each opened once) and toolbars:
// no item is enabled without a handler behind it, and the commands whose work is still open
// stay greyed and unbound.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shell/frame/CommandActions.h"
#include "shell/frame/MainFrame.h"

// The commands not yet built, by the work that builds them. Each piece of work takes its own
// ids out when it lands; the list stays, empty, so that a new command cannot land unbound.
struct OpenCommands {
    const char* owner;
    std::vector<int> ids;
};

inline const std::vector<OpenCommands>& OpenCommandTable()
{
    static const std::vector<OpenCommands> table = {
    };
    return table;
}

// Commands a frame leaves unbound whatever its set-up, and why.
struct UnboundCommand {
    int id;
    const char* reason;
};

inline const std::vector<UnboundCommand>& UnboundByDesign()
{
    static const std::vector<UnboundCommand> table = {
        {57664, "About belongs to the application, which binds it as it makes the frame"},
        {280, "the recent list's placeholder item while the list is empty"},
    };
    return table;
}

inline bool IsOpenCommand(int id)
{
    for (const OpenCommands& open : OpenCommandTable())
        if (std::find(open.ids.begin(), open.ids.end(), id) != open.ids.end()) return true;
    return false;
}

// The command actions of the menu bar (every menu opened once, so that its state is applied)
// and of the toolbars.
inline std::vector<QAction*> FrameCommandActions(CMainFrame& frame)
{
    std::vector<QAction*> items;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                walk(action->menu());
            else
                items.push_back(action);
        }
    };
    for (QMenu* menu : frame.Menus().BarPopups()) walk(menu);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) items.push_back(action);
    return items;
}

// Every enabled command has its handler; the open commands are greyed and unbound.
inline void ExpectNoEnabledItemWithoutHandler(CMainFrame& frame, const char* when)
{
    int commands = 0;
    for (QAction* action : FrameCommandActions(frame)) {
        bool isCommand = false;
        const int id = action->data().toInt(&isCommand);
        if (!isCommand || !frame.Commands().Find(id)) continue;
        ++commands;
        const bool handled = frame.Commands().IsHandled(id);
        if (action->isEnabled()) { EXPECT_TRUE(handled) << when << ": " << id; }
        if (IsOpenCommand(id)) {
            EXPECT_FALSE(handled) << when << ": " << id << " is bound; take it out of the open commands";
            EXPECT_FALSE(action->isEnabled()) << when << ": " << id;
        }
    }
    EXPECT_GT(commands, 100) << when;
}

// The strict half of the walk for a frame set up in full (graph views, the recent list): an
// unbound command of the menus and toolbars is one whose work is still open, or one of the
// few a frame leaves unbound by design.
inline void ExpectEveryUnboundCommandOpen(CMainFrame& frame, const char* when)
{
    for (QAction* action : FrameCommandActions(frame)) {
        bool isCommand = false;
        const int id = action->data().toInt(&isCommand);
        if (!isCommand || !frame.Commands().Find(id) || frame.Commands().IsHandled(id) || IsOpenCommand(id)) continue;
        const auto& byDesign = UnboundByDesign();
        const bool known = std::any_of(byDesign.begin(), byDesign.end(), [id](const UnboundCommand& c) { return c.id == id; });
        EXPECT_TRUE(known) << when << ": " << id << " is unbound; bind it or put it in the open commands";
    }
}
