/*
 * Copies a site channel's text, display record and, when the record's limits apply, its limit
 * lines onto a graph series. Also reads the channel's time/value points as meter readings. Both
 * functions do nothing for a channel index outside the record.
 */
#include "shell/opening/SiteChannelSeries.h"

#include <cstring>

namespace {

constexpr size_t kTimeValueKey = 63;  // in the channel's key entry
constexpr size_t kKeySize = 11;

bool InRecord(int channel) { return channel >= 0 && channel < LocationRecord::kChannels; }

}  // namespace

void ApplySiteChannel(CGraphSeries& series, const LocationRecord& site, int channel)
{
    // The series is left untouched.
    if (!InRecord(channel)) return;
    series.Titles().parts[3] = GetChannelRecordText(site.GetChannelConfig(channel));
    DisplayRecord& display = series.Channel().display;
    // The byte count is the size of the series' own display record.
    std::memcpy(display.data(), site.DisplayBytes(channel), display.size());
    // Without limits, the series keeps the text and the display record but gets no limit lines.
    if (!site.LimitsApply()) return;
    const auto n = size_t(channel);
    // Limits are four-byte floats and on-flags are one byte per channel. Channel 2, for example,
    // reads kUpperLimits + 8 and kUpperLimitOn + 2.
    series.SetLimitLine(SeriesValues::upperLine, site.F32(LocationRecord::kUpperLimits + 4 * n),
                        site.U8(LocationRecord::kUpperLimitOn + n) != 0, "");
    series.SetLimitLine(SeriesValues::lowerLine, site.F32(LocationRecord::kLowerLimits + 4 * n),
                        site.U8(LocationRecord::kLowerLimitOn + n) != 0, "");
}

std::vector<MeterReading> ReadChannelTimeValues(const TimeValueSettings& settings, const LocationRecord& site,
                                                int channel)
{
    if (!InRecord(channel)) return {};
    char key[kKeySize];
    std::memcpy(key, site.KeyEntryBytes(channel) + kTimeValueKey, sizeof key);
    std::string path;
    std::vector<MeterReading> readings;
    // The path this call fills in is not used here.
    for (const TimeValuePoint& p : ReadTimeValueSeries(settings, site.SiteCode(), key, path, false, nullptr))
        readings.push_back({p.time, p.value});
    return readings;
}
