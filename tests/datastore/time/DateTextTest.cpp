/*
 * Checks date and time text under every zone in kTestTimeZones: formatting in six date orders,
 * parsing digit groups back, round trips, and time-of-day parsing. The day names come from word
 * numbers 308 to 314 of the word table. Farsi dates come from farsi.csv in the current folder,
 * held in a table that is loaded on first use and kept until its last release. The same expected
 * seconds hold in every zone.
 */
#include "datastore/time/DateText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "datastore/time/FarsiDates.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace {

// Midnight UTC on 30 October 2011, which is day 15277 × 86400.
constexpr int32_t k30Oct2011 = 1319932800;

class DateTextInZone : public ::testing::TestWithParam<const char*> {
protected:
    // Sets the process time zone to the test parameter for the whole test run.
    ScopedTimeZone zone_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, DateTextInZone, ::testing::ValuesIn(kTestTimeZones));

TEST_P(DateTextInZone, FormatsTheSixDateOrders)
{
    const struct {
        int year, month, day, order;
        const char* text;
    } cases[] = {
        {2011, 10, 30, 0, "30/10/11"},   {2011, 10, 30, 1, "10/30/11"},   {2011, 10, 30, 2, "11/10/30"},
        {2011, 10, 30, 3, "30/10/2011"}, {2011, 10, 30, 4, "10/30/2011"}, {2011, 10, 30, 5, "2011/10/30"},
        {2011, 10, 30, 6, "30/10/2011"}, {2011, 10, 30, -1, "30/10/2011"},  // other orders: day/month/yyyy
        {11, 10, 30, 5, "2011/10/30"},   {99, 1, 2, 3, "02/01/1999"},     {5, 1, 2, 0, "02/01/05"},
        {1999, 12, 31, 2, "99/12/31"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatDate(c.year, c.month, c.day, text, c.order);
        EXPECT_EQ(text, c.text) << c.year << " order " << c.order;
    }

    std::string text;
    // 45045 seconds is 12:30:45.
    EXPECT_EQ(FormatDateText(k30Oct2011 + 45045, text, 4), 0);
    EXPECT_EQ(text, "10/30/2011");
    EXPECT_EQ(FormatTimeOfDay(k30Oct2011 + 45045, text), 0);
    EXPECT_EQ(text, "12:30:45");
    // A negative time prints as midnight.
    FormatTimeOfDay(-7, text);
    EXPECT_EQ(text, "00:00:00");
}

TEST_P(DateTextInZone, ParsesDigitGroupsInTheOrdersLayout)
{
    const struct {
        const char* text;
        int order;
        int32_t seconds;
    } cases[] = {
        {"30/10/11", 0, k30Oct2011},
        {"10/30/2011", 4, k30Oct2011},
        {"10-30-11", 1, k30Oct2011},
        {"2011.10.30", 5, k30Oct2011},
        {"11 10 30", 2, k30Oct2011},
        {"30/10/2011 12:00", 3, k30Oct2011},  // a fourth group is not read
        {"30/10/11", 9, k30Oct2011},
        {"0000000030/10/11", 0, k30Oct2011 - 27 * 86400},  // only nine digits count: day 3
        {"30", 0, 946512000},                  // missing month and year are 0: 30 Dec 1999
        {"", 0, 943920000},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text, c.order), c.seconds) << c.text;
}

TEST_P(DateTextInZone, EveryOrderReadsBackWhatItWrites)
{
    for (int order = 0; order <= 5; ++order) {
        // Each step adds 97 days and 3601 seconds, so the time of day keeps changing. Parsing
        // gives midnight, which is why the expected value drops seconds % 86400.
        for (int64_t seconds = 31536000; seconds < INT32_MAX; seconds += 86400 * 97 + 3601) {
            std::string text;
            FormatDateText(int32_t(seconds), text, order);
            ASSERT_EQ(ParseDateText(text, order), seconds - seconds % 86400) << text << " order " << order;
        }
    }
}

TEST(ParseTimeText, ReadsTwoDigitFieldsWithinTheText)
{
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"12:30:45", 45045}, {"23.59.59", 86399}, {"12:30", 45000}, {"1", 36000}, {"", 0}, {"ab:cd:ef", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimeText(c.text), c.seconds) << c.text;
}

TEST(DayNames, ComeFromTheWordTable)
{
    CDateTimeUtil util;
    const CWordTable empty;
    // An empty table gives the "(***)" placeholder.
    EXPECT_STREQ(util.GetDayAbbrev(empty, 1, true), "(***)");

    CWordTable table;
    table.Load({{"none", 0, 320}});
    const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // Monday is stored at word 308, while GetDayName counts from 0 for Sunday, so Sunday comes
    // from word 314. Indexes 7 and -1 give null, and the abbreviation is three letters, in
    // brackets when the flag is true.
    for (int i = 0; i < 7; ++i) table.SetText(names[i], std::strlen(names[i]), 308 + i);
    EXPECT_STREQ(GetDayName(table, 0), "Sunday");
    EXPECT_STREQ(GetDayName(table, 1), "Monday");
    EXPECT_STREQ(GetDayName(table, 6), "Saturday");
    EXPECT_EQ(GetDayName(table, 7), nullptr);
    EXPECT_EQ(GetDayName(table, -1), nullptr);
    EXPECT_STREQ(util.GetDayAbbrev(table, 3, true), "(Wed)");
    EXPECT_STREQ(util.GetDayAbbrev(table, 0, false), "Sun");
}

class FarsiDatesTest : public ::testing::Test {
protected:
    // farsi.csv is looked up in the current folder, so each test switches into a temporary folder.
    // The destructor turns Farsi dates off and switches back.
    FarsiDatesTest() : oldCurrent_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
    ~FarsiDatesTest() override
    {
        DisableFarsiDates();
        std::filesystem::current_path(oldCurrent_);
    }
    void WriteFarsiFile(const std::string& text) const
    {
        folder_.WriteBytes("farsi.csv", std::vector<uint8_t>(text.begin(), text.end()));
    }

    std::filesystem::path oldCurrent_;
    TempDir folder_;
};

TEST_F(FarsiDatesTest, DateTextsComeFromTheTable)
{
    // The line without a comma is skipped, and spaces around the fields are trimmed. Everything
    // after the first comma is the text, so 1 November gives "a,b". A date with no line prints as
    // "../../....".
    WriteFarsiFile("30/10/2011,1390/08/08\r\nno comma here\r\n 31 / 10 / 2011 , 1390/08/09 \r\n01/11/2011,a,b\r\n");
    EnableFarsiDates();
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {k30Oct2011 + 3600, "1390/08/08"},
        {k30Oct2011 + 86400, "1390/08/09"},
        {k30Oct2011 + 2 * 86400, "a,b"},
        {k30Oct2011 + 3 * 86400, "../../...."},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatDateText(c.seconds, text, 0);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
    std::string text;
    EXPECT_EQ(FormatFarsiDate(k30Oct2011, text), 0);
    DisableFarsiDates();
    FormatDateText(k30Oct2011, text, 0);
    EXPECT_EQ(text, "30/10/11");
    ReleaseFarsiTable();
}

TEST_F(FarsiDatesTest, TableIsReadOnceUntilTheLastRelease)
{
    std::string text;
    FormatFarsiDate(k30Oct2011, text);
    EXPECT_EQ(text, "../../....") << "no farsi.csv";
    WriteFarsiFile("30/10/2011,first\n");
    LoadFarsiTable();  // second user: not read again
    FormatFarsiDate(k30Oct2011, text);
    EXPECT_EQ(text, "../../....");
    // After the second release the table is gone, so the next FormatFarsiDate reads farsi.csv
    // afresh and finds "first".
    ReleaseFarsiTable();
    ReleaseFarsiTable();
    FormatFarsiDate(k30Oct2011, text);
    EXPECT_EQ(text, "first");
    ReleaseFarsiTable();
    ReleaseFarsiTable();  // one too many does no harm
}

}  // namespace
