#pragma once
// What the zoom dialog offers and accepts, apart from its widgets: the starts of whole
// days, weeks and months inside the data, the end of a chosen period, the checks of OK, and
// the zoom a choice makes on a plot.
#include <cstdint>
#include <optional>
#include <vector>

class GraphZoom;
class PlotState;

enum ZoomType : int {
    zoomLastDay = 0,
    zoomLast7Days = 1,
    zoomLast28Days = 2,
    zoomLastWeek = 3,
    zoomLastMonth = 4,
    zoomDayStarting = 5,
    zoomWeekStarting = 6,
    zoomMonthStarting = 7,
    zoomUserDefined = 8,
};
constexpr int kZoomTypeCount = 9;

// The span the data of the plot's shown series cover: from the beginning of the first
// sampling interval (one interval before the first value) to the time of the last value (one
// interval before a series' end, as the times dialog shows it). The plot's full range, which
// may be aligned and runs one interval past the last value, when it shows no series.
struct DataSpan {
    int32_t start = 0;
    int32_t end = 0;
};
DataSpan DataSpanOf(const PlotState& plot);

// Starts of the days, weeks (from Sunday) or months of the type that lie wholly before the
// one holding the data end, newest first, while at or after the data start. Empty for the
// other types.
std::vector<int32_t> BuildZoomStarts(int type, int32_t dataStart, int32_t dataEnd);
// The end of the day, week or month of the type that begins at start.
int32_t ZoomPeriodEnd(int type, int32_t start);

// The choice the dialog hands back; the limits are in stored units.
struct ZoomChoice {
    int type = zoomLastDay;
    int32_t chosenStart = -1;
    int32_t chosenEnd = -1;
    int32_t userStart = 0;
    int32_t userEnd = 0;
    float userMinimum = 0;
    float userMaximum = 0;
};

// What OK finds wrong with a choice. A period type without a period to zoom to has none to
// show; a user-defined span is checked against the data and its limits must differ.
struct ZoomCheck {
    bool noPeriod = false;
    std::optional<int32_t> timeOutsideData;  // the start or end to report
    bool equalLimits = false;
    bool Accepted() const { return !noPeriod && !timeOutsideData && !equalLimits; }
};
// Orders a user-defined span (an end before the start moves the start to it) and its limits
// (the larger becomes the maximum), then checks it.
ZoomCheck CheckZoomChoice(ZoomChoice& choice, int32_t dataStart, int32_t dataEnd);

// Zooms the plot through its zoom as the choice asks: a fixed span, a chosen period at the
// full value range, or the user's span and limits.
void ApplyZoomChoice(GraphZoom& zoom, const PlotState& plot, const ZoomChoice& choice);
