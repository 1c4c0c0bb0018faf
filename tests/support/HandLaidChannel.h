#pragma once
// One logger channel's header, data and status files laid out byte by byte in a test's own
// folder: site R1234567, set A0003 channel 01, samples every 15 minutes from 1 March 2025
// 00:15 in the sample code given, with a u16 status per sample.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace handlaid {

using recordbytes::Bytes;

constexpr int32_t kFirstSample = 1740787200 + 900;  // 01/03/2025 00:15:00
constexpr uint8_t kCode16 = 4, kCode32 = 85;

inline Bytes I16s(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}

inline Bytes I32s(std::initializer_list<int32_t> values)
{
    Bytes out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return out;
}

// Writes the channel's files and returns the path of its data file.
inline std::string WriteChannel(const TempDir& dir, uint8_t code, const Bytes& samples, int count,
                                const Bytes& status)
{
    const Bytes start = {0, 0, 0, 1, 3, 25};  // the beginning of the first interval
    std::filesystem::create_directories(dir / "R1234567");
    RecordBytes header;
    header.Record('A', 18, {'1', '2', '3', '4', '5', '6', '7'})
        .Record('B', 0, start)
        .Record('A', 31, {0, 15, 0})
        .Record('A', 16, start)
        .Record('A', 0, I32s({count}))
        .Record('A', 64, {code});
    dir.WriteBytes("R1234567/A0003001.01H", header.Bytes());
    dir.WriteBytes("R1234567/A0003001.01D", RecordBytes().Record(0x22, code, samples).Bytes());
    dir.WriteBytes("R1234567/A0003001.01S", RecordBytes().Record(0x22, 4, status).Bytes());
    return dir / "R1234567/A0003001.01D";
}

}  // namespace handlaid
