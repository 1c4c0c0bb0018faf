#pragma once
// The main window's menu bar: its popups built from the menu table with their word texts,
// the open windows listed under the Window menu's commands, and the popups enabled by the
// menu state last applied.
#include <functional>
#include <map>
#include <vector>

#include "shell/frame/MenuState.h"

class CCommandActions;
class CWordTable;
class IFrameServices;
class QAction;
class QMenu;
class QMdiArea;
class QMenuBar;
struct MenuEntry;

class CFrameMenus {
public:
    static constexpr int kWindowMenuWord = 793;

    // Fills the bar from the menu table of the start mode; `aboutToShow` runs before any of
    // its popups opens.
    CFrameMenus(QMenuBar& bar, IFrameServices& frame, QMdiArea& area, const CWordTable& words, int startMode,
                std::function<void()> aboutToShow);

    // Enables the popups as the state says and keeps it.
    void Apply(const MenuState& state);
    const MenuState& Current() const { return state_; }
    // Print preview greys every popup of the bar; its end enables them again.
    void EnableBar(bool enabled);
    QMenu* Popup(MenuPopup popup) const;
    const std::vector<QMenu*>& BarPopups() const { return barMenus_; }

private:
    void Fill(QMenu& menu, const std::vector<MenuEntry>& entries);
    // The open windows below the Window menu's commands, the active one checked.
    void ListWindows();

    IFrameServices& frame_;
    QMdiArea& area_;
    const CWordTable& words_;
    std::vector<QMenu*> barMenus_;
    std::map<MenuPopup, QMenu*> popups_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowListActions_;
    MenuState state_;
};
