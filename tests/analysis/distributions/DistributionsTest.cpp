/*
 * Tests counting the distinct values of a series over a time span, leaving out NaN and samples
 * whose readings are flagged missing or bad. It also tests dividing those values into frequency
 * classes of a common width under a class-count limit, and finding the class of a value. The last
 * part builds value and volume frequency series and band series from the counts. The helpers lay
 * samples out evenly from kStart, so a case's span is given in whole intervals and turned into
 * times. Every test builds its own series and counts, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/distributions/BandsDistribution.h"
#include "analysis/distributions/DistinctValues.h"
#include "analysis/distributions/FrequencyDistribution.h"
#include "datastore/channels/SampleStatus.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"
#include "support/EvenSamples.h"
#include "support/ScriptedPrompts.h"

namespace {

constexpr int32_t kStart = 1000000000;  // time of sample 0
// NaN samples stand for values that were never measured; every count below must leave them out.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Hands the samples, the fixed start kStart and the interval to SetEvenSamples, so sample i is
// taken to stand at kStart + i * interval.
SeriesValues Samples(std::vector<float> samples, int32_t interval)
{
    SeriesValues v;
    SetEvenSamples(v, std::move(samples), kStart, interval);
    return v;
}

// Takes minimum and maximum from the first and last entries, so entries must be non-empty and in
// ascending order, as CountDistinctValues returns them.
DistinctValues Distinct(std::vector<DistinctValueCount> entries)
{
    DistinctValues d;
    d.entries = std::move(entries);
    d.minimum = d.entries.front().value;
    d.maximum = d.entries.back().value;
    return d;
}

// One row of the counting table: from and to are multiplied by the interval and added to kStart,
// and expected lists the counts in ascending value order.
struct CountCase {
    const char* what;
    std::vector<float> samples;
    int32_t interval;
    int64_t from;  // in intervals from sample 0
    int64_t to;
    std::vector<DistinctValueCount> expected;
};

TEST(CountDistinctValues, CountsTheSpanCutToTheSamplesWithoutNaN)
{
    // NaN sits at index 6 and 5 at index 7. For the first case, span 2..20 covers indices 2 to 7:
    // 2, 1, 3, 3, NaN, 5, giving {1,1}, {2,1}, {3,2}, {5,1}. "one sample" at 7..7 shows that the
    // end time is included.
    const std::vector<float> mixed = {3, 1, 2, 1, 3, 3, kNaN, 5};
    const CountCase cases[] = {
        {"span past the end, NaN left out", mixed, 900, 2, 20, {{1, 1}, {2, 1}, {3, 2}, {5, 1}}},
        {"first time before the series", mixed, 900, -5, 1, {{1, 1}, {3, 1}}},
        {"one sample", mixed, 900, 7, 7, {{5, 1}}},
        {"0 and -0 are one value", {0.0f, -0.0f, 1.0f, -0.0f}, 60, 0, 3, {{0.0f, 3}, {1.0f, 1}}},
        {"negative values ascend", {-1.5f, 2.0f, -7.0f, 2.0f}, 60, 0, 3, {{-7.0f, 1}, {-1.5f, 1}, {2.0f, 2}}},
        {"only NaN", {kNaN, kNaN}, 60, 0, 1, {}},
        {"span after the last sample", mixed, 900, 8, 20, {}},
        {"end before the start", mixed, 900, 4, 2, {}},
        {"interval 0", mixed, 0, 0, 7, {}},
        {"interval below 0", mixed, -900, 0, 7, {}},
    };
    for (const CountCase& c : cases) {
        const SeriesValues v = Samples(c.samples, c.interval);
        DistinctValues out;
        // For an interval of 0 or below the span is still built with a 900 s step, so only the
        // series' own interval is bad and the count must come out empty.
        const int64_t step = c.interval > 0 ? c.interval : 900;
        const int n = CountDistinctValues(v, ChannelSetup{}, kStart + c.from * step, kStart + c.to * step, out);
        EXPECT_EQ(n, int(c.expected.size())) << c.what;
        EXPECT_EQ(out.entries, c.expected) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(out.minimum, c.expected.front().value) << c.what;
            EXPECT_EQ(out.maximum, c.expected.back().value) << c.what;
            // A zero at the front must not carry the sign bit, so -0 and 0 are kept as the one
            // value +0.
            EXPECT_FALSE(std::signbit(out.entries.front().value) && out.entries.front().value == 0.0f) << c.what;
        }
    }
}

// Loading fills a run flagged missing or bad with the next reading for drawing: those samples
// were never measured, so they count in no class. A highlight alone is no such flag.
TEST(CountDistinctValues, LeavesOutSamplesFlaggedMissingOrBad)
{
    // Status by index: 0 counts (50), 1 and 2 are flagged, 3 is missing despite its highlight, 4
    // is only highlighted and counts, and 5 and 6 count. So 55.62 is counted twice, and 50 and 54
    // once each.
    SeriesValues v = Samples({50, 55.62f, 55.62f, 55.62f, 55.62f, 55.62f, 54}, 900);
    v.status = {0, statusMissing, statusFlaggedBad, statusMissing | statusHighlighted, statusHighlighted, 0, 0};
    DistinctValues out;
    EXPECT_EQ(CountDistinctValues(v, ChannelSetup{}, kStart, kStart + 6 * 900, out), 3);
    EXPECT_EQ(out.entries, (std::vector<DistinctValueCount>{{50, 1}, {54, 1}, {55.62f, 2}}));

    // Flags of an averaged series belong to its readings: the first reading behind a sample rules.
    ChannelSetup averaged;
    averaged.rawCount = 14;
    averaged.rawInterval = 450;
    averaged.averagingOn = 1;
    // Replaces the per-sample flags above: reading 2 is sample 1's first, so sample 1 drops out.
    // Reading 5 is sample 2's second, so sample 2 still counts, leaving 55.62 four times (samples
    // 2 to 5).
    v.status.assign(14, 0);
    v.status[2] = statusFlaggedBad;  // behind sample 1
    v.status[5] = statusMissing;     // inside sample 2, not its first
    // The result is ignored and out still holds the previous call's counts, so the expectation
    // also proves that the call replaces entries rather than adding to them.
    CountDistinctValues(v, averaged, kStart, kStart + 6 * 900, out);
    EXPECT_EQ(out.entries, (std::vector<DistinctValueCount>{{50, 1}, {54, 1}, {55.62f, 4}}));
}

TEST(CountDistinctValues, ManyDistinctValuesAreCountedInOrderAndProgressReachesTheEnd)
{
    // 80,000 distinct values, each twice, in falling order: beyond what the hashed count keeps.
    std::vector<float> samples;
    // i runs from 40000 down to -39999, giving values from 10000 down to -9999.75 in steps of
    // 0.25.
    for (int i = 40000; i > -40000; --i) samples.push_back(float(i) * 0.25f);
    const size_t half = samples.size();
    // half is the whole list at this point, so all 80,000 values are copied once more. The
    // trailing NaN makes 160,001 samples, of which one is not counted.
    samples.insert(samples.end(), samples.begin(), samples.begin() + long(half));
    samples.push_back(kNaN);
    const SeriesValues v = Samples(samples, 1);
    std::vector<std::pair<int64_t, int64_t>> steps;
    DistinctValues out;
    // With an interval of 1 the span ends one second past the last sample, so every sample is
    // inside it.
    const int n = CountDistinctValues(v, ChannelSetup{}, kStart, kStart + int64_t(samples.size()), out,
                                      [&](int64_t done, int64_t total) { steps.emplace_back(done, total); });
    ASSERT_EQ(n, 80000);
    EXPECT_EQ(out.minimum, -39999 * 0.25f);
    EXPECT_EQ(out.maximum, 10000.0f);
    for (size_t i = 0; i < out.entries.size(); ++i) {
        // Entry i must be (i - 39999) * 0.25: ascending from the minimum, even though the samples
        // fall.
        ASSERT_EQ(out.entries[i].value, float(int(i) - 39999) * 0.25f) << i;
        ASSERT_EQ(out.entries[i].count, 2) << i;
    }
    ASSERT_FALSE(steps.empty());
    // The last progress report must be (total, total), with total the number of samples in the
    // span, NaN included.
    EXPECT_EQ(steps.back(), std::make_pair(int64_t(samples.size()), int64_t(samples.size())));
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].first, steps[i].first);
}

// values holds the expected amount per class, with counts as amounts since FrequencyAmounts is
// called with false.
struct ClassCase {
    const char* what;
    std::vector<DistinctValueCount> entries;
    ClassCountLimit limit;
    double width;
    int64_t count;
    bool cut;
    std::vector<float> values;  // empty: not checked
};

TEST(FrequencyClasses, WidthCountAndClassesOfEachValue)
{
    // 2^-20: a gap so small that it asks for about 1,048,577 classes over a range of 1.
    const float tiny = 1.0f / 1048576.0f;
    // Width is the smallest gap between neighbours and count is range / width + 1. For example, 1,
    // 1.5, 3 gives a width of 0.5 and 2 / 0.5 + 1 = 5 classes, with 1.5 in class 1 and 3 in class
    // 4. When that count passes the limit, width becomes range / (limit - 1): 5000 / 999 for a
    // limit of 1000.
    const ClassCase cases[] = {
        {"closest values set the width", {{1.0f, 1}, {1.5f, 2}, {3.0f, 1}}, {}, 0.5, 5, false, {1, 2, 0, 0, 1}},
        {"one value: width 1, one class", {{4.0f, 7}}, {}, 1.0, 1, false, {7}},
        {"a class is found by division", {{0.0f, 1}, {49.0f, 1}, {98.0f, 1}}, {}, 49.0, 3, false, {1, 1, 1}},
        {"the limit cuts 5,000 classes to 1,000", {{0.0f, 1}, {1.0f, 1}, {5000.0f, 1}}, {true, 1000},
         5000.0 / 999.0, 1000, true, {}},
        {"a limit below 2 counts as 2", {{0.0f, 1}, {1.0f, 1}, {5.0f, 1}}, {true, 1}, 5.0, 2, true, {2, 1}},
        {"without the limit a million classes at most", {{0.0f, 1}, {tiny, 1}, {1.0f, 1}}, {}, 1.0 / 999999.0,
         1000000, true, {}},
    };
    // Taken by copy: cases is const, and ComputeFrequencyClasses writes back to the limit it is
    // given (see low below).
    for (ClassCase c : cases) {
        const DistinctValues distinct = Distinct(c.entries);
        const FrequencyClasses classes = ComputeFrequencyClasses(distinct, c.limit);
        EXPECT_DOUBLE_EQ(classes.width, c.width) << c.what;
        EXPECT_EQ(classes.count, c.count) << c.what;
        EXPECT_EQ(classes.cut, c.cut) << c.what;
        // With false each class holds its sample count; 900 is the sample interval that volume
        // amounts would use.
        const SampleArray amounts = FrequencyAmounts(distinct, classes, false, 900);
        ASSERT_EQ(int64_t(amounts.size()), c.count) << c.what;
        if (!c.values.empty()) {
            EXPECT_EQ(amounts, c.values) << c.what;
        }
        // Every sample must land in exactly one class, also when the limit has widened the
        // classes, so the amounts add up to the sample count.
        double sum = 0;
        for (float a : amounts) sum += a;
        double samples = 0;
        for (const auto& e : c.entries) samples += e.count;
        EXPECT_EQ(sum, samples) << c.what;
    }
    ClassCountLimit low{true, 1};
    ComputeFrequencyClasses(Distinct({{0.0f, 1}, {9.0f, 1}}), low);
    EXPECT_EQ(low.limit, 2) << "the raised limit goes back to the settings";
    // The highest value lands in the last class, also when the division overshoots.
    const FrequencyClasses cut{5000.0 / 999.0, 1000, true};
    EXPECT_EQ(FrequencyClassOf(5000.0, 0.0, cut), 999);
    EXPECT_EQ(FrequencyClassOf(0.0, 0.0, cut), 0);
}

// Ranges and gaps that are whole numbers of the closest gap in decimal but not quite in float:
// 0.5 - 0.1 comes out 3.9999999 widths of 0.2 - 0.1. Every value keeps its own class and the
// last class holds the maximum alone.
TEST(FrequencyClasses, ValuesAWholeNumberOfWidthsApartInDecimalCountWhole)
{
    // First row: width 0.1 and a range of 0.4 should make 4 widths and 5 classes, with 0.5 in
    // class 4, although float division gives just under 4.
    const struct {
        std::vector<float> values;
        int64_t count;
        std::vector<int64_t> classes;
    } cases[] = {
        {{0.1f, 0.2f, 0.5f}, 5, {0, 1, 4}},
        {{0.3f, 0.6f, 1.5f}, 5, {0, 1, 4}},
        {{0.7f, 0.8f, 1.3f}, 7, {0, 1, 6}},
        {{1.1f, 1.2f, 2.0f}, 10, {0, 1, 9}},
        {{0.1f, 0.2f, 0.5f, 1.1f}, 11, {0, 1, 4, 10}},
        {{0.7f, 0.8f, 1.0f, 1.7f}, 11, {0, 1, 3, 10}},
        {{1.1f, 1.2f, 1.6f, 2.1f}, 11, {0, 1, 5, 10}},
        {{-0.5f, -0.4f, 0.0f}, 6, {0, 1, 5}},
        {{100.1f, 100.2f, 100.7f}, 7, {0, 1, 6}},
        {{2.5f, 3.0f, 3.5f, 5.0f}, 6, {0, 1, 2, 5}},
    };
    for (const auto& c : cases) {
        std::vector<DistinctValueCount> entries;
        for (float v : c.values) entries.push_back({v, 1});
        const DistinctValues distinct = Distinct(entries);
        // A fresh default limit for each row, since the call may write to it.
        ClassCountLimit limit;
        const FrequencyClasses classes = ComputeFrequencyClasses(distinct, limit);
        SCOPED_TRACE(::testing::PrintToString(c.values));
        EXPECT_EQ(classes.count, c.count);
        EXPECT_FALSE(classes.cut);
        std::vector<int64_t> found;
        // A class is found from the value's distance above the minimum, not from its rank among
        // the entries.
        for (float v : c.values) found.push_back(FrequencyClassOf(v, distinct.minimum, classes));
        EXPECT_EQ(found, c.classes);
        // Each value is counted once, so the expected amounts are 1 in each listed class and 0
        // elsewhere.
        std::vector<float> amounts(size_t(c.count), 0.0f);
        for (int64_t k : c.classes) amounts[size_t(k)] = 1.0f;
        EXPECT_EQ(FrequencyAmounts(distinct, classes, false, 900), amounts);
    }
}

// Values a little more or less than a whole number of widths apart stay in the class below.
TEST(FrequencyClasses, ValuesBetweenWholeWidthsStayInTheClassBelow)
{
    // Width 0.5 and 20 classes from a minimum of 0. Value 0.9999 gives 1.9998 widths and stays in
    // class 1, while 12.0 lies past the end and -1.0 lies below the start, so they clamp to
    // classes 19 and 0.
    const FrequencyClasses classes{0.5, 20, false, 10.0};
    const struct {
        double value;
        int64_t classOf;
    } cases[] = {{0.0, 0}, {0.49, 0}, {0.5, 1}, {0.9999, 1}, {1.0, 2}, {1.4999, 2}, {9.5, 19}, {12.0, 19}, {-1.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(FrequencyClassOf(c.value, 0.0, classes), c.classOf) << c.value;
}

class DistributionSeriesTest : public ::testing::Test {
protected:
    // Loads the two word tables the series builders take their names and labels from.
    DistributionSeriesTest() : words_(ScopedEnglishWords::BinFolder())
    {
        words_.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    }

    // The unit becomes the series' sourceName, and the two other strings become title parts 1 and
    // 2, after the series name.
    DistributionSource Source(const SeriesValues& values, const ChannelSetup& channel)
    {
        return {values, channel, "m3/h", "range", "00:15:00"};
    }
    AnalysisRunServices Services() { return {words_, prompts_, settings_, nullptr, {}}; }

    CWordTable words_;
    ScriptedPrompts prompts_;
    SeriesSettings settings_;
};

TEST_F(DistributionSeriesTest, FrequencySeriesRunsOverTheShownRangeWithAlarmsAtShownLevels)
{
    // The span 0..3 intervals takes all four samples: 1 once, 1.5 twice and 3 once, with width 0.5
    // and classes from 1 to 3.
    SeriesValues values = Samples({1.0f, 1.5f, 1.5f, 3.0f}, 900);
    values.name = "Flow";
    ChannelSetup channel;
    // Shown values are stored values times 3.6: the first class's edge 1 shows as 3.6 and the
    // last, 3, as 10.8. The alarm at 2.0 shows as 7.2 and is rewritten as such into the series'
    // channel.
    channel.unitFactor = 3.6f;
    channel.display.SetF32(ChannelSetup::kAlarmLevels, 2.0f);
    channel.display.SetU8(ChannelSetup::kAlarmOn, 1);
    DistinctValues distinct;
    CountDistinctValues(values, channel, kStart, kStart + 3 * 900, distinct);
    ClassCountLimit limit;
    const FrequencyClasses classes = ComputeFrequencyClasses(distinct, limit);

    const struct {
        bool volume;
        std::vector<float> points;
        const char* name;
        int category;
    } kinds[] = {{false, {1, 2, 0, 0, 1}, "Value frequency", kValueCategory},
                 {true, {900, 2700, 0, 0, 2700}, "Volume frequency", kVolumeCategory}};
    for (const auto& kind : kinds) {
        auto series = BuildFrequencySeries(kind.volume, distinct, classes, Source(values, channel), Services());
        ASSERT_TRUE(series);
        const SeriesValues& v = series->Values();
        EXPECT_EQ(series->Kind(), seriesValueX);
        EXPECT_EQ(v.values, kind.points);
        EXPECT_EQ(v.count, 5);
        EXPECT_EQ(v.name, kind.name);
        EXPECT_EQ(v.categoryCode, kind.category);
        EXPECT_FLOAT_EQ(v.xMinimum, 3.6f);
        EXPECT_FLOAT_EQ(v.xMaximum, 10.8f);
        // The series maximum is the largest class, class 1 in both kinds; the upper limit line
        // takes that value but stays off.
        EXPECT_EQ(v.maximum, kind.points[1]);
        EXPECT_EQ(v.minimum, 0.0f);
        EXPECT_EQ(v.timeMarkers[0].on, 1);
        EXPECT_EQ(v.timeMarkers[0].atXValue, 1);
        EXPECT_FLOAT_EQ(v.timeMarkers[0].xValue, 7.2f);
        EXPECT_EQ(v.timeMarkers[0].label, "Alarm 1 (7.20)");
        EXPECT_EQ(v.timeMarkers[1].on, 0);
        EXPECT_FLOAT_EQ(series->Channel().display.F32(ChannelSetup::kAlarmLevels), 7.2f);
        EXPECT_EQ(series->Channel().sampleKind, 3);
        EXPECT_EQ(v.sourceName, "m3/h");
        EXPECT_EQ(series->Titles().parts[0], "Flow");
        EXPECT_EQ(series->Titles().parts[1], "range");
        EXPECT_EQ(series->Titles().parts[2], "00:15:00");
        EXPECT_FALSE(v.limitLines[SeriesValues::upperLine].on);
        EXPECT_EQ(v.limitLines[SeriesValues::upperLine].value, v.maximum);
    }
}

// Values 0, 2 and 5: width 2 (the closest neighbours), 2.5 widths of range, so three classes
// from 0, 2 and 4; 5 falls in the last. Each class's X on the axis is its lower edge, so the
// last stands at 4, not at the maximum 5.
TEST_F(DistributionSeriesTest, FrequencyClassesStandAtTheirLowerEdgesWhenTheRangeIsNotWholeWidths)
{
    const SeriesValues values = Samples({0, 2, 5, 2}, 60);
    ChannelSetup channel;
    DistinctValues distinct;
    // 0, 2, 5 and 2 all fall inside the span, so class 0 holds 0, class 1 holds both 2s and class
    // 2 holds 5.
    CountDistinctValues(values, channel, kStart, kStart + 3 * 60, distinct);
    ClassCountLimit limit;
    const FrequencyClasses classes = ComputeFrequencyClasses(distinct, limit);
    auto series = BuildFrequencySeries(false, distinct, classes, Source(values, channel), Services());
    ASSERT_TRUE(series);
    const SeriesValues& v = series->Values();
    EXPECT_EQ(v.values, (std::vector<float>{1, 2, 1}));
    EXPECT_EQ(v.xMinimum, 0.0f);
    EXPECT_EQ(v.xMaximum, 4.0f);
    // Shown X is stored value * 10 + 1, so edges 0 and 4 show as 1 and 41.
    channel.unitFactor = 10.0f;
    channel.unitOffset = 1.0f;
    auto scaled = BuildFrequencySeries(false, distinct, classes, Source(values, channel), Services());
    EXPECT_EQ(scaled->Values().xMinimum, 1.0f);
    EXPECT_EQ(scaled->Values().xMaximum, 41.0f) << "the last class's edge in the shown unit";
}

TEST_F(DistributionSeriesTest, BandsSumIntoTheChannelsLimitsWithLabelsAndPercentages)
{
    const SeriesValues values = Samples({5, 10, 15, 25, 35}, 60);
    ChannelSetup channel;
    // Only the positive limits 10, 20 and 30 form bands: the labels begin at "< 10.0" and there
    // are three of them, so the 0 and -5 limits make none.
    const float limits[] = {30, 0, 10, -5, 20};  // the rest 0
    for (size_t i = 0; i < std::size(limits); ++i) channel.display.SetF32(4 * i, limits[i]);
    channel.display.SetF32(ChannelSetup::kAlarmLevels, 12.0f);      // band 1
    channel.display.SetF32(ChannelSetup::kAlarmLevels + 4, 40.0f);  // above every band
    DistinctValues distinct;
    // Band 0 gets 5 and 10, since a value on a limit stays in the band below it; band 1 gets 15,
    // band 2 gets 25, and 35 lies above every band.
    CountDistinctValues(values, channel, kStart, kStart + 4 * 60, distinct);

    auto valueBands = BuildBandSeries(false, distinct, Source(values, channel), Services());
    ASSERT_TRUE(valueBands);
    const SeriesValues& v = valueBands->Values();
    EXPECT_EQ(v.values, (std::vector<float>{2, 1, 1}));
    EXPECT_EQ(v.name, "Values in bands");
    EXPECT_EQ(v.categoryCode, kValueCategory);
    EXPECT_EQ(v.xMinimum, 0.0f);
    EXPECT_EQ(v.xMaximum, 3.0f);
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"< 10.0", ""}, {"10.0 >", "20.0"}, {"20.0 >", "30.0"}};
    EXPECT_EQ(v.pointLabels, labels);
    EXPECT_TRUE(v.annotations.empty());
    EXPECT_EQ(v.timeMarkers[0].atXValue, 1);
    EXPECT_EQ(v.timeMarkers[0].xValue, 1.0f);
    EXPECT_EQ(v.timeMarkers[1].atXValue, 0) << "a level above every band leaves the marker where it was";
    const auto sorted = SortedBandLimits(valueBands->Channel());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(sorted.back(), 30.0f);

    // Volume is value times the 60 s interval, summed per band: (5 + 10) * 60, 15 * 60 and 25 *
    // 60. The total 5,400 also takes in 35's 2,100, which belongs to no band.
    auto volumeBands = BuildBandSeries(true, distinct, Source(values, channel), Services());
    ASSERT_TRUE(volumeBands);
    const SeriesValues& w = volumeBands->Values();
    EXPECT_EQ(w.values, (std::vector<float>{900, 900, 1500}));
    EXPECT_EQ(w.name, "Volume in bands");
    EXPECT_EQ(w.categoryCode, kVolumeCategory);
    ASSERT_EQ(w.annotations.size(), 3u);
    const char* percents[] = {"16.6667%", "16.6667%", "27.7778%"};  // of 5,400, 35's 2,100 in none
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(w.annotations[size_t(j)].text, percents[j]);
        EXPECT_EQ(w.annotations[size_t(j)].sampleTime, j);
        EXPECT_EQ(w.annotations[size_t(j)].textTime, j);
        EXPECT_FLOAT_EQ(w.annotations[size_t(j)].value, 960.0f);  // 900 + (1500 - 900) / 10
    }
}

TEST_F(DistributionSeriesTest, BandEdgesAndEmptyCases)
{
    const std::vector<float> limits = {10, 20, 30};
    // A level at or below the first limit is band 0, one on a limit stays in the band below it,
    // and one above the last limit gives -1.
    const std::pair<float, int> levels[] = {{-3, 0}, {10, 0}, {10.5f, 1}, {30, 2}, {30.5f, -1}};
    for (const auto& [level, band] : levels) EXPECT_EQ(BandOf(limits, level), band) << level;
    // A total of 0 gives 0.0000% rather than a division by zero.
    EXPECT_EQ(BandPercentText(0, 0), "0.0000%");
    EXPECT_EQ(BandPercentText(1, 3), "33.3333%");

    const SeriesValues values = Samples({5, 10}, 60);
    ChannelSetup noBands;
    // A first limit of -1 with every other limit 0 leaves no band, so no band series is built at
    // all.
    noBands.display.SetF32(0, -1.0f);
    DistinctValues distinct;
    CountDistinctValues(values, noBands, kStart, kStart + 60, distinct);
    EXPECT_FALSE(BuildBandSeries(false, distinct, Source(values, noBands), Services()));
}

}  // namespace
