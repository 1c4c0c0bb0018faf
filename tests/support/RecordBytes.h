#pragma once
// Record files laid out byte by byte for tests: the 35-byte head, then records in the order
// given; the byte sum and the length are filled in last. Also a plain walk over the records.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class RecordBytes {
public:
    RecordBytes()
    {
        bytes_ = {0, 0, 0, 0, 0x81, 0, 31, 0, 0, 0, 0, 0};
        const std::string id = "QUIBEL FOR WINDOWS V1.0";
        bytes_.insert(bytes_.end(), id.begin(), id.end());
    }

    RecordBytes& Record(uint8_t type, uint8_t tag, const std::vector<uint8_t>& payload)
    {
        const size_t length = payload.size() + 4;
        bytes_.insert(bytes_.end(), {type, tag, uint8_t(length), uint8_t(length >> 8)});
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
        return *this;
    }
    // A run of samples that are not stored.
    RecordBytes& Fill(uint8_t code, uint32_t byteCount)
    {
        return Record(0x22, 0xFF, {code, 0, uint8_t(byteCount), uint8_t(byteCount >> 8), uint8_t(byteCount >> 16),
                                   uint8_t(byteCount >> 24)});
    }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out = bytes_;
        const uint32_t length = uint32_t(out.size());
        for (int i = 0; i < 4; ++i) out[8 + i] = uint8_t(length >> (8 * i));
        uint32_t sum = 0;
        for (size_t i = 4; i < out.size(); ++i) sum += out[i];
        for (int i = 0; i < 4; ++i) out[i] = uint8_t(sum >> (8 * i));
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
};

// Little-endian bytes of a value, for payloads written out by hand.
inline std::vector<uint8_t> F32Bytes(float f)
{
    uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    __builtin_memcpy(&bits, &f, 4);
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}
inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

namespace recordbytes {

using Bytes = std::vector<uint8_t>;

struct Record {
    uint8_t type;
    uint8_t tag;
    Bytes payload;
};

inline Bytes Text(const std::string& text, size_t width)
{
    Bytes bytes(width, 0);
    for (size_t i = 0; i < text.size() && i < width; ++i) bytes[i] = uint8_t(text[i]);
    return bytes;
}

inline void PutU16(Bytes& bytes, size_t at, uint16_t v)
{
    bytes[at] = uint8_t(v);
    bytes[at + 1] = uint8_t(v >> 8);
}
inline void PutU32(Bytes& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}
inline void PutF32(Bytes& bytes, size_t at, float f)
{
    const std::vector<uint8_t> le = F32Bytes(f);
    std::copy(le.begin(), le.end(), bytes.begin() + long(at));
}
// The text's characters from `at`, without a terminator.
inline void PutText(Bytes& bytes, size_t at, const std::string& text)
{
    std::copy(text.begin(), text.end(), bytes.begin() + long(at));
}

inline Bytes FileOf(const std::vector<Record>& records)
{
    RecordBytes file;
    for (const Record& r : records) file.Record(r.type, r.tag, r.payload);
    return file.Bytes();
}

// The live records after the header, in file order (deleted ones, type 0xFF, left out).
inline std::vector<Record> RecordsOf(const Bytes& bytes)
{
    std::vector<Record> records;
    size_t at = 35;
    while (at + 4 <= bytes.size()) {
        const size_t length = size_t(bytes[at + 2]) | (size_t(bytes[at + 3]) << 8);
        if (length <= 4 || at + length > bytes.size()) break;
        if (bytes[at] != 0xFF)
            records.push_back({bytes[at], bytes[at + 1], Bytes(bytes.begin() + long(at + 4), bytes.begin() + long(at + length))});
        at += length;
    }
    return records;
}

// True when the stored sum and length match the bytes.
inline bool SumAndLengthHold(const Bytes& bytes)
{
    if (bytes.size() < 12) return false;
    uint32_t sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
               (uint32_t(bytes[at + 3]) << 24);
    };
    return u32(0) == sum && u32(8) == bytes.size();
}

}  // namespace recordbytes
