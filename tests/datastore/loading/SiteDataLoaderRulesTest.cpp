/*
 * Checks the static rules of CSiteDataLoader and the sample conversions it uses, with plain inputs
 * and hand-worked outputs and no files. The rules cover which data kinds are tried and in what
 * order, the span a period choice stands for and which headers overlap a span. They also cover how
 * loaded values combine, how gaps are filled and listed, and how raw counts convert to values and
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "datastore/channels/SampleConversion.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/time/TimeStamp.h"

namespace {

TEST(SiteDataLoaderRulesTest, KindsAreTriedInTheOrderAMUI)
{
    const CSiteDataLoader loader(kDataKindI | kDataKindM | kDataKindA);
    EXPECT_EQ(loader.CountKinds(), 3);
    EXPECT_EQ(loader.GetKindLetter(0), 'A');
    EXPECT_EQ(loader.GetKindLetter(1), 'M');
    EXPECT_EQ(loader.GetKindLetter(2), 'I');
    EXPECT_EQ(loader.GetKindBit(2), kDataKindI);
    EXPECT_EQ(loader.GetKindBit(3), 0);
    EXPECT_EQ(loader.GetKindLetter(3), '\0');
}

// The cases fit this rule: a header overlaps when it starts inside [1000, 2000), or starts earlier
// and ends after 1000. Touching either end alone does not count, but a zero-length header at 1000
// does.
TEST(SiteDataLoaderRulesTest, HeaderOverlapRule)
{
    // Span [1000, 2000].
    struct Case {
        const char* what;
        int64_t hf, hl;
        bool overlaps;
    } cases[] = {
        {"same start", 1000, 1000, true},
        {"starts before, ends inside", 500, 1500, true},
        {"starts before, ends on the span's start", 500, 1000, false},
        {"starts before, ends after", 500, 2500, true},
        {"ends before the span", 100, 900, false},
        {"starts inside", 1500, 2500, true},
        {"starts on the span's end", 2000, 2500, false},
        {"starts after the span", 2100, 2500, false},
        {"inside", 1200, 1800, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSiteDataLoader::HeaderOverlapsSpan(c.hf, c.hl, 1000, 2000), c.overlaps) << c.what;
    }
}

// Each span ends where the current period starts; last month on 15 March runs from 1 February to 1
// March. Years 2026 and 26 give the same span, and January of 2000 steps back to December 99. The
// sentinels −7 and 11/22 show whether first and last were written, since invalid choices must
// return false and leave both alone.
TEST(SiteDataLoaderRulesTest, PeriodSpansByChoice)
{
    const int32_t day = 86400;
    const int32_t today = DateToSeconds(26, 3, 15);
    struct Case {
        const char* what;
        PeriodChoice period;
        int d, m, y;
        int32_t first, last;
    } cases[] = {
        {"yesterday", {0}, 15, 3, 26, today - day, today},
        {"last week", {1}, 15, 3, 2026, today - 7 * day, today},
        {"last month", {2}, 15, 3, 26, DateToSeconds(26, 2, 1), DateToSeconds(26, 3, 1)},
        {"last month in January is December", {2}, 10, 1, 26, DateToSeconds(25, 12, 1), DateToSeconds(26, 1, 1)},
        {"three months", {3}, 15, 3, 26, DateToSeconds(25, 12, 1), DateToSeconds(26, 3, 1)},
        {"six months", {4}, 15, 3, 26, DateToSeconds(25, 9, 1), DateToSeconds(26, 3, 1)},
        {"twelve months", {5}, 15, 3, 26, DateToSeconds(25, 3, 1), DateToSeconds(26, 3, 1)},
        {"year 00 wraps to 99", {2}, 5, 1, 2000, DateToSeconds(99, 12, 1), DateToSeconds(0, 1, 1)},
        {"days to a date", {6, today, 3}, 1, 1, 26, today - 3 * day, today},
        {"explicit", {8, 0, 0, 0, 1234, 5678}, 1, 1, 26, 1234, 5678},
    };
    for (const auto& c : cases) {
        int32_t first = -7, last = -7;
        ASSERT_TRUE(CSiteDataLoader::ComputePeriodSpan(c.period, c.d, c.m, c.y, first, last)) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
    for (uint8_t choice : {7, 9, 0x80}) {
        int32_t first = 11, last = 22;
        EXPECT_FALSE(CSiteDataLoader::ComputePeriodSpan({choice}, 1, 1, 26, first, last));
        EXPECT_EQ(first, 11);
        EXPECT_EQ(last, 22);
    }
}

// Ops 0 to 3 apply v to each output. Ops 5 to 8 apply the step from the previous v and leave
// sample 0: op 5 gives 10 + (0 − 2) = 8, op 8 gives 10 / (5 − 0) = 2. A zero divisor leaves the
// output alone.
TEST(SiteDataLoaderRulesTest, LoadOperations)
{
    const std::vector<float> v{2, 0, 5, 5};
    struct Case {
        uint8_t op;
        std::vector<float> expected;
    } cases[] = {
        {0, {12, 10, 15, 15}}, {1, {8, 10, 5, 5}},   {2, {20, 0, 50, 50}},
        {3, {5, 10, 2, 2}},     // the zero value leaves the output alone
        {5, {10, 8, 15, 10}},  // sample 0 unchanged, then the increments
        {6, {10, 12, 5, 10}},   {7, {10, -20, 50, 0}}, {8, {10, -5, 2, 10}},
        {4, {10, 10, 10, 10}},  {9, {10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        std::vector<float> out(4, 10.0f);
        CSiteDataLoader::ApplyLoadOperation(c.op, 4, out.data(), v.data());
        EXPECT_EQ(out, c.expected) << int(c.op);
    }
}

// With the rule enabled, every missing, flagged or not-loaded sample takes 5. Otherwise it takes
// the next status-0 sample: positions 1 and 2 take 4, position 4 takes 6. Not-loaded becomes
// missing; flagged and missing keep their status.
TEST(SiteDataLoaderRulesTest, FinalFillTakesTheRuleOrTheNextValidValue)
{
    const uint16_t M = kStatusMissing, F = kStatusFlagged, N = kStatusNotLoaded;
    const std::vector<float> loaded{1, 0, 0, 4, 0, 6, 0, 7.5f};
    const std::vector<uint16_t> statusIn{0, M, N, 0, F, 0, N, N};
    {
        std::vector<float> values = loaded;
        std::vector<uint16_t> status = statusIn;
        CSiteDataLoader::FillFromNextValid(8, values.data(), status.data(), {true, 5.0f});
        EXPECT_EQ(values, (std::vector<float>{1, 5, 5, 4, 5, 6, 5, 5}));
        EXPECT_EQ(status, (std::vector<uint16_t>{0, M, M, 0, F, 0, M, M}));
    }
    {
        std::vector<float> values = loaded;
        std::vector<uint16_t> status = statusIn;
        CSiteDataLoader::FillFromNextValid(8, values.data(), status.data(), {false, 5.0f});
        // A run at the very end keeps the last sample's own value.
        EXPECT_EQ(values, (std::vector<float>{1, 4, 4, 4, 6, 6, 7.5f, 7.5f}));
    }
}

// Type 0 divides by the divisor and adds the offset, 250 / 10 + 1 = 26, and RawCountForValue
// inverts it. For type 6, 0.38146974 is 3 × 0.12715658, the factor the type 5 expectation applies
// to the raw count.
TEST(SiteDataLoaderRulesTest, RawConversionsBySensorType)
{
    ChannelConfig plain;
    SetChannelRecordDefaults(plain, 0);
    EXPECT_FLOAT_EQ(ConvertRawSample(250, plain, 10.0f, 1.0f), 26.0f);
    EXPECT_DOUBLE_EQ(RawCountForValue(26.0f, 0, 10.0f, 1.0f), 250.0);
    EXPECT_DOUBLE_EQ(RawCountForValue(-0.25f, 0, 10.0f, 0.0f), -3.0) << "halves away from zero";

    ChannelConfig six;
    SetChannelRecordDefaults(six, 6);
    EXPECT_NEAR(ConvertRawSample(1000, six, 1.0f, 0.0f), 127.15658, 1e-3);
    EXPECT_NEAR(ConvertRawSample(0, six, 1.0f, 3.0f), 0.38146974, 1e-6) << "0 takes the offset";
    EXPECT_DOUBLE_EQ(RawCountForValue(127.15658f, 6, 1.0f, 0.0f), 1000.0);

    ChannelConfig five;
    SetChannelRecordDefaults(five, 5);
    const float o = 500.0f, d = 2.0f;
    const float value = ConvertRawSample(800, five, d, o);
    EXPECT_NEAR(value, 2.0 * (10000000.0 / (500.0 * 500.0) - 10000000.0 / std::pow(800 * 0.12715658, 2)), 1e-3);
    EXPECT_DOUBLE_EQ(RawCountForValue(value, 5, d, o), 800.0);
}

// The type 5 inverse goes through 1e7 / 500² − value / divisor, which value 40 makes 0 and value
// 100 makes negative. Each such case, like a zero divisor, returns 0.
TEST(SiteDataLoaderRulesTest, TypeFiveInverseWithoutARealResultGivesZero)
{
    struct Case {
        const char* what;
        float value, divisor, offset;
    } cases[] = {
        {"divisor 0", 5.0f, 0.0f, 500.0f},
        {"denominator 0", 40.0f, 1.0f, 500.0f},   // 1e7 / 500^2 - 40 / 1
        {"negative radicand", 100.0f, 1.0f, 500.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RawCountForValue(c.value, 5, c.divisor, c.offset), 0.0) << c.what;
    }
}

// An entry equal in every field to one already listed is dropped. A change of kind alone makes a
// new entry, appended after the first.
TEST(SiteDataLoaderRulesTest, GapEntriesAreListedOnce)
{
    GapList list;
    CSiteDataLoader::AddFileEntry(list, "1234567", 100, 200, 3, "Hill Road", kGapMissing);
    CSiteDataLoader::AddFileEntry(list, "1234567", 100, 200, 3, "Hill Road", kGapMissing);
    CSiteDataLoader::AddFileEntry(list, "1234567", 100, 200, 3, "Hill Road", kGapFlagged);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].kind, kGapFlagged);
}

}  // namespace
