/*
 * Turns annotation times and positions into plot geometry and back: a new text snaps to a sample,
 * the marker and leader become one polyline, and a dragged rectangle becomes a row and a time.
 * TextOrigin and TextHitRect share one anchor convention, and the drop functions undo the hit
 * rectangle's one-pixel growth.
 */
#include "graphs/window/plot/TextPlacement.h"

#include <algorithm>
#include <climits>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/GraphTicks.h"

namespace {

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

bool SnapAnnotationTime(const SeriesValues& values, int xAxisMode, int32_t time, int32_t& snapped)
{
    const int64_t interval = values.interval;
    if (interval <= 0 || values.count <= 0) return false;
    if (xAxisMode == xAxisHighRate) {
        // Here time is an offset, and offsets from 0 up to, but not including, (count - 1) *
        // interval pass; interval 5 and time 12 give start + 10.
        if (time < 0 || int64_t(time) >= (int64_t(values.count) - 1) * interval) return false;
        snapped = Clamp32(int64_t(values.start) + time - time % interval);
        return true;
    }
    const int64_t end = int64_t(values.start) + interval * values.count;
    if (time < values.start || time >= end) return false;
    // Integer division rounds down to the sample at or before the time: start 1000, interval 60
    // and time 1130 give 1120.
    snapped = Clamp32(values.start + interval * ((int64_t(time) - values.start) / interval));
    return true;
}

float KeepInsideMargin(float value, float fullMinimum, float fullMaximum)
{
    // A range of 0..100 puts 120 at 90 and -5 at 10.
    const float margin = (fullMaximum - fullMinimum) * 0.1f;
    if (value > fullMaximum) return fullMaximum - margin;
    if (value < fullMinimum) return fullMinimum + margin;
    return value;
}

std::vector<QPoint> MarkerPolyline(int x, int y, int anchorX, int anchorRow, int textWidth, int textHeight,
                                   bool vertical)
{
    // The diamond of radius 3 round (x, y) with its horizontal diagonal, ending at the centre,
    // where the leader then starts.
    std::vector<QPoint> points = {{x, y - 3}, {x + 3, y}, {x - 3, y}, {x, y - 3}, {x, y + 3},
                                  {x + 3, y}, {x - 3, y}, {x, y + 3}, {x, y}};
    const int top = vertical ? anchorRow - textWidth : anchorRow;
    const int bottom = vertical ? anchorRow : anchorRow + textHeight;
    const bool above = anchorRow < y;
    points.push_back({anchorX, above ? bottom + 1 : top - 1});
    return points;
}

QPoint TextOrigin(int anchorX, int anchorRow, int textWidth, int textHeight, bool vertical)
{
    return {anchorX - (vertical ? textHeight : textWidth) / 2, anchorRow};
}

GraphRect TextHitRect(int anchorX, int anchorRow, int textWidth, int textHeight, bool vertical)
{
    const QPoint origin = TextOrigin(anchorX, anchorRow, textWidth, textHeight, vertical);
    if (vertical) return {origin.x() - 1, anchorRow - textWidth - 1, origin.x() + textHeight + 1, anchorRow + 1};
    return {origin.x() - 1, anchorRow - 1, origin.x() + textWidth + 1, anchorRow + textHeight + 1};
}

TextDrop DropText(const GraphRect& rect, bool vertical, int plotLeft, int plotWidth, int32_t visibleStart,
                  int32_t visibleEnd)
{
    TextDrop drop;
    drop.row = vertical ? rect.bottom - 1 : rect.top + 1;
    // Left 100 and right 140 give column 121; plot left 50, width 500 and visible 0..1000 then
    // give 0 + 71 * 1000 / 500 = 142.
    const int64_t centre = (int64_t(rect.left) + rect.right) / 2 + 1;
    int64_t time = visibleStart;
    if (plotWidth != 0) time += (centre - plotLeft) * (int64_t(visibleEnd) - visibleStart) / plotWidth;
    drop.time = Clamp32(time);
    return drop;
}

int32_t LimitLabelPosition(const GraphRect& rect, int plotLeft) { return rect.left - plotLeft + 1; }

int32_t MarkerLabelOffset(const GraphRect& rect, int plotTop) { return rect.bottom - 1 - plotTop; }

int64_t GrowthShift(int32_t oldCount, int32_t newCount, int32_t interval)
{
    return (int64_t(newCount) - oldCount) * interval;
}
