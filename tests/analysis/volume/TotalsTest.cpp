/*
 * Tests the totals analysis in three steps: the period lists offered for flow and rainfall graphs,
 * the scaling of per-period means into volumes or rain, and MakeTotalsSeries and RunTotals
 * building a new series from a source. The fixture writes a units table and a chosen-unit record
 * into a temporary folder, so the volume unit comes from that configuration. Flow() builds three
 * days of 900-s flow from a fixed midnight, and each test reshapes it. The totals are stamped at
 * the end of their period, counted from midnight, and the source series is left as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analysis/volume/TotalPeriods.h"
#include "analysis/volume/TotalsSeries.h"
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kDay = 86'400;
// A whole number of days, so period boundaries counted from it fall on midnights.
constexpr int32_t kMidnight = 20'089 * kDay;

// Flattens a period list into code and text pairs, so a whole list compares in one EXPECT_EQ.
std::vector<std::pair<int, std::string>> Items(const TotalPeriodList& list)
{
    std::vector<std::pair<int, std::string>> items;
    for (const TotalPeriodItem& item : list.items) items.emplace_back(item.code, item.text);
    return items;
}

}  // namespace

TEST(TotalPeriods, FlowAndRainfallListsForAnInterval)
{
    const ScopedEnglishWords words;
    using Items_ = std::vector<std::pair<int, std::string>>;
    const Items_ all = {{0, "15 minutes"}, {1, "30 minutes"}, {2, "1 hour"},  {3, "6 hours"}, {4, "12 hours"},
                        {5, "1 day"},      {6, "1 week"},     {7, "4 weeks"}, {8, "1 year"}};
    // In the flow list, periods shorter than the interval drop out, and a sample-interval entry
    // with code 9 is appended unless a fixed period equals the interval. In the rainfall list, the
    // sample-interval entry always comes first as code 0, and each fixed period keeps code one
    // above its flow code, so the 7,200-s list jumps from 0 to 4.
    const struct {
        int32_t interval;
        Items_ flow;
        int flowSelected;
        Items_ rain;
        int rainSelected;
    } cases[] = {
        {900, all, 0,
         {{0, "Sample interval (900 seconds)"}, {1, "15 minutes"}, {2, "30 minutes"}, {3, "1 hour"}, {4, "6 hours"},
          {5, "12 hours"}, {6, "1 day"}, {7, "1 week"}, {8, "4 weeks"}, {9, "1 year"}},
         1},
        {120, [&] { Items_ i = all; i.push_back({9, "Sample interval (120 seconds)"}); return i; }(), 9,
         {{0, "Sample interval (120 seconds)"}, {1, "15 minutes"}, {2, "30 minutes"}, {3, "1 hour"}, {4, "6 hours"},
          {5, "12 hours"}, {6, "1 day"}, {7, "1 week"}, {8, "4 weeks"}, {9, "1 year"}},
         0},
        {7'200,
         {{3, "6 hours"}, {4, "12 hours"}, {5, "1 day"}, {6, "1 week"}, {7, "4 weeks"}, {8, "1 year"},
          {9, "Sample interval (7200 seconds)"}},
         6,
         {{0, "Sample interval (7200 seconds)"}, {4, "6 hours"}, {5, "12 hours"}, {6, "1 day"}, {7, "1 week"},
          {8, "4 weeks"}, {9, "1 year"}},
         0},
        // Longer than a year: the year stays offered.
        {40'000'000, {{8, "1 year"}, {9, "Sample interval (40000000 seconds)"}}, 1,
         {{0, "Sample interval (40000000 seconds)"}, {9, "1 year"}}, 0},
    };
    // The flow and rainfall lists are checked side by side for each interval.
    for (const auto& c : cases) {
        const TotalPeriodList flow = FlowVolumePeriods(c.interval, words.Table());
        EXPECT_EQ(Items(flow), c.flow) << c.interval;
        EXPECT_EQ(flow.selected, c.flowSelected) << c.interval;
        const TotalPeriodList rain = RainfallPeriods(c.interval, words.Table());
        EXPECT_EQ(Items(rain), c.rain) << c.interval;
        EXPECT_EQ(rain.selected, c.rainSelected) << c.interval;
        // Whichever rainfall entry is selected, it lasts exactly the source interval: for 900 s
        // that is item 1, "15 minutes", not item 0.
        EXPECT_EQ(rain.items[size_t(rain.selected)].seconds, c.interval);
    }
}

TEST(TotalsScaling, VolumesPerPeriodAccumulatedAndRain)
{
    std::vector<float> means = {1, 2, 3};
    // Each mean times the period in seconds: 1, 2, 3 become 86,400, 172,800, 259,200.
    ScaleToVolumes(means, kDay, false);
    EXPECT_EQ(means, (std::vector<float>{86'400, 172'800, 259'200}));
    means = {1, 2, 3};
    // Accumulated is the running sum of those volumes: 86,400, then 86,400 + 172,800 = 259,200,
    // then + 259,200 = 518,400.
    ScaleToVolumes(means, kDay, true);
    EXPECT_EQ(means, (std::vector<float>{86'400, 259'200, 518'400}));
    means = {0.2f, 0.1f};
    // Rain is a mean per sample times the samples in a period: 0.2 × 3,600 / 900 = 0.8.
    ScaleToRain(means, 3'600, 900);
    EXPECT_FLOAT_EQ(means[0], 0.8f);
    EXPECT_FLOAT_EQ(means[1], 0.4f);
}

// The fixture's folder and settings are made afresh for each test; Flow() reads the settings as
// they stand, so tests that change them must do so first.
class TotalsSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configured units: flow in l/s, volume chosen as megalitres in the volume
        // category's file.
        dir.WriteBytes("units.ltr", Text("l/s 1 2\r\nm3 0.001 23\r\nMl 0.000001 23\r\nmm 1 9\r\n"));
        // A 30-byte field starting with the unit name and padded with zeros, followed by the
        // factor and offset bytes.
        std::vector<uint8_t> chosen(30, 0);
        chosen[0] = 'M';
        chosen[1] = 'l';
        for (uint8_t b : {0xBD, 0x37, 0x86, 0x35, 0, 0, 0, 0}) chosen.push_back(b);  // f32 1e-6, offset 0
        // The record under code 130 in the volume category's file is what makes "Ml" the chosen
        // volume unit, as the first TEST_F then checks.
        dir.WriteBytes("S0023001.SOR", RecordBytes().Record(6, 130, chosen).Bytes());
        settings.unitsFilePath = dir / "units.ltr";
        settings.unitsFolder = dir.path();
    }

    // The string's bytes without a terminator, as the unit table file expects.
    static std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

    // Three days of 900-s flow from midnight: 1 on the first day, 2 and 3 on the next.
    std::unique_ptr<CGraphSeries> Flow()
    {
        auto source = std::make_unique<CGraphSeries>(seriesTime, settings);
        SeriesValues& v = source->Values();
        // 96 samples a day, since 86,400 / 900 = 96; the three days hold 1, 2 and 3 in turn, 288
        // in all.
        for (int day = 1; day <= 3; ++day) v.values.insert(v.values.end(), 96, float(day));
        v.count = 288;
        v.interval = 900;
        v.baseTime = kMidnight;
        // The first sample is stamped one interval after the base time, at 00:15, the end of the
        // quarter-hour it covers.
        v.start = kMidnight + 900;
        v.status.assign(288, 0);
        ChannelSetup& c = source->Channel();
        c.origin = SeriesOrigin::loggerDataFile;
        c.channelIndex = 1;
        c.category.SetCode(2);
        c.category.SetName("Flow");
        return source;
    }

    TempDir dir;
    SeriesSettings settings;
};

TEST_F(TotalsSeriesTest, DailyVolumesAtTheNextMidnightsInTheConfiguredVolumeUnit)
{
    const ScopedEnglishWords words;
    settings.texts = MakeSeriesTexts(words.Table());
    const auto source = Flow();
    const CUnitTable units(settings.unitsFilePath);
    // Both kinds run from the same untouched source, so each result depends only on its request.
    for (const bool accumulated : {false, true}) {
        const TotalsRequest request{accumulated ? TotalsKind::accumulatedVolume : TotalsKind::volumePerPeriod, kDay,
                                    &units};
        const auto result = MakeTotalsSeries(*source, request, settings);
        const SeriesValues& v = result->Values();
        const std::vector<float> expected =
            accumulated ? std::vector<float>{86'400, 259'200, 518'400} : std::vector<float>{86'400, 172'800, 259'200};
        // The values stay as flow times seconds; the megalitre unit travels in the channel as a
        // name and factor and is not applied to them.
        EXPECT_EQ(v.values, expected);
        EXPECT_EQ(v.count, 3);
        // The first day's total is stamped at the next midnight, the end of that day.
        EXPECT_EQ(v.start, kMidnight + kDay);
        EXPECT_EQ(v.interval, kDay);
        EXPECT_EQ(v.minimum, expected.front());
        EXPECT_EQ(v.maximum, expected.back());
        EXPECT_FALSE(v.HasStatus());
        const ChannelSetup& c = result->Channel();
        EXPECT_EQ(c.category.Code(), 23);
        EXPECT_EQ(c.category.Name(), "Volume");
        EXPECT_EQ(c.unitName, "Ml");
        EXPECT_FLOAT_EQ(c.unitFactor, 0.000001f);
        EXPECT_EQ(c.inlineUnits, "User defined");
        EXPECT_EQ(c.origin, SeriesOrigin::madeByTool);
        EXPECT_EQ(c.sampleKind, 3);
        EXPECT_EQ(c.rateSwitch1, 1);
    }
    // MakeTotalsSeries builds a new series and leaves the source's 288 samples in place.
    EXPECT_EQ(source->Values().count, 288);
}

// The document's own table decides the unit: when the configured "Ml" is absent, the first unit of
// category 23 is used, and psi is skipped because it is category 1.
TEST_F(TotalsSeriesTest, AConfiguredUnitMissingFromTheDocumentsTableGivesTheCategorysFirstUnit)
{
    const ScopedEnglishWords words;
    // The document's table lists another category's unit first and lacks megalitres.
    dir.WriteBytes("doc.ltr", Text("psi 1.4 1\r\nm3 0.001 23\r\n"));
    const CUnitTable units(dir / "doc.ltr");
    const auto result = MakeTotalsSeries(*Flow(), {TotalsKind::volumePerPeriod, kDay, &units}, settings);
    EXPECT_EQ(result->Channel().unitName, "m3");
    EXPECT_FLOAT_EQ(result->Channel().unitFactor, 0.001f);
}

TEST_F(TotalsSeriesTest, RainPerQuarterHourSummedToHoursAndNotTotalledAgain)
{
    const ScopedEnglishWords words;
    auto source = Flow();
    SeriesValues& v = source->Values();
    // Eight quarter-hours of 0.2 from 00:15 make two whole hours of 4 × 0.2 = 0.8.
    v.values.assign(8, 0.2f);
    v.count = 8;
    v.status.clear();
    source->Channel().category.SetCode(9);
    source->Channel().category.SetName("Rainfall");
    const CUnitTable units(settings.unitsFilePath);
    const auto result = MakeTotalsSeries(*source, {TotalsKind::rainfall, 3'600, &units}, settings);
    ASSERT_EQ(result->Values().count, 2);
    EXPECT_FLOAT_EQ(result->Values().values[0], 0.8f);
    EXPECT_FLOAT_EQ(result->Values().values[1], 0.8f);
    EXPECT_EQ(result->Values().start, kMidnight + 3'600);
    const ChannelSetup& c = result->Channel();
    // Rain keeps its own category and "mm" unit instead of turning into volume, and both rate
    // switches stay 0, where the volume results above get rateSwitch1 = 1.
    EXPECT_EQ(c.category.Code(), 9);
    EXPECT_EQ(c.unitName, "mm");
    EXPECT_EQ(c.rateSwitch1, 0);
    EXPECT_EQ(c.rateSwitch2, 0);
}

// A day of rain at 0.2 a quarter-hour from midnight: 0.8 fell in each hour (4 × 0.2) and 19.2
// in the day (96 × 0.2), whatever interval the graph shows the rain at and whether its samples
// are floats or counts.
TEST_F(TotalsSeriesTest, RainOfAnAveragedGraphIsTheRainThatFell)
{
    const ScopedEnglishWords words;
    const CUnitTable units(settings.unitsFilePath);
    const struct {
        const char* source;
        bool counts;
        int32_t shownInterval;
    } cases[] = {
        {"float samples as logged", false, 900},
        {"float samples averaged to an hour in the window", false, 3'600},
        {"counts averaged to an hour when loaded", true, 3'600},
        {"counts averaged to six hours", true, 21'600},
    };
    for (const auto& c : cases) {
        auto source = Flow();
        SeriesValues& v = source->Values();
        ChannelSetup& channel = source->Channel();
        v.count = 96;
        v.values.assign(96, 0.2f);
        v.status.clear();
        channel.category.SetCode(9);
        // For the count cases the channel also carries raw 16-bit counts of 1 and the record's
        // factor, so the rain can be rebuilt from counts rather than from the averaged values.
        if (c.counts) {
            // Each count is 0.2 of rain (sensor type 0, factor 0.2).
            channel.config.SetF32(ChannelConfig::Factor::kFactor, 0.2f);
            channel.config.SetF32(ChannelConfig::Factor::kOffset, 0.0f);
            channel.rawI16.assign(96, 1);
            channel.rawCount = 96;
            channel.rawInterval = 900;
        }
        // Reshapes the series to the shown interval; the ASSERT after it confirms the reshape took
        // place before any totals are made.
        if (c.shownInterval != 900) ReprocessValues(v, channel, {true, c.shownInterval, {}}, 0);
        ASSERT_EQ(v.interval, c.shownInterval) << c.source;

        for (const auto& [period, perPeriod] : {std::pair{3'600, 0.8}, {21'600, 4.8}, {kDay, 19.2}}) {
            // A period shorter than the shown interval cannot be totalled from it, so that pair is
            // skipped.
            if (period < c.shownInterval) continue;
            const auto result = MakeTotalsSeries(*source, {TotalsKind::rainfall, period, &units}, settings);
            const SeriesValues& totals = result->Values();
            // One total per period in the day: 86,400 / 3,600 = 24, / 21,600 = 4, / 86,400 = 1.
            ASSERT_EQ(totals.count, kDay / period) << c.source << ", period " << period;
            for (float total : totals.values) EXPECT_NEAR(total, perPeriod, 1e-4) << c.source << ", period " << period;
        }
    }
}

// Flow that starts and ends inside a period: the part-periods at both ends total the samples
// they hold, each sample standing for its interval.
TEST_F(TotalsSeriesTest, PartPeriodsAtBothEndsKeepTheirWater)
{
    const ScopedEnglishWords words;
    const CUnitTable units(settings.unitsFilePath);
    const struct {
        const char* data;
        int32_t firstSample;  // seconds after the first midnight
        int32_t count;
        int32_t period;
        TotalsKind kind;
        std::vector<float> totals;
        int32_t firstTotalAt;  // seconds after the first midnight
    } cases[] = {
        // 09:15 to 24:00 is 60 samples of 900 s: 54,000; two whole days of 86,400; 00:15 to
        // 10:00 on the fourth day is 40 samples: 36,000.
        {"from 09:15, daily", 9 * 3'600 + 900, 60 + 192 + 40, kDay, TotalsKind::volumePerPeriod,
         {54'000, 86'400, 86'400, 36'000}, kDay},
        {"from 09:15, daily accumulated", 9 * 3'600 + 900, 60 + 192 + 40, kDay, TotalsKind::accumulatedVolume,
         {54'000, 140'400, 226'800, 262'800}, kDay},
        // 09:30, 09:45 and 10:00 end the hour from 09:00: 2,700; 10:15 to 10:45 the next.
        {"from 09:30, hourly", 9 * 3'600 + 1'800, 6, 3'600, TotalsKind::volumePerPeriod, {2'700, 2'700},
         10 * 3'600},
        // From midnight nothing is cut: one whole day.
        {"from 00:15, daily", 900, 96, kDay, TotalsKind::volumePerPeriod, {86'400}, kDay},
    };
    for (const auto& c : cases) {
        auto source = Flow();
        SeriesValues& v = source->Values();
        v.values.assign(size_t(c.count), 1.0f);
        v.status.assign(size_t(c.count), 0);
        v.count = c.count;
        // The base time lies one interval before the first stamp, as in Flow(), so each sample
        // still covers the 900 s ending at its stamp.
        v.baseTime = kMidnight + c.firstSample - 900;
        v.start = kMidnight + c.firstSample;
        // With every sample 1, each total is the number of samples in the period times 900.
        const auto result = MakeTotalsSeries(*source, {c.kind, c.period, &units}, settings);
        EXPECT_EQ(result->Values().values, c.totals) << c.data;
        EXPECT_EQ(result->Values().start, kMidnight + c.firstTotalAt) << c.data;
        EXPECT_EQ(result->Values().count, int32_t(c.totals.size())) << c.data;
    }
}

// The totals go as a bar graph to a new window of the source window's type, keeping its table
// date mode, and go on in another new window when that one is full.
TEST_F(TotalsSeriesTest, TotalsGoToANewBarGraphWindowOfTheSourceWindowsType)
{
    const ScopedEnglishWords words;
    const CUnitTable units(settings.unitsFilePath);
    const auto source = Flow();
    // The source window's type and table date mode, 2, are passed in, and the result must carry
    // both on to the new window.
    const AnalysisResult result =
        RunTotals({*source, resultHighRate, 2}, {TotalsKind::volumePerPeriod, kDay, &units}, settings);
    EXPECT_TRUE(result.window.newWindow);
    EXPECT_EQ(result.window.type, resultHighRate);
    EXPECT_EQ(result.window.tableDateMode, 2);
    // Graph type 4 is the bar graph the results are drawn as.
    EXPECT_EQ(result.window.graphType, 4);
    EXPECT_TRUE(result.newWindowWhenFull);
    ASSERT_EQ(result.series.size(), 1u);
    EXPECT_EQ(result.series[0]->Channel().category.Code(), categoryVolume);
}
