#pragma once
// Searches of the loader's sample status arrays, where 0 marks a loaded sample. Long runs of
// one kind are the rule, so they test eight statuses at a time where the processor allows.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace status_scan {

#if defined(__SSE2__)
constexpr int64_t kLanes = 8;
constexpr int kAllLoaded = 0xFFFF;

// Two bits per status of the eight from i, set where the status is 0.
inline int LoadedMask(const uint16_t* status, int64_t i)
{
    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(status + i));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(lanes, _mm_setzero_si128()));
}
#endif

// The first index in [from, to) whose status is 0; `to` when there is none.
inline int64_t FindLoaded(const uint16_t* status, int64_t from, int64_t to)
{
    int64_t i = from;
#if defined(__SSE2__)
    for (; i + kLanes <= to; i += kLanes) {
        if (const int mask = LoadedMask(status, i); mask != 0) return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (i < to && status[i] != 0) ++i;
    return i;
}

// The first index in [from, to) whose status is not 0; `to` when there is none.
inline int64_t FindNotLoaded(const uint16_t* status, int64_t from, int64_t to)
{
    int64_t i = from;
#if defined(__SSE2__)
    for (; i + kLanes <= to; i += kLanes) {
        if (const int mask = LoadedMask(status, i); mask != kAllLoaded)
            return i + __builtin_ctz(unsigned(~mask & kAllLoaded)) / 2;
    }
#endif
    while (i < to && status[i] == 0) ++i;
    return i;
}

// The first index of the run of 0 statuses that ends at j (whose status is 0).
inline int64_t LoadedRunStart(const uint16_t* status, int64_t j)
{
#if defined(__SSE2__)
    while (j >= kLanes && LoadedMask(status, j - kLanes) == kAllLoaded) j -= kLanes;
#endif
    while (j > 0 && status[j - 1] == 0) --j;
    return j;
}

}  // namespace status_scan
