/*
 * Exercises daylight-saving shifting on CGraphSeries: BuildDaylightSavingSegments moves each
 * sample by the shift in force at its time. Where the clock goes forward it leaves a gap marked
 * missing, and where it goes back it lays later samples over earlier ones, saving what it covers
 * in the segment. RemoveDaylightSavingShift puts the loaded values and flags back from those
 * segments. HourlySeries supplies five days of hourly values with recognisable values and flags,
 * and SpringAndAutumn supplies the change table. The tests check that a build happens once, is
 * skipped when no change falls in the data, when the switch is off or when the series is
 * high-rate, and that copies share the segment table yet remove their shift on their own.
 */
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

#include <gtest/gtest.h>

#include "datastore/time/TimeStamp.h"

namespace {

constexpr int32_t kHour = 3600;
const int32_t kDay0 = DateToSeconds(2019, 3, 29);

// Five days of hourly samples from 01:00 on day 0; values are 100 + index, every fifth
// sample flagged.
std::unique_ptr<CGraphSeries> HourlySeries()
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.baseTime = kDay0;
    v.interval = kHour;
    // Sample i stands at kDay0 + (i + 1) hours, so the 120 samples end five days after kDay0.
    v.start = kDay0 + kHour;
    v.count = 120;
    for (int i = 0; i < v.count; ++i) {
        v.values.push_back(float(100 + i));
        // Flagging indices 0, 5, 10, ... lets the tests see a flag travel with its sample.
        v.status.push_back(i % 5 == 0 ? statusFlaggedBad : 0);
    }
    // end lies one interval past the last sample, 120 hours after start.
    v.end = v.start + v.count * v.interval;
    // The channel's switch must be on for a build to shift anything.
    series->Channel().daylightSavingOn = 1;
    return series;
}

// A change long before the data, forward an hour at day 2 and back at day 4: sample indices
// 48 and 96.
std::vector<DaylightChange> SpringAndAutumn()
{
    // Shifts are in minutes, as the two-sample gap that a shift of 120 makes further down shows;
    // the first entry lies long before the data, so the shift at the start is 0.
    return {{kDay0 - 200 * 86400, 0}, {kDay0 + 2 * 86400, 60}, {kDay0 + 4 * 86400, 0}};
}

}  // namespace

TEST(DaylightSaving, ForwardShiftLeavesAGapAndTheChangeBackOverlays)
{
    auto series = HourlySeries();
    // The values as loaded, kept to compare against once the shift is removed.
    const SampleArray loaded = series->Values().values;
    series->BuildDaylightSavingSegments(SpringAndAutumn());

    const SeriesValues& v = series->Values();
    EXPECT_TRUE(series->DaylightSavingApplied());
    ASSERT_TRUE(series->Channel().daylightSegments);
    EXPECT_EQ(v.values[0], 100);  // the shift is 0 at the start
    EXPECT_EQ(v.values[47], 147);
    // Going forward an hour pushes every later sample one index on, so index 48 receives nothing
    // and is marked missing, and sample 48's value 148 lands on 49.
    EXPECT_EQ(v.values[48], 0);   // the gap of the forward shift
    EXPECT_EQ(v.status[48], statusMissing);
    EXPECT_EQ(v.values[49], 148);
    EXPECT_EQ(v.status[51], statusFlaggedBad);  // sample 50's flag moved with it
    EXPECT_EQ(v.values[95], 194);
    // After the change back the shift is 0 again, so sample 96 keeps its place and sample 95
    // (value 195), shifted onto 96, is laid over and lost from view.
    EXPECT_EQ(v.values[96], 196);  // sample 95 is laid over by the change back
    EXPECT_EQ(v.values[119], 219);
    // The gap shows as one missing run at index 48's time, kDay0 + 49 h.
    EXPECT_EQ(v.runs[0], (std::vector<TimeRun>{{kDay0 + 49 * kHour, kDay0 + 49 * kHour}}));

    // Segment 0 belongs to the change before the data; segment 1 is the forward shift, holding
    // where it starts, its shift in samples and the values it lost under the change back.
    const DaylightSegment& spring = (*series->Channel().daylightSegments)[1];
    EXPECT_EQ(spring.changeIndex, 48);
    EXPECT_EQ(spring.shift, 1);
    EXPECT_EQ(spring.overlaidFirst, 95);
    EXPECT_EQ(spring.savedValues, std::vector<float>{195});

    // Built once: a second build does nothing.
    series->BuildDaylightSavingSegments(SpringAndAutumn());
    EXPECT_EQ(v.values[49], 148);

    // Removal puts values and flags back and drops the table, but leaves the channel switch on, so
    // a later build can shift again.
    series->RemoveDaylightSavingShift();
    EXPECT_FALSE(series->DaylightSavingApplied());
    EXPECT_FALSE(series->Channel().daylightSegments);
    EXPECT_EQ(v.values, loaded);
    for (int i = 0; i < v.count; ++i) ASSERT_EQ(v.status[i], i % 5 == 0 ? statusFlaggedBad : 0) << i;
    EXPECT_EQ(series->Channel().daylightSavingOn, 1);

    series->BuildDaylightSavingSegments(SpringAndAutumn());
    EXPECT_TRUE(series->DaylightSavingApplied());
    EXPECT_EQ(v.values[49], 148);
}

TEST(DaylightSaving, SamplesShiftedPastTheEndAreDropped)
{
    auto series = HourlySeries();
    // A two-hour shift at index 96 pushes samples 118 and 119 past the end, where they are
    // dropped, and leaves 96 and 97 as missing gaps; index 119 then holds sample 117, value 217.
    series->BuildDaylightSavingSegments({{kDay0 + 4 * 86400, 120}});  // first change is entry 0, index 96
    const SeriesValues& v = series->Values();
    EXPECT_EQ(v.values[95], 195);
    EXPECT_EQ(v.values[96], 0);
    EXPECT_EQ(v.values[97], 0);
    EXPECT_EQ(v.status[97], statusMissing);
    EXPECT_EQ(v.values[119], 217);
}

TEST(DaylightSaving, NothingMovesWithoutAChangeInTheDataOrTheSwitch)
{
    struct Case {
        const char* name;
        int kind;
        int32_t switchOn;
        std::vector<DaylightChange> changes;
    } cases[] = {
        {"all changes before the data", seriesTime, 1, {{kDay0 - 86400, 60}}},
        {"switch off", seriesTime, 0, SpringAndAutumn()},
        {"high-rate series", seriesHighRate, 1, SpringAndAutumn()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = HourlySeries();
        // The high-rate case copies the hourly values into a series of that kind, so the kind is
        // the only difference, and the build must leave it unshifted.
        if (c.kind != seriesTime) {
            CGraphSeries other(c.kind, SeriesSettings{});
            other.CopyFrom(*series, true);
            other.Channel().daylightSavingOn = c.switchOn;
            other.BuildDaylightSavingSegments(c.changes);
            EXPECT_FALSE(other.DaylightSavingApplied());
            continue;
        }
        series->Channel().daylightSavingOn = c.switchOn;
        SampleArray loaded = series->Values().values;
        series->BuildDaylightSavingSegments(c.changes);
        EXPECT_FALSE(series->DaylightSavingApplied());
        EXPECT_FALSE(series->Channel().daylightSegments);
        EXPECT_EQ(series->Values().values, loaded);
    }
}

TEST(DaylightSaving, CopiesShareTheTableAndRemoveIndependently)
{
    auto source = HourlySeries();
    source->BuildDaylightSavingSegments(SpringAndAutumn());
    CGraphSeries copy(seriesTime, SeriesSettings{});
    // The copy takes the shifted values and the segment table with them, and counts as already
    // shifted.
    copy.CopyFrom(*source, true);
    EXPECT_TRUE(copy.DaylightSavingApplied());

    // The copy counts as shifted and is not shifted again.
    copy.BuildDaylightSavingSegments(SpringAndAutumn());
    EXPECT_EQ(copy.Values().values[49], 148);

    // The copy's table must outlive both the source's removal and its destruction.
    source->RemoveDaylightSavingShift();
    source.reset();
    ASSERT_TRUE(copy.Channel().daylightSegments);
    copy.RemoveDaylightSavingShift();
    // The copy's own removal brings sample 48 back to index 48 and restores the overlaid 195 at
    // 95.
    EXPECT_EQ(copy.Values().values[48], 148);
    EXPECT_EQ(copy.Values().values[95], 195);
}
