#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace records {

// Takes a run of a window's elements: bytes where a piece stores them, null where a fill
// record stands for them.
using WindowRunTaker = std::function<void(const uint8_t* bytes, int64_t elements)>;

// A window of a channel's elements being taken out of its pieces in order.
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
    // As TakeFrom, handing the runs to take instead of copying them to out.
    void WalkFrom(const std::vector<uint8_t>& piece, const WindowRunTaker& take);
};

}  // namespace records
