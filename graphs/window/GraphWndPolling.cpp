// Polling the series' data files and reloading a grown channel in CGraphWnd.
#include <QApplication>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWndParts.h"
#include "graphs/window/GrowingFilePoll.h"

void CGraphWnd::SetSeriesSettings(const SeriesSettings& settings) { parts_->seriesSettings = settings; }

void CGraphWnd::ReloadSeries(int slot)
{
    // The old series lives on here until the new one took over what it needs from it.
    const std::shared_ptr<CGraphSeries> old = parts_->plot.SharedSeries(slot);
    if (!old) return;
    std::shared_ptr<CGraphSeries> fresh = ReadSeriesAgain(*old, GetSeriesSettings(), parts_->plot.xAxisMode);
    if (!fresh) return;
    CGraphSeries* series = fresh.get();
    parts_->plot.Replace(slot, std::move(fresh));
    events_->OnSeriesReplaced(slot, series);
    const ChannelSetup& was = old->Channel();
    events_->ReprocessSeries(series->Values(), series->Channel(), was.averagingOn != 0, old->Values().interval,
                    was.dailyWindowOn != 0, was.dailyWindowStart, was.dailyWindowEnd);
}

void CGraphWnd::PollDataFiles()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || IsDraggingMode(parts_->interaction.MouseModes().Mode())) return;
    const GrowingFilePoll poll(parts_->plot);
    if (poll.GrownSlots().empty()) return;
    // A reload gives its slot a fresh axis; a manual scale stays.
    for (int slot : poll.GrownSlots()) {
        ReloadSeries(slot);
        parts_->seriesSlots.ResetAxis(slot, false, false);
        poll.KeepScale(parts_->plot, slot);
    }
    parts_->seriesSlots.ResetAxis(parts_->plot.ActiveSlot(), true, false);
    poll.KeepScale(parts_->plot, parts_->plot.ActiveSlot());
    RescaleAxes();
    if (const auto zoom = poll.ZoomAfterReload(parts_->plot)) parts_->zoom.ZoomTo(zoom->from, zoom->to, zoom->minimum, zoom->maximum);
}
