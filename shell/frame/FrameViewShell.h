#pragma once
// What a graph window's view asks of the shell: the settings in force, the main frame's icons,
// menus, status pane and shared hooks, its child frame's status panes, and the dialogs and
// messages of a file-set load. The child frame owns it as a child object, so it outlives the
// view.
#include <QObject>
#include <memory>

#include "graphs/view/ViewShell.h"

class AppContext;
class CChildFrame;
class CMainFrame;
class CTarnelDoc;

// The configuration values the view passes on, with the document's units and the context's words.
ViewSettings MakeViewSettings(const AppContext& context, CTarnelDoc& document, bool editData);

class CFrameViewShell : public QObject, public IViewShell {
public:
    CFrameViewShell(CMainFrame& frame, CChildFrame& child, CTarnelDoc& document);
    ~CFrameViewShell() override;

    ViewSettings Settings() const override;
    const CUnitTable* UnitTable() const override;
    QIcon Icon(int index) const override;
    void UpdateChannelMenuItems() override;
    void RefreshSeriesCombo() override;
    void SetStatusText(const std::string& text) override;
    GraphShellLinks GraphLinks() override;
    const CWordTable& Words() const override;
    IPrompts& Prompts() const override;
    CStatusTimes& StatusTimes() override;
    bool HasFrame() const override { return true; }
    void SetPaneText(int pane, const std::string& text) override;
    void SetPane6Label(const std::string& text) override;
    void SetPane9Text(const std::string& text, int state) override;
    void UpdateStatusBarVisibility() override;
    void BringToFront() override;
    void ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                              int32_t& firstReading, int32_t& chosenCount) override;
    void ShowWaitMessage(const std::string& text) override;
    void CloseWaitMessage() override;
    void TellDamagedFiles(CDamagedFiles& damaged) override;

private:
    CMainFrame& frame_;
    CChildFrame& child_;
    CTarnelDoc& document_;
    std::unique_ptr<QWidget> wait_;
};

// Installs the document template's view factory: every new graph window gets a view of its
// graph and table panes over a shell of its own.
void InstallGraphViewFactory(CMainFrame& frame);
