/*
 * Checks PlanOverlay, which splits a source's timing (first sample time, interval, count) at day,
 * week or four-week boundaries into pieces, and checks the helpers that size and align the overlay
 * axis. Each expected piece reads as first sample index, sample count, the time it is drawn at,
 * its own first sample time and the weekday of that time, with Sunday as 0. Pieces after the first
 * boundary are drawn from the axis start A. A piece before the first boundary is drawn one period
 * after its own time. A weekday list keeps only the ticked days, and nullptr keeps all of them.
 */
#include <gtest/gtest.h>

#include "analysis/overlays/OverlayPlan.h"
#include "datastore/time/TimeStamp.h"

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kQuarter = 900;
const int32_t kMarch1 = DateToSeconds(2026, 3, 1);  // a Sunday, midnight

struct PlanCase {
    const char* what;
    OverlayKind kind;
    OverlaySource source;
    int32_t firstBoundary;
    std::vector<OverlayPiece> pieces;
};

TEST(OverlayPlan, PiecesHoldTheSamplesOfTheirPeriodAndLieOverTheFirstFullOne)
{
    const int32_t a = kMarch1 + kQuarter;  // the first full day's first sample
    const int32_t week = 7 * kDay;
    const int32_t wednesday = kMarch1 + 3 * kDay;
    const int32_t sunday = kMarch1 + week;
    // In the 28 Feb case the samples fall at 37320 + 900k seconds after midnight, and k = 0 to 54
    // stay before the next midnight (37320 + 54 × 900 = 85920), which gives 55. The 56th sample
    // falls at 00:07 and opens the next piece, which is still drawn from A. In the weekly case
    // Wednesday 00:15 to Sunday midnight is 4 × 96 = 384 samples, followed by one full week of 7 ×
    // 96 = 672.
    const PlanCase cases[] = {
        {"logged from midnight: the first day is one piece at A",
         overlayDaily,
         {kMarch1 + kQuarter, kQuarter, 192},
         kMarch1,
         {{0, 96, a, kMarch1 + kQuarter, 0}, {96, 96, a, kMarch1 + kDay + kQuarter, 1}}},
        {"a first sample at midnight belongs to the day before, drawn at the axis end",
         overlayDaily,
         {kMarch1, kQuarter, 97},
         kMarch1,
         {{0, 1, kMarch1 + kDay, kMarch1, 0}, {1, 96, a, kMarch1 + kQuarter, 0}}},
        {"a span starting inside a day keeps its times of day a day later",
         overlayDaily,
         {kMarch1 - kDay + 37320, kQuarter, 60},  // 10:22 on 28 Feb
         kMarch1,
         {{0, 55, kMarch1 + 37320, kMarch1 - kDay + 37320, 6}, {55, 5, a, kMarch1 + 420, 0}}},
        {"a week from a Wednesday: the axis begins on the Sunday after",
         overlayWeekly,
         {wednesday + kQuarter, kQuarter, 384 + 672 + 10},
         wednesday,
         {{0, 384, wednesday + kQuarter + week, wednesday + kQuarter, 3},
          {384, 672, sunday + kQuarter, sunday + kQuarter, 0},
          {1056, 10, sunday + kQuarter, sunday + week + kQuarter, 0}}},
        {"four weeks from a Monday at a day's interval: the axis begins on the Sunday after",
         overlayFourWeekly,
         {kMarch1 + kDay, kDay, 30},
         kMarch1,
         {{0, 6, kMarch1 + 29 * kDay, kMarch1 + kDay, 1}, {6, 24, sunday, sunday, 0}}},
        {"an interval of 0 builds nothing", overlayDaily, {kMarch1, 0, 100}, kMarch1, {}},
        {"an interval below 0 builds nothing", overlayWeekly, {kMarch1, -900, 100}, kMarch1, {}},
        {"no samples build nothing", overlayDaily, {kMarch1, kQuarter, 0}, kMarch1, {}},
    };
    for (const PlanCase& c : cases) EXPECT_EQ(PlanOverlay(c.kind, c.source, c.firstBoundary, nullptr), c.pieces) << c.what;
}

TEST(OverlayPlan, OnlyTickedWeekdaysGetPieces)
{
    // Index 1 is Monday because the array runs from Sunday; the plan covers Sunday, Monday and
    // Tuesday, so only the middle piece stays.
    OverlayDays mondays{};
    mondays[1] = true;
    const auto pieces = PlanOverlay(overlayDaily, {kMarch1 + kQuarter, kQuarter, 3 * 96}, kMarch1, &mondays);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (OverlayPiece{96, 96, kMarch1 + kQuarter, kMarch1 + kDay + kQuarter, 1}));
    // An all-false list keeps no piece, unlike the nullptr passed above, which keeps every day.
    const OverlayDays none{};
    EXPECT_TRUE(PlanOverlay(overlayDaily, {kMarch1 + kQuarter, kQuarter, 3 * 96}, kMarch1, &none).empty());
}

TEST(OverlayPlan, SlotsRoomAndAlignmentByKind)
{
    const struct {
        OverlayKind kind;
        int32_t interval;
        int days;
        int slots;
        int64_t room;
        int32_t period;
    } cases[] = {
        {overlayDaily, 900, 10, 11, 98, kDay},
        {overlayWeekly, 900, 10, 4, 96 * 7 + 9, 7 * kDay},
        {overlayFourWeekly, 7, 60, 5, 345585, 28 * kDay},
        {overlayDaily, 0, 3, 4, 0, kDay},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OverlaySlotCount(c.kind, c.days), c.slots) << c.kind;
        EXPECT_EQ(OverlayRoom(c.kind, c.interval), c.room) << c.kind;
        EXPECT_EQ(OverlayPeriod(c.kind), c.period) << c.kind;
    }
    // Four weeks at 7 s hold more samples than the room reserved: the piece still holds them all.
    const auto pieces = PlanOverlay(overlayFourWeekly, {kMarch1 + 7, 7, 345600}, kMarch1, nullptr);
    // 28 × 86400 / 7 = 345600 samples fill one four-week period, more than the room of 345585 in
    // the table above.
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].count, 345600);
    // Daily alignment of a time inside a day gives that day's first sample. Weekly alignment moves
    // a Wednesday on to the next Sunday's first sample and keeps a Sunday on its own.
    EXPECT_EQ(OverlayAlignment(overlayDaily, kMarch1 + 3 * kDay, kQuarter), kMarch1 + 3 * kDay + kQuarter);
    EXPECT_EQ(OverlayAlignment(overlayWeekly, kMarch1 + 3 * kDay, kQuarter), kMarch1 + 7 * kDay + kQuarter);
    EXPECT_EQ(OverlayAlignment(overlayWeekly, kMarch1, kQuarter), kMarch1 + kQuarter);
}

}  // namespace
