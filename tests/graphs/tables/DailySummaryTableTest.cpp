/*
 * Drives CDailySummaryTable over series from MakeSeries and captures each emitted row with its day
 * record by overriding EmitRow. A span starts one interval before its first sample and is cut into
 * days at midnight, or at the offset that dayStartOffset returns. CountDays, FirstBoundary and
 * DayIndex expose that split. Build emits a header row and then one row per day, and a constructor
 * flag decides whether partial days are kept and marked with "*" or dropped.
 */
#include "graphs/tables/DailySummaryTable.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "graphs/series/SeriesSettings.h"

namespace {

// Keeps every row and day passed to EmitRow so tests can compare whole tables. The header row
// arrives first.
class RecordedSummary : public CDailySummaryTable {
public:
    using CDailySummaryTable::CDailySummaryTable;
    std::vector<DailyRow> rows;
    std::vector<DailyRowDay> days;

protected:
    void EmitRow(const DailyRow& row, const DailyRowDay& day) override
    {
        rows.push_back(row);
        days.push_back(day);
    }
};

}  // namespace

TEST(DailySummaryTable, CountsDaysAndPartialRows)
{
    FakeTableWindow window;
    const CWordTable words;
    // 192 quarter hours make two days. Starting at midnight, the span begins at 23:45 the day
    // before, giving three rows: up to that midnight, a full day, and a last day ending at 23:45.
    // Without partial days only the full day is left. Ten samples from 01:00 fit inside one day
    // whose first boundary is the next midnight.
    struct Case {
        const char* name;
        int32_t first;
        int count;
        bool partial;
        int days;
        int32_t boundary;
    } cases[] = {
        // The span starts one interval before the first sample, so a first sample at midnight
        // makes a partial first day that ends at that midnight.
        {"first sample at midnight", kMidnight, 192, true, 3, kMidnight},
        {"span on a day boundary ending on one", kMidnight + 900, 192, true, 2, kMidnight},
        {"partial days off", kMidnight, 192, false, 1, kMidnight},
        {"shorter than a day", kMidnight + 3600, 10, true, 1, kMidnight + kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = MakeSeries(Ramp(c.count), c.first);
        CDailySummaryTable table(window, *s, 0, 0, 0, c.partial, TableSettings(), words);
        EXPECT_EQ(table.CountDays(), c.days);
        EXPECT_EQ(table.FirstBoundary(), c.boundary);
    }

    auto s = MakeSeries(Ramp(192), kMidnight + 900);
    CDailySummaryTable table(window, *s, 0, 0, 0, true, TableSettings(), words);
    // DayIndex counts the boundaries strictly before a time, so a time on a boundary belongs to
    // the day ending there.
    EXPECT_EQ(table.DayIndex(kMidnight), 0);
    EXPECT_EQ(table.DayIndex(kMidnight + 1), 1);
    EXPECT_EQ(table.DayIndex(kMidnight + 2 * kDay + 5), 3);

    TableSettings sixAm;
    // The offset moves every boundary to 06:00, which splits the two-day span into three: up to
    // 06:00, a full day, and the rest.
    sixAm.dayStartOffset = [](int32_t) { return 6 * 3600; };
    CDailySummaryTable shifted(window, *s, 0, 0, 0, true, sixAm, words);
    EXPECT_EQ(shifted.FirstBoundary(), kMidnight + 6 * 3600);
    EXPECT_EQ(shifted.CountDays(), 3);
}

TEST(DailySummaryTable, RowsOfAPressureSeries)
{
    EnglishWords words;
    FakeTableWindow window;
    auto s = MakeSeries(Ramp(192), kMidnight + 900);
    RecordedSummary table(window, *s, 0, 0, 0, true, TableSettings(), words);
    table.Build();
    // Day one holds indices 0 to 95, summing to 95 × 96 / 2 = 4560. Day two runs from 95 to 191,
    // which is 97 samples summing to 13871 with mean 143.
    const std::vector<DailyRow> expected = {
        {"Date", "Minimum", "Time of minimum", "Maximum", "Time of maximum", "Mean", "Sum", "", ""},
        {" 27/09/1972 (Wed)", "0.0", "00:15:00", "95.0", "00:00:00", "47.5", "4560.0", "", ""},
        // The window of a day holds the sample at its start too.
        {" 28/09/1972 (Thu)", "95.0", "00:00:00", "191.0", "00:00:00", "143.0", "13871.0", "", ""},
    };
    EXPECT_EQ(table.rows, expected);
    EXPECT_TRUE(table.days[0].header);
    EXPECT_EQ(table.days[1].dayStart, kMidnight);
    EXPECT_EQ(table.days[2].dayStart, kMidnight + kDay);

    struct Case {
        int dateMode;
        const char* first;
    } modes[] = {{0, " "}, {2, "  Wednesday"}};
    // Date mode 0 leaves only the leading space, and mode 2 writes the weekday in place of the
    // date.
    for (const Case& c : modes) {
        window.tableDateMode = c.dateMode;
        RecordedSummary plain(window, *s, 0, 0, 0, true, TableSettings(), words);
        plain.Build();
        EXPECT_EQ(plain.rows[1][0], c.first);
    }
}

TEST(DailySummaryTable, PartialFirstAndLastDaysAreMarked)
{
    EnglishWords words;
    FakeTableWindow window;
    window.tableDateMode = 0;
    // The first row is the partial day ending at the first midnight. It holds only sample 0, so
    // its minimum and mean are 0.
    auto s = MakeSeries(Ramp(192), kMidnight);
    RecordedSummary table(window, *s, 0, 0, 0, true, TableSettings(), words);
    table.Build();
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1][0], "*");
    EXPECT_EQ(table.rows[1][1], "0.0");
    EXPECT_EQ(table.rows[1][5], "0.0");
    EXPECT_EQ(table.days[1].dayStart, kMidnight - kDay);
    EXPECT_EQ(table.rows[2][0], " ");
    EXPECT_EQ(table.rows[3][0], "*");
    EXPECT_EQ(table.rows[3][3], "191.0");
    EXPECT_EQ(table.days[3].dayStart, kMidnight + kDay);
}

TEST(DailySummaryTable, FlowFiguresTurnToExponentsBeyondElevenCharacters)
{
    EnglishWords words;
    FakeTableWindow window;
    window.tableDateMode = 0;
    // At 2,000,000 l/s a day totals 172,800 Ml, which fits. The night flow of 7.2 × 10⁹ l/h and
    // the per-count total of 1.728 × 10¹¹ l would need twelve or more characters, so they switch
    // to three-decimal exponents.
    auto s = MakeSeries(std::vector<float>(96, 2000000.0f), kMidnight + 900, 900, 2);
    RecordedSummary table(window, *s, 0, 0, 0, true, TableSettings(), words);
    table.Build();
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (DailyRow{"Date", "Minimum", "Time of minimum", "Maximum", "Time of maximum", "Mean",
                                       "Total (Ml)", "Night flow (l/h per count)",
                                       "Total per count (l/day)"}));
    EXPECT_EQ(table.rows[1][6], "172800.0");
    EXPECT_EQ(table.rows[1][7], "7.200e+09");
    EXPECT_EQ(table.rows[1][8], "1.728e+11");
}

// One day of flow worked by hand: 48 quarter hours at 2 l/s, then 48 at 4 l/s, so 259,200 l
// in the day; 4 properties (count 1) on 2 meters (count 2) and an allowance of 1,800 l/h.
TEST(DailySummaryTable, EveryColumnOfAFlowDayWorkedByHand)
{
    EnglishWords words;
    FakeTableWindow window;
    window.tableDateMode = 0;
    std::vector<float> flow(48, 2.0f);
    flow.insert(flow.end(), 48, 4.0f);
    auto s = MakeSeries(flow, kMidnight + 900, 900, 2);
    s->Values().valueFormat = "%.4f";
    s->Scaling().divisorCount1 = 4;
    s->Scaling().divisorCount2 = 2;
    s->Scaling().hourlyAllowance = 1800.0f;
    struct Case {
        int unitsSystem;
        DailyRow header;
        const char* total;  // megalitres in the litres system, else the volume unit of the flow
    } cases[] = {
        {0, {"Date", "Minimum", "Time of minimum", "Maximum", "Time of maximum", "Mean", "Total (Ml)",
             "Night flow (l/h per count)", "Total per count (l/day)"}, "0.2592"},
        {1, {"Date", "Minimum", "Time of minimum", "Maximum", "Time of maximum", "Mean", "Total (gal)",
             "Night flow (gal/h per count)", "Total per count (gal/day)"}, "259200.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitsSystem);
        TableSettings settings;
        settings.statistics.unitsSystem = c.unitsSystem;
        // The total of 259,200 l shows as 0.2592 Ml in the litres system but stays unconverted in
        // the gallon system. The maximum 4 first appears at index 48, 12:15, and the earlier of
        // equal values is reported.
        RecordedSummary table(window, *s, 0, kMidnight, 0, true, settings, words);
        table.Build();
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.rows[0], c.header);
        // Net night flow: the least flow, 2 l/s, is 7,200 l/h, less 1,800, over 4 properties;
        // the day's total over 2 meters is 129,600 l.
        EXPECT_EQ(table.rows[1], (DailyRow{" ", "2.0000", "00:15:00", "4.0000", "12:15:00", "3.0000", c.total,
                                           "1350.0000", "129600.0000"}));
    }
}

TEST(DailySummaryTable, HighRateDataPerCalendarDate)
{
    EnglishWords words;
    FakeTableWindow window;
    window.xAxisMode = 1;
    // A high-rate series keeps its interval in hundredths, here 12 hours. Rows follow calendar
    // dates, without partial marks or a sum column, so five samples over three dates give three
    // rows.
    auto s = std::make_unique<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = s->Values();
    // Every 12 hours from 12:00:00.25 on the first date: five samples over three dates.
    v.values = {4, 2, 9, 2, 9};
    v.count = 5;
    v.interval = 12 * 3600 * 100;
    v.firstSampleSeconds = kMidnight + 12 * 3600;
    v.firstSampleHundredths = 25;
    RecordedSummary table(window, *s, 0, 0, 0, true, TableSettings(), words);
    EXPECT_EQ(table.CountDays(), 3);
    table.Build();
    const std::vector<DailyRow> expected = {
        {"Date", "Minimum", "Time of minimum", "Maximum", "Time of maximum", "Mean", "", "", ""},
        {"27/09/1972", "4.000", "12:00:00.25", "4.000", "12:00:00.25", "4.000", "", "", ""},
        {"28/09/1972", "2.000", "00:00:00.25", "9.000", "12:00:00.25", "5.500", "", "", ""},
        {"29/09/1972", "2.000", "00:00:00.25", "9.000", "12:00:00.25", "5.500", "", "", ""},
    };
    EXPECT_EQ(table.rows, expected);

    // Day two now has 1 at both 00:00.25 and 12:00.25, and the earlier time is reported.
    v.values = {4, 1, 1, 3, 0};
    RecordedSummary tie(window, *s, 0, 0, 0, true, TableSettings(), words);
    tie.Build();
    EXPECT_EQ(tie.rows[2][2], "00:00:00.25");
}
