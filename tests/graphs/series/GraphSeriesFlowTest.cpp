// The volume of a flow over a span: each sample stands for the interval that ends at its time,
// so the volume over [a, b] covers exactly b - a seconds. Every figure below is worked by hand.
#include <gtest/gtest.h>

#include <functional>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

constexpr int32_t kMidnight = 1559347200;  // 2019-06-01 00:00

// Flows 1, 2, 3 and 4 l/s for the quarter hours ending 00:15, 00:30, 00:45 and 01:00.
std::unique_ptr<CGraphSeries> FourQuarters()
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = s->Values();
    v.interval = 900;
    v.baseTime = kMidnight;
    v.start = kMidnight + 900;
    v.count = 4;
    // Sample i stands at kMidnight + 900 (i + 1) and covers the 900 s before it, so the data span
    // kMidnight to kMidnight + 3600.
    v.values = {1, 2, 3, 4};
    return s;
}

// A day of 96 quarter-hour samples of one constant flow, the first ending at 00:15.
std::unique_ptr<CGraphSeries> ConstantDay(float flow)
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = s->Values();
    v.interval = 900;
    v.baseTime = kMidnight;
    v.start = kMidnight + 900;
    v.count = 96;
    // 96 intervals of 900 s cover the 86,400 s of a day exactly.
    v.values.assign(96, flow);
    return s;
}

int32_t At(int32_t seconds) { return kMidnight + seconds; }

}  // namespace

TEST(IntegrateFlow, CoversExactlyTheSpanAskedFor)
{
    // For the span from At(450) to At(2250), 450 s at 1 l/s, 900 s at 2 and 450 s at 3 give 450 +
    // 1800 + 1350 = 3600 litres. Outside the data the first value flows before and the last after,
    // so At(-100) to At(3700) gives 100 + 9000 + 400. onlyData comes back true only when no value
    // from outside the samples was needed.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CGraphSeries>()> series;
        int32_t from, to;
        double volume;
        bool onlyData;
    } cases[] = {
        {"constant 1 l/s from 00:00 to 00:15", [] { return ConstantDay(1); }, At(0), At(900), 900, true},
        {"a whole day is 86,400 times the flow", [] { return ConstantDay(2.5f); }, At(0), At(86400), 216000, true},
        {"the four quarters whole", FourQuarters, At(0), At(3600), (1 + 2 + 3 + 4) * 900.0, true},
        {"one quarter alone", FourQuarters, At(1800), At(2700), 3 * 900.0, true},
        // 00:07:30 to 00:37:30: half of the first quarter, the second whole, half of the third.
        {"starting and ending inside intervals", FourQuarters, At(450), At(2250), 450 * 1 + 900 * 2 + 450 * 3, true},
        {"inside one interval", FourQuarters, At(1000), At(1100), 100 * 2, true},
        {"an empty span", FourQuarters, At(900), At(900), 0, true},
        {"a reversed span", FourQuarters, At(1800), At(900), 0, true},
        // Before the data the first value flows, after it the last.
        {"from before the data", FourQuarters, At(-900), At(900), 900 * 1 + 900 * 1, false},
        {"to after the data", FourQuarters, At(2700), At(4500), 900 * 4 + 900 * 4, false},
        {"wholly before the data", FourQuarters, At(-2000), At(-1000), 1000 * 1, false},
        {"wholly after the data", FourQuarters, At(5000), At(5100), 100 * 4, false},
        {"over all of it and beyond", FourQuarters, At(-100), At(3700), 100 * 1 + 9000 + 100 * 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.series();
        // onlyData starts as the opposite of the expected answer, so the check proves the call
        // wrote it.
        bool onlyData = !c.onlyData;
        EXPECT_DOUBLE_EQ(s->IntegrateFlow(c.from, c.to, onlyData), c.volume);
        EXPECT_EQ(onlyData, c.onlyData);
    }
}

TEST(IntegrateFlow, FillThresholdAndMissingSamples)
{
    // With a threshold of 2.5 the flows 1 and 2 count 0, leaving 900 × (3 + 4); a threshold
    // switched off leaves all 9000. A missing sample inside the span still counts its value but
    // clears onlyData. A missing sample whose 900 s only touch the span at an end (the one at
    // At(900) for a span from At(900), or at At(3600) for a span to At(2700)) neither counts nor
    // clears it.
    struct Case {
        const char* name;
        std::function<void(CGraphSeries&)> prepare;
        int32_t from, to;
        double volume;
        bool onlyData;
    } cases[] = {
        {"the fill value before the data", [](CGraphSeries& s) { s.SetFill(true, 10); }, At(-900), At(900),
         900 * 10 + 900 * 1, false},
        {"the fill value after the data", [](CGraphSeries& s) { s.SetFill(true, 10); }, At(2700), At(4500),
         900 * 4 + 900 * 10, false},
        {"a fill value of 0 outside the data", [](CGraphSeries& s) { s.SetFill(true, 0); }, At(-1800), At(5400),
         9000, false},
        {"flows under the threshold count 0",
         [](CGraphSeries& s) {
             s.Scaling().threshold = 2.5f;
             s.Scaling().thresholdOn = 1;
         },
         At(0), At(3600), 900 * 3 + 900 * 4, true},
        {"a threshold that is off counts every flow", [](CGraphSeries& s) { s.Scaling().threshold = 2.5f; }, At(0),
         At(3600), 9000, true},
        {"a missing run inside the span",
         [](CGraphSeries& s) { s.Values().runs[0] = {{At(1800), At(1800)}}; }, At(0), At(3600), 9000, false},
        {"a missing run partly inside the span",
         [](CGraphSeries& s) { s.Values().runs[0] = {{At(1800), At(2700)}}; }, At(2000), At(2100), 100 * 3,
         false},
        {"a missing sample whose interval ends where the span starts",
         [](CGraphSeries& s) { s.Values().runs[0] = {{At(900), At(900)}}; }, At(900), At(3600), 900 * (2 + 3 + 4),
         true},
        {"a missing sample whose interval starts where the span ends",
         [](CGraphSeries& s) { s.Values().runs[0] = {{At(3600), At(3600)}}; }, At(0), At(2700), 900 * (1 + 2 + 3),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = FourQuarters();
        c.prepare(*s);
        bool onlyData = !c.onlyData;
        EXPECT_DOUBLE_EQ(s->IntegrateFlow(c.from, c.to, onlyData), c.volume);
        EXPECT_EQ(onlyData, c.onlyData);
    }
}

// With no samples there is no value to flow inside or outside the data, so the volume is 0 and
// onlyData false.
TEST(IntegrateFlow, ASeriesWithoutSamplesGivesNothing)
{
    CGraphSeries empty(seriesTime, SeriesSettings{});
    empty.Values().count = 0;
    empty.Values().values.clear();
    bool onlyData = true;
    EXPECT_EQ(empty.IntegrateFlow(At(0), At(900), onlyData), 0.0);
    EXPECT_FALSE(onlyData);
}

// The estimate from a reading taken before, between and after the samples uses the volumes
// worked out above, in cubic metres (litres x 0.001) in the litres system.
TEST(EstimateReading, AddsOrTakesTheVolumeBetweenTheReadingAndTheTime)
{
    // The reading of 100 litres becomes 0.1, and the volume between reading and time is added when
    // the time is later and taken off when it is earlier; code 1 marks a volume that reached
    // outside the data.
    struct Case {
        const char* name;
        MeterReading meter;
        int32_t time;
        double reading;
        int code;
    } cases[] = {
        {"a reading between samples, later", {At(450), 100.0}, At(2250), 0.1 + (450 * 1 + 900 * 2 + 450 * 3) * 0.001,
         0},
        {"a reading between samples, earlier", {At(2250), 100.0}, At(450), 0.1 - (450 * 1 + 900 * 2 + 450 * 3) * 0.001,
         0},
        {"a reading before the data", {At(-900), 100.0}, At(900), 0.1 + (900 * 1 + 900 * 1) * 0.001, 1},
        {"a reading after the data", {At(4500), 100.0}, At(2700), 0.1 - (900 * 4 + 900 * 4) * 0.001, 1},
        {"a reading where the data begin",
         {At(0), 100.0}, At(3600), 0.1 + 9000 * 0.001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = FourQuarters();
        s->MeterReadings() = {c.meter};
        double reading = 0;
        int nearest = -1;
        EXPECT_EQ(s->EstimateReading(SeriesSettings{}, c.time, reading, nearest), c.code);
        EXPECT_NEAR(reading, c.reading, 1e-9);
        EXPECT_EQ(nearest, 0);
    }
}
