#include "datastore/channels/FloatRange.h"

#include <emmintrin.h>

#include <algorithm>

namespace {

// The walk keeps the first value equal to its extreme; only zeros compare equal with other bits.
float FirstEqual(float started, float extreme, const float* values, int64_t count)
{
    if (extreme != 0.0f || started == 0.0f) return extreme != 0.0f ? extreme : started;
    return *std::find(values, values + count, 0.0f);
}

}  // namespace

void WidenFloatRange(const float* values, int64_t count, float& lo, float& hi)
{
    if (count <= 0 || lo != lo || hi != hi) return;  // nothing compares greater or smaller than NaN
    // max(a, b) and min(a, b) give b when a is NaN or equal, as the walk keeps what it has.
    // Four pairs of lanes, so that each step waits on the one four steps back, not the last.
    __m128 lo4[4], hi4[4];
    for (int k = 0; k < 4; ++k) lo4[k] = _mm_set1_ps(lo), hi4[k] = _mm_set1_ps(hi);
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        for (int k = 0; k < 4; ++k) {
            const __m128 v = _mm_loadu_ps(values + i + 4 * k);
            hi4[k] = _mm_max_ps(v, hi4[k]);
            lo4[k] = _mm_min_ps(v, lo4[k]);
        }
    }
    for (; i + 4 <= count; i += 4) {
        const __m128 v = _mm_loadu_ps(values + i);
        hi4[0] = _mm_max_ps(v, hi4[0]);
        lo4[0] = _mm_min_ps(v, lo4[0]);
    }
    // Lanes that saw only NaN hold the start, so any fold of them equals the walk.
    float los[4], his[4];
    _mm_storeu_ps(los, _mm_min_ps(_mm_min_ps(lo4[0], lo4[1]), _mm_min_ps(lo4[2], lo4[3])));
    _mm_storeu_ps(his, _mm_max_ps(_mm_max_ps(hi4[0], hi4[1]), _mm_max_ps(hi4[2], hi4[3])));
    float least = lo, greatest = hi;
    for (int k = 0; k < 4; ++k) {
        if (his[k] > greatest) greatest = his[k];
        if (los[k] < least) least = los[k];
    }
    for (; i < count; ++i) {
        if (values[i] > greatest) greatest = values[i];
        else if (values[i] < least) least = values[i];
    }
    hi = FirstEqual(hi, greatest, values, count);
    lo = FirstEqual(lo, least, values, count);
}
