/*
 * Holds the widget-free logic behind the zoom dialog. It finds the time span that the plot's shown
 * series cover, lists the starts of whole days, weeks or months before the data end, and gives the
 * end of such a period. It also orders and checks a choice before OK closes the dialog, and
 * applies the choice to a GraphZoom. Times are int32 seconds, but the arithmetic runs in int64 and
 * is clamped back, so going past the range cannot wrap. SecondsToDate yields a year that this code
 * offsets by 1900 and a month from 1, before passing them to DateToSeconds.
 */
#include "analysis/graphoptions/ZoomChoices.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "datastore/time/TimeStamp.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Rebuilds the date without its time of day, giving the start of the day that holds seconds.
int64_t MidnightOf(int32_t seconds)
{
    int day, month, year;
    SecondsToDate(seconds, day, month, year);
    return DateToSeconds(year + 1900, month, day);
}

// The first of the month `months` months after the month of the date.
int64_t FirstOfMonth(int32_t seconds, int months)
{
    int day, month, year;
    SecondsToDate(seconds, day, month, year);
    // Months are counted as one running index so that crossing a year boundary needs no extra
    // case: month 12 of year Y plus one month gives Y*12+12, which is month 1 of Y+1.
    int index = (year + 1900) * 12 + (month - 1) + months;
    return DateToSeconds(index / 12, index % 12 + 1, 1);
}

}  // namespace

DataSpan DataSpanOf(const PlotState& plot)
{
    std::optional<int64_t> start, end;
    for (int slot : plot.ShownSlots()) {
        const SeriesValues* v = plot.GetSeriesValues(slot);
        if (!v || v->count <= 0) continue;
        // first is the start of the first sampling interval: with start 1000, interval 60 and
        // count 3, first is 940 and last is 1120.
        const int64_t first = int64_t(v->start) - v->interval;
        const int64_t last = int64_t(v->start) + int64_t(v->interval) * (v->count - 1);
        start = std::min(start.value_or(first), first);
        end = std::max(end.value_or(last), last);
    }
    // Used when no shown series has values.
    if (!start) return {plot.extent.fullStart, plot.extent.fullEnd};
    return {int32_t(std::clamp<int64_t>(*start, INT32_MIN, INT32_MAX)),
            int32_t(std::clamp<int64_t>(*end, INT32_MIN, INT32_MAX))};
}

std::vector<int32_t> BuildZoomStarts(int type, int32_t dataStart, int32_t dataEnd)
{
    std::vector<int32_t> starts;
    // Every period is placed relative to the midnight of the day that holds the data end, so the
    // period containing the end itself is never offered.
    const int64_t midnight = MidnightOf(dataEnd);
    int day, month, year;
    const int weekday = SecondsToDate(dataEnd, day, month, year);
    switch (type) {
    case zoomDayStarting:
        // Begins with the day before the data end's day; with dataStart 2.5 days before that
        // midnight, this gives midnight minus one day and minus two days.
        for (int64_t s = midnight - kDay; s >= dataStart; s -= kDay) starts.push_back(int32_t(s));
        break;
    case zoomWeekStarting:
        // Subtracting weekday days reaches the current week's start; one week more gives the
        // newest whole week.
        for (int64_t s = midnight - weekday * kDay - kWeek; s >= dataStart; s -= kWeek) starts.push_back(int32_t(s));
        break;
    case zoomMonthStarting:
        for (int back = 1;; ++back) {
            const int64_t s = FirstOfMonth(int32_t(midnight), -back);
            // The second test stops the loop if a start fails to move strictly backward, so the
            // list stays newest first and the loop cannot run forever.
            if (s < dataStart || (!starts.empty() && s >= starts.back())) break;
            starts.push_back(int32_t(s));
        }
        break;
    default:
        break;
    }
    return starts;
}

int32_t ZoomPeriodEnd(int type, int32_t start)
{
    int64_t end = start;
    // Types other than the three period types return start unchanged.
    if (type == zoomDayStarting) end = start + kDay;
    else if (type == zoomWeekStarting) end = start + kWeek;
    else if (type == zoomMonthStarting) end = FirstOfMonth(start, 1);
    return int32_t(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
}

ZoomCheck CheckZoomChoice(ZoomChoice& choice, int32_t dataStart, int32_t dataEnd)
{
    ZoomCheck check;
    // A period type fails only when no period was chosen, which the -1 sentinel in chosenStart
    // marks.
    if (choice.type >= zoomDayStarting && choice.type <= zoomMonthStarting) {
        check.noPeriod = choice.chosenStart < 0;
        return check;
    }
    // The fixed spans need no check.
    if (choice.type != zoomUserDefined) return check;
    // An end before the start collapses the span to zero length at the end.
    if (choice.userEnd < choice.userStart) choice.userStart = choice.userEnd;
    // The start is reported first, including when the whole span ends before the data; the end is
    // reported only when the start is inside and the end runs past the data.
    if (choice.userStart < dataStart || choice.userStart > dataEnd || choice.userEnd < dataStart)
        check.timeOutsideData = choice.userStart;
    else if (choice.userEnd > dataEnd)
        check.timeOutsideData = choice.userEnd;
    // The limits are ordered and checked whatever the time check found, so one OK can report both
    // problems.
    if (choice.userMaximum < choice.userMinimum) std::swap(choice.userMinimum, choice.userMaximum);
    check.equalLimits = choice.userMinimum == choice.userMaximum;
    return check;
}

void ApplyZoomChoice(GraphZoom& zoom, const PlotState& plot, const ZoomChoice& choice)
{
    switch (choice.type) {
    case zoomLastDay: zoom.ShowLastDay(); break;
    case zoomLast7Days: zoom.ShowLast7Days(); break;
    case zoomLast28Days: zoom.ShowLast28Days(); break;
    case zoomLastWeek: zoom.ShowLastWeek(); break;
    case zoomLastMonth: zoom.ShowLastMonth(); break;
    case zoomDayStarting:
    case zoomWeekStarting:
    case zoomMonthStarting: {
        // Without a chosen period the plot is left as it is.
        if (choice.chosenStart < 0) return;
        // Zooming full first means the axis limits read next are those of the full view, so the
        // period is shown at the full value range.
        zoom.ZoomFull();
        // If the plot has no axis here, the plot stays fully zoomed out.
        const SeriesAxis* axis = plot.GetSeriesAxis(-1);
        if (!axis) return;
        zoom.ZoomTo(choice.chosenStart, choice.chosenEnd, axis->visibleMinimum, axis->visibleMaximum, 0);
        break;
    }
    case zoomUserDefined:
        zoom.ZoomFull();
        zoom.ZoomTo(choice.userStart, choice.userEnd, choice.userMinimum, choice.userMaximum, 0);
        break;
    default:
        break;
    }
}
