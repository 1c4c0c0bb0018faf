/*
 * Checks that location records stored in each older layout are upgraded to the current layout,
 * that zone records of both sizes are read, and that finishing repairs out-of-range fields. `kOld`
 * gives, for each layout, its record size and where its per-channel blocks sit. `MarkedRecord`
 * uses that table to build a stored record with a recognisable value in every block the layout
 * has. The upgrade tests then check that each marked value reaches its current place, while fields
 * the layout lacked come from the defaults. A defaults file in the program folder, when present,
 * takes the place of the built-in defaults.
 */
#include "datastore/locations/LocationVersions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "datastore/records/RecordFile.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using recordbytes::PutF32;
using recordbytes::PutText;
using recordbytes::PutU32;

// Supplies the built-in defaults shared by these tests. The logger type 56 differs from the 7 that
// `MarkedRecord` stores, so the two sources can be told apart.
LocationDefaults TestDefaults()
{
    LocationDefaults d;
    d.loggerType = 56;
    d.loggerSlot = 4;
    d.text = "Default text";
    d.nextMidnight = 1767398400;
    d.firstCategoryName = "Flow";
    d.otherCategoryName = "Pressure";
    return d;
}

// Where a layout keeps its per-channel blocks (0: the layout has none).
struct OldLayout {
    // The layout number times 100: 210 is layout 2.10.
    int version;
    // Record size, channel count, and byte offsets of the channel configuration, category,
    // user-unit, key, display and channel-text blocks.
    size_t size, channels, config, category, unit, key, display, text;
};
// The channel count rises from 7 to 10 to 16, so channels beyond a layout's count must come from
// the defaults.
constexpr OldLayout kOld[] = {
    {100, 844, 7, 214, 0, 0, 0, 0, 0},
    {120, 1810, 10, 210, 1110, 1430, 0, 0, 0},
    {200, 1820, 10, 210, 1110, 1430, 0, 0, 0},
    {210, 1840, 10, 240, 1140, 1460, 0, 0, 0},
    {220, 3180, 10, 240, 1140, 1460, 1840, 0, 0},
    {230, 6144, 10, 244, 1144, 1464, 1844, 3184, 0},
    {240, 6536, 10, 276, 1176, 1496, 1876, 3576, 0},
    {250, 6946, 10, 276, 1176, 1496, 1876, 3576, 6536},
    {300, 10996, 16, 348, 1788, 2300, 2908, 5604, 10340},
};

// A stored record of an older layout with a mark in each block it has.
Bytes MarkedRecord(const OldLayout& l)
{
    // Every byte the function does not mark stays zero, so unmarked fields upgrade as zeros.
    Bytes b(l.size, 0);
    b[0] = 7;
    PutText(b, 1, "__12__5");
    PutText(b, 9, "Old pump house");
    PutU32(b, 62, 5);
    // Layouts up to 2.20 store the hourly allowance as a 32-bit integer, and later ones as a
    // float. Both should read back as 5.0.
    if (l.version <= 220)
        PutU32(b, 70, 5);  // hourly allowance, an integer then
    else
        PutF32(b, 70, 5.0f);
    // Each channel block is 90 bytes: a switch at 0, the sensor type at 10, a float factor at 12
    // and a marker at 62. The factor 2+k differs per channel, so a misplaced block would show up.
    for (size_t k = 0; k < l.channels; ++k) {
        b[l.config + 90 * k] = 1;
        b[l.config + 90 * k + 10] = 0;                   // sensor type 0
        PutF32(b, l.config + 90 * k + 12, 2.0f + float(k));  // factor
        PutU32(b, l.config + 90 * k + 62, 1);
    }
    if (l.category) {
        // The mark goes into the second 32-byte category, so the name "Level" and code 21 are
        // expected at category 1.
        PutText(b, l.category + 32, "Level");
        b[l.category + 32 + 30] = 21;
    }
    if (l.unit) {
        PutText(b, l.unit, "ML/d");
        PutF32(b, l.unit + 30, 3.0f);
    }
    if (l.key) b[l.key] = 'K';
    if (l.display) b[l.display] = 0x5A;
    if (l.text) PutText(b, l.text, "Inlet");
    return b;
}

TEST(LocationVersions, EveryOlderLayoutUpgradesToTheCurrentOne)
{
    const LocationDefaults defaults = TestDefaults();
    for (const OldLayout& l : kOld) {
        SCOPED_TRACE(l.version);
        // The size table in the code must agree with `kOld` for every layout.
        ASSERT_EQ(LocationRecordSize(l.version), int(l.size));
        const Bytes stored = MarkedRecord(l);
        LocationRecord r;
        ASSERT_TRUE(UpgradeLocationRecord(stored.data(), l.version, r, defaults));

        EXPECT_EQ(r.LoggerType(), 7);
        EXPECT_EQ(r.SiteCode(), "__12__5");
        EXPECT_EQ(r.Name(), "Old pump house");
        EXPECT_EQ(r.DivisorCount1(), 5);
        EXPECT_EQ(r.HourlyAllowance(), 5.0f);
        for (int k = 0; k < 16; ++k) {
            // Channels the layout did not store keep the default factor of 1.0.
            const float factor = size_t(k) < l.channels ? 2.0f + float(k) : 1.0f;
            EXPECT_EQ(le::F32(r.ChannelConfigBytes(k) + 12), factor) << "channel " << k;
        }
        // 1.00 had no category records: the code follows the sensor type.
        EXPECT_EQ(r.CategoryCode(1), l.category ? 21 : 2);
        EXPECT_EQ(r.CategoryName(1), l.category ? "Level" : "Pressure");
        // 1.20 and 2.00 user units are not carried over.
        const bool unitKept = l.version >= 210;
        EXPECT_EQ(r.UserUnitName(0), unitKept ? "ML/d" : "");
        EXPECT_EQ(r.UserUnitFactor(0), unitKept ? 3.0f : 1.0f);
        // Channel 15 lies beyond every layout with fewer than 16 channels, so its factor comes
        // from the defaults.
        if (l.channels < 16) { EXPECT_EQ(r.UserUnitFactor(15), 1.0f); }
        EXPECT_EQ(r.KeyEntryBytes(0)[0], l.key ? 'K' : 0);
        EXPECT_EQ(r.DisplayBytes(0)[0], l.display ? 0x5A : 0);
        EXPECT_EQ(r.ChannelText(0), l.text ? "Inlet" : "");
        // Fields beyond the older layouts keep the current defaults.
        EXPECT_EQ(r.PipeDiameter(), 100.0f);
        EXPECT_EQ(r.I32(LocationRecord::kCount3), 7);
        EXPECT_EQ(r.U8(LocationRecord::kExportLetters), 'A');
    }
}

TEST(LocationVersions, LayoutDefaultsStandWhereEachLayoutKeepsThem)
{
    const LocationDefaults defaults = TestDefaults();
    Bytes stored(1840, 0);  // 2.10 with nothing stored: every field from the older defaults
    LocationRecord r;
    ASSERT_TRUE(UpgradeLocationRecord(stored.data(), 210, r, defaults));
    // 2.10 has no length divisor, so the value comes from the defaults of a later step rather than
    // from zero bytes.
    EXPECT_EQ(r.LengthDivisor(), 1.0f);               // from the 2.30 defaults
    EXPECT_EQ(r.I32(LocationRecord::kNextMidnight), 0); // the stored 2.10 field was 0
    EXPECT_EQ(r.U8(LocationRecord::kChannelSwitches), 0);
    // 2.10 stores only ten channels, so the switches past them take the record's defaults.
    EXPECT_EQ(r.U8(LocationRecord::kChannelSwitches + 12), 1);  // channels 11-16 from the record's defaults
    EXPECT_EQ(r.Text(LocationRecord::kText, 20), "Default text");
    EXPECT_EQ(r.I16(LocationRecord::kCategories + 30), 0);  // the stored 2.10 category was empty

    Bytes older(1810, 0);  // 1.20: the switches at 230 of 2.10 did not exist yet
    ASSERT_TRUE(UpgradeLocationRecord(older.data(), 120, r, defaults));
    // 1.20 stores no switches, so channel 1's switch is the default 1 rather than a stored 0.
    EXPECT_EQ(r.U8(LocationRecord::kChannelSwitches), 1);
    EXPECT_EQ(r.UserUnitFactor(9), 1.0f);
}

TEST(LocationVersions, StepsThatChangeValues)
{
    const LocationDefaults defaults = TestDefaults();
    // 2.20: a range sensor loses the first byte of its text.
    Bytes v220(3180, 0);
    // The block of 2.20 channel 0 starts at 240, and sensor type 3 marks a range sensor.
    v220[240 + 10] = 3;
    PutText(v220, 240 + 16, "Tank");
    LocationRecord r;
    ASSERT_TRUE(UpgradeLocationRecord(v220.data(), 220, r, defaults));
    // The text "Tank" becomes a zero followed by "ank", so only its first byte is lost.
    EXPECT_EQ(r.ChannelConfigBytes(0)[16], 0);
    EXPECT_EQ(r.ChannelConfigBytes(0)[17], 'a');

    // 2.30: slot flag 1 with mode 0 becomes mode 2, and the flag is cleared.
    const struct {
        uint8_t flag, mode, wantMode;
    } slots[] = {{1, 0, 2}, {1, 3, 3}, {5, 0, 0}};
    for (const auto& c : slots) {
        Bytes v230(6144, 0);
        v230[109] = c.flag;
        v230[61] = c.mode;
        ASSERT_TRUE(UpgradeLocationRecord(v230.data(), 230, r, defaults));
        EXPECT_EQ(r.U8(LocationRecord::kSlotMode), c.wantMode);
        EXPECT_EQ(r.U8(LocationRecord::kSlotFlag), 0);
    }

    // 2.50 to 3.00 moves the limits and the per-channel switches.
    Bytes v250(6946, 0);
    // Each value sits at its 2.50 offset and is expected at the named current offset: the upper
    // limit of channel 9, the lower limit of channel 0, and the option, limit-on and switch bytes.
    PutF32(v250, 124 + 4 * 9, 9.5f);
    PutF32(v250, 164, -1.5f);
    v250[204] = 11;
    v250[214 + 9] = 12;
    v250[224] = 13;
    v250[234] = 14;
    PutText(v250, 3536 + 20, "Kept text");
    ASSERT_TRUE(UpgradeLocationRecord(v250.data(), 250, r, defaults));
    EXPECT_EQ(r.F32(LocationRecord::kUpperLimits + 4 * 9), 9.5f);
    EXPECT_EQ(r.F32(LocationRecord::kLowerLimits), -1.5f);
    EXPECT_EQ(r.U8(LocationRecord::kChannelOptions), 11);
    EXPECT_EQ(r.U8(LocationRecord::kUpperLimitOn + 9), 12);
    EXPECT_EQ(r.U8(LocationRecord::kLowerLimitOn), 13);
    EXPECT_EQ(r.U8(LocationRecord::kChannelSwitches), 14);
    EXPECT_EQ(r.Text(LocationRecord::kText, 20), "Kept text");
}

TEST(LocationVersions, UnknownLayoutsAreRefused)
{
    // The buffer is as large as a current record, so a refusal comes from the version number and
    // not from a short buffer.
    Bytes stored(12476, 0);
    LocationRecord r;
    ZoneRecord z;
    // 110 and 305 fall between known layouts, so only exact version numbers are accepted.
    for (int version : {0, 99, 110, 305, 311, -100}) {
        EXPECT_EQ(LocationRecordSize(version), 0) << version;
        EXPECT_FALSE(UpgradeLocationRecord(stored.data(), version, r, TestDefaults())) << version;
        EXPECT_FALSE(UpgradeZoneRecord(stored.data(), version, z)) << version;
    }
}

TEST(LocationVersions, ZoneRecordsOfEveryLayout)
{
    Bytes old(46, 0);
    // The code field of the old layout is five bytes with no terminator, so "ABCDE" must still
    // read back whole.
    PutText(old, 0, "ABCDE");  // fills its five bytes
    std::memset(&old[5], 'n', 41);
    ZoneRecord z;
    ASSERT_TRUE(UpgradeZoneRecord(old.data(), 200, z));
    EXPECT_EQ(z.Code(), "ABCDE");
    EXPECT_EQ(z.ZoneName(), std::string(40, 'n'));
    // Byte 48 exists only in the 49-byte layout and stays zero after an upgrade from 46 bytes.
    EXPECT_EQ(z.U8(48), 0);

    Bytes current(49, 0);
    PutText(current, 0, "Z7");
    PutText(current, 8, "East");
    ASSERT_TRUE(UpgradeZoneRecord(current.data(), 240, z));
    EXPECT_EQ(z.Code(), "Z7");
    EXPECT_EQ(z.ZoneName(), "East");
    // The zone record size changes between layouts 2.10 and 2.20.
    EXPECT_EQ(ZoneRecordSize(210), 46);
    EXPECT_EQ(ZoneRecordSize(220), 49);
}

TEST(LocationVersions, FinishingRepairsWhatReadersRelyOn)
{
    LocationRecord r;
    r.SetU8(LocationRecord::kLoggerType, 200);  // not in the type table
    r.SetI8(LocationRecord::kLoggerSlot, -1);
    r.SetU8(LocationRecord::kSlotMode, 2);
    // The texts are filled with no terminators. After finishing, each reads back as exactly 40 'x'
    // characters.
    std::memset(r.data() + LocationRecord::kChannelTexts, 'x', 16 * 41);
    r.SetF32(LocationRecord::kPipeDiameter, -3.0f);
    r.SetI16(LocationRecord::kCount1, -4);
    r.SetI16(LocationRecord::kCount2, 6);
    r.ChannelConfigBytes(0)[10] = 2;
    r.ChannelConfigBytes(0)[71] = 9;  // sign option out of range
    // The negative pipe diameter is replaced by the 4.0 passed in.
    FinaliseLocationRecord(r, 4.0f);

    EXPECT_EQ(r.U8(LocationRecord::kLoggerSlot), 3);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(r.ChannelText(k), std::string(40, 'x'));
    EXPECT_EQ(r.PipeDiameter(), 4.0f);
    // A negative first count becomes 1, while the valid second count is kept.
    EXPECT_EQ(r.I16(LocationRecord::kCount1), 1);
    EXPECT_EQ(r.I16(LocationRecord::kCount2), 6);
    EXPECT_EQ(r.ChannelConfigBytes(0)[71], 0);
    // Finishing also sets the channel marker at offset 62 to 1, although it was never set here.
    EXPECT_EQ(le::I32(r.ChannelConfigBytes(0) + 62), 1);
    EXPECT_EQ(r.U8(LocationRecord::kTwoDigits), '0');
    EXPECT_EQ(r.U8(LocationRecord::kTwoDigits + 1), '1');
}

TEST(LocationVersions, DefaultFileOverlaysTheBuiltInDefaults)
{
    TempDir dir;
    LocationDefaults defaults = TestDefaults();
    defaults.programFolder = dir.path();
    LocationRecord record;
    uint8_t block[1876] = {};
    // With no defloctn.cfg in the program folder, the record and block keep the built-in defaults.
    ReadDefaultLocationRecord(defaults, record, block);
    EXPECT_EQ(record.LoggerType(), 56) << "no file: built-in defaults";

    LocationRecord fromFile;
    fromFile.SetU8(0, 9);
    fromFile.SetText(LocationRecord::kName, 51, "Template");
    fromFile.SetF32(LocationRecord::kPipeDiameter, 55.0f);
    Bytes blockBytes(1876, 0x33);
    // Record 0 of the file holds a full 12476-byte location record. Record 1 holds the 1876-byte
    // block.
    ASSERT_TRUE(CRecordFile().WriteRecord(dir / "defloctn.cfg", 'p', 0, fromFile.data(), 1, 12476, true));
    ASSERT_TRUE(CRecordFile().WriteRecord(dir / "defloctn.cfg", 'p', 1, blockBytes.data(), 1, 1876, true));
    ReadDefaultLocationRecord(defaults, record, block);
    EXPECT_EQ(record.LoggerType(), 9);
    EXPECT_EQ(record.Name(), "Template");
    // The block is filled with 0x33, so its last byte shows that the whole block was read.
    EXPECT_EQ(block[1875], 0x33);

    // An upgraded record is written over the file's defaults.
    Bytes v120(1810, 0);
    v120[0] = 4;
    ASSERT_TRUE(UpgradeLocationRecord(v120.data(), 120, record, defaults));
    EXPECT_EQ(record.LoggerType(), 4);
    // The logger type comes from the stored 1.20 bytes. The pipe diameter, which 1.20 lacks, keeps
    // the file's 55.0.
    EXPECT_EQ(record.PipeDiameter(), 55.0f);
}

}  // namespace
