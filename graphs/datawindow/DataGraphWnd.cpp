/*
 * Adds channel behaviour to the base graph window: the channel presentation is installed at
 * construction, and the window receives its own graph events. Removing the active series goes
 * through SaveAnnotations, which asks the data events holder and then writes the channel's
 * annotation or text file through WriteAnnotations. Without a holder, the built-in default agrees
 * to everything. Cursor moves give the holder the time and, for flow channels, a meter reading.
 */
#include "graphs/datawindow/DataGraphWnd.h"

#include <QClipboard>
#include <QGuiApplication>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/DataGraphRules.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/interaction/GraphSlots.h"

namespace {

constexpr int32_t kFlowCategory = 2;

}  // namespace

CDataGraphWnd::CDataGraphWnd(const GraphWndSetup& setup, QWidget* parent) : CGraphWnd(setup, parent)
{
    // presentation_ was built with *this, so it reads this window's plot and options on each call.
    SetSeriesPresentation(presentation_);
    SetEvents(this);
}

int CDataGraphWnd::RemoveActiveSeries()
{
    const int slot = Plot().ActiveSlot();
    // With no active slot, or with writing on close turned off, the series is removed without
    // saving.
    if (slot >= 0 && writeAnnotations_ && !SaveAnnotations(slot)) return -1;
    return CGraphWnd::RemoveActiveSeries();
}

void CDataGraphWnd::OnCursorTime(int32_t time)
{
    // The holder is told before any filtering, so it hears every move even when the reading is not
    // recomputed.
    dataEvents_->OnCursorSample(time);
    const CGraphSeries* series = Plot().GetSeries(-1);
    // A repeated time or a time past the series' end leaves the last reading on show;
    // lastCursorTime_ moves only when a new reading is shown.
    if (!series || time == lastCursorTime_ || time > series->Values().end) return;
    lastCursorTime_ = time;
    double value = 0.0;
    // The code stays 2 (no reading) and the value 0 unless the readout is on and the active series
    // is a flow channel.
    int code = 2;
    if (statusReadout_ && series->Values().categoryCode == kFlowCategory) {
        int nearest = -1;
        code = series->EstimateReading(GetSeriesSettings(), time, value, nearest);
    }
    dataEvents_->ShowStatusValue(value, code);
}

void CDataGraphWnd::RescaleAxes()
{
    std::vector<ShownAxis> axes;
    const std::vector<int32_t>& order = Plot().Order();
    for (int entry = 0; entry < Plot().ShownCount() && entry < int(order.size()); ++entry) {
        const int slot = order[size_t(entry)];
        CGraphSeries* series = Plot().GetSeries(slot);
        const SeriesAxis* axis = slot >= 0 ? Plot().GetSeriesAxis(slot) : nullptr;
        if (!series || !axis) continue;
        series->Values().legend = BuildLegendText(series->Channel());
        // Masked axes get a legend but take no part in the second-axis decision. Two auto-scaled
        // axes of one category give no labels; an axis of another category beside them gives
        // labels.
        if (!axis->masked) axes.push_back({series->Values().categoryCode, axis->autoScale != 0});
    }
    Options().SetSecondAxisLabels(NeedsSecondAxisLabels(axes));
    // Set after the label decision, so the channel presentation's SeriesLabel gives the short
    // "Category:" form from then on.
    Options().axisTitles = true;
    CGraphWnd::RescaleAxes();
}

bool CDataGraphWnd::ConfirmSaveAnnotations(int slot)
{
    const ChannelSetup* channel = slot >= 0 ? GetChannelSetup(slot) : nullptr;
    // The holder is asked only after both checks pass, so it is never asked about changes that
    // have nowhere to go.
    return channel && channel->AnyModified() && channel->CanKeepChanges() && dataEvents_->AgreesToSaveAnnotations(slot);
}

int CDataGraphWnd::InstallSeries(std::shared_ptr<CGraphSeries> series, int& slot)
{
    return Slots().AddSeries(std::move(series), slot);
}

ChannelSetup* CDataGraphWnd::GetChannelSetup(int slot) const
{
    CGraphSeries* series = Plot().GetSeries(slot);
    return series ? &series->Channel() : nullptr;
}

bool CDataGraphWnd::SaveAnnotations(int slot, bool mayKeep)
{
    const ChannelSetup* channel = slot >= 0 ? GetChannelSetup(slot) : nullptr;
    if (!channel || !channel->AnyModified()) return true;
    if (!channel->CanKeepChanges()) return dataEvents_->AgreesToLoseAnnotations(slot, mayKeep);
    // A refusal lets the series leave with its file unchanged.
    if (!dataEvents_->AgreesToSaveAnnotations(slot)) return true;
    // Without mayKeep, a failed write still returns true; WriteAnnotations has already told the
    // failure as lost.
    return WriteAnnotations(slot, mayKeep) || !mayKeep;
}

bool CDataGraphWnd::WriteAnnotations(int slot, bool kept)
{
    CGraphSeries* series = Plot().GetSeries(slot);
    if (!series) return false;
    ChannelSetup& channel = series->Channel();
    std::string path;
    int error = 0;
    bool written = false;
    // A channel with a data path writes the annotation file beside its data files; otherwise the
    // text sets write themselves and fill in path and error.
    if (!channel.dataPath.empty()) {
        const ChannelFiles files = ChannelFiles::Resolve(channel.dataPath);
        path = files.Annotation();
        AnnotationFileWrite write{.textTimeShift = series->TextShiftOfNewStart()};
        written = WriteAnnotationFile(series->Values(), files, write);
        error = write.error;
        if (!write.keptAs.empty()) dataEvents_->OnDamagedAnnotationsKept(slot, path, write.keptAs);
    } else {
        written = channel.textSets.WriteTexts(series->Values(), path, error);
    }
    // On failure the modified flags stay set, so a later save tries again.
    if (!written) {
        dataEvents_->OnAnnotationsNotSaved(slot, path, error, kept);
        return false;
    }
    // The flags are cleared only after a successful write.
    channel.titleModified = channel.limitsModified = channel.zeroLineModified = channel.annotationsModified = 0;
    return true;
}

void CDataGraphWnd::ApplyGraphOptions(const GraphOptions& options)
{
    Options().backgroundMode = ApplyGraphOptionsToStyle(options, Style(), Plot());
}

QImage CDataGraphWnd::RenderImage()
{
    const GraphRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return {};
    // Everything is repainted first; the copy keeps the result from changing with later paints of
    // the backing image.
    Redraw(redrawAll);
    return BackingImage().copy();
}

bool CDataGraphWnd::CopyToClipboard()
{
    const QImage image = RenderImage();
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}
