#pragma once
// The main window: menus, toolbars, the status bar with its clock, the numbered graph
// windows in the window area, the menu state and the closing of the program.
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/frame/ChildWindowType.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/DocTemplate.h"
#include "shell/frame/MenuState.h"
#include "shell/frame/OpenWindowRegistry.h"
#include "shell/frame/StatusClock.h"
#include "shell/help/OfficeNameList.h"
#include "libraries/DataRequest.h"
#include "shell/frame/DefaultPeriod.h"

class CCommandActions;
class CChildFrame;
class CFontToolBar;
class CGraphToolBar;
class CHelpBar;
class CSuiteLauncher;
class CIconImageList;
class CStartToolBar;
class CUnitTable;
class IChildView;
class QComboBox;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QAction;
class QTreeWidget;
struct ChannelSetup;
struct MenuEntry;
struct SeriesValues;

// One open graph in the lists the graph-choice dialogs offer.
struct GraphListNode {
    CChildFrame* child = nullptr;
    int slot = -1;
    const SeriesValues* values = nullptr;
    const ChannelSetup* channel = nullptr;
    std::string unitsText;
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 500;
    static constexpr int kIconListGraphImage = 25;
    static constexpr int kWindowMenuWord = 793;

    // The start mode comes from the program's arguments.
    explicit CMainFrame(const std::vector<std::string>& arguments, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CCommandActions& Commands() { return *commands_; }
    CTarnelDocTemplate& DocTemplate() { return template_; }
    CIconImageList& GetIconList() { return *iconList_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    CGraphToolBar* GraphToolBar() const { return graphToolBar_; }
    CommandLineMode GetStartMode() const { return startMode_; }
    bool IsInteractive() const { return interactive_; }
    // The caption with the logger-parameter library's version.
    void SetCaption(const std::string& loggerLibraryVersion);

    CChildFrame* GetActiveChildFrame() const;
    IChildView* GetActiveChildView() const;
    // The active slot of the active graph window, -1 when none.
    int GetCurrentGraphIndex() const;
    CUnitTable* GetActiveUnitTable() const;

    // Pane 0: word 1015 and the text; null empties it.
    void SetStatusText(const char* text);
    QString StatusText() const;
    QString ClockText() const;

    // A new empty graph window; the windows are arranged except after the first.
    CChildFrame* OnFileNew();
    int RegisterOpenWindow(CChildFrame* child, ChildWindowType type);
    void ReleaseOpenWindow(ChildWindowType type, int number);
    QString GetOpenWindowTitle(ChildWindowType type, int number) const;
    const OpenWindowRegistry& Registry() const { return registry_; }
    void ArrangeChildWindows();
    bool AnyGraphOpen() const;
    std::vector<GraphListNode> ListGraphsOfType(ChildWindowType type) const;
    std::vector<GraphListNode> ListGraphsOfActiveWindow() const;
    // Rows whose item data is the node's index in the list.
    void FillGraphList(QTreeWidget& list, const std::vector<GraphListNode>& nodes, bool withTitle) const;
    void FillGraphCombo(QComboBox& combo, const std::vector<GraphListNode>& nodes) const;
    // Items whose data is the child frame (a QObject pointer).
    void FillWindowCombo(QComboBox& combo, ChildWindowType type, bool alsoEmpty, bool clear) const;
    // Closes every graph window through its own close, without the close question.
    void CloseAllWindows();
    // A child frame accepted its close.
    void ChildClosed();

    void UpdateFrameMenus();
    void UpdateViewMenu(int tableMode);
    void UpdateExportMenuTexts();
    void UpdateChannelMenuItems();
    void UpdateActiveWindowType();
    void RefreshSeriesCombo();
    MenuStateInput MenuInput() const;
    const MenuState& CurrentMenuState() const { return menuState_; }
    QMenu* Popup(MenuPopup popup) const;
    const std::vector<QMenu*>& MenuBarPopups() const { return barMenus_; }

    void OnTimer();
    // The copy message of Copy Graph: the active view puts its graph on the clipboard.
    void OnCopyGraphMessage();
    void PollOpenViews();

    void EnterPrintPreview();
    void LeavePrintPreview();
    bool IsInPrintPreview() const { return printPreview_; }

    CHelpBar* HelpPane() const { return helpPane_; }
    void ShowHelpBar();
    void HideHelpBar();
    void OnToggleHelpBar();
    bool IsHelpShown() const { return helpShown_; }
    void OnTechnicalSupport();
    const COfficeNameList& OfficeNames() const { return officeNames_; }

    // The tool tip of a toolbar button; nothing keeps the action's own text.
    std::optional<QString> OnToolTipText(int id) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateToolBars();
    void CreateHelpPane();
    void SetUpStartItems();
    void SetUpStatusBar();
    void BuildMenus();
    void FillMenu(QMenu& menu, const std::vector<MenuEntry>& entries);
    // The open windows below the Window menu's commands, the active one checked.
    void FillWindowList();
    void SetUpCommands();
    void ApplyMenuState();
    void OnChildActivate();
    void OnDataViewChosen(int index);
    void OnSeriesChosen(int index);
    void ShowTableMode(int mode);
    void OnCloseAll();
    void TileWindows(bool horizontal);
    void PlaceWindow();

    CommandLineMode startMode_ = modeInteractive;
    bool interactive_ = true;
    bool printPreview_ = false;
    int savedShowState_ = 0;
    bool hasGraphs_ = false;
    bool helpShown_ = true;
    bool firstFileNewPending_ = true;
    bool destroying_ = false;
    std::unique_ptr<CIconImageList> iconList_;
    CCommandActions* commands_ = nullptr;
    CTarnelDocTemplate template_;
    OpenWindowRegistry registry_;
    QMdiArea* mdiArea_ = nullptr;
    CStartToolBar* startToolBar_ = nullptr;
    CGraphToolBar* graphToolBar_ = nullptr;
    CFontToolBar* fontToolBar_ = nullptr;
    std::vector<QMenu*> barMenus_;
    std::map<MenuPopup, QMenu*> popups_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowListActions_;
    QLabel* labelPane_ = nullptr;
    QLabel* clockPane_ = nullptr;
    CHelpBar* helpPane_ = nullptr;
    std::unique_ptr<CSuiteLauncher> launcher_;
    COfficeNameList officeNames_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<CStatusClock> clock_;
    MenuState menuState_;

    // Configuration and logger set-up commands (MainFrameConfigCommands.cpp).
public:
    void OnConfigureLoggerWizard();
    void OnConfiguration();
    void OnAdvancedConfiguration();
    // Reloads the system and display settings and applies them to every open window; the
    // request takes the default period when it differs from the one given (the settings'
    // own when none is given).
    void ReloadConfiguration();
    void ReloadConfiguration(const DefaultPeriod& before);
    const DataRequest& GetDataRequest() const { return request_; }

private:
    void BindConfigurationCommands();
    DataRequest request_;
};
