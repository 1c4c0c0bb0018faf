#include "datastore/time/DstTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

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

TEST(DstTable, ChangeOn29FebruaryIsFoundOn1March)
{
    // Summer time from 00:00 on the last Sunday of February; 29 February 2004 was a Sunday.
    ScopedTimeZone zone("XST-1XDT,M2.5.0/0,M10.5.0/3");
    const CDstTable table;
    EXPECT_EQ(FirstChange(table, 2004, true), (DstChange{1, 3, 2004, 60}));
    EXPECT_EQ(FirstChange(table, 2005, true), (DstChange{27, 2, 2005, 60}));
}

}  // namespace
