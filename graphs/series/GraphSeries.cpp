/*
 * Gives each series its defaults by kind, copies one series into another, and keeps the status
 * flags and their run lists in step with the values. The constructor sets the source name first
 * because ApplyDefaults resets everything else but carries that name over. MarkLimitExceedances
 * sets or clears the beyond-limit bit in the status flags, and BuildFlagRuns turns the flag bits
 * into time runs. Prepare marks the limits first and then sets the channel's daylight switch,
 * which BuildDaylightSavingSegments reads before it shifts the samples and rebuilds the runs.
 */
#include "graphs/series/GraphSeries.h"

#include <algorithm>

#include "datastore/channels/UnitTable.h"
#include "datastore/records/WatchedFileList.h"
#include "graphs/series/SeriesSettings.h"

namespace {

constexpr int32_t kDefaultBaseTime = 800000000;

}  // namespace

CGraphSeries::CGraphSeries(int kind, const SeriesSettings& settings, const char* sourceName) : kind_(uint8_t(kind))
{
    // A null name falls back to the settings' label; ApplyDefaults then keeps whatever is stored
    // here.
    values_.sourceName = sourceName ? sourceName : settings.timeZoneLabel;
    ApplyDefaults(settings);
}

CGraphSeries::~CGraphSeries() = default;

void CGraphSeries::SetWatchedFiles(std::unique_ptr<CWatchedFileList> files) { watchedFiles_ = std::move(files); }

std::unique_ptr<CWatchedFileList> CGraphSeries::TakeWatchedFiles() { return std::move(watchedFiles_); }

void CGraphSeries::ApplyDefaults(const SeriesSettings& settings)
{
    // Resetting values_ to SeriesValues() would also clear the source name, so it is moved out
    // first and put back afterwards.
    std::string sourceName = std::move(values_.sourceName);
    values_ = SeriesValues();
    values_.sourceName = std::move(sourceName);
    switch (kind_) {
    case seriesValueX:
    case seriesXY:
        values_.count = 100;
        values_.interval = 1;
        break;
    case seriesHighRate:
        values_.count = 96;
        values_.baseTime = kDefaultBaseTime;
        values_.start = kDefaultBaseTime;
        values_.interval = 100;
        break;
    default:
        values_.count = 96;
        values_.baseTime = kDefaultBaseTime;
        values_.interval = 900;
        values_.start = kDefaultBaseTime + 900;
        break;
    }
    // For the default kind this gives end = 900 * 96 + (base + 900), which is base + 87300; for a
    // high-rate series it is base + 9600.
    values_.end = values_.interval * values_.count + values_.start;

    channel_ = ChannelSetup();
    // The value-X and XY kinds get sample kind 3, which RawFloats treats as float samples; every
    // other kind gets integer raw counts.
    channel_.sampleKind = kind_ == seriesValueX || kind_ == seriesXY ? 3 : 0;
    titles_ = SeriesTitles();
    scaling_ = SeriesScaling();
    scaling_.summationFlag = settings.summationFlag;
    scaling_.pipeDiameter = settings.defaultScaleLimit;
    pipeTestReport_.reset();
    meterReadings_.clear();
    fillOn_ = 0;
    fillValue_ = 0.0f;
    daylightSavingApplied_ = 0;
}

void CGraphSeries::CopyFrom(const CGraphSeries& other, bool deep)
{
    // A self-copy would clear the series' own annotations and runs below, so it is skipped.
    if (&other == this) return;
    const SeriesValues& from = other.values_;
    values_ = from;
    // Neither a deep nor a shallow copy takes the annotations or the flag runs; the runs can be
    // rebuilt from the copied status with BuildFlagRuns.
    values_.annotations.clear();
    for (auto& runs : values_.runs) runs.clear();
    if (!deep) {
        values_.values.clear();
        values_.xValues.clear();
        values_.status.clear();
        values_.count = 0;
    }

    channel_ = other.channel_;
    // The copy is a graph of its own: the changes made to the other one are not its changes.
    channel_.titleModified = channel_.limitsModified = channel_.zeroLineModified = channel_.annotationsModified = 0;
    // A shallow copy also drops the path, site and raw samples, so it is no longer tied to a data
    // file.
    if (!deep) {
        channel_.dataPath.clear();
        channel_.siteCode.clear();
        channel_.rawI16.clear();
        channel_.rawI32.clear();
        channel_.rawF32.clear();
        channel_.filledOver.Clear();
        channel_.rawCount = 0;
        channel_.decimationFactor = 0;
        channel_.decimationOn = 0;
    }

    titles_ = other.titles_;
    scaling_ = other.scaling_;
    meterReadings_ = other.meterReadings_;
    fillOn_ = other.fillOn_;
    fillValue_ = other.fillValue_;
    daylightSavingApplied_ = other.daylightSavingApplied_;
    // The copy gets no pipe-test report, and its watched files and unit table stay as they were.
    pipeTestReport_.reset();
}

void CGraphSeries::MarkLimitExceedances()
{
    const LimitLine& upper = values_.limitLines[SeriesValues::upperLine];
    const LimitLine& lower = values_.limitLines[SeriesValues::lowerLine];
    const auto isBeyond = [&](float v) { return (upper.on && v > upper.value) || (lower.on && v < lower.value); };
    // A negative count counts as 0, and the count never reaches past the values actually held.
    const size_t count = std::min(size_t(std::max(values_.count, 0)), values_.values.size());
    if (!values_.HasStatus()) {
        // A channel loaded with every flag clear holds none until a value lies beyond a line.
        if (channel_.origin != SeriesOrigin::loggerDataFile || (!upper.on && !lower.on) ||
            std::none_of(values_.values.begin(), values_.values.begin() + std::ptrdiff_t(count), isBeyond))
            return;
        // A status array is created only for a logger data file that has a line on and some value
        // beyond it; it starts with every flag clear.
        values_.status.assign(size_t(std::max(values_.count, 0)), 0);
    }
    // The status array may be shorter than the values, so the loop stops at the shorter of the
    // two.
    size_t n = std::min(count, values_.status.size());
    for (size_t i = 0; i < n; ++i) {
        // Clearing the bit as well as setting it removes flags left from an earlier position of a
        // line.
        if (isBeyond(values_.values[i]))
            values_.status[i] |= statusBeyondLimit;
        else
            values_.status[i] &= uint16_t(~statusBeyondLimit);
    }
}

void CGraphSeries::BuildFlagRuns()
{
    for (auto& runs : values_.runs) runs.clear();
    size_t n = std::min(size_t(std::max(values_.count, 0)), values_.status.size());
    // One pass over the flags; the bits of the runs still open are kept as a mask.
    uint32_t open = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t flags = values_.status[i];
        // A sample with no flags closes every open run, so the next flagged sample starts new
        // runs.
        if (flags == 0) {
            open = 0;
            continue;
        }
        const int32_t time = int32_t(int64_t(values_.start) + int64_t(i) * values_.interval);
        for (int bit = 0; bit < SeriesValues::kRunLists; ++bit) {
            const uint32_t mask = 1u << bit;
            if (!(flags & mask)) continue;
            auto& runs = values_.runs[size_t(bit)];
            if (open & mask)
                runs.back().end = time;
            else
                runs.push_back({time, time});
        }
        open = flags;
    }
}

void CGraphSeries::SetLimitLine(int line, float value, bool on, const std::string& label)
{
    // at() throws std::out_of_range for a line index outside the array.
    LimitLine& l = values_.limitLines.at(size_t(line));
    l.value = value;
    l.on = on ? 1 : 0;
    l.label = label;
}

void CGraphSeries::SetTimeMarker(int marker, float xValue)
{
    TimeMarker& m = values_.timeMarkers.at(size_t(marker));
    m.xValue = xValue;
    m.atXValue = 1;
}

void CGraphSeries::Prepare(const SeriesSettings& settings)
{
    values_.categoryCode = channel_.category.Code();
    MarkLimitExceedances();
    // The switch must be set before the shift is built, because BuildDaylightSavingSegments
    // returns early unless it is 1.
    channel_.daylightSavingOn = settings.applyDaylightSaving ? 1 : 0;
    BuildDaylightSavingSegments(settings.daylightChanges);
}
