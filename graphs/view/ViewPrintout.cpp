/*
 * Lays out and draws a graph window's printed document: the graph scaled to the page, a legend
 * with one row per occupied slot drawn in that slot's colour and pen style, and, for table modes
 * past cursor values, the table's rows. PrintGraphWindow makes one pass through a CViewPrintJob,
 * and the job's mode decides whether the pass measures, draws one preview page or prints. The
 * legend is first measured in a separate job so that the graph can be sized to leave room for it.
 * The on-screen graph window is resized and painted into the device's painter, then returned to
 * its screen size.
 */
#include "graphs/view/ViewPrintout.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/PaneTable.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "graphs/window/raster/GraphDC.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// The printed table's column widths are scaled to sum to this many units; the legend uses two
// fixed column widths.
constexpr int kTableUnits = 74;
constexpr int kLegendWidths[] = {20, 54};
constexpr int kTableGap = 3;

Qt::PenStyle LineStyle(int style)
{
    switch (style) {
    case penDash: return Qt::DashLine;
    case penDot: return Qt::DotLine;
    case penDashDot: return Qt::DashDotLine;
    case penDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// A slot outside the plot gets palette entry -1 and pen style 0 instead of reading a style that
// does not exist.
PrintSlotLine SlotLine(const CGraphWnd& graph, int slot)
{
    const bool known = slot >= 0 && slot < graph.Plot().SlotCount();
    PrintSlotLine line;
    line.colour = QColor::fromRgb(GetPaletteRgb(known ? graph.Plot().StyleOf(slot).colour : -1));
    line.style = LineStyle(known ? graph.Plot().StyleOf(slot).penStyle : 0);
    return line;
}

// A null graph gives an empty list, so no legend is printed for it.
std::vector<int> OccupiedSlots(const CGraphWnd* graph)
{
    std::vector<int> occupied;
    if (!graph) return occupied;
    for (int slot = 0; slot < graph->Plot().SlotCount(); ++slot)
        if (graph->Plot().GetSeries(slot)) occupied.push_back(slot);
    return occupied;
}

PrintTableLayout LegendLayout(int y, int rows)
{
    PrintTableLayout layout;
    layout.y = y;
    layout.rows = rows;
    layout.widths[0] = kLegendWidths[0];
    layout.widths[1] = kLegendWidths[1];
    return layout;
}

// The legend starts with a gap of 0, unlike the table, which uses kTableGap.
int BeginLegend(CPrintJob& job, PrintTableLayout& layout)
{
    return job.BeginTable(layout, 0, false, true, true, false);
}

// The legend's height below y, from a pass that draws nothing.
int MeasureLegend(PrintDevice& device, const ViewPrintSource& source, int y, int rows)
{
    // A job of its own in measure mode leaves the real job's pages and position untouched. If the
    // measuring job has counted a page, the height is taken from that page's top rather than from
    // y.
    CViewPrintJob measure;
    measure.Start(source.title, &device, CPrintJob::modeMeasure, 0);
    measure.SetupPage(source.title, source.settings, source.settings.U8(PrintSettings::kDateOn) != 0,
                      source.settings.U8(PrintSettings::kPageNumbersOn) != 0);
    PrintTableLayout layout = LegendLayout(y, rows);
    BeginLegend(measure, layout);
    const int top = measure.PageCounter() > 0 ? measure.TopY() : y;
    measure.EndDocument();
    return layout.bottom - top;
}

// Resizes at once, also a window that is not shown.
void ResizeNow(QWidget& window, QSize size)
{
    // Qt holds back the resize event of a widget that is not shown, so it is sent by hand here and
    // the graph lays itself out at the new size at once.
    const QSize old = window.size();
    window.resize(size);
    if (!window.isVisible() && old != size) {
        QResizeEvent event(size, old);
        QCoreApplication::sendEvent(&window, &event);
    }
}

// The graph in (left, top) to (left + width, top + height) at the device's resolution, its
// texts and lines as large on paper as on screen; the window keeps its size and look.
void DrawGraph(CGraphWnd& graph, const PrintDevice& device, int left, int top, int width, int height)
{
    // The print scale is device pixels per millimetre over screen pixels per millimetre. At 96 dpi
    // on screen (about 3.78 per mm) and 600 dpi on paper (about 23.6 per mm) it comes to about
    // 6.25. It is 0 when either size is unknown. The scale and the printing flag are cleared again
    // after drawing.
    const QSize screen = graph.size();
    const double screenPerMm = graph.logicalDpiY() / 25.4;
    const double devicePerMm = device.sizeMm.height() > 0 ? device.sizePx.height() / device.sizeMm.height() : 0;
    graph.FontSettings().SetPrintScale(screenPerMm > 0 ? devicePerMm / screenPerMm : 0);
    graph.Options().printing = true;
    ResizeNow(graph, QSize(width, height));
    device.painter->save();
    device.painter->translate(left, top);
    device.painter->setClipRect(0, 0, width, height);
    graph.RepaintNow(device.painter);
    device.painter->restore();
    graph.Options().printing = false;
    graph.FontSettings().SetPrintScale(0);
    ResizeNow(graph, screen);
    // If the first resize did not give back the screen size, it is tried once more before the
    // layout and redraw.
    if (graph.size() != screen) ResizeNow(graph, screen);
    graph.LayoutGraph();
    graph.Redraw(0);
}

// Only occupied slots that are not masked count as shown. Rows of height 2 or less are left out,
// and nothing is printed when no row remains. The column count is capped by the pane's print
// widths, the store's columns and kPrintColumns. Headers come from row 0 only when the store has
// fixed rows.
void PrintTable(CViewPrintJob& job, int y, const ViewPrintSource& source)
{
    const CTablePane& pane = *source.table;
    const CTableStore& store = pane.Grid().Store();
    CGraphWnd& graph = *source.graph;
    std::vector<int> occupied = OccupiedSlots(&graph);
    std::vector<int> shown;
    for (int slot : occupied)
        if (!graph.Plot().IsSeriesMasked(slot)) shown.push_back(slot);
    const int active = graph.Plot().ActiveSlot();
    // If the active slot is not shown, this position equals the count of shown series.
    const int activePosition = int(std::find(shown.begin(), shown.end(), active) - shown.begin());
    const XExtent& extent = graph.Plot().extent;
    const PrintRowRange range = PrintedRows(pane, source.tableMode, extent.visibleStart, extent.visibleEnd,
                                            int(shown.size()), activePosition);
    std::vector<int> rows;
    for (int row = range.first; row <= range.last; ++row)
        if (store.RowHeight(row) > 2) rows.push_back(row);
    if (rows.empty()) return;

    std::vector<int> pixels = pane.ColumnWidths(TableLayout::print);
    pixels.resize(size_t(std::min({int(pixels.size()), store.ColumnCount(), kPrintColumns})));
    const std::vector<int> units = PrintColumnUnits(pixels, source.gridPixelsPerUnit);
    PrintTableLayout layout;
    layout.y = y;
    layout.rows = int(rows.size());
    for (size_t c = 0; c < units.size(); ++c) {
        layout.widths[c] = units[c];
        if (store.FixedRowCount() > 0) layout.headers[c] = store.Text(0, int(c));
    }
    const int mode = source.tableMode;
    // The modes that show one series draw the active slot's line beside the table. The line is
    // cleared at the end so later output does not carry it.
    if (mode == tableTabularData || mode == tableDataSummary || mode == tableStatistics || mode == tableStatisticsAll)
        if (active >= 0) job.SetColourLine(SlotLine(graph, active));
    job.BeginTable(layout, kTableGap, true, false, true, true);
    for (int row : rows) {
        PrintTexts texts;
        for (size_t c = 0; c < units.size(); ++c) texts[c] = store.Text(row, int(c));
        const GridCell first = store.CellAt(row, 0);
        // In the all-statistics mode a fixed-look first cell holds a slot number in its item data,
        // and that row is drawn with that slot's line.
        if (mode == tableStatisticsAll && first.fixedLook)
            job.PrintRowWithLine(layout, SlotLine(graph, int(first.itemData)), texts);
        else
            job.PrintRow(layout, texts);
    }
    job.SetColourLine(std::nullopt);
}

}  // namespace

// Each width becomes at least one unit, negative widths count as 0, and a per-unit size of 0 or
// less counts as 1. A total over 74 is scaled down, and any shortfall goes to the first column.
// For example, pixels 100, 50, 50 at 2 per unit give 50, 25, 25, a total of 100. Scaling gives 37,
// 18, 18, a total of 73, so the first column becomes 38. Empty input gives empty output.
std::vector<int> PrintColumnUnits(const std::vector<int>& pixels, double pixelsPerUnit)
{
    std::vector<int> units;
    if (pixels.empty()) return units;
    const double perUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    int total = 0;
    for (int width : pixels) {
        units.push_back(std::max(1, int(std::lround(std::max(width, 0) / perUnit))));
        total += units.back();
    }
    if (total > kTableUnits) {
        const int wide = total;
        total = 0;
        for (int& u : units) total += u = std::max(1, u * kTableUnits / wide);
    }
    if (total < kTableUnits) units[0] += kTableUnits - total;
    return units;
}

// By default every non-fixed row is printed. Only the modes from tabular data through all-data
// summary, and only with a table present, narrow the range to the visible times. If the end time
// maps to row 0 or below, the store's last row is kept. In the all-data summary the last row moves
// down by seriesPerDay - 1 - activePosition; with 3 series shown and the active one at position 1,
// that is 1 row.
PrintRowRange PrintedRows(const CTablePane& pane, int tableMode, int32_t visibleStart, int32_t visibleEnd,
                          int seriesPerDay, int activePosition)
{
    const CTableStore& store = pane.Grid().Store();
    PrintRowRange range{store.FixedRowCount(), store.RowCount() - 1};
    if (tableMode < tableTabularData || tableMode > tableAllDataSummary || !pane.Table()) return range;
    range.first = std::max(range.first, pane.RowOfTime(visibleStart));
    int last = pane.RowOfTime(visibleEnd);
    if (last <= 0) return range;
    if (tableMode == tableAllDataSummary) last += seriesPerDay - 1 - activePosition;
    range.last = std::min(range.last, last);
    return range;
}

int PrintGraphWindow(CViewPrintJob& job, PrintDevice& device, int mode, int page, const ViewPrintSource& source)
{
    // A job that does not start gives 0 pages. The graph begins half a title height below the page
    // header.
    if (job.Start(source.title, &device, mode, page) != 1) return 0;
    const PrintSettings& settings = source.settings;
    const bool dateOn = settings.U8(PrintSettings::kDateOn) != 0;
    const bool pageNumbersOn = settings.U8(PrintSettings::kPageNumbersOn) != 0;
    const int headerEnd = job.SetupPage(source.title, settings, dateOn, pageNumbersOn);
    const int t = job.TitleHeight();
    const int y0 = headerEnd + t / 2;
    const std::vector<int> occupied = OccupiedSlots(source.graph);

    // The graph takes the page down to the legend, or the upper half when the legend is long.
    const int legendHeight = occupied.empty() ? 0 : MeasureLegend(device, source, y0, int(occupied.size()));
    const int room = job.BottomLimit() - y0, half = room / 2;
    // If the legend plus one and a half title heights fits in the lower half of the room, the
    // graph ends just above the legend; otherwise the lower half is kept for it. For example, with
    // a bottom limit of 2000, y0 of 200 and t of 40, the room is 1800 and half is 900. A legend of
    // 300 ends the graph at 1640, and a legend of 1000 ends it at 1040.
    const int graphEnd = job.BottomLimit() - t / 2 - t - (legendHeight + t + t / 2 <= room - half ? legendHeight : half);
    const int width = job.RightX() - job.LeftX(), height = graphEnd - y0;
    // On a portrait page the graph is also limited to two thirds of the width. With a width of
    // 1500 and a height of 1440, the scale is min(1.44, 1.0), so the graph is 1000 high.
    double scale = height / 1000.0;
    if (device.sizeMm.height() >= device.sizeMm.width()) scale = std::min(scale, width / 1500.0);
    const int graphHeight = std::max(0, int(scale * 1000));
    if (source.graph && job.Drawing() && width > 10 && height > 10)
        DrawGraph(*source.graph, device, job.LeftX(), y0, width - 10, std::min(graphHeight, height - 10));

    // The graph's height advances y whether or not it was drawn, so measuring and printing passes
    // place the legend alike.
    int y = y0 + graphHeight + t / 2;
    if (!occupied.empty()) {
        PrintTableLayout legend = LegendLayout(y, int(occupied.size()));
        BeginLegend(job, legend);
        for (int slot : occupied) {
            const CGraphSeries& series = *source.graph->Plot().GetSeries(slot);
            PrintTexts texts;
            texts[0] = FormatText("[%d] %s", {slot + 1, series.Channel().category.Name()});
            texts[1] = series.Values().name;
            job.PrintRowWithLine(legend, SlotLine(*source.graph, slot), texts);
        }
        y = legend.bottom;
    }
    y += t;
    // With less than two title heights left above the bottom limit, the table starts on a new
    // page.
    if (y > job.BottomLimit() - 2 * t) {
        job.EndPage();
        job.BeginPage();
        y = job.TopY();
    }
    // The table needs both the table and the graph, and is printed only for modes past cursor
    // values.
    if (source.table && source.graph && source.tableMode > tableCursorValues) PrintTable(job, y, source);
    job.EndPage();
    job.EndDocument();
    return job.PageCounter();
}
