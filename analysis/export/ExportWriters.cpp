/*
 * Writes the ten export layouts into a CExportOutput. Each writer first cuts its span to the
 * samples the series holds, then derives row k's time as firstTime plus k intervals. Rows
 * therefore follow the span's grid, not the values' own start. Types 0, 7 and 9 take their date
 * and time texts from the window through CRowTexts; the others build them from logger time stamps.
 * Types 0, 3, 7 and 9 write values scaled by the channel's unit factor and offset, while types 2,
 * 4, 5, 6 and 8 write the stored values as they are.
 */
#include "analysis/export/ExportWriters.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "datastore/channels/Units.h"
#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesTitles.h"

namespace {

constexpr int64_t kDay = 86400;

// Rounds toward negative infinity, unlike /, so times before zero still fall into the right day.
// FloorDiv(-1, 86400) is -1, where -1 / 86400 is 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// For example, CeilDiv(5, 2) is -FloorDiv(-5, 2), which is 3.
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int64_t MidnightOf(int64_t t) { return FloorDiv(t, kDay) * kDay; }

// The span cut to the samples the values hold.
ExportRows Clamped(ExportRows span, size_t size, int32_t interval)
{
    // A negative first index drops that many leading rows and moves firstTime forward by as many
    // intervals. For example, index -2, count 5 and interval 60 become index 0, count 3 and a time
    // 120 later.
    if (span.firstIndex < 0) {
        const int64_t skip = -int64_t(span.firstIndex);
        span.firstTime = int32_t(span.firstTime + skip * interval);
        span.count = int32_t(std::max<int64_t>(0, span.count - skip));
        span.firstIndex = 0;
    }
    const int64_t left = std::max<int64_t>(0, int64_t(size) - span.firstIndex);
    // The count is then cut to the samples from firstIndex to the end, and becomes 0 when
    // firstIndex lies past them.
    span.count = int32_t(std::clamp<int64_t>(span.count, 0, left));
    return span;
}

ExportRows Clamped(const ExportRows& span, const CGraphSeries& series)
{
    const SeriesValues& v = series.Values();
    // The usable size is the smaller of the stored values and the series' count, with a negative
    // count giving 0.
    return Clamped(span, std::min<size_t>(v.values.size(), size_t(std::max(0, v.count))), v.interval);
}

int32_t RowTime(const ExportRows& span, int64_t k, int32_t interval)
{
    return int32_t(span.firstTime + k * interval);
}

LoggerTimeStamp StampOf(int32_t t)
{
    LoggerTimeStamp stamp;
    CTimeStampConverter(4, 3).FromSeconds(t, stamp);
    return stamp;
}

void AppendNumber(std::string& out, int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Three two-digit numbers with a separator between them.
void AppendTriple(std::string& out, int a, int b, int c, std::string_view separator)
{
    AppendTwoDigits(out, a);
    out += separator;
    AppendTwoDigits(out, b);
    out += separator;
    AppendTwoDigits(out, c);
}

std::string FullTimeText(const LoggerTimeStamp& s)
{
    std::string text;
    AppendTriple(text, s.hours, s.minutes, s.seconds, ":");
    return text;
}

std::string ShortTimeText(const LoggerTimeStamp& s) { return FullTimeText(s).substr(0, 5); }

std::string ShortDateText(const LoggerTimeStamp& s)
{
    std::string text;
    AppendTriple(text, s.day, s.month, s.year, "/");
    return text;
}

float DisplayValue(const CGraphSeries& series, size_t index)
{
    const ChannelSetup& c = series.Channel();
    // The shown value is the stored value converted by the channel's unit factor and offset.
    return ScaleValue(series.Values().values[index], c.unitFactor, c.unitOffset);
}

// The date and time texts of the rows of types 0, 7 and 9. Times in seconds take the date
// from the window once a day and make the time of day here; other modes ask the window for
// every row. High-rate time texts get a blank in place of the point before the hundredths.
class CRowTexts {
public:
    explicit CRowTexts(const IExportWindow& window) : window_(window), mode_(window.XAxisMode()) {}

    // In time mode the window is asked only when the day changes. Within a day the time of day is
    // built here as hh:mm:ss, and the date from the first call of that day is reused.
    void Format(int32_t x)
    {
        // Negative X and every other mode always go to the window. day_ starts at -1, so the first
        // call always asks.
        if (mode_ == 0 && x >= 0) {
            const int32_t day = x / int32_t(kDay);
            if (day == day_) {
                const int32_t s = x % int32_t(kDay);
                time.clear();
                AppendTriple(time, s / 3600, s / 60 % 60, s % 60, ":");
                return;
            }
            day_ = day;
        }
        time.clear();
        date.clear();
        window_.FormatXText(x, time, date);
        // The character at index 8 is the one after hh:mm:ss.
        if (mode_ == 1 && time.size() > 8) time[8] = ' ';
    }

    std::string time;
    std::string date;

private:
    const IExportWindow& window_;
    int mode_;
    int32_t day_ = -1;
};

// Year, month, day and the day of the year (0-365) of a count of seconds.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int dayOfYear = 0;
};

CivilDate CivilDateOf(int64_t t)
{
    using namespace std::chrono;
    // The day count is floored first, so a time before zero still gets its own calendar day.
    // dayOfYear counts January 1 as 0.
    const sys_days days{std::chrono::days{FloorDiv(t, kDay)}};
    const year_month_day ymd{days};
    const sys_days newYear{ymd.year() / January / 1};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int((days - newYear).count())};
}

void WriteColumnsHeader(CExportOutput& out, int xAxisMode)
{
    // High-rate times are longer by their hundredths, so the DATA heading sits two columns further
    // right.
    if (xAxisMode == 1) {
        out.Line("DATE     TIME           DATA");
        out.Line("----     ----           ----");
    } else {
        out.Line("DATE     TIME         DATA");
        out.Line("----     ----         ----");
    }
}

// Rows of types 0 and 9: date, time and the shown display value.
void WriteValueRows(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                    const ExportRows& span, std::string_view afterDate, std::string_view afterTime)
{
    const CValueFormatter format(series.Values().valueFormat);
    const int32_t interval = series.Values().interval;
    CRowTexts texts(window);
    // Rows are appended straight to the output's buffer. EndLine flushes when the buffer is full,
    // and the reference stays valid because flushing only clears the same string.
    std::string& line = out.Buffer();
    for (int64_t k = 0; k < span.count; ++k) {
        const int32_t index = int32_t(span.firstIndex + k);
        texts.Format(RowTime(span, k, interval));
        line += texts.date;
        line += afterDate;
        line += texts.time;
        line += afterTime;
        // A hidden sample leaves the value field empty, but its line with date and time is still
        // written.
        if (window.IsSampleShown(series, index)) format.Append(line, DisplayValue(series, size_t(index)));
        out.EndLine();
    }
}

// The zone and location lines of types 4 and 5 for data read from files.
void WriteSiteLines(CExportOutput& out, const CGraphSeries& series, const ExportSettings& settings,
                    std::string_view zoneStart, std::string_view locationStart, char quote)
{
    const std::string& site = series.Channel().siteCode;
    // Negative widths count as 0. With widths 3 and 4, site "ABC1234" gives zone "ABC" and
    // location "1234". A site no longer than width1 gives an empty location.
    const size_t width1 = size_t(std::max(0, settings.siteCodeWidth1));
    const size_t width2 = size_t(std::max(0, settings.siteCodeWidth2));
    const std::string zoneCode = site.substr(0, std::min(width1, site.size()));
    const std::string locationCode = width1 < site.size() ? site.substr(width1, width2) : std::string();

    std::optional<std::string> zoneName, locationName;
    // Names are looked up only when a name source is set: the zone by its code, the location by
    // the whole site code.
    if (settings.names) {
        zoneName = settings.names->ZoneName(zoneCode);
        locationName = settings.names->LocationName(site);
    }
    const std::string closing(1, quote);
    // Each line is the start, the code, ')', an optional blank and name, and the quote. Code and
    // name lose CR, LF and the quote, so the line stays one quoted field.
    auto line = [&](std::string_view start, const std::string& code, const std::optional<std::string>& name) {
        std::string text(start);
        text += CleanExportName(code, quote);
        text += ')';
        if (name) text += " " + CleanExportName(*name, quote);
        text += closing;
        out.Line(text);
    };
    line(zoneStart, zoneCode, zoneName);
    line(locationStart, locationCode, locationName);
}

}  // namespace

bool IsReadFromFiles(const CGraphSeries& series)
{
    const ChannelSetup& c = series.Channel();
    // ExportChannelNumber reads the path only after this test, whose length check keeps its
    // indexes inside the path.
    return c.sampleKind == 0 && c.dataPath.size() >= 13 && c.siteCode.size() == 7;
}

int ExportChannelNumber(const CGraphSeries& series)
{
    if (!IsReadFromFiles(series)) return 1;
    const std::string& path = series.Channel().dataPath;
    int channel = 0;
    // The channel is the digits at the third-last and second-last characters of the path, stopping
    // at the first non-digit. A path ending "07x" gives 7, and one ending "a5x" gives 0.
    for (size_t i = path.size() - 3; i < path.size() - 1 && path[i] >= '0' && path[i] <= '9'; ++i)
        channel = channel * 10 + (path[i] - '0');
    return channel;
}

void WriteExportColumns(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                        const ExportRows& span)
{
    WriteColumnsHeader(out, window.XAxisMode());
    // The value begins four blanks after the time.
    WriteValueRows(out, window, series, Clamped(span, series), " ", "    ");
}

void WriteExportCsv(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                    const ExportRows& span)
{
    // These are the same rows as type 0, with commas between the fields and no header.
    WriteValueRows(out, window, series, Clamped(span, series), ",", ",");
}

void WriteExportRawColumns(CExportOutput& out, const IExportWindow& window, const CGraphSeries& series,
                           const ExportRows& given)
{
    WriteColumnsHeader(out, window.XAxisMode());
    const ExportRows span = Clamped(given, series);
    const ChannelSetup& c = series.Channel();
    // A raw count belongs to a value only while the two stand one to one.
    const bool oneToOne = !c.averagingOn && !c.decimationOn;
    for (int64_t k = 0; k < span.count; ++k) {
        const LoggerTimeStamp s = StampOf(RowTime(span, k, series.Values().interval));
        std::string line;
        // Date and time are separated by blanks, as "dd mm yy hh mm ss".
        AppendTriple(line, s.day, s.month, s.year, " ");
        line += ' ';
        AppendTriple(line, s.hours, s.minutes, s.seconds, " ");
        line += "    ";
        const int64_t raw = span.firstIndex + k;
        // A missing or flagged sample writes the count its file holds, not the one filling copied in.
        const std::optional<double> fileSample = c.filledOver.At(raw);
        // Without a count in range, the line ends after the time. 16-bit counts are used whenever
        // that array is non-empty, and 32-bit ones otherwise.
        if (oneToOne && raw < c.rawCount) {
            if (!c.rawI16.empty()) {
                if (size_t(raw) < c.rawI16.size())
                    AppendNumber(line, fileSample ? int16_t(*fileSample) : c.rawI16[size_t(raw)]);
            } else if (size_t(raw) < c.rawI32.size()) {
                AppendNumber(line, fileSample ? int32_t(*fileSample) : c.rawI32[size_t(raw)]);
            }
        }
        out.Line(line);
    }
}

// Writes day blocks that always cover whole days, padding slots before the first row and after the
// last with 999999.
void WriteExportDayBlocks(CExportOutput& out, int32_t interval, std::span<const float> values,
                          const ExportRows& given)
{
    if (interval <= 0) return;
    const ExportRows span = Clamped(given, values.size(), interval);
    if (span.count <= 0) return;
    // For example, with interval 3600 and rows from 10:00 to 15:00 of one day at first index 0: s
    // = 0 - 10 = -10 and h = 0 + CeilDiv(14 h, 1 h) = 14, giving 24 slots.
    const int64_t a = span.firstTime, f = span.firstIndex, n = span.count, step = interval;
    const int64_t firstMidnight = MidnightOf(a);
    const int64_t lastMidnight = MidnightOf(a + (n - 1) * step);
    // s is the index of the first grid slot at or after the first row's midnight, and may be
    // negative.
    const int64_t s = f - FloorDiv(a - firstMidnight, step);
    // h is the index just past the last slot before the midnight ending the last row's day.
    const int64_t h = f + CeilDiv(lastMidnight + kDay - a, step);

    // Starting one day before the first midnight forces a new block at the first slot.
    int64_t dayStart = firstMidnight - kDay;
    int onLine = 0;
    for (int64_t i = s; i < h; ++i) {
        const int64_t t = a + (i - f) * step;
        std::string& text = out.Buffer();
        // A new day opens a line with 'b', the day of the year counted from 1, and day, month and
        // years since 1900. A 'c' line follows, and each 'c' line holds up to 12 six-digit
        // volumes.
        if (t - dayStart >= kDay) {
            dayStart = MidnightOf(t);
            // Line breaks are written before each new line, not after, so the last line has no CR
            // LF.
            if (i != s) text += "\r\n";
            const CivilDate d = CivilDateOf(dayStart);
            text += FormatText("b%03d %02d%02d%02d",
                               {d.dayOfYear + 1, d.day, d.month, d.year - 1900});
            text += "\r\nc";
            onLine = 0;
        } else if (onLine == 12) {
            text += "\r\nc";
            onLine = 0;
        }
        bool written = false;
        if (i >= f && i < f + n) {
            // The volume is the value times the interval in seconds. Slots outside the rows, and
            // negative or non-finite volumes, write 999999.
            const float volume = float(interval) * values[size_t(i)];
            if (volume >= 0.0f && std::isfinite(volume)) {
                // Volumes at or above 9.2e18 are held at the int64 maximum, so the cast cannot
                // overflow.
                const int64_t whole = volume >= 9.2e18f ? std::numeric_limits<int64_t>::max() : int64_t(volume);
                text += FormatText("%06lld", {static_cast<long long>(whole)});
                written = true;
            }
        }
        if (!written) text += "999999";
        ++onLine;
        out.FlushIfFull();
    }
}

void WriteExportF2(CExportOutput& out, const CGraphSeries& series, const ExportRows& given)
{
    const ExportRows span = Clamped(given, series);
    out.Line("#F2");
    const std::string channel = std::to_string(ExportChannelNumber(series));
    const CValueFormatter format(series.Values().valueFormat);
    for (int64_t k = 0; k < span.count; ++k) {
        const LoggerTimeStamp s = StampOf(RowTime(span, k, series.Values().interval));
        // Each row reads " <channel>, dd//mm//yy, hh:mm:ss, <value>", with the value scaled and in
        // the series' format.
        std::string line = " " + channel + ", ";
        AppendTriple(line, s.day, s.month, s.year, "//");
        line += ", " + FullTimeText(s) + ", ";
        format.Append(line, DisplayValue(series, size_t(span.firstIndex + k)));
        out.Line(line);
    }
    // The closing "#R" has no line end.
    out.Text("#R");
}

void WriteWesnetChannelBlock(CExportOutput& out, int channel, int categoryCode, int32_t interval,
                             std::span<const float> values, const ExportRows& given)
{
    const ExportRows span = Clamped(given, values.size(), interval);
    // Any category other than flow is written as pressure in metres.
    if (categoryCode == categoryFlow)
        out.Line(FormatText("'ch%d',%d,'flow','l/s'", {channel, channel}));
    else
        out.Line(FormatText("'ch%d',%d,'pressure','m'", {channel, channel}));
    const LoggerTimeStamp s = StampOf(span.firstTime);
    std::string date;
    AppendTriple(date, s.day, s.month, s.year, ":");
    // The time line holds the first row's date as dd:mm:yy, its hh:mm, the interval in whole
    // minutes (900 s gives 15) and the row count.
    out.Line(FormatText("'time',%s,%s,%ld,'min',%ld", {date, ShortTimeText(s), long(interval / 60), long(span.count)}));
    // Values are the stored ones, unscaled, with three decimals.
    for (int64_t k = 0; k < span.count; ++k)
        out.Line(FormatText("%.3f", {values[size_t(span.firstIndex + k)]}));
}

void WriteExportWesnet(CExportOutput& out, const CGraphSeries& series, const ExportRows& span,
                       const ExportSettings& settings)
{
    out.Line("'text','Title:Morvex binary to WESNET ASCII data conversion.'");
    // The comment is built first but written after the zone and location lines.
    const std::string comment = "'text','Comment:" + CleanExportName(series.Values().name, '\'') + "'";
    if (IsReadFromFiles(series))
        WriteSiteLines(out, series, settings, "'text','Zone: (", "'text','Location: (", '\'');
    out.Line(comment);
    WriteWesnetChannelBlock(out, ExportChannelNumber(series), series.Channel().category.Code(),
                            series.Values().interval, series.Values().values, Clamped(span, series));
}

void WriteExportSli(CExportOutput& out, const CGraphSeries& series, const ExportRows& given,
                    const ExportSettings& settings)
{
    const ExportRows span = Clamped(given, series);
    const SeriesValues& v = series.Values();
    out.Line("\"text\",\"Title:Morvex binary to SLI ASCII data conversion.\"");
    if (IsReadFromFiles(series)) {
        WriteSiteLines(out, series, settings, "\"text\",\"Zone: (", "\"text\",\"Location: (", '"');
    } else {
        // Series not read from files get a fixed comment line and the cleaned series name in place
        // of site lines.
        out.Line("\"text\",\"Comment:Morvex Generated Data\"");
        out.Line("\"text\",\"Comment:" + CleanExportName(v.name, '"') + "\"");
    }
    const int channel = ExportChannelNumber(series);
    if (series.Channel().category.Code() == categoryFlow)
        out.Line(FormatText("\"ch\", %d,\"Flow\",\"l/s\"", {channel}));
    else
        out.Line(FormatText("\"ch\", %d,\"Pressure\",\"m\"", {channel}));
    const LoggerTimeStamp s = StampOf(span.firstTime);
    // The time line has dd/mm/yy, hh:mm, the interval in whole minutes and the row count.
    out.Line(FormatText("\"time\",%s,%s, %ld ,\"min\", %ld",
                        {ShortDateText(s), ShortTimeText(s), long(v.interval / 60), long(span.count)}));
    const CValueFormatter format(v.valueFormat);
    for (int64_t k = 0; k < span.count; ++k) {
        // Values are the stored ones, unscaled, in the series' format.
        format.Append(out.Buffer(), v.values[size_t(span.firstIndex + k)]);
        out.EndLine();
    }
}

void WriteDailyMinimumLines(CExportOutput& out, int32_t interval, std::span<const float> values,
                            const ExportRows& given, int dateOrder)
{
    if (interval <= 0) return;
    const ExportRows span = Clamped(given, values.size(), interval);
    const int64_t a = span.firstTime, n = span.count, step = interval;
    // The first midnight at or after the first row is found. Rows before it form a partial day
    // that is skipped, and only days that end inside the span count. For example, 30 rows every
    // 3600 s from 22:00 give skipped 2 and days FloorDiv(100800, 86400) = 1.
    const int64_t firstMidnight = MidnightOf(a) == a ? a : MidnightOf(a) + kDay;
    const int64_t skipped = (firstMidnight - a) / step;
    const int64_t days = FloorDiv(a + n * step - firstMidnight, kDay);
    // dayOf gives the day of row j, counted from firstMidnight.
    auto dayOf = [&](int64_t j) { return FloorDiv((j - skipped) * step, kDay); };

    int64_t j = skipped;
    for (int64_t d = 0; d < days && j < n; ++d) {
        // A day that no row falls in, as with intervals longer than a day, is passed over.
        if (dayOf(j) != d) continue;
        int64_t minimum = j;
        // The strict < keeps the earliest of equal minima.
        for (; j < n && dayOf(j) == d; ++j)
            if (values[size_t(span.firstIndex + j)] < values[size_t(span.firstIndex + minimum)]) minimum = j;
        const int32_t t = int32_t(a + minimum * step);
        std::string date;
        FormatDateText(t, date, dateOrder);
        // Each day writes its date, the hh:mm:ss of its minimum and the stored value with three
        // decimals.
        out.Line(FormatText("%s,%s, %s", {date, FullTimeText(StampOf(t)),
                                          FormatText("%.3f", {values[size_t(span.firstIndex + minimum)]})}));
    }
}

void WriteExportDailyMinimum(CExportOutput& out, int32_t interval, std::span<const float> values,
                             const ExportRows& span, int dateOrder)
{
    WriteDailyMinimumLines(out, interval, values, span, dateOrder);
}

void WriteExportMultiGraph(CExportOutput& out, const IExportWindow& window)
{
    const CGraphSeries* active = window.GetSeries(-1);
    if (!active || active->Values().interval <= 0) return;
    const int64_t step = active->Values().interval, start = active->Values().start;
    const int64_t v0 = window.VisibleStart(), v1 = window.VisibleEnd();
    // t0 moves v0 onto the active series' grid, toward the series start. With start 100 and step
    // 30, v0 35 gives 40 and v0 185 gives 160. t1 lies whole steps after t0, and the loop below
    // stops before it.
    const int64_t t0 = v0 > start ? start + step * FloorDiv(v0 - start, step) : start - step * FloorDiv(start - v0, step);
    const int64_t t1 = t0 + step * FloorDiv(v1 - v0, step);

    struct Column {
        int slot;
        const CGraphSeries* series;
        CValueFormatter format;
        bool ended = false;
    };
    std::vector<Column> columns;
    for (int slot = 0; slot < window.SlotCount(); ++slot) {
        const CGraphSeries* series = window.GetSeries(slot);
        // A column is kept for each unmasked slot whose series has the active interval and either
        // starts within [t0, t1] or starts before t0 and reaches it.
        if (!series || window.IsSeriesMasked(slot) || series->Values().interval != step) continue;
        const int64_t s = series->Values().start;
        const bool inside = s >= t0 && s <= t1;
        const bool overlaps = s < t0 && s + step * series->Values().count >= t0;
        if (inside || overlaps) columns.push_back({slot, series, CValueFormatter(series->Values().valueFormat)});
    }
    size_t open = columns.size();

    std::string header = window.XAxisMode() == 1 ? "DATE     TIME         " : "DATE     TIME       ";
    // Columns are named by slot number counted from 1.
    for (const Column& c : columns) header += FormatText("Graph %d      ", {c.slot + 1});
    out.Line(header);
    // With no columns, only the header line is written.
    if (columns.empty()) return;

    CRowTexts texts(window);
    bool dataSeen = false;
    std::string line, field;
    for (int64_t t = t0; t < t1; t += step) {
        texts.Format(int32_t(t));
        line = texts.date + " " + texts.time + "   ";
        bool rowHasData = false;
        bool allEnded = false;
        for (Column& c : columns) {
            const SeriesValues& v = c.series->Values();
            // The index counts whole steps from the column's own start.
            const int64_t index = (t - v.start) / step;
            const int64_t count = std::min<int64_t>(v.count, int64_t(v.values.size()));
            field.clear();
            if (index >= 0 && index < count) {
                if (window.IsSampleShown(*c.series, int32_t(index)))
                    c.format.Append(field, DisplayValue(*c.series, size_t(index)));
                rowHasData = true;
            } else {
                // Outside a series' samples the field is "0". A series past its end is marked
                // ended once, and when every column has ended the loop stops without writing that
                // row.
                field = "0";
                if (index >= count && !c.ended) {
                    c.ended = true;
                    allEnded = --open == 0;
                }
            }
            // Fields are padded to 13 characters, and wider ones are left as they are.
            if (field.size() < 13) field.resize(13, ' ');
            line += field;
        }
        if (allEnded) break;
        // Leading rows without data in any column are not written. Once a row had data, every
        // later row is written, gaps included.
        dataSeen = dataSeen || rowHasData;
        if (dataSeen) out.Line(line);
    }
}

std::string TrimLpmsValue(float value)
{
    // Prints two decimals, then drops trailing zeros and a trailing point: 3.50 gives "3.5" and
    // 4.00 gives "4".
    std::string text = FormatText("%.2f", {value});
    if (!text.empty() && text.back() == '0') {
        text.pop_back();
        if (!text.empty() && text.back() == '0') text.pop_back();
    }
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void WriteLpmsDataBlock(CExportOutput& out, int categoryCode, int32_t interval, std::span<const float> values,
                        const ExportRows& given)
{
    const ExportRows span = Clamped(given, values.size(), interval);
    const bool flow = categoryCode == categoryFlow;
    out.Line(flow ? "DataType:   ,Flow,Units:   ,Litres/Second" : "DataType:   ,Pressure,Units:   ,Metres Head");
    const LoggerTimeStamp s = StampOf(span.firstTime);
    out.Line(FormatText("Date:  ,%s,Start Time:   ,%s", {ShortDateText(s), ShortTimeText(s)}));
    // The interval is written in whole minutes, so 900 s gives "15Min".
    out.Line(FormatText("Meas Int:   ,%dMin,No Of Readings: ,%d", {interval / 60, span.count}));
    out.Line(flow ? "Date,Time:,Flow," : "Date,Time:,Pressure,");
    for (int64_t k = 0; k < span.count; ++k) {
        const LoggerTimeStamp row = StampOf(RowTime(span, k, interval));
        out.Line(ShortDateText(row) + "," + FullTimeText(row) + "," + TrimLpmsValue(values[size_t(span.firstIndex + k)]));
    }
}

void WriteExportLpms(CExportOutput& out, const CGraphSeries& series, const ExportRows& span,
                     const ExportSettings& settings)
{
    out.Line("Morvex Software data file");
    // The site, logger and notes lines appear only for series read from files. The site line stays
    // "Site:   " when no name is found.
    if (IsReadFromFiles(series)) {
        const std::string& site = series.Channel().siteCode;
        std::optional<std::string> name;
        if (settings.names) name = settings.names->LocationName(site);
        out.Line("Site:   " + (name ? CleanExportName(*name) : std::string()));
        // The logger id is the whole site code with line breaks removed.
        out.Line("Logger_ID:   ," + CleanExportName(site) + ",Ch:   ," + std::to_string(ExportChannelNumber(series)));
        out.Line("Operator Notes:,");
    }
    WriteLpmsDataBlock(out, series.Channel().category.Code(), series.Values().interval, series.Values().values,
                       Clamped(span, series));
}
