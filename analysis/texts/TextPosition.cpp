/*
 * Converts text positions to window X, and to the second and hundredths the axis shows, and back.
 * In high-rate windows the position is an offset in hundredths from the series start; elsewhere it
 * is already the X in seconds. JoinTextPosition also checks the int32 range and the window's rule
 * for where a text may stand.
 */
#include "analysis/texts/TextPosition.h"

#include <limits>

#include "graphs/series/SeriesValues.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/TextPlacement.h"

namespace {

// Rounds toward minus infinity. FloorDiv(-150, 100) gives -2, where plain division gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Without an active series the start counts as 0.
int64_t SeriesStart(const TextPositionFrame& frame) { return frame.values ? frame.values->start : 0; }

}  // namespace

TextPositionFrame TextPositionFrameOf(const PlotState& plot)
{
    return {plot.xAxisMode, plot.extent.baseTime, plot.GetSeriesValues(-1)};
}

int64_t TextPositionToX(const TextPositionFrame& frame, int32_t position)
{
    return frame.HighRate() ? SeriesStart(frame) + position : position;
}

int64_t TextPositionOfX(const TextPositionFrame& frame, int64_t x)
{
    return frame.HighRate() ? x - SeriesStart(frame) : x;
}

PickedTime SplitTextPosition(const TextPositionFrame& frame, int32_t position)
{
    if (!frame.HighRate()) return {position, 0};
    const int64_t x = TextPositionToX(frame, position);
    // With x = -150 this gives second baseTime - 2 and hundredths -150 + 200 = 50, so the
    // hundredths are always 0 to 99.
    return {int32_t(frame.baseTime + FloorDiv(x, 100)), int32_t(x - FloorDiv(x, 100) * 100)};
}

std::optional<int32_t> JoinTextPosition(const TextPositionFrame& frame, PickedTime picked)
{
    if (!frame.values) return std::nullopt;
    const int64_t x = frame.HighRate() ? (int64_t(picked.seconds) - frame.baseTime) * 100 + picked.hundredths
                                       : int64_t(picked.seconds);
    const int64_t position = TextPositionOfX(frame, x);
    // A picked time far from baseTime can overflow int32 once multiplied by 100; such a pick gives
    // nothing.
    if (position < std::numeric_limits<int32_t>::min() || position > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    int32_t snapped = 0;
    // SnapAnnotationTime serves as the test of the window's rule. The position returned is the one
    // the pick gives.
    if (!SnapAnnotationTime(*frame.values, frame.xAxisMode, int32_t(position), snapped)) return std::nullopt;
    return int32_t(position);
}
