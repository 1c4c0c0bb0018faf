#pragma once
// Date-time pickers set from and read into counts of seconds and logger time stamps. The
// pickers run in UTC, so a count shows as the wall-clock date and time it stands for, with
// no daylight-saving gap or shift.
#include <cstdint>

class QDateTimeEdit;
class QWidget;
struct LoggerTimeStamp;

// The shown date: day, month (1-12) and years since 1900; 1, 1, 100 without a picker.
void GetPickerDate(const QDateTimeEdit* picker, uint8_t& day, uint8_t& month, uint8_t& year);
// Counts of 863,999 or less are taken ten days on (a time of day lands on 11 January 1970).
// With timeFormat the picker shows the time of day with up-down buttons.
void SetPickerFromSeconds(int32_t seconds, QDateTimeEdit* picker, bool timeFormat);
// A month of 0 or above 12 and a day of 0 or above 31 become 1, in the stamp too; a year
// outside 1970 to 3000 shows 1 January 2000. A date the month does not hold leaves the
// picker as it was.
void SetPickerFromTimeStamp(LoggerTimeStamp& stamp, QDateTimeEdit* picker, bool timeFormat);
// Seconds of the shown time of day; 0 without a picker.
int32_t GetPickerTimeOfDay(const QDateTimeEdit* picker);
// Midnight of the shown date.
int32_t GetPickerDaySeconds(const QDateTimeEdit* picker);

// The same on the dialog's picker of that object name, when it has one.
void SetDlgItemPickerSeconds(int32_t seconds, QWidget* dialog, const char* name, bool timeFormat);
int32_t GetDlgItemPickerTimeOfDay(const QWidget* dialog, const char* name);
int32_t GetDlgItemPickerDaySeconds(const QWidget* dialog, const char* name);
