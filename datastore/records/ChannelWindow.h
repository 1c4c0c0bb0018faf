#pragma once
#include <cstdint>
#include <vector>

namespace records {

// A window of a channel's elements being copied out of its pieces in order.
struct ChannelWindow {
    int code;
    uint8_t* out;
    int elementSize;
    int64_t skip;
    int64_t count;
    uint8_t fill;
    int64_t stored = 0;

    bool Full() const { return stored >= count; }

    // Data records of the code before the window are passed over by their element counts,
    // fill records of the code count the same way and give fill bytes.
    void TakeFrom(const std::vector<uint8_t>& piece);
};

}  // namespace records
