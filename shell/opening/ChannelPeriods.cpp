/*
 * AskedChannels expands any negative channel to 0–15. LimitToCommonLatestDays keeps only the last
 * `days` days before the newest last sample among the periods, trimming each start to a sample
 * boundary.
 */
#include "shell/opening/ChannelPeriods.h"

#include <algorithm>

std::vector<int> AskedChannels(int channel)
{
    // Any non-negative channel passes through as it is, including one above 15.
    if (channel >= 0) return {channel};
    std::vector<int> all(16);
    for (int c = 0; c < 16; ++c) all[size_t(c)] = c;
    return all;
}

std::vector<ChannelPeriod> LimitToCommonLatestDays(std::vector<ChannelPeriod> periods, int days)
{
    if (periods.empty()) return periods;
    int64_t newest = periods.front().last;
    for (const ChannelPeriod& p : periods) newest = std::max<int64_t>(newest, p.last);
    const int64_t limit = newest - int64_t(days) * 86400;
    std::vector<ChannelPeriod> kept;
    for (ChannelPeriod p : periods) {
        // A period with an interval of 0 or less is dropped, which also keeps the division below
        // from dividing by zero.
        if (p.last < limit || p.interval <= 0) continue;
        if (p.first < limit) {
            // This is a ceiling division. With first 0, interval 900 and limit 1000, steps is 2
            // and first becomes 1800.
            const int64_t steps = (limit - p.first + p.interval - 1) / p.interval;
            p.first = int32_t(p.first + steps * p.interval);
        }
        kept.push_back(p);
    }
    return kept;
}
