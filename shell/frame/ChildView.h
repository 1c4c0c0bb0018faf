#pragma once
// What the main frame and a child frame ask of the view inside a graph window. The view of
// the graph and table panes implements it through an adapter that the document template's
// view factory makes.
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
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

class IChildView {
public:
    virtual ~IChildView() = default;

    virtual QWidget* Widget() = 0;

    // The view holds a series in any slot.
    virtual bool HasActiveSeries() const = 0;
    // The active slot of the graph window, -1 when none.
    virtual int ActiveSlot() const = 0;
    virtual std::vector<SlotSeries> Slots() const = 0;
    virtual int XAxisMode() const = 0;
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
    // An emptied window's graph and table back to their defaults: time X axis, line graph,
    // the given snapping, cursor values, table date columns on.
    virtual void ResetToDefaults(bool snapToSamples) = 0;
    virtual void FillSeriesCombo(QComboBox& combo) = 0;
    virtual void SetActiveSeries(int slot) = 0;
    virtual void EnableDrawing(bool enable) = 0;
    // Whether the graph window's pop-up offers its text commands.
    virtual void EnableTextMenu(bool allowed) = 0;
    // The configuration was reloaded: the graph window's options and fonts and every series'
    // source name and scale factor follow the settings now in force.
    virtual void ApplyDisplaySettings() = 0;
    // Offers to save changed annotations of every series, then stops the graph window from
    // offering again when it is destroyed.
    virtual void SaveAnnotationsOnClose() = 0;
    // Puts the graph on the clipboard; false when there was nothing to copy.
    virtual bool CopyGraphToClipboard() = 0;
};
