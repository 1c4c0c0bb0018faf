/*
 * Tests how CGraphSeries fills runs of missing and flagged samples and how it estimates meter
 * readings from a flow. GappySeries builds ten samples with raw 16-bit counts beside the scaled
 * values, and BuildFlagRuns turns the flags into runs[0] and runs[1], which FillMissingRuns later
 * reads. Filling rewrites both the values and the raw array for the channel's sample width, keeps
 * the overwritten raw samples in filledOver so PutBack can restore them, and works the range again
 * from the raw samples. MeteredFlow gives a four-sample flow with one meter reading;
 * EstimateReading adds or takes the volume between that reading and the asked time. It returns 1
 * when it had to go beyond the data or over missing samples, and 2 when there are no samples at
 * all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "datastore/loading/SiteDataLoader.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

constexpr int32_t kStart = 900000000;

// Ten 16-bit samples 10, 20, ... 100 at 900 s; samples 3-4 and 9 missing, 6 flagged.
std::unique_ptr<CGraphSeries> GappySeries(int sensorType, float factor)
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    ChannelSetup& c = s->Channel();
    c.config.SetSensorType(int8_t(sensorType));
    c.config.SetF32(ChannelConfig::Factor::kFactor, factor);
    c.config.SetU8(ChannelConfig::kCalibrationSwitch, 0);
    SeriesValues& v = s->Values();
    v.interval = 900;
    v.baseTime = kStart - 900;
    v.start = kStart;
    v.count = 10;
    for (int i = 0; i < 10; ++i) {
        c.rawI16.push_back(int16_t(10 * (i + 1)));
        v.values.push_back(float(10 * (i + 1)) * factor);
    }
    // Flag 1 marks the missing samples (3-4 and 9) and 2 the flagged one (6); BuildFlagRuns turns
    // them into runs[0] and runs[1], and both kinds get filled.
    v.status = {0, 0, 0, 1, 1, 0, 2, 0, 0, 1};
    c.rawCount = 10;
    s->BuildFlagRuns();
    return s;
}

}  // namespace

TEST(FillMissingRuns, FillsEachRunInValuesAndRawSamples)
{
    // Without a fill value each run takes the value after it, so 3-4 and 6 take 60 and 80, and the
    // run at 9, with nothing after it, takes 0; with a fill value the raw count is the value over
    // the factor, rounded, so 7.5 gives 8 at factor 1 and 75 at factor 0.1.
    struct Case {
        const char* name;
        int sensorType;
        float factor;
        FillRule rule;
        std::vector<float> values;
        std::vector<int16_t> raw;
        float minimum, maximum;
    } cases[] = {
        {"next value, last run with zero", 0, 1.0f, {false, 0},
         {10, 20, 30, 60, 60, 60, 80, 80, 90, 0}, {10, 20, 30, 60, 60, 60, 80, 80, 90, 0}, 0, 90},
        {"fill value", 0, 1.0f, {true, 7.5f},
         {10, 20, 30, 7.5f, 7.5f, 60, 7.5f, 80, 90, 7.5f}, {10, 20, 30, 8, 8, 60, 8, 80, 90, 8}, 8, 90},
        {"fill value in raw counts of a scaled type", 2, 0.1f, {true, 7.5f},
         {1, 2, 3, 7.5f, 7.5f, 6, 7.5f, 8, 9, 7.5f}, {10, 20, 30, 75, 75, 60, 75, 80, 90, 75}, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = GappySeries(c.sensorType, c.factor);
        s->FillMissingRuns(SeriesSettings{}, c.rule);
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_FLOAT_EQ(s->Values().values[i], c.values[i]) << i;
        EXPECT_EQ(s->Channel().rawI16, c.raw);
        // PutBack writes the samples kept under the filled runs into a copy of the raw array,
        // which must give back the file's counts 10 to 100.
        std::vector<int16_t> file = s->Channel().rawI16;
        s->Channel().filledOver.PutBack(0, std::span<int16_t>(file));
        EXPECT_EQ(file, (std::vector<int16_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}))
            << "the file's samples under the filled runs are kept";
        // The range comes from the raw samples, which is why the second case's minimum is 8 and
        // not the fill value 7.5.
        EXPECT_FLOAT_EQ(s->Values().minimum, c.minimum);
        EXPECT_FLOAT_EQ(s->Values().maximum, c.maximum);
        EXPECT_EQ(s->FillOn(), c.rule.on);
        // FillValue reads 0 when no fill value is on.
        EXPECT_FLOAT_EQ(s->FillValue(), c.rule.on ? c.rule.value : 0.0f);
    }
}

TEST(FillMissingRuns, RunsAreCutToTheData)
{
    auto s = GappySeries(0, 1.0f);
    SeriesValues& v = s->Values();
    // runs[0] is replaced and runs[1] emptied, so the loaded gaps at 3-4 and 6 stay as loaded. The
    // first run is cut to samples 0-1 and takes sample 2's 30. The second is cut to 8-9 and, with
    // nothing after it, takes 0. The third lies wholly past the data and fills nothing.
    v.runs[0] = {{kStart - 5 * 900, kStart + 900}, {kStart + 8 * 900, kStart + 40 * 900}, {kStart + 50 * 900, kStart + 60 * 900}};
    v.runs[1].clear();
    s->FillMissingRuns(SeriesSettings{}, {false, 0});
    EXPECT_EQ(v.values, (std::vector<float>{30, 30, 30, 40, 50, 60, 70, 80, 0, 0}));
}

namespace {

std::unique_ptr<CGraphSeries> MeteredFlow()
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = s->Values();
    v.interval = 900;
    v.start = kStart;
    v.count = 4;
    v.values = {1, 2, 3, 4};  // litres per second
    // The reading of 1000 shows as 1.0 in the estimates below, where each litre of flow adds
    // 0.001.
    s->MeterReadings() = {{kStart + 900, 1000.0}};
    return s;
}

}  // namespace

TEST(MeterReading, EstimatesFromTheNearestReading)
{
    // Each sample's flow covers 900 s, so it adds flow × 0.9 to the estimate; from the reading at
    // kStart + 900 to kStart + 2700, samples 3 and 4 give 1.0 + 7 × 0.9 = 7.3. Beyond the data the
    // first or last value, or the fill value, flows on at value × seconds × 0.001, and that case
    // returns code 1, as does a span over missing samples that lie after the reading.
    struct Case {
        const char* name;
        int32_t time;
        std::function<void(CGraphSeries&)> prepare;
        int code;
        double reading;
        int nearest;
    } cases[] = {
        {"at the reading", kStart + 900, nullptr, 0, 1.0, 0},
        // Each sample is the flow of the interval that ends at it: 3 and 4 flowed after the reading.
        {"after, inside the data", kStart + 2700, nullptr, 0, 1.0 + (3 + 4) * 0.9, 0},
        {"one interval after", kStart + 1800, nullptr, 0, 1.0 + 3 * 0.9, 0},
        {"at the start of the first sample's interval", kStart - 900, nullptr, 0, 1.0 - (1 + 2) * 0.9, 0},
        {"before the data with the first value", kStart - 1800, nullptr, 1, 1.0 - (1 + 2) * 0.9 - 900 * 1 * 0.001, 0},
        {"beyond the data end with the last value", kStart + 5400, nullptr, 1, 1.0 + (3 + 4) * 0.9 + 2700 * 4 * 0.001, 0},
        {"beyond the end with the fill value", kStart + 5400, [](CGraphSeries& s) { s.SetFill(true, 10); }, 1,
         1.0 + (3 + 4) * 0.9 + 2700 * 10 * 0.001, 0},
        {"over missing samples", kStart + 2700, [](CGraphSeries& s) { s.Values().runs[0] = {{kStart + 1800, kStart + 1800}}; },
         1, 1.0 + (3 + 4) * 0.9, 0},
        {"missing samples before the reading do not count", kStart + 2700,
         [](CGraphSeries& s) { s.Values().runs[0] = {{kStart + 900, kStart + 900}}; }, 0, 1.0 + (3 + 4) * 0.9, 0},
        {"threshold drops low flows", kStart + 2700,
         [](CGraphSeries& s) {
             s.Scaling().threshold = 3.5f;
             s.Scaling().thresholdOn = 1;
         },
         0, 1.0 + 4 * 0.9, 0},
        {"a reading inside the data wins over a nearer one outside", kStart + 2700,
         [](CGraphSeries& s) { s.MeterReadings().insert(s.MeterReadings().begin(), {kStart + 9000, 5000.0}); }, 0,
         1.0 + (3 + 4) * 0.9, 1},
        {"ties go to the first", kStart + 1800,
         [](CGraphSeries& s) { s.MeterReadings().push_back({kStart + 2700, 7.0}); }, 0, 1.0 + 3 * 0.9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = MeteredFlow();
        if (c.prepare) c.prepare(*s);
        double reading = -1;
        int nearest = -1;
        // nearest receives the index of the reading used; where a reading is inserted at the
        // front, the one inside the data, now index 1, is used.
        EXPECT_EQ(s->EstimateReading(SeriesSettings{}, c.time, reading, nearest), c.code);
        EXPECT_NEAR(reading, c.reading, 1e-9);
        EXPECT_EQ(nearest, c.nearest);
    }

    // A series with no samples at all gives code 2.
    CGraphSeries none(seriesTime, SeriesSettings{});
    double reading = 0;
    int nearest = 0;
    EXPECT_EQ(none.EstimateReading(SeriesSettings{}, kStart, reading, nearest), 2);
}

// Samples of 32-bit and float channels are filled in their own raw arrays: 32-bit counts by
// the raw count of the fill value or the count after the run, floats by the value itself;
// the range then comes from the raw samples of either kind.
TEST(FillMissingRuns, FillsThirtyTwoBitAndFloatRawSamples)
{
    {
        SCOPED_TRACE("32-bit, the value after each run");
        auto s = GappySeries(0, 1.0f);
        ChannelSetup& c = s->Channel();
        c.rawI16.clear();
        // The same gaps over 32-bit raw counts, with values equal to the counts at factor 1.
        for (int i = 0; i < 10; ++i) {
            c.rawI32.push_back(100000 * (i + 1));
            s->Values().values[size_t(i)] = float(100000 * (i + 1));
        }
        s->FillMissingRuns(SeriesSettings{}, {false, 0});
        // The last run, with no value after it, takes 0, which becomes the minimum.
        const std::vector<int32_t> raw = {100000, 200000, 300000, 600000, 600000, 600000, 800000, 800000, 900000, 0};
        EXPECT_EQ(c.rawI32, raw);
        for (size_t i = 0; i < raw.size(); ++i) EXPECT_FLOAT_EQ(s->Values().values[i], float(raw[i])) << i;
        EXPECT_FLOAT_EQ(s->Values().minimum, 0.0f);
        EXPECT_FLOAT_EQ(s->Values().maximum, 900000.0f);
    }
    {
        SCOPED_TRACE("32-bit, the fill value in raw counts");
        auto s = GappySeries(2, 0.1f);
        ChannelSetup& c = s->Channel();
        c.rawI16.clear();
        // At factor 0.1, raw counts 10 to 100 match the values GappySeries set, and 7.5 over 0.1
        // fills the runs with 75 counts; the maximum 9 is count 90, since sample 9 was filled.
        for (int i = 0; i < 10; ++i) c.rawI32.push_back(10 * (i + 1));
        s->FillMissingRuns(SeriesSettings{}, {true, 7.5f});
        EXPECT_EQ(c.rawI32, (std::vector<int32_t>{10, 20, 30, 75, 75, 60, 75, 80, 90, 75}));
        EXPECT_FLOAT_EQ(s->Values().values[3], 7.5f);
        EXPECT_FLOAT_EQ(s->Values().maximum, 9.0f);
    }
    {
        SCOPED_TRACE("float samples");
        auto s = GappySeries(0, 1.0f);
        ChannelSetup& c = s->Channel();
        SeriesValues& v = s->Values();
        c.rawI16.clear();
        // Sample kind 3 marks a float channel, whose values are its raw floats and are filled with
        // the fill value unscaled.
        c.sampleKind = 3;
        c.rawF32 = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f};
        v.values = c.rawF32;
        v.minimum = 1.5f;
        v.maximum = 10.5f;
        s->FillMissingRuns(SeriesSettings{}, {true, -2.0f});
        const std::vector<float> filled = {1.5f, 2.5f, 3.5f, -2.0f, -2.0f, 6.5f, -2.0f, 8.5f, 9.5f, -2.0f};
        EXPECT_EQ(c.rawF32, filled);
        EXPECT_EQ(v.values, filled);
        EXPECT_FLOAT_EQ(v.minimum, -2.0f);
        EXPECT_FLOAT_EQ(v.maximum, 9.5f) << "the last sample was filled";
    }
}
