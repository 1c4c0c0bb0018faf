#include "datastore/channels/SampleArrayConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#include "datastore/channels/Int16Kernels.h"

namespace {

bool KeptByZeroAdd(float v) { return std::bit_cast<uint32_t>(AddedToZero(v)) == std::bit_cast<uint32_t>(v); }

}  // namespace

CSampleArrayConverter::CSampleArrayConverter(SampleCode code, const RawSampleConverter& convert)
    : code_(code), convert_(convert)
{
}

template <typename T>
void CSampleArrayConverter::FoldRange(const uint8_t* raw, int64_t count, T& lo, T& hi)
{
    int64_t looked = 0;
    if constexpr (std::is_same_v<T, int16_t>) looked = RangeInt16(WidestVectors(), raw, count, lo, hi);
    for (int64_t i = looked; i < count; ++i) {
        const T v = SampleCode::ElementAt<T>(raw, i);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

bool CSampleArrayConverter::CoverRange(int64_t lo, int64_t hi, int64_t count)
{
    const int64_t tableHi = lo_ + int64_t(table_.size()) - 1;
    if (!table_.empty() && lo >= lo_ && hi <= tableHi) return true;
    const int64_t from = table_.empty() ? lo : std::min<int64_t>(lo, lo_);
    const int64_t to = table_.empty() ? hi : std::max<int64_t>(hi, tableHi);
    const int64_t range = to - from + 1;
    if (range > count / 4) return false;
    lo_ = from;
    table_.resize(static_cast<size_t>(range));
    for (int64_t k = 0; k < range; ++k) table_[size_t(k)] = convert_(double(from + k));
    zeroAddKeepsTable_ = std::all_of(table_.begin(), table_.end(), KeptByZeroAdd);
    multiplyIsExact_ = false;
    if (convert_.IsLinear()) {
        const double scale = 1.0 / double(convert_.Divisor());
        const double offset = convert_.Offset();
        multiplyIsExact_ = true;
        for (int64_t k = 0; k < range && multiplyIsExact_; ++k) {
            multiplyIsExact_ = std::bit_cast<uint32_t>(float(double(from + k) * scale + offset)) ==
                               std::bit_cast<uint32_t>(table_[size_t(k)]);
        }
    }
    return true;
}

template <CSampleArrayConverter::Mode kMode>
bool CSampleArrayConverter::MultiplyServes() const
{
    return multiplyIsExact_ && (kMode != Mode::kAddToZero || zeroAddKeepsTable_);
}

template <CSampleArrayConverter::Mode kMode>
bool CSampleArrayConverter::MultiplyMayServe(int64_t count) const
{
    // An array too short to pay for a table says nothing of the channel's range.
    constexpr int64_t kShortArray = 64;
    return convert_.IsLinear() && !multiplyFailed_ && count >= kShortArray &&
           (table_.empty() || MultiplyServes<kMode>());
}

// A linear conversion whose multiply by the reciprocal gives every value of the table bit for
// bit runs as that multiply, which vectorises where a table lookup does not; otherwise the
// values are looked up, or converted one by one when the range is too wide for a table.
// Adding to zero changes no value of a table that it keeps, so such a table's values are
// written as they are. Where the multiply served the arrays so far, or no array came yet, i16
// samples are multiplied in the pass that finds their range, and converted again only when the
// range shows that the multiply does not serve them.
template <typename T, CSampleArrayConverter::Mode kMode>
void CSampleArrayConverter::Run(const uint8_t* raw, int64_t count, float* out)
{
    if constexpr (std::is_same_v<T, int16_t> && kMode == Mode::kAdd) {
        // Samples inside the range a table already vouches for are added by the multiply as they
        // come, without a pass for their range first; the rest go on as any array does.
        if (!table_.empty() && MultiplyServes<kMode>()) {
            const auto tableHi = int16_t(lo_ + int64_t(table_.size()) - 1);
            const int64_t done = AddScaledInt16Within(WidestVectors(), raw, count, 1.0 / double(convert_.Divisor()),
                                                      convert_.Offset(), out, int16_t(lo_), tableHi);
            raw += done * int64_t(sizeof(T));
            out += done;
            count -= done;
        }
    }
    const auto put = [out](int64_t i, float v) {
        if constexpr (kMode == Mode::kAdd) out[i] += v;
        else if constexpr (kMode == Mode::kAddToZero) out[i] = AddedToZero(v);
        else out[i] = v;
    };
    if constexpr (std::is_same_v<T, float>) {
        if constexpr (kMode == Mode::kConvert) {
            std::memcpy(out, raw, size_t(count) * sizeof(float));
        } else {
            for (int64_t i = 0; i < count; ++i) put(i, SampleCode::ElementAt<float>(raw, i));
        }
    } else if (count > 0) {
        const double scale = 1.0 / double(convert_.Divisor());
        const double offset = convert_.Offset();
        const auto multiply = [&](int64_t i) { return float(double(SampleCode::ElementAt<T>(raw, i)) * scale + offset); };
        T lo = std::numeric_limits<T>::max();
        T hi = std::numeric_limits<T>::min();
        bool multiplied = false;
        if constexpr (std::is_same_v<T, int16_t> && kMode != Mode::kAdd) {
            if (MultiplyMayServe<kMode>(count)) {
                int64_t i = ScaleAndRangeInt16(WidestVectors(), raw, count, scale, offset, out, lo, hi);
                for (; i < count; ++i) {
                    lo = std::min(lo, SampleCode::ElementAt<T>(raw, i));
                    hi = std::max(hi, SampleCode::ElementAt<T>(raw, i));
                    out[i] = multiply(i);
                }
                multiplied = true;
            }
        }
        if (!multiplied) FoldRange<T>(raw, count, lo, hi);
        const bool covered = CoverRange(lo, hi, count);
        multiplyFailed_ = multiplyFailed_ || (multiplied && !(covered && MultiplyServes<kMode>()));
        if (!covered) {
            for (int64_t i = 0; i < count; ++i) put(i, convert_(double(SampleCode::ElementAt<T>(raw, i))));
        } else if (!MultiplyServes<kMode>()) {
            for (int64_t i = 0; i < count; ++i) put(i, table_[size_t(int64_t(SampleCode::ElementAt<T>(raw, i)) - lo_)]);
        } else if (!multiplied) {
            int64_t i = 0;
            if constexpr (std::is_same_v<T, int16_t>)
                i = ScaleInt16(WidestVectors(), raw, count, scale, offset, out, kMode == Mode::kAdd);
            for (; i < count; ++i) put(i, multiply(i));
        }
    }
}

bool CSampleArrayConverter::Serves(SampleCode code, const RawSampleConverter& convert) const
{
    return code.Code() == code_.Code() && convert.SameAs(convert_);
}

void CSampleArrayConverter::Convert(const uint8_t* raw, int64_t count, float* out)
{
    code_.Visit([&](auto zero) { Run<decltype(zero), Mode::kConvert>(raw, count, out); });
}

void CSampleArrayConverter::Add(const uint8_t* raw, int64_t count, float* out)
{
    code_.Visit([&](auto zero) { Run<decltype(zero), Mode::kAdd>(raw, count, out); });
}

void CSampleArrayConverter::AddToZero(const uint8_t* raw, int64_t count, float* out)
{
    code_.Visit([&](auto zero) { Run<decltype(zero), Mode::kAddToZero>(raw, count, out); });
}

void ConvertSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert, float* out)
{
    CSampleArrayConverter(code, convert).Convert(raw, count, out);
}

void AddConvertedSamples(const uint8_t* raw, SampleCode code, int64_t count, const RawSampleConverter& convert,
                         float* out)
{
    CSampleArrayConverter(code, convert).Add(raw, count, out);
}
