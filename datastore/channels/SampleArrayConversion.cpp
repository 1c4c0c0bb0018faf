#include "datastore/channels/SampleArrayConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
bool HasWideConversion()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Eight i16 samples a step through the same operations as the scalar loop (to double, times
// the scale, plus the offset, to float, added to out in float), so each value is the same to
// the bit. No fused multiply-add: the target allows none. The count of samples done.
template <bool kAdd>
__attribute__((target("avx2"))) int64_t ScaleInt16Wide(const uint8_t* raw, int64_t count, double scale,
                                                       double offset, float* out)
{
    const __m256d s = _mm256_set1_pd(scale);
    const __m256d o = _mm256_set1_pd(offset);
    int64_t i = 0;
    for (; count - i >= 8; i += 8) {
        const __m256i wide = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + 2 * i)));
        const __m256d low = _mm256_cvtepi32_pd(_mm256_castsi256_si128(wide));
        const __m256d high = _mm256_cvtepi32_pd(_mm256_extracti128_si256(wide, 1));
        __m256 values = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(high, s), o)),
                                        _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(low, s), o)));
        if constexpr (kAdd) values = _mm256_add_ps(_mm256_loadu_ps(out + i), values);
        _mm256_storeu_ps(out + i, values);
    }
    return i;
}

// The smallest and largest of the whole 16-sample steps of i16 samples, folded into lo and hi;
// the count of samples looked at.
__attribute__((target("avx2"))) int64_t RangeInt16Wide(const uint8_t* raw, int64_t count, int16_t& lo, int16_t& hi)
{
    __m256i low = _mm256_set1_epi16(lo);
    __m256i high = _mm256_set1_epi16(hi);
    int64_t i = 0;
    for (; count - i >= 16; i += 16) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(raw + 2 * i));
        low = _mm256_min_epi16(low, block);
        high = _mm256_max_epi16(high, block);
    }
    int16_t lows[16], highs[16];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lows), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(highs), high);
    for (int k = 0; k < 16; ++k) {
        lo = std::min(lo, lows[k]);
        hi = std::max(hi, highs[k]);
    }
    return i;
}
#endif

template <bool kAdd>
void Put(float* out, int64_t i, float v)
{
    if constexpr (kAdd) out[i] += v;
    else out[i] = v;
}

// Logger counts mostly keep to a narrow range; then each distinct count is converted once.
// A linear conversion whose multiply by the reciprocal gives every one of those values bit for
// bit then runs as that multiply, which vectorises where a table lookup does not; otherwise
// the values are looked up. out[i] takes (or with kAdd, adds) the value of element i. False,
// with nothing written, when the range is too wide to pay.
template <typename T, bool kAdd>
bool ConvertNarrowRange(const uint8_t* raw, int64_t count, const RawSampleConverter& convert, float* out)
{
    if (count <= 0) return false;
    T lo = std::numeric_limits<T>::max();
    T hi = std::numeric_limits<T>::min();
    int64_t looked = 0;
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, int16_t>) {
        if (HasWideConversion()) looked = RangeInt16Wide(raw, count, lo, hi);
    }
#endif
    for (int64_t i = looked; i < count; ++i) {
        const T v = SampleCode::ElementAt<T>(raw, i);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const int64_t range = int64_t(hi) - int64_t(lo) + 1;
    if (range > count / 4) return false;
    std::vector<float> table(static_cast<size_t>(range));
    for (int64_t k = 0; k < range; ++k) table[size_t(k)] = convert(double(int64_t(lo) + k));
    if (convert.IsLinear()) {
        const double scale = 1.0 / double(convert.Divisor());
        const double offset = convert.Offset();
        const auto scaled = [scale, offset](double v) { return float(v * scale + offset); };
        bool exact = true;
        for (int64_t k = 0; k < range && exact; ++k)
            exact = std::bit_cast<uint32_t>(scaled(double(int64_t(lo) + k))) == std::bit_cast<uint32_t>(table[size_t(k)]);
        if (exact) {
            int64_t i = 0;
#if defined(__x86_64__)
            if constexpr (std::is_same_v<T, int16_t>) {
                if (HasWideConversion()) i = ScaleInt16Wide<kAdd>(raw, count, scale, offset, out);
            }
#endif
            for (; i < count; ++i) Put<kAdd>(out, i, scaled(double(SampleCode::ElementAt<T>(raw, i))));
            return true;
        }
    }
    for (int64_t i = 0; i < count; ++i) Put<kAdd>(out, i, table[size_t(int64_t(SampleCode::ElementAt<T>(raw, i)) - lo)]);
    return true;
}

template <typename T>
void ConvertTyped(const uint8_t* raw, int64_t count, const RawSampleConverter& convert, float* out)
{
    if constexpr (std::is_same_v<T, float>) {
        std::memcpy(out, raw, size_t(count) * sizeof(float));
    } else if (ConvertNarrowRange<T, false>(raw, count, convert, out)) {
        return;
    } else if (convert.IsLinear()) {
        const double divisor = convert.Divisor();
        const double offset = convert.Offset();
        for (int64_t i = 0; i < count; ++i) {
            T v;
            std::memcpy(&v, raw + i * int64_t(sizeof(T)), sizeof(T));
            out[i] = float(double(v) / divisor + offset);
        }
        convert.ApplySign(out, count);
    } else {
        for (int64_t i = 0; i < count; ++i) {
            T v;
            std::memcpy(&v, raw + i * int64_t(sizeof(T)), sizeof(T));
            out[i] = convert(double(v));
        }
    }
}

// Adds the engineering values of raw elements into out, each as ConvertTyped gives it.
template <typename T>
void AddConvertedTyped(const uint8_t* raw, int64_t count, const RawSampleConverter& convert, float* out)
{
    if constexpr (std::is_same_v<T, float>) {
        for (int64_t i = 0; i < count; ++i) out[i] += SampleCode::ElementAt<float>(raw, i);
    } else if (!ConvertNarrowRange<T, true>(raw, count, convert, out)) {
        for (int64_t i = 0; i < count; ++i) out[i] += convert(double(SampleCode::ElementAt<T>(raw, i)));
    }
}

}  // namespace

void ConvertSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert, float* out)
{
    code.Visit([&](auto zero) { ConvertTyped<decltype(zero)>(raw, count, convert, out); });
}

void AddConvertedSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert,
                         float* out)
{
    code.Visit([&](auto zero) { AddConvertedTyped<decltype(zero)>(raw, count, convert, out); });
}
