#pragma once
// A location database laid out by hand: "<name>.idx" with the 132-byte index header (site-code
// widths 4 and 3, layout 3.10) and one 24-byte entry per record, and "<name>.000" with each
// record behind its 20-byte head (stored length at 4, signed byte sum at 18).
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/RecordBytes.h"

namespace recordbytes {

// A zeroed 12,476-byte location record with its site code at 1 and its name at 9.
inline Bytes LocationRecordBytes(const std::string& siteCode, const std::string& name)
{
    Bytes record(12476, 0);
    PutText(record, 1, siteCode);
    PutText(record, 9, name);
    return record;
}

// Keyed by the site code at byte 1 of each record.
inline void WriteLocationDb(const std::string& folder, const std::vector<Bytes>& records,
                            const std::string& name = "loggerdb")
{
    Bytes index(132, 0);
    index[122] = 4;
    index[123] = 3;
    PutF32(index, 124, 3.10f);
    Bytes data;
    for (const Bytes& record : records) {
        Bytes entry(24, 0);
        for (size_t i = 0; i < 7 && record[1 + i] != 0; ++i) entry[i] = record[1 + i];
        PutU32(entry, 14, uint32_t(data.size()));
        index.insert(index.end(), entry.begin(), entry.end());
        Bytes head(20, 0);
        PutU32(head, 4, uint32_t(record.size()));
        uint32_t sum = 0;
        for (uint8_t b : record) sum += uint32_t(int32_t(int8_t(b)));
        PutU16(head, 18, uint16_t(sum));
        data.insert(data.end(), head.begin(), head.end());
        data.insert(data.end(), record.begin(), record.end());
    }
    for (const auto& [extension, bytes] : {std::pair<std::string, const Bytes&>{".idx", index}, {".000", data}}) {
        std::FILE* file = std::fopen((folder + "/" + name + extension).c_str(), "wb");
        if (!file) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

}  // namespace recordbytes
