/*
 * Holds the thirteen summary periods in one table whose index equals each period's code, and works
 * out where their ends fall in seconds since 1970-01-01. OfferedSummaryPeriods and
 * ChooseSummaryPeriod pick a code for a series' interval. The summary walk then takes the first
 * end from FirstSummaryPeriodEnd and steps from end to end with NextSummaryPeriodEnd.
 */
#include "analysis/summary/SummaryPeriods.h"

#include <algorithm>
#include <array>

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int64_t kDay = 86'400;
// One second under 31 days (31 × 86,400 = 2,678,400), so the month is offered for any interval
// shorter than the longest month.
constexpr int32_t kLongestMonthlyInterval = 2'678'399;

// Each row is code, number, word and length in seconds. FirstSummaryPeriodEnd and
// NextSummaryPeriodEnd index the table by code, so the rows must stay in code order.
constexpr std::array<SummaryPeriod, 13> kPeriods = {{
    {0, 1, 1435, 1},
    {1, 15, 1298, 15},
    {2, 30, 1298, 30},
    {3, 1, 1436, 60},
    {4, 15, 1299, 900},
    {5, 30, 1299, 1'800},
    {6, 1, 1437, 3'600},
    {7, 3, 1300, 10'800},
    {8, 6, 1300, 21'600},
    {9, 12, 1300, 43'200},
    {10, 1, 1301, 86'400},
    {11, 1, 1438, 604'800},
    {12, 1, 1439, 0},
}};

// Divides rounding toward minus infinity: -7 / 2 gives -3 - 1 = -4, where plain division gives -3.
// CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Day of the month (1 to 31) of a count of days since 1970-01-01.
int DayOfMonth(int64_t days)
{
    const int64_t z = days + 719'468;
    const int64_t era = FloorDiv(z, 146'097);
    const int64_t doe = z - era * 146'097;
    const int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    return int(doy - (153 * mp + 2) / 5 + 1);
}

// 0 Sunday to 6 Saturday; 1970-01-01 was a Thursday.
int Weekday(int64_t days) { return int(((days + 4) % 7 + 7) % 7); }

}  // namespace

std::span<const SummaryPeriod> SummaryPeriodTable() { return kPeriods; }

std::string SummaryPeriodText(const SummaryPeriod& period, const CWordTable& words)
{
    return std::to_string(period.number) + " " + words.GetText(period.word);
}

int32_t ComparedSummaryInterval(int32_t interval, bool highRate) { return highRate ? interval / 100 : interval; }

std::vector<int> OfferedSummaryPeriods(int32_t comparedInterval)
{
    std::vector<int> offered;
    for (const SummaryPeriod& period : kPeriods) {
        const bool offer =
            period.code == kSummaryMonth ? comparedInterval <= kLongestMonthlyInterval : comparedInterval < period.length;
        if (offer) offered.push_back(period.code);
    }
    return offered;
}

int ChooseSummaryPeriod(const std::vector<int>& offered, int wanted)
{
    if (std::find(offered.begin(), offered.end(), wanted) != offered.end()) return wanted;
    return offered.empty() ? -1 : offered.front();
}

int64_t FirstSummaryPeriodEnd(int code, int64_t time)
{
    if (code < kSummaryWeek) {
        const int64_t length = kPeriods[size_t(std::clamp(code, 0, kSummaryWeek - 1))].length;
        return CeilDiv(time, length) * length;
    }
    int64_t days = CeilDiv(time, kDay);
    if (code == kSummaryWeek) {
        // Moves forward to the next Sunday: day 0 is a Thursday (4), so 3 days are added.
        days += (7 - Weekday(days)) % 7;
    } else {
        while (DayOfMonth(days) != 1) ++days;
    }
    return days * kDay;
}

int64_t NextSummaryPeriodEnd(int code, int64_t end)
{
    if (code != kSummaryMonth) return end + kPeriods[size_t(std::clamp(code, 0, kSummaryWeek))].length;
    // A day is added so that a first of the month that `end` already is cannot come back as the
    // next end.
    return FirstSummaryPeriodEnd(kSummaryMonth, end + kDay);
}
