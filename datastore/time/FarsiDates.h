#pragma once
// Farsi (Persian calendar) date texts, looked up by Gregorian date in "farsi.csv" in the
// current folder. The table and the on/off flag are process-wide.
#include <cstdint>
#include <string>

void EnableFarsiDates();
void DisableFarsiDates();
bool FarsiDatesEnabled();

// Counted: the first load reads "farsi.csv", the last release frees the table.
void LoadFarsiTable();
void ReleaseFarsiTable();

// The Farsi text of the date of the count, or "../../...." when the table has none;
// loads the table on first use. Returns the weekday (0 Sunday to 6).
int FormatFarsiDate(int32_t seconds, std::string& text);
