/*
 * Polls the watched files of each series to find the slots whose data grew. Before any reload it
 * records every slot's scale settings. When the plot is zoomed and something grew, it also records
 * the visible window and the active series' point count. After the caller reloads the grown slots,
 * KeepScale restores each saved scale and ZoomAfterReload moves the saved window by the growth, so
 * construction must come before the reloads. ReadSeriesAgain builds the replacement from the old
 * series' data path and carries over what the files do not hold, including the watched file list.
 */
#include "graphs/window/GrowingFilePoll.h"

#include <algorithm>
#include <climits>

#include "datastore/records/WatchedFileList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/TextPlacement.h"

namespace {

// What a reload keeps of the series it replaces: everything the channel files do not hold.
void KeepState(const CGraphSeries& from, CGraphSeries& to)
{
    const SeriesValues& old = from.Values();
    SeriesValues& values = to.Values();
    values.name = old.name;
    values.annotations = old.annotations;
    values.limitLines = old.limitLines;
    values.timeMarkers = old.timeMarkers;
    values.decimals = old.decimals;
    values.valueFormat = old.valueFormat;
    values.secondValueFormat = old.secondValueFormat;
    values.legend = old.legend;
    values.pollFiles = old.pollFiles;
    to.MeterReadings() = from.MeterReadings();
    to.Titles() = from.Titles();

    const ChannelSetup& oldChannel = from.Channel();
    ChannelSetup& channel = to.Channel();
    channel.unitName = oldChannel.unitName;
    channel.unitFactor = oldChannel.unitFactor;
    channel.unitOffset = oldChannel.unitOffset;
    channel.inlineUnits = oldChannel.inlineUnits;
    channel.secondFactor = oldChannel.secondFactor;
    channel.secondOffset = oldChannel.secondOffset;
    channel.averagingOn = oldChannel.averagingOn;
    channel.averagingInterval = oldChannel.averagingInterval;
    channel.dailyWindowOn = oldChannel.dailyWindowOn;
    channel.dailyWindowStart = oldChannel.dailyWindowStart;
    channel.dailyWindowEnd = oldChannel.dailyWindowEnd;
    channel.invertOn = oldChannel.invertOn;
    channel.titleModified = oldChannel.titleModified;
    channel.limitsModified = oldChannel.limitsModified;
    channel.zeroLineModified = oldChannel.zeroLineModified;
    channel.annotationsModified = oldChannel.annotationsModified;

    const SeriesScaling& oldScaling = from.Scaling();
    SeriesScaling& scaling = to.Scaling();
    scaling.divisorCount1 = oldScaling.divisorCount1;
    scaling.divisorCount2 = oldScaling.divisorCount2;
    scaling.hourlyAllowance = oldScaling.hourlyAllowance;
    scaling.lengthDivisor = oldScaling.lengthDivisor;
    scaling.pipeDiameter = oldScaling.pipeDiameter;
}

// Saturates to the int32 range: 2,147,483,000 plus 1,000 gives 2,147,483,647.
int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

GrowingFilePoll::GrowingFilePoll(const PlotState& plot)
{
    // scales_ gets one entry per slot, an empty AxisScale where there is no axis, so KeepScale can
    // index it by slot.
    for (int slot = 0; slot < plot.SlotCount(); ++slot) {
        const SeriesAxis* axis = plot.GetSeriesAxis(slot);
        scales_.push_back(axis ? AxisScale{axis->autoScale, axis->manualMinimum, axis->manualMaximum} : AxisScale{});
        CGraphSeries* series = plot.GetSeries(slot);
        // Poll is called only for series with watched files and pollFiles on. A slot counts as
        // grown when it returns true.
        if (series && series->WatchedFiles() && series->Values().pollFiles && series->WatchedFiles()->Poll())
            grown_.push_back(slot);
    }
    // The window is kept only when something grew and the plot is zoomed. zoomedCount_ is the
    // active series' point count, used later to measure growth.
    if (grown_.empty() || !plot.IsZoomed()) return;
    const SeriesAxis& active = *plot.GetSeriesAxis(-1);
    zoomedCount_ = plot.GetSeries(-1)->Values().count;
    zoom_ = ZoomAfterGrowth{plot.extent.visibleStart, plot.extent.visibleEnd, active.visibleMinimum,
                            active.visibleMaximum};
}

void GrowingFilePoll::KeepScale(PlotState& plot, int slot) const
{
    // A slot outside the snapshot, or one without an axis now, is left alone.
    SeriesAxis* axis = slot >= 0 && slot < int(scales_.size()) ? plot.GetSeriesAxis(slot) : nullptr;
    if (!axis) return;
    const AxisScale& kept = scales_[size_t(slot)];
    axis->autoScale = kept.autoScale;
    axis->manualMinimum = kept.manualMinimum;
    axis->manualMaximum = kept.manualMaximum;
}

std::optional<ZoomAfterGrowth> GrowingFilePoll::ZoomAfterReload(const PlotState& plot) const
{
    const CGraphSeries* active = plot.GetSeries(-1);
    if (!zoom_ || !active) return std::nullopt;
    // GrowthShift turns the change in point count and the sample interval into a time shift, which
    // is applied to both ends of the saved window.
    const int64_t shift = GrowthShift(zoomedCount_, active->Values().count, active->Values().interval);
    return ZoomAfterGrowth{Clamp32(zoom_->from + shift), Clamp32(zoom_->to + shift), zoom_->minimum, zoom_->maximum};
}

std::unique_ptr<CGraphSeries> ReadSeriesAgain(CGraphSeries& old, const SeriesSettings& settings, int xAxisMode)
{
    // Without a data path there is nothing to read again.
    if (old.Channel().dataPath.empty()) return nullptr;
    auto fresh = std::make_unique<CGraphSeries>(old.Kind(), settings, old.Values().sourceName.c_str());
    fresh->Channel().dataPath = old.Channel().dataPath;
    const int result = fresh->LoadFromFiles(settings, false, nullptr, xAxisMode, 0, -1);
    // Any load result other than time-series or high-rate data gives no replacement.
    if (result != loadedTimeSeries && result != loadedHighRate) return nullptr;
    KeepState(old, *fresh);
    // Kept state is copied before Prepare, so Prepare works with the old settings. The watched
    // files move to the new series, so polling carries on.
    fresh->Prepare(settings);
    fresh->SetWatchedFiles(old.TakeWatchedFiles());
    return fresh;
}
