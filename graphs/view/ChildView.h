#pragma once
// What the main frame and a child frame ask of the view inside a graph window. The view of
// the graph and table panes implements it; frame tests give a fake.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/tables/TableExport.h"
#include "graphs/view/FileSetWindow.h"

class CGraphSeries;
class CGraphWnd;
class PrintSettings;
class QComboBox;
class QPrinter;
class QWidget;
struct ChannelSetup;
struct SeriesValues;

// One occupied slot of a graph window.
struct SlotSeries {
    int slot = -1;
    const SeriesValues* values = nullptr;
    const ChannelSetup* channel = nullptr;
    std::string unitsText;
};

class IChildView : public IFileSetWindow {
public:
    virtual ~IChildView() = default;

    // The widget the child frame places above its status bar; the frame's layout holds it, and
    // it goes no later than the view.
    virtual QWidget* Widget() = 0;

    // The view holds a series in any slot.
    virtual bool HasActiveSeries() const = 0;
    virtual std::vector<SlotSeries> Slots() const = 0;
    virtual int EffectiveMouseMode() const = 0;
    virtual int TableMode() const = 0;
    virtual std::string TableTitle() const = 0;
    // The graph window's visible time range.
    virtual void VisibleRange(int64_t& start, int64_t& end) const = 0;

    // Reads grown data files again (skipped while a dialog or a drag runs).
    virtual void PollDataFiles() = 0;
    // Table modes 0 to 7: cursor values, tabular data, tabular all data, data summary, all
    // data summary, statistics, statistics - all, report.
    virtual void ShowTable(int mode) = 0;
    // Moves the table pane from beside the graph to below it or back; each table mode keeps
    // its own place.
    virtual void ToggleTablePosition() = 0;
    // The pipe test's report: the Report table mode with the graph pane at half height.
    virtual void ShowPipeTestReport(bool rebuild) = 0;
    // An emptied window's graph and table back to their defaults: time X axis, line graph,
    // the given snapping, cursor values, table date columns on.
    virtual void ResetToDefaults(bool snapToSamples) = 0;
    virtual void FillSeriesCombo(QComboBox& combo) = 0;
    virtual void SetActiveSeries(int slot) = 0;
    // The active series leaves the window, or every series does; the table follows.
    virtual void RemoveActiveSeries() = 0;
    virtual void RemoveAllSeries() = 0;
    virtual void EnableDrawing(bool enable) = 0;
    // Whether the graph window's pop-up offers its text commands.
    virtual void EnableTextMenu(bool allowed) = 0;
    // The configuration was reloaded: the graph window's options and fonts and every series'
    // source name and scale factor follow the settings now in force.
    virtual void ApplyDisplaySettings() = 0;
    // The graph window of the view.
    virtual CGraphWnd* GraphWindow() const = 0;
    // The table's rows from the first to the last time (both -1: all rows) as CSV or text,
    // Tabular Data in engineering values through the series export; false when the file was not
    // written whole.
    virtual bool ExportTable(const SeriesExport& seriesExport, const std::string& path, bool csv, int32_t firstTime,
                             int32_t lastTime) = 0;
    // Offers to save changed annotations of every series, then stops the graph window from
    // offering again when it is destroyed. With mayStayOpen, false when a save the user asked for
    // failed or the user kept changes that no file can hold (the user was told): the window then
    // stays open with its changes. Without (every window is closing), the user is told what is
    // lost and the answer is true.
    virtual bool SaveAnnotationsOnClose(bool mayStayOpen) = 0;
    // Puts the graph on the clipboard; false when there was nothing to copy.
    virtual bool CopyGraphToClipboard() = 0;

    // Printing: the whole document on the printer under the title (the child frame's text):
    // page header, graph, legend and the table of the table mode. The pages printed, 0 when
    // the printer could not start.
    virtual int PrintDocument(QPrinter& printer, const PrintSettings& settings, const std::string& title) = 0;
    // Around the print preview window: the view's print state and the graph's font scaling.
    virtual void BeginPrintPreview() = 0;
    virtual void EndPrintPreview() = 0;

    // Opening data into the graph window.
    // Installs a prepared series in a free slot (CDataGraphWnd::InstallSeries), the window then
    // holding it too: 0 installed, 1 installed and the slots are now full, 2 no free slot.
    // `slot` receives the slot it went to.
    virtual int InstallSeries(std::shared_ptr<CGraphSeries> series, int& slot) = 0;
    // The window's reprocessing of a slot: the averaging and daily window its ChannelSetup holds.
    virtual void ReprocessSeries(int slot) = 0;
    // Brings the current slot to the front and rescales the axes.
    virtual void ResetCurrentSlot() = 0;
    // The table pane builds its table again for the active slot.
    virtual void RebuildTable() = 0;
    virtual bool IsCursorLineShown() const = 0;
    virtual void ShowCursorLine(bool shown) = 0;
    // The active series less `a` in every value and in its minimum and maximum, its upper
    // limit line off, its lower one on at `b` without a label, the axes rescaled.
    virtual void ShiftActiveSeries(double a, double b) = 0;
};
