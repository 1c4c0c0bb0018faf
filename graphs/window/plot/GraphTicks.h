#pragma once
// Tick steps of the X and Y axes, the tick-label format and the padding of Y ranges.
#include <cstdint>
#include <string>
#include <vector>

enum XAxisMode : int { xAxisTime = 0, xAxisHighRate = 1, xAxisValue = 2, xAxisXY = 3 };

struct XTicks {
    int64_t step = 0;          // X units; 0: no ticks
    double pixelsPerTick = 0;  // W / (T / step)
};

// The X tick step for a visible span T on a plot W pixels wide with characters charW wide.
XTicks ComputeXTicks(int xAxisMode, int64_t span, int plotWidth, int charW);

// Step and scale of a display span for about n ticks; the step is (step / scale) units.
// step 0 when the span is zero or not finite.
struct YStep {
    int32_t step = 0;
    double scale = 1;
    double Value() const { return step / scale; }
};
// withDoubling: the span is doubled up to 500 before the step is chosen (Y axes); the
// value labels of the X axis leave that out.
YStep ComputeYStep(double displaySpan, int n, bool withDoubling = true);

// The values at which the value X axis of a span left .. right puts its labels, at most most of
// them: the label interval is the Y tick step (without the doubling) for about maxLabels labels,
// and the labels stand on its whole multiples. With a sample step above 0 (point labels) the
// interval is a whole number of sample steps, counted from origin, so each label names a point.
std::vector<double> ValueXTickValues(double left, double right, int maxLabels, double origin, double sampleStep,
                                     size_t most);

// The "%.Nf" (or "%.4e") format of tick labels for a display step: decimals for every digit of
// the step, so each label names its tick, one more on an axis not active. Wide enough for low
// and high; returns the label width in characters, within minWidth .. maxWidth.
int TickLabelFormat(double step, double low, double high, bool activeSlot, int minWidth, int maxWidth,
                    std::string& format);

// Widens a range with equal ends by 1, 2, 4, ... each way; an auto-scaled range then gets
// 10 % padding, a minimum that was >= 0 not taken below 0, and zero in the range (includeZero)
// or a negative maximum raised to 0.
void PadRange(float& minimum, float& maximum, bool autoScale, bool includeZero);

// "%.3f"-style formatting with a checked format of one double conversion.
std::string FormatNumber(const std::string& format, double value);
