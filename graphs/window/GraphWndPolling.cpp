// Polling the series' data files and reloading a grown channel in CGraphWnd.
#include <QApplication>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/GrowingFilePoll.h"

void CGraphWnd::SetSeriesSettings(const SeriesSettings& settings) { *seriesSettings_ = settings; }

void CGraphWnd::ReloadSeries(int slot)
{
    // The old series lives on here until the new one took over what it needs from it.
    const std::shared_ptr<CGraphSeries> old = plot_.SharedSeries(slot);
    if (!old) return;
    std::shared_ptr<CGraphSeries> fresh = ReadSeriesAgain(*old, GetSeriesSettings(), plot_.xAxisMode);
    if (!fresh) return;
    CGraphSeries* series = fresh.get();
    plot_.Replace(slot, std::move(fresh));
    events_->OnSeriesReplaced(slot, series);
    const ChannelSetup& was = old->Channel();
    events_->ReprocessSeries(series->Values(), series->Channel(), was.averagingOn != 0, old->Values().interval,
                    was.dailyWindowOn != 0, was.dailyWindowStart, was.dailyWindowEnd);
}

void CGraphWnd::PollDataFiles()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || IsDraggingMode(interaction_.MouseModes().Mode())) return;
    const GrowingFilePoll poll(plot_);
    if (poll.GrownSlots().empty()) return;
    // A reload gives its slot a fresh axis; a manual scale stays.
    for (int slot : poll.GrownSlots()) {
        ReloadSeries(slot);
        slots_.ResetAxis(slot, false, false);
        poll.KeepScale(plot_, slot);
    }
    slots_.ResetAxis(plot_.ActiveSlot(), true, false);
    poll.KeepScale(plot_, plot_.ActiveSlot());
    RescaleAxes();
    if (const auto zoom = poll.ZoomAfterReload(plot_)) zoom_.ZoomTo(zoom->from, zoom->to, zoom->minimum, zoom->maximum);
}
