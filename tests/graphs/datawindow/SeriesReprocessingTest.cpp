// Values built again from raw counts or first values, averaged, windowed, reduced and
// inverted.
#include <gtest/gtest.h>

#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesValues.h"

namespace {

constexpr int32_t kMidnight = 799977600;  // a multiple of 86,400

// Integer channel: raw count k converts to k / 2 + 1 (sensor type 0, factor 0.5, offset 1).
ChannelSetup CountChannel(std::vector<int16_t> raw, int32_t interval)
{
    ChannelSetup channel;
    channel.config.SetF32(ChannelConfig::Factor::kFactor, 0.5f);
    channel.config.SetF32(ChannelConfig::Factor::kOffset, 1.0f);
    channel.rawI16 = std::move(raw);
    // The count is taken from the vector, so it always matches the number of raw samples.
    channel.rawCount = int32_t(channel.rawI16.size());
    channel.rawInterval = interval;
    return channel;
}

// The first sample lies one interval after baseTime, and the count is taken from the vector.
SeriesValues ValuesAt(int32_t baseTime, int32_t interval, std::vector<float> v)
{
    SeriesValues values;
    values.baseTime = baseTime;
    values.interval = interval;
    values.start = baseTime + interval;
    values.values = std::move(v);
    values.count = int32_t(values.values.size());
    return values;
}

TEST(SeriesReprocessingTest, IntegerChannelRebuildsFromItsRawCounts)
{
    ChannelSetup channel = CountChannel({0, 10, 20, 30, -50}, 60);
    SeriesValues values = ValuesAt(kMidnight, 900, {7.0f});
    // The single value 7 and the 900-second interval are replaced. 0 becomes 0/2+1=1 and -50
    // becomes -24, and the interval becomes the raw 60.
    RebuildValuesFromRaw(values, channel, 0);
    EXPECT_EQ(values.values, (std::vector<float>{1, 6, 11, 16, -24}));
    EXPECT_EQ(values.count, 5);
    EXPECT_EQ(values.interval, 60);

    channel.rawI32 = {100, 200};
    channel.rawI16.clear();
    channel.rawCount = 2;
    // With the 16-bit counts cleared, the 32-bit ones are used: 100 gives 51 and 200 gives 101.
    RebuildValuesFromRaw(values, channel, 0);
    EXPECT_EQ(values.values, (std::vector<float>{51, 101}));
}

TEST(SeriesReprocessingTest, SignOptionFollowsTheScaling)
{
    ChannelSetup channel = CountChannel({-30, 30}, 60);
    channel.config.SetU8(ChannelConfig::Factor::kSignOption, 1);  // negative to zero
    SeriesValues values = ValuesAt(kMidnight, 60, {});
    RebuildValuesFromRaw(values, channel, 0);
    // -30 scales to -14 before the sign option clamps it to 0. Clamping first would have given
    // 0/2+1=1. 30 gives 16.
    EXPECT_EQ(values.values, (std::vector<float>{0, 16}));
}

TEST(SeriesReprocessingTest, FloatChannelStartsEveryTimeFromItsFirstValues)
{
    ChannelSetup channel;
    // A channel of this kind has no raw counts, so its first values are the source for every pass.
    channel.sampleKind = 3;
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) first.push_back(float(i));
    SeriesValues values = ValuesAt(kMidnight, 60, first);

    ReprocessValues(values, channel, {true, 120, {}}, 0);
    // Pairs of 60-second values are averaged to 120 seconds: (0+1)/2=0.5, then (2+3)/2=2.5, and so
    // on.
    EXPECT_EQ(values.values, (std::vector<float>{0.5f, 2.5f, 4.5f, 6.5f}));
    EXPECT_EQ(values.interval, 120);

    ReprocessValues(values, channel, {true, 240, {}}, 0);
    EXPECT_EQ(values.values, (std::vector<float>{1.5f, 5.5f})) << "not the averages of the first result";
    EXPECT_EQ(values.interval, 240);
    // The start moves to one new interval after the base time.
    EXPECT_EQ(values.start, kMidnight + 240);

    // Switching averaging off brings back the first values and their 60-second interval.
    ReprocessValues(values, channel, {false, 0, {}}, 0);
    EXPECT_EQ(values.values, first);
    EXPECT_EQ(values.interval, 60);
}

TEST(SeriesReprocessingTest, ChannelRecordsTheAveragingAndWindow)
{
    // 1,440 one-minute samples make one day, which averages to 96 values of 15 minutes.
    ChannelSetup channel = CountChannel(std::vector<int16_t>(96 * 15, 10), 60);
    SeriesValues values = ValuesAt(kMidnight, 60, {});
    ReprocessValues(values, channel, {true, 900, {true, 3600, 7200}}, 0);
    EXPECT_EQ(channel.averagingOn, 1);
    EXPECT_EQ(channel.averagingInterval, 900);
    EXPECT_EQ(channel.dailyWindowOn, 1);
    EXPECT_EQ(channel.dailyWindowStart, 3600);
    EXPECT_EQ(channel.dailyWindowEnd, 7200);
    EXPECT_EQ(values.count, 96);
    EXPECT_EQ(values.interval, 900);
    EXPECT_EQ(values.end, values.start + 900 * 96);
    EXPECT_EQ(values.values[0], 0.0f) << "outside the window";
    // Raw 10 converts to 6. Value 0 lies before the 3600 to 7200 second window and becomes 0.
    EXPECT_EQ(values.values[5], 6.0f) << "inside the window";

    ReprocessValues(values, channel, {false, 0, {}}, 0);
    EXPECT_EQ(channel.averagingOn, 0);
    // Switching off clears only the flag. The interval stays for the next time averaging is
    // switched on.
    EXPECT_EQ(channel.averagingInterval, 900) << "the stored interval stays";
    EXPECT_EQ(values.count, 96 * 15);
    EXPECT_EQ(values.interval, 60);
}

TEST(SeriesReprocessingTest, AveragingIntervalOfZeroOrLessCountsAsOff)
{
    for (int32_t interval : {0, -900}) {
        ChannelSetup channel = CountChannel({10, 20, 30, 40}, 60);
        SeriesValues values = ValuesAt(kMidnight, 60, {});
        ReprocessValues(values, channel, {true, interval, {}}, 0);
        // Plain conversions of 10, 20, 30 and 40, not averaged. averagingOn is also reset.
        EXPECT_EQ(values.values, (std::vector<float>{6, 11, 16, 21})) << interval;
        EXPECT_EQ(values.interval, 60);
        EXPECT_EQ(channel.averagingOn, 0);
    }
}

TEST(SeriesReprocessingTest, InvertedChannelChangesSignAndRange)
{
    ChannelSetup channel = CountChannel({10, 40, -30}, 60);
    channel.invertOn = 1;
    SeriesValues values = ValuesAt(kMidnight, 60, {});
    ReprocessValues(values, channel, {false, 0, {}}, 0);
    // 10 converts to 6 and inverts to -6. -30 converts to -14 and becomes 14. Minimum and maximum
    // are taken after inverting.
    EXPECT_EQ(values.values, (std::vector<float>{-6, -21, 14}));
    EXPECT_EQ(values.maximum, 14.0f);
    EXPECT_EQ(values.minimum, -21.0f);
}

// Raw 0 to 70 convert to 1, 6, 11 and so on up to 36. A factor of 3 gives (1+6+11)/3=6 and
// (16+21+26)/3=21, and the short last group (31+36) is divided by its own size, 2. Sums give 18,
// 63 and 67. The interval becomes 60 times the factor.
TEST(SeriesReprocessingTest, ReductionByAFactor)
{
    const struct {
        const char* name;
        int32_t factor;
        bool sum;
        std::vector<float> values;
        int32_t interval;
    } cases[] = {
        {"mean, a short last group", 3, false, {6, 21, 33.5f}, 180},
        {"sum", 3, true, {18, 63, 67}, 180},
        {"even", 4, false, {8.5f, 28.5f}, 240},
        {"factor 1", 1, false, {1, 6, 11, 16, 21, 26, 31, 36}, 60},
    };
    for (const auto& c : cases) {
        ChannelSetup channel = CountChannel({0, 10, 20, 30, 40, 50, 60, 70}, 60);
        channel.decimationOn = 1;
        channel.decimationFactor = c.factor;
        SeriesValues values = ValuesAt(kMidnight, 60, {});
        AverageByFactor(values, channel, c.sum, 0);
        EXPECT_EQ(values.values, c.values) << c.name;
        EXPECT_EQ(values.count, int32_t(c.values.size())) << c.name;
        EXPECT_EQ(values.interval, c.interval) << c.name;
        // The converted values rise, so the first group is the smallest and the last the largest.
        EXPECT_EQ(values.maximum, c.values.back()) << c.name;
        EXPECT_EQ(values.minimum, c.values.front()) << c.name;
    }
}

TEST(SeriesReprocessingTest, IntegerChannelWithoutRawCountsKeepsItsValues)
{
    ChannelSetup channel;  // a tool's series: integer kind, no raw counts
    SeriesValues values = ValuesAt(kMidnight, 60, {3, 1, 2});
    ReprocessValues(values, channel, {false, 0, {}}, 0);
    // The order 3, 1, 2 survives, so nothing was rebuilt or sorted.
    EXPECT_EQ(values.values, (std::vector<float>{3, 1, 2}));
}

}  // namespace
