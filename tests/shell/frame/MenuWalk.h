#pragma once
// The walk over every command item of the main window's menus (each opened once) and toolbars:
// no item is enabled without a handler behind it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <functional>
#include <vector>

#include "shell/frame/CommandActions.h"
#include "shell/frame/MainFrame.h"

inline void ExpectNoEnabledItemWithoutHandler(CMainFrame& frame, const char* when)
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
    for (QMenu* menu : frame.MenuBarPopups()) walk(menu);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) items.push_back(action);
    int commands = 0;
    for (QAction* action : items) {
        bool isCommand = false;
        const int id = action->data().toInt(&isCommand);
        if (!isCommand || !frame.Commands().Find(id)) continue;
        ++commands;
        if (action->isEnabled()) { EXPECT_TRUE(frame.Commands().IsHandled(id)) << when << ": " << id; }
    }
    EXPECT_GT(commands, 100) << when;
}
