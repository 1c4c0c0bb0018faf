/*
 * Checks the resampling helpers against small arrays with hand-worked answers, from single
 * interpolated values up to whole-series conversion with day alignment and daily time windows,
 * plus FunctionMember's constant operations and byte layout. SampleValueAt and AverageSamples are
 * given the time of element 0, while ResampleToInterval and ResampleWithWindow are given the time
 * one interval earlier, as the expected values show. ResampleToInterval rewrites the count passed
 * by reference, and ResampleSeries reports countOut and firstTimeOut back in its request.
 */
#include "datastore/loading/Resampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "datastore/locations/FunctionMember.h"

namespace {

constexpr int32_t kHour = 3600;

int32_t TimeOfDay(int h, int m) { return h * kHour + m * 60; }

struct ValueAtCase {
    const char* what;
    int64_t t;
    double expected;
};

// Element k stands at 1000 + 60k and values interpolate linearly, reading 0 a whole step before
// element 0 or past the last. At 1015: 10 + 15/60 × 10 = 12.5. At 985 the offset −15/60 truncates
// to element 0, giving 10 − 0.25 × 10 = 7.5.
TEST(SampleValueAtTest, OnGridBetweenAndBeyond)
{
    const std::vector<int16_t> raw{10, 20, 40};
    const ValueAtCase cases[] = {
        {"on element 0", 1000, 10.0},
        {"on element 1", 1060, 20.0},
        {"halfway between 1 and 2", 1090, 30.0},
        {"a quarter past element 0", 1015, 12.5},
        {"on the last element", 1120, 40.0},
        {"between the last element and the next grid point", 1150, 0.0},
        {"on the grid point after the last", 1180, 0.0},
        {"a whole interval before element 0", 940, 0.0},
        // Less than one interval before element 0 truncates to element 0 and extrapolates.
        {"part of an interval before element 0", 985, 7.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SampleValueAt(1000, 60, 3, raw.data(), 4, c.t), c.expected) << c.what;
    }
}

// In these cases codes 5 and 85 read 32-bit integers, 33 and 113 floats, and 0, 4, 83 and 84
// 16-bit integers. Time 5 lies halfway between the two floats, giving 2.0.
TEST(SampleValueAtTest, ReadsTheElementTypeOfTheSampleCode)
{
    const std::vector<int32_t> wide{100000, -200000};
    const std::vector<float> real{1.5f, 2.5f};
    const std::vector<int16_t> narrow{-7, 7};
    for (int code : {5, 85}) EXPECT_DOUBLE_EQ(SampleValueAt(0, 10, 2, wide.data(), code, 10), -200000.0);
    for (int code : {33, 113}) EXPECT_DOUBLE_EQ(SampleValueAt(0, 10, 2, real.data(), code, 5), 2.0);
    for (int code : {0, 4, 83, 84}) EXPECT_DOUBLE_EQ(SampleValueAt(0, 10, 2, narrow.data(), code, 0), -7.0);
    EXPECT_DOUBLE_EQ(SampleValueAt(0, 0, 2, narrow.data(), 4, 0), 0.0) << "no interval";
}

// The values are consecutive, so the mean of 6 ... 20 is (6 + 20) / 2 = 13.
TEST(AverageSamplesTest, SixtySecondDataToFifteenMinutesTakesFifteenSamples)
{
    std::vector<int16_t> raw(40);
    std::iota(raw.begin(), raw.end(), 0);
    // Element k stands at k * 60; the interval ending at element 20 holds elements 6 ... 20.
    EXPECT_DOUBLE_EQ(AverageSamples(0, 60, 40, raw.data(), 4, 20 * 60, 900), 13.0);
}

TEST(AverageSamplesTest, FifteenMinuteDataToTenMinutesTakesSixHundredSeconds)
{
    // Values equal their time, so every interpolation returns its own time.
    const std::vector<float> raw{0.0f, 900.0f, 1800.0f, 2700.0f};
    // The expected value is the mean of one-second interpolations at 601 ... 1200, each equal to
    // its time: (601 + 1200) / 2 = 900.5.
    const double mean = AverageSamples(0, 900, 4, raw.data(), 33, 1200, 600);
    EXPECT_DOUBLE_EQ(mean, (1200.0 + 601.0) / 2.0);
}

TEST(AverageSamplesTest, ShorterOutputIntervalTakesTheValueOrOneSecondMeans)
{
    const std::vector<float> raw{0.0f, 900.0f, 1800.0f};
    // With 300 the result is the single interpolated value at 1200; with 7 it is the mean of the
    // values at 1194 ... 1200, which is 1197.
    EXPECT_DOUBLE_EQ(AverageSamples(0, 900, 3, raw.data(), 33, 1200, 300), 1200.0) << "900 a multiple of 300";
    EXPECT_DOUBLE_EQ(AverageSamples(0, 900, 3, raw.data(), 33, 1200, 7), 1197.0) << "7 one-second values";
}

TEST(ResampleToIntervalTest, AveragesWholeOutputIntervals)
{
    std::vector<int16_t> raw(30);
    std::iota(raw.begin(), raw.end(), 0);
    int64_t count = 30;
    // Element 0 at 60: output 0 ends at 900 (elements 0 ... 14), output 1 at 1800 (15 ... 29).
    const SampleArray out = ResampleToInterval(0, 60, raw.data(), 4, count, 900);
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(out[0], 7.0f);
    EXPECT_FLOAT_EQ(out[1], 22.0f);
}

// For positive counts and intervals the expected counts fit interval × (count − 1) / newInterval +
// 1, rounded down: 60 × 2 / 30 + 1 = 5, with outputs at 30 ... 150 and none at 180. A non-positive
// new interval returns the input unchanged.
TEST(ResampleToIntervalTest, CountsAndIntervalsAtTheEdges)
{
    const std::vector<int16_t> raw{4, 8, 12};
    struct Case {
        const char* what;
        int32_t interval;
        int64_t count;
        int32_t newInterval;
        int64_t expectedCount;
    } cases[] = {
        {"a new interval of 0 keeps the interval", 60, 3, 0, 3},
        {"a negative new interval keeps the interval", 60, 3, -5, 3},
        {"to a shorter interval", 60, 3, 30, 5},
        {"one element", 60, 1, 900, 1},
        {"no elements", 60, 0, 900, 0},
        {"a negative count is clamped", 60, -4, 900, 0},
        {"no interval", 0, 3, 900, 0},
    };
    for (const auto& c : cases) {
        int64_t count = c.count;
        const SampleArray out = ResampleToInterval(0, c.interval, raw.data(), 4, count, c.newInterval);
        EXPECT_EQ(count, c.expectedCount) << c.what;
        EXPECT_EQ(int64_t(out.size()), c.expectedCount) << c.what;
    }
    int64_t count = 3;
    EXPECT_EQ(ResampleToInterval(0, 60, raw.data(), 4, count, 0), (std::vector<float>{4, 8, 12}));
    count = 3;
    EXPECT_EQ(ResampleToInterval(0, 60, raw.data(), 4, count, 30), (std::vector<float>{2, 4, 6, 8, 10}))
        << "the first half interval extrapolates back toward element 0";
}

TEST(ResampleToIntervalTest, LargeCountTimesIntervalDoesNotOverflow)
{
    // 3,000,000 one-second samples to a day: b * (c - 1) passes 32 bits only with a long interval.
    const std::vector<int16_t> raw(3, 1);
    int64_t count = 3;
    // 2,000,000,000 × (3 − 1) = 4,000,000,000 is beyond int32. Divided by 1,000,000,000, plus one,
    // it gives the expected 5, so the product must be formed in 64 bits.
    ResampleToInterval(0, 2000000000, raw.data(), 4, count, 1000000000);
    EXPECT_EQ(count, 5);
}

TEST(ResampleWithWindowTest, MasksTheInputBeforeAveragingAndTheOutputAfter)
{
    const DailyWindow window{true, TimeOfDay(0, 30), TimeOfDay(2, 0)};
    // Hourly data to two hours: element k stands at (k + 1) hours; only 02:00 lies inside.
    const std::vector<float> hourly{10, 20, 30, 40};
    int64_t count = 4;
    // Masking a copy of the input leaves 0, 20, 0, 0. Output 0, ending 02:00, averages 0 and 20;
    // output 1, ending 04:00, averages two zeros.
    SampleArray out = ResampleWithWindow(0, kHour, hourly.data(), 33, count, 2 * kHour, window);
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(out[0], 10.0f) << "(20 + 0) / 2 with 01:00 masked";
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_EQ(hourly[0], 10.0f) << "the caller's array is left alone";

    // Half-hourly output of hourly data: the output elements outside 00:30 ... 01:00 are zeroed.
    const DailyWindow halfHour{true, 0, TimeOfDay(1, 0)};
    count = 2;
    // Two hourly elements become 3600 × 1 / 1800 + 1 = 3 outputs at 00:30, 01:00 and 01:30. These
    // are 5 extrapolated, 10, and a value zeroed by the output mask.
    out = ResampleWithWindow(0, kHour, hourly.data(), 33, count, 1800, halfHour);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(out, (std::vector<float>{5.0f, 10.0f, 0.0f})) << "01:30 lies outside";
}

TEST(ResampleSeriesTest, WithoutAveragingKeepsTheIntervalAndTheStart)
{
    const std::vector<float> values{1, 2, 3};
    ResampleRequest request;
    request.values = values.data();
    request.firstTime = 900;
    request.interval = 900;
    request.count = 3;
    request.newInterval = 3600;
    // With only these fields set, newInterval 3600 leaves the values, start and count as given.
    const SampleArray out = ResampleSeries(request);
    EXPECT_EQ(out, values);
    EXPECT_EQ(request.firstTimeOut, 900);
    EXPECT_EQ(request.countOut, 3);
}

// In these cases leading samples are dropped until a kept sample's interval starts on an output
// boundary counted from midnight. At 23:45, dropping 23:45 and 00:00 leaves 00:15, whose interval
// starts at midnight, so the first hourly output ends at 01:00. At 23:15 the first interval
// already starts at 23:00.
TEST(ResampleSeriesTest, DayAlignedSkipsToTheOutputBoundaryAtMidnight)
{
    struct Case {
        const char* what;
        int32_t firstTime;
        int32_t interval;
        int32_t newInterval;
        int64_t expectedSkipped;
        int32_t expectedFirstOut;
    } cases[] = {
        {"start on midnight", 86400 + 900, 900, 3600, 0, 86400 + 3600},
        {"half an hour before midnight", TimeOfDay(23, 45), 900, 3600, 2, 86400 + 3600},
        {"hourly output boundary already met", TimeOfDay(23, 15), 900, 3600, 0, 86400},
        // 23:15 to midnight holds 3 samples and 4 ten-minute intervals; one sample is skipped
        // and the first output is averaged over 23:30 ... 23:40.
        {"a new interval shorter than the old", TimeOfDay(23, 30), 900, 600, 1, TimeOfDay(23, 40)},
    };
    for (const auto& c : cases) {
        std::vector<float> values(16);
        std::iota(values.begin(), values.end(), 1.0f);
        ResampleRequest request;
        request.values = values.data();
        request.firstTime = c.firstTime;
        request.interval = c.interval;
        request.count = 16;
        request.dayAligned = true;
        request.newInterval = c.newInterval;
        const SampleArray out = ResampleSeries(request);
        EXPECT_EQ(request.firstTimeOut, c.expectedFirstOut) << c.what;
        int64_t kept = 16 - c.expectedSkipped;
        // The expected output is ResampleToInterval on the kept samples, given the time one
        // interval before the first of them.
        const SampleArray expected =
            ResampleToInterval(int64_t(c.firstTime) - c.interval + c.interval * c.expectedSkipped, c.interval,
                               values.data() + c.expectedSkipped, 33, kept, c.newInterval);
        EXPECT_EQ(out, expected) << c.what;
        EXPECT_EQ(request.countOut, kept) << c.what;
    }
}

TEST(ResampleSeriesTest, SkipNeverPassesTheCount)
{
    const std::vector<float> values{5, 6};
    ResampleRequest request;
    request.values = values.data();
    request.firstTime = TimeOfDay(12, 0);
    request.interval = 60;
    request.count = 2;
    request.dayAligned = true;
    // Here the skip stops at the 2 samples there are, leaving nothing to resample.
    request.newInterval = 86400;  // 721 samples to midnight, no whole output interval
    EXPECT_TRUE(ResampleSeries(request).empty());
    EXPECT_EQ(request.countOut, 0);
}

// The cases move t to the nearest multiple of the interval from the reference, with a tie going
// toward the reference: +3150 lands on +2700, and −450 on the reference. A non-positive interval,
// or a reference of 0, leaves t as given.
TEST(SnapToSampleGridTest, NearestGridPointWithTiesTowardTheReference)
{
    const int32_t r = 100000;
    struct Case {
        int32_t t, interval, reference, expected;
    } cases[] = {
        {r + 2700, 900, r, r + 2700},
        {r + 2700 + 450, 900, r, r + 2700},
        {r + 2700 + 451, 900, r, r + 3600},
        {r - 450, 900, r, r},
        {r - 451, 900, r, r - 900},
        {r + 1, 3, r, r},
        {r + 2, 3, r, r + 3},
        {r + 7, 0, r, r + 7},
        {r + 7, -900, r, r + 7},
        {1234, 900, 0, 1234},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SnapToSampleGrid(c.t, c.interval, c.reference), c.expected) << c.t - c.reference;
    }
}

// A time equal to the start is outside and one equal to the end is inside, across midnight or not.
// 23:55 is after the 23:50 start yet still outside, so with a 900-second interval passing the
// start is not enough.
TEST(DailyWindowTest, WindowsWithAndWithoutMidnight)
{
    const DailyWindow night{true, TimeOfDay(22, 0), TimeOfDay(6, 0)};
    const DailyWindow day{true, TimeOfDay(8, 0), TimeOfDay(17, 0)};
    const DailyWindow lateStart{true, TimeOfDay(23, 50), TimeOfDay(1, 0)};
    struct Case {
        const DailyWindow* window;
        int h, m;
        bool inside;
    } cases[] = {
        {&night, 22, 0, false}, {&night, 22, 15, true}, {&night, 0, 0, true},  {&night, 3, 0, true},
        {&night, 6, 0, true},   {&night, 6, 15, false}, {&night, 12, 0, false}, {&day, 8, 0, false},
        {&day, 8, 15, true},    {&day, 17, 0, true},    {&day, 17, 15, false}, {&lateStart, 23, 55, false},
        {&lateStart, 0, 30, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTimeOfDayInWindow(TimeOfDay(c.h, c.m), 900, *c.window), c.inside) << c.h << ":" << c.m;
        // The same time of day a day and ten days on, by sample index.
        EXPECT_EQ(IsInDailyWindow(1, TimeOfDay(c.h, c.m) + 86400 - 900, 900, *c.window), c.inside);
        EXPECT_EQ(IsInDailyWindow(0, TimeOfDay(c.h, c.m) - 10 * 86400, 900, *c.window), c.inside);
    }
    for (const DailyWindow& open : {DailyWindow{false, 3600, 7200}, DailyWindow{true, 3600, 3600}}) {
        EXPECT_TRUE(IsTimeOfDayInWindow(0, 900, open));
    }
}

TEST(DailyWindowTest, MaskZeroesTheElementsOutside)
{
    const DailyWindow window{true, TimeOfDay(22, 0), TimeOfDay(6, 0)};
    std::vector<float> values(8, 1.0f);  // every three hours from 21:00
    // Elements fall at 21:00, 00:00, 03:00 ... 18:00, and only 00:00, 03:00 and 06:00 keep their
    // values, for floats and int32 alike.
    MaskOutsideDailyWindow(TimeOfDay(21, 0), 3 * kHour, values.data(), 8, window);
    EXPECT_EQ(values, (std::vector<float>{0, 1, 1, 1, 0, 0, 0, 0}));
    std::vector<int32_t> raw(8, 9);
    MaskOutsideDailyWindow(TimeOfDay(21, 0), 3 * kHour, raw.data(), 8, window);
    EXPECT_EQ(raw, (std::vector<int32_t>{0, 9, 9, 9, 0, 0, 0, 0}));
    std::vector<float> untouched(3, 2.0f);
    MaskOutsideDailyWindow(0, 3 * kHour, untouched.data(), 3, DailyWindow{false, 3600, 7200});
    EXPECT_EQ(untouched, std::vector<float>(3, 2.0f));
}

// Ops 0 to 3 add, subtract, multiply and divide, a zero divisor leaving the value. Op 10 gives 2
// for −4 with 0.5 and 9 for −3 with 2, fitting the magnitude raised to the constant. Ops 4 and 5
// change nothing.
TEST(ApplyConstantOperationTest, EachOperation)
{
    struct Case {
        uint8_t op;
        float constant, x, expected;
    } cases[] = {
        {0, 2.0f, 3.0f, 5.0f},   {1, 2.0f, 3.0f, 1.0f},  {2, 2.0f, 3.0f, 6.0f}, {3, 2.0f, 3.0f, 1.5f},
        {3, 0.0f, 3.0f, 3.0f},   {10, 0.5f, -4.0f, 2.0f}, {10, 2.0f, -3.0f, 9.0f}, {4, 2.0f, 3.0f, 3.0f},
        {5, 2.0f, 3.0f, 3.0f},
    };
    for (const auto& c : cases) {
        FunctionMember member;
        member.SetMemberKind(FunctionMember::kConstant);
        member.SetOperation(c.op);
        member.SetConstant(c.constant);
        float values[2] = {c.x, c.x};
        ApplyConstantOperation(2, values, member);
        EXPECT_FLOAT_EQ(values[0], c.expected) << int(c.op);
        EXPECT_FLOAT_EQ(values[1], c.expected) << int(c.op);
    }
}

// Every field is set and the first 24 bytes of data() are compared with a fixed layout, so a
// setter writing at the wrong offset or width fails here.
TEST(FunctionMemberTest, FieldsStandAtTheirOffsets)
{
    FunctionMember member;
    member.SetOperation(5);
    member.SetMemberKind(FunctionMember::kSiteChannel);
    member.SetCode("1234567");
    member.SetChannel(2);
    member.SetLookupName("TANK");
    member.SetUsesLookup(true);
    member.SetConstant(1.0f);
    member.SetShowSet(8);
    const uint8_t expected[24] = {5,   0,   '1', '2', '3', '4', '5', '6', '7', 0, 2, 'T', 'A', 'N', 'K', 0,
                                  1,   0,   0x00, 0x00, 0x80, 0x3F, 8, 0};
    EXPECT_EQ(std::vector<uint8_t>(member.data(), member.data() + 24), std::vector<uint8_t>(expected, expected + 24));
}

}  // namespace
