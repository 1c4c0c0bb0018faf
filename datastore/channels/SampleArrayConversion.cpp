#include "datastore/channels/SampleArrayConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "datastore/channels/Int16Kernels.h"

namespace {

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
    if constexpr (std::is_same_v<T, int16_t>) looked = RangeInt16(WidestVectors(), raw, count, lo, hi);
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
            if constexpr (std::is_same_v<T, int16_t>)
                i = ScaleInt16(WidestVectors(), raw, count, scale, offset, out, kAdd);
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
