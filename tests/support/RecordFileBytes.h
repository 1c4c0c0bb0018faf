#pragma once
// Record files assembled byte by byte for tests, and a plain walk over the records of one.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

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

inline void PutU32(Bytes& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Sum, header record {0x81, 0, 31, 0}, length, "QUIBEL FOR WINDOWS V1.0", then the records.
inline Bytes FileOf(const std::vector<Record>& records)
{
    Bytes bytes = {0, 0, 0, 0, 0x81, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
    for (char c : std::string("QUIBEL FOR WINDOWS V1.0")) bytes.push_back(uint8_t(c));
    for (const Record& r : records) {
        const size_t length = r.payload.size() + 4;
        bytes.insert(bytes.end(), {r.type, r.tag, uint8_t(length), uint8_t(length >> 8)});
        bytes.insert(bytes.end(), r.payload.begin(), r.payload.end());
    }
    PutU32(bytes, 8, uint32_t(bytes.size()));
    uint32_t sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
    PutU32(bytes, 0, sum);
    return bytes;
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
