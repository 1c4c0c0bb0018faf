#pragma once
// The position of a text annotation as the add-text dialog shows and takes it. The position
// is a time in seconds, or in a high-rate window (xAxisMode 1) an offset in hundredths from
// the series' start. The dialog shows the date, time of day and hundredths that the window's
// X axis labels there, and turns what the user picks back into a position exactly.
#include <cstdint>
#include <optional>

class PlotState;
struct SeriesValues;

// What the conversions need of the window and its active series.
struct TextPositionFrame {
    int xAxisMode = 0;
    int32_t baseTime = 0;  // high-rate: the second the window's X counts hundredths from
    const SeriesValues* values = nullptr;

    bool HighRate() const { return xAxisMode == 1; }
};

// The position frame of a plot's active series.
TextPositionFrame TextPositionFrameOf(const PlotState& plot);

struct PickedTime {
    int32_t seconds = 0;
    int32_t hundredths = 0;
    bool operator==(const PickedTime&) const = default;
};

// The window X of a position, and the position of a window X.
int64_t TextPositionToX(const TextPositionFrame& frame, int32_t position);
int64_t TextPositionOfX(const TextPositionFrame& frame, int64_t x);

// The second and hundredths the X axis labels at the position; hundredths 0 outside
// high-rate windows.
PickedTime SplitTextPosition(const TextPositionFrame& frame, int32_t position);

// The position of a picked time when a text may stand there (the window's rule for adding a
// text); nothing when it lies outside the series.
std::optional<int32_t> JoinTextPosition(const TextPositionFrame& frame, PickedTime picked);
