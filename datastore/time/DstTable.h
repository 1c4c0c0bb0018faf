#pragma once
// The default daylight-saving change dates of the settings: built-in dates for 1971-2037
// (summer time from the day after the last Sunday of March to the day after the last Sunday
// of October), overwritten by the changes that the workstation's own time zone makes.
#include <array>
#include <cstdint>

struct DstChange {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t minutes = 0;  // offset from this day on: 60 while daylight saving is in force, else 0
};

class CDstTable {
public:
    static constexpr int kFirstYear = 1971;
    static constexpr int kLastYear = 2037;
    static constexpr int kEntryCount = 144;
    static constexpr int kBuiltInCount = 2 * (kLastYear - kFirstYear + 1);

    // Built-in dates, then the local zone's changes over them.
    CDstTable();

    // The built-in dates in entries 0-133.
    void Build();

    const std::array<DstChange, kEntryCount>& Entries() const { return entries_; }

private:
    // Writes the local zone's change days from entry 0 on: each day whose 01:00 local time
    // first lies in the new state.
    void ScanLocalZone();

    std::array<DstChange, kEntryCount> entries_{};
};
