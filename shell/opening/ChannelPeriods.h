#pragma once
// The periods of the channels of one site opened together.
#include <cstdint>
#include <vector>

struct ChannelPeriod {
    int channel = 0;
    int32_t first = 0;     // beginning of the first sample's interval
    int32_t last = 0;      // beginning of the last sample's interval
    int32_t interval = 0;

    bool operator==(const ChannelPeriod&) const = default;
};

// The channels asked for: 0 to 15 for -1, else the one channel.
std::vector<int> AskedChannels(int channel);

// The last `days` days of the newest data among the channels: the newest last sample sets a
// limit `days` days before it; channels whose data end before it are dropped, and earlier
// starts move up to the first of their samples at or after it.
std::vector<ChannelPeriod> LimitToCommonLatestDays(std::vector<ChannelPeriod> periods, int days);
