#pragma once
// Where a graph window puts text annotations and line labels: the sample a new text belongs
// to, the margin a text keeps inside its axis, the marker and leader, the hit rectangles,
// and the positions a finished drag gives.
#include <QPoint>
#include <cstdint>
#include <vector>

#include "graphs/window/plot/GraphRect.h"

struct SeriesValues;

// The X of the sample a new text belongs to: the sample at or before the time. In high-rate
// windows (xAxisMode 1) the time is an offset in hundredths from the series start and the
// result is in the window's X unit. False when the time lies outside the samples.
bool SnapAnnotationTime(const SeriesValues& values, int xAxisMode, int32_t time, int32_t& snapped);

// A value beyond the full range moves 10 % of the range inside it.
float KeepInsideMargin(float value, float fullMinimum, float fullMaximum);

// The marker round (x, y) and the leader to the text anchored at (anchorX, anchorRow); the
// leader ends a pixel beyond the text's near edge.
std::vector<QPoint> MarkerPolyline(int x, int y, int anchorX, int anchorRow, int textWidth, int textHeight,
                                   bool vertical);

// Where the text's ink starts: a horizontal text has its top-left corner there, a vertical
// one (reading upwards) its bottom-left corner.
QPoint TextOrigin(int anchorX, int anchorRow, int textWidth, int textHeight, bool vertical);
// The text's box grown by a pixel on every side.
GraphRect TextHitRect(int anchorX, int anchorRow, int textWidth, int textHeight, bool vertical);

// The time and row a dropped text rectangle stands for: the row below its top edge (above
// its bottom edge when vertical) and the time under the column right of its middle.
struct TextDrop {
    int row = 0;
    int32_t time = 0;
};
TextDrop DropText(const GraphRect& rect, bool vertical, int plotLeft, int plotWidth, int32_t visibleStart,
                  int32_t visibleEnd);

// Offsets a dropped line label keeps: a limit-line label its x offset from the plot left, a
// time-marker label the distance of its bottom from the plot top.
int32_t LimitLabelPosition(const GraphRect& rect, int plotLeft);
int32_t MarkerLabelOffset(const GraphRect& rect, int plotTop);

// The X by which a zoomed window moves on after its series grew from oldCount to newCount.
int64_t GrowthShift(int32_t oldCount, int32_t newCount, int32_t interval);
