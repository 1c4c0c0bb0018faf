#pragma once
// Searches of the loader's sample status arrays, where 0 marks a loaded sample. They test four
// statuses per 64-bit word, since long runs of one kind are the rule.
#include <cstdint>
#include <cstring>

namespace status_scan {

constexpr int64_t kLanes = 4;
constexpr uint64_t kLowBits = 0x0001000100010001ull;
constexpr uint64_t kHighBits = 0x8000800080008000ull;

inline uint64_t WordAt(const uint16_t* status, int64_t i)
{
    uint64_t word;
    std::memcpy(&word, status + i, sizeof word);
    return word;
}

// Whether any of the four statuses of a word is 0.
inline bool HasLoaded(uint64_t word) { return ((word - kLowBits) & ~word & kHighBits) != 0; }

// The first index in [from, to) whose status is 0; `to` when there is none.
inline int64_t FindLoaded(const uint16_t* status, int64_t from, int64_t to)
{
    int64_t i = from;
    while (i + kLanes <= to && !HasLoaded(WordAt(status, i))) i += kLanes;
    while (i < to && status[i] != 0) ++i;
    return i;
}

// The first index in [from, to) whose status is not 0; `to` when there is none.
inline int64_t FindNotLoaded(const uint16_t* status, int64_t from, int64_t to)
{
    int64_t i = from;
    while (i + kLanes <= to && WordAt(status, i) == 0) i += kLanes;
    while (i < to && status[i] == 0) ++i;
    return i;
}

// The first index of the run of 0 statuses that ends at j (whose status is 0).
inline int64_t LoadedRunStart(const uint16_t* status, int64_t j)
{
    while (j >= kLanes && WordAt(status, j - kLanes) == 0) j -= kLanes;
    while (j > 0 && status[j - 1] == 0) --j;
    return j;
}

}  // namespace status_scan
