#include "datastore/time/DstTable.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <ostream>
#include <vector>

#include "support/ScopedTimeZone.h"

bool operator==(const DstChange& a, const DstChange& b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year && a.minutes == b.minutes;
}
std::ostream& operator<<(std::ostream& out, const DstChange& c)
{
    return out << "{" << c.day << ", " << c.month << ", " << c.year << ", " << c.minutes << "}";
}

namespace {

// The changes as asking the zone about 01:00 local time of every day scanned (1 January 1971
// to 31 December 2037, without 29 February) finds them.
std::vector<DstChange> ChangesDayByDay()
{
    constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto oneOClock = [](int year, int month, int day, int isDst, bool& inDst) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 1;
        t.tm_isdst = isDst;
        const time_t result = std::mktime(&t);
        inDst = t.tm_isdst > 0;
        return result;
    };
    std::vector<DstChange> changes;
    std::optional<bool> previous;
    for (int year = CDstTable::kFirstYear; year <= CDstTable::kLastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= kMonthLength[month - 1]; ++day) {
                bool inDst = false;
                const time_t withZone = oneOClock(year, month, day, -1, inDst);
                if (previous && inDst != *previous) {
                    bool ignored = false;
                    const int32_t minutes = inDst ? int32_t((oneOClock(year, month, day, 0, ignored) - withZone) / 60) : 0;
                    changes.push_back({day, month, year, minutes});
                }
                previous = inDst;
            }
    return changes;
}

// The first change of the year into (or out of) daylight saving.
std::optional<DstChange> FirstChange(const CDstTable& table, int year, bool intoDst)
{
    for (const DstChange& c : table.Entries())
        if (c.year == year && (c.minutes != 0) == intoDst) return c;
    return std::nullopt;
}

TEST(DstTable, BuiltInDatesAreTheDaysAfterTheLastSundays)
{
    ScopedTimeZone zone("UTC");
    const CDstTable table;
    const auto& e = table.Entries();
    EXPECT_EQ(e[0], (DstChange{29, 3, 1971, 60}));
    EXPECT_EQ(e[1], (DstChange{1, 11, 1971, 0}));  // last Sunday on 31 October
    EXPECT_EQ(e[6], (DstChange{1, 4, 1974, 60}));  // last Sunday on 31 March
    EXPECT_EQ(e[97], (DstChange{28, 10, 2019, 0}));
    EXPECT_EQ(e[132], (DstChange{30, 3, 2037, 60}));
    EXPECT_EQ(e[133], (DstChange{26, 10, 2037, 0}));
    EXPECT_EQ(e[134], DstChange{});
}

TEST(DstTable, ZonesWithoutDaylightSavingKeepTheBuiltInDates)
{
    for (const char* name : {"UTC", "Asia/Kolkata", "Asia/Tokyo"}) {
        ScopedTimeZone zone(name);
        const CDstTable table;
        CDstTable builtIn = table;
        builtIn.Build();
        EXPECT_EQ(table.Entries(), builtIn.Entries()) << name;
        EXPECT_EQ(table.Entries()[0], (DstChange{29, 3, 1971, 60})) << name;
    }
}

TEST(DstTable, ScanFindsTheFirstDayWhoseOneOClockIsInTheNewState)
{
    const struct {
        const char* zone;
        int year;
        DstChange into;
        DstChange outOf;
    } cases[] = {
        // Clocks change at 02:00 or 03:00, so 01:00 of the change day is still in the old state.
        {"Europe/Paris", 2019, {1, 4, 2019, 60}, {28, 10, 2019, 0}},
        {"America/New_York", 2019, {11, 3, 2019, 60}, {4, 11, 2019, 0}},
        {"Australia/Adelaide", 2019, {7, 10, 2019, 60}, {8, 4, 2019, 0}},
        {"Australia/Lord_Howe", 2019, {7, 10, 2019, 30}, {8, 4, 2019, 0}},  // half-hour shift
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        const CDstTable table;
        EXPECT_EQ(FirstChange(table, c.year, true), c.into) << c.zone;
        EXPECT_EQ(FirstChange(table, c.year, false), c.outOf) << c.zone;
    }
}

// Zones that change at midnight, by two hours, backwards in winter, twice in a summer, skip
// a day or change often: the table holds every change that asking about each day finds.
TEST(DstTable, TheScanFindsEveryChangeThatAskingAboutEachDayFinds)
{
    for (const char* name : {"Europe/London", "America/Havana", "Africa/Casablanca", "Africa/Cairo", "Asia/Tehran",
                             "America/Sao_Paulo", "Europe/Dublin", "Antarctica/Troll", "Pacific/Apia", "Asia/Gaza",
                             "Australia/Lord_Howe", "XST-1XDT,M2.5.0/0,M10.5.0/3"}) {
        ScopedTimeZone zone(name);
        const std::vector<DstChange> expected = ChangesDayByDay();
        const CDstTable table;
        CDstTable builtIn = table;
        builtIn.Build();
        const auto& entries = table.Entries();
        for (size_t k = 0; k < size_t(CDstTable::kEntryCount); ++k) {
            const DstChange want = k < expected.size() ? expected[k] : builtIn.Entries()[k];
            ASSERT_EQ(entries[k], want) << name << " entry " << k;
        }
    }
}

TEST(DstTable, ChangeOn29FebruaryIsFoundOn1March)
{
    // Summer time from 00:00 on the last Sunday of February; 29 February 2004 was a Sunday.
    ScopedTimeZone zone("XST-1XDT,M2.5.0/0,M10.5.0/3");
    const CDstTable table;
    EXPECT_EQ(FirstChange(table, 2004, true), (DstChange{1, 3, 2004, 60}));
    EXPECT_EQ(FirstChange(table, 2005, true), (DstChange{27, 2, 2005, 60}));
}

}  // namespace
