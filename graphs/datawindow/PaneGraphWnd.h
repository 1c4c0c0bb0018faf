#pragma once
// Level 3 of the graph window, the graph pane of a view: reports cursor moves, paints and
// active-series changes to the view, text commands and the profile export to the shell,
// asks before changed texts are dropped, and reprocesses series (values rebuilt from raw
// counts, averaging, daily window, reduction, inversion) and applies edited transducer
// settings.
#include <cstdint>
#include <memory>
#include <string>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/Units.h"
#include "datastore/words/WordTable.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/datawindow/PaneCursors.h"
#include "graphs/datawindow/PaneSettings.h"
#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/window/interaction/TextCommandHandler.h"

class IPaneOwner;
class ITableGraphWindow;

class CPaneGraphWnd : public CDataGraphWnd, public ITextCommandHandler, public IDataGraphWndEvents {
    Q_OBJECT

public:
    // owner may be null: the window then reports to nobody.
    CPaneGraphWnd(IPaneOwner* owner, const PaneSettings& settings, const GraphShellLinks& links = {},
                  QWidget* parent = nullptr);
    ~CPaneGraphWnd() override;

    // ---- what the window tells the view ----
    void OnCursorValue(int slot, float value, const std::string& format, bool found, const SeriesValues* values,
                       int index) override;
    void OnPaintDone() override;

    // ---- the text commands, carried out by the shell with the text last hit ----
    void OnTextToolClick(int32_t time, float value) override;
    void OnEditText() override;
    void OnAddText(int32_t time) override;
    // Without an installed shell the text last hit is deleted here, without asking.
    void OnDeleteText() override;
    bool HandlesTextDialogs() const override;

    // ---- what the data window asks and tells the view ----
    // Asks the user (words 1402 with the graph's name, and 1401) with the pane's window in front;
    // without prompts the texts are not written.
    bool AgreesToSaveAnnotations(int slot) override;
    bool AgreesToLoseAnnotations(int slot, bool mayKeep) override;
    void OnAnnotationsNotSaved(int slot, const std::string& path, int error, bool kept) override;
    void OnDamagedAnnotationsKept(int slot, const std::string& path, const std::string& keptAs) override;
    void OnCursorSample(int32_t time) override;
    void ShowStatusValue(double value, int code) override;

    // ---- overrides ----
    int SetActiveSeries(int slot) override;

    // ---- level 3 ----
    // The view's tables read the window through this.
    ITableGraphWindow& TableWindow() const { return *tableWindow_; }
    // Takes the settings in force again (hiding, raw values, units system, date order).
    void UpdateSettings(const PaneSettings& settings);
    // Re-applies changed display settings: the settings above, status read-out, graph
    // options, font scaling (repainting), text and axis fonts, every series' source name and
    // series factor, then the window options with a new layout and repaint.
    void ApplyDisplaySettings(const PaneSettings& settings);

    int GetSlotIconIndex(int slot) const;
    // The raw count of a sample for the tables, when they show raw values.
    bool GetRawSampleValue(const ChannelSetup& channel, int64_t index, int32_t& value) const;
    void RebuildValuesFromRaw(SeriesValues& values, ChannelSetup& channel);
    // Rebuilds the values, averages them and applies the daily window (an averaging interval
    // of 0 or less counts as off), then gives the active slot's axis their range.
    void ReprocessSeries(SeriesValues& values, ChannelSetup& channel, bool averagingOn, int32_t averagingInterval,
                         bool windowOn, int32_t windowStart, int32_t windowEnd) override;
    void AverageByFactor(SeriesValues& values, ChannelSetup& channel, bool sum);
    // Gives the active series an edited channel configuration, category record and display
    // record: alarm lines, preparation, reprocessing and rescaling follow; with write back the
    // three records replace theirs in the channel's header file. False without an active
    // series or when the write fails; writeError (when given) then receives its errno.
    bool ApplyTransducerSettings(const ChannelConfig& config, const UnitCategoryRecord& category,
                                 const DisplayRecord& display, bool writeBack, int* writeError = nullptr);

private:
    void SetActiveAxisRange(const SeriesValues& values);
    std::string SeriesName(int slot) const;

    IPaneOwner* owner_;
    // The shell's word table, or none: every text then reads "*****".
    const CWordTable& Words() const { return links_.words ? *links_.words : noWords_; }

    GraphShellLinks links_;
    CWordTable noWords_;
    PaneSettings settings_;
    std::unique_ptr<ITableGraphWindow> tableWindow_;
};
