/*
 * Builds CStatisticsTable reports through a subclass that records each emitted row, then compares
 * them for series of channel codes 1, 9, 2, 21 and 22. Rows come in order: start, end, an optional
 * daily window and the sample rate, then the figures. A band row sits before the figure it limits,
 * and code-dependent rows such as Sum, the flow figures or Energy come after. Values use the
 * channel's factor and offset, times follow the window's date mode, and flow volumes pass through
 * the settings' volume unit.
 */
#include "graphs/tables/StatisticsTable.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"

namespace {

class RecordedStatistics : public CStatisticsTable {
public:
    using CStatisticsTable::CStatisticsTable;
    std::vector<StatisticsRow> rows;

protected:
    void EmitRow(const StatisticsRow& row) override { rows.push_back(row); }
};

constexpr int32_t kFirst = kMidnight + 900;

// Prices in dollars and turns litres into cubic metres by 0.001, so 172,800 l shows as 172.8 m3.
TableSettings Litres()
{
    TableSettings s;
    s.currency = "$";
    s.volumeUnit = {"m3", 0.001f, 0.0f};
    return s;
}

std::vector<StatisticsRow> Build(const CWordTable& words, FakeTableWindow& window, CGraphSeries& series, int32_t from,
                                 int32_t to, const TableSettings& settings = Litres())
{
    RecordedStatistics table(window, series, 0, from, to, true, settings, words);
    table.Build();
    return table.rows;
}

}  // namespace

TEST(StatisticsTable, CommonRowsOfAPressureSeriesInItsUnit)
{
    EnglishWords words;
    // Factor 2 and offset 1 map 3 to 7, 8 to 17 and the mean 5.2 to 11.4. All five samples count,
    // so the sample at the range start is included here.
    auto s = MakeSeries({5, 3, 8, 3, 7}, kFirst, 900, 1);
    s->Channel().unitFactor = 2.0f;
    s->Channel().unitOffset = 1.0f;
    FakeTableWindow window;
    window.Put(0, *s, "bar");
    const std::vector<StatisticsRow> expected = {
        {"Start", "00:15:00", "27/09/1972", "Wednesday", "", ""},
        {"End", "01:15:00", "27/09/1972", "Wednesday", "", ""},
        {"Sample rate", "00:15:00", "", "", "", ""},
        {"Minimum", "7.0", "bar", "00:30:00", "27/09/1972", "Wednesday"},
        {"Maximum", "17.0", "bar", "00:45:00", "27/09/1972", "Wednesday"},
        {"Mean", "11.4", "bar", "", "", ""},
    };
    EXPECT_EQ(Build(words, window, *s, kFirst, kFirst + 3600), expected);
}

TEST(StatisticsTable, DateModesSumBandsAndDailyWindow)
{
    EnglishWords words;
    auto s = MakeSeries({5, 3, 8, 3, 7}, kFirst, 900, 9);
    FakeTableWindow window;
    window.Put(0, *s, "mm");
    struct Case {
        const char* name;
        int dateMode;
        StatisticsRow start;
    } cases[] = {
        {"time, date and day", 1, {"Start", "00:15:00", "27/09/1972", "Wednesday", "", ""}},
        {"weekday only", 2, {"Start", "00:15:00", "", "Wednesday", "", ""}},
        {"time only", 0, {"Start", "00:15:00", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.tableDateMode = c.dateMode;
        // Code 9 adds a Sum row: 5 + 3 + 8 + 3 + 7 = 26.
        auto rows = Build(words, window, *s, kFirst, kFirst + 3600);
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[0], c.start);
        EXPECT_EQ(rows[6], (StatisticsRow{"Sum", "26.0", "", "", "", ""}));
    }

    window.tableDateMode = 0;
    s->Channel().dailyWindowOn = 1;
    s->Channel().dailyWindowStart = 0;
    s->Channel().dailyWindowEnd = 6 * 3600;
    TableSettings settings = Litres();
    // Only enabled bands get a row, each placed before its own figure. Band 2 is off, so Maximum
    // has no band row.
    settings.statistics.bands[0] = {true, 6 * 3600, 18 * 3600 + 30};
    settings.statistics.bands[2] = {true, 0, 3600};
    auto rows = Build(words, window, *s, kFirst, kFirst + 3600, settings);
    std::vector<std::string> labels;
    for (auto& r : rows) labels.push_back(r[0]);
    EXPECT_EQ(labels, (std::vector<std::string>{"Start", "End", "Daily window", "Sample rate", "Band 1", "Minimum",
                                                "Maximum", "Band 3", "Mean", "Sum"}));
    EXPECT_EQ(rows[2], (StatisticsRow{"Daily window", "00:00:00", "06:00:00", "", "", ""}));
    EXPECT_EQ(rows[4], (StatisticsRow{"Band 1", "06:00:00", "18:00:30", "", "", ""}));
}

TEST(StatisticsTable, TheSampleRateIsADurationInEveryTimeMode)
{
    EnglishWords words;
    struct Case {
        int xAxisMode;
        int32_t interval;
        const char* rate;
    } cases[] = {
        {0, 900, "00:15:00"},
        {0, 86399, "23:59:59"},
        {1, 10, "00:00:00.10"},
        {1, 6150, "00:01:01.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The first sample sits one interval in, so the range holds all three samples. In x-axis
        // mode 1 the interval is in hundredths, so 6150 is 61.50 s.
        auto s = MakeSeries({5, 3, 8}, c.interval, c.interval, 1);
        FakeTableWindow window;
        window.xAxisMode = c.xAxisMode;
        window.highRateBaseTime = 14 * 3600;
        window.tableDateMode = 0;
        window.Put(0, *s, "bar");
        auto rows = Build(words, window, *s, c.interval, 3 * c.interval);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[2], (StatisticsRow{"Sample rate", c.rate, "", "", "", ""}));
    }
}

TEST(StatisticsTable, FlowRowsOfAConstantFlowWorkedByHand)
{
    EnglishWords words;
    // 2 l/s for one day: 172,800 l; the meter read 5,000 l at 02:30, so 154,800 l later it
    // reads 159,800 l at midnight.
    auto s = MakeSeries(std::vector<float>(96, 2.0f), kFirst, 900, 2);
    // A zero diameter is reported as 100 mm, and velocities use that bore: 2 l/s gives about 0.25
    // m/s, shown as 0.3.
    s->Scaling().pipeDiameter = 0.0f;
    // Net flow / mean is 7,200 l/h over 2 × 3600 = 1.0. The net 7.2 m3 an hour at $1 per m3 costs
    // $7.20, and one day's cost equals the total's.
    s->MeterReadings() = {{kMidnight + 9000, 5000.0}};
    s->Titles().parts[3] = "Inlet";
    // The alarm row appears only with the first alarm line on, and its level comes from the
    // channel's display setup.
    s->Values().limitLines[SeriesValues::firstAlarmLine].on = 1;
    s->Channel().display.SetF32(ChannelSetup::kAlarmLevels, 4.0f);
    FakeTableWindow window;
    window.Put(0, *s, "l/s");
    auto rows = Build(words, window, *s, kFirst, kMidnight + kDay);
    const std::vector<StatisticsRow> expected = {
        {"Start", "00:15:00", "27/09/1972", "Wednesday", "", ""},
        {"End", "00:00:00", "28/09/1972", "Thursday", "", ""},
        {"Sample rate", "00:15:00", "", "", "", ""},
        {"Minimum", "2.0", "l/s", "00:15:00", "27/09/1972", "Wednesday"},
        {"Maximum", "2.0", "l/s", "00:15:00", "27/09/1972", "Wednesday"},
        {"Mean", "2.0", "l/s", "", "", ""},
        {"Total volume", "172.8", "m3", "", "", ""},
        {"Meter reading", "5.000", "m3", "02:30:00", "27/09/1972", "Wednesday"},
        {"Estimated reading", "159.800", "m3", "00:00:00", "28/09/1972", "Thursday"},
        {"Total factor", "1.000000", "$/m3", "", "", ""},
        {"Cost of total", "$172.80", "", "", "", ""},
        {"Cost per day", "$172.80", "", "", "", ""},
        {"Divisor count 1", "1", "", "", "", ""},
        {"Divisor count 2", "1", "", "", "", ""},
        {"Hourly allowance", "0.000000", "l/h", "", "", ""},
        {"Length divisor", "1.000000", "km", "", "", ""},
        {"Net hourly flow", "7200.000000", "l/h", "", "", ""},
        {"", "7200.000000", "l/h per count", "", "", ""},
        {"", "7200.000000", "l/h per km", "", "", ""},
        {"Daily total per count", "172800.000000", "l/day per count", "", "", ""},
        {"Net flow / mean", "1.0", "", "", "", ""},
        {"Net flow / maximum", "1.0", "", "", "", ""},
        {"Cost of net flow per hour", "$7.20", "", "", "", ""},
        {"Channel text", "Inlet", "", "", "", ""},
        {"Alarm level 1", "4.0", "l/s", "", "", ""},
        {"Pipe diameter", "100.000000", "mm", "", "", ""},
        {"Velocity at minimum", "0.3", "m/s", "", "", ""},
        {"Velocity at maximum", "0.3", "m/s", "", "", ""},
        {"Velocity at mean", "0.3", "m/s", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST(StatisticsTable, FlowEdgeCases)
{
    EnglishWords words;
    auto s = MakeSeries(std::vector<float>(8, 0.0f), kFirst, 900, 2);
    FakeTableWindow window;
    window.Put(0, *s);
    TableSettings gallons = Litres();
    gallons.statistics.unitsSystem = 1;
    gallons.defaultScaleLimit = 4.0f;
    // A negative diameter shows the settings' defaultScaleLimit of 4, in inches under the gallon
    // system. With all flows zero the two ratio rows show "...". The flow series has no Sum row
    // and, without readings, no Meter reading row, so find returns an empty row for both.
    s->Scaling().pipeDiameter = -1.0f;
    auto rows = Build(words, window, *s, kFirst, kFirst + 7 * 900, gallons);
    auto find = [&](const std::string& label) {
        for (auto& r : rows)
            if (r[0] == label) return r;
        return StatisticsRow{};
    };
    EXPECT_EQ(find("Net flow / mean")[1], "...");
    EXPECT_EQ(find("Net flow / maximum")[1], "...");
    EXPECT_EQ(find("Pipe diameter"), (StatisticsRow{"Pipe diameter", "4.000000", "inches", "", "", ""}));
    EXPECT_EQ(find("Sum")[0], "");
    EXPECT_EQ(find("Meter reading")[0], "");
    EXPECT_EQ(find("Hourly allowance")[2], "gal/h");
}

TEST(StatisticsTable, EnergyRows)
{
    EnglishWords words;
    FakeTableWindow window;
    struct Case {
        int16_t code;
        StatisticsRow energy;
    } cases[] = {
        {21, {"Energy", "1.088", "KWh", "", "", ""}},
        {22, {"Energy", "1.000", "MWh", "", "", ""}},
    };
    for (const Case& c : cases) {
        // Codes 21 and 22 add an Energy row after Sum, each in its own unit.
        auto s = MakeSeries({1, 1, 1, 1}, kFirst, 900, c.code);
        s->Values().valueFormat = "%.3f";
        window.Put(0, *s);
        auto rows = Build(words, window, *s, kFirst, kFirst + 3 * 900);
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[6], (StatisticsRow{"Sum", "4.000", "", "", "", ""}));
        EXPECT_EQ(rows[7], c.energy);
    }
}

TEST(StatisticsTable, SetRangeReportsOnlyAChange)
{
    auto s = MakeSeries({1, 2}, kFirst);
    FakeTableWindow window;
    const CWordTable words;
    // SetRange returns true only when the new range differs from the current one, starting from
    // the range given to the constructor.
    CStatisticsTable table(window, *s, 0, 10, 20, true, TableSettings(), words);
    EXPECT_FALSE(table.SetRange(10, 20));
    EXPECT_TRUE(table.SetRange(10, 21));
    EXPECT_FALSE(table.SetRange(10, 21));
    EXPECT_TRUE(table.SetRange(11, 21));
}
