// The clock pane's format and its once-a-second change.
#include <gtest/gtest.h>

#include "shell/frame/StatusClock.h"

namespace {

TEST(StatusClock, ChangesOnlyWhenTheSecondChanges)
{
    // The clock starts out knowing second 100, so ticking at 100 is no change; any different
    // second counts as a change, even an earlier one.
    CStatusClock clock("%d/%m/%Y", 100);
    EXPECT_FALSE(clock.Tick(100));
    EXPECT_TRUE(clock.Tick(101));
    EXPECT_FALSE(clock.Tick(101));
    EXPECT_TRUE(clock.Tick(100));
}

TEST(StatusClock, TextIsTheDateInTheConfiguredOrderAndTheTime)
{
    // 2011-10-30 11:30:45 as wall-clock seconds.
    const int32_t wall = 1319974245;
    EXPECT_EQ(CStatusClock("%d/%m/%Y", 0).Text(wall), " 30/10/2011  11:30:45");
    EXPECT_EQ(CStatusClock("%m/%d/%y", 0).Text(wall), " 10/30/11  11:30:45");
    // The date pattern is placed after a leading space, then two spaces and the time pattern.
    EXPECT_EQ(CStatusClock("%Y/%m/%d", 0).Format(), " %Y/%m/%d  %H:%M:%S");
}

}  // namespace
