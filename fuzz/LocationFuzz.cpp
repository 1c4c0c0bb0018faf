// Location and zone databases (index, record file) and every older record layout.
// Input: a choice byte (bit 7 leaves the record checksums as given), the index, the record
// file (each a u16 length and the bytes), then the code looked up; or the record bytes
// handed straight to the layout upgrades; or the bytes of "defloctn.cfg".
#include <algorithm>

#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationVersions.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

// The layouts UpgradeLayouts picks from, by an input byte modulo the count of ten entries; byte
// 13, for example, gives 13 % 10 = 3, which picks 210.
constexpr int kLayouts[] = {100, 120, 200, 210, 220, 230, 240, 250, 300, 310};

// Writes the checksum of every record an index entry points at, as the database's writer did.
void FixRecordChecksums(const std::vector<uint8_t>& index, std::vector<uint8_t>& records)
{
    // Steps through each whole index entry after the index header; a trailing partial entry is
    // never read, since the loop needs a full kIndexEntrySize of bytes left.
    for (size_t at = CLocationDb::kIndexHeaderSize; at + CLocationDb::kIndexEntrySize <= index.size();
         at += CLocationDb::kIndexEntrySize) {
        // The entry's little-endian u32 at offset 14 is the record's position in the record file;
        // the top byte is widened before the shift by 24 so it never lands in an int's sign bit.
        const size_t position = size_t(index[at + 14] | index[at + 15] << 8 | index[at + 16] << 16 | uint32_t(index[at + 17]) << 24);
        // Entries that point past the file, or too near its end for a whole record head, are
        // skipped; the subtraction form keeps position plus head size from overflowing.
        if (position > records.size() || records.size() - position < CLocationDb::kRecordHeadSize) continue;
        uint8_t* head = &records[position];
        const size_t stored = size_t(head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24);
        // The sum covers only the bytes that are really there: a stored length of 500 with 120
        // bytes left after the head sums 120.
        const size_t length = std::min(stored, records.size() - position - CLocationDb::kRecordHeadSize);
        const uint16_t sum = CLocationDb::RecordChecksum(head + CLocationDb::kRecordHeadSize, int(length));
        // The sum goes into head bytes 18 and 19, low byte first.
        head[18] = uint8_t(sum);
        head[19] = uint8_t(sum >> 8);
    }
}

void ReadDatabase(const FuzzFolder& folder, bool zones, bool fix, FuzzInput& in)
{
    const char* name = zones ? "zonedb" : "loggerdb";
    const std::vector<uint8_t> index = in.Part();
    std::vector<uint8_t> records = in.Part();
    // Left unfixed, stored sums stay as given so the checksum failures are exercised; fixed, the
    // reads get past them to the record contents.
    if (fix) FixRecordChecksums(index, records);
    folder.Write(std::string(name) + ".idx", index);
    folder.Write(std::string(name) + ".001", records);
    const LocationDefaults defaults;
    const DatabaseSourceSettings source;
    auto db = zones ? CLocationDb::OpenZones(folder.Path(), false, name, source, defaults)
                    : CLocationDb::OpenLocations(folder.Path(), false, name, false, source, defaults);
    if (!db) return;
    int version = 0, current = 0, width1 = 0, width2 = 0;
    db->ReadIndexHeader(version, current, width1, width2);
    std::vector<std::string> keys = db->ListKeys();
    // One key from the input joins the listed keys, so a lookup of a key the index may not hold is
    // tried too.
    keys.push_back(in.Text(12));
    for (const std::string& key : keys) {
        if (zones) {
            ZoneRecord zone;
            db->ReadZoneRecord(key, zone);
        } else {
            auto record = std::make_unique<LocationRecord>();
            LocationRecordFault fault;
            const int result = db->ReadLocationRecord(key, *record, &fault);
            // The reader's result and its fault must agree: zero exactly when no fault is
            // recorded, and any damage names the path it was found in.
            FUZZ_CHECK((result == 0) == (fault.kind == LocationRecordFault::none));
            FUZZ_CHECK(!fault.Damaged() || !fault.path.empty());
        }
    }
}

void UpgradeLayouts(FuzzInput& in)
{
    const int version = kLayouts[in.Byte() % std::size(kLayouts)];
    std::vector<uint8_t> stored = in.Rest();
    // Pads or cuts the input to the larger of the two record sizes for this layout plus 16 zero
    // bytes, so each upgrade reads within the buffer whatever the input's length.
    stored.resize(size_t(std::max(LocationRecordSize(version), ZoneRecordSize(version))) + 16, 0);
    auto record = std::make_unique<LocationRecord>();
    UpgradeLocationRecord(stored.data(), version, *record, LocationDefaults());
    FinaliseLocationRecord(*record, 100.0f);
    ZoneRecord zone;
    UpgradeZoneRecord(stored.data(), version, zone);
    // The same bytes also go through the older zone upgrade, which takes no layout number.
    UpgradeZoneRecordOld(stored.data(), zone);
}

void ReadDefaultRecord(const FuzzFolder& folder, FuzzInput& in)
{
    std::vector<uint8_t> bytes = in.Rest();
    // Sum and length are fixed here whatever bit 7 says, so the default reader gets past them to
    // the contents.
    FixRecordFile(bytes);
    folder.Write("defloctn.cfg", bytes);
    LocationDefaults defaults;
    // Points programFolder at the folder defloctn.cfg was just written to.
    defaults.programFolder = folder.Path();
    auto record = std::make_unique<LocationRecord>();
    std::vector<uint8_t> block(1876);
    ReadDefaultLocationRecord(defaults, *record, block.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    // The low two bits pick the case; bit 7 reaches only the two database cases, as whether to fix
    // the record checksums.
    switch (choice % 4) {
    case 0: ReadDatabase(folder, false, !(choice & 0x80), in); break;
    case 1: ReadDatabase(folder, true, !(choice & 0x80), in); break;
    case 2: UpgradeLayouts(in); break;
    case 3: ReadDefaultRecord(folder, in); break;
    }
    return 0;
}
