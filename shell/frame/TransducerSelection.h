#pragma once
// The channel the transducer editor gets for a series: its index, the selected byte and the
// flag byte (1 for sensor types 0 and 1) that travel with the block.
#include <array>
#include <cstdint>
#include <optional>

struct ChannelSetup;

struct TransducerSelection {
    int channel = -1;
    std::array<uint8_t, 16> selected{};
    std::array<uint8_t, 16> flags{};
};

// None for a series not read from a logger data file (sample kind other than 0) and for a
// channel index outside 0 to 15.
std::optional<TransducerSelection> SelectTransducerChannel(const ChannelSetup& channel);
