/*
 * Tests for CGraphSeries. They cover the defaults each series kind starts with, deep and shallow
 * CopyFrom, when a channel counts as read from a logger, limit-exceedance status bits, per-bit
 * flag runs, and annotation ordering. Each test builds a series from default SeriesSettings and
 * edits its state through the mutable references that Values(), Channel(), Scaling() and Titles()
 * return. It then calls one method and checks the fields that method is expected to change.
 */
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GraphSeries, DefaultsPerKind)
{
    // Expected values per kind. For seriesTime, start is one interval after baseTime and end is
    // start plus count times interval: 800000900 + 96*900 = 800087300. High-rate starts at
    // baseTime, so end = baseTime + 96*100. The two X kinds use count 100 with interval 1 and
    // sample kind 3.
    struct Case {
        int kind;
        int32_t count, baseTime, start, interval, end;
        uint8_t sampleKind;
    } cases[] = {
        {seriesTime, 96, 800000000, 800000900, 900, 800000900 + 96 * 900, 0},
        {seriesHighRate, 96, 800000000, 800000000, 100, 800000000 + 9600, 0},
        {seriesValueX, 100, 0, 0, 1, 100, 3},
        {seriesXY, 100, 0, 0, 1, 100, 3},
    };
    for (const Case& c : cases) {
        // Tags every failure inside the loop with the kind being checked.
        SCOPED_TRACE(c.kind);
        CGraphSeries series(c.kind, SeriesSettings{}, "source.D");
        const SeriesValues& v = series.Values();
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.baseTime, c.baseTime);
        EXPECT_EQ(v.start, c.start);
        EXPECT_EQ(v.interval, c.interval);
        EXPECT_EQ(v.end, c.end);
        EXPECT_EQ(series.Channel().sampleKind, c.sampleKind);
        EXPECT_EQ(v.sourceName, "source.D");
        EXPECT_TRUE(v.values.empty());
        // From here on the expected defaults are the same for every kind.
        EXPECT_FLOAT_EQ(v.maximum, 400.0f);
        EXPECT_FLOAT_EQ(v.minimum, 189.0f);
        EXPECT_EQ(v.valueFormat, "%.1f");
        EXPECT_EQ(v.secondValueFormat, "%.1f");
        EXPECT_EQ(v.decimals, 3);
        EXPECT_FLOAT_EQ(v.xMaximum, 100.0f);
        EXPECT_EQ(v.pollFiles, 1);
        for (int line = 0; line < SeriesValues::kLimitLines; ++line) {
            EXPECT_EQ(v.limitLines[line].on, 0);
            EXPECT_EQ(v.limitLines[line].labelPosition, 10);
            EXPECT_EQ(v.limitLines[line].labelAbove, line == 0 || line == 4 || line == 6) << line;
        }
        EXPECT_EQ(v.timeMarkers[3].labelOffset, 10);
    }
}

TEST(GraphSeries, ChannelAndScalingDefaults)
{
    CGraphSeries series(seriesTime, SeriesSettings{});
    const ChannelSetup& c = series.Channel();
    // Index -1 is the same value that makes ReadFromLoggerChannel report false in the origin test
    // below.
    EXPECT_EQ(c.channelIndex, -1);
    EXPECT_FLOAT_EQ(c.headerGain, 1.0f);
    EXPECT_FALSE(c.unitName);
    EXPECT_FLOAT_EQ(c.unitFactor, 1.0f);
    EXPECT_EQ(c.decimationFactor, 1);
    EXPECT_EQ(c.rateSwitch1, 1);
    EXPECT_EQ(c.rateSwitch2, 1);
    EXPECT_EQ(c.averagingInterval, 900);
    EXPECT_EQ(c.category.Code(), 0);
    EXPECT_FALSE(c.daylightSegments);
    // Calibration switch 1, gain 1, type 0 with factor 1 and offset 0, marker 1, sign option 0.
    EXPECT_EQ(c.config.U8(0), 1);
    EXPECT_FLOAT_EQ(c.config.F32(2), 1.0f);
    EXPECT_EQ(c.config.SensorType(), 0);
    EXPECT_FLOAT_EQ(c.config.F32(12), 1.0f);
    EXPECT_FLOAT_EQ(c.config.F32(16), 0.0f);
    EXPECT_EQ(c.config.I32(62), 1);
    EXPECT_EQ(c.config.U8(71), 0);

    // Scaling divisors and factors start at 1, and the threshold starts off.
    const SeriesScaling& s = series.Scaling();
    EXPECT_EQ(s.divisorCount1, 1);
    EXPECT_EQ(s.divisorCount2, 1);
    EXPECT_FLOAT_EQ(s.totalFactor, 1.0f);
    EXPECT_FLOAT_EQ(s.lengthDivisor, 1.0f);
    EXPECT_EQ(s.thresholdOn, 0);
    EXPECT_FALSE(series.FillOn());
    EXPECT_FALSE(series.DaylightSavingApplied());
}

namespace {

// Fills every part of a series that CopyFrom might carry: values, channel, titles, scaling, meter
// readings and fill. It returns a unique_ptr so the caller can destroy the source before checking
// the copy.
std::unique_ptr<CGraphSeries> LoadedSeries()
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{}, "site");
    SeriesValues& v = s->Values();
    v.values = {1, 2, 3};
    v.xValues = {4, 5, 6};
    v.status = {0, 1, 0};
    v.count = 3;
    v.name = "Flow in";
    v.pointLabels = {{"a", "b"}};
    v.limitLines[0].label = "High";
    // The annotation and the runs are set so the copy test can show that neither survives a copy.
    v.InsertAnnotation({.sampleTime = 5, .text = "burst"});
    v.runs[0] = {{10, 20}};
    ChannelSetup& c = s->Channel();
    c.origin = SeriesOrigin::loggerDataFile;
    c.dataPath = "/data/R1234567/X0001A01.00D";
    c.siteCode = "1234567";
    c.rawI16 = {10, 20, 30};
    c.rawCount = 3;
    c.decimationFactor = 4;
    c.decimationOn = 1;
    c.unitName = "l/s";
    // Held by shared_ptr, so a copy can point at the very same table object.
    c.daylightSegments = std::make_shared<DaylightSegmentTable>(134);
    s->Titles().parts[3] = "Inlet";
    s->Scaling().divisorCount1 = 7;
    s->MeterReadings() = {{100, 12.5}};
    s->SetFill(true, 2.5f);
    // Both modified flags are set on the source, and the copy must report neither of them.
    c.limitsModified = c.annotationsModified = 1;
    return s;
}

}  // namespace

TEST(GraphSeries, DeepAndShallowCopiesOutliveTheirSource)
{
    // Each mode gets a fresh source, so the first pass cannot affect the second.
    for (bool deep : {true, false}) {
        SCOPED_TRACE(deep ? "deep" : "shallow");
        auto source = LoadedSeries();
        auto table = source->Channel().daylightSegments;
        CGraphSeries copy(seriesTime, SeriesSettings{});
        copy.CopyFrom(*source, deep);
        // The source is destroyed before any check, so every expectation proves the copy owns or
        // shares what it holds.
        source.reset();

        const SeriesValues& v = copy.Values();
        EXPECT_EQ(v.name, "Flow in");
        EXPECT_EQ(v.sourceName, "site");
        EXPECT_EQ(v.limitLines[0].label, "High");
        EXPECT_EQ(v.pointLabels.size(), 1u);
        // Annotations and flag runs are dropped in both modes.
        EXPECT_TRUE(v.annotations.empty());
        EXPECT_TRUE(v.runs[0].empty());
        const ChannelSetup& c = copy.Channel();
        EXPECT_EQ(c.unitName, "l/s");
        EXPECT_EQ(c.origin, SeriesOrigin::loggerDataFile) << "a copy keeps where its source came from";
        // Compares pointers: the copy holds the same table the test kept alive.
        EXPECT_EQ(c.daylightSegments, table);  // shared, still alive
        EXPECT_FALSE(c.AnyModified()) << "the source's changes are not the copy's";
        EXPECT_EQ(copy.Titles().parts[3], "Inlet");
        EXPECT_EQ(copy.Scaling().divisorCount1, 7);
        ASSERT_EQ(copy.MeterReadings().size(), 1u);
        EXPECT_DOUBLE_EQ(copy.MeterReadings()[0].reading, 12.5);
        EXPECT_TRUE(copy.FillOn());
        EXPECT_FLOAT_EQ(copy.FillValue(), 2.5f);
        EXPECT_FALSE(copy.GetPipeTestReport());
        // A deep copy carries the samples, raw data, path, site code and decimation. A shallow
        // copy leaves them empty or zero. Its decimationFactor is 0, unlike the 1 a newly built
        // series gets.
        if (deep) {
            EXPECT_EQ(v.count, 3);
            EXPECT_EQ(v.values, (std::vector<float>{1, 2, 3}));
            EXPECT_EQ(v.xValues, (std::vector<float>{4, 5, 6}));
            EXPECT_EQ(v.status, (std::vector<uint16_t>{0, 1, 0}));
            EXPECT_EQ(c.dataPath, "/data/R1234567/X0001A01.00D");
            EXPECT_EQ(c.siteCode, "1234567");
            EXPECT_EQ(c.rawI16, (std::vector<int16_t>{10, 20, 30}));
            EXPECT_EQ(c.rawCount, 3);
            EXPECT_EQ(c.decimationFactor, 4);
        } else {
            EXPECT_EQ(v.count, 0);
            EXPECT_TRUE(v.values.empty());
            EXPECT_TRUE(v.xValues.empty());
            EXPECT_TRUE(v.status.empty());
            EXPECT_TRUE(c.dataPath.empty());
            EXPECT_TRUE(c.siteCode.empty());
            EXPECT_TRUE(c.rawI16.empty());
            EXPECT_EQ(c.rawCount, 0);
            EXPECT_EQ(c.decimationFactor, 0);
            EXPECT_EQ(c.decimationOn, 0);
        }
    }
}

TEST(GraphSeries, OnlyASeriesReadFromALoggerChannelOffersItsFiles)
{
    // Only the loggerDataFile origin with a channelIndex of 0 or more counts. Any other origin
    // fails even with index 1, and loggerDataFile with -1 fails too.
    struct Case {
        SeriesOrigin origin;
        int32_t channelIndex;
        bool loggerChannel;
    } cases[] = {
        {SeriesOrigin::loggerDataFile, 0, true},
        {SeriesOrigin::loggerDataFile, 15, true},
        {SeriesOrigin::loggerDataFile, -1, false},  // a file name without channel digits
        {SeriesOrigin::siteOrZone, 1, false},
        {SeriesOrigin::functionSet, -1, false},
        {SeriesOrigin::madeByTool, 1, false},
    };
    for (const Case& c : cases) {
        ChannelSetup channel;
        channel.origin = c.origin;
        channel.channelIndex = c.channelIndex;
        EXPECT_EQ(channel.ReadFromLoggerChannel(), c.loggerChannel) << int(c.origin) << " " << c.channelIndex;
    }
    // A series built directly, with no loader involved, starts with origin madeByTool.
    EXPECT_EQ(CGraphSeries(seriesTime, SeriesSettings{}).Channel().origin, SeriesOrigin::madeByTool)
        << "a series no loader filled was computed";
}

TEST(GraphSeries, LimitExceedancesFollowTheUpperAndLowerLines)
{
    // Bit 0x4000 is the exceedance flag; other status bits are preserved. Take value 20 with
    // status 0x0002: with the upper line on at 15 it becomes 0x4002. Value 10 with status 0x4001
    // loses 0x4000 because it equals the lower line. Value 5 gains 0x4000 only when the lower line
    // is on.
    struct Case {
        const char* name;
        bool upperOn, lowerOn;
        std::vector<uint16_t> expected;
    } cases[] = {
        // Values 5, 10, 15, 20 against upper 15 and lower 10; equal values are not beyond.
        {"both off clear the bit", false, false, {0x0000, 0x0001, 0x0000, 0x0002}},
        {"upper", true, false, {0x0000, 0x0001, 0x0000, 0x4002}},
        {"lower", false, true, {0x4000, 0x0001, 0x0000, 0x0002}},
        {"both", true, true, {0x4000, 0x0001, 0x0000, 0x4002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphSeries series(seriesTime, SeriesSettings{});
        SeriesValues& v = series.Values();
        v.values = {5, 10, 15, 20};
        v.count = 4;
        v.status = {0x4000, 0x4001, 0x0000, 0x0002};
        series.SetLimitLine(SeriesValues::upperLine, 15, c.upperOn, "");
        series.SetLimitLine(SeriesValues::lowerLine, 10, c.lowerOn, "");
        series.MarkLimitExceedances();
        EXPECT_EQ(v.status, c.expected);
    }

    // A series with an empty status vector stays empty, so no status is created for it.
    CGraphSeries noStatus(seriesTime, SeriesSettings{});
    noStatus.Values().values = {100};
    noStatus.Values().count = 1;
    noStatus.SetLimitLine(SeriesValues::upperLine, 1, true, "");
    noStatus.MarkLimitExceedances();
    EXPECT_TRUE(noStatus.Values().status.empty());
}

TEST(GraphSeries, FlagRunsPerStatusBit)
{
    CGraphSeries series(seriesTime, SeriesSettings{});
    SeriesValues& v = series.Values();
    v.start = 1000;
    v.interval = 10;
    v.count = 6;
    // For each bit b, runs[b] holds {first, last} sample times of consecutive samples with that
    // bit set, where time = start + i*interval. Bit 0 is set at samples 0–1 and 4–5, giving
    // {1000,1010} and {1040,1050}. Bit 1 is set alone at samples 1 and 3, so each run is a single
    // time. Bit 15 (0x8000) is set at sample 4 only, and bit 2 is never set.
    v.status = {0x0001, 0x0003, 0x0000, 0x0002, 0x8001, 0x0001};
    series.BuildFlagRuns();
    EXPECT_EQ(v.runs[0], (std::vector<TimeRun>{{1000, 1010}, {1040, 1050}}));
    EXPECT_EQ(v.runs[1], (std::vector<TimeRun>{{1010, 1010}, {1030, 1030}}));
    EXPECT_EQ(v.runs[15], (std::vector<TimeRun>{{1040, 1040}}));
    EXPECT_TRUE(v.runs[2].empty());
}

TEST(GraphSeries, AnnotationsStayInTimeOrder)
{
    SeriesValues v;
    // Inserted out of order. The expected result is sorted by sampleTime, and equal times keep
    // their insertion order: a before a2, c before d.
    for (auto [time, text] : {std::pair{30, "c"}, {10, "a"}, {30, "d"}, {20, "b"}, {10, "a2"}})
        v.InsertAnnotation({.sampleTime = time, .text = text});
    std::vector<std::string> texts;
    for (const TextAnnotation& a : v.annotations) texts.push_back(a.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "a2", "b", "c", "d"}));
}
