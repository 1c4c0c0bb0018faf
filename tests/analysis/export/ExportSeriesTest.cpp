/*
 * Runs ExportSeries end to end for each export type. Each run writes into a temporary directory
 * and compares the bytes read back. Most cases use the fixture's six-sample site series. Its
 * stored values are shown doubled plus 0.5, and its fifth sample is flagged and hidden, so each
 * format shows whether it writes stored, display or raw logger values and whether it skips hidden
 * samples. Other cases cover span clipping, zero counts, file creation and replacement, and the
 * helpers that name export types and SLI files.
 */
#include "analysis/export/ExportSeries.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

#include "ExportFixture.h"
#include "datastore/time/DateText.h"
#include "datastore/words/WordTable.h"
#include "support/HandLaidChannel.h"
#include "support/TempDir.h"

namespace {

// Every format ends its lines with CR LF, so expected day-block text is joined with this.
const std::string kCrLf = "\r\n";

class ExportTest : public ::testing::Test {
protected:
    // Always writes to out.txt in the temporary directory and expects ExportSeries to succeed. It
    // returns the file's bytes as a string, so a failed export shows both as a failed expectation
    // and as a mismatch.
    std::string Export(int type, const IExportWindow& window, const CGraphSeries& series, int32_t firstTime,
                       int32_t firstIndex, int32_t count)
    {
        const std::string path = dir / "out.txt";
        EXPECT_TRUE(ExportSeries(type, path, window, series, firstTime, firstIndex, count, settings));
        const std::vector<uint8_t> bytes = dir.ReadBytes("out.txt");
        return std::string(bytes.begin(), bytes.end());
    }
    // The first time is derived from the index so the two always agree: index 2 gives 23:15 plus
    // 1800 s, which is 23:45. The default of index 0 and count 6 covers every site sample.
    std::string ExportSite(int type, int32_t firstIndex = 0, int32_t count = 6)
    {
        return Export(type, window, *site, k2315 + 900 * firstIndex, firstIndex, count);
    }

    TempDir dir;
    FakeSiteNames names;
    // Zone and location titles come from FakeSiteNames; a test may change a setting such as
    // dateOrder before exporting.
    ExportSettings settings{0, 4, 3, &names};
    std::unique_ptr<CGraphSeries> site = MakeSiteSeries();
    // The visible range runs eight quarters, from 23:00 to 01:00, which covers all six site
    // samples.
    CExportWindowValues window = WindowOf({site.get()}, k2300, k2300 + 8 * 900);
};

TEST_F(ExportTest, ColumnsShowDisplayValuesAndLeaveHiddenSamplesEmpty)
{
    // Display value is stored times 2 plus 0.5, in the series' %.2f format: 12.5 gives 25.50 and
    // -1.5 gives -2.50. The flagged 7.0 at 00:15 is hidden, so its field stays empty.
    EXPECT_EQ(ExportSite(exportColumns),
              "DATE     TIME         DATA\r\n"
              "----     ----         ----\r\n"
              "14/06/05 23:15:00    25.50\r\n"
              "14/06/05 23:30:00    -2.50\r\n"
              "14/06/05 23:45:00    0.50\r\n"
              "15/06/05 00:00:00    7.00\r\n"
              "15/06/05 00:15:00    \r\n"
              "15/06/05 00:30:00    20.50\r\n");
}

TEST_F(ExportTest, CsvHasTheFieldsOfTheColumns)
{
    // Index 1 with count 4 covers 23:30 to 00:15. CSV writes no header and keeps the empty field
    // of the hidden sample.
    EXPECT_EQ(ExportSite(exportCsv, 1, 4),
              "14/06/05,23:30:00,-2.50\r\n"
              "14/06/05,23:45:00,0.50\r\n"
              "15/06/05,00:00:00,7.00\r\n"
              "15/06/05,00:15:00,\r\n");
}

TEST_F(ExportTest, RawColumnsWriteTheLoggerCounts)
{
    // Writes rawI16 entries 2 to 4 (0, 32, 70) instead of values, with spaces between the date and
    // time parts.
    EXPECT_EQ(ExportSite(exportRawColumns, 2, 3),
              "DATE     TIME         DATA\r\n"
              "----     ----         ----\r\n"
              "14 06 05 23 45 00    0\r\n"
              "15 06 05 00 00 00    32\r\n"
              "15 06 05 00 15 00    70\r\n");
}

// Loading fills a missing or flagged sample with the next one; the raw columns still write the
// count its file holds there.
TEST_F(ExportTest, RawColumnsWriteTheFilesCountsUnderFilledSamples)
{
    using namespace handlaid;
    const struct {
        const char* what;
        uint8_t code;
        Bytes samples;
        const char* rows;
    } cases[] = {
        {"16-bit", kCode16, I16s({10, 20, -30, 40, 50}),
         "01 03 25 00 15 00    10\r\n01 03 25 00 30 00    20\r\n01 03 25 00 45 00    -30\r\n"
         "01 03 25 01 00 00    40\r\n01 03 25 01 15 00    50\r\n"},
        {"32-bit", kCode32, I32s({100000, 2, -70000, 4, 5}),
         "01 03 25 00 15 00    100000\r\n01 03 25 00 30 00    2\r\n01 03 25 00 45 00    -70000\r\n"
         "01 03 25 01 00 00    4\r\n01 03 25 01 15 00    5\r\n"},
    };
    // Each case writes five samples at 16 or 32 bits. The 32-bit case holds 100000 and -70000,
    // which are outside the 16-bit range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir files;
        CGraphSeries series(seriesTime, SeriesSettings{});
        // 00:45 flagged bad, 01:00 missing.
        series.Channel().dataPath = WriteChannel(files, c.code, c.samples, 5, I16s({0, 0, 2, 1, 0}));
        ASSERT_EQ(series.LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
        // The flagged index 2 takes sample 4's value once loaded, so the -30 expected in the 00:45
        // row can only come from the file's counts.
        ASSERT_EQ(series.Values().values[2], series.Values().values[4]) << "the flagged samples are drawn filled";
        const CExportWindowValues shown = WindowOf({&series}, kFirstSample - 900, kFirstSample + 5 * 900);
        EXPECT_EQ(Export(exportRawColumns, shown, series, kFirstSample, 0, 5),
                  std::string("DATE     TIME         DATA\r\n----     ----         ----\r\n") + c.rows);
    }
}

TEST_F(ExportTest, RawColumnsStayEmptyWhereCountsDoNotStandOneToOne)
{
    // With averaging on, one raw count no longer stands for one sample, so the raw field is left
    // empty.
    site->Channel().averagingOn = 1;
    const std::string averaged = ExportSite(exportRawColumns, 0, 1);
    site->Channel().averagingOn = 0;
    site->Channel().rawI16.clear();
    // Only two 32-bit counts exist, so index 2 lies past rawCount and gets an empty field, while
    // -70000 and 5 are written.
    site->Channel().rawI32 = {-70000, 5};
    site->Channel().rawCount = 2;
    const std::string wide = ExportSite(exportRawColumns, 0, 3);
    EXPECT_EQ(averaged, "DATE     TIME         DATA\r\n----     ----         ----\r\n14 06 05 23 15 00    \r\n");
    EXPECT_EQ(wide,
              "DATE     TIME         DATA\r\n----     ----         ----\r\n"
              "14 06 05 23 15 00    -70000\r\n"
              "14 06 05 23 30 00    5\r\n"
              "14 06 05 23 45 00    \r\n");
}

TEST_F(ExportTest, DayBlocksFillBothDaysAroundTheSamples)
{
    // 93 empty quarters before 23:15, then 12.5, -1.5 and 0 times 900; the next day
    // 3.25, 7 and 10 times 900 and 93 empty quarters.
    std::string day1 = "b165 1406105\r\n";
    // A day block is a header line and eight c-lines of twelve six-digit fields, which is 96
    // quarters. Here 999999 marks a quarter with no volume: -1.5 gives 999999, while 0 gives
    // 000000 and 12.5 × 900 gives 011250.
    for (int line = 0; line < 7; ++line) day1 += "c" + Repeat("999999", 12) + kCrLf;
    day1 += "c" + Repeat("999999", 9) + "011250" + "999999" + "000000";
    // Stored values, not display ones, are multiplied by the interval, and the hidden 7.0 still
    // gives 006300.
    std::string day2 = "b166 1506105\r\nc002925006300009000" + Repeat("999999", 9);
    for (int line = 0; line < 7; ++line) day2 += kCrLf + "c" + Repeat("999999", 12);
    EXPECT_EQ(ExportSite(exportDayBlocks), day1 + kCrLf + day2);
}

TEST_F(ExportTest, DayBlocksOfASpanInsideTheSeriesStartAtItsFirstMidnight)
{
    // From 10:00: 40 quarters before, four samples before the span, two in it.
    auto series = MakeSeries(k1000, 900, {1, 2, 3, 4, 5, 6, 7, 8});
    // The window runs from 10:00 to 12:00, and the exported span is indices 4 and 5, at 11:00 and
    // 11:15.
    CExportWindowValues w = WindowOf({series.get()}, k1000, k1000 + 7200);
    std::string expected = "b165 1406105\r\n";
    expected += "c" + Repeat("999999", 12) + kCrLf + "c" + Repeat("999999", 12) + kCrLf;
    // 36 + 8 = 44 empty fields reach 11:00, which is quarter 44 of the day. Then come 5 × 900 and
    // 6 × 900, and only the one day the span touches gets a block.
    expected += "c" + Repeat("999999", 12) + kCrLf + "c" + Repeat("999999", 8) + "004500" + "005400" + Repeat("999999", 2);
    for (int line = 0; line < 4; ++line) expected += kCrLf + "c" + Repeat("999999", 12);
    EXPECT_EQ(Export(exportDayBlocks, w, *series, k1000 + 4 * 900, 4, 2), expected);
}

TEST_F(ExportTest, DayBlocksWriteNoVolumeForNegativeOrNonFiniteValuesOrNoInterval)
{
    // The samples fall at 23:45, 00:00, 00:15 and 00:30. The negative one lands on day 1, which
    // leaves that day all empty.
    auto series = MakeSeries(k2300 + 2700, 900, {-0.5f, std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<float>::quiet_NaN(), 1e6f});
    std::string expected = "b165 1406105";
    for (int line = 0; line < 8; ++line) expected += kCrLf + "c" + Repeat("999999", 12);
    // Infinity and NaN give 999999. 1e6 × 900 = 900000000 is written with nine digits, wider than
    // the six-digit field.
    expected += "\r\nb166 1506105\r\nc999999999999900000000" + Repeat("999999", 9);
    for (int line = 0; line < 7; ++line) expected += kCrLf + "c" + Repeat("999999", 12);
    EXPECT_EQ(Export(exportDayBlocks, window, *series, series->Values().start, 0, 4), expected);
    // With no interval no volume is formed, and the file stays empty.
    series->Values().interval = 0;
    EXPECT_EQ(Export(exportDayBlocks, window, *series, series->Values().start, 0, 4), "");
}

TEST_F(ExportTest, F2RecordsWriteEverySampleAndEndWithoutLineEnd)
{
    // F2 writes the display value of every sample, the hidden 00:15 one included (7 × 2 + 0.5 =
    // 14.50), with channel 2 on each row.
    EXPECT_EQ(ExportSite(exportF2),
              "#F2\r\n"
              " 2, 14//06//05, 23:15:00, 25.50\r\n"
              " 2, 14//06//05, 23:30:00, -2.50\r\n"
              " 2, 14//06//05, 23:45:00, 0.50\r\n"
              " 2, 15//06//05, 00:00:00, 7.00\r\n"
              " 2, 15//06//05, 00:15:00, 14.50\r\n"
              " 2, 15//06//05, 00:30:00, 20.50\r\n"
              "#R");
}

TEST_F(ExportTest, WesnetNamesTheZoneAndLocation)
{
    // The site code splits into zone ZONE and location 123, each followed by its name from
    // FakeSiteNames. Channel 2 matches the .02D of the data path, and the 900 s interval reads 15
    // min. Stored values are written with three decimals, ignoring both the scaling and the hidden
    // flag.
    EXPECT_EQ(ExportSite(exportWesnet),
              "'text','Title:Morvex binary to WESNET ASCII data conversion.'\r\n"
              "'text','Zone: (ZONE) North Zone'\r\n"
              "'text','Location: (123) High Street'\r\n"
              "'text','Comment:Inlet main'\r\n"
              "'ch2',2,'flow','l/s'\r\n"
              "'time',14:06:05,23:15,15,'min',6\r\n"
              "12.500\r\n-1.500\r\n0.000\r\n3.250\r\n7.000\r\n10.000\r\n");
}

TEST_F(ExportTest, SliWritesStoredValuesInTheSeriesFormat)
{
    // SLI writes stored values in the series' own %.2f format, and index 3 starts the time line at
    // 00:00 on 15/06/05.
    EXPECT_EQ(ExportSite(exportSli, 3, 3),
              "\"text\",\"Title:Morvex binary to SLI ASCII data conversion.\"\r\n"
              "\"text\",\"Zone: (ZONE) North Zone\"\r\n"
              "\"text\",\"Location: (123) High Street\"\r\n"
              "\"ch\", 2,\"Flow\",\"l/s\"\r\n"
              "\"time\",15/06/05,00:00, 15 ,\"min\", 3\r\n"
              "3.25\r\n7.00\r\n10.00\r\n");
}

TEST_F(ExportTest, SiteLinesEndAtTheCodeWhenTheDatabasesLackIt)
{
    // FakeSiteNames knows neither WEST nor WEST456, so both lines end after the bracketed code,
    // and pressure units read m.
    site->Channel().siteCode = "WEST456";
    site->Channel().category.SetCode(categoryPressure);
    EXPECT_EQ(ExportSite(exportSli, 0, 0),
              "\"text\",\"Title:Morvex binary to SLI ASCII data conversion.\"\r\n"
              "\"text\",\"Zone: (WEST)\"\r\n"
              "\"text\",\"Location: (456)\"\r\n"
              "\"ch\", 2,\"Pressure\",\"m\"\r\n"
              "\"time\",14/06/05,23:15, 15 ,\"min\", 0\r\n");
}

TEST_F(ExportTest, DerivedDataWriteChannelOneAndACleanedName)
{
    // sampleKind 3 marks derived data: the zone and location lines are dropped and channel 1 is
    // written.
    site->Channel().sampleKind = 3;
    site->Values().name = "Sum 'A'\r\n\"B\"";
    site->Channel().category.SetCode(categoryPressure);
    // WESNET removes the single quotes and the CR LF from the name but keeps the double quotes.
    // SLI below does the reverse and adds a fixed generated-data comment.
    EXPECT_EQ(ExportSite(exportWesnet, 0, 1),
              "'text','Title:Morvex binary to WESNET ASCII data conversion.'\r\n"
              "'text','Comment:Sum A\"B\"'\r\n"
              "'ch1',1,'pressure','m'\r\n"
              "'time',14:06:05,23:15,15,'min',1\r\n"
              "12.500\r\n");
    EXPECT_EQ(ExportSite(exportSli, 0, 1),
              "\"text\",\"Title:Morvex binary to SLI ASCII data conversion.\"\r\n"
              "\"text\",\"Comment:Morvex Generated Data\"\r\n"
              "\"text\",\"Comment:Sum 'A'B\"\r\n"
              "\"ch\", 1,\"Pressure\",\"m\"\r\n"
              "\"time\",14/06/05,23:15, 15 ,\"min\", 1\r\n"
              "12.50\r\n");
    // For derived data, LPMS drops the site, logger and notes lines and names the pressure units
    // Metres Head.
    EXPECT_EQ(ExportSite(exportLpms, 0, 1),
              "Morvex Software data file\r\n"
              "DataType:   ,Pressure,Units:   ,Metres Head\r\n"
              "Date:  ,14/06/05,Start Time:   ,23:15\r\n"
              "Meas Int:   ,15Min,No Of Readings: ,1\r\n"
              "Date,Time:,Pressure,\r\n"
              "14/06/05,23:15:00,12.5\r\n");
}

TEST_F(ExportTest, OnlyIntegerSamplesWithALoggerPathAndSiteCodeCountAsReadFromFiles)
{
    // The fixture site qualifies, and changing only the code, or only the path, each stops it from
    // qualifying.
    EXPECT_TRUE(IsReadFromFiles(*site));
    site->Channel().siteCode = "ZONE12";
    EXPECT_FALSE(IsReadFromFiles(*site));
    site->Channel().siteCode = "ZONE123";
    site->Channel().dataPath = "L0001001.02";
    EXPECT_FALSE(IsReadFromFiles(*site));
    // With this path the exported channel number is 1, not 2.
    EXPECT_EQ(ExportChannelNumber(*site), 1);
}

TEST_F(ExportTest, LpmsTrimsZerosOfTheStoredValues)
{
    // LPMS writes stored values with trailing zeros trimmed, and the hidden 7 is included.
    EXPECT_EQ(ExportSite(exportLpms),
              "Morvex Software data file\r\n"
              "Site:   High Street\r\n"
              "Logger_ID:   ,ZONE123,Ch:   ,2\r\n"
              "Operator Notes:,\r\n"
              "DataType:   ,Flow,Units:   ,Litres/Second\r\n"
              "Date:  ,14/06/05,Start Time:   ,23:15\r\n"
              "Meas Int:   ,15Min,No Of Readings: ,6\r\n"
              "Date,Time:,Flow,\r\n"
              "14/06/05,23:15:00,12.5\r\n"
              "14/06/05,23:30:00,-1.5\r\n"
              "14/06/05,23:45:00,0\r\n"
              "15/06/05,00:00:00,3.25\r\n"
              "15/06/05,00:15:00,7\r\n"
              "15/06/05,00:30:00,10\r\n");
    // Needed digits are kept, so 12.05 stays 12.05, while a bare fraction of zero goes, so 12.0
    // gives 12.
    const std::pair<float, const char*> cases[] = {{12.5f, "12.5"}, {12.0f, "12"}, {12.05f, "12.05"},
                                                   {0.0f, "0"}, {-1.5f, "-1.5"}, {100.0f, "100"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(TrimLpmsValue(value), text) << value;
}

TEST_F(ExportTest, DailyMinimumCountsOnlyWholeDaysAndTheFirstMinimum)
{
    // 10:00 on day 1 to 09:45 on day 3: only day 2 is whole; its minimum -3.5 stands at
    // 06:00 and again at 18:00.
    std::vector<float> values(192);
    // The baseline runs from 50 to 56, so it never undercuts the planted minima.
    for (size_t k = 0; k < values.size(); ++k) values[k] = 50.0f + float(k % 7);
    values[10] = -9.0f;
    values[80] = -3.5f;
    values[128] = -3.5f;
    auto series = MakeSeries(k1000, 900, values);
    // 192 quarters from 10:00 end at 09:45 on day 3, so only 15 June is whole. Index 80 is 10:00 +
    // 20 h, which is 06:00, and the equal -3.5 at index 128 (18:00) is not reported.
    EXPECT_EQ(Export(exportDailyMinimum, window, *series, k1000, 0, 192), "15/06/05,06:00:00, -3.500\r\n");
    // From midnight both days are whole; on day 1 -9 at 02:30 stays below the later -3.5.
    settings.dateOrder = dateOrderYmd4;
    // firstTime overrides the series' start. Starting 36000 s earlier puts index 80 at 20:00 on
    // day 1 and index 128 at 08:00 on day 2. The ymd4 date order writes the four-digit year first.
    EXPECT_EQ(Export(exportDailyMinimum, window, *series, k1000 - 36000, 0, 192),
              "2005/06/14,02:30:00, -9.000\r\n2005/06/15,08:00:00, -3.500\r\n");
}

TEST_F(ExportTest, MultiGraphHasAColumnPerUnmaskedGraphOfTheActiveInterval)
{
    auto second = MakeSeries(k2315 + 900, 900, {1, 2, 3});
    auto minutes = MakeSeries(k2315, 60, {4, 5, 6});
    auto masked = MakeSeries(k2315, 900, {7, 8, 9});
    // The minutes series has a 60 s interval, unlike the active site's 900 s, and slot 3 is
    // masked, so only two columns appear.
    CExportWindowValues w = WindowOf({site.get(), second.get(), minutes.get(), masked.get()}, k2300, k2300 + 8 * 900);
    w.graphSlots[3].masked = true;
    // Rows follow the active series' samples even with a count of 0. The second series starts at
    // 23:30 and writes 0 where it has no sample and %.1f values elsewhere, while the site's hidden
    // 00:15 cell stays blank.
    EXPECT_EQ(Export(exportMultiGraph, w, *site, 0, 0, 0),
              "DATE     TIME       Graph 1      Graph 2      \r\n"
              "14/06/05 23:15:00   25.50        0            \r\n"
              "14/06/05 23:30:00   -2.50        1.0          \r\n"
              "14/06/05 23:45:00   0.50         2.0          \r\n"
              "15/06/05 00:00:00   7.00         3.0          \r\n"
              "15/06/05 00:15:00                0            \r\n"
              "15/06/05 00:30:00   20.50        0            \r\n");
}

TEST_F(ExportTest, HighRateWindowsShowHundredthsAfterABlank)
{
    auto series = MakeHighRateSeries();
    CExportWindowValues w = WindowOf({series.get()}, 0, 125);
    // X axis mode 1 counts X in hundredths from baseTime: index 4 is 100 hundredths after
    // 23:59:59, which is 00:00:00 on 15 June.
    w.xAxisMode = 1;
    w.baseTime = k235959;
    EXPECT_EQ(Export(exportColumns, w, *series, 0, 0, 5),
              "DATE     TIME           DATA\r\n"
              "----     ----           ----\r\n"
              "14/06/05 23:59:59 00    1.5\r\n"
              "14/06/05 23:59:59 25    2.5\r\n"
              "14/06/05 23:59:59 50    3.5\r\n"
              "14/06/05 23:59:59 75    4.5\r\n"
              "15/06/05 00:00:00 00    5.5\r\n");
    // firstTime 50 with index 2 gives 23:59:59 50.
    EXPECT_EQ(Export(exportCsv, w, *series, 50, 2, 2),
              "14/06/05,23:59:59 50,3.5\r\n"
              "14/06/05,23:59:59 75,4.5\r\n");
    EXPECT_EQ(Export(exportMultiGraph, w, *series, 0, 0, 0),
              "DATE     TIME         Graph 1      \r\n"
              "14/06/05 23:59:59 00   1.5          \r\n"
              "14/06/05 23:59:59 25   2.5          \r\n"
              "14/06/05 23:59:59 50   3.5          \r\n"
              "14/06/05 23:59:59 75   4.5          \r\n"
              "15/06/05 00:00:00 00   5.5          \r\n");
}

TEST_F(ExportTest, ACountOfZeroWritesOnlyTheHeaders)
{
    const std::pair<int, std::string> cases[] = {
        {exportColumns, "DATE     TIME         DATA\r\n----     ----         ----\r\n"},
        {exportRawColumns, "DATE     TIME         DATA\r\n----     ----         ----\r\n"},
        {exportDayBlocks, ""},
        {exportF2, "#F2\r\n#R"},
        {exportWesnet, "'text','Title:Morvex binary to WESNET ASCII data conversion.'\r\n"
                       "'text','Zone: (ZONE) North Zone'\r\n'text','Location: (123) High Street'\r\n"
                       "'text','Comment:Inlet main'\r\n'ch2',2,'flow','l/s'\r\n'time',14:06:05,23:15,15,'min',0\r\n"},
        {exportDailyMinimum, ""},
        {exportLpms, "Morvex Software data file\r\nSite:   High Street\r\nLogger_ID:   ,ZONE123,Ch:   ,2\r\n"
                     "Operator Notes:,\r\nDataType:   ,Flow,Units:   ,Litres/Second\r\n"
                     "Date:  ,14/06/05,Start Time:   ,23:15\r\nMeas Int:   ,15Min,No Of Readings: ,0\r\n"
                     "Date,Time:,Flow,\r\n"},
        {exportCsv, ""},
        {10, ""},
        {-1, ""},
    };
    // Types 10 and -1 name no format, yet the helper still expects success and an empty file.
    // Formats whose headers carry the count write 0 there.
    for (const auto& [type, expected] : cases) EXPECT_EQ(ExportSite(type, 0, 0), expected) << type;
}

TEST_F(ExportTest, ASpanBeyondTheValuesIsCutToThem)
{
    // Index 4 with count 10 is cut to indices 4 and 5, and index -2 with count 3 is cut to index 0
    // alone.
    EXPECT_EQ(ExportSite(exportCsv, 4, 10), "15/06/05,00:15:00,\r\n15/06/05,00:30:00,20.50\r\n");
    EXPECT_EQ(Export(exportCsv, window, *site, k2315 - 1800, -2, 3), "14/06/05,23:15:00,25.50\r\n");
}

TEST_F(ExportTest, AFileThatCannotBeCreatedGivesFalse)
{
    // A plain file named plain makes plain/out.csv impossible to create, just as a path under a
    // missing directory is.
    dir.WriteBytes("plain", {'x'});
    EXPECT_FALSE(ExportSeries(exportCsv, dir / "missing/out.csv", window, *site, k2315, 0, 6, settings));
    EXPECT_FALSE(ExportSeries(exportCsv, dir / "plain/out.csv", window, *site, k2315, 0, 6, settings));
}

TEST_F(ExportTest, AWriteFailingHalfwayLeavesTheOldFileWhole)
{
    dir.WriteBytes("out.csv", {'o', 'l', 'd'});
    std::vector<float> values(20000, 1.0f);
    auto series = MakeSeries(k1000, 60, values);
    // Files of this process may not grow past 64 KiB while the limit stands.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // 20000 CSV rows of about 25 bytes each pass 64 KiB long before the end.
    limited.rlim_cur = 65536;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = ExportSeries(exportCsv, dir / "out.csv", window, *series, k1000, 0, 20000, settings);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.ReadBytes("out.csv"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // A single entry shows that no temporary or partial file remains beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ExportTest, AnExportReplacesAnOldFile)
{
    dir.WriteBytes("out.txt", std::vector<uint8_t>(5000, 'x'));
    // The 5000-byte old file is replaced whole, so no trailing x survives after the 25-byte
    // output.
    EXPECT_EQ(ExportSite(exportCsv, 5, 1), "15/06/05,00:30:00,20.50\r\n");
}

TEST(ExportTypeNames, ComeFromTheWordsAndTwoLiterals)
{
    CWordTable table;
    // Type 0 reads word 898 and type 7 reads word 905 from the loaded table. Types 8 and 9 are
    // fixed literals, and other types give null.
    table.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    EXPECT_STREQ(GetExportTypeName(table, 0), table.GetText(898));
    EXPECT_STREQ(GetExportTypeName(table, 7), table.GetText(905));
    EXPECT_STREQ(GetExportTypeName(table, 8), "LPMS");
    EXPECT_STREQ(GetExportTypeName(table, 9), "CSV");
    EXPECT_EQ(GetExportTypeName(table, 10), nullptr);
    EXPECT_EQ(GetExportTypeName(table, -1), nullptr);
}

TEST(SliFileName, IsAnEightThreeNameOfLettersSiteAndDate)
{
    ChannelSetup channel;
    channel.siteCode = "ZONE123";
    const int32_t june15 = k2315 + 3600;
    // The name is built from the letters A and W, the 123 of ZONE123 and date digits for 00:15 on
    // 15/06/05.
    EXPECT_EQ(BuildSliFileName(exportSli, channel, june15, 'A', 'W'), "AW123150.605");
    channel.siteCode = "Z1";
    // A code too short to supply three characters gives underscores, and a WESNET type gets no
    // name.
    EXPECT_EQ(BuildSliFileName(exportSli, channel, june15, 'A', 'W'), "AW___150.605");
    EXPECT_EQ(BuildSliFileName(exportWesnet, channel, june15, 'A', 'W'), std::nullopt);
}

}  // namespace
