/*
 * Converts 16-bit raw counts to floats as raw * scale + offset, computed in double. A conversion
 * can also add into the output, fold the counts' range, or stop at the first step holding a count
 * outside a given range, and a range can be found on its own. Each entry dispatches on the width
 * WidestVectors reports to an AVX2 or AVX-512 loop that handles whole steps only and returns how
 * many samples it did. The caller finishes the rest, which is every sample when there are no
 * vectors or the build is not x86-64.
 */
#include "datastore/channels/Int16Kernels.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
template <typename Vector>
void FoldLanes(const Vector& low, const Vector& high, int16_t& lo, int16_t& hi)
{
    // Lanes are read out through a byte copy. lo and hi already hold the loop's starting values,
    // so the fold never narrows the range passed in.
    constexpr int kLanes = sizeof(Vector) / sizeof(int16_t);
    int16_t lows[kLanes], highs[kLanes];
    __builtin_memcpy(lows, &low, sizeof(Vector));
    __builtin_memcpy(highs, &high, sizeof(Vector));
    for (int k = 0; k < kLanes; ++k) {
        lo = std::min(lo, lows[k]);
        hi = std::max(hi, highs[k]);
    }
}

// With kRange, the samples' range folds into lo and hi as the loop converts them; with kWithin,
// the loop stops before the first step holding a sample outside [lo, hi].
template <bool kAdd, bool kRange, bool kWithin = false>
__attribute__((target("avx2"))) int64_t Scale256(const uint8_t* raw, int64_t count, double scale, double offset,
                                                 float* out, int16_t& lo, int16_t& hi)
{
    const __m256d s = _mm256_set1_pd(scale);
    const __m256d o = _mm256_set1_pd(offset);
    // The range registers start from lo and hi broadcast; with kWithin and without kRange they
    // stay there as the bounds tested.
    __m128i least = _mm_set1_epi16(lo);
    __m128i greatest = _mm_set1_epi16(hi);
    int64_t i = 0;
    // Steps of 8 samples: a count of 21 returns 16 and leaves 5 to the caller.
    for (; count - i >= 8; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + 2 * i));
        if constexpr (kRange) {
            least = _mm_min_epi16(least, block);
            greatest = _mm_max_epi16(greatest, block);
        }
        if constexpr (kWithin) {
            const __m128i outside = _mm_or_si128(_mm_cmpgt_epi16(block, greatest), _mm_cmpgt_epi16(least, block));
            // The step is left unwritten and i stays at its first sample, so the return tells the
            // caller where the out-of-range samples begin.
            if (!_mm_testz_si128(outside, outside)) break;
        }
        // Sign-extended to 32 bits, and each half of four converted to double, so products and
        // sums are taken in double and only the result is rounded to float.
        const __m256i wide = _mm256_cvtepi16_epi32(block);
        const __m256d low = _mm256_cvtepi32_pd(_mm256_castsi256_si128(wide));
        const __m256d high = _mm256_cvtepi32_pd(_mm256_extracti128_si256(wide, 1));
        // _mm256_set_m128 takes the high half first, which keeps the samples in order.
        __m256 values = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(high, s), o)),
                                        _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(low, s), o)));
        // With kAdd, out must already hold count valid values, and the scaled samples are added to
        // them.
        if constexpr (kAdd) values = _mm256_add_ps(_mm256_loadu_ps(out + i), values);
        _mm256_storeu_ps(out + i, values);
    }
    if constexpr (kRange) FoldLanes(least, greatest, lo, hi);
    return i;
}

// Sixteen samples a step; where 512-bit registers run as two 256-bit halves this still takes
// well under half the time of the 256-bit loop, whose double-to-float conversions are slow.
// GCC 12 takes the undefined lanes its 512-bit intrinsics start from for uninitialised reads.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <bool kAdd, bool kRange, bool kWithin = false>
__attribute__((target("avx512f"))) int64_t Scale512(const uint8_t* raw, int64_t count, double scale, double offset,
                                                    float* out, int16_t& lo, int16_t& hi)
{
    const __m512d s = _mm512_set1_pd(scale);
    const __m512d o = _mm512_set1_pd(offset);
    __m256i least = _mm256_set1_epi16(lo);
    __m256i greatest = _mm256_set1_epi16(hi);
    int64_t i = 0;
    // Sixteen samples a step: a count of 21 gives 16 and leaves 5.
    for (; count - i >= 16; i += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(raw + 2 * i));
        if constexpr (kRange) {
            least = _mm256_min_epi16(least, block);
            greatest = _mm256_max_epi16(greatest, block);
        }
        if constexpr (kWithin) {
            const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi16(block, greatest), _mm256_cmpgt_epi16(least, block));
            if (!_mm256_testz_si256(outside, outside)) break;
        }
        const __m512i wide = _mm512_cvtepi16_epi32(block);
        const __m512d low = _mm512_cvtepi32_pd(_mm512_castsi512_si256(wide));
        const __m512d high = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(wide, 1));
        __m256 first = _mm512_cvtpd_ps(_mm512_add_pd(_mm512_mul_pd(low, s), o));
        __m256 second = _mm512_cvtpd_ps(_mm512_add_pd(_mm512_mul_pd(high, s), o));
        if constexpr (kAdd) {
            first = _mm256_add_ps(_mm256_loadu_ps(out + i), first);
            second = _mm256_add_ps(_mm256_loadu_ps(out + i + 8), second);
        }
        _mm256_storeu_ps(out + i, first);
        _mm256_storeu_ps(out + i + 8, second);
    }
    if constexpr (kRange) FoldLanes(least, greatest, lo, hi);
    return i;
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

__attribute__((target("avx2"))) int64_t Range256(const uint8_t* raw, int64_t count, int16_t& lo, int16_t& hi)
{
    __m256i low = _mm256_set1_epi16(lo);
    __m256i high = _mm256_set1_epi16(hi);
    int64_t i = 0;
    for (; count - i >= 16; i += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(raw + 2 * i));
        low = _mm256_min_epi16(low, block);
        high = _mm256_max_epi16(high, block);
    }
    FoldLanes(low, high, lo, hi);
    return i;
}

// Needs avx512bw for 16-bit minimum and maximum on 512-bit registers; 32 samples a step.
__attribute__((target("avx512bw"))) int64_t Range512(const uint8_t* raw, int64_t count, int16_t& lo, int16_t& hi)
{
    __m512i low = _mm512_set1_epi16(lo);
    __m512i high = _mm512_set1_epi16(hi);
    int64_t i = 0;
    for (; count - i >= 32; i += 32) {
        const __m512i block = _mm512_loadu_si512(raw + 2 * i);
        low = _mm512_min_epi16(low, block);
        high = _mm512_max_epi16(high, block);
    }
    FoldLanes(low, high, lo, hi);
    return i;
}
#endif

}  // namespace

VectorWidth WidestVectors()
{
#if defined(__x86_64__)
    // Decided once, on the first call. k512 needs both avx512f and avx512bw, since Range512 uses
    // the byte-and-word instructions.
    static const VectorWidth widest = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                                          ? VectorWidth::k512
                                      : __builtin_cpu_supports("avx2") ? VectorWidth::k256
                                                                       : VectorWidth::kNone;
    return widest;
#else
    return VectorWidth::kNone;
#endif
}

namespace {

template <bool kAdd, bool kRange, bool kWithin = false>
int64_t Scale(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset, float* out,
              int16_t& lo, int16_t& hi)
{
#if defined(__x86_64__)
    switch (width) {
    case VectorWidth::k512:
        return Scale512<kAdd, kRange, kWithin>(raw, count, scale, offset, out, lo, hi);
    case VectorWidth::k256:
        return Scale256<kAdd, kRange, kWithin>(raw, count, scale, offset, out, lo, hi);
    case VectorWidth::kNone:
        break;
    }
#endif
    // No kernel for this width, so 0 samples are done and the caller converts them all.
    return 0;
}

}  // namespace

int64_t ScaleInt16(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset, float* out,
                   bool add)
{
    // Placeholders only: without kRange or kWithin their values never affect the output or the
    // count returned.
    int16_t lo = 0, hi = 0;
    return add ? Scale<true, false>(width, raw, count, scale, offset, out, lo, hi)
               : Scale<false, false>(width, raw, count, scale, offset, out, lo, hi);
}

int64_t ScaleAndRangeInt16(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset,
                           float* out, int16_t& lo, int16_t& hi)
{
    return Scale<false, true>(width, raw, count, scale, offset, out, lo, hi);
}

// lo and hi are passed by value, so the bounds are tested but never widened.
int64_t AddScaledInt16Within(VectorWidth width, const uint8_t* raw, int64_t count, double scale, double offset,
                             float* out, int16_t lo, int16_t hi)
{
    return Scale<true, false, true>(width, raw, count, scale, offset, out, lo, hi);
}

int64_t RangeInt16(VectorWidth width, const uint8_t* raw, int64_t count, int16_t& lo, int16_t& hi)
{
#if defined(__x86_64__)
    switch (width) {
    case VectorWidth::k512:
        return Range512(raw, count, lo, hi);
    case VectorWidth::k256:
        return Range256(raw, count, lo, hi);
    case VectorWidth::kNone:
        break;
    }
#endif
    return 0;
}
