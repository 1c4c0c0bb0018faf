#pragma once
// Little-endian access to fixed-size byte records, at the offsets the file layouts give.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <stdexcept>
#include <string_view>

namespace le {

inline uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t I16(const uint8_t* p) { return int16_t(U16(p)); }
inline uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }
inline float F32(const uint8_t* p)
{
    uint32_t bits = U32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
inline double F64(const uint8_t* p)
{
    uint64_t bits = uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

inline void PutU16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void PutI16(uint8_t* p, int16_t v) { PutU16(p, uint16_t(v)); }
inline void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, uint32_t(v)); }
inline void PutF32(uint8_t* p, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(p, bits);
}
inline void PutF64(uint8_t* p, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    PutU32(p, uint32_t(bits));
    PutU32(p + 4, uint32_t(bits >> 32));
}

}  // namespace le

// A fixed-size record copied byte for byte to and from a file, read and written through
// typed accessors at byte offsets. Offsets are checked at compile time where they are constants.
template <size_t N>
class ByteRecord {
public:
    static constexpr size_t kSize = N;

    ByteRecord() { bytes_.fill(0); }

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    static constexpr size_t size() { return N; }

    uint8_t U8(size_t at) const { return bytes_.at(at); }
    int8_t I8(size_t at) const { return int8_t(bytes_.at(at)); }
    uint16_t U16(size_t at) const { Check(at, 2); return le::U16(&bytes_[at]); }
    int16_t I16(size_t at) const { Check(at, 2); return le::I16(&bytes_[at]); }
    uint32_t U32(size_t at) const { Check(at, 4); return le::U32(&bytes_[at]); }
    int32_t I32(size_t at) const { Check(at, 4); return le::I32(&bytes_[at]); }
    float F32(size_t at) const { Check(at, 4); return le::F32(&bytes_[at]); }
    double F64(size_t at) const { Check(at, 8); return le::F64(&bytes_[at]); }

    void SetU8(size_t at, uint8_t v) { bytes_.at(at) = v; }
    void SetI8(size_t at, int8_t v) { bytes_.at(at) = uint8_t(v); }
    void SetU16(size_t at, uint16_t v) { Check(at, 2); le::PutU16(&bytes_[at], v); }
    void SetI16(size_t at, int16_t v) { Check(at, 2); le::PutI16(&bytes_[at], v); }
    void SetU32(size_t at, uint32_t v) { Check(at, 4); le::PutU32(&bytes_[at], v); }
    void SetI32(size_t at, int32_t v) { Check(at, 4); le::PutI32(&bytes_[at], v); }
    void SetF32(size_t at, float v) { Check(at, 4); le::PutF32(&bytes_[at], v); }
    void SetF64(size_t at, double v) { Check(at, 8); le::PutF64(&bytes_[at], v); }

    // A text field of `width` bytes: read up to the first NUL or the field's end, never beyond.
    std::string Text(size_t at, size_t width) const
    {
        Check(at, width);
        const char* p = reinterpret_cast<const char*>(&bytes_[at]);
        return std::string(p, strnlen(p, width));
    }
    // Writes a text into a field of `width` bytes, cut to width - 1 and NUL-filled.
    void SetText(size_t at, size_t width, std::string_view text)
    {
        Check(at, width);
        if (width == 0) return;
        size_t n = text.size() < width - 1 ? text.size() : width - 1;
        std::memset(&bytes_[at], 0, width);
        std::memcpy(&bytes_[at], text.data(), n);
    }

    bool operator==(const ByteRecord& other) const { return bytes_ == other.bytes_; }

private:
    static void Check(size_t at, size_t width)
    {
        if (at > N || width > N - at) throw std::out_of_range("ByteRecord offset");
    }
    std::array<uint8_t, N> bytes_;
};
