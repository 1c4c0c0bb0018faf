// The zoom dialog's choices without the dialog: the period starts offered, the end of a
// period, the checks of OK and the zoom each choice makes on a plot.
#include <gtest/gtest.h>

#include "analysis/graphoptions/ZoomChoices.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Returns the seconds for midnight of a date, plus whole hours.
int32_t Date(int year, int month, int day, int hour = 0) { return DateToSeconds(year, month, day) + hour * 3600; }

TEST(ZoomStarts, WholePeriodsBeforeTheOneHoldingTheDataEnd)
{
    // This is 16 December 2026 at noon, a Wednesday in the cases' own wording.
    const int32_t wednesdayNoon = Date(2026, 12, 16, 12);
    struct Case {
        const char* what;
        int type;
        int32_t dataStart;
        int32_t dataEnd;
        std::vector<int32_t> starts;
    };
    // Days from 13 December 06:00 give only the 15th and 14th. The 13th is not wholly inside the
    // data, and the 16th holds the data end. Weeks from 20 November give the Sundays 6 December,
    // 29 November and 22 November. Months from 1 November 2025 to 3 February 2026 give January,
    // December and November, newest first.
    const Case cases[] = {
        {"days, newest first", zoomDayStarting, Date(2026, 12, 13, 6), wednesdayNoon,
         {Date(2026, 12, 15), Date(2026, 12, 14)}},
        {"a day starting at the data start is offered", zoomDayStarting, Date(2026, 12, 14), wednesdayNoon,
         {Date(2026, 12, 15), Date(2026, 12, 14)}},
        {"weeks from the Sunday ten days before", zoomWeekStarting, Date(2026, 11, 20), wednesdayNoon,
         {Date(2026, 12, 6), Date(2026, 11, 29), Date(2026, 11, 22)}},
        {"months across a year's end", zoomMonthStarting, Date(2025, 11, 1), Date(2026, 2, 3, 5),
         {Date(2026, 1, 1), Date(2025, 12, 1), Date(2025, 11, 1)}},
        {"data under a day offer nothing", zoomDayStarting, Date(2026, 12, 16, 1), wednesdayNoon, {}},
        {"no month wholly inside", zoomMonthStarting, Date(2026, 11, 2), wednesdayNoon, {}},
        {"fixed spans have no list", zoomLastWeek, Date(2026, 1, 1), wednesdayNoon, {}},
        {"user-defined spans have no list", zoomUserDefined, Date(2026, 1, 1), wednesdayNoon, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildZoomStarts(c.type, c.dataStart, c.dataEnd), c.starts) << c.what;
}

TEST(ZoomStarts, PeriodEnds)
{
    // Each end is the start of the next period. The day after 28 February 2026 is 1 March, a week
    // from 27 December crosses into 2027, and February 2024 also ends on 1 March.
    EXPECT_EQ(ZoomPeriodEnd(zoomDayStarting, Date(2026, 2, 28)), Date(2026, 3, 1));
    EXPECT_EQ(ZoomPeriodEnd(zoomWeekStarting, Date(2026, 12, 27)), Date(2027, 1, 3));
    EXPECT_EQ(ZoomPeriodEnd(zoomMonthStarting, Date(2026, 12, 1)), Date(2027, 1, 1)) << "December ends in January";
    EXPECT_EQ(ZoomPeriodEnd(zoomMonthStarting, Date(2024, 2, 1)), Date(2024, 3, 1));
}

TEST(ZoomCheck, OkChecksOnlyWhatTheTypeUses)
{
    const int32_t dataStart = Date(2026, 12, 1), dataEnd = Date(2026, 12, 16, 12);
    struct Case {
        const char* what;
        ZoomChoice choice;
        bool noPeriod;
        std::optional<int32_t> outside;
        bool equal;
    };
    // ZoomChoice fields run as type, chosen start and end, user start and end, then user minimum
    // and maximum. A time outside the data is reported as that time, and with equal limits both
    // faults are reported at once. A period type with a chosen start of -1 has no period, and Last
    // Day checks nothing else.
    const Case cases[] = {
        {"a user span inside the data", {zoomUserDefined, -1, -1, Date(2026, 12, 2), Date(2026, 12, 3), 1, 5},
         false, {}, false},
        {"a start before the data is reported", {zoomUserDefined, -1, -1, Date(2026, 11, 30), Date(2026, 12, 3), 1, 5},
         false, Date(2026, 11, 30), false},
        {"an end after the data is reported", {zoomUserDefined, -1, -1, Date(2026, 12, 2), Date(2026, 12, 17), 1, 5},
         false, Date(2026, 12, 17), false},
        {"an end before the start moves the start", {zoomUserDefined, -1, -1, Date(2026, 12, 5), Date(2026, 12, 3), 1, 5},
         false, {}, false},
        {"equal limits", {zoomUserDefined, -1, -1, Date(2026, 12, 2), Date(2026, 12, 3), 7, 7}, false, {}, true},
        {"both faults at once", {zoomUserDefined, -1, -1, Date(2026, 11, 2), Date(2026, 12, 3), 7, 7}, false,
         Date(2026, 11, 2), true},
        {"Last day ignores the hidden span and limits", {zoomLastDay, -1, -1, Date(2020, 1, 1), Date(2020, 1, 1), 7, 7},
         false, {}, false},
        {"a period type with none to pick has no period", {zoomWeekStarting, -1, -1, 0, 0, 0, 0}, true, {}, false},
        {"a picked period", {zoomWeekStarting, Date(2026, 12, 6), Date(2026, 12, 13), 0, 0, 0, 0}, false, {}, false},
    };
    // Cases are copied because CheckZoomChoice may rewrite the choice, as the reversed case below
    // shows.
    for (Case c : cases) {
        const ZoomCheck check = CheckZoomChoice(c.choice, dataStart, dataEnd);
        EXPECT_EQ(check.noPeriod, c.noPeriod) << c.what;
        EXPECT_EQ(check.timeOutsideData, c.outside) << c.what;
        EXPECT_EQ(check.equalLimits, c.equal) << c.what;
        EXPECT_EQ(check.Accepted(), !c.noPeriod && !c.outside && !c.equal) << c.what;
    }
    // The end, 3 December, comes before the start, 5 December, so the start is moved to the end.
    // The limits 9 and 2 are swapped to 2 and 9.
    ZoomChoice reversed{zoomUserDefined, -1, -1, Date(2026, 12, 5), Date(2026, 12, 3), 9, 2};
    CheckZoomChoice(reversed, dataStart, dataEnd);
    EXPECT_EQ(reversed.userStart, Date(2026, 12, 3));
    EXPECT_EQ(reversed.userMinimum, 2.0f);
    EXPECT_EQ(reversed.userMaximum, 9.0f);
}

// A plot of 40 days of quarter-hour samples ending on a Wednesday noon, shown in full.
class ZoomApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 40 × 96 quarter-hour samples starting 6 November 12:00 end 40 days later, at noon on 16
        // December. baseTime is set one interval before the start.
        std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(40 * 96, 20, 2, "Flow", "l/s");
        SeriesValues& v = series->Values();
        v.baseTime = Date(2026, 11, 6, 12) - 900;
        v.start = v.baseTime + 900;
        v.end = v.start + 900 * v.count;
        plot.Place(0, series);
        // Ranges are rescaled before ZoomFull so the full axis range exists for the zoom to show.
        plot.RescaleRanges(options.yRangeIncludesZero, options.alignZoom);
        zoom.ZoomFull();
    }
    PlotState plot;
    PlotOptions options;
    GraphZoom zoom{plot, options};
};

TEST_F(ZoomApply, EachTypeZoomsToItsRange)
{
    const SeriesAxis& axis = *plot.GetSeriesAxis(-1);
    const float fullMinimum = axis.fullMinimum, fullMaximum = axis.fullMaximum;

    // A week choice sets the visible times exactly and leaves the value range at its full extent.
    ApplyZoomChoice(zoom, plot, {zoomWeekStarting, Date(2026, 11, 29), Date(2026, 12, 6)});
    EXPECT_EQ(plot.extent.visibleStart, Date(2026, 11, 29));
    EXPECT_EQ(plot.extent.visibleEnd, Date(2026, 12, 6));
    EXPECT_EQ(axis.visibleMinimum, fullMinimum);
    EXPECT_EQ(axis.visibleMaximum, fullMaximum);

    // A user-defined choice sets both the time span and the value limits.
    ApplyZoomChoice(zoom, plot, {zoomUserDefined, -1, -1, Date(2026, 12, 1), Date(2026, 12, 2), 12.5f, 25.0f});
    EXPECT_EQ(plot.extent.visibleStart, Date(2026, 12, 1));
    EXPECT_EQ(plot.extent.visibleEnd, Date(2026, 12, 2));
    EXPECT_FLOAT_EQ(axis.visibleMinimum, 12.5f);
    EXPECT_FLOAT_EQ(axis.visibleMaximum, 25.0f);

    // The Last 7 Days choice must land exactly where ShowLast7Days does.
    ApplyZoomChoice(zoom, plot, {zoomLast7Days});
    const int32_t last7Start = plot.extent.visibleStart, last7End = plot.extent.visibleEnd;
    zoom.ShowLast7Days();
    EXPECT_EQ(plot.extent.visibleStart, last7Start);
    EXPECT_EQ(plot.extent.visibleEnd, last7End);
    EXPECT_LT(last7Start, last7End);

    const int32_t before = plot.extent.visibleStart;
    // A chosen start of -1 means no period was picked, so the zoom is left as it was.
    ApplyZoomChoice(zoom, plot, {zoomDayStarting, -1, -1});
    EXPECT_EQ(plot.extent.visibleStart, before) << "no period picked, no zoom";
}

}  // namespace
