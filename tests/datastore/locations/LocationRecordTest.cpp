/*
 * Checks the byte layout of a freshly defaulted location record, midnight and rounding arithmetic,
 * how site codes become folder and file paths, the search for the newest header file of a site,
 * and folder creation that depends on the zone database. The layout test fills the record with
 * 0xAB first, so any byte that `SetDefaultLocationRecord` left alone would still show that fill.
 * The file tests build their folders and files under a `TempDir`, so every path they check sits
 * below it.
 */
#include "datastore/locations/LocationRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "datastore/locations/LocationDb.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(LocationRecord, DefaultsStandAtTheirOffsets)
{
    LocationDefaults defaults;
    defaults.loggerType = 56;
    defaults.loggerSlot = 4;
    defaults.text = "Site text";
    defaults.nextMidnight = 1767398400;
    defaults.firstCategoryName = "Flow";
    defaults.otherCategoryName = "Pressure";
    LocationRecord r;
    // Every byte starts as 0xAB, so each expected value below proves the defaults wrote that byte
    // rather than leaving it.
    std::memset(r.data(), 0xAB, r.size());
    SetDefaultLocationRecord(r, defaults);

    const auto bytes = [&](size_t at, size_t n) { return std::vector<uint8_t>(r.data() + at, r.data() + at + n); };
    using V = std::vector<uint8_t>;
    // Byte 0 holds the logger type. The next eight bytes are the site code, which defaults to
    // seven spaces and a terminating zero.
    EXPECT_EQ(bytes(0, 9), (V{56, ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}));
    EXPECT_EQ(bytes(60, 18), (V{4, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}));
    // The first four bytes are `defaults.nextMidnight` (1767398400) stored little-endian.
    EXPECT_EQ(bytes(112, 8), (V{0x00, 0x5C, 0x58, 0x69, 0x80, 0x51, 0x01, 0x00}));
    EXPECT_EQ(bytes(300, 16), V(16, 1));
    // Channel 1: switch 1, gain 1.0, type 2, factor 0.1, marker 1; channel 2: type 0, factor 1.0.
    EXPECT_EQ(bytes(348, 16), (V{1, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 2, 0, 0xCD, 0xCC, 0xCC, 0x3D}));
    // Offset 62 into channel 1's block holds the 32-bit marker.
    EXPECT_EQ(bytes(348 + 62, 4), (V{1, 0, 0, 0}));
    EXPECT_EQ(bytes(438 + 10, 6), (V{0, 0, 0x00, 0x00, 0x80, 0x3F}));
    // Category records start at 1788 and are 32 bytes each, with a 16-bit code at offset 30 after
    // the name.
    EXPECT_EQ(r.CategoryName(0), "Flow");
    EXPECT_EQ(bytes(1788 + 30, 2), (V{1, 0}));
    // Only category 0 takes `firstCategoryName`. Category 15 takes `otherCategoryName` and code 2.
    EXPECT_EQ(r.CategoryName(15), "Pressure");
    EXPECT_EQ(bytes(1788 + 32 * 15 + 30, 2), (V{2, 0}));
    // The user-unit block starts at 2300. Offset 30 holds a float factor of 1.0 followed by four
    // zero bytes.
    EXPECT_EQ(bytes(2300 + 30, 8), (V{0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0}));
    EXPECT_EQ(r.Text(5584, 20), "Site text");
    EXPECT_EQ(bytes(5856, 8), (V{0x20, 0x1C, 0, 0, 0x30, 0x2A, 0, 0}));
    EXPECT_EQ(bytes(11578, 4), (V{1, 0, 1, 0}));
    EXPECT_EQ(bytes(12322, 3), (V{'A', 'W', 0}));
    EXPECT_EQ(bytes(12332, 4), (V{0x80, 0x51, 0x01, 0x00}));
    EXPECT_EQ(bytes(12404, 4), (V{7, 0, 0, 0}));
    EXPECT_EQ(bytes(12457, 7), (V{'0', '0', '0', 0x00, 0x00, 0xC8, 0x42}));
    EXPECT_EQ(bytes(12470, 6), (V{'0', '1', 0, 0, 0, 0}));
    // This span is zeroed even though the record was filled with 0xAB beforehand.
    EXPECT_EQ(bytes(11682, 640), V(640, 0));
}

TEST(LocationRecord, NextMidnightAndRounding)
{
    // 1767398400 is 86400 × 20456, so it is the next multiple of 86400 after 1767323045.
    EXPECT_EQ(NextMidnightAfter(1767323045), 1767398400);
    // An input that is already a midnight moves on to the following one, 86400 later.
    EXPECT_EQ(NextMidnightAfter(1767398400), 1767484800);
    // -1 rounds up to 0, the nearest multiple at or above it that is still later.
    EXPECT_EQ(NextMidnightAfter(-1), 0);
    const struct {
        float in;
        int32_t out;
    } cases[] = {{2.5f, 3}, {-2.5f, -3}, {2.49f, 2}, {-0.5f, -1}, {309.99999f, 310}, {3e10f, INT32_MAX}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(LocationRecord, SiteFoldersAndPaths)
{
    // With widths {4, 3}, the first code part is padded with leading underscores to four
    // characters and the second part to three.
    const SiteCodeWidths widths{4, 3};
    std::string code = "12", path;
    ASSERT_TRUE(MakeSiteFolder("/data", code, path, widths));
    // The folder name is "R", then the padded first part, then three underscores standing for an
    // empty second part.
    EXPECT_EQ(path, "/data/R__12___");
    // The caller's code is rewritten to its padded form.
    EXPECT_EQ(code, "__12");

    code = "123456";  // longer than the first width: cut
    ASSERT_TRUE(MakeSiteFolder("/data", code, path, widths));
    EXPECT_EQ(path, "/data/R1234___");

    std::string first = "12", second = "5";
    // The file path is the site folder plus "R", the padded first part and the padded second part.
    ASSERT_TRUE(MakeSiteFilePath("/data", &first, second, "", path, widths));
    EXPECT_EQ(path, "/data/R__12___/R__12__5");
    EXPECT_EQ(first, "__12");
    EXPECT_EQ(second, "__5");

    std::string unused;
    // With no first part, the combined code "__12__5" is split by the widths into the same folder
    // and file.
    ASSERT_TRUE(MakeSiteFilePath("/data", nullptr, unused, "__12__5", path, widths));
    EXPECT_EQ(path, "/data/R__12___/R__12__5");

    ASSERT_TRUE(MakeSiteFolder("/data", code = "AB", path, SiteCodeWidths{5, 2}));
    EXPECT_EQ(path, "/data/R___AB__");

    // Codes holding either slash or ".." are refused, and the output path is left empty.
    for (const char* bad : {"../x", "a/b", "a\\b", ".."}) {
        std::string c = bad;
        EXPECT_FALSE(MakeSiteFolder("/data", c, path, widths)) << bad;
        EXPECT_TRUE(path.empty());
        EXPECT_FALSE(MakeSiteFilePath("/data", nullptr, unused, std::string("__12") + bad, path, widths)) << bad;
    }
}

TEST(LocationRecord, NewestHeaderNumberOfASite)
{
    TempDir dir;
    const std::string site = dir / "R__12___/R__12__5";
    fs::create_directories(site);
    // Only the first two names are candidates. The rest have a D extension, another leading
    // letter, or a non-digit in the number.
    for (const char* name : {"A0007001.01H", "a0012001.02h", "A0030001.01D", "M0099001.01H", "A00x9001.01H"})
        dir.WriteBytes(std::string("R__12___/R__12__5/") + name, {});
    std::string path;
    EXPECT_EQ(FindNewestHeaderNumber(dir.path(), "__12__5", 0x80, path, 'A', {}), 12);
    EXPECT_EQ(path, site + "/A0012001.??H");
    // Argument 0 restricts the search to ".01H", which leaves only number 7.
    EXPECT_EQ(FindNewestHeaderNumber(dir.path(), "__12__5", 0, path, 'A', {}), 7);
    EXPECT_EQ(path, site + "/A0007001.01H");
    // No ".03H" file exists, so -1 comes back along with the wildcard pattern that was searched.
    EXPECT_EQ(FindNewestHeaderNumber(dir.path(), "__12__5", 2, path, 'A', {}), -1);
    EXPECT_EQ(path, site + "/A????001.03H");
}

TEST(LocationRecord, SiteFolderIsMadeOnlyForAKnownZone)
{
    TempDir dir;
    // A zone database of layout 3.10 holding "__12" (checksum 95 + 95 + 49 + 50 + 78 = 367).
    std::vector<uint8_t> index(132 + 24, 0);
    const uint8_t version[] = {0x66, 0x66, 0x46, 0x40};  // 3.10f
    std::memcpy(&index[124], version, 4);
    std::memcpy(&index[132], "__12", 4);
    dir.WriteBytes("zonedb.idx", index);
    // The record file starts its first zone record at 20: the code is at 20 and the name at 28.
    std::vector<uint8_t> records(20 + 49, 0);
    records[4] = 49;
    records[18] = 0x6F;
    records[19] = 0x01;
    std::memcpy(&records[20], "__12", 4);
    records[28] = 'N';
    dir.WriteBytes("zonedb.000", records);

    ZoneRecord zone;
    // "12" pads to "__12", which is found in the zone file, so the folder is made and the zone
    // record is filled.
    EXPECT_EQ(EnsureSiteFolder("12", &zone, dir.path(), {}, {}, {}), 0);
    EXPECT_TRUE(fs::is_directory(dir / "R__12___"));
    EXPECT_EQ(zone.ZoneName(), "N");
    // A second call on an existing folder still returns 0.
    EXPECT_EQ(EnsureSiteFolder("12", nullptr, dir.path(), {}, {}, {}), 0) << "already there";
    // An unknown code or an empty code returns 255 and creates no folder.
    EXPECT_EQ(EnsureSiteFolder("13", nullptr, dir.path(), {}, {}, {}), 255);
    EXPECT_FALSE(fs::exists(dir / "R__13___"));
    EXPECT_EQ(EnsureSiteFolder("", nullptr, dir.path(), {}, {}, {}), 255);
}

}  // namespace
