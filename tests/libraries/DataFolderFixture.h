#pragma once
// A small data folder laid out by hand: zone and location databases, logger file sets.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datastore/locations/LocationDb.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace fixture {

using Bytes = std::vector<uint8_t>;

// Index "<name>.idx" (132-byte header: widths at 122 and 123, version 3.10 at 124; 24-byte
// entries) and one record file "<name>.001" (20-byte heads: length at 4, checksum at 18).
inline void WriteDatabase(const TempDir& dir, const std::string& folder, const std::string& name,
                          const std::vector<std::pair<std::string, Bytes>>& records)
{
    Bytes index(132, 0);
    index[122] = 4;
    index[123] = 3;
    recordbytes::PutF32(index, 124, 3.10f);
    Bytes data;
    for (const auto& [key, record] : records) {
        Bytes entry(24, 0);
        recordbytes::PutText(entry, 0, key);
        recordbytes::PutU16(entry, 12, 1);
        recordbytes::PutU32(entry, 14, uint32_t(data.size()));
        index.insert(index.end(), entry.begin(), entry.end());
        Bytes head(20, 0);
        recordbytes::PutU32(head, 4, uint32_t(record.size()));
        recordbytes::PutU16(head, 18, CLocationDb::RecordChecksum(record.data(), int(record.size())));
        data.insert(data.end(), head.begin(), head.end());
        data.insert(data.end(), record.begin(), record.end());
    }
    const std::string prefix = folder.empty() ? name : folder + "/" + name;
    dir.WriteBytes(prefix + ".idx", index);
    dir.WriteBytes(prefix + ".001", data);
}

inline Bytes Zone(const std::string& code, const std::string& name)
{
    Bytes zone(49, 0);
    recordbytes::PutText(zone, 0, code);
    recordbytes::PutText(zone, 8, name);
    return zone;
}

// A location record: logger type at 0, site code at 1, name at 9.
inline Bytes Location(const std::string& code, const std::string& name, uint8_t loggerType = 56)
{
    Bytes record(12476, 0);
    record[0] = loggerType;
    recordbytes::PutText(record, 1, code);
    recordbytes::PutText(record, 9, name);
    return record;
}

// A header file holding the site code (A/18), the comment (4/0) and a 15-minute interval
// (A/31 as seconds, minutes, hours).
inline Bytes Header(const std::string& siteCode, const std::string& comment = "")
{
    RecordBytes file;
    file.Record('A', 18, recordbytes::Text(siteCode, 7));
    file.Record(4, 0, recordbytes::Text(comment, 41));
    file.Record('A', 31, {0, 15, 0});
    return file.Bytes();
}

}  // namespace fixture
