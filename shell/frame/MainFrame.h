#pragma once
// The main window: menus, toolbars, the status bar with its clock, the numbered graph
// windows in the window area, the menu state and the closing of the program.
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/tables/PaneTable.h"
#include "graphs/window/raster/FontScaleReference.h"
#include "libraries/DataRequest.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrameHost.h"
#include "shell/frame/ChildWindowType.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/DocTemplate.h"
#include "shell/frame/GraphLists.h"
#include "shell/frame/MenuState.h"
#include "shell/frame/OpenWindowRegistry.h"
#include "shell/frame/StatusClock.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/FrameProfileExport.h"
#include "shell/help/OfficeNameList.h"
#include "shell/opening/DataOpener.h"

class AppContext;
class CCommandActions;
class CChildFrame;
class CCommandModules;
class CSpecialCommands;
class CStartupTimes;
class CFontToolBar;
class CGraphToolBar;
class CHelpBar;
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
class QPrinter;
class QTimer;
class QAction;
class QTreeWidget;
class CGraphSeries;
struct ChannelSetup;
struct MenuEntry;
struct SeriesValues;

class CMainFrame : public QMainWindow,
                   public IChildFrameHost,
                   public IFrameServices,
                   public IWindowArea {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 500;
    static constexpr int kWindowMenuWord = 793;

    // The start mode comes from the program's arguments. The end of each phase of the frame's
    // making is marked in `startupTimes` when given.
    CMainFrame(AppContext& context, const std::vector<std::string>& arguments, CStartupTimes* startupTimes = nullptr);
    ~CMainFrame() override;

    AppContext& Context() const { return context_; }
    CCommandActions& Commands() override { return *commands_; }
    // The command modules, one per menu group.
    CCommandModules& Modules() { return *modules_; }
    CTarnelDocTemplate& DocTemplate() { return template_; }
    CIconImageList& GetIconList() override { return *iconList_; }
    QMdiArea* MdiArea() const override { return mdiArea_; }
    CGraphToolBar* GraphToolBar() const { return graphToolBar_; }
    CommandLineMode GetStartMode() const override { return startMode_; }
    QWidget* DialogParent() override { return this; }
    bool IsInteractive() const { return interactive_; }
    // The caption with the logger-parameter library's version.
    void SetCaption(const std::string& loggerLibraryVersion);

    CChildFrame* GetActiveChildFrame() const override;
    IChildView* GetActiveChildView() const override;
    // The active slot of the active graph window, -1 when none.
    int GetCurrentGraphIndex() const;
    CUnitTable* GetActiveUnitTable() const override;

    // Pane 0: word 1015 and the text; null empties it.
    void SetStatusText(const char* text);
    // What every graph window of the frame shares.
    GraphShellLinks GraphLinks();
    CStatusTimes& StatusTimes() { return statusTimes_; }
    const CWordTable& Words() const override;
    QString StatusText() const;
    QString ClockText() const;

    CChildFrame* OnFileNew() override;
    int RegisterOpenWindow(CChildFrame* child, ChildWindowType type) override;
    void ReleaseOpenWindow(ChildWindowType type, int number) override;
    QString GetOpenWindowTitle(ChildWindowType type, int number) const override;
    const OpenWindowRegistry& Registry() const { return registry_; }
    void ArrangeChildWindows();
    const CGraphLists& GraphLists() const override { return *graphLists_; }
    void CloseAllWindows() override;
    void ChildClosed() override;
    bool AskCloseGraphWindow() override;

    void UpdateFrameMenus() override;
    void UpdateViewMenu(int tableMode);
    void UpdateExportMenuTexts();
    void UpdateChannelMenuItems();
    void UpdateActiveWindowType();
    void RefreshSeriesCombo() override;
    MenuStateInput MenuInput() const override;
    const MenuState& CurrentMenuState() const { return menuState_; }
    QMenu* Popup(MenuPopup popup) const;
    const std::vector<QMenu*>& MenuBarPopups() const { return barMenus_; }

    void OnTimer();
    // The copy message of Copy Graph: the active view puts its graph on the clipboard.
    void OnCopyGraphMessage();
    void PollOpenViews();

    void EnterPrintPreview() override;
    void LeavePrintPreview() override;
    QString NextWindowTitle(ChildWindowType type) override;
    bool IsInPrintPreview() const override { return printPreview_; }

    CHelpBar* HelpPane() const { return helpPane_; }
    void ToggleHelpPane() override;
    bool IsHelpShown() const { return helpShown_; }
    const COfficeNameList& OfficeNames() const { return officeNames_; }

    // The tool tip of a toolbar button; nothing keeps the action's own text.
    std::optional<QString> OnToolTipText(int id) const;

    // Opening data into the windows (MainFrameOpening.cpp); the loads themselves are the data
    // opener's.
    static constexpr int kFileRefused = CDataOpener::kFileRefused;
    int OpenFileInWindow(const std::string& path, int32_t fileKind, bool watch, const DataRequest* request,
                         bool readAnnotations) override;
    IChildView* GetTargetView() override;
    int AddGraphToWindow(std::unique_ptr<CGraphSeries> series) override;
    void RefreshCurrentGraph(int installResult) override;
    int PlaceOpenedData(OpenedData opened) override;
    void PlaceOpenedSeries(std::vector<OpenedSeries> series) override;

    // The command line's loads (MainFrameCommandLine.cpp).
    void RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateToolBars();
    void CreateHelpPane();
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
    // The "Move the table" button: the active view's table pane beside or below its graph.
    void OnToggleTablePosition();
    void PlaceWindow();
    // AddGraphToWindow, telling the view and slot the series went to.
    int InstallGraph(std::unique_ptr<CGraphSeries> series, IChildView*& view, int& slot);
    CDataOpener Opener() const;

    AppContext& context_;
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
    COfficeNameList officeNames_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<CStatusClock> clock_;
    MenuState menuState_;

public:
    // Reloads the system and display settings and applies them to every open window; the
    // request takes the default period when it differs from the one given (the settings'
    // own when none is given).
    void ReloadConfiguration();
    void ReloadConfiguration(const DefaultPeriod& before) override;

private:
    void SetUpCommandModules();
    void ShowHelpBar();
    void HideHelpBar();
    const char* Word(int number) const;
    // A word's text as the frame's widgets show it.
    QString Label(int number) const;

    std::unique_ptr<CGraphLists> graphLists_;
    std::unique_ptr<CCommandModules> modules_;
    std::unique_ptr<CFrameProfileExport> profileExport_;  // start mode 12 only
    CFontScaleReference fontReference_;
    CStatusTimes statusTimes_;
};
