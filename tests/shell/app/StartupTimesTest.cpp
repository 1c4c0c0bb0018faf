/*
 * Tests CStartupTimes with a scripted clock: each Mark takes one (wall, cpu) reading and records
 * the difference from the previous reading, or from the start reading for the first mark. Print
 * lays the phases out as a fixed-width table with a running wall total. StartupTimesWanted turns
 * an environment value into yes or no.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "shell/app/StartupTimes.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock that gives the readings handed to it, one a call.
CStartupTimes::Clock Readings(std::vector<StartupInstant> readings)
{
    // The mutable lambda owns its copy of the readings; at() throws if Mark is called more times
    // than there are readings.
    return [readings = std::move(readings), next = size_t(0)]() mutable { return readings.at(next++); };
}

TEST(StartupTimes, EachPhaseRunsFromThePreviousMark)
{
    // Start at 1000/0 ms, then 1040/30 gives 40 and 30, the repeated reading gives 0, and 1290/200
    // gives 250 and 170.
    CStartupTimes times({milliseconds(1000), milliseconds(0)},
                        Readings({{milliseconds(1040), milliseconds(30)},
                                  {milliseconds(1040), milliseconds(30)},
                                  {milliseconds(1290), milliseconds(200)}}));
    times.Mark("word table");
    times.Mark("configuration");
    times.Mark("main window");
    const std::vector<CStartupTimes::Phase>& phases = times.Phases();
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0].name, "word table");
    EXPECT_EQ(phases[0].wall, milliseconds(40));
    EXPECT_EQ(phases[0].cpu, milliseconds(30));
    EXPECT_EQ(phases[1].wall, milliseconds(0)) << "a phase with nothing in it";
    EXPECT_EQ(phases[2].wall, milliseconds(250));
    EXPECT_EQ(phases[2].cpu, milliseconds(170));
}

TEST(StartupTimes, TheTableGivesEachPhaseItsRunningTotalAndTheTotals)
{
    CStartupTimes times({microseconds(0), microseconds(0)},
                        Readings({{microseconds(12349), microseconds(8000)}, {microseconds(112400), microseconds(9960)}}));
    times.Mark("libraries");
    times.Mark("a phase whose name runs past the column");
    std::ostringstream out;
    times.Print(out);
    EXPECT_EQ(out.str(),
              "start-up phase              wall ms     cpu ms   total ms\n"
              "libraries                      12.3        8.0       12.3\n"
              "a phase whose name runs       100.1        2.0      112.4\n"
              "total                         112.4       10.0\n");
}

TEST(StartupTimes, OnlyASetNonZeroVariableAsksForTheTable)
{
    // Unset, empty and "0" give no table; any other value tried here asks for it.
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& [value, wanted] : cases) EXPECT_EQ(StartupTimesWanted(value), wanted) << (value ? value : "unset");
}

TEST(StartupTimes, FromTheProcessStartTheFirstPhaseIsPositiveAndNoLongerThanTheProcessHasRun)
{
    // Uses the real clocks from the moment the process started.
    CStartupTimes times = CStartupTimes::SinceProcessStart();
    times.Mark("so far");
    const CStartupTimes::Phase& phase = times.Phases().at(0);
    EXPECT_GE(phase.wall.count(), 0);
    EXPECT_LT(phase.wall, std::chrono::hours(24));
    EXPECT_GT(phase.cpu.count(), 0) << "the test process has used processor time since it started";
}

}  // namespace
