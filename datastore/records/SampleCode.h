#pragma once
// The sample code of a channel: the tag of its data records, which names the type of its
// samples. Codes 5 and 85 hold i32 samples, 33 and 113 f32 samples, every other code i16
// samples (4, and 84 in status files, are u16 flag words read the same way).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

enum class SampleElement : uint8_t { int16, int32, float32 };

class SampleCode {
public:
    static constexpr int kDefault = 4;

    // Implicit: sample codes travel as plain numbers through headers and record tags.
    constexpr SampleCode(int code = kDefault) : code_(code) {}

    constexpr int Code() const { return code_; }
    constexpr SampleElement Element() const
    {
        switch (code_) {
        case 5: case 85: return SampleElement::int32;
        case 33: case 113: return SampleElement::float32;
        default: return SampleElement::int16;
        }
    }
    constexpr int ElementSize() const { return Element() == SampleElement::int16 ? 2 : 4; }
    constexpr bool IsFloat() const { return Element() == SampleElement::float32; }
    // 81 to 88 and 113 to 117: a piece holds up to 16 data records of the code.
    constexpr bool IsMultiBlock() const { return (code_ >= 81 && code_ <= 88) || (code_ >= 113 && code_ <= 117); }
    // Channels of codes 83, 84, 85 and 113 keep their status flags under tag 84, the others under 4.
    constexpr int StatusTag() const { return code_ == 83 || code_ == 84 || code_ == 85 || code_ == 113 ? 84 : 4; }

    // The number of whole samples in a byte count.
    constexpr int64_t CountOfBytes(int64_t bytes) const { return bytes / ElementSize(); }

    // Calls f with a value of the element type (int16_t, int32_t or float).
    template <typename F>
    decltype(auto) Visit(F&& f) const
    {
        switch (Element()) {
        case SampleElement::int32: return f(int32_t{});
        case SampleElement::float32: return f(float{});
        default: return f(int16_t{});
        }
    }

    // Element k of an array of the code's type, as a double.
    double Read(const void* array, int64_t k) const
    {
        return Visit([&](auto zero) { return double(ElementAt<decltype(zero)>(array, k)); });
    }
    // Stores a value into element k, clamped to the range of an integer type.
    void Store(void* array, int64_t k, double value) const
    {
        Visit([&](auto zero) {
            using T = decltype(zero);
            T v;
            if (value != value) value = 0.0;  // NaN
            if constexpr (std::is_same_v<T, float>) {
                v = float(value);
            } else {
                v = T(std::clamp<double>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
            }
            std::memcpy(static_cast<uint8_t*>(array) + k * int64_t(sizeof(T)), &v, sizeof(T));
        });
    }

    template <typename T>
    static T ElementAt(const void* array, int64_t k)
    {
        T v;
        std::memcpy(&v, static_cast<const uint8_t*>(array) + k * int64_t(sizeof(T)), sizeof(T));
        return v;
    }

    friend constexpr bool operator==(SampleCode a, SampleCode b) { return a.code_ == b.code_; }

private:
    int code_;
};
