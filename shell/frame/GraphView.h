#pragma once
// The view of a graph window as the frames see it: an adapter over the view of the graph and
// table panes that answers the frame's questions and carries out what the view asks of the
// main frame, its child frame and its document.
#include <QPointer>
#include <memory>

#include "graphs/view/ViewShell.h"
#include "shell/frame/ChildView.h"

class AppContext;
class CChildFrame;
class CMainFrame;
class CTarnelDoc;
class CTarnelView;
class CWordTable;

// The configuration values the view passes on, with the document's units and the context's words.
ViewSettings MakeViewSettings(const AppContext& context, CTarnelDoc& document, bool editData);

class CGraphView : public IChildView, public IViewShell {
public:
    // Makes the view and its panes at the child frame's size.
    CGraphView(CMainFrame& frame, CChildFrame& child, CTarnelDoc& document);
    ~CGraphView() override;

    CTarnelView& View() const;

    // IChildView
    QWidget* Widget() override;
    bool HasActiveSeries() const override;
    int ActiveSlot() const override;
    std::vector<SlotSeries> Slots() const override;
    int XAxisMode() const override;
    int EffectiveMouseMode() const override;
    int TableMode() const override;
    std::string TableTitle() const override;
    void VisibleRange(int64_t& start, int64_t& end) const override;
    void PollDataFiles() override;
    void ShowTable(int mode) override;
    void ToggleTablePosition() override;
    void ShowPipeTestReport(bool rebuild) override;
    void ResetToDefaults(bool snapToSamples) override;
    void FillSeriesCombo(QComboBox& combo) override;
    void SetActiveSeries(int slot) override;
    void RemoveActiveSeries() override;
    void RemoveAllSeries() override;
    void EnableDrawing(bool enable) override;
    void EnableTextMenu(bool allowed) override;
    void ApplyDisplaySettings() override;
    CGraphWnd* GraphWindow() const override;
    bool ExportTable(const std::string& path, bool csv, int32_t firstTime, int32_t lastTime) override;
    bool SaveAnnotationsOnClose(bool mayStayOpen) override;
    bool CopyGraphToClipboard() override;
    int PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title) override;
    void BeginPrintPreview() override;
    void EndPrintPreview() override;
    int LoadChannelFileSet(const FileSetRequest& request) override;
    int InstallSeries(std::unique_ptr<CGraphSeries>& series, int& slot) override;
    void ReprocessSeries(int slot) override;
    void ResetCurrentSlot() override;
    void SetXAxisMode(int mode) override;
    void RebuildTable() override;
    bool IsCursorLineShown() const override;
    void ShowCursorLine(bool shown) override;
    void ShiftActiveSeries(double a, double b) override;

    // IViewShell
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
    void ChooseHighRatePeriod(int32_t firstTime, int32_t intervalHundredths, int32_t readingCount,
                              int32_t& firstReading, int32_t& chosenCount) override;
    void ShowWaitMessage(const std::string& text) override;
    void CloseWaitMessage() override;
    void TellDamagedFiles(CDamagedFiles& damaged) override;

private:
    CMainFrame& frame_;
    CChildFrame& child_;
    CTarnelDoc& document_;
    // Held by the child frame's layout once Widget() handed it over; deleted with the adapter,
    // which it calls.
    QPointer<CTarnelView> view_;
    std::unique_ptr<CTarnelView> unplaced_;
    std::unique_ptr<QWidget> wait_;
};

// Installs the document template's view factory: every new graph window gets a CGraphView.
void InstallGraphViewFactory(CMainFrame& frame);
