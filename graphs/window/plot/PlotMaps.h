#pragma once
// The maps between what a plot shows and its pixels: X positions (times, hundredths or value
// positions) to columns, and a slot's values to rows.
#include <cstdint>

#include "graphs/window/plot/SeriesAxis.h"
#include "graphs/window/plot/ZoomMath.h"

struct SeriesValues;

class XMap {
public:
    XMap() = default;
    explicit XMap(const XView& view) : view_(view) {}

    // plot left + (t - visible start) * plot width / visible span.
    double ColumnOf(int64_t t) const { return XOfTime(t, view_); }
    // The X of column x; with snap and a series, the time of its sample at or before it.
    int32_t XAt(int x, bool snap, const SeriesValues* active) const { return TimeAtX(x, snap, view_, active); }
    const XView& View() const { return view_; }

private:
    XView view_;
};

class YMap {
public:
    YMap(const SeriesAxis& axis, int plotTop, int plotBottom) : axis_(axis), top_(plotTop), bottom_(plotBottom) {}

    int32_t RowOf(float value) const { return axis_.RowOf(value); }
    // The value of the axis at row y.
    float ValueAt(int y) const
    {
        return ValueAtY(y, top_, bottom_, axis_.visibleMinimum, axis_.visibleMaximum) + axis_.visibleMinimum;
    }
    const SeriesAxis& Axis() const { return axis_; }

private:
    const SeriesAxis& axis_;
    int top_;
    int bottom_;
};
