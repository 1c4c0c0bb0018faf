#pragma once
// The view of every graph window: the graph pane and the table pane side by side or one above
// the other with the splitter bar between them. It carries out the commands the main frame
// routes to the active window, fills the series combo, shows the status figures of the visible
// range, and is the target logger file sets load into. It draws nothing itself. The frames see
// it as a child view; what it asks of them goes through the shell it is handed.
#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneOwner.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/view/ChildView.h"
#include "graphs/view/PaneLayout.h"
#include "graphs/tables/TableExport.h"
#include "graphs/view/ViewPrinting.h"

class CSplitterBar;
class CTableGridCtrl;
class CTablePane;
class CViewPanes;
class IViewShell;
class QComboBox;

class CTarnelView : public QWidget,
                    public IChildView,
                    public IPaneOwner,
                    public IFileSetTarget,
                    private IPrintedView {
    Q_OBJECT
public:
    // Takes its table layout copy from the display settings in force.
    explicit CTarnelView(IViewShell& shell, QWidget* parent = nullptr);
    ~CTarnelView() override;

    // Creates the panes: the table beside the graph, empty.
    void OnInitialUpdate();
    // The panes placed again for the table position.
    void LayoutPanes();
    void PlaceTableBeside();
    void PlaceTableBelow();
    void ToggleTablePosition() override;

    // The table of a mode (0 to 7), built afresh when asked or when the mode changes; the
    // table then moves to the position remembered for the mode.
    void ShowTable(int mode, bool rebuild);
    void ShowTable(int mode) override { ShowTable(mode, false); }
    void ShowCursorValuesTable(bool rebuild) { ShowTable(0, rebuild); }
    void ShowTabularDataTable(bool rebuild) { ShowTable(1, rebuild); }
    void ShowTabularAllDataTable(bool rebuild) { ShowTable(2, rebuild); }
    void ShowDataSummaryTable(bool rebuild) { ShowTable(3, rebuild); }
    void ShowAllDataSummaryTable(bool rebuild) { ShowTable(4, rebuild); }
    void ShowStatisticsTable(bool rebuild) { ShowTable(5, rebuild); }
    void ShowAllStatisticsTable(bool rebuild) { ShowTable(6, rebuild); }
    void ShowReportTable(bool rebuild) { ShowTable(7, rebuild); }
    // The report with the graph at half the height from the next layout on.
    void ShowPipeTestReport(bool rebuild) override;
    std::string GetTableTitle() const;
    std::string TableTitle() const override { return GetTableTitle(); }
    bool IsDataTableMode() const { return tableMode_ >= 1 && tableMode_ <= 4; }

    bool HasActiveSeries() const override;
    void CancelMouseMode();
    void OnZoomXY();
    void OnZoomX();
    void OnZoomOut();
    void OnZoomFull();
    void SetGraphType(int type);
    void RemoveActiveSeries() override;
    void RemoveAllSeries() override;
    bool CopyGraphToClipboard() override;
    void PollDataFiles() override;
    // The display settings and graph options in force passed on to the panes again.
    void ApplyDisplaySettings() override;
    void FillSeriesCombo(QComboBox& combo) override;
    bool ExportTable(const SeriesExport& seriesExport, const std::string& path, bool csv, int32_t firstTime,
                     int32_t lastTime) override;
    // A click in the table's fixed first column.
    void OnTableRowHeaderClick(int row, int column);

    // ---- what the frames ask of the active window (TarnelViewFrames.cpp) ----
    QWidget* Widget() override { return this; }
    int ActiveSlot() const override;
    int XAxisMode() const override;
    void SetXAxisMode(int mode) override;
    std::vector<SlotSeries> Slots() const override;
    int EffectiveMouseMode() const override;
    void VisibleRange(int64_t& start, int64_t& end) const override;
    void ResetToDefaults(bool snapToSamples) override;
    void SetActiveSeries(int slot) override;
    void EnableDrawing(bool enable) override;
    void EnableTextMenu(bool allowed) override;
    bool SaveAnnotationsOnClose(bool mayStayOpen) override;
    int PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title) override;
    void BeginPrintPreview() override;
    void EndPrintPreview() override;
    int LoadChannelFileSet(const FileSetRequest& request) override;
    int InstallSeries(std::shared_ptr<CGraphSeries> series, int& slot) override;
    void ReprocessSeries(int slot) override;
    void ResetCurrentSlot() override;
    void RebuildTable() override;
    bool IsCursorLineShown() const override;
    void ShowCursorLine(bool shown) override;
    void ShiftActiveSeries(double a, double b) override;

    // ---- printing ----
    // The print state, the pages counted and printing the view's document.
    ViewPrinting& Printing() { return printing_; }

    // ---- what the graph pane reports ----
    void OnGraphCursorValue(int slot, float value, const std::string& format, bool found, const SeriesValues* values,
                            int index) override;
    void OnGraphCursorSample(int32_t time) override;
    void RefreshTables(int activeSlot, bool force) override;
    void ShowStatusValues() override;
    void ShowCursorStatusValue(double value, int code) override;
    void BringToFront() override;

    CPaneGraphWnd* GraphWindow() const override { return graph_; }
    CTableGridCtrl* TableGrid() const { return grid_; }
    CTablePane* TablePane() const { return tablePane_.get(); }
    CSplitterBar* Splitter() const;
    int TableMode() const override { return tableMode_; }
    bool TableBelow() const { return tableBelow_; }
    bool GraphHalfHeight() const { return graphHalfHeight_; }
    int TableColumnWidth() const { return tableColumnWidth_; }
    const CTableLayoutCopy& LayoutCopy() const { return layoutCopy_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // IFileSetTarget
    int InstallSeries(std::shared_ptr<CGraphSeries> series) override;
    void ReprocessSeries(CGraphSeries& series, const ChannelProcessing& processing) override;
    void OnChannelsLoaded() override;

    // IPrintedView
    ViewPrintSource PrintSource() const override;
    IPrompts& PrintPrompts() const override;
    void ShowPanes() override;

    // The width of the table pane beside the graph: twice the table column width, widened to
    // show the times and values of the fixed column and the first value column whole, and the
    // series' names as far as a third of the view.
    int TableWidthBeside() const;
    // The panes laid out again when the table beside the graph asks for another width.
    void FitTableBeside();
    // The empty two-by-two table of a window without series.
    void EmptyTable();

    IViewShell& shell_;
    CTableLayoutCopy layoutCopy_;
    CPaneGraphWnd* graph_ = nullptr;   // a child of the view
    CTableGridCtrl* grid_ = nullptr;   // a child of the view
    std::unique_ptr<CTablePane> tablePane_;
    std::unique_ptr<CViewPanes> panes_;
    QPointer<QComboBox> seriesCombo_;  // the combo last filled, not owned
    int tableMode_ = 0;
    bool tableSync_ = true;
    bool tableBelow_ = false;
    bool graphHalfHeight_ = false;
    int tableColumnWidth_ = 0;
    int tableWidthBeside_ = 0;  // the width the panes were last laid out with
    ViewPrinting printing_{*this};
};
