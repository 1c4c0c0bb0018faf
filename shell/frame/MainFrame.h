#pragma once
// The main window: menus, toolbars, the status bar with its clock, the help pane, the numbered
// graph windows in the window area, the menu state and the closing of the program.
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/dialogs/ResultWindows.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/window/raster/FontScaleReference.h"
#include "libraries/DataRequest.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/ChildFrameHost.h"
#include "shell/frame/ChildWindowType.h"
#include "shell/frame/CommandLineMode.h"
#include "shell/frame/DocTemplate.h"
#include "shell/frame/FrameMenus.h"
#include "shell/frame/FrameStatusBar.h"
#include "shell/frame/GraphInstaller.h"
#include "shell/frame/GraphLists.h"
#include "shell/frame/OpenWindowRegistry.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/FrameProfileExport.h"
#include "shell/help/OfficeNameList.h"

class AppContext;
class CCommandActions;
class CChildFrame;
class CCommandModules;
class CStartupTimes;
class CFontToolBar;
class CGraphToolBar;
class CHelpBar;
class CIconImageList;
class CStartToolBar;
class CUnitTable;
class IChildView;
class QMdiArea;
class QTimer;

class CMainFrame : public QMainWindow,
                   public IChildFrameHost,
                   public IFrameServices,
                   public IWindowArea {
    Q_OBJECT
public:
    static constexpr int kTimerInterval = 500;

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
    CFrameMenus& Menus() const { return *menus_; }
    CFrameStatusBar& Status() const { return *status_; }
    CommandLineMode GetStartMode() const override { return startMode_; }
    QWidget* DialogParent() override { return this; }
    bool IsInteractive() const { return interactive_; }

    CChildFrame* GetActiveChildFrame() const override;
    IChildView* GetActiveChildView() const override;
    CUnitTable* GetActiveUnitTable() const override;

    // What every graph window of the frame shares.
    GraphShellLinks GraphLinks();
    const CWordTable& Words() const override;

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
    IGraphPlacement& Placement() override { return *placement_; }

    void UpdateFrameMenus() override;
    void UpdateMenuState() override;
    void RefreshSeriesCombo() override;
    MenuStateInput MenuInput() const override;

    // Each tick of the clock timer: the clock pane, then every open graph window reads its grown
    // data files again, except during print preview.
    void OnTimer();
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

    // The command line's loads (MainFrameCommandLine.cpp).
    void RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments) override;

    // Reloads the system and display settings and applies them to every open window; the
    // request takes the default period when it differs from the one given.
    void ReloadConfiguration(const DefaultPeriod& before) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateToolBars();
    void CreateHelpPane();
    void SetUpCommands();
    void OnChildActivate();
    void ShowHelpBar();
    void HideHelpBar();
    const char* Word(int number) const;

    AppContext& context_;
    CommandLineMode startMode_ = modeInteractive;
    bool interactive_ = true;
    bool printPreview_ = false;
    int savedShowState_ = 0;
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
    CFrameStatusBar* status_ = nullptr;
    std::unique_ptr<CFrameMenus> menus_;
    CHelpBar* helpPane_ = nullptr;
    COfficeNameList officeNames_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<CGraphLists> graphLists_;
    std::unique_ptr<CGraphInstaller> placement_;
    std::unique_ptr<CCommandModules> modules_;
    std::unique_ptr<CFrameProfileExport> profileExport_;  // start mode 12 only
    CFontScaleReference fontReference_;
};
