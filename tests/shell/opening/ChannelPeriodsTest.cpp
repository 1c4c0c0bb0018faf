#include <gtest/gtest.h>

#include "shell/opening/ChannelPeriods.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kT = 100 * kDay;

TEST(ChannelPeriodsTest, AllChannelsAreTheFirstSixteen)
{
    EXPECT_EQ(AskedChannels(-1).size(), 16u);
    EXPECT_EQ(AskedChannels(-1).back(), 15);
    EXPECT_EQ(AskedChannels(3), std::vector<int>{3});
}

TEST(ChannelPeriodsTest, TheNewestEndSetsACommonLimit)
{
    // Channel 0 ends newest; the limit is 7 days before its last sample.
    const std::vector<ChannelPeriod> periods = {
        {0, kT - 30 * kDay, kT, 900},
        {1, kT - 3 * kDay, kT - kDay, 900},       // starts after the limit: kept as it is
        {2, kT - 20 * kDay, kT - 8 * kDay, 900},  // ends before the limit: dropped
        {3, kT - 10 * kDay + 100, kT, 900},       // moves up onto its own grid
        {4, kT - 10 * kDay, kT - 7 * kDay, 0},    // no interval: dropped
    };
    const std::vector<ChannelPeriod> expected = {
        {0, kT - 7 * kDay, kT, 900},
        {1, kT - 3 * kDay, kT - kDay, 900},
        {3, kT - 7 * kDay + 100, kT, 900},
    };
    EXPECT_EQ(LimitToCommonLatestDays(periods, 7), expected);
    EXPECT_TRUE(LimitToCommonLatestDays({}, 7).empty());
}

}  // namespace
