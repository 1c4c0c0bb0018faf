/*
 * Checks the summary arithmetic apart from any dialog. It covers which periods an interval is
 * offered and which is chosen, and where periods end on the clock. It covers how SummarisePeriods
 * walks samples into a minimum, maximum, mean and count per period, and how ExpandSummary spreads
 * those back out. It also covers how BuildSummarySeries turns a source series into result series.
 * Times are whole seconds from day zero, and each expectation is worked by hand from the constants
 * below.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "analysis/summary/SummaryPeriods.h"
#include "analysis/summary/SummarySeries.h"
#include "analysis/summary/SummaryWalk.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"

namespace {

constexpr int64_t kDay = 86'400;
constexpr int64_t kNewYear2025 = 20'089 * kDay;  // Wednesday 2025-01-01 00:00

// Gives n values counting up by one from first, e.g. Ramp(5) is 1, 2, 3, 4, 5, so every minimum,
// maximum and mean can be worked out by hand.
std::vector<float> Ramp(int n, float first = 1.0f)
{
    std::vector<float> values(static_cast<size_t>(n));
    std::iota(values.begin(), values.end(), first);
    return values;
}

// One period code and a time, with the two ends expected: the first end at or after the time, and
// the end that follows it.
struct PeriodCase {
    int code;
    int64_t time;
    int64_t firstEnd;
    int64_t secondEnd;
};

}  // namespace

// A period is offered only when it is strictly longer than the compared interval. 900 seconds
// leaves out 15 minutes (code 4) while 60 seconds keeps it. A month counts as longer only than
// intervals under 31 days: 2,678,399 keeps it and 2,678,400 does not.
TEST(SummaryPeriods, OfferedPeriodsAreThoseLongerThanTheInterval)
{
    const struct {
        int32_t interval;
        bool highRate;
        std::vector<int> offered;
    } cases[] = {
        {900, false, {5, 6, 7, 8, 9, 10, 11, 12}},
        {60, false, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {10, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // ten a second
        {150, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},    // 1.5 s compares as 1 s
        {604'800, false, {12}},
        {2'678'399, false, {12}},
        {2'678'400, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfferedSummaryPeriods(ComparedSummaryInterval(c.interval, c.highRate)), c.offered) << c.interval;
}

// The wanted code survives only when it is in the offered list; code 0 is not, so the first
// offered, 5, is taken, and an empty list gives -1.
TEST(SummaryPeriods, TheWantedPeriodIsKeptWhenOfferedElseTheFirstOffered)
{
    EXPECT_EQ(ChooseSummaryPeriod({5, 6, 11, 12}, 11), 11);
    EXPECT_EQ(ChooseSummaryPeriod({5, 6, 11, 12}, 0), 5);
    EXPECT_EQ(ChooseSummaryPeriod({}, 11), -1);
}

TEST(SummaryPeriods, TextsAreTheNumberAndTheWord)
{
    const ScopedEnglishWords words;
    const auto table = SummaryPeriodTable();
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(SummaryPeriodText(table[0], words.Table()), "1 second");
    EXPECT_EQ(SummaryPeriodText(table[4], words.Table()), "15 minutes");
    EXPECT_EQ(SummaryPeriodText(table[7], words.Table()), "3 hours");
    EXPECT_EQ(SummaryPeriodText(table[12], words.Table()), "1 month");
}

// Each first end is the next boundary at or after the time, so a time already on a boundary is its
// own first end. From Wednesday 00:15 a 3-hour period ends at 03:00, a week on Sunday 00:00 four
// days on, and a month on 1 February. Day 11,016 is 29 February 2000, so that month ends on 1
// March and the next one 31 days later. At -100 the first end is 0, the boundary at or after it
// even before day zero.
TEST(SummaryPeriods, PeriodsEndOnTheClock)
{
    const int64_t t = kNewYear2025 + 15 * 60;  // Wednesday 00:15
    const PeriodCase cases[] = {
        {7, t, kNewYear2025 + 10'800, kNewYear2025 + 21'600},
        {7, kNewYear2025 + 10'800, kNewYear2025 + 10'800, kNewYear2025 + 21'600},  // on a boundary
        {4, t, t, t + 900},
        {0, t + 1, t + 1, t + 2},
        {10, t, kNewYear2025 + kDay, kNewYear2025 + 2 * kDay},
        {11, t, kNewYear2025 + 4 * kDay, kNewYear2025 + 11 * kDay},       // Sunday 2025-01-05
        {11, kNewYear2025 + 4 * kDay, kNewYear2025 + 4 * kDay, kNewYear2025 + 11 * kDay},
        {12, t, kNewYear2025 + 31 * kDay, kNewYear2025 + 59 * kDay},      // 1 February, 1 March
        {12, kNewYear2025, kNewYear2025, kNewYear2025 + 31 * kDay},
        {12, kNewYear2025 - 60 * kDay + 5, kNewYear2025 - 31 * kDay, kNewYear2025},  // 1 December 2024
        {12, 11'016 * kDay + 1, 11'017 * kDay, 11'048 * kDay},             // 2000-02-29 on to 1 March
        {7, -100, 0, 10'800},
    };
    for (const PeriodCase& c : cases) {
        const int64_t first = FirstSummaryPeriodEnd(c.code, c.time);
        EXPECT_EQ(first, c.firstEnd) << c.code << " at " << c.time;
        EXPECT_EQ(NextSummaryPeriodEnd(c.code, first), c.secondEnd) << c.code << " at " << c.time;
    }
}

// Quarter-hour samples from 00:15 reach 03:00 with the twelfth, so a sample on a period's end
// counts in the period it closes: values 1 to 12 give mean 6.5. The last period keeps its six
// samples though it is not full.
TEST(SummaryWalk, ThreeHourPeriodsOfQuarterHourSamples)
{
    const std::vector<float> values = Ramp(30);
    SummaryWalkInput input{values, kNewYear2025 + 900, 900, 1, 7};
    const std::vector<PeriodSummary> periods = SummarisePeriods(input);
    ASSERT_EQ(periods.size(), 3u);
    const struct {
        float minimum, maximum, mean;
        int64_t samples;
    } expected[] = {{1, 12, 6.5f, 12}, {13, 24, 18.5f, 12}, {25, 30, 27.5f, 6}};
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(periods[p].minimum, expected[p].minimum) << p;
        EXPECT_EQ(periods[p].maximum, expected[p].maximum) << p;
        EXPECT_FLOAT_EQ(periods[p].mean, expected[p].mean) << p;
        EXPECT_EQ(periods[p].samples, expected[p].samples) << p;
    }
    // With one value per sample, every sample carries its period's figure, so the twelfth still
    // shows 6.5 and the thirteenth 18.5.
    const SampleArray means = ExpandSummary(periods, SummaryKind::mean, 1);
    ASSERT_EQ(means.size(), 30u);
    EXPECT_EQ(means[11], 6.5f);
    EXPECT_EQ(means[12], 18.5f);
    EXPECT_EQ(means[29], 27.5f);
}

TEST(SummaryWalk, MonthsEndOnTheFirstOfTheMonthAndTheLastPeriodWithTheLastSample)
{
    // Daily samples summarised by month from 30 January: two in January, then February.
    const std::vector<float> values = Ramp(5);
    // The interval is one day and the start is day 29 of 2025, 30 January 00:00.
    SummaryWalkInput input{values, kNewYear2025 + 29 * kDay, int32_t(kDay), 1, 12};
    const std::vector<PeriodSummary> periods = SummarisePeriods(input);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].samples, 3);  // 30 January, 31 January, 1 February 00:00
    EXPECT_EQ(periods[1].minimum, 4);
    EXPECT_EQ(periods[1].samples, 2);
}

// Ten samples a second from a whole second: 0 to 9 make the first second (mean 4.5), and 10 to 19
// the next. Samples 20 to 24 fill only half a second and are left out. A group of 10 gives one
// value per period, while one per sample gives 20.
TEST(SummaryWalk, HighRateSecondsAndTheSamplesAfterTheLastWholeSecond)
{
    const std::vector<float> values = Ramp(25, 0.0f);
    SummaryWalkInput input{values, kNewYear2025 + 1, 1, 10, kSummarySecond};
    const std::vector<PeriodSummary> periods = SummarisePeriods(input);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(ExpandSummary(periods, SummaryKind::minimum, 10), (std::vector<float>{0, 10}));
    EXPECT_EQ(ExpandSummary(periods, SummaryKind::maximum, 10), (std::vector<float>{9, 19}));
    EXPECT_EQ(ExpandSummary(periods, SummaryKind::mean, 10), (std::vector<float>{4.5f, 14.5f}));
    EXPECT_EQ(ExpandSummary(periods, SummaryKind::mean, 1).size(), 20u);

    // Fifteen-second periods: the open period is dropped with the samples of the half second.
    input.periodCode = 1;
    EXPECT_TRUE(SummarisePeriods(input).empty());
    EXPECT_TRUE(SummarisePeriods({{}, 0, 1, 1, 7}).empty());
}

namespace {

// A high-rate source of 25 samples counting from 0, stepping by the given interval from 01:00 on
// New Year, with start 5, a status flag on sample 3 and a logger origin. Tests use it to check
// which of these the results keep.
std::unique_ptr<CGraphSeries> HighRateSource(int32_t interval)
{
    auto source = std::make_unique<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = source->Values();
    v.values = Ramp(25, 0.0f);
    v.count = 25;
    v.interval = interval;
    v.firstSampleSeconds = int32_t(kNewYear2025 + 3'600);
    v.start = 5;
    v.status.assign(25, 0);
    v.status[3] = 2;
    source->Channel().origin = SeriesOrigin::loggerDataFile;
    source->Channel().channelIndex = 0;
    source->Channel().firstValues = ChannelSetup::FirstValues{{7, 7}, interval};
    return source;
}

}  // namespace

// Asking for all three results one a second gives time series in the order minimum, maximum,
// average. Their first second is 01:00:01, one second after the source's first sample time, and
// each holds two values, one per whole second of samples. None keeps the source's flags, origin or
// first values.
TEST(SummarySeries, HighRateDataInADataWindowGivesOneValueASecond)
{
    const auto source = HighRateSource(10);
    SummaryRequest request{true, true, true, kSummarySecond, true, true, 1, {}};
    const auto results = BuildSummarySeries(*source, request, SeriesSettings{});
    ASSERT_EQ(results.size(), 3u);
    const std::vector<float> expected[] = {{0, 10}, {9, 19}, {4.5f, 14.5f}};
    for (size_t r = 0; r < 3; ++r) {
        const CGraphSeries& series = *results[r];
        const SeriesValues& v = series.Values();
        EXPECT_EQ(v.values, expected[r]) << r;
        EXPECT_EQ(series.Kind(), seriesTime);
        EXPECT_EQ(v.count, 2);
        EXPECT_EQ(v.start, kNewYear2025 + 3'601);
        EXPECT_EQ(v.interval, 1);
        EXPECT_EQ(v.end, v.start + 2);
        EXPECT_EQ(v.minimum, expected[r][0]);
        EXPECT_EQ(v.maximum, expected[r][1]);
        EXPECT_EQ(v.stepDrawing, 1);
        // The source's flags index its own samples.
        EXPECT_FALSE(v.HasStatus());
        EXPECT_TRUE(v.runs[1].empty());
        EXPECT_EQ(series.Channel().origin, SeriesOrigin::madeByTool);
        EXPECT_EQ(series.Channel().sampleKind, 3);
        EXPECT_FALSE(series.Channel().firstValues.has_value());
    }
}

// On the source's grid the average keeps the high-rate kind, start, interval and flags. Only the
// 20 samples of whole seconds remain, each carrying its second's mean, so sample 9 is 4.5 and
// sample 10 is 14.5.
TEST(SummarySeries, ResultsOnTheSourcesGridKeepItsTimingAndFlags)
{
    const auto source = HighRateSource(10);
    SummaryRequest request{false, false, true, kSummarySecond, true, false, 0, {}};
    const auto results = BuildSummarySeries(*source, request, SeriesSettings{});
    ASSERT_EQ(results.size(), 1u);
    const SeriesValues& v = results[0]->Values();
    EXPECT_EQ(results[0]->Kind(), seriesHighRate);
    EXPECT_EQ(v.count, 20);
    EXPECT_EQ(v.start, 5);
    EXPECT_EQ(v.interval, 10);
    EXPECT_EQ(v.values[9], 4.5f);
    EXPECT_EQ(v.values[10], 14.5f);
    ASSERT_EQ(v.status.size(), 20u);
    EXPECT_EQ(v.status[3], 2);
    EXPECT_EQ(v.runs[1].size(), 1u);
    EXPECT_EQ(v.stepDrawing, 0);
}

// A group size of 0 marks data that cannot be summarised: 150 hundredths is more than a second,
// while 100 hundredths and a data-window interval of 900 give 1. BuildSummarySeries then returns
// no series at all.
TEST(SummarySeries, HighRateDataSampledLessThanOnceASecondIsNotSummarised)
{
    EXPECT_EQ(SummaryGroupSize(150, true), 0);
    EXPECT_EQ(SummaryGroupSize(100, true), 1);
    EXPECT_EQ(SummaryGroupSize(900, false), 1);
    const auto source = HighRateSource(150);
    EXPECT_TRUE(BuildSummarySeries(*source, {true, true, true, 1, true, true, 0, {}}, SeriesSettings{}).empty());
}

// Minimum is not asked, so only two series come back, maximum first: the largest of the first
// twelve quarter hours is 12. The average stays on the source's 30 samples and start.
TEST(SummarySeries, OnlyTheAskedKindsAreBuiltInTheOrderMinimumMaximumAverage)
{
    auto source = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = source->Values();
    v.values = Ramp(30);
    v.count = 30;
    v.interval = 900;
    v.start = int32_t(kNewYear2025 + 900);
    const auto results = BuildSummarySeries(*source, {false, true, true, 7, false, false, 0, {}}, SeriesSettings{});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Values().values[0], 12);  // maximum
    EXPECT_EQ(results[1]->Values().values[0], 6.5f);
    EXPECT_EQ(results[1]->Values().start, v.start);
    EXPECT_EQ(results[1]->Values().count, 30);
}
