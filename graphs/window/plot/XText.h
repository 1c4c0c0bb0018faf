#pragma once
// The texts of X positions: times of day, dates and weekdays, high-rate times, value-X
// labels and sample spans.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

struct SeriesValues;

// The date text of a time; returns its weekday (0 Sunday to 6).
using DateTextFormatter = std::function<int(int32_t time, std::string& text)>;

// The label texts of x in the X unit of the mode; returns the weekday, or -1 for value X,
// a negative x or no active series (then nothing is written). baseTime is the second from
// which high-rate X counts hundredths.
int FormatXLabel(int xAxisMode, int32_t x, int32_t baseTime, const SeriesValues* active,
                 const DateTextFormatter& formatDate, std::string& timeText, std::string& dateText);

// Where the samples of a value-X series stand: sample k (the X position k of the value modes)
// at X minimum + k * step. A series with point labels holds count categories of one step each
// over X minimum .. X maximum (bands: 0 .. N); any other has its first and last sample at X
// minimum and X maximum (frequency classes, the extremes of X-Y points). A step that comes out
// 0 or not finite is 1.
double ValueXStep(const SeriesValues& values);

// The X value at position x, and the position of an X value.
double ValueXAt(const SeriesValues& values, double x);
double ValuePositionOf(const SeriesValues& values, double value);

// The point labels of the sample nearest an X value when the value lies within half a step of
// it; null without point labels or outside the samples.
const std::pair<std::string, std::string>* PointLabelsAt(const SeriesValues& values, double value);

// The length of n samples of the series: a time of day, in the high-rate mode with
// hundredths, in the value modes the X distance. Empty without a series.
std::string FormatSpanText(int xAxisMode, const SeriesValues* values, int64_t samples);
