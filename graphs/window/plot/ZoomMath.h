#pragma once
// Pixels to times and values, zoom ranges, period zooms and the scroll-bar arithmetic of a
// graph window.
#include <cstdint>

struct SeriesValues;

// The visible X range and the plot columns it is drawn over.
struct XView {
    int32_t visibleStart = 0;
    int32_t visibleEnd = 0;
    int plotLeft = 0;
    int plotRight = 0;
};

// The X of pixel column x; with snap and a series, the time of the sample at or before it
// (toward the start before the first).
int32_t TimeAtX(int x, bool snap, const XView& view, const SeriesValues* active);
// The X position of a time, as series and grid are drawn: plot left + (t - start) * W / span.
double XOfTime(int64_t t, const XView& view);

// The value above the visible minimum at row y (taken as a signed 16-bit value).
float ValueAtY(int y, int plotTop, int plotBottom, float visibleMinimum, float visibleMaximum);

// The sample nearest a time: index and its value; false when the time lies outside the
// series or the sample has no value.
bool SampleAtTime(const SeriesValues& values, int32_t time, float& value, int& index);

// Moves x1 down, and with both x2 up, to whole steps from midnight of x1's date (the 1st of
// its month for spans over 31 days); spans of 5 or less stay.
void AlignZoomRange(int32_t& x1, int32_t& x2, bool both);

enum ZoomPeriod : int { periodLastDay, periodLast7Days, periodLast28Days, periodLastWeek, periodLastMonth };
// The range a period zoom shows for data ending at dataEnd.
void PeriodZoomRange(int period, int32_t dataEnd, int32_t& from, int32_t& to);

// A scroll bar in the platform's terms: range minimum .. maximum for the thumb's top,
// pageStep the thumb's length.
struct ScrollBarState {
    bool shown = false;
    int minimum = 0;
    int maximum = 0;
    int pageStep = 1;
    int value = 0;
    bool operator==(const ScrollBarState&) const = default;
};

// The horizontal bar in X tick steps; base position and base start are what scrolling
// counts from. Hidden while everything is shown or without a step.
struct HorizontalBar {
    ScrollBarState bar;
    int basePosition = 0;
    int32_t baseStart = 0;
};
HorizontalBar MakeHorizontalBar(int32_t fullStart, int32_t fullEnd, int32_t visibleStart, int32_t visibleEnd,
                                int64_t step);
// The visible start after scrolling to position q, the span kept inside the full extent.
int32_t HorizontalScrollStart(const HorizontalBar& bar, int q, int64_t step, int32_t fullStart, int32_t fullEnd,
                              int64_t visibleSpan);

// The vertical bar in tick steps of the active axis, top showing the highest values. The
// Part's bar maximum (before the page) is kept for scrolling.
struct VerticalBar {
    ScrollBarState bar;
    int barMaximum = 0;
};
VerticalBar MakeVerticalBar(float fullMinimum, float fullMaximum, float visibleMinimum, float visibleMaximum,
                            float step);
// The visible minimum of an axis after scrolling to position q: full minimum + (maximum - q)
// steps, its span kept inside the full range.
float VerticalScrollMinimum(int barMaximum, int q, float step, float fullMinimum, float fullMaximum, float span);
