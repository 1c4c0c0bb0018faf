/*
 * Converts sample rates between one number and hour, minute, second and hundredth fields, works
 * out the first and last value times of a series, and moves a series to a new start while keeping
 * the total shift in its channel so it can be undone. ApplyTimes runs the rest in a fixed order:
 * it strips daylight saving, earlier treatments and the shift, rebuilds the values through the
 * reprocessor, applies the request, then builds the daylight-saving segments again. In a high-rate
 * plot, HighRateTextAnchors moves the texts after each range invalidation; the start shift itself
 * does not move them.
 */
#include "analysis/graphoptions/TimesSettings.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"

namespace {

// Saturates instead of wrapping, so a shift past the 32-bit range leaves a time at INT32_MAX or
// INT32_MIN.
int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Rounds toward minus infinity, unlike C++ truncation: FloorDiv(-150, 100) truncates to -1, the
// remainder -50 is nonzero and the signs differ, so it gives -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Keeps the hundredths part at 0 to 99 even for negative totals: -150 becomes -2 seconds and 50
// hundredths.
TimeWithHundredths FromHundredths(int64_t total)
{
    const int64_t seconds = FloorDiv(total, 100);
    if (seconds > INT32_MAX) return {INT32_MAX, 99};
    if (seconds < INT32_MIN) return {INT32_MIN, 0};
    return {int32_t(seconds), int32_t(total - seconds * 100)};
}

void MoveTexts(SeriesValues& values, int64_t shift)
{
    for (TextAnnotation& text : values.annotations) {
        text.sampleTime = Clamp32(text.sampleTime + shift);
        text.textTime = Clamp32(text.textTime + shift);
    }
}

// A high-rate plot counts X in hundredths from the earliest first-sample second of its shown
// series, which every rescale sets again: a series' texts stand on its samples only as long
// as they move with its X start.
class HighRateTextAnchors {
public:
    // Outside high-rate mode nothing is recorded, so Follow does nothing; the recorded pointers
    // require each shown series to stay alive until the last Follow.
    explicit HighRateTextAnchors(const PlotState& plot)
    {
        if (plot.xAxisMode != xAxisHighRate) return;
        for (int slot : plot.ShownSlots())
            if (CGraphSeries* series = plot.GetSeries(slot))
                starts_.push_back({&series->Values(), series->Values().start});
    }
    // After a rescale: every series' texts move by the change of its X start.
    void Follow()
    {
        // Storing the new start after each move means a later Follow moves the texts only by the
        // change since the last one: a start going from 1000 to 1012 moves them by 12, and a
        // repeat with no further change moves them by 0.
        for (auto& [values, start] : starts_) {
            MoveTexts(*values, int64_t(values->start) - start);
            start = values->start;
        }
    }

private:
    std::vector<std::pair<SeriesValues*, int32_t>> starts_;
};

void MoveRuns(SeriesValues& values, int64_t shift)
{
    for (std::vector<TimeRun>& list : values.runs)
        for (TimeRun& run : list) {
            run.start = Clamp32(run.start + shift);
            run.end = Clamp32(run.end + shift);
        }
}

}  // namespace

// High-rate example: 367525 hundredths is 3675 whole seconds, giving 1 hour, 1 minute, 15 seconds
// and 25 hundredths. Otherwise 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
SampleRateParts SplitSampleRate(int64_t rate, bool highRate)
{
    SampleRateParts parts;
    if (highRate) {
        parts.hours = Clamp32(rate / 360000);
        parts.minutes = int32_t((rate / 100 % 3600) / 60);
        parts.seconds = int32_t(rate / 100 % 60);
        parts.hundredths = int32_t(rate % 100);
    } else {
        parts.hours = Clamp32(rate / 3600);
        parts.minutes = int32_t(rate % 3600 / 60);
        parts.seconds = int32_t(rate % 60);
        parts.hundredths = 1;
    }
    return parts;
}

std::optional<int32_t> JoinSampleRate(const SampleRateParts& parts, bool highRate)
{
    // Works in 64 bits so large hours cannot overflow before the range check; 1 h 1 min 15 s 25
    // hundredths joins to 3675*100+25 = 367525.
    int64_t rate = (int64_t(parts.hours) * 60 + parts.minutes) * 60 + parts.seconds;
    if (highRate) rate = rate * 100 + parts.hundredths;
    if (rate < 0 || rate > INT32_MAX) return std::nullopt;
    return int32_t(rate);
}

// Leaves room for the largest remainder, 359999 hundredths or 3599 seconds: high-rate gives
// (INT32_MAX-359999)/360000 = 5964, otherwise the quotient 596522 is capped at 99999.
int32_t MaxRateHours(bool highRate)
{
    const int64_t largestRest = highRate ? 359999 : 3599;
    const int64_t perHour = highRate ? 360000 : 3600;
    return int32_t(std::min<int64_t>(99999, (INT32_MAX - largestRest) / perHour));
}

TrueTiming TrueTimingOf(const SeriesValues& values, const ChannelSetup& channel)
{
    if (channel.decimationOn || channel.averagingOn) return {channel.rawInterval, channel.rawCount};
    return {values.interval, values.count};
}

// The first value lies one interval after baseTime; in high-rate the interval is in hundredths, so
// 250 adds 2 seconds and 50 hundredths.
TimeWithHundredths FirstValueTime(const SeriesValues& values, const TrueTiming& timing, bool highRate)
{
    if (highRate) return {Clamp32(int64_t(values.baseTime) + timing.interval / 100), int32_t(timing.interval % 100)};
    return {Clamp32(int64_t(values.baseTime) + timing.interval), 0};
}

TimeWithHundredths LastValueTime(const SeriesValues& values, const TrueTiming& timing, bool highRate)
{
    const TimeWithHundredths first = FirstValueTime(values, timing, highRate);
    // A count of 0 or 1 gives a span of 0; a count of 5 at 250 hundredths spans 1000 hundredths,
    // 10 seconds.
    const int64_t span = std::max<int64_t>(timing.count - 1, 0) * timing.interval;
    if (highRate) return {Clamp32(int64_t(first.seconds) + span / 100), int32_t(span % 100)};
    return {Clamp32(int64_t(first.seconds) + span), 0};
}

TimeWithHundredths StartForLastValue(TimeWithHundredths last, const TrueTiming& timing, bool highRate)
{
    const int64_t span = std::max<int64_t>(timing.count - 1, 0) * timing.interval;
    // Subtracting in total hundredths handles the borrow: a last value at 100.20 s with a
    // 1000-hundredth span gives 9020, a start of 90.20 s.
    if (highRate) return FromHundredths(int64_t(last.seconds) * 100 + last.hundredths - span);
    return {Clamp32(int64_t(last.seconds) - span), 0};
}

bool ApplyStartShift(CGraphSeries& series, bool highRate, TimeWithHundredths newStart)
{
    SeriesValues& values = series.Values();
    ChannelSetup& channel = series.Channel();
    if (highRate) {
        if (newStart.seconds == values.firstSampleSeconds && newStart.hundredths == values.firstSampleHundredths)
            return false;
        // The unshifted time is saved only while no shift is kept, so a chain of shifts still
        // undoes to the original.
        if (channel.startShift == 0) {
            channel.unshiftedFirstSeconds = values.firstSampleSeconds;
            channel.unshiftedFirstHundredths = values.firstSampleHundredths;
        }
        // From 100.50 s to 102.25 s this is 200+25-50 = 175 hundredths, added to any shift already
        // kept.
        const int64_t shift = (int64_t(newStart.seconds) - values.firstSampleSeconds) * 100 + newStart.hundredths -
                              values.firstSampleHundredths;
        channel.startShift = Clamp32(channel.startShift + shift);
        values.firstSampleSeconds = newStart.seconds;
        values.firstSampleHundredths = newStart.hundredths;
        return true;
    }
    const int64_t shift = int64_t(newStart.seconds) - values.start;
    channel.startShift = Clamp32(channel.startShift + shift);
    values.start = newStart.seconds;
    // Start and shift are written before this check, so an unchanged start returns false without
    // touching texts or runs.
    if (shift == 0) return false;
    MoveTexts(values, shift);
    MoveRuns(values, shift);
    return true;
}

bool UndoStartShift(CGraphSeries& series, bool highRate)
{
    SeriesValues& values = series.Values();
    ChannelSetup& channel = series.Channel();
    // Without a kept shift nothing is touched; a high-rate series gets back its saved first-sample
    // time, and other series move their texts and runs back by the whole kept shift.
    if (channel.startShift == 0) return false;
    if (highRate) {
        values.firstSampleSeconds = channel.unshiftedFirstSeconds;
        values.firstSampleHundredths = channel.unshiftedFirstHundredths;
    } else {
        MoveTexts(values, -int64_t(channel.startShift));
        MoveRuns(values, -int64_t(channel.startShift));
    }
    channel.startShift = 0;
    return true;
}

bool ApplyTimes(PlotState& plot, IGraphWndEvents& reprocessor, const std::vector<DaylightChange>& daylightChanges,
                CGraphSeries& series, const TimesRequest& request)
{
    SeriesValues& values = series.Values();
    ChannelSetup& channel = series.Channel();
    const bool highRate = plot.xAxisMode == xAxisHighRate;
    const TrueTiming timing = TrueTimingOf(values, channel);
    // Earlier averaging or a daily window counts as a change, because undoing them alters the
    // series even when the request turns nothing on.
    bool changed = channel.averagingOn || channel.dailyWindowOn;
    // The texts stand where the plot's last rescale put their series.
    if (highRate) plot.Invalidate(staleParts::ranges);
    HighRateTextAnchors texts(plot);

    series.RemoveDaylightSavingShift();
    // Rebuilds the values from the raw samples with averaging and the window off, before the start
    // shift is undone.
    reprocessor.ReprocessSeries(values, channel, false, 900, false, 0, 0);
    changed |= UndoStartShift(series, highRate);
    plot.Invalidate(staleParts::ranges);
    texts.Follow();

    // A start adjustment alone also goes through this second reprocess.
    if (request.dailyWindowOn || request.averagingOn || request.startAdjustOn) {
        reprocessor.ReprocessSeries(values, channel, request.averagingOn, request.averagingInterval,
                                    request.dailyWindowOn, request.windowStart, request.windowEnd);
        changed = true;
    }
    channel.startAdjustOn = request.startAdjustOn ? 1 : 0;
    if (request.startAdjustOn) {
        const TimeWithHundredths start =
            request.newTimeIsLastValue ? StartForLastValue(request.newTime, timing, highRate) : request.newTime;
        changed |= ApplyStartShift(series, highRate, start);
    }
    series.BuildDaylightSavingSegments(daylightChanges);
    // Only a high-rate plot needs this; other series moved their texts inside ApplyStartShift.
    if (highRate) {
        plot.Invalidate(staleParts::ranges);
        texts.Follow();
    }
    return changed;
}
