#pragma once
// Level 2 of the graph window: its series are logger channels. Values are shown in the
// channel's unit, legends come from the channel's category, unit and sign option, flagged
// samples can be hidden (all three through its channel presentation), annotation files are written when changed series leave, the cursor
// can report a meter reading, and the graph copies itself to the clipboard.
#include <QImage>
#include <cstdint>
#include <string>

#include "graphs/datawindow/ChannelPresentation.h"
#include "graphs/datawindow/DataGraphWndEvents.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/interaction/GraphWndEvents.h"

struct ChannelSetup;
class GraphOptions;

class CDataGraphWnd : public CGraphWnd, public IGraphWndEvents {
    Q_OBJECT

public:
    explicit CDataGraphWnd(const GraphWndSetup& setup = {}, QWidget* parent = nullptr);

    // ---- overrides ----
    // Saves the active series' changes first when the user agrees; when that write fails, or the
    // user keeps changes that no file can hold, the series stays, with its changes (-1).
    int RemoveActiveSeries() override;
    // Tells the table the time and shows the meter reading there.
    void OnCursorTime(int32_t time) override;
    using IGraphWndEvents::ReprocessSeries;
    // Second-axis labels and the legend texts from the channels, then the full ranges.
    void RescaleAxes() override;

    // ---- level 2 ----
    // Who is asked before changed texts are written and hears the cursor's sample and meter
    // reading (not owned); null: nobody, and changed texts are written without asking.
    void SetDataEvents(IDataGraphWndEvents* events) { dataEvents_ = events ? events : &noDataEvents_; }
    // True when the slot's series has changed titles, lines or texts that a file can keep and the
    // holder agrees to writing them.
    bool ConfirmSaveAnnotations(int slot);

    // AddSeries; 2 when no slot is free.
    int InstallSeries(std::shared_ptr<CGraphSeries> series, int& slot);
    // slot -1: the active slot. Null for an empty slot.
    ChannelSetup* GetChannelSetup(int slot) const;
    // Writes the slot's changes when ConfirmSaveAnnotations agrees; the modified flags are cleared
    // once they are written. Changes that no file can keep are put to the holder instead. False,
    // with the changes kept, when a write failed or the holder kept them; without mayKeep (the
    // window closes whatever happens) it is true, and a failed write is told as lost.
    bool SaveAnnotations(int slot, bool mayKeep = true);
    void SetWriteAnnotationsOnClose(bool on) { writeAnnotations_ = on; }
    void SetStatusReadout(bool on) { statusReadout_ = on; }
    bool StatusReadout() const { return statusReadout_; }
    void SetHideFlaggedSamples(bool on) { presentation_.SetHideFlaggedSamples(on); }
    // Colours, pens, overrides and background mode from the option record.
    void ApplyGraphOptions(const GraphOptions& options);
    // The whole graph repainted into the backing image (without the cursor line), copied;
    // null for an empty client area. Hidden windows paint too.
    QImage RenderImage();
    // Puts RenderImage on the clipboard; false when there was nothing to copy.
    bool CopyToClipboard();

private:
    bool WriteAnnotations(int slot, bool kept);

    bool writeAnnotations_ = true;
    bool statusReadout_ = false;
    ChannelPresentation presentation_{*this};
    IDataGraphWndEvents noDataEvents_;
    IDataGraphWndEvents* dataEvents_ = &noDataEvents_;
    int32_t lastCursorTime_ = -1;
};
