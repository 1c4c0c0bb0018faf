/*
 * Converts stored location and zone records of older layouts into the current ones. Each older
 * location layout gets a buffer filled with its own defaults, and the stored bytes go into the
 * buffer of their version. One step function per layout change then moves fields to their new
 * offsets, so any field a step leaves alone keeps the newer layout's default. The chain ends in
 * the 300 layout, whose 10996 bytes are copied over a default current record that
 * FinaliseLocationRecord then repairs.
 */
#include "datastore/locations/LocationVersions.h"

#include <cstring>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/channels/TypeCapabilityTable.h"

namespace {

// Offset 0 holds the logger type, which is none of the table's fields, so 0 can mark a field that
// a layout lacks.
constexpr size_t kNone = 0;
constexpr size_t kTrailerSize = 40;  // option byte, option values and the 20-byte text
constexpr size_t kTrailerText = 20;
constexpr int32_t kDay = 86400;
constexpr size_t kOldChannels = 10;

// Where the fields with defaults stand in an older layout.
struct Layout {
    int version;
    size_t size;
    size_t lengthDivisor;  // kNone: the layout has none
    size_t nextMidnight;   // the period follows it
    size_t switches;       // the per-channel switches that default to 1
    size_t configs;
    size_t categories;
    size_t userUnits;
    size_t trailer;
};

// 200 and 250 keep the offsets of 120 and 240 and only grow at the end, by 10 and 410 bytes.
constexpr Layout kLayouts[] = {
    {120, 1810, kNone, 108, kNone, 210, 1110, 1430, kNone},
    {200, 1820, kNone, 108, kNone, 210, 1110, 1430, kNone},
    {210, 1840, kNone, 108, 230, 240, 1140, 1460, kNone},
    {220, 3180, kNone, 108, 230, 240, 1140, 1460, 3140},
    {230, 6144, 74, 112, 234, 244, 1144, 1464, 3144},
    {240, 6536, 74, 112, 234, 276, 1176, 1496, 3536},
    {250, 6946, 74, 112, 234, 276, 1176, 1496, 3536},
};

const Layout* FindLayout(int version)
{
    for (const Layout& layout : kLayouts)
        if (layout.version == version) return &layout;
    return nullptr;
}

void Move(uint8_t* to, size_t toAt, const uint8_t* from, size_t fromAt, size_t count)
{
    std::memmove(to + toAt, from + fromAt, count);
}

// Per-channel blocks of ten channels from one stride and offset to another.
void MoveBlocks(uint8_t* to, size_t toAt, size_t toStride, const uint8_t* from, size_t fromAt, size_t fromStride,
                size_t count)
{
    for (size_t k = 0; k < kOldChannels; ++k) Move(to, toAt + toStride * k, from, fromAt + fromStride * k, count);
}

void PutPaddedText(uint8_t* at, size_t width, const std::string& text)
{
    std::memset(at, 0, width);
    // At most width - 1 bytes are copied, so the field always ends in a zero byte; width must be
    // at least 1.
    std::memcpy(at, text.data(), std::min(text.size(), width - 1));
}

int8_t SensorTypeAt(const uint8_t* config) { return int8_t(config[ChannelConfig::kSensorType]); }

}  // namespace

int LocationRecordSize(int version)
{
    switch (version) {
    case 100: return 844;
    case 300: return 10996;
    case 310: return int(LocationRecord::kSize);
    default: {
        const Layout* layout = FindLayout(version);
        return layout ? int(layout->size) : 0;
    }
    }
}

int ZoneRecordSize(int version)
{
    switch (version) {
    // Versions 210 and below use the 46-byte zone layout that UpgradeZoneRecordOld repacks; later
    // ones already use the 49 current bytes.
    case 100: case 120: case 200: case 210: return 46;
    case 220: case 230: case 240: case 250: case 300: case 310: return int(ZoneRecord::kSize);
    default: return 0;
    }
}

void ReadDefaultLocationRecord(const LocationDefaults& defaults, LocationRecord& record, uint8_t* block1876)
{
    // The built-in defaults come first. Then "defloctn.cfg" is read from the program folder, or
    // from "." when none is set, as the record followed by a chained 1876-byte block.
    SetDefaultLocationRecord(record, defaults);
    std::vector<uint8_t> block(1876);
    RecordSetEntry blockEntry{'p', 1, block.data(), 1, int(block.size())};
    RecordSetEntry recordEntry{'p', 0, record.data(), 1, int(record.size()), 0, &blockEntry};
    const std::string folder = defaults.programFolder.empty() ? std::string(".") : defaults.programFolder;
    LocationRecord fallback = record;
    if (CRecordFile().ReadRecordSet(ResolveExistingPath(folder + "/defloctn.cfg"), &recordEntry) != 0) {
        // A failed read restores the copy, so no bytes read before the failure stay in the record.
        record = fallback;
        return;
    }
    // The block is handed out only when a buffer is given, and only as far as it was read.
    if (block1876 && blockEntry.bytesRead > 0) std::memcpy(block1876, block.data(), size_t(blockEntry.bytesRead));
}

void DefaultLocationRecordOfLayout(int version, uint8_t* buffer, const LocationDefaults& defaults)
{
    // The 300 layout is the first 10996 bytes of the current one, so its defaults are the current
    // defaults cut there.
    if (version == 300) {
        LocationRecord record;
        SetDefaultLocationRecord(record, defaults);
        std::memcpy(buffer, record.data(), 10996);
        return;
    }
    const Layout* layout = FindLayout(version);
    // Versions 100 and 310 and unknown ones leave the buffer untouched.
    if (!layout) return;
    std::memset(buffer, 0, layout->size);
    buffer[LocationRecord::kLoggerType] = defaults.loggerType;
    PutPaddedText(buffer + LocationRecord::kSiteCode, 8, "       ");
    buffer[LocationRecord::kLoggerSlot] = defaults.loggerSlot;
    buffer[LocationRecord::kSlotMode] = 1;
    le::PutI32(buffer + LocationRecord::kDivisorCount1, 1);
    le::PutI32(buffer + LocationRecord::kDivisorCount2, 1);
    if (layout->lengthDivisor != kNone) le::PutF32(buffer + layout->lengthDivisor, 1.0f);
    // In every listed layout, the one-day period sits right after the next midnight.
    le::PutI32(buffer + layout->nextMidnight, defaults.nextMidnight);
    le::PutI32(buffer + layout->nextMidnight + 4, kDay);
    if (layout->switches != kNone) std::memset(buffer + layout->switches, 1, kOldChannels);
    // Older layouts hold ten channels, and each gets the same defaults as the current record's
    // first ten.
    for (size_t k = 0; k < kOldChannels; ++k) {
        const ChannelConfig config = DefaultLocationChannelConfig(k == 0);
        std::memcpy(buffer + layout->configs + LocationRecord::kChannelConfigSize * k, config.data(), config.size());
        uint8_t* category = buffer + layout->categories + LocationRecord::kCategorySize * k;
        PutPaddedText(category, 30, k == 0 ? defaults.firstCategoryName : defaults.otherCategoryName);
        le::PutI16(category + 30, k == 0 ? 1 : 2);
        le::PutF32(buffer + layout->userUnits + LocationRecord::kUserUnitSize * k + 30, 1.0f);
    }
    // The text sits 20 bytes into the 40-byte trailer.
    if (layout->trailer != kNone) PutPaddedText(buffer + layout->trailer + kTrailerText, 20, defaults.text);
}

void UpgradeLocation100To120(const uint8_t* from, uint8_t* to)
{
    Move(to, 0, from, 0, 72);
    Move(to, 72, from, 72, 2);
    // The text at 74 runs to the byte at 105 at most.
    const size_t text = strnlen(reinterpret_cast<const char*>(from + 74), 30);
    // Zeroing 31 bytes and copying at most 30 leaves the text ending in a zero byte.
    std::memset(to + 74, 0, 31);
    Move(to, 74, from, 74, text);
    to[105] = from[105];
    // Only seven 90-byte set-ups fit the 844-byte record, each moving 4 bytes down. Channels 7 to
    // 9 keep the defaults of the 120 buffer.
    for (size_t k = 0; k < 7; ++k) Move(to, 210 + 90 * k, from, 214 + 90 * k, 90);
    for (size_t k = 0; k < kOldChannels; ++k) {
        const int8_t type = SensorTypeAt(to + 210 + 90 * k);
        le::PutI16(to + 1140 + 32 * k, type == 2 || type == 3 || type == 4 ? 1 : 2);
    }
}

void UpgradeLocation200To210(const uint8_t* from, uint8_t* to)
{
    Move(to, 0, from, 0, 210);
    // The set-ups and categories move 30 bytes up, which leaves room for the ten switch bytes at
    // 230. Those keep the 210 default of 1.
    MoveBlocks(to, 240, 90, from, 210, 90, 90);
    MoveBlocks(to, 1140, 32, from, 1110, 32, 32);
}

void UpgradeLocation220To230(const uint8_t* from, uint8_t* to)
{
    Move(to, 0, from, 0, 74);
    // The int32 at 70 becomes a float, so 5 becomes 5.0f. Everything from 74 shifts up 4 bytes,
    // which leaves bytes 74 to 77 for the 1.0 length divisor of the 230 defaults.
    le::PutF32(to + 70, float(le::I32(from + 70)));
    Move(to, 78, from, 74, 270);
    for (size_t k = 0; k < kOldChannels; ++k) {
        uint8_t* config = to + 244 + 90 * k;
        Move(to, 244 + 90 * k, from, 240 + 90 * k, 90);
        const int8_t type = SensorTypeAt(config);
        // For sensor types 3 and 4, byte 16 of the moved set-up is cleared.
        if (type == 3 || type == 4) config[16] = 0;
    }
    MoveBlocks(to, 1144, 32, from, 1140, 32, 32);
    MoveBlocks(to, 1464, 38, from, 1460, 38, 38);
    // The rest of the 220 record, bytes 1840 to 3179, moves 4 bytes up as one piece.
    Move(to, 1844, from, 1840, 1340);
}

void UpgradeLocation230To240(const uint8_t* from, uint8_t* to)
{
    Move(to, 0, from, 0, 244);
    MoveBlocks(to, 276, 90, from, 244, 90, 90);
    MoveBlocks(to, 1176, 32, from, 1144, 32, 32);
    MoveBlocks(to, 1496, 38, from, 1464, 38, 38);
    // Key entries grow from 130 to 166 bytes, and the 36 added bytes of each keep the zero of the
    // 240 defaults.
    MoveBlocks(to, 1876, 166, from, 1844, 130, 130);
    Move(to, 3536, from, 3144, kTrailerSize);
    MoveBlocks(to, 3576, 296, from, 3184, 296, 296);
    // A set slot flag turns a slot mode of 0 into 2, and the flag byte is then cleared either way.
    if (to[LocationRecord::kSlotFlag] == 1 && to[LocationRecord::kSlotMode] == 0) to[LocationRecord::kSlotMode] = 2;
    to[LocationRecord::kSlotFlag] = 0;
}

void UpgradeLocation250To300(const uint8_t* from, uint8_t* to)
{
    // The ten-channel arrays move into sixteen-channel slots: the 40-byte limit arrays go to 64
    // bytes at 124 and 188, and the 10-byte arrays go to 16 bytes from 252 to 300. Channels 10 to
    // 15 keep the current defaults, and byte 111 is not copied.
    Move(to, 0, from, 0, 111);
    Move(to, 112, from, 112, 4);
    Move(to, 116, from, 116, 4);
    Move(to, 120, from, 120, 4);
    Move(to, 124, from, 124, 40);
    Move(to, 188, from, 164, 40);
    Move(to, 252, from, 204, 10);
    Move(to, 268, from, 214, 10);
    Move(to, 284, from, 224, 10);
    Move(to, 300, from, 234, 10);
    Move(to, 316, from, 244, 28);
    Move(to, 344, from, 272, 2);
    to[346] = from[274];
    MoveBlocks(to, 348, 90, from, 276, 90, 90);
    MoveBlocks(to, 1788, 32, from, 1176, 32, 32);
    MoveBlocks(to, 2300, 38, from, 1496, 38, 38);
    MoveBlocks(to, 2908, 166, from, 1876, 166, 166);
    // The trailer's 20-byte text lands on 5584, the current text field.
    Move(to, 5564, from, 3536, kTrailerSize);
    MoveBlocks(to, 5604, 296, from, 3576, 296, 296);
    // Ten 41-byte channel texts fill the 410 bytes past 6536 that make the 250 layout longer than
    // the 240 one.
    MoveBlocks(to, 10340, 41, from, 6536, 41, 41);
}

bool UpgradeLocationRecord(const uint8_t* stored, int version, LocationRecord& record, const LocationDefaults& defaults)
{
    // A record of the current version is left untouched and counts as upgraded.
    if (version == 310) return true;
    if (version != 100 && version != 300 && !FindLayout(version)) return false;

    // The bytes from 10996 on exist in no older layout, so they keep these defaults.
    ReadDefaultLocationRecord(defaults, record, nullptr);
    const int versions[] = {100, 120, 200, 210, 220, 230, 240, 250, 300};
    std::vector<std::vector<uint8_t>> buffers;
    for (int v : versions) {
        // Version 100 stays zero, and 200 takes the 120 defaults into its 1820 bytes, with the
        // last 10 left zero.
        buffers.emplace_back(size_t(LocationRecordSize(v)), 0);
        if (v != 100) DefaultLocationRecordOfLayout(v == 200 ? 120 : v, buffers.back().data(), defaults);
    }
    size_t step = 0;
    while (versions[step] != version) ++step;
    // The stored record must hold at least the size of its version.
    std::memcpy(buffers[step].data(), stored, buffers[step].size());

    // Each step writes the next buffer, and a step between layouts with the same offsets is a
    // plain copy of the older size. Example: version 230 starts at index 5 and runs 230 to 240,
    // 240 to 250, 250 to 300, then 300 into the record.
    for (; step < std::size(versions); ++step) {
        const uint8_t* from = buffers[step].data();
        switch (versions[step]) {
        case 100: UpgradeLocation100To120(from, buffers[step + 1].data()); break;
        case 120: std::memcpy(buffers[step + 1].data(), from, 1810); break;
        case 200: UpgradeLocation200To210(from, buffers[step + 1].data()); break;
        case 210: std::memcpy(buffers[step + 1].data(), from, 1840); break;
        case 220: UpgradeLocation220To230(from, buffers[step + 1].data()); break;
        case 230: UpgradeLocation230To240(from, buffers[step + 1].data()); break;
        case 240: std::memcpy(buffers[step + 1].data(), from, 6536); break;
        case 250: UpgradeLocation250To300(from, buffers[step + 1].data()); break;
        case 300: std::memcpy(record.data(), from, 10996); break;
        }
    }
    FinaliseLocationRecord(record, defaults.defaultScaleLimit);
    return true;
}

void FinaliseLocationRecord(LocationRecord& record, float defaultScaleLimit)
{
    using R = LocationRecord;
    // Byte 40 of each 41-byte channel text is zeroed, so every text ends in a zero byte.
    for (int k = 0; k < R::kChannels; ++k) record.SetU8(R::kChannelTexts + R::kChannelTextSize * size_t(k) + 40, 0);
    // A diameter of 0 or less takes the default scale limit; NaN fails the test and is kept.
    if (record.F32(R::kPipeDiameter) <= 0.0f) record.SetF32(R::kPipeDiameter, defaultScaleLimit);

    ChannelConfig first = record.GetChannelConfig(0);
    RepairChannelRecord(first);
    record.SetChannelConfig(0, first);

    // The slot is chosen again from the stored slot, logger type, slot mode and flag, and only the
    // low byte of the result is stored.
    const int slot = ChooseCapableSlot(record.I8(R::kLoggerSlot), nullptr, record.U8(R::kLoggerType),
                                       record.U8(R::kSlotMode), record.U8(R::kSlotFlag) != 0);
    record.SetU8(R::kLoggerSlot, uint8_t(slot & 0xFF));

    // Counts of 0 or less become 1, and zero digit bytes become '0' and '1'.
    if (record.I16(R::kCount1) <= 0) record.SetI16(R::kCount1, 1);
    if (record.I16(R::kCount2) <= 0) record.SetI16(R::kCount2, 1);
    if (record.U8(R::kTwoDigits) == 0) record.SetU8(R::kTwoDigits, '0');
    if (record.U8(R::kTwoDigits + 1) == 0) record.SetU8(R::kTwoDigits + 1, '1');
}

void UpgradeZoneRecordOld(const uint8_t* stored, ZoneRecord& record)
{
    // The 46-byte layout holds a code of up to 5 bytes and then a name of up to 40 bytes, each
    // ending at its first zero byte. Everything else keeps what a fresh ZoneRecord holds.
    record = ZoneRecord();
    const char* code = reinterpret_cast<const char*>(stored);
    std::memcpy(record.data() + ZoneRecord::kCode, code, strnlen(code, 5));
    const char* name = reinterpret_cast<const char*>(stored + 5);
    std::memcpy(record.data() + ZoneRecord::kName, name, strnlen(name, 40));
}

bool UpgradeZoneRecord(const uint8_t* stored, int version, ZoneRecord& record)
{
    const int size = ZoneRecordSize(version);
    // A 46-byte version is repacked, and a 49-byte version before 310 is copied whole. Version 310
    // leaves the record untouched and still returns true. An unknown version gives size 0 and
    // false.
    if (size == 46) {
        UpgradeZoneRecordOld(stored, record);
        return true;
    }
    if (size == int(ZoneRecord::kSize) && version != 310) std::memcpy(record.data(), stored, ZoneRecord::kSize);
    return size != 0;
}
