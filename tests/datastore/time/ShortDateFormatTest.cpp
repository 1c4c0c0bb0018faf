/*
 * Checks how a sample short date is read as one of six field orders, which strftime pattern each
 * order maps to, and what the C library's short date looks like under the C locale. Every sample
 * is 30 October 2011, whose day, month and year values all differ, so where each value sits
 * decides the order.
 */
#include "datastore/time/ShortDateFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(DateOrderFromSample, SixShortFormatsGiveTheirOrders)
{
    // Orders 0 to 2 have a two-digit year and 3 to 5 a four-digit one. The separator character
    // does not change the result.
    const std::pair<const char*, int> cases[] = {
        {"30/10/11", 0},   {"10/30/11", 1},   {"11/10/30", 2},  {"30/10/2011", 3}, {"10/30/2011", 4},
        {"2011-10-30", 5}, {"30.10.2011", 3}, {"10-30-2011", 4}, {"11.10.30", 2},  {"2011/10/30", 5},
    };
    for (const auto& [sample, order] : cases) EXPECT_EQ(DateOrderFromSample(sample), order) << sample;
}

TEST(DateOrderFromSample, MonthNamesStandWhereTheirFirstLetterStands)
{
    // Samples with no digits at all fall back to order 3.
    const std::pair<const char*, int> cases[] = {
        {"30-Oct-2011", 3}, {"Oct 30, 2011", 4}, {"30 oct. 11", 0}, {"2011 Oct 30", 5},
        {"\xc3\xa9t\xc3\xa9 30 2011", 4},  // a name in non-ASCII letters
        {"", 3}, {"no date", 3},
    };
    for (const auto& [sample, order] : cases) EXPECT_EQ(DateOrderFromSample(sample), order) << sample;
}

TEST(DateOrderPattern, EveryOrderAndTheFallback)
{
    // Orders outside 0 to 5 get the same pattern as order 3.
    const std::pair<int, const char*> cases[] = {{0, "%d/%m/%y"}, {1, "%m/%d/%y"}, {2, "%y/%m/%d"}, {3, "%d/%m/%Y"},
                                                 {4, "%m/%d/%Y"}, {5, "%Y/%m/%d"}, {6, "%d/%m/%Y"}, {200, "%d/%m/%Y"}};
    for (const auto& [order, pattern] : cases) EXPECT_STREQ(DateOrderPattern(order), pattern) << order;
}

TEST(FormatShortDateWithCLibrary, CLocaleGivesMonthDayYear)
{
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may reuse the storage that getenv's pointer refers to.
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(FormatShortDateWithCLibrary(2011, 10, 30), "10/30/11");
    EXPECT_EQ(DateOrderFromSample(FormatShortDateWithCLibrary(2011, 10, 30)), 1);
    if (saved) setenv("LC_ALL", keep.c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
