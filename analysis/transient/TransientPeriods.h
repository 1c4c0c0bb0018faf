#pragma once
// The calendar periods in which a high-rate file too long to show whole is offered: from the
// first reading to the end of its month's period, then whole periods of 1, 2, 4 or 12 months
// by the reading interval.
#include <cstdint>
#include <string>
#include <vector>

struct TransientPeriod {
    int32_t firstReading = 0;  // index from the file's first reading
    int32_t start = 0;         // seconds
};

// Months per period for an interval in hundredths: 10 -> 2, 20 -> 4, 100 -> 12, else 1.
int MonthsPerPeriod(int32_t interval);
// The periods of a file; none for an interval of 0 or less.
std::vector<TransientPeriod> BuildTransientPeriods(int32_t firstTime, int32_t interval, int32_t readingCount);
// The last second of period i.
int32_t PeriodLastSecond(const std::vector<TransientPeriod>& periods, size_t i, int32_t firstTime, int32_t interval,
                         int32_t readingCount);
// The readings of period i.
int32_t PeriodReadingCount(const std::vector<TransientPeriod>& periods, size_t i, int32_t readingCount);
// "start - end" in the date order.
std::string PeriodText(const std::vector<TransientPeriod>& periods, size_t i, int32_t firstTime, int32_t interval,
                       int32_t readingCount, int dateOrder);
