/*
 * Runs the data window's main view: a graph pane and a table grid, laid beside or below each other
 * by CViewPanes with a splitter between them. OnInitialUpdate must run first, because it creates
 * the grid, the graph window, the table pane and the pane layout; methods that check for these
 * return early while they are missing. RefreshTables keeps the table, the series combo and the
 * channel menu in step with the active series. Cursor values and samples from the graph go on to
 * the table pane. layoutCopy_ remembers, for each table mode, whether the table sits beside the
 * graph.
 */
#include "graphs/view/TarnelView.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <algorithm>

#include "datastore/words/CodePage.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneSettings.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableExport.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "graphs/view/SplitterBar.h"
#include "graphs/view/StatusFigures.h"
#include "graphs/view/ViewPanes.h"
#include "graphs/view/ViewShell.h"
#include "datastore/services/DamagedFiles.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int kReportMode = 7;

QString Shown(const std::string& bytes)
{
    // ToUtf8 converts the stored bytes first, since fromStdString reads UTF-8.
    return QString::fromStdString(ToUtf8(bytes));
}

PaneSettings PaneSettingsOf(const ViewSettings& settings)
{
    // Only the fields the graph pane reads. This is used both when the pane is created and when
    // display settings change.
    PaneSettings pane;
    pane.display = settings.display;
    pane.options = settings.graphOptions;
    pane.series = settings.series;
    pane.dateOrder = settings.tables.dateOrder;
    return pane;
}

}  // namespace

CTarnelView::CTarnelView(IViewShell& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), layoutCopy_(shell.Settings().display)
{
    // Qt does not clear this widget's background; the child panes draw over it.
    setAttribute(Qt::WA_NoSystemBackground);
}

CTarnelView::~CTarnelView()
{
    // The tables go before the windows they read.
    tablePane_.reset();
    // The pane layout holds references to the grid and the graph, so it goes while both still
    // exist.
    panes_.reset();
}

void CTarnelView::OnInitialUpdate()
{
    const ViewSettings settings = shell_.Settings();
    grid_ = new CTableGridCtrl(this);
    grid_->SetEditingAllowed(false);
    graph_ = new CPaneGraphWnd(this, PaneSettingsOf(settings), shell_.GraphLinks(), this);
    // These are provisional positions: the graph takes the top two thirds and the grid the rest,
    // below a 1-pixel gap. For a height of 600 the graph is 400 high and the grid starts at 401
    // with a height of 199. LayoutPanes then places both properly.
    graph_->setGeometry(0, 0, width(), height() * 2 / 3);
    graph_->show();
    grid_->setGeometry(0, graph_->height() + 1, width(), height() - graph_->height() - 1);
    grid_->show();
    // The header's default section width is read before any table changes it, and TableWidthBeside
    // uses it as its unit.
    tableColumnWidth_ = grid_->horizontalHeader()->defaultSectionSize();
    grid_->SetImageSource([this](int image) { return shell_.Icon(image); });
    grid_->SetRowHeaderHook([this](int row, int column) { OnTableRowHeaderClick(row, column); });
    tablePane_ = std::make_unique<CTablePane>(*grid_, graph_->TableWindow(), shell_.Words(), shell_.Prompts());
    tablePane_->SetSettings(settings.tables);
    tablePane_->SetStatusText([this](const std::string& text) { shell_.SetStatusText(text); }, shell_.StatusTimes());
    // The table pane needs the grid and the graph's table window, and the pane layout needs both
    // panes, so this order is required.
    panes_ = std::make_unique<CViewPanes>(*this, *graph_, *grid_);
    tableBelow_ = false;
    LayoutPanes();
    EmptyTable();
}

void CTarnelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width beside is checked again because part of it is capped at a third of the view's
    // width.
    if (panes_) panes_->OnResize();
    FitTableBeside();
}

CSplitterBar* CTarnelView::Splitter() const
{
    return panes_ ? panes_->Splitter() : nullptr;
}

int CTarnelView::ActiveSlot() const
{
    return graph_ ? graph_->Plot().ActiveSlot() : -1;
}

void CTarnelView::LayoutPanes()
{
    if (!panes_) return;
    // The width is stored so that FitTableBeside can tell when it changes. RefreshTables then
    // fills the table for the new placement.
    tableWidthBeside_ = TableWidthBeside();
    panes_->Layout(tableBelow_, graphHalfHeight_, tableWidthBeside_);
    RefreshTables(ActiveSlot(), false);
}

int CTarnelView::TableWidthBeside() const
{
    const int laidOut = 2 * tableColumnWidth_;
    // The widest of three: two default columns, the grid's width for its first columns with false,
    // and with true capped at a third of the view. Example: column 100, view 900, false 150, true
    // 420 gives 300.
    const int names = std::min(grid_->WidthShowingFirstColumns(true), width() / 3);
    return std::max({laidOut, grid_->WidthShowingFirstColumns(false), names});
}

void CTarnelView::FitTableBeside()
{
    // Acts only while the table is beside the graph and the width has changed. It lays out again
    // without refreshing the table.
    if (!panes_ || tableBelow_ || TableWidthBeside() == tableWidthBeside_) return;
    tableWidthBeside_ = TableWidthBeside();
    panes_->Layout(false, graphHalfHeight_, tableWidthBeside_);
}

void CTarnelView::PlaceTableBeside()
{
    if (!tableBelow_) return;
    tableBelow_ = false;
    // The placement is recorded for the current mode, so ShowTable restores it whenever that mode
    // returns.
    layoutCopy_.SetTableBeside(tableMode_, true);
    LayoutPanes();
}

void CTarnelView::PlaceTableBelow()
{
    if (tableBelow_) return;
    tableBelow_ = true;
    layoutCopy_.SetTableBeside(tableMode_, false);
    LayoutPanes();
}

void CTarnelView::ToggleTablePosition()
{
    if (tableBelow_) PlaceTableBeside();
    else PlaceTableBelow();
}

void CTarnelView::EmptyTable()
{
    if (!tablePane_) return;
    tablePane_->Clear();
    CTableStore& store = grid_->Store();
    // The second column is 20 default widths wide when the table is below the graph, and one
    // default width when it is beside it.
    if (store.ColumnCount() > 1) store.SetColumnWidth(1, store.DefaultColumnWidth() * (tableBelow_ ? 20 : 1));
    grid_->Refresh();
}

void CTarnelView::ShowTable(int mode, bool rebuild)
{
    // Modes 0 to kReportMode are accepted; anything else is ignored.
    if (!tablePane_ || mode < 0 || mode > kReportMode) return;
    if (rebuild || tableMode_ != mode) {
        const XExtent& extent = graph_->Plot().extent;
        int32_t start = extent.visibleStart, end = extent.visibleEnd;
        if (const CGraphSeries* series = graph_->Plot().GetSeries(ActiveSlot()))
            StatisticsRange(series->Values(), extent.visibleStart, extent.visibleEnd, start, end);
        tablePane_->Show(::TableMode(mode), tableBelow_, start, end);
    }
    // tableMode_ is set before the placement. A placement change lays out again, and through
    // RefreshTables it rebuilds the table for this mode. That nested call finds the table already
    // placed, so it goes no deeper.
    tableMode_ = mode;
    if (layoutCopy_.TableBeside(mode)) PlaceTableBeside();
    else PlaceTableBelow();
    FitTableBeside();
}

void CTarnelView::ShowPipeTestReport(bool rebuild)
{
    // graphHalfHeight_ is passed to the pane layout on each later layout.
    graphHalfHeight_ = true;
    ShowReportTable(rebuild);
}

std::string CTarnelView::GetTableTitle() const
{
    const int word = TableTitleWord(tableMode_);
    // Word 0 means the mode has no title, which gives an empty string.
    return word ? std::string(shell_.Words().GetText(word)) : std::string();
}

void CTarnelView::RefreshTables(int activeSlot, bool force)
{
    // tableSync_ is false only while OnTableRowHeaderClick makes a series active. A refresh that
    // arrives in that time leaves the table as it is and sets the flag again.
    if (tableSync_) {
        if (activeSlot < 0) EmptyTable();
        else ShowTable(tableMode_, true);
    }
    tableSync_ = true;
    if (seriesCombo_) {
        const int index = seriesCombo_->currentIndex();
        const int shownSlot = index >= 0 ? seriesCombo_->itemData(index).toInt() : -1;
        // The combo is refilled only when forced or when it shows another slot.
        if (force || shownSlot != activeSlot) FillSeriesCombo(*seriesCombo_);
    }
    shell_.UpdateChannelMenuItems();
}

void CTarnelView::FillSeriesCombo(QComboBox& combo)
{
    // The combo is remembered, so later refreshes can keep it in step.
    seriesCombo_ = &combo;
    combo.clear();
    if (!graph_) return;
    const int active = ActiveSlot();
    for (int slot = 0; slot < graph_->Plot().SlotCount(); ++slot) {
        const CGraphSeries* series = graph_->Plot().GetSeries(slot);
        if (!series) continue;
        const QIcon icon = shell_.Icon(graph_->GetSlotIconIndex(slot));
        // The item data is the 0-based slot, while the text counts from 1: slot 2 named P1 shows
        // as "3 - P1". Empty slots get no item.
        combo.addItem(icon, Shown(FormatText("%d - %s", {slot + 1, series->Values().name})), slot);
        if (slot == active) combo.setCurrentIndex(combo.count() - 1);
    }
}

void CTarnelView::OnTableRowHeaderClick(int row, int)
{
    // Only table mode 0 links rows to series.
    if (tableMode_ != 0 || !tablePane_ || !tablePane_->Table() || !graph_) return;
    const int64_t slot = grid_->Store().Cell(row, 0).itemData;
    // The first column's item data holds the row's slot; a negative value means the row has no
    // series.
    if (slot < 0) return;
    tableSync_ = false;
    graph_->SetActiveSeries(int(slot));
    tableSync_ = true;
}

bool CTarnelView::HasActiveSeries() const
{
    return graph_ && ActiveSlot() >= 0 && graph_->Plot().GetSeries(ActiveSlot());
}

void CTarnelView::CancelMouseMode()
{
    // These mouse and zoom commands need an active slot and do nothing without one.
    if (graph_ && ActiveSlot() >= 0) graph_->Interaction().Cancel();
}

void CTarnelView::OnZoomXY()
{
    if (graph_ && ActiveSlot() >= 0) graph_->Interaction().OnZoomCommand(commandZoomXY);
}

void CTarnelView::OnZoomX()
{
    if (graph_ && ActiveSlot() >= 0) graph_->Interaction().OnZoomCommand(commandZoomX);
}

void CTarnelView::OnZoomOut()
{
    if (graph_ && ActiveSlot() >= 0) graph_->Zoom().ZoomOut();
}

void CTarnelView::OnZoomFull()
{
    if (graph_ && ActiveSlot() >= 0) graph_->Zoom().ZoomFull();
}

void CTarnelView::SetGraphType(int type)
{
    if (graph_) graph_->SetGraphType(type);
}

void CTarnelView::RemoveActiveSeries()
{
    if (!graph_ || ActiveSlot() < 0) return;
    graph_->RemoveActiveSeries();
    // The active slot is read again after the removal, since another series may now be active.
    RefreshTables(ActiveSlot(), true);
    // When no series is left, the mouse mode is cancelled.
    if (ActiveSlot() < 0) graph_->Interaction().Cancel();
}

void CTarnelView::RemoveAllSeries()
{
    if (!graph_ || ActiveSlot() < 0) return;
    // Each call removes the active series; the loop stops at the first negative return.
    while (graph_->RemoveActiveSeries() >= 0) {
    }
    RefreshTables(ActiveSlot(), true);
    graph_->Interaction().Cancel();
}

bool CTarnelView::CopyGraphToClipboard()
{
    return graph_ && graph_->CopyToClipboard();
}

void CTarnelView::PollDataFiles()
{
    if (graph_) graph_->PollDataFiles();
}

void CTarnelView::ApplyDisplaySettings()
{
    // The status bar is updated even when there is no graph yet.
    shell_.UpdateStatusBarVisibility();
    if (!graph_) return;
    const ViewSettings settings = shell_.Settings();
    graph_->ApplyDisplaySettings(PaneSettingsOf(settings));
    tablePane_->SetSettings(settings.tables);
    // The refresh is forced, so the series combo is refilled as well.
    RefreshTables(ActiveSlot(), true);
}

bool CTarnelView::ExportTable(const SeriesExport& seriesExport, const std::string& path, bool csv, int32_t firstTime,
                              int32_t lastTime)
{
    // The leading :: selects the free export function, not this member. Without a table pane the
    // result is false.
    return tablePane_ && ::ExportTable(*tablePane_, seriesExport, shell_.Prompts(), path, csv, firstTime, lastTime);
}

int CTarnelView::XAxisMode() const
{
    return graph_ ? graph_->Plot().xAxisMode : 0;
}

int CTarnelView::InstallSeries(std::shared_ptr<CGraphSeries> series)
{
    int slot = ActiveSlot();
    return graph_->InstallSeries(std::move(series), slot);
}

void CTarnelView::ReprocessSeries(CGraphSeries& series, const ChannelProcessing& processing)
{
    // The processing record is unpacked into averaging and window arguments.
    graph_->ReprocessSeries(series.Values(), series.Channel(), processing.averagingOn, processing.averagingPeriod,
                            processing.window.on, processing.window.start, processing.window.end);
}

void CTarnelView::OnChannelsLoaded()
{
    // The table takes its width before the graph rescales, so that the graph draws once, at
    // the width it keeps.
    graph_->Slots().ResetAxis(ActiveSlot(), true, false);
    RefreshTables(ActiveSlot(), false);
    graph_->RescaleAxes();
}

void CTarnelView::OnGraphCursorValue(int slot, float value, const std::string&, bool found, const SeriesValues*,
                                     int index)
{
    // The table pane takes a list of cursor values, and each call passes one entry.
    if (tablePane_) tablePane_->OnCursorValues({{slot, value, found, index}});
}

void CTarnelView::OnGraphCursorSample(int32_t time)
{
    if (tablePane_) tablePane_->OnCursorSample(time);
}

void CTarnelView::ShowStatusValues()
{
    if (!graph_) return;
    const int active = ActiveSlot();
    const CGraphSeries* series = active >= 0 ? graph_->Plot().GetSeries(active) : nullptr;
    const XExtent& extent = graph_->Plot().extent;
    // In table modes 5 and 6 the table pane follows the visible range, clipped to the series'
    // sample times. This happens even when the status panes are off.
    if ((tableMode_ == 5 || tableMode_ == 6) && series && tablePane_) {
        int32_t start = 0, end = 0;
        if (StatisticsRange(series->Values(), extent.visibleStart, extent.visibleEnd, start, end))
            tablePane_->OnVisibleRange(start, end);
    }
    const ViewSettings settings = shell_.Settings();
    // The status figures need both the status-values setting and a frame.
    if (!settings.StatusValuesOn() || !shell_.HasFrame()) return;
    const StatusFigures f = ComputeStatusFigures(series, extent.visibleStart, extent.visibleEnd,
                                                 settings.tables.statistics,
                                                 settings.defaultVolumeUnit ? &*settings.defaultVolumeUnit : nullptr);
    shell_.SetPaneText(1, f.minimum);
    shell_.SetPaneText(3, f.maximum);
    shell_.SetPaneText(5, f.mean);
    // The label of pane 6 changes only when figures were computed; otherwise it keeps its previous
    // text.
    if (f.totalLabelWord) shell_.SetPane6Label(shell_.Words().GetText(f.totalLabelWord));
    shell_.SetPaneText(7, f.total);
}

void CTarnelView::ShowCursorStatusValue(double value, int code)
{
    if (!shell_.Settings().StatusValuesOn() || !shell_.HasFrame()) return;
    // Pane 9 gets both the text and the code.
    shell_.SetPane9Text(CursorStatusText(float(value), code), code);
}

void CTarnelView::BringToFront() { shell_.BringToFront(); }

// ---- printing ----

ViewPrintSource CTarnelView::PrintSource() const
{
    ViewPrintSource source;
    source.title = GetTableTitle();
    source.graph = graph_;
    source.table = tablePane_.get();
    source.tableMode = tableMode_;
    // One unit of the printout's widths is taken as the grid font's average character width in
    // pixels.
    if (grid_) source.gridPixelsPerUnit = QFontMetrics(grid_->font()).averageCharWidth();
    return source;
}

IPrompts& CTarnelView::PrintPrompts() const { return shell_.Prompts(); }

void CTarnelView::ShowPanes()
{
    // Either pane may still be missing before OnInitialUpdate.
    if (graph_) graph_->show();
    if (grid_) grid_->show();
}
