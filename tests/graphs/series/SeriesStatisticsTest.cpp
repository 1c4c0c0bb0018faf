/*
 * Checks the window statistics against numbers worked by hand. The helpers place sample i at
 * At(i), one interval apart from kStart, and each test runs ComputeWindowStatistics,
 * ComputeBandedStatistics or ComputeFlowFigures on a fresh result before comparing every figure. A
 * window (from, to] excludes its start and is clamped to the samples. Each call returns a signed
 * count of the samples inside the time window. That count stays the same when a daily window or
 * the skip flag leaves fewer samples to use, and it goes negative when the window lies beyond the
 * data.
 */
#include "graphs/series/SeriesStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kStart = 1000 * kDay;  // a midnight
constexpr int32_t kInterval = 900;

// Sample i lies at base + (i + 1) × interval, so with base one interval before kStart, sample 0
// falls on kStart and sample i on At(i).
StatisticsInput Input(const std::vector<float>& values, int32_t from, int32_t to)
{
    StatisticsInput in;
    in.values = values.data();
    in.count = int32_t(values.size());
    in.base = kStart - kInterval;
    in.interval = kInterval;
    in.windowStart = from;
    in.windowEnd = to;
    return in;
}

StatisticsInput Whole(const std::vector<float>& values)
{
    // The window starts at base, which is excluded, and ends on the last sample, so every sample
    // counts.
    return Input(values, kStart - kInterval, kStart + int32_t(values.size() - 1) * kInterval);
}

std::vector<float> Ramp(int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(float(i));
    return v;
}

int32_t At(int index) { return kStart + index * kInterval; }

}  // namespace

TEST(WindowStatistics, WindowIsClampedToTheSamples)
{
    std::vector<float> v = {5, 3, 8, 3, 7};
    // The open start matters in two cases. "ends after the data" starts at At(1), so it counts
    // only indices 2 to 4 (k = 3), and its minimum 3 is the one at At(3). "equal minima" starts at
    // At(0) and counts indices 1 to 4.
    struct Case {
        const char* name;
        int32_t from, to;
        int32_t k;
        float min, max;
        int32_t timeMin, timeMax;
    } cases[] = {
        {"whole", kStart - kInterval, At(4), 5, 3, 8, At(1), At(2)},
        {"starts before the data", kStart - 10 * kInterval, At(2), 3, 3, 8, At(1), At(2)},
        {"ends after the data", At(2) - kInterval, At(40), 3, 3, 8, At(3), At(2)},
        {"equal minima report the earlier", At(0), At(4), 4, 3, 8, At(1), At(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStatistics s;
        // The return value is the number of samples inside the clamped window.
        EXPECT_EQ(ComputeWindowStatistics(Input(v, c.from, c.to), {}, s), c.k);
        EXPECT_FLOAT_EQ(s.minimum, c.min);
        EXPECT_FLOAT_EQ(s.maximum, c.max);
        EXPECT_EQ(s.timeOfMinimum, c.timeMin);
        EXPECT_EQ(s.timeOfMaximum, c.timeMax);
        EXPECT_EQ(s.usedCount, c.k);
    }
}

TEST(WindowStatistics, EmptyWindowsGiveZerosAtTheWindowStart)
{
    std::vector<float> v = Ramp(8);
    // The count is last index minus first index plus one, and it may be negative. (At(20), At(30)]
    // over eight samples starts at index 21 and is clamped to index 7, so 7 − 21 + 1 = −13.
    // (At(3), At(1)] gives 1 − 4 + 1 = −2. The eight samples lie between midnight and 01:45, so a
    // 12:00 to 13:00 daily window uses none of them, yet 8 is still returned.
    struct Case {
        const char* name;
        StatisticsInput in;
        int32_t k;
    } cases[] = {
        {"window after the data", Input(v, At(20), At(30)), -13},
        {"window ends before it starts", Input(v, At(3), At(1)), -2},
        {"no interval", [&] {
             StatisticsInput in = Whole(v);
             in.interval = 0;
             return in;
         }(), 0},
        {"every sample outside the daily window", [&] {
             StatisticsInput in = Whole(v);
             in.daily = {true, 12 * 3600, 13 * 3600};
             return in;
         }(), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStatistics s;
        // Preset to show that usedCount is cleared rather than left as it was.
        s.usedCount = 99;
        EXPECT_EQ(ComputeWindowStatistics(c.in, {}, s), c.k);
        EXPECT_EQ(s.usedCount, 0);
        EXPECT_EQ(s.minimum, 0.0f);
        EXPECT_EQ(s.maximum, 0.0f);
        EXPECT_EQ(s.mean, 0.0f);
        EXPECT_EQ(s.total, 0.0f);
        EXPECT_EQ(s.sum, 0.0);
        // With nothing used, both times point one interval past the window start clamped to base,
        // the first time a sample could have. With no interval, that is the clamped start itself.
        int32_t windowStart = c.in.windowStart < c.in.base ? c.in.base : c.in.windowStart;
        EXPECT_EQ(s.timeOfMinimum, windowStart + c.in.interval);
        EXPECT_EQ(s.timeOfMaximum, windowStart + c.in.interval);
    }
}

TEST(WindowStatistics, TotalsByWholeSumAndTrapezoid)
{
    // Whole sum multiplies the sum by the interval: 4 × 900 = 3600. Trapezoid takes off half of
    // the first and last used samples: (4 − 0.5 − 0.5) × 900 = 2700, and for the ramp (6 − 0 −
    // 1.5) × 900 = 4050. A single sample of 5 gives 5 − 2.5 − 2.5 = 0.
    struct Case {
        const char* name;
        std::vector<float> values;
        bool wholeSum;
        bool skipNegative;
        DailyWindow daily;
        float total;
        double sum;
    } cases[] = {
        {"whole sum of four ones", {1, 1, 1, 1}, true, false, {}, 3600.0f, 4.0},
        {"trapezoid of four ones", {1, 1, 1, 1}, false, false, {}, 2700.0f, 4.0},
        {"trapezoid of a ramp", {0, 1, 2, 3}, false, false, {}, 4050.0f, 6.0},
        {"one sample", {5}, false, false, {}, 0.0f, 5.0},
        // The half samples taken off are the first and last ones that were summed.
        {"skipped negative first sample", {-4, 1, 1, 1, 1}, false, true, {}, 2700.0f, 4.0},
        {"first sample outside the daily window", {9, 1, 1, 1, 1}, false, false, {true, 0, 4 * 900}, 2700.0f, 4.0},
        {"last sample outside the daily window", {1, 1, 1, 1, 9}, false, false, {true, 86400 - 900, 3 * 900}, 2700.0f,
         4.0},
        {"negative samples kept without the skip flag", {-1, -1}, true, false, {}, -1800.0f, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsInput in = Whole(c.values);
        in.skipNegative = c.skipNegative;
        // Daily windows are open at their start too. (00:00, 01:00] drops the 9 at midnight.
        // (23:45, 00:45] wraps past midnight, so it takes 00:00 to 00:45 and drops the 9 at 01:00.
        // Either way four ones are left.
        in.daily = c.daily;
        StatisticsSettings settings;
        settings.wholeSum = c.wholeSum;
        WindowStatistics s;
        ComputeWindowStatistics(in, settings, s);
        EXPECT_FLOAT_EQ(s.total, c.total);
        EXPECT_DOUBLE_EQ(s.sum, c.sum);
        // The mean divides the sum by the samples used, not by the returned count.
        EXPECT_FLOAT_EQ(s.mean, float(c.sum / s.usedCount));
    }
}

TEST(WindowStatistics, DailyWindowIncludingAndAcrossMidnight)
{
    std::vector<float> v = Ramp(2 * 96);  // two days of quarter hours
    // Index i lies i quarter hours past the first midnight. Morning (06:00, 12:00] takes 24
    // samples a day: least 25 at 06:15, greatest 144 at noon of day two. Across midnight takes
    // 23:15 to 23:45 and 00:00 to 01:00, which is 8 a day.
    struct Case {
        const char* name;
        int32_t start, end;
        int32_t used;
        float min, max;
    } cases[] = {
        // 06:15 to 12:00 inclusive, each day.
        {"morning", 6 * 3600, 12 * 3600, 48, 25, 96 + 48},
        // 23:15 to 01:00: the second day's early hours and the late evening.
        {"across midnight", 23 * 3600, 3600, 16, 0, 96 + 95},
        {"start equal to end is no window", 5 * 3600, 5 * 3600, 192, 0, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsInput in = Whole(v);
        in.daily = {true, c.start, c.end};
        WindowStatistics s;
        // The return stays 192 because the daily window only filters which samples are used.
        EXPECT_EQ(ComputeWindowStatistics(in, {}, s), 192);
        EXPECT_EQ(s.usedCount, c.used);
        EXPECT_FLOAT_EQ(s.minimum, c.min);
        EXPECT_FLOAT_EQ(s.maximum, c.max);
    }
}

TEST(WindowStatistics, SkipFlagDropsNegativeAndNotANumber)
{
    // NaN is dropped along with negatives, so only 2 and 6 are used.
    std::vector<float> v = {2, -1, std::numeric_limits<float>::quiet_NaN(), 6};
    StatisticsInput in = Whole(v);
    in.skipNegative = true;
    WindowStatistics s;
    ComputeWindowStatistics(in, {}, s);
    EXPECT_EQ(s.usedCount, 2);
    EXPECT_FLOAT_EQ(s.mean, 4.0f);
    EXPECT_FLOAT_EQ(s.minimum, 2.0f);
    EXPECT_EQ(s.timeOfMaximum, At(3));
}

TEST(BandedStatistics, EachFigureTakesItsOwnBand)
{
    std::vector<float> v(96);
    // 37 and 96 share no factor, so each value from 0 to 95 occurs once and each band has a single
    // minimum.
    for (int i = 0; i < 96; ++i) v[i] = float((i * 37) % 96);  // a permutation of 0..95
    StatisticsSettings settings;
    // Band index 3 feeds the second minimum. BandTime takes hours, minutes and seconds, as the
    // 7200 check shows.
    settings.bands[3] = {true, StatisticsSettings::BandTime(2, 0, 0), StatisticsSettings::BandTime(4, 0, 0)};
    EXPECT_EQ(settings.bands[3].start, 7200);

    WindowStatistics plain, banded;
    ComputeWindowStatistics(Whole(v), {}, plain);
    // Banding leaves the used samples unchanged, so the count and total match the plain run.
    EXPECT_EQ(ComputeBandedStatistics(Whole(v), settings, banded), 96);
    // Band 1 off: the minimum is that of the whole window; the second minimum is band 4's,
    // over indices 9 to 16.
    EXPECT_FLOAT_EQ(banded.minimum, 0.0f);
    EXPECT_EQ(banded.timeOfMinimum, At(0));
    float bandMin = 1e9f;
    int bandIndex = -1;
    // Band (02:00, 04:00] holds indices 9 to 16, because index 8 sits exactly on the excluded
    // start.
    for (int i = 9; i <= 16; ++i)
        if (v[i] < bandMin) bandMin = v[i], bandIndex = i;
    EXPECT_FLOAT_EQ(banded.secondMinimum, bandMin);
    EXPECT_EQ(banded.timeOfSecondMinimum, At(bandIndex));
    EXPECT_EQ(banded.usedCount, 96);
    EXPECT_FLOAT_EQ(banded.total, plain.total);

    // With bands 1 to 3 on, the minimum, maximum and mean each come from their own band, while
    // usedCount still covers the whole window.
    settings.bands[0] = {true, 7200, 14400};
    settings.bands[1] = {true, 0, 3600};     // indices 1 to 4
    settings.bands[2] = {true, 3600, 7200};  // indices 5 to 8
    ComputeBandedStatistics(Whole(v), settings, banded);
    EXPECT_FLOAT_EQ(banded.minimum, bandMin);
    EXPECT_FLOAT_EQ(banded.maximum, std::max({v[1], v[2], v[3], v[4]}));
    EXPECT_FLOAT_EQ(banded.mean, (v[5] + v[6] + v[7] + v[8]) / 4);
    EXPECT_EQ(banded.usedCount, 96);
}

TEST(FlowFigures, FiguresPerUnitsSystem)
{
    std::vector<float> v = {1, 2, 3, 4};  // total 9000 over a 24th of a day
    // All cases total 10 × 900 = 9000 and report 3600 per hour for the least sample, 1. In the
    // second case the hourly figure is 3600 − 600 = 3000, divided by 2 and by 4 to give 1500 and
    // 750. Its scaled total is 9 × 2 = 18, or 432 a day, while the per-day total per count is 9000
    // × 24 / 3 = 72000. In litres, 1 l/s through a 100 mm bore is 0.001 / (π × 0.05²) ≈ 0.1273
    // m/s. In the gallon systems the total stays at 9000, and velocities come out in feet per
    // second through a 4-inch bore.
    struct Case {
        const char* name;
        int unitsSystem;
        SeriesScaling scaling;
        FlowFigures expected;
    } cases[] = {
        {"litres", 0, SeriesScaling{1, 0, 1, 1.0f, 0, 1.0f, 100.0f},
         {3600, 3600, 3600, 9.0f, 216.0f, 216000.0f, 0.1273240f, 0.5092958f, 0.3183099f}},
        {"allowance and divisors", 0, SeriesScaling{2, 600.0f, 3, 2.0f, 0, 4.0f, 100.0f},
         {3000, 1500, 750, 18.0f, 432.0f, 72000.0f, 0.1273240f, 0.5092958f, 0.3183099f}},
        {"counts below one count as one", 0, SeriesScaling{0, 0, -5, 1.0f, 0, 1.0f, 100.0f},
         {3600, 3600, 3600, 9.0f, 216.0f, 216000.0f, 0.1273240f, 0.5092958f, 0.3183099f}},
        {"US gallons", 1, SeriesScaling{1, 0, 1, 1.0f, 0, 1.0f, 4.0f},
         {3600, 3600, 3600, 9000.0f, 216000.0f, 216000.0f, 1.5319727f, 6.1278909f, 3.8299318f}},
        {"imperial gallons", 2, SeriesScaling{1, 0, 1, 1.0f, 0, 1.0f, 4.0f},
         {3600, 3600, 3600, 9000.0f, 216000.0f, 216000.0f, 1.8396955f, 7.3587821f, 4.5992388f}},
        {"no pipe", 0, SeriesScaling{1, 0, 1, 1.0f, 0, 1.0f, 0.0f},
         {3600, 3600, 3600, 9.0f, 216.0f, 216000.0f, 0, 0, 0}},
        {"negative factor gives positive totals", 0, SeriesScaling{1, 0, 1, -1.0f, 0, 1.0f, 0.0f},
         {3600, 3600, 3600, 9.0f, 216.0f, 216000.0f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsSettings settings;
        settings.unitsSystem = c.unitsSystem;
        WindowStatistics s;
        FlowFigures f;
        // All four samples lie in the window.
        EXPECT_EQ(ComputeFlowFigures(Whole(v), settings, c.scaling, s, f), 4);
        EXPECT_FLOAT_EQ(f.netHourly, c.expected.netHourly);
        EXPECT_FLOAT_EQ(f.netHourlyPerCount1, c.expected.netHourlyPerCount1);
        EXPECT_FLOAT_EQ(f.netHourlyPerLength, c.expected.netHourlyPerLength);
        EXPECT_FLOAT_EQ(f.scaledTotal, c.expected.scaledTotal);
        EXPECT_FLOAT_EQ(f.scaledTotalPerDay, c.expected.scaledTotalPerDay);
        EXPECT_FLOAT_EQ(f.totalPerDayPerCount2, c.expected.totalPerDayPerCount2);
        EXPECT_NEAR(f.velocityAtMinimum, c.expected.velocityAtMinimum, 1e-5);
        EXPECT_NEAR(f.velocityAtMaximum, c.expected.velocityAtMaximum, 1e-5);
        EXPECT_NEAR(f.velocityAtMean, c.expected.velocityAtMean, 1e-5);
    }
}

TEST(FlowFigures, EmptyWindowGivesZeros)
{
    std::vector<float> v = {1, 2};
    WindowStatistics s;
    FlowFigures f;
    f.netHourly = 7;
    // Two samples in a window (At(10), At(12)] give 1 − 11 + 1 = −9, and every figure, including
    // the preset 7, is reset to zero.
    EXPECT_EQ(ComputeFlowFigures(Input(v, At(10), At(12)), {}, SeriesScaling{}, s, f), -9);
    EXPECT_EQ(f.netHourly, 0.0f);
    EXPECT_EQ(f.scaledTotal, 0.0f);
    EXPECT_EQ(f.velocityAtMean, 0.0f);
}
