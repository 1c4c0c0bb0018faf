#pragma once
// How an overlay cuts a series into pieces of one period (a day, a week or four weeks) that
// all lie over the first full period's axis. Periods end at A - I + kP, A being the first
// sample time of the first full period (for weeks moved on to weekday 0); a piece holds the
// samples timed in (A - I + kP, A - I + (k + 1)P]. Every piece starts at A but the first,
// which keeps its samples' times of the period by starting a period after its own time when
// that lies before A.
#include <array>
#include <cstdint>
#include <vector>

enum OverlayKind : int { overlayDaily = 0, overlayWeekly = 1, overlayFourWeekly = 2 };

struct OverlayPiece {
    int64_t first = 0;      // index of its first sample in the series
    int64_t count = 0;
    int32_t start = 0;      // where its first sample is drawn
    int32_t firstTime = 0;  // the time of its first sample
    int weekday = 0;        // of firstTime, 0 Sunday to 6
    bool operator==(const OverlayPiece&) const = default;
};

// The source series: the time of sample 0, the interval and the number of samples.
struct OverlaySource {
    int32_t firstTime = 0;
    int32_t interval = 0;
    int64_t count = 0;
};

using OverlayDays = std::array<bool, 7>;  // by weekday, 0 Sunday

int32_t OverlayPeriod(OverlayKind kind);
// Slots for a series of `days` day rows.
int OverlaySlotCount(OverlayKind kind, int days);
// Samples to reserve per piece; a piece may hold more.
int64_t OverlayRoom(OverlayKind kind, int32_t interval);
// The time every piece but the first starts at, from the first start of day at or after the
// span's start.
int32_t OverlayAlignment(OverlayKind kind, int32_t firstBoundary, int32_t interval);

// The pieces in series order; with days, only pieces whose first sample falls on a ticked
// weekday. None for an interval of 0 or less.
std::vector<OverlayPiece> PlanOverlay(OverlayKind kind, const OverlaySource& source, int32_t firstBoundary,
                                      const OverlayDays* days);
