/*
 * Turns a seconds count into a Farsi date text by finding its Gregorian "dd/mm/yyyy" form among
 * pairs read from farsi.csv. The table is process-wide and counted by use. LoadFarsiTable reads
 * the file only when the count goes up from 0, and ReleaseFarsiTable clears the pairs when the
 * count comes back to 0. FormatFarsiDate loads the table itself when the count is 0. The enabled
 * flag is stored next to the table, but the formatter does not read it.
 */
#include "datastore/time/FarsiDates.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/time/TimeStamp.h"

namespace {

// A longer line is cut to this length before its spaces are removed, so a pair far into a long
// line is lost.
constexpr size_t kMaxLineLength = 254;
constexpr const char* kNoFarsiDate = "../../....";

struct FarsiTable {
    // Spaces, CR and LF are stripped, and the first comma splits a line, so any later commas stay
    // in the Farsi text.
    std::vector<std::pair<std::string, std::string>> pairs;  // Gregorian "dd/mm/yyyy", Farsi text
    // A load that finds no file still raises this count, so the file is not read again until every
    // load has been released.
    int useCount = 0;
    bool enabled = false;
};

// Process-wide because every date text of every layer follows the one calendar the
// configuration chooses, and the date formatter is called far below the configuration.
FarsiTable& CalendarTable()
{
    static FarsiTable table;
    return table;
}

void ReadFarsiFile(std::vector<std::pair<std::string, std::string>>& pairs)
{
    CSafeStdioFile file;
    if (!file.Open(ResolveExistingPath("farsi.csv"), modeRead | shareDenyNone | typeText)) return;
    std::string line;
    while (file.ReadString(line)) {
        if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
        std::string packed;
        for (char c : line)
            if (c != ' ' && c != '\r' && c != '\n') packed += c;
        const size_t comma = packed.find(',');
        // Lines with no comma are skipped and add no pair.
        if (comma == std::string::npos) continue;
        pairs.emplace_back(packed.substr(0, comma), packed.substr(comma + 1));
    }
}

}  // namespace

void EnableFarsiDates() { CalendarTable().enabled = true; }
void DisableFarsiDates() { CalendarTable().enabled = false; }
bool FarsiDatesEnabled() { return CalendarTable().enabled; }

void LoadFarsiTable()
{
    // The post-increment means only the call that finds the count at 0 reads the file.
    if (CalendarTable().useCount++ == 0) ReadFarsiFile(CalendarTable().pairs);
}

void ReleaseFarsiTable()
{
    // A release with no load behind it is ignored, which keeps the count from going below 0.
    if (CalendarTable().useCount == 0) return;
    if (--CalendarTable().useCount == 0) CalendarTable().pairs.clear();
}

int FormatFarsiDate(int32_t seconds, std::string& text)
{
    // This load is counted like any other, so the table stays in memory until a ReleaseFarsiTable
    // brings the count back to 0.
    if (CalendarTable().useCount == 0) LoadFarsiTable();
    int day = 0, month = 0, year = 0;
    const int weekday = SecondsToDate(seconds, day, month, year);
    char gregorian[32];
    // The year comes back as years since 1900. For example, seconds 0 gives 1, 1, 70, which is
    // "01/01/1970" with weekday 4.
    std::snprintf(gregorian, sizeof gregorian, "%02d/%02d/%04d", day, month, year + 1900);
    text = kNoFarsiDate;
    // The scan is linear, and the first matching pair wins when a date appears twice.
    for (const auto& [date, farsi] : CalendarTable().pairs) {
        if (date == gregorian) {
            text = farsi;
            break;
        }
    }
    return weekday;
}
