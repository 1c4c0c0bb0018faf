#pragma once
// What the command modules ask of the main window: the active graph window and its view, the
// unit table of its document, the parent of their dialogs, and the menus brought up to date.
// The main window implements it; tests give a fake.
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/MenuState.h"

class CChildFrame;
class CCommandActions;
class CGraphLists;
class CIconImageList;
class CUnitTable;
class IChildView;
class QWidget;
struct DefaultPeriod;

class IFrameServices {
public:
    virtual ~IFrameServices() = default;

    // The parent of the commands' dialogs.
    virtual QWidget* DialogParent() = 0;
    virtual CChildFrame* GetActiveChildFrame() const = 0;
    virtual IChildView* GetActiveChildView() const = 0;
    // The unit table of the active window's document, null when none is open.
    virtual CUnitTable* GetActiveUnitTable() const = 0;
    virtual CIconImageList& GetIconList() = 0;
    virtual CCommandActions& Commands() = 0;
    // The open windows' graphs as the graph-choice dialogs offer them.
    virtual const CGraphLists& GraphLists() const = 0;
    virtual CommandLineMode GetStartMode() const = 0;
    // What the menu state is computed from: the active window, its series and the rights.
    virtual MenuStateInput MenuInput() const = 0;
    // The menus, toolbars and status after a command changed what they show, the active
    // window's type following its series first.
    virtual void UpdateFrameMenus() = 0;
    // The menus, toolbars and tool tips from the menu state of the active window as it is.
    virtual void UpdateMenuState() = 0;
    // The series combo of the graph toolbar filled again from the active view.
    virtual void RefreshSeriesCombo() = 0;
    // The system and display settings read again and applied to every open window; the
    // data-choice request takes the default period when it differs from `before`.
    virtual void ReloadConfiguration(const DefaultPeriod& before) = 0;
    virtual void ToggleHelpPane() = 0;
};
