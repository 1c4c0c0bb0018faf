/*
 * Plans how a regular series is cut into daily, weekly or four-weekly pieces for an overlay.
 * OverlayAlignment finds the first full period's start from the first boundary, moved to a weekday
 * 0 for the longer kinds. PlanOverlay then walks the samples one period at a time from there. Each
 * piece records its first sample, count, weekday and the start time it is drawn from, and a piece
 * whose weekday is cleared in the optional day set is dropped.
 */
#include "analysis/overlays/OverlayPlan.h"

#include <algorithm>

#include "datastore/time/TimeStamp.h"

namespace {

constexpr int32_t kDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    // Rounds toward negative infinity: FloorDiv(-1, 86400) is -1 where plain division gives 0,
    // which matters for samples before firstEnd.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int WeekdayOf(int32_t time)
{
    int day = 0, month = 0, year = 0;
    // The return value of SecondsToDate is used as the weekday, and the date parts are discarded.
    return SecondsToDate(time, day, month, year);
}

}  // namespace

int32_t OverlayPeriod(OverlayKind kind)
{
    switch (kind) {
    case overlayWeekly: return 7 * kDay;
    case overlayFourWeekly: return 28 * kDay;
    default: return kDay;
    }
}

int OverlaySlotCount(OverlayKind kind, int days)
{
    switch (kind) {
    // For example, 30 days weekly gives 30 / 7 + 3 = 7 slots.
    case overlayWeekly: return days / 7 + 3;
    case overlayFourWeekly: return days / 28 + 3;
    default: return days + 1;
    }
}

int64_t OverlayRoom(OverlayKind kind, int32_t interval)
{
    if (interval <= 0) return 0;
    // Samples per day, rounded down: an interval of 900 gives 96, so daily room is 98 and weekly
    // room 681.
    const int64_t perDay = kDay / interval;
    switch (kind) {
    case overlayWeekly: return perDay * 7 + 9;
    case overlayFourWeekly: return perDay * 28 + 9;
    default: return perDay + 2;
    }
}

int32_t OverlayAlignment(OverlayKind kind, int32_t firstBoundary, int32_t interval)
{
    int32_t alignment = firstBoundary + interval;
    if (kind != overlayDaily) {
        const int weekday = WeekdayOf(alignment);
        // Moves forward whole days to the next weekday 0: from weekday 3 it moves 4 days.
        if (weekday != 0) alignment += (7 - weekday) * kDay;
    }
    return alignment;
}

std::vector<OverlayPiece> PlanOverlay(OverlayKind kind, const OverlaySource& source, int32_t firstBoundary,
                                      const OverlayDays* days)
{
    std::vector<OverlayPiece> pieces;
    const int64_t interval = source.interval;
    // A non-positive interval or an empty series gives an empty plan.
    if (interval <= 0 || source.count <= 0) return pieces;
    const int64_t period = OverlayPeriod(kind);
    const int64_t alignment = OverlayAlignment(kind, firstBoundary, source.interval);
    const int64_t firstEnd = alignment - interval;  // the end of the period before the first full one

    for (int64_t i = 0; i < source.count;) {
        const int64_t time = source.firstTime + i * interval;
        // The end of the period holding this sample; a sample exactly on a boundary closes its
        // period: with firstEnd 0 and period 86400, time 86400 ends at 86400 and time 86401 ends
        // at 172800.
        const int64_t end = firstEnd + (FloorDiv(time - firstEnd - 1, period) + 1) * period;
        // The last sample at or before that end, capped at the series' last index.
        const int64_t last = std::min(source.count - 1, (end - source.firstTime) / interval);
        OverlayPiece piece;
        piece.first = i;
        piece.count = last - i + 1;
        piece.firstTime = int32_t(time);
        piece.weekday = WeekdayOf(piece.firstTime);
        // Only the first piece can begin before the alignment, and it is moved one period later so
        // it lines up with the rest; every later piece is drawn from the alignment.
        if (i == 0)
            piece.start = int32_t(time < alignment ? time + period : time);
        else
            piece.start = int32_t(alignment);
        // With no day set every piece is kept; a dropped piece still advances i past its samples.
        if (!days || (*days)[size_t(piece.weekday)]) pieces.push_back(piece);
        i = last + 1;
    }
    return pieces;
}
