#pragma once
// The texts of X positions: times of day, dates and weekdays, high-rate times, value-X
// labels and sample spans.
#include <cstdint>
#include <functional>
#include <string>

struct SeriesValues;

// The date text of a time; returns its weekday (0 Sunday to 6).
using DateTextFormatter = std::function<int(int32_t time, std::string& text)>;

// The label texts of x in the X unit of the mode; returns the weekday, or -1 for value X,
// a negative x or no active series (then nothing is written). baseTime is the second from
// which high-rate X counts hundredths.
int FormatXLabel(int xAxisMode, int32_t x, int32_t baseTime, const SeriesValues* active,
                 const DateTextFormatter& formatDate, std::string& timeText, std::string& dateText);

// The X value of position x in the value modes: X minimum + (X maximum - X minimum) / count * x.
double ValueXAt(const SeriesValues& values, double x);

// The length of n samples of the series: a time of day, in the high-rate mode with
// hundredths, in the value modes the X distance. Empty without a series.
std::string FormatSpanText(int xAxisMode, const SeriesValues* values, int64_t samples);
