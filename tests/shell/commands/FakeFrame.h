/*
 * Stands in for the main window in command-module tests, implementing the frame services, the
 * window area and graph placement in one object that hands out itself. Calls that would change the
 * frame only push a short text onto `log`, so a test checks which services a command used, and in
 * what order, by comparing that log. The public fields set what the queries return: the active and
 * target views, the start mode and the channel count an open reports.
 */
#pragma once
// A main window for command-module tests: the services and the window area the modules ask
// for, each call written to a log, with no graph window open unless a test gives a view.
#include <QMdiArea>
#include <QWidget>
#include <string>
#include <vector>

#include "shell/commands/FrameServices.h"
#include "shell/commands/GraphPlacement.h"
#include "shell/commands/WindowArea.h"
#include "graphs/series/GraphSeries.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/GraphLists.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/OpenWindowRegistry.h"

class FakeFrame : public IFrameServices, public IWindowArea, public IGraphPlacement {
public:
    QWidget* DialogParent() override { return &window; }
    // Always null, so any command that needs a real child frame takes its no-window path.
    CChildFrame* GetActiveChildFrame() const override { return nullptr; }
    IChildView* GetActiveChildView() const override { return activeView; }
    CUnitTable* GetActiveUnitTable() const override { return nullptr; }
    CIconImageList& GetIconList() override { return icons_; }
    CCommandActions& Commands() override { return commands_; }
    const CGraphLists& GraphLists() const override { return lists_; }
    CommandLineMode GetStartMode() const override { return startMode; }
    MenuStateInput MenuInput() const override { return {}; }
    // The logged words are what tests compare `log` against, so changing one breaks those
    // expectations.
    void UpdateFrameMenus() override { log.push_back("menus"); }
    void UpdateMenuState() override { log.push_back("menu state"); }
    void RefreshSeriesCombo() override { log.push_back("series combo"); }
    void ReloadConfiguration(const DefaultPeriod&) override { log.push_back("reload"); }
    void ToggleHelpPane() override { log.push_back("help pane"); }

    // Logs the request but creates no window; callers get null.
    CChildFrame* OnFileNew() override
    {
        log.push_back("new window");
        return nullptr;
    }
    void CloseAllWindows() override { log.push_back("close all"); }
    QMdiArea* MdiArea() const override { return area_; }
    void EnterPrintPreview() override { log.push_back("preview"); }
    void LeavePrintPreview() override { log.push_back("preview ends"); }
    QString NextWindowTitle(ChildWindowType) override { return "Next"; }
    IGraphPlacement& Placement() override { return *this; }
    void RunCommandLine(CommandLineMode mode, const std::vector<std::string>& arguments) override
    {
        std::string line = "run " + std::to_string(mode);
        for (const std::string& argument : arguments) line += " " + argument;
        log.push_back(line);
    }

    IChildView* GetTargetView() override { return targetView; }
    // Only the path is logged; the return is whatever the test put in channelsOpened, 0 by
    // default.
    int OpenFileInWindow(const std::string& path, int32_t, bool, const DataRequest*, bool) override
    {
        log.push_back("open " + path);
        return channelsOpened;
    }
    int PlaceOpenedData(OpenedData opened) override
    {
        log.push_back("place " + std::to_string(opened.series.size()));
        // Returns the result carried in `opened`, so the caller sees whatever result it passed in.
        return opened.result;
    }
    void PlaceOpenedSeries(std::vector<OpenedSeries> series) override
    {
        log.push_back("place series " + std::to_string(series.size()));
    }
    int AddGraphToWindow(std::unique_ptr<CGraphSeries>) override
    {
        log.push_back("add graph");
        // Always reports 2, whatever graph is passed in.
        return 2;
    }
    void RefreshCurrentGraph(int) override { log.push_back("refresh graph"); }

    // Parent of every dialog and of the MDI area, and declared before the private members that
    // take its address, so it is constructed first.
    QWidget window;
    IChildView* activeView = nullptr;
    IChildView* targetView = nullptr;
    CommandLineMode startMode = modeInteractive;
    int channelsOpened = 0;
    // One entry per logged call, in call order.
    std::vector<std::string> log;

private:
    CIconImageList icons_;
    OpenWindowRegistry registry_;
    // Takes registry_ and icons_, which are declared above it and so are built before it.
    CGraphLists lists_{registry_, icons_};
    CCommandActions commands_{&window};
    // Owned by `window` as its Qt child and deleted with it, so the raw pointer is never deleted
    // here.
    QMdiArea* area_ = new QMdiArea(&window);
};
