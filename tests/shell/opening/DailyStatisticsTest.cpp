#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/opening/DailyStatistics.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kSixHours = 21600;
constexpr int32_t kMidnight = 10 * kDay;
constexpr uint8_t kAllDaily = 0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x40;

struct DayValues {
    float minimum, maximum, mean, timeOfMinimum, timeOfMaximum, total;
};

struct Case {
    const char* name;
    int32_t start;
    std::vector<float> values;
    DailyWindow window;
    int32_t dailyStart;
    std::vector<DayValues> days;
};

TEST(DailyStatisticsTest, DailyValuesOfSixHourlySamples)
{
    const std::vector<float> twoDays = {1, 5, 3, 2, 4, 0, 6, 2};
    const Case cases[] = {
        {"from a midnight", kMidnight, twoDays, {}, kMidnight - kDay,
         {{1, 5, 2.75f, 0, kSixHours, 11}, {0, 6, 3, kSixHours, 2 * kSixHours, 12}}},
        // Two samples before the first midnight are passed over.
        {"from noon", kMidnight - 2 * kSixHours, {9, 9, 1, 5, 3, 2, 4, 0, 6, 2}, {}, kMidnight - kDay,
         {{1, 5, 2.75f, 0, kSixHours, 11}, {0, 6, 3, kSixHours, 2 * kSixHours, 12}}},
        // 06:00 to 18:00 takes the samples beginning at 12:00 and 18:00; the mean still
        // divides by all four samples of the day.
        {"day window", kMidnight, twoDays, {true, 6 * 3600, 18 * 3600}, kMidnight - kDay,
         {{1, 3, 1.25f, 0, 2 * kSixHours, 5}, {2, 6, 2.0f, 3 * kSixHours, 2 * kSixHours, 8}}},
        // 18:00 to 06:00 wraps midnight: the samples beginning at 00:00 and 06:00.
        {"night window", kMidnight, twoDays, {true, 18 * 3600, 6 * 3600}, kMidnight - kDay,
         {{1, 5, 1.5f, 0, kSixHours, 6}, {0, 4, 1.0f, kSixHours, 0, 4}}},
        {"under two days", kMidnight, {1, 5, 3, 2, 4, 0, 6}, {}, 0, {}},
        {"under two days from noon", kMidnight - 2 * kSixHours, twoDays, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyStatistics s = ComputeDailyStatistics(c.start, kSixHours, c.values.data(), int64_t(c.values.size()),
                                                   kAllDaily, c.window);
        ASSERT_EQ(s.days, int64_t(c.days.size()));
        if (c.days.empty()) continue;
        EXPECT_EQ(s.start, c.dailyStart);
        for (size_t d = 0; d < c.days.size(); ++d) {
            EXPECT_FLOAT_EQ(s.minimum[d], c.days[d].minimum) << d;
            EXPECT_FLOAT_EQ(s.maximum[d], c.days[d].maximum) << d;
            EXPECT_FLOAT_EQ(s.mean[d], c.days[d].mean) << d;
            EXPECT_FLOAT_EQ(s.timeOfMinimum[d], c.days[d].timeOfMinimum) << d;
            EXPECT_FLOAT_EQ(s.timeOfMaximum[d], c.days[d].timeOfMaximum) << d;
            EXPECT_FLOAT_EQ(s.total[d], c.days[d].total) << d;
        }
    }
}

TEST(DailyStatisticsTest, OnlyTheAskedArraysAreFilled)
{
    const std::vector<float> v = {1, 5, 3, 2, 4, 0, 6, 2};
    DailyStatistics s = ComputeDailyStatistics(kMidnight, kSixHours, v.data(), 8, 0x04 | 0x08, {});
    EXPECT_EQ(s.mean.size(), 2u);
    EXPECT_TRUE(s.minimum.empty());
    EXPECT_TRUE(s.total.empty());
}

TEST(DailyStatisticsTest, NoIntervalOrNoSamplesGiveNoDays)
{
    const std::vector<float> v(16, 1.0f);
    EXPECT_EQ(ComputeDailyStatistics(kMidnight, 0, v.data(), 16, kAllDaily, {}).days, 0);
    EXPECT_EQ(ComputeDailyStatistics(kMidnight, -kSixHours, v.data(), 16, kAllDaily, {}).days, 0);
    EXPECT_EQ(ComputeDailyStatistics(kMidnight, kSixHours, v.data(), 0, kAllDaily, {}).days, 0);
    EXPECT_EQ(ComputeDailyStatistics(kMidnight, kSixHours, nullptr, 16, kAllDaily, {}).days, 0);
}

TEST(DailyStatisticsTest, TheFirstOfEqualExtremesGivesItsTime)
{
    // Two days of hourly samples. Day 0: 9 at 03:00 and 10:00, -2 at 15:00 and 20:00. Day 1:
    // its first value 0 is the minimum (again at 07:00), 8 at 18:00 and 22:00.
    std::vector<float> v(48, 4.0f);
    v[3] = v[10] = 9.0f;
    v[15] = v[20] = -2.0f;
    for (int h = 24; h < 48; ++h) v[size_t(h)] = 5.0f;
    v[24] = v[31] = 0.0f;
    v[42] = v[46] = 8.0f;
    const DailyStatistics s = ComputeDailyStatistics(kMidnight, 3600, v.data(), 48, kAllDaily, {});
    ASSERT_EQ(s.days, 2);
    EXPECT_EQ(s.maximum, (std::vector<float>{9, 8}));
    EXPECT_EQ(s.timeOfMaximum, (std::vector<float>{3 * 3600, 18 * 3600}));
    EXPECT_EQ(s.minimum, (std::vector<float>{-2, 0}));
    EXPECT_EQ(s.timeOfMinimum, (std::vector<float>{15 * 3600, 0}));
    EXPECT_EQ(s.total, (std::vector<float>{20 * 4 + 18 - 4, 20 * 5 + 16}));
}

}  // namespace

// Whatever else is asked for, each array asked for holds what it holds when every array is
// asked for, to the bit: with and without a day window, over days with equal extremes.
TEST(DailyStatisticsTest, EachArrayIsTheSameWhateverElseIsAsked)
{
    std::vector<float> v(24 * 5 + 7);
    for (size_t i = 0; i < v.size(); ++i) v[i] = float((i * 37) % 23) * 0.25f - 2.0f;
    const DailyWindow windows[] = {{}, {true, 6 * 3600, 18 * 3600}};
    for (const DailyWindow& window : windows) {
        const DailyStatistics all = ComputeDailyStatistics(kMidnight - 3 * 3600, 3600, v.data(), int64_t(v.size()),
                                                           kAllDaily, window);
        ASSERT_EQ(all.days, 5);
        const SampleArray DailyStatistics::*arrays[] = {
            &DailyStatistics::minimum,       &DailyStatistics::maximum,       &DailyStatistics::mean,
            &DailyStatistics::timeOfMinimum, &DailyStatistics::timeOfMaximum, &DailyStatistics::total};
        const uint8_t bits[] = {0x01, 0x02, 0x04, 0x10, 0x20, 0x40};
        for (int subset = 1; subset < 64; ++subset) {
            uint8_t showSet = 0;
            for (int k = 0; k < 6; ++k)
                if (subset & (1 << k)) showSet |= bits[k];
            SCOPED_TRACE(testing::Message() << "show set " << int(showSet) << (window.on ? ", a day window" : ""));
            const DailyStatistics some = ComputeDailyStatistics(kMidnight - 3 * 3600, 3600, v.data(),
                                                                int64_t(v.size()), showSet, window);
            for (int k = 0; k < 6; ++k) {
                if (subset & (1 << k)) EXPECT_EQ(some.*arrays[k], all.*arrays[k]) << "array " << k;
                else EXPECT_TRUE((some.*arrays[k]).empty()) << "array " << k;
            }
        }
    }
}

// Each day's total and mean are the day's samples added in double and rounded to float, however
// many samples the day holds: whole runs of eight and the few left over alike, of mixed sign and
// size.
TEST(DailyStatisticsTest, TotalsAndMeansAddEverySampleOfTheDay)
{
    struct Case {
        int32_t interval;
        int64_t count;
    };
    const Case cases[] = {{kSixHours, 9}, {10800, 17}, {7200, 61}, {3600, 100}, {60, 3 * 1440 + 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        std::vector<float> v(static_cast<size_t>(c.count));
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = float(int((i * 7919) % 2003) - 1000) * (i % 3 == 0 ? 1000.5f : 0.001f);
        const DailyStatistics s = ComputeDailyStatistics(kMidnight, c.interval, v.data(), c.count, 0x04 | 0x40, {});
        const int64_t perDay = kDay / c.interval;
        ASSERT_EQ(s.days, c.count / perDay);  // a day the samples do not fill is left out
        for (int64_t d = 0; d < s.days; ++d) {
            double sum = 0.0;
            const int64_t from = d * perDay, to = std::min(c.count, from + perDay);
            for (int64_t i = from; i < to; ++i) sum += v[size_t(i)];
            EXPECT_EQ(s.total[size_t(d)], float(sum)) << d;
            EXPECT_EQ(s.mean[size_t(d)], float(sum / double(to - from))) << d;
        }
    }
}
