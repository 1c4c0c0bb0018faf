#pragma once
// The time treatments of a series apart from the times dialog's widgets: the sample rate
// split into fields and joined again, the true timing of the samples, a new start time that
// moves the series, and the whole of OK on the series and the plot showing it.
#include <cstdint>
#include <optional>
#include <vector>

class CGraphSeries;
class IGraphWndEvents;
class PlotState;
struct ChannelSetup;
struct DaylightChange;
struct SeriesValues;

// A sample rate as the dialog's fields show it.
struct SampleRateParts {
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t hundredths = 0;
};
// rate in seconds, or hundredths of a second for a high-rate series; a series of another kind
// shows 1 in its (hidden) hundredths field.
SampleRateParts SplitSampleRate(int64_t rate, bool highRate);
// Null when the rate does not fit a 32-bit count.
std::optional<int32_t> JoinSampleRate(const SampleRateParts& parts, bool highRate);
// The most hours a rate field takes, so that any minutes, seconds and hundredths still fit.
int32_t MaxRateHours(bool highRate);

// The samples as they were taken: the raw interval and count while decimation or averaging
// is on, otherwise the values'.
struct TrueTiming {
    int64_t interval = 0;
    int64_t count = 0;
};
TrueTiming TrueTimingOf(const SeriesValues& values, const ChannelSetup& channel);

// A time in seconds with hundredths (0 to 99; 0 for series other than high-rate).
struct TimeWithHundredths {
    int32_t seconds = 0;
    int32_t hundredths = 0;
};
// The first and last value times of a series of the timing; they stop at the count's ends.
TimeWithHundredths FirstValueTime(const SeriesValues& values, const TrueTiming& timing, bool highRate);
TimeWithHundredths LastValueTime(const SeriesValues& values, const TrueTiming& timing, bool highRate);
// The start that puts the last value at the given time.
TimeWithHundredths StartForLastValue(TimeWithHundredths last, const TrueTiming& timing, bool highRate);

// Moves the series so that its first sample stands at the new start; the shift is kept in the
// channel. Series other than high-rate take their texts and flagged runs along; the texts of a
// high-rate series follow its X start, which only a rescale of the plot sets. True when
// anything moved.
bool ApplyStartShift(CGraphSeries& series, bool highRate, TimeWithHundredths newStart);
// Moves everything back by the shift kept in the channel; true when there was one.
bool UndoStartShift(CGraphSeries& series, bool highRate);

// What the times dialog asks of its series.
struct TimesRequest {
    bool dailyWindowOn = false;
    int32_t windowStart = 0;  // seconds of the day
    int32_t windowEnd = 0;
    bool averagingOn = false;
    int32_t averagingInterval = 0;  // seconds, hundredths for a high-rate series
    bool startAdjustOn = false;
    TimeWithHundredths newTime;
    bool newTimeIsLastValue = false;
};
// Takes off the daylight-saving shift, earlier averaging, window and start shift, then
// applies the request and the daylight-saving changes again. The reprocessor rebuilds the
// values from the raw samples; the plot's ranges are marked stale after each move, and whoever
// shows the plot rescales them at once, so in a high-rate plot the texts of every shown series
// stay on their samples. True when the series changed.
bool ApplyTimes(PlotState& plot, IGraphWndEvents& reprocessor, const std::vector<DaylightChange>& daylightChanges,
                CGraphSeries& series, const TimesRequest& request);
