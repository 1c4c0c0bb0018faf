// Polling the series' data files and reloading a grown channel in CGraphWnd.
#include <QApplication>
#include <algorithm>
#include <climits>

#include "datastore/records/WatchedFileList.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/TextPlacement.h"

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

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void CGraphWnd::SetSeriesSettings(const SeriesSettings& settings) { *seriesSettings_ = settings; }

void CGraphWnd::ReloadSeries(int slot)
{
    CGraphSeries* old = GetSeries(slot);
    if (!old || old->Channel().dataPath.empty()) return;
    const SeriesSettings& settings = GetSeriesSettings();
    auto fresh = std::make_unique<CGraphSeries>(old->Kind(), settings, old->Values().sourceName.c_str());
    fresh->Channel().dataPath = old->Channel().dataPath;
    const int result = fresh->LoadFromFiles(settings, false, nullptr, plot_.xAxisMode, 0, -1);
    if (result != loadedTimeSeries && result != loadedHighRate) return;
    KeepState(*old, *fresh);
    fresh->Prepare(settings);
    fresh->SetWatchedFiles(old->TakeWatchedFiles());

    CGraphSeries* series = fresh.release();
    plot_.Replace(slot, series);
    OnSeriesReplaced(slot, series);
    const ChannelSetup& was = old->Channel();
    ReprocessSeries(series->Values(), series->Channel(), was.averagingOn != 0, old->Values().interval,
                    was.dailyWindowOn != 0, was.dailyWindowStart, was.dailyWindowEnd);
    if (old->ReleaseUse()) delete old;
}

void CGraphWnd::PollDataFiles()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || IsDraggingMode(GetMouseMode())) return;
    // A reload gives its slot a fresh axis; a manual scale stays.
    std::vector<SeriesAxis> scales;
    for (int slot = 0; slot < SlotCount(); ++slot)
        scales.push_back(plot_.Axis(slot) ? *plot_.Axis(slot) : SeriesAxis(nullptr));
    auto keepScale = [&](int slot) {
        SeriesAxis* axis = slot >= 0 && slot < int(scales.size()) ? plot_.Axis(slot) : nullptr;
        if (!axis) return;
        axis->autoScale = scales[size_t(slot)].autoScale;
        axis->manualMinimum = scales[size_t(slot)].manualMinimum;
        axis->manualMaximum = scales[size_t(slot)].manualMaximum;
    };
    bool reloaded = false;
    bool zoomed = false;
    int32_t count = 0, from = 0, to = 0;
    float minimum = 0, maximum = 0;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        CGraphSeries* series = GetSeries(slot);
        if (!series || !series->WatchedFiles() || !series->Values().pollFiles || !series->WatchedFiles()->Poll())
            continue;
        const SeriesAxis* active = GetSeriesAxis(-1);
        if (!reloaded && active && !active->zoomStack.empty()) {
            zoomed = true;
            count = GetSeriesValues(-1)->count;
            from = plot_.extent.visibleStart;
            to = plot_.extent.visibleEnd;
            minimum = active->visibleMinimum;
            maximum = active->visibleMaximum;
        }
        reloaded = true;
        ReloadSeries(slot);
        ResetAxis(slot, false, false);
        keepScale(slot);
    }
    if (!reloaded) return;
    ResetAxis(GetActiveSlot(), true, false);
    keepScale(GetActiveSlot());
    RescaleAxes();
    if (zoomed) {
        const SeriesValues* values = GetSeriesValues(-1);
        const int64_t shift = GrowthShift(count, values->count, values->interval);
        ZoomTo(Clamp32(from + shift), Clamp32(to + shift), minimum, maximum);
    }
}
