/*
 * Produces one row per day of a series, with the minimum, the maximum and their times, the mean,
 * and either the sum or flow figures; every row goes through the EmitRow hook. SetSeries fixes the
 * DailySpan that CountDays and Build use. Build emits a header, an optional leading part-day, the
 * whole days and an optional trailing part-day. In high-rate mode, rows instead group samples by
 * calendar date from hundredth-second timing.
 */
#include "graphs/tables/DailySummaryTable.h"

#include <algorithm>
#include <cmath>

#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/ScaledStatistics.h"
#include "graphs/tables/TableGraphWindow.h"

namespace {

// The category code that selects the flow header and flow figures.
constexpr int kFlowCode = 2;
// A formatted figure longer than this switches to exponent notation.
constexpr size_t kLongestFigure = 11;

// Seconds of the high-rate sample i.
double HighRateTime(const SeriesValues& v, int64_t i)
{
    // The hundredths and the interval count in hundredths of a second: seconds 100, hundredths 50,
    // interval 25 and i 4 give 101.5.
    return v.firstSampleSeconds + v.firstSampleHundredths * 0.01 + double(i) * v.interval * 0.01;
}

std::string HighRateClock(double t)
{
    // Flooring keeps the time of day within 0 to 86399 for negative times too.
    const double day = std::floor(t / CDailySummaryTable::kDay) * CDailySummaryTable::kDay;
    const double ofDay = t - day;
    const int whole = int(ofDay);
    // Adding 0.005 absorbs float error: a fraction of 0.289999 gives 29 hundredths.
    const long hundredths = long((ofDay - whole) * 100.0 + 0.005);
    return FormatText("%02d:%02d:%02d.%02ld", {whole / 3600, whole / 60 % 60, whole % 60, hundredths});
}

}  // namespace

CDailySummaryTable::CDailySummaryTable(const ITableGraphWindow& window, const CGraphSeries& series, int slot,
                                       int32_t start, int32_t end, bool partialDays, const TableSettings& settings,
                                       const CWordTable& words)
    : window_(window), partialDays_(partialDays), settings_(settings), words_(words)
{
    SetSeries(series, slot, start, end);
}

// X-axis mode 1 switches CountDays and Build to calendar-date rows.
bool CDailySummaryTable::HighRate() const { return window_.XAxisMode() == 1; }

void CDailySummaryTable::SetSeries(const CGraphSeries& series, int slot, int32_t start, int32_t end)
{
    series_ = &series;
    slot_ = slot;
    const SeriesValues& v = series.Values();
    const int64_t last = int64_t(v.start) + int64_t(std::max(v.count - 1, 0)) * v.interval;
    // A start of 0 or less becomes one interval before the first sample; an end that is unset or
    // past the last sample becomes the last sample's time. The day start comes from the settings
    // for this interval.
    span_ = DailySpan::Of(start <= 0 ? v.start - v.interval : start, end <= 0 || end > last ? int32_t(last) : end,
                          settings_.dayStartOffset(v.interval));
}

int CDailySummaryTable::CountDays() const
{
    return HighRate() ? CountCalendarDays() : span_.CountDays(partialDays_);
}

int CDailySummaryTable::CountCalendarDays() const
{
    const SeriesValues& v = series_->Values();
    // Uses the smaller of count and the stored values so the indexes stay inside the array.
    const int64_t n = std::min<int64_t>(v.count, int64_t(v.values.size()));
    if (n <= 0) return 0;
    int days = 1;
    int64_t date = int64_t(std::floor(HighRateTime(v, 0) / kDay));
    for (int64_t i = 1; i < n; ++i) {
        const int64_t d = int64_t(std::floor(HighRateTime(v, i) / kDay));
        // Each change of the floored date starts a new day.
        if (d != date) ++days, date = d;
    }
    return days;
}

int CDailySummaryTable::DayIndex(int32_t t) const
{
    // With a first boundary of 108000, t 108000 gives 0, t 108001 gives 1 and t 194400 gives 2.
    if (t <= span_.firstBoundary) return 0;
    return int((int64_t(t) - span_.firstBoundary) / kDay + 1);
}

std::string CDailySummaryTable::Figure(double v) const
{
    std::string text = FormatText(series_->Values().valueFormat, {v});
    // A value of 1e12 in "%.1f" is 15 characters, so it is shown as "1.000e+12".
    return text.size() > kLongestFigure ? FormatText("%.3e", {v}) : text;
}

void CDailySummaryTable::Build()
{
    if (HighRate()) {
        BuildHighRate();
        return;
    }
    EmitHeader();
    int rows = 0;
    // A leading part-day row appears only with part-days on and a start that is off a boundary.
    // Its window starts one interval before the span start, its end is capped at the span end, and
    // it is labelled with the boundary one day before the first.
    if (partialDays_ && span_.start != span_.firstBoundary) {
        EmitDay(span_.start - series_->Values().interval, std::min(span_.firstBoundary, span_.end), false,
                span_.firstBoundary - kDay);
        ++rows;
    }
    // With an interval longer than a day, each whole-day window runs from from to from.
    const bool longInterval = series_->Values().interval > kDay;
    for (int32_t d = 0; d < span_.wholeDays; ++d, ++rows) {
        const int32_t from = int32_t(int64_t(span_.firstBoundary) + int64_t(kDay) * d);
        EmitDay(from, longInterval ? from : from + kDay, true, from);
    }
    // A trailing part-day row is emitted when CountDays reports more rows than were emitted; it
    // runs from the boundary after the last whole day to the span end.
    if (partialDays_ && rows < CountDays()) {
        const int32_t lastBoundary = int32_t(int64_t(span_.firstBoundary) + int64_t(kDay) * span_.wholeDays);
        EmitDay(lastBoundary, span_.end, false, lastBoundary);
    }
}

void CDailySummaryTable::EmitHeader()
{
    // Cells 0 to 5 are shared; cells 6 to 8 depend on the category.
    DailyRow row{words_.GetText(864), words_.GetText(865), words_.GetText(873), words_.GetText(866), words_.GetText(874), words_.GetText(867)};
    if (series_->Channel().category.Code() == kFlowCode) {
        const bool gallons = settings_.Gallons();
        // Gallons() picks between two sets of words for the flow columns.
        row[6] = words_.GetText(gallons ? 876 : 875);
        row[7] = words_.GetText(gallons ? 869 : 870);
        row[8] = words_.GetText(gallons ? 871 : 872);
    } else {
        row[6] = words_.GetText(868);
    }
    EmitRow(row, {true, 0});
}

void CDailySummaryTable::EmitDay(int32_t from, int32_t to, bool whole, int32_t dayStart)
{
    const bool flow = series_->Channel().category.Code() == kFlowCode;
    const SeriesScaling& scaling = series_->Scaling();
    WindowStatistics s;
    FlowFigures f;
    // The flow window starts one interval after from, while the statistics window starts at from.
    if (flow)
        ComputeFlowFiguresScaled(*series_, settings_.statistics, scaling, s, f, from + series_->Values().interval, to);
    else
        ComputeStatisticsScaled(*series_, settings_.statistics, s, from, to);

    DailyRow row;
    // "*" marks a part-day row; the date text follows it.
    row[0] = whole ? " " : "*";
    std::string date;
    // Date mode 1 adds the date and the weekday abbreviation, mode 2 adds only the day name, and
    // any other mode adds nothing.
    switch (window_.TableDateMode()) {
    case 1: {
        const int weekday = FormatDateText(from, date, settings_.dateOrder);
        CDateTimeUtil util;
        row[0] += date + " " + util.GetDayAbbrev(words_, weekday, true);
        break;
    }
    case 2: {
        const char* name = GetDayName(words_, FormatDateText(from, date, settings_.dateOrder));
        row[0] += std::string(" ") + (name ? name : "");
        break;
    }
    default:
        break;
    }
    const std::string& format = series_->Values().valueFormat;
    std::string clock;
    row[1] = FormatText(format, {s.minimum});
    FormatTimeOfDay(s.timeOfMinimum, clock);
    row[2] = clock;
    row[3] = FormatText(format, {s.maximum});
    FormatTimeOfDay(s.timeOfMaximum, clock);
    row[4] = clock;
    row[5] = FormatText(format, {s.mean});
    if (flow) {
        // A divisor count below 1 is taken as 1. For example, unitsSystem 0 with a total of
        // 2,000,000 and a count of 3 gives 6.
        const int32_t count2 = std::max(scaling.divisorCount2, 1);
        const double litresFactor = settings_.statistics.unitsSystem == 0 ? 0.000001 : 1.0;
        row[6] = Figure(double(f.totalPerDayPerCount2) * litresFactor * count2);
        row[7] = Figure(f.netHourlyPerCount1);
        row[8] = Figure(f.totalPerDayPerCount2);
    } else {
        row[6] = Figure(s.sum);
    }
    EmitRow(row, {false, dayStart});
}

void CDailySummaryTable::BuildHighRate()
{
    // The high-rate header fills only the first six captions; the flow columns stay blank.
    EmitRow({words_.GetText(864), words_.GetText(865), words_.GetText(873), words_.GetText(866), words_.GetText(874), words_.GetText(867), "", "", ""},
            {true, 0});
    const SeriesValues& v = series_->Values();
    const int64_t n = std::min<int64_t>(v.count, int64_t(v.values.size()));
    int64_t first = 0;
    while (first < n) {
        const int64_t date = int64_t(std::floor(HighRateTime(v, first) / kDay));
        // minAt and maxAt start at the group's first sample, and the strict comparisons keep the
        // first occurrence of each extreme.
        int64_t minAt = first, maxAt = first, count = 0;
        double sum = 0.0;
        int64_t i = first;
        // Consecutive samples with the same floored date form one row, so count is at least 1 and
        // the mean never divides by zero.
        for (; i < n && int64_t(std::floor(HighRateTime(v, i) / kDay)) == date; ++i) {
            const float x = v.values[size_t(i)];
            if (x < v.values[size_t(minAt)]) minAt = i;
            if (x > v.values[size_t(maxAt)]) maxAt = i;
            sum += x;
            ++count;
        }
        std::string dateText;
        // The row's date is taken from the minimum's time, which lies on the group's date.
        FormatDateText(int32_t(std::floor(HighRateTime(v, minAt))), dateText, settings_.dateOrder);
        EmitRow({dateText, FormatText("%.3f", {v.values[size_t(minAt)]}), HighRateClock(HighRateTime(v, minAt)),
                 FormatText("%.3f", {v.values[size_t(maxAt)]}), HighRateClock(HighRateTime(v, maxAt)),
                 FormatText("%.3f", {sum / double(count)}), "", "", ""},
                {false, int32_t(date * kDay)});
        first = i;
    }
}
