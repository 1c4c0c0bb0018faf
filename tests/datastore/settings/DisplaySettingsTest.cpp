/*
 * Checks loading and saving of the display settings and graph options in "tarnel.cfg", a file of
 * 'G' records in the framed record format the recordbytes helpers build. Each test starts from
 * ResetDisplayDefaults and ResetGraphOptions and writes hand-built records. It then checks fields
 * at fixed offsets: the defaults, where each tag lands, repairs of out-of-range option bytes,
 * older split records, and which bytes survive a save and load. Font blocks sit at offsets 6 and
 * 190, with the size as an i32 at the start and the face name at +56.
 */
#include "datastore/settings/DisplaySettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

// Font record as stored: the block's first 52 bytes, the byte at 52, then the face name.
Bytes FontRecord(int32_t size, uint8_t at48, uint8_t at52, const std::string& face)
{
    // 181 bytes: the block's first 53 bytes, then a 128-byte face name, so the block's bytes 53 to
    // 55 are never stored.
    Bytes font(181, 0);
    // Writes size least significant byte first, matching the i32 the load reads at the block
    // start.
    for (int i = 0; i < 4; ++i) font[size_t(i)] = uint8_t(uint32_t(size) >> (8 * i));
    font[48] = at48;
    font[52] = at52;
    std::copy(face.begin(), face.end(), font.begin() + 53);
    return font;
}

class DisplaySettingsTest : public ::testing::Test {
protected:
    // Every test starts from the defaults, so fields that its records do not cover keep known
    // values.
    DisplaySettingsTest()
    {
        ResetDisplayDefaults(display);
        ResetGraphOptions(options);
        path = dir / "tarnel.cfg";
    }
    TempDir dir;
    std::string path;
    DisplaySettings display;
    GraphOptions options;
};

TEST_F(DisplaySettingsTest, DefaultsWithoutAFile)
{
    // Without a file the load returns false, and the checks below read the defaults.
    EXPECT_FALSE(LoadDisplaySettings(path, display, options));
    EXPECT_EQ(display.Text(378, 50), "Tessik Graph");
    for (size_t block : {6u, 190u}) {
        EXPECT_EQ(display.I32(block), 14);
        EXPECT_EQ(display.Text(block + 56, 128), "Arial");
    }
    const std::map<size_t, int> bytes = {{0, 0},   {2, 1},   {3, 1},   {5, 0},   {374, 0}, {429, 1}, {430, 0},
                                         {432, 0}, {437, 1}, {438, 0}, {439, 1}, {440, 3}, {441, 4}, {442, 5},
                                         {443, 7}, {444, 0}, {459, 1}, {460, 2}, {461, 0}, {479, 1}, {480, 0},
                                         {481, 0}, {497, 1}, {498, 1}, {499, 0}, {502, 0}, {503, 1}, {552, 1},
                                         {553, 0}, {602, 0}, {603, 0}, {604, 0}};
    for (const auto& [offset, value] : bytes) EXPECT_EQ(display.U8(offset), value) << offset;
    EXPECT_EQ(display.I32(433), 1000);
    const Bytes expectedOptions = {3, 5, 1, 6, 8, 4, 9, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 7, 0,
                                   1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 2};
    EXPECT_EQ(Bytes(options.data(), options.data() + 39), expectedOptions);
}

TEST_F(DisplaySettingsTest, HandBuiltFileLoadsFieldsFontsAndRepairs)
{
    // Option bytes for tags 16 and 40. On load, style values above 4 (7, 0xFF, 5) become 0, and
    // widths outside 1 to 4 (0, 5, 0x80) become 1.
    Bytes styles = {0, 1, 2, 7, 4, 0xFF, 5, 3};
    Bytes widths = {0, 1, 4, 5, 2, 0x80, 3, 1};
    // Tag 1 goes to display byte 0 and tag 23 to the 50-byte title at 378. Tag 8 fills the font
    // block at 6, tags 16 and 40 fill option bytes 8-15 and 20-27, tag 58 sets display byte 603,
    // and tag 18 sets option byte 17.
    dir.WriteBytes("tarnel.cfg", FileOf({
                                     {'G', 1, {5}},
                                     {'G', 23, Text("Flow survey", 50)},
                                     {'G', 8, FontRecord(20, 1, 2, "DejaVu Sans")},
                                     {'G', 16, styles},
                                     {'G', 40, widths},
                                     {'G', 58, {1}},
                                     {'G', 18, {9}},
                                 }));
    EXPECT_TRUE(LoadDisplaySettings(path, display, options));
    EXPECT_EQ(display.U8(0), 5);
    EXPECT_EQ(display.Text(378, 50), "Flow survey");
    EXPECT_EQ(display.I32(6), 20);
    EXPECT_EQ(display.U8(6 + 48), 1);
    EXPECT_EQ(display.U8(6 + 52), 2);
    EXPECT_EQ(display.Text(6 + 56, 128), "DejaVu Sans");
    EXPECT_EQ(display.Text(190 + 56, 128), "Arial");  // no record: kept
    EXPECT_EQ(display.U8(603), 1);
    EXPECT_EQ(Bytes(options.data() + 8, options.data() + 16), (Bytes{0, 1, 2, 0, 4, 0, 0, 3}));
    EXPECT_EQ(Bytes(options.data() + 20, options.data() + 28), (Bytes{1, 1, 4, 1, 2, 1, 3, 1}));
    EXPECT_EQ(options.U8(17), 9);
}

TEST_F(DisplaySettingsTest, FontsSetBeforeTheLoadStayWhenTheFileHasNone)
{
    display.SetText(190 + 56, 128, "Liberation Sans");
    display.SetI32(190, 11);
    display.SetU8(190 + 53, 9);  // not stored: cleared by the load
    // The file has only a tag 76 record and no font or title record, so the font values set before
    // the load survive and the title keeps its default.
    dir.WriteBytes("tarnel.cfg", FileOf({{'G', 76, Bytes(18304, 3)}}));
    EXPECT_TRUE(LoadDisplaySettings(path, display, options));
    EXPECT_EQ(display.Text(190 + 56, 128), "Liberation Sans");
    EXPECT_EQ(display.I32(190), 11);
    EXPECT_EQ(display.U8(190 + 53), 0);
    EXPECT_EQ(display.Text(378, 50), "Tessik Graph");
}

TEST_F(DisplaySettingsTest, OlderClassLimitRecordsLoadBothValues)
{
    // Tag 39 in its older split form, a 1-byte flag for 432 and a 4-byte i32 for 433 in either
    // order, or both in one 5-byte record. 0x39, 0x30, 0, 0 is 12345 little-endian.
    const std::vector<std::vector<Record>> files = {
        {{'G', 39, {1}}, {'G', 39, {0x39, 0x30, 0, 0}}},
        {{'G', 39, {0x39, 0x30, 0, 0}}, {'G', 39, {1}}},
        {{'G', 39, {1, 0x39, 0x30, 0, 0}}},
    };
    for (const auto& records : files) {
        ResetDisplayDefaults(display);
        dir.WriteBytes("tarnel.cfg", FileOf(records));
        EXPECT_TRUE(LoadDisplaySettings(path, display, options));
        EXPECT_EQ(display.U8(432), 1);
        EXPECT_EQ(display.I32(433), 12345);
    }
}

TEST_F(DisplaySettingsTest, SaveReplacesItsRecordsAndKeepsTheRecentCommands)
{
    // A recent-command payload that the save must carry over unchanged and exactly once.
    Bytes recent(18304);
    for (size_t i = 0; i < recent.size(); ++i) recent[i] = uint8_t(i % 253);
    // Two tag 39 records in the split form; after the save, only one must remain.
    dir.WriteBytes("tarnel.cfg", FileOf({{'G', 39, {1}}, {'G', 76, recent}, {'G', 39, {0x10, 0, 0, 0}}, {'G', 23, Text("old", 50)}}));

    for (size_t i = 0; i < display.size(); ++i) display.SetU8(i, uint8_t(i * 5 + 1));
    for (size_t i = 0; i < options.size(); ++i) options.SetU8(i, uint8_t(i % 4 + 1));
    const DisplaySettings saved = display;
    const GraphOptions savedOptions = options;
    ASSERT_TRUE(SaveDisplaySettings(path, display, options));

    const Bytes file = dir.ReadBytes("tarnel.cfg");
    EXPECT_TRUE(SumAndLengthHold(file));
    int recentRecords = 0, limitRecords = 0;
    for (const Record& r : RecordsOf(file)) {
        if (r.tag == 76) {
            ++recentRecords;
            EXPECT_EQ(r.payload, recent);
        }
        if (r.tag == 39) {
            ++limitRecords;
            // The saved tag 39 is the combined 5-byte form covering offsets 432 to 436.
            EXPECT_EQ(r.payload, Bytes(saved.data() + 432, saved.data() + 437));
        }
        if (r.tag == 8) {
            // The saved font record is the block's first 53 bytes followed by the 128 face bytes
            // from +56.
            Bytes font(saved.data() + 6, saved.data() + 6 + 53);
            font.insert(font.end(), saved.data() + 6 + 56, saved.data() + 6 + 184);
            EXPECT_EQ(r.payload, font);
        }
    }
    EXPECT_EQ(recentRecords, 1);
    EXPECT_EQ(limitRecords, 1);

    DisplaySettings loaded;
    GraphOptions loadedOptions;
    ASSERT_TRUE(LoadDisplaySettings(path, loaded, loadedOptions));
    for (size_t i = 0; i < loaded.size(); ++i) {
        // Bytes 1, 4 and 428, and bytes 53 to 55 of each font block, are not stored, so the reload
        // leaves them 0; every other byte must match.
        const size_t fontOffset = i >= 190 ? i - 190 : i - 6;
        const bool unstored = i == 1 || i == 4 || i == 428 || ((i >= 6 && i < 374) && fontOffset >= 53 && fontOffset < 56);
        EXPECT_EQ(loaded.U8(i), unstored ? 0 : saved.U8(i)) << "byte " << i;
    }
    EXPECT_TRUE(loadedOptions == savedOptions);
}

}  // namespace
