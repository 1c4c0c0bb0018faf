/*
 * Builds the menu bar from the menu table for the start mode. Each item is the shared command
 * action for its id, so item state comes from CCommandActions, while this class enables whole
 * pop-ups by MenuState key and the whole bar at once. Pop-ups with a state key are kept for Apply
 * and Popup, and each time the Window menu opens, it rebuilds a numbered list of the open graph
 * windows.
 */
#include "shell/frame/FrameMenus.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"
#include "shell/commands/FrameServices.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/ItemIcons.h"
#include "shell/frame/MenuTable.h"

namespace {

constexpr int kHelpShownBitmap = 394;  // Help Topics while the help pane shows

}  // namespace

CFrameMenus::CFrameMenus(QMenuBar& bar, IFrameServices& frame, QMdiArea& area, const CWordTable& words,
                         int startMode, std::function<void()> aboutToShow)
    : frame_(frame), area_(area), words_(words)
{
    for (const MenuEntry& entry : MenuBarTable(startMode)) {
        QMenu* menu = bar.addMenu(BytesToQString(MenuText(entry, words_)));
        menu->setObjectName(QStringLiteral("menu%1").arg(entry.word));
        Fill(*menu, entry.entries);
        // Only menus with a state key are recorded; a later menu with the same key replaces the
        // earlier one.
        if (entry.state) popups_[*entry.state] = menu;
        QObject::connect(menu, &QMenu::aboutToShow, menu, aboutToShow);
        if (entry.word == kWindowMenuWord) {
            windowMenu_ = menu;
            // This is connected after the caller's callback, so the window list is rebuilt after
            // that callback has run.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { ListWindows(); });
        }
        barMenus_.push_back(menu);
    }
}

void CFrameMenus::Fill(QMenu& menu, const std::vector<MenuEntry>& entries)
{
    CCommandActions& commands = frame_.Commands();
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::separator:
            menu.addSeparator();
            break;
        case MenuEntry::popup: {
            QMenu* sub = menu.addMenu(BytesToQString(MenuText(entry, words_)));
            sub->setObjectName(QStringLiteral("menu%1").arg(entry.word));
            if (entry.bitmap) sub->setIcon(MenuBitmapIcon(entry.bitmap));
            if (entry.state) popups_[*entry.state] = sub;
            // Nested pop-ups are filled by the same rules, to any depth.
            Fill(*sub, entry.entries);
            break;
        }
        case MenuEntry::item: {
            // An id that appears in several menus shares one action, so the last entry's text and
            // icon are what every menu shows.
            QAction* action = commands.Action(entry.id);
            // These three items have their text formatted with word 1235 as the argument.
            const bool namesTable = entry.id == cmd::kExportDataTable || entry.id == cmd::kOpenTableAsCsv ||
                                    entry.id == cmd::kOpenTableAsText;
            const std::string text = MenuText(entry, words_);
            action->setText(BytesToQString(namesTable ? FormatText(text, {words_.GetText(1235)}) : text));
            if (entry.bitmap)
                action->setIcon(MenuBitmapIcon(entry.bitmap, entry.id == cmd::kHelpTopics ? kHelpShownBitmap : 0));
            menu.addAction(action);
            break;
        }
        }
    }
}

void CFrameMenus::ListWindows()
{
    // The previous list, separator included, is removed and deleted before the new one is built.
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        delete action;
    }
    windowListActions_.clear();
    QMdiArea* area = &area_;
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    // With no windows, not even the separator is added.
    if (windows.isEmpty()) return;
    windowListActions_.push_back(windowMenu_->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        auto* child = qobject_cast<CChildFrame*>(window);
        // Closing windows are skipped without using a number, so three windows with the middle one
        // closing are listed as 1 and 2.
        if (!child || child->IsClosing()) continue;
        QAction* action = windowMenu_->addAction(QString::fromStdString(EntryNumberText(number++)) + QLatin1Char(' ') +
                                                 child->windowTitle());
        action->setCheckable(true);
        action->setChecked(child == frame_.GetActiveChildFrame());
        // The connection uses the area as its context, so it ends when the area is destroyed.
        QObject::connect(action, &QAction::triggered, area, [area, child] { area->setActiveSubWindow(child); });
        windowListActions_.push_back(action);
    }
}

void CFrameMenus::Apply(const MenuState& state)
{
    state_ = state;
    // Only pop-ups are enabled here; their items follow the state that CCommandActions applies.
    for (auto& [popup, menu] : popups_) menu->menuAction()->setEnabled(state_.PopupEnabled(popup));
}

void CFrameMenus::EnableBar(bool enabled)
{
    for (QMenu* menu : barMenus_) menu->menuAction()->setEnabled(enabled);
}

QMenu* CFrameMenus::Popup(MenuPopup popup) const
{
    auto it = popups_.find(popup);
    return it == popups_.end() ? nullptr : it->second;
}
