/*
 * Builds the editor's selection for one channel. Only that channel's byte in each 16-byte array is
 * set, and all the others stay zero.
 */
#include "shell/frame/TransducerSelection.h"

#include "graphs/series/ChannelSetup.h"

std::optional<TransducerSelection> SelectTransducerChannel(const ChannelSetup& channel)
{
    // The range check keeps the index inside both 16-byte arrays.
    if (channel.sampleKind != 0 || channel.channelIndex < 0 || channel.channelIndex >= 16) return std::nullopt;
    TransducerSelection selection;
    selection.channel = channel.channelIndex;
    const size_t c = size_t(channel.channelIndex);
    const int8_t type = channel.config.SensorType();
    // For channel 3 with sensor type 1, flags[3] and selected[3] both become 1.
    selection.flags[c] = type == 0 || type == 1 ? 1 : 0;
    selection.selected[c] = 1;
    return selection;
}
