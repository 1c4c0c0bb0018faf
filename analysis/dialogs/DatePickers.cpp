/*
 * Moves counts of seconds and logger time stamps into date-time pickers and reads the shown date
 * and time back. Every setter goes through SetPicker, which switches the picker to UTC and widens
 * its range before the value goes in. Every getter reads through Shown, which treats the displayed
 * fields as UTC, so the same wall-clock values come out that went in. The dialog helpers find a
 * picker by object name and do nothing, or give the no-picker result, when none is found.
 */
#include "analysis/dialogs/DatePickers.h"

#include <QDateTimeEdit>

#include "datastore/time/TimeStamp.h"

namespace {

// Ten days in seconds, 10 × 86,400.
constexpr int32_t kTenDays = 864000;

void SetPicker(QDateTimeEdit* picker, const QDate& date, const QTime& time, bool timeFormat)
{
    // An invalid date or time leaves the picker untouched, which is how a day the month does not
    // hold, such as 31 April, is ignored.
    if (!picker || !date.isValid() || !time.isValid()) return;
    picker->setTimeSpec(Qt::UTC);
    // The picker built its range in local time, and a time-only format pins it to one
    // day: rebuild it in UTC before the value goes in, and pin it to the value's day.
    picker->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    picker->setDateTime(QDateTime(date, time, Qt::UTC));
    // The full date set above stays in the picker, hidden behind the time-only format.
    if (timeFormat) {
        picker->setCalendarPopup(false);
        picker->setDisplayFormat("HH:mm:ss");
    }
}

QDateTime Shown(const QDateTimeEdit* picker)
{
    QDateTime shown = picker->dateTime();
    // The shown fields are the wall-clock time, whatever time zone the picker was left in.
    return QDateTime(shown.date(), shown.time(), Qt::UTC);
}

QDateTimeEdit* Picker(const QWidget* dialog, const char* name)
{
    return dialog ? dialog->findChild<QDateTimeEdit*>(name) : nullptr;
}

}  // namespace

void GetPickerDate(const QDateTimeEdit* picker, uint8_t& day, uint8_t& month, uint8_t& year)
{
    if (!picker) {
        day = 1;
        month = 1;
        year = 100;
        return;
    }
    const QDate date = Shown(picker).date();
    day = uint8_t(date.day());
    month = uint8_t(date.month());
    // Years count from 1900, so 2024 gives 124.
    year = uint8_t(date.year() - 1900);
}

void SetPickerFromSeconds(int32_t seconds, QDateTimeEdit* picker, bool timeFormat)
{
    // A bare time of day of 3600 becomes 867,600, which is 01:00 on 11 January 1970.
    if (seconds <= kTenDays - 1) seconds += kTenDays;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    SetPicker(picker, t.date(), t.time(), timeFormat);
}

void SetPickerFromTimeStamp(LoggerTimeStamp& stamp, QDateTimeEdit* picker, bool timeFormat)
{
    if (stamp.month == 0 || stamp.month > 12) stamp.month = 1;
    if (stamp.day == 0 || stamp.day > 31) stamp.day = 1;
    // Two-digit years pivot at 50: 49 gives 2049 and 50 gives 1950.
    int year = stamp.year >= 50 ? 1900 + stamp.year : 2000 + stamp.year;
    QDate date(year, stamp.month, stamp.day);
    if (year < 1970 || year > 3000) date = QDate(2000, 1, 1);
    // The top bit of the seconds byte is masked off before the time is built.
    SetPicker(picker, date, QTime(stamp.hours, stamp.minutes, stamp.seconds & 0x7F), timeFormat);
}

int32_t GetPickerTimeOfDay(const QDateTimeEdit* picker)
{
    if (!picker) return 0;
    const QTime t = Shown(picker).time();
    // For example, 13:05:09 gives 46,800 + 300 + 9 = 47,109.
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

int32_t GetPickerDaySeconds(const QDateTimeEdit* picker)
{
    uint8_t day = 0, month = 0, year = 0;
    GetPickerDate(picker, day, month, year);
    // Takes the years-since-1900 form from GetPickerDate, so without a picker it passes day 1,
    // month 1, year 100.
    return DateToSeconds(year, month, day);
}

void SetDlgItemPickerSeconds(int32_t seconds, QWidget* dialog, const char* name, bool timeFormat)
{
    if (QDateTimeEdit* picker = Picker(dialog, name)) SetPickerFromSeconds(seconds, picker, timeFormat);
}

int32_t GetDlgItemPickerTimeOfDay(const QWidget* dialog, const char* name)
{
    return GetPickerTimeOfDay(Picker(dialog, name));
}

int32_t GetDlgItemPickerDaySeconds(const QWidget* dialog, const char* name)
{
    return GetPickerDaySeconds(Picker(dialog, name));
}
