#pragma once
// The periods a graph can be summarised over, which of them a sample interval offers, and
// where each period ends on the clock.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CWordTable;

struct SummaryPeriod {
    int code = 0;
    int number = 1;      // shown before the word
    int word = 0;
    int32_t length = 0;  // seconds; 0 for the calendar month
};

constexpr int kSummarySecond = 0;
constexpr int kSummaryWeek = 11;
constexpr int kSummaryMonth = 12;

std::span<const SummaryPeriod> SummaryPeriodTable();
// "1 Hour", "15 Minutes": the period's number and word.
std::string SummaryPeriodText(const SummaryPeriod& period, const CWordTable& words);

// The interval a period must exceed: the series' interval in seconds, or for high-rate data
// its interval in hundredths divided by 100.
int32_t ComparedSummaryInterval(int32_t interval, bool highRate);
// The codes offered for that interval, in code order: every period longer than the interval,
// and the month for intervals up to 2,678,399 s.
std::vector<int> OfferedSummaryPeriods(int32_t comparedInterval);
// The wanted code when it is offered, else the first offered one; -1 when none is.
int ChooseSummaryPeriod(const std::vector<int>& offered, int wanted);

// The first end of a period at or after the time: a whole number of periods after a midnight
// for codes 0 to 10, a Sunday midnight for the week, the midnight of a month's first day for
// the month. A period holds the samples whose time lies in (end - length, end].
int64_t FirstSummaryPeriodEnd(int code, int64_t time);
// The end of the period after the one ending at `end`.
int64_t NextSummaryPeriodEnd(int code, int64_t end);
