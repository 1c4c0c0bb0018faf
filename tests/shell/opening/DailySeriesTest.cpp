/*
 * Tests BuildDailySeries, which turns one sampled series into up to eight pieces, one for each
 * show-set bit, in bit order. Each piece gets its own file name ending, type code, start and
 * interval. Daily pieces start one day before the first midnight and step a day at a time; the
 * plain (0x08) and running-total (0x80) pieces keep the sample grid. The last test covers the name
 * helpers, ReplaceNameEnding with ShowSetLetters and FunctionCodeFromFileName.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/opening/DailySeries.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kSixHours = 21600;
constexpr int32_t kMidnight = 10 * kDay;

// There are eight six-hourly samples from midnight, so exactly two full days; their day sums are
// 1+5+3+2 = 11 and 4+0+6+2 = 12.
DailySeriesInput TwoDays(uint8_t showSet, uint16_t typeCode)
{
    DailySeriesInput in;
    in.fileName = "/data/FUNCTION/FNHILL001.00D";
    in.start = kMidnight;
    in.interval = kSixHours;
    in.values = {1, 5, 3, 2, 4, 0, 6, 2};
    in.showSet = showSet;
    in.typeCode = typeCode;
    return in;
}

TEST(DailySeriesTest, EachBitGivesItsSeriesInBitOrder)
{
    std::vector<DailySeriesPiece> pieces = BuildDailySeries(TwoDays(0xFF, 7));
    struct Expected {
        uint8_t bit;
        const char* fileName;
        uint16_t typeCode;
        int32_t start, interval;
        size_t count;
        bool userUnit, statisticOption;
    } expected[] = {
        {0x01, "/data/FUNCTION/FNHILL001.MNT", 7, kMidnight - kDay, kDay, 2, true, true},
        {0x02, "/data/FUNCTION/FNHILL001.MXT", 7, kMidnight - kDay, kDay, 2, true, true},
        {0x04, "/data/FUNCTION/FNHILL001.AVT", 7, kMidnight - kDay, kDay, 2, true, true},
        {0x08, "/data/FUNCTION/FNHILL001.00T", 7, kMidnight, kSixHours, 8, true, false},
        {0x10, "/data/FUNCTION/FNHILL001.TNT", 20, kMidnight - kDay, kDay, 2, false, true},
        {0x20, "/data/FUNCTION/FNHILL001.TMT", 20, kMidnight - kDay, kDay, 2, false, true},
        {0x40, "/data/FUNCTION/FNHILL001.TOT", 7, kMidnight - kDay, kDay, 2, false, true},
        {0x80, "/data/FUNCTION/FNHILL001.SUM", 7, kMidnight, kSixHours, 8, false, false},
    };
    // The sizes must match before the loop indexes expected[] by the piece's position.
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(expected[i].fileName);
        EXPECT_EQ(pieces[i].bit, expected[i].bit);
        EXPECT_EQ(pieces[i].fileName, expected[i].fileName);
        EXPECT_EQ(pieces[i].typeCode, expected[i].typeCode);
        EXPECT_EQ(pieces[i].start, expected[i].start);
        EXPECT_EQ(pieces[i].interval, expected[i].interval);
        EXPECT_EQ(pieces[i].values.size(), expected[i].count);
        EXPECT_EQ(pieces[i].status.size(), expected[i].count);
        EXPECT_EQ(pieces[i].takesUserUnit, expected[i].userUnit);
        EXPECT_EQ(pieces[i].carriesStatisticOption, expected[i].statisticOption);
    }
    // The 0x40 piece holds day totals: 11 and 12.
    EXPECT_EQ(pieces[6].values, (std::vector<float>{11, 12}));
    // The running total keeps adding across midnight: 1, 6, 9, 11, 15, 15, 21, 23.
    EXPECT_EQ(pieces[7].values, (std::vector<float>{1, 6, 9, 11, 15, 15, 21, 23}));
}

TEST(DailySeriesTest, FlowTotalsBecomeVolumes)
{
    // Type code 2 is the case where both totals switch to code 23 and are multiplied by the
    // interval.
    std::vector<DailySeriesPiece> pieces = BuildDailySeries(TwoDays(0x40 | 0x80 | 0x04, 2));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].typeCode, 2);  // the mean stays a flow
    // The means are 11 / 4 = 2.75 and 12 / 4 = 3.
    EXPECT_EQ(pieces[0].values, (std::vector<float>{2.75f, 3.0f}));
    EXPECT_EQ(pieces[1].typeCode, 23);
    // Each day total times 21600 s: 11 × 21600 and 12 × 21600.
    EXPECT_EQ(pieces[1].values, (std::vector<float>{11.0f * kSixHours, 12.0f * kSixHours}));
    EXPECT_EQ(pieces[2].typeCode, 23);
    // The running total ends at 23 × 21600.
    EXPECT_EQ(pieces[2].values.back(), 23.0f * kSixHours);
}

TEST(DailySeriesTest, RunningTotalStaysLevelOutsideTheWindow)
{
    DailySeriesInput in = TwoDays(0x80, 7);
    in.window = {true, 6 * 3600, 18 * 3600};  // samples beginning at 12:00 and 18:00
    std::vector<DailySeriesPiece> pieces = BuildDailySeries(in);
    ASSERT_EQ(pieces.size(), 1u);
    // Only the 12:00 and 18:00 samples add; the others hold the total level: day 0 gives 0, 0, 3,
    // 5, and day 1 adds 6 and 2 to reach 11 and 13.
    EXPECT_EQ(pieces[0].values, (std::vector<float>{0, 0, 3, 5, 5, 5, 11, 13}));
}

TEST(DailySeriesTest, UnderTwoDaysOnlyThePlainAndRunningSeries)
{
    DailySeriesInput in = TwoDays(0xFF, 7);
    // With seven samples the second day is incomplete, so no daily piece is built; only the
    // grid-based pieces remain.
    in.values.pop_back();
    std::vector<DailySeriesPiece> pieces = BuildDailySeries(in);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].bit, 0x08);
    EXPECT_EQ(pieces[1].bit, 0x80);
}

TEST(DailySeriesTest, NoIntervalBuildsNothing)
{
    DailySeriesInput in = TwoDays(0xFF, 7);
    in.interval = 0;
    // Zero and negative intervals both yield no pieces at all.
    EXPECT_TRUE(BuildDailySeries(in).empty());
    in.interval = -kSixHours;
    EXPECT_TRUE(BuildDailySeries(in).empty());
}

TEST(DailySeriesTest, FileNameEndingsAndCodes)
{
    struct Case {
        std::string fileName;
        std::string mean, plain, code;
    } cases[] = {
        {"/data/FUNCTION/FNHILL001.00D", "/data/FUNCTION/FNHILL001.AVT", "/data/FUNCTION/FNHILL001.00T", "HILL"},
        {"FNHILL001.00D", "FNHILL001.AVT", "FNHILL001.00T", "HILL"},
        {"", "", "", ""},
        // Short file-name parts are left alone, whatever the folder holds.
        {"/data/FUNCTION.LONGER/ab", "/data/FUNCTION.LONGER/ab", "/data/FUNCTION.LONGER/aT", ""},
        {"/data.folder/", "/data.folder/", "/data.folder/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // ".00D" becomes ".AVT" for the mean and ".00T" for the plain piece; the code is the part
        // between "FN" and the trailing digits.
        EXPECT_EQ(ReplaceNameEnding(c.fileName, ShowSetLetters(0x04)), c.mean);
        EXPECT_EQ(ReplaceNameEnding(c.fileName, ShowSetLetters(0x08)), c.plain);
        EXPECT_EQ(FunctionCodeFromFileName(c.fileName), c.code);
    }
}

}  // namespace
