// The times dialog's arithmetic and its OK on a series and the plot showing it: the sample
// rate fields, the true first and last value times, moving a series in time and taking every
// treatment off again; in a high-rate pane graph window the texts stay on their samples.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "analysis/graphoptions/TimesSettings.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "graphs/window/interaction/GraphSlots.h"

using namespace datawindow_test;

namespace {

// Each rate is split into parts and joined back, and must come back unchanged.
TEST(SampleRate, SplitsAndJoinsBothWays)
{
    struct Case {
        int64_t rate;
        bool highRate;
        SampleRateParts parts;
    };
    // 3725 s is 1 h 2 min 5 s. 90061 s is 25 h 1 min 1 s, since hours go past a day. High-rate
    // rates are in hundredths: 123456 is 20 min 34.56 s. For whole-second rates the split gives 1
    // in hundredths, and the join leaves it out of the total.
    const Case cases[] = {
        {3600, false, {1, 0, 0, 1}},
        {3725, false, {1, 2, 5, 1}},
        {90061, false, {25, 1, 1, 1}},
        {123456, true, {0, 20, 34, 56}},
        {360000, true, {1, 0, 0, 0}},
        {99, true, {0, 0, 0, 99}},
    };
    for (const Case& c : cases) {
        const SampleRateParts parts = SplitSampleRate(c.rate, c.highRate);
        EXPECT_EQ(parts.hours, c.parts.hours) << c.rate;
        EXPECT_EQ(parts.minutes, c.parts.minutes) << c.rate;
        EXPECT_EQ(parts.seconds, c.parts.seconds) << c.rate;
        EXPECT_EQ(parts.hundredths, c.parts.hundredths) << c.rate;
        EXPECT_EQ(JoinSampleRate(parts, c.highRate), std::optional<int32_t>(int32_t(c.rate))) << c.rate;
    }
}

TEST(SampleRate, RatesBeyondTheCountAreRefused)
{
    EXPECT_EQ(JoinSampleRate({6000, 0, 0, 0}, true), std::nullopt) << "6,000 high-rate hours";
    // 99999 × 3600 + 59 × 60 + 59 = 359,999,999 s, still accepted at the low-rate hour limit.
    EXPECT_EQ(JoinSampleRate({99999, 59, 59, 0}, false), std::optional<int32_t>(359999999));
    EXPECT_EQ(MaxRateHours(false), 99999);
    // The high-rate limit sits below 6000. The top value at that limit joins, and one hour more is
    // refused.
    const int32_t most = MaxRateHours(true);
    EXPECT_LT(most, 6000);
    EXPECT_TRUE(JoinSampleRate({most, 59, 59, 99}, true));
    EXPECT_FALSE(JoinSampleRate({most + 1, 59, 59, 99}, true));
}

TEST(TrueTimes, FirstAndLastValues)
{
    SeriesValues values;
    values.baseTime = 1000000000;
    ChannelSetup channel;
    values.interval = 900;
    values.count = 4;
    // Without averaging, the true timing is the series' own interval. The last value sits count ×
    // interval after baseTime: here base + 3600.
    TrueTiming timing = TrueTimingOf(values, channel);
    EXPECT_EQ(timing.interval, 900);
    EXPECT_EQ(LastValueTime(values, timing, false).seconds, 1000000000 + 900 * 4);

    // With averaging on, the timing comes from the raw samples. First is base + 60, last is base +
    // 60 + 59 × 60.
    channel.averagingOn = 1;
    channel.rawInterval = 60;
    channel.rawCount = 60;
    timing = TrueTimingOf(values, channel);
    EXPECT_EQ(timing.interval, 60) << "averaged series show their raw samples";
    EXPECT_EQ(FirstValueTime(values, timing, false).seconds, 1000000060);
    EXPECT_EQ(LastValueTime(values, timing, false).seconds, 1000000060 + 59 * 60);

    // High rate: 125 hundredths a sample.
    timing = {125, 5};
    const TimeWithHundredths first = FirstValueTime(values, timing, true);
    EXPECT_EQ(first.seconds, 1000000001);
    EXPECT_EQ(first.hundredths, 25);
    const TimeWithHundredths last = LastValueTime(values, timing, true);
    EXPECT_EQ(last.seconds, 1000000001 + 5);
    EXPECT_EQ(last.hundredths, 0);

    // Counts and intervals whose span passes the 32-bit count stop at its end.
    timing = {86400, 100000};
    EXPECT_EQ(LastValueTime(values, timing, false).seconds, INT32_MAX);
}

TEST(TrueTimes, StartThatPutsTheLastValueAtATime)
{
    const TrueTiming timing{900, 5};
    // 1000003600 less 4 × 900 for the five samples.
    EXPECT_EQ(StartForLastValue({1000003600, 0}, timing, false).seconds, 1000000000);
    // High rate in hundredths: 10 s 05 less 4 × 130 hundredths = 4 s 85.
    const TimeWithHundredths start = StartForLastValue({10, 5}, {130, 5}, true);
    EXPECT_EQ(start.seconds, 4);
    EXPECT_EQ(start.hundredths, 85);
    // Before the count's zero the split floors.
    const TimeWithHundredths early = StartForLastValue({0, 5}, {130, 5}, true);
    EXPECT_EQ(early.seconds, -6);
    EXPECT_EQ(early.hundredths, 85);
}

// Rebuilds the values from the raw samples with the request, as the pane window does.
class RawReprocessor : public IGraphWndEvents {
public:
    void ReprocessSeries(SeriesValues& values, ChannelSetup& channel, bool averagingOn, int32_t averagingInterval,
                         bool windowOn, int32_t windowStart, int32_t windowEnd) override
    {
        ReprocessValues(values, channel, {averagingOn, averagingInterval, {windowOn, windowStart, windowEnd}}, 0);
    }
};

// Eight quarter-hour flows from raw counts, with a text and a flagged run, on a plot.
class TimesOk : public ::testing::Test {
protected:
    void SetUp() override
    {
        series = ChannelSeries(8, 20, 2, "Flow", "l/s");
        ChannelSetup& c = series->Channel();
        c.rawI16 = {10, 20, 30, 40, 50, 60, 70, 80};
        c.rawCount = 8;
        c.rawInterval = 900;
        SeriesValues& v = series->Values();
        TextAnnotation text;
        // A text one interval after the start, and in runs[0] a flagged run over the first half
        // hour. Both must move with the series and come back with it.
        text.sampleTime = v.start + 900;
        text.textTime = v.start + 900;
        text.value = 25;
        v.annotations.push_back(text);
        v.runs[0].push_back({v.start, v.start + 1800});
        plot.Place(0, series);
    }
    bool Apply(const TimesRequest& request) { return ApplyTimes(plot, reprocessor, {}, *series, request); }

    PlotState plot;
    RawReprocessor reprocessor;
    std::shared_ptr<CGraphSeries> series;
};

TEST_F(TimesOk, NewStartMovesSamplesTextsAndRunsAndAllOffUndoesEverything)
{
    SeriesValues& v = series->Values();
    const int32_t start = v.start;
    TimesRequest request;
    request.startAdjustOn = true;
    // With no last-value reference, the new time is the first value's time, one hour later.
    request.newTime = {start + 3600, 0};
    EXPECT_TRUE(Apply(request));
    EXPECT_NE(plot.Stale() & staleParts::ranges, 0u) << "the plot is rescaled to the moved series";
    EXPECT_EQ(v.start, start + 3600);
    EXPECT_EQ(series->Channel().startShift, 3600);
    // The text moves by the same 3600 s as the samples.
    EXPECT_EQ(v.annotations[0].sampleTime, start + 900 + 3600);
    EXPECT_EQ(v.runs[0][0], (TimeRun{start + 3600, start + 5400}));

    // A request with start adjustment off drops the shift. The averaging in it is built from the
    // unshifted raw samples, so the text is back at its old time.
    request = {};
    request.averagingOn = true;
    request.averagingInterval = 1800;
    EXPECT_TRUE(Apply(request));
    EXPECT_EQ(v.interval, 1800);
    EXPECT_EQ(series->Channel().startShift, 0) << "averaged from the unshifted samples";
    EXPECT_EQ(v.annotations[0].sampleTime, start + 900);

    // An empty request clears averaging and the window: the series is rebuilt from the eight raw
    // samples at 900 s and its old start.
    EXPECT_TRUE(Apply(TimesRequest{})) << "earlier averaging and window count as a change";
    EXPECT_EQ(series->Channel().averagingOn, 0);
    EXPECT_EQ(series->Channel().dailyWindowOn, 0);
    EXPECT_EQ(v.interval, 900);
    EXPECT_EQ(v.count, 8);
    EXPECT_EQ(v.start, start);
    EXPECT_EQ(v.runs[0][0], (TimeRun{start, start + 1800}));

    // Once nothing is on, an empty request reports no change.
    EXPECT_FALSE(Apply(TimesRequest{})) << "nothing left to take off";

    request = {};
    request.dailyWindowOn = true;
    request.windowStart = 6 * 3600;
    request.windowEnd = 18 * 3600;
    EXPECT_TRUE(Apply(request));
    EXPECT_EQ(series->Channel().dailyWindowOn, 1);
    EXPECT_TRUE(Apply(TimesRequest{})) << "an earlier window counts as a change";
    EXPECT_EQ(series->Channel().dailyWindowOn, 0);
    EXPECT_EQ(v.count, 8);
}

TEST_F(TimesOk, LastValueReferencePutsTheLastValueAtTheNewTime)
{
    SeriesValues& v = series->Values();
    // Taken before the apply, from the raw quarter-hour samples, since averaging is off.
    const TrueTiming timing = TrueTimingOf(v, series->Channel());
    TimesRequest request;
    request.startAdjustOn = true;
    request.newTimeIsLastValue = true;
    request.newTime = {kBase + 86400, 0};
    Apply(request);
    // The start plus seven intervals lands on the new time for the last of the eight values.
    EXPECT_EQ(int64_t(v.start) + (timing.count - 1) * timing.interval, kBase + 86400);
    EXPECT_EQ(series->Channel().startAdjustOn, 1);
}

TEST(TimesOkHighRate, UndoPutsTheFirstSampleBack)
{
    TestApp();
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    auto series = std::make_shared<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = series->Values();
    // Four samples every 50 hundredths from 1000000000 s and 50. The text at 150 is on sample 2:
    // 50 + 2 × 50.
    v.count = 4;
    v.interval = 50;
    v.values = {1, 2, 3, 4};
    v.baseTime = 1000000000;
    v.firstSampleSeconds = 1000000000;
    v.firstSampleHundredths = 50;
    TextAnnotation text;
    text.sampleTime = 150;
    text.textTime = 150;
    v.annotations.push_back(text);
    ASSERT_EQ(wnd.Slots().SetXAxisMode(1), 1);
    int slot = -1;
    wnd.InstallSeries(series, slot);

    TimesRequest request;
    request.startAdjustOn = true;
    // Moving the first sample from .50 to 2.25 s later is a shift of 225 − 50 = 175 hundredths.
    request.newTime = {1000000002, 25};
    EXPECT_TRUE(ApplyTimes(wnd.Plot(), wnd.Events(), {}, *series, request));
    EXPECT_EQ(v.firstSampleSeconds, 1000000002);
    EXPECT_EQ(v.firstSampleHundredths, 25);
    EXPECT_EQ(series->Channel().startShift, 175) << "the whole shift in hundredths";
    // The rescale moves the window's base second to 1000000002, so the text, still on sample 2, is
    // counted from there.
    wnd.RescaleAxes();
    EXPECT_EQ(v.annotations[0].sampleTime, 125) << "still on sample 2, 25 + 2 × 50";

    // An empty request puts the first sample back at .50; the text returns to 150 from the old
    // base second.
    EXPECT_TRUE(ApplyTimes(wnd.Plot(), wnd.Events(), {}, *series, TimesRequest{}));
    EXPECT_EQ(v.firstSampleSeconds, 1000000000);
    EXPECT_EQ(v.firstSampleHundredths, 50);
    EXPECT_EQ(v.annotations[0].sampleTime, 150);
    EXPECT_EQ(series->Channel().startShift, 0);
}

// High-rate windows count X in hundredths from the earliest shown first-sample second, which
// the rescale after OK moves; a text stays on its sample through every start move, whichever
// series moved.
class TimesOkHighRateTexts : public ::testing::Test {
protected:
    // Day 20000 at 08:00 in seconds, with 10 hundredths between samples.
    static constexpr int32_t k0800 = 20'000 * 86'400 + 8 * 3'600;
    static constexpr int32_t kInterval = 10;  // hundredths

    // 20 samples from the second and hundredths given, with a text on sample `textAt`.
    CGraphSeries* Install(int32_t second, int32_t hundredths, int textAt)
    {
        auto series = std::make_shared<CGraphSeries>(seriesHighRate, SeriesSettings{});
        SeriesValues& v = series->Values();
        v.count = 20;
        v.interval = kInterval;
        v.values.assign(20, 1.0f);
        v.baseTime = v.firstSampleSeconds = second;
        v.firstSampleHundredths = hundredths;
        int slot = -1;
        wnd.InstallSeries(series, slot);
        // The rescale comes before the text is placed, so v.start is already in window X. The text
        // then sits on sample textAt of the series as shown.
        wnd.RescaleAxes();
        TextAnnotation text;
        text.sampleTime = text.textTime = v.start + textAt * kInterval;
        text.text = "Valve shut";
        v.annotations.push_back(text);
        return series.get();
    }

    // Moves the series' first sample (off: back where it was) as OK of the dialog does, with
    // the rescale that follows.
    void Move(CGraphSeries& series, std::optional<TimeWithHundredths> start)
    {
        TimesRequest request;
        request.startAdjustOn = start.has_value();
        if (start) request.newTime = *start;
        ApplyTimes(wnd.Plot(), wnd.Events(), {}, series, request);
        wnd.RescaleAxes();
    }

    // Both the sample time and the text time must follow the sample, or the text would be drawn
    // away from its point.
    static void ExpectOnSample(const CGraphSeries& series, int sample, const char* step)
    {
        const SeriesValues& v = series.Values();
        EXPECT_EQ(v.annotations[0].sampleTime, v.start + sample * kInterval) << step;
        EXPECT_EQ(v.annotations[0].textTime, v.start + sample * kInterval) << step;
    }

    QApplication& app_ = TestApp();
    CPaneGraphWnd wnd{nullptr, PaneSettings{}};
    // The high-rate axis mode is set before each test installs its series.
    void SetUp() override { ASSERT_EQ(wnd.Slots().SetXAxisMode(1), 1); }
};

TEST_F(TimesOkHighRateTexts, ATextStaysOnItsSampleWhenItsSeriesMoves)
{
    // Sample 9 is at 40 + 9 × 10 = 130 hundredths after 08:00:00.
    CGraphSeries& series = *Install(k0800, 40, 9);  // the 10th sample at 08:00:01.30
    const struct {
        const char* step;
        std::optional<TimeWithHundredths> start;
        int32_t xStart;  // hundredths from the window's base second
    } steps[] = {
        {"08:00:00.40 to 08:00:05.70", TimeWithHundredths{k0800 + 5, 70}, 70},
        {"on to 07:59:58.95", TimeWithHundredths{k0800 - 2, 95}, 95},
        {"off", std::nullopt, 40},
    };
    for (const auto& s : steps) {
        // As the only series, it sets the base second after each move. At 08:00:05.70 its start is
        // 70, at 07:59:58.95 it is 95, and back where it was it is 40.
        Move(series, s.start);
        EXPECT_EQ(series.Values().start, s.xStart) << s.step;
        ExpectOnSample(series, 9, s.step);
    }
    EXPECT_EQ(series.Values().annotations[0].sampleTime, 130) << "08:00:01.30 as it was";
}

TEST_F(TimesOkHighRateTexts, TextsOfTheOtherSeriesStayWhenTheBaseSecondMoves)
{
    // Early starts at 07:59:59.00 with a text on sample 2. Late starts at 08:00:00.40 with a text
    // on sample 9.
    CGraphSeries& early = *Install(k0800 - 1, 0, 2);
    CGraphSeries& late = *Install(k0800, 40, 9);
    Move(late, TimeWithHundredths{k0800 + 5, 70});
    // Early still sets the base second at 07:59:59. Late at 08:00:05.70 is 6 s 70 after it: 670.
    EXPECT_EQ(late.Values().start, 670) << "six seconds after the earlier series' first";
    ExpectOnSample(late, 9, "later series moved");
    ExpectOnSample(early, 2, "later series moved");

    // Early moved to 08:00:10 is no longer first, so late's 08:00:05 becomes the base second.
    Move(early, TimeWithHundredths{k0800 + 10, 0});
    EXPECT_EQ(late.Values().start, 70) << "the later series now sets the base second";
    ExpectOnSample(late, 9, "earlier series moved past it");
    ExpectOnSample(early, 2, "earlier series moved past it");

    Move(early, std::nullopt);
    Move(late, std::nullopt);
    ExpectOnSample(late, 9, "both back");
    ExpectOnSample(early, 2, "both back");
    // With both back, early sets the base second: its sample 2 is 0 + 2 × 10.
    EXPECT_EQ(early.Values().annotations[0].sampleTime, 20);
    // Late's first sample at 08:00:00.40 is 140 hundredths after 07:59:59, and sample 9 is 90
    // more.
    EXPECT_EQ(late.Values().annotations[0].sampleTime, 100 + 130);
}

// The file of a high-rate set keeps a text where it stands on the data as stored, in hundredths
// from the second of the set's own first sample: a new start given in the times dialog moves
// the text in the window but not in the file, so the text opens again on its sample, 14:20:00.50.
TEST(TimesOkHighRateSave, ASavedTextStaysOnItsSampleInTheFile)
{
    TestApp();
    constexpr int32_t k1420 = 20'000 * 86'400 + 14 * 3'600 + 20 * 60;
    TempDir dir;
    ScriptedPrompts prompts;
    // Every prompt raised during the saves is answered with the default true.
    prompts.SetDefault(true);
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, GraphShellLinks{.prompts = &prompts});
    ASSERT_EQ(wnd.Slots().SetXAxisMode(1), 1);
    // A sample every 0.1 s from 14:20:00.10, a text on the one at 14:20:00.50.
    auto series = std::make_shared<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = 20;
    v.interval = 10;
    v.values.assign(20, 1.0f);
    v.baseTime = v.firstSampleSeconds = k1420;
    v.firstSampleHundredths = 10;
    series->Channel().dataPath = dir / "H0001001.01D";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    int slot = -1;
    wnd.InstallSeries(series, slot);
    wnd.RescaleAxes();
    // The text on sample 4: 10 + 4 × 10 = 50 hundredths after 14:20:00.
    v.annotations.push_back({.sampleTime = 50, .text = "Valve shut", .value = 2.0f, .textTime = 50});
    // The text record expected in the file at every step, with 50 as both its sample and its text
    // time.
    const std::vector<uint8_t> file =
        RecordBytes()
            .Record('G', 24, Concat({{50, 0, 0, 0}, recordbytes::Text("Valve shut", 31), F32Bytes(2.0f), {50, 0, 0, 0},
                                     {0xFF, 0xFF}}))
            .Bytes();

    const struct {
        const char* step;
        std::optional<TimeWithHundredths> start;
        // Each move makes the series the base second's owner. Sample 4 sits 40 after the new first
        // hundredths: 35 + 40 = 75, 5 + 40 = 45, 90 + 40 = 130.
        int32_t shownAt;  // the text's hundredths after the window's base second
    } steps[] = {
        {"as loaded", std::nullopt, 50},
        {"first sample moved 5.25 s on", TimeWithHundredths{k1420 + 5, 35}, 75},
        {"first sample moved 0.95 s on, past a whole second", TimeWithHundredths{k1420 + 1, 5}, 45},
        {"first sample moved 0.20 s back, past a whole second", TimeWithHundredths{k1420 - 1, 90}, 130},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        TimesRequest request;
        request.startAdjustOn = s.start.has_value();
        if (s.start) request.newTime = *s.start;
        ApplyTimes(wnd.Plot(), wnd.Events(), {}, *series, request);
        wnd.RescaleAxes();
        ASSERT_EQ(v.annotations[0].sampleTime, s.shownAt);
        // Marks the texts changed before each save, so the file is written again at every step.
        series->Channel().annotationsModified = 1;
        ASSERT_TRUE(wnd.SaveAnnotations(slot));
        // The same bytes at every step, whatever the text's place in the window.
        EXPECT_EQ(dir.ReadBytes("H0001001.01T"), file);
    }
}

}  // namespace
