// Which channel the Transducers command hands to the editor, and with which flag.
#include <gtest/gtest.h>

#include "graphs/series/ChannelSetup.h"
#include "shell/frame/TransducerSelection.h"

namespace {

TEST(SelectTransducerChannel, FlagsFollowTheSensorType)
{
    // The expected flag for each sensor type on channel 3.
    struct Case {
        int8_t sensorType;
        uint8_t flag;
    };
    // Types 0 and 1 get flag 1; types 2, 6 and the out-of-range -1 and 7 get 0.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}, Case{6, 0}, Case{-1, 0}, Case{7, 0}}) {
        ChannelSetup channel;
        channel.channelIndex = 3;
        channel.config.SetSensorType(c.sensorType);
        const auto selection = SelectTransducerChannel(channel);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->channel, 3);
        // Both arrays have one byte per channel, 16 in all, and only the channel's own byte is
        // set.
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(selection->selected[i], i == 3 ? 1 : 0);
            EXPECT_EQ(selection->flags[i], i == 3 ? c.flag : 0) << int(c.sensorType);
        }
    }
}

TEST(SelectTransducerChannel, DerivedSeriesAndMissingChannelsGetNothing)
{
    struct Case {
        uint8_t sampleKind;
        int32_t channelIndex;
    };
    // Sample kinds 3 and 1 are refused even on a valid channel, and indices -1 and 16 fall outside
    // 0 to 15.
    for (const Case& c : {Case{3, 0}, Case{1, 2}, Case{0, -1}, Case{0, 16}}) {
        ChannelSetup channel;
        channel.sampleKind = c.sampleKind;
        channel.channelIndex = c.channelIndex;
        EXPECT_FALSE(SelectTransducerChannel(channel)) << int(c.sampleKind) << " " << c.channelIndex;
    }
}

}  // namespace
