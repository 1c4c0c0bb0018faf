/*
 * Checks the fixed-size SystemSettings byte image against the table of tagged ranges that tie
 * record tags to offsets. It also checks the defaults that SetSystemSettingsDefaults writes from a
 * context, and the repair steps run on loaded settings. Those steps fill missing tags from older
 * sources, mend out-of-range values, spread connection settings from entry 0, renew the former web
 * host and rework old port entries. Every expectation reads bytes straight from their offsets, so
 * moving any field breaks these tests.
 */
#include "datastore/settings/SystemSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Fixed folders, date order 4, a fixed clock and a word lookup that returns "word<n>" make every
// default exactly predictable.
SystemSettingsContext Context()
{
    SystemSettingsContext c;
    c.currentFolder = "/srv/tessik";
    c.programFolder = "/opt/tarnel";
    c.dateOrder = 4;
    // This value reappears as the i32 at offset 48068.
    c.now = 1319977845;
    c.word = [](int n) { return "word" + std::to_string(n); };
    // These two changes are stored as u16 day, month, year and minutes, from 65546 and from 65574,
    // 28 bytes apart. The next slot, at 65602, stays zero.
    c.timeOffsetChanges = {{29, 3, 1971, 60}, {1, 11, 1971, 0}};
    return c;
}

SystemSettings Defaults()
{
    SystemSettings s;
    SetSystemSettingsDefaults(s, Context());
    return s;
}

TEST(SystemSettingsRanges, CoverEveryByteButTheGapsOnceInRecordOrder)
{
    std::vector<int> cover(SystemSettings::kSize, 0);
    uint32_t previousEnd = 0;
    for (const SettingsRange& r : SystemSettingsRanges()) {
        // Each range must start at or after the previous one's end, so the ranges rise in order
        // and never overlap.
        EXPECT_GE(r.offset, previousEnd) << "tag " << int(r.tag);
        previousEnd = r.offset + r.size;
        ASSERT_LE(previousEnd, SystemSettings::kSize);
        for (uint32_t i = r.offset; i < previousEnd; ++i) ++cover[i];
    }
    std::vector<size_t> uncovered;
    for (size_t i = 0; i < cover.size(); ++i)
        if (cover[i] == 0) uncovered.push_back(i);
    // The only eight bytes that no range covers.
    EXPECT_EQ(uncovered, (std::vector<size_t>{14855, 15117, 15671, 15677, 24479, 25209, 34833, 84603}));

    std::vector<uint8_t> tags;
    for (const SettingsRange& r : SystemSettingsRanges()) tags.push_back(r.tag);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end()) << "a tag stored twice";
    // Sorting and then finding no adjacent pair proves all 108 tags are distinct.
    EXPECT_EQ(tags.size(), 108u);
}

TEST(SystemSettingsRanges, ExportFoldersAndTheirOlderForms)
{
    // The tag for export folder m, with m running from 0 to 35.
    const uint8_t tags[36] = {69, 82, 70, 83, 71, 72, 74, 73, 84, 77, 85, 88, 89, 78, 79, 86, 80, 87,
                              75, 76, 92, 100, 101, 106, 113, 115, 116, 117, 118, 120, 121, 122, 123, 125, 128, 131};
    for (int m = 0; m < 36; ++m) {
        EXPECT_EQ(ExportFolderTag(m), tags[m]) << m;
        auto it = std::find_if(SystemSettingsRanges().begin(), SystemSettingsRanges().end(),
                               [&](const SettingsRange& r) { return r.tag == tags[m]; });
        ASSERT_NE(it, SystemSettingsRanges().end());
        // Folder m takes 334 bytes at 2726 + 334 × m; for example, folder 2 starts at 3394.
        EXPECT_EQ(it->offset, 2726u + 334u * unsigned(m));
        EXPECT_EQ(it->size, 334u);
    }
    // Each pair is an older tag and the folder it loads into. Those tags fill only the first 129
    // bytes of the folder slot; for example, tag 11 loads into folder 0 at 2726.
    const std::vector<std::pair<int, int>> older = {{11, 0}, {12, 2}, {13, 4}, {14, 5}, {15, 7}, {16, 6},
                                                    {24, 18}, {25, 19}, {41, 9}, {45, 13}, {48, 14}, {60, 16}};
    ASSERT_EQ(SystemSettingsLoadOnlyRanges().size(), older.size());
    for (size_t k = 0; k < older.size(); ++k) {
        EXPECT_EQ(SystemSettingsLoadOnlyRanges()[k].tag, older[k].first);
        EXPECT_EQ(SystemSettingsLoadOnlyRanges()[k].offset, 2726u + 334u * unsigned(older[k].second));
        EXPECT_EQ(SystemSettingsLoadOnlyRanges()[k].size, 129u);
    }
}

TEST(SystemSettingsDefaults, NumbersAtTheirOffsets)
{
    const SystemSettings s = Defaults();
    struct Case {
        size_t offset;
        char kind;  // b byte, w u16, i i32
        int64_t value;
    };
    const Case cases[] = {
        {0, 'b', 4},         {134, 'w', 163},     {144, 'b', 0},       {146, 'w', 31},      {148, 'b', 3},
        {150, 'b', 0},       {151, 'b', 4},       {152, 'b', 1},       {153, 'b', 0},       {154, 'b', 2},
        {155, 'b', 3},       {1692, 'i', 45},     {1696, 'i', 45},     {1700, 'i', 120},    {1704, 'i', 90},
        {1744, 'b', 0},      {1745, 'b', 4},      {1746, 'b', 1},      {1748, 'b', 2},      {1749, 'b', 3},
        {1750, 'b', 4},      {1753, 'b', 4},      {2714, 'b', 7},      {2717, 'b', 4},      {2718, 'b', 1},
        {2721, 'b', 2},      {2722, 'b', 3},      {2725, 'b', 8},      {14750, 'b', 1},     {14803, 'b', 1},
        {14804, 'b', 1},     {14853, 'b', 1},     {14854, 'b', 56},    {14856, 'i', 21600}, {15044, 'i', 21600},
        {15096, 'b', 1},
        {15120, 'i', 21600}, {15124, 'i', 64800}, {15128, 'b', 3},     {15130, 'i', 180},   {15134, 'i', 60},
        {15140, 'i', 10800}, {15144, 'i', 43200}, {15672, 'i', 0},     {15676, 'b', 2},     {15694, 'b', 0},
        {15695, 'b', 1},     {15698, 'b', 1},     {21266, 'b', 1},     {24112, 'i', 45},    {24116, 'i', 120},
        {24320, 'b', 9},     {24322, 'i', 300},   {24326, 'i', 300},   {24377, 'b', 0},     {24378, 'b', 1},
        {24477, 'b', 1},     {24480, 'w', 1},     {24934, 'b', 110},   {24936, 'b', 25},    {25117, 'b', 1},
        {25207, 'b', 'A'},   {25208, 'b', 'W'},   {29932, 'i', 21600}, {29936, 'i', 86400}, {29950, 'i', 7},
        {29956, 'i', 7},     {29960, 'i', 3600},  {33561, 'b', 1},     {33562, 'b', 0},     {33582, 'b', 0},
        {34038, 'b', 1},     {34039, 'b', 1},     {34040, 'b', 1},     {34041, 'b', 0},     {34074, 'i', 21},
        {34090, 'b', 0},     {34093, 'b', 2},     {34094, 'b', 20},    {34095, 'b', 3},     {34096, 'b', 6},
        {34098, 'i', -3600}, {34104, 'b', 1},     {34105, 'b', 20},    {34106, 'b', 9},     {34107, 'b', 6},
        {46866, 'i', 110},   {46870, 'i', 25},    {48054, 'w', 2},     {48056, 'w', 0},     {48062, 'w', 7},
        {48064, 'i', 7},     {48068, 'i', 1319977845}, {48072, 'w', 2}, {84602, 'b', 128},
        {65546, 'w', 29},    {65548, 'w', 3},     {65550, 'w', 1971},  {65552, 'w', 60},    {65574, 'w', 1},
        {65576, 'w', 11},    {65578, 'w', 1971},  {65580, 'w', 0},     {65602, 'w', 0},
    };
    for (const Case& c : cases) {
        // The kind letter chooses the reader: b reads a u8, w a u16, and i an i32.
        const int64_t got = c.kind == 'b' ? s.U8(c.offset) : c.kind == 'w' ? s.U16(c.offset) : s.I32(c.offset);
        EXPECT_EQ(got, c.value) << "offset " << c.offset;
    }
    EXPECT_FLOAT_EQ(s.F32(140), 1.0f);
}

TEST(SystemSettingsDefaults, TextsAtTheirOffsets)
{
    const SystemSettings s = Defaults();
    // The data folder is the context's current folder with "/DATA" added.
    const std::string data = "/srv/tessik/DATA";
    struct Case {
        size_t offset;
        size_t width;
        std::string text;
    };
    // Port entries start at 348 + 42 × n with their text one byte in, and web entries start at
    // 49450 + 503 × n. The "word" texts come from the context's lookup.
    const Case cases[] = {
        {1, 129, data},
        {130, 4, "GMT"},
        {349, 38, "S2=43S12=25M0"},
        {348 + 42 * 31 + 1, 38, "S2=43S12=25M0"},
        {2726, 130, data + "/ASCII"},
        {2726 + 334 * 6, 130, data + "/WESNET"},
        {2726 + 334 * 28, 130, data + "/DailySummary"},
        {2726 + 334 * 35, 130, data + "/ASCIIALL5"},
        {15097, 20, "word55"},
        {15148, 128, "/srv/tessik/OMS_LINK.TXT"},
        {15148 + 3 * 128, 128, "/srv/tessik/OMS_LINK.TXT"},
        {15702, 41, "word56"},
        {15743, 41, "word59"},
        {15784, 41, "word57"},
        {15866, 41, "word58"},
        {15948, 41, "word59"},
        {16319, 129, data + "/FUNCTION"},
        {16448, 258, ""},
        {21616, 39, "S2=43S12=25M0"},
        {21616 + 31 * 39, 39, "S2=43S12=25M0"},
        {25121, 62, "Personal Folders/Inbox"},
        {31144, 129, data + "/ASCII"},
        {31473, 129, data + "/CODE"},
        {32132, 129, data + "2"},
        {46938, 756, "/opt/tarnel"},
        {47694, 260, data + "/Maps"},
        {49450, 303, kDefaultWebAddress},
        {49450 + 503 * 31, 303, kDefaultWebAddress},
    };
    for (const Case& c : cases) EXPECT_EQ(s.Text(c.offset, c.width), c.text) << "offset " << c.offset;
    // The bytes after each port entry's modem text and the third folder's name stay as set.
    EXPECT_EQ(s.U8(348 + 39), 0);
    EXPECT_FALSE(s.Text(31802, 129).empty());
}

TEST(SystemSettingsRepairs, MissingTagsTakeTheirOlderSources)
{
    SystemSettings s = Defaults();
    const uint8_t ports[6] = {9, 8, 7, 6, 5, 4};
    std::memcpy(s.data() + 150, ports, 6);
    for (int m : {0, 2, 5, 9}) s.SetText(SystemSettings::ExportFolder(m), 130, "folder" + std::to_string(m));
    s.SetU8(SystemSettings::ExportFolder(2) + 132, 77);
    s.SetU8(24934, 111);
    s.SetU8(24936, 26);
    s.SetDataFolder("/loaded");
    s.SetText(47694, 260, "/elsewhere/Maps");
    s.SetU8(47954, 5);

    // With no missing tags, the repair must leave every byte alone.
    SystemSettings untouched = s;
    RepairMissingTags(untouched, {});
    EXPECT_TRUE(untouched == s);

    // The repair copies the port bytes at 150 to 1744, and the named source folders into folders
    // 1, 3, 8, 10 and 15, along with byte +132. It widens the bytes at 24934 and 24936 into i32
    // values at 46866 and 46870. It also rebuilds the maps folder from the data folder and clears
    // byte 47954.
    RepairMissingTags(s, {52, 53, 54, 82, 83, 84, 85, 86, 109, 111});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.U8(1744 + size_t(i)), ports[i]);
    const std::pair<int, std::string> folders[] = {{1, "folder0"}, {3, "folder2"}, {8, "folder5"}, {10, "folder9"}, {15, "folder2"}};
    for (const auto& [m, text] : folders) EXPECT_EQ(s.Text(SystemSettings::ExportFolder(m), 130), text) << m;
    EXPECT_EQ(s.U8(SystemSettings::ExportFolder(15) + 132), 77);
    EXPECT_EQ(s.I32(46866), 111);
    EXPECT_EQ(s.I32(46870), 26);
    EXPECT_EQ(s.Text(47694, 260), "/loaded/Maps");
    EXPECT_EQ(s.U8(47954), 0);
}

TEST(SystemSettingsRepairs, RangesAreMendedOnEveryStart)
{
    SystemSettings s = Defaults();
    s.SetU8(15128, 0);
    s.SetI32(1704, 0);
    s.SetI32(34074, 0);
    s.SetI32(SystemSettings::ServerEntry(0) + 356, 0);
    s.SetI32(SystemSettings::ServerEntry(7) + 356, 2121);
    // Zero values are replaced with the defaults, such as 3, 90 and 21, across all 32 server
    // entries, while 2121 in entry 7 is kept.
    RepairRanges(s);
    EXPECT_EQ(s.U8(15128), 3);
    EXPECT_EQ(s.I32(1704), 90);
    EXPECT_EQ(s.I32(34074), 21);
    EXPECT_EQ(s.I32(SystemSettings::ServerEntry(0) + 356), 21);
    EXPECT_EQ(s.I32(SystemSettings::ServerEntry(31) + 356), 21);
    EXPECT_EQ(s.I32(SystemSettings::ServerEntry(7) + 356), 2121);

    // Non-zero values such as 2 and 30 survive a second repair.
    s.SetU8(15128, 2);
    s.SetI32(1704, 30);
    RepairRanges(s);
    EXPECT_EQ(s.U8(15128), 2);
    EXPECT_EQ(s.I32(1704), 30);
}

TEST(SystemSettingsRepairs, ConnectionSettingsSpreadFromEntryZero)
{
    for (uint8_t kind : {0, 2, 3, 255}) {
        SystemSettings s = Defaults();
        // The kind byte sits at +303 of the first web entry and a 40-byte text follows it. Both
        // are copied into all 32 entries.
        const size_t first = 49450 + 303;
        s.SetU8(first, kind);
        s.SetText(first + 1, 40, "proxy:8080");
        SpreadConnectionSettings(s);
        // Kinds above 2 become 0; for example, both 3 and 255 become 0.
        const uint8_t expected = kind <= 2 ? kind : 0;
        for (int n = 0; n < 32; ++n) {
            EXPECT_EQ(s.U8(SystemSettings::WebEntry(n) + 303), expected) << int(kind) << " entry " << n;
            EXPECT_EQ(s.Text(SystemSettings::WebEntry(n) + 304, 40), "proxy:8080");
        }
        // The spread leaves each entry's address text unchanged.
        EXPECT_EQ(s.Text(SystemSettings::WebEntry(5), 303), kDefaultWebAddress);
    }
}

TEST(SystemSettingsRepairs, FormerWebHostGetsTheDefaultUnlessItsPortByteIsSet)
{
    SystemSettings s = Defaults();
    const std::string former = std::string("http://") + kFormerWebHost + "/in";
    s.SetText(SystemSettings::WebEntry(0), 303, former);
    s.SetText(SystemSettings::WebEntry(1), 303, former);
    // The port byte for web entry n is at 156 + 3 × n, so 159 for entry 1. Because it is set,
    // entry 1 keeps the former host.
    s.SetU8(156 + 3 * 1, 1);
    s.SetText(SystemSettings::WebEntry(2), 303, "http://own.example/in");
    RenewFormerWebAddresses(s);
    EXPECT_EQ(s.Text(SystemSettings::WebEntry(0), 303), kDefaultWebAddress);
    EXPECT_EQ(s.Text(SystemSettings::WebEntry(1), 303), former);
    EXPECT_EQ(s.Text(SystemSettings::WebEntry(2), 303), "http://own.example/in");
}

TEST(SystemSettingsRepairs, OlderPortEntries)
{
    SystemSettings s;
    struct Case {
        uint8_t b39, b40, b41;
        uint8_t want39, want40, want41;
    };
    // In the first four entries, byte 39 is always cleared. An entry that starts as 5, 0, 1 keeps
    // 0, 0, 1, while the other three become 0, 1, 0.
    const Case cases[4] = {{5, 0, 1, 0, 0, 1}, {0, 7, 2, 0, 1, 0}, {1, 1, 0, 0, 1, 0}, {9, 255, 255, 0, 1, 0}};
    for (int n = 0; n < 4; ++n) {
        s.SetU8(SystemSettings::PortEntry(n) + 39, cases[n].b39);
        s.SetU8(SystemSettings::PortEntry(n) + 40, cases[n].b40);
        s.SetU8(SystemSettings::PortEntry(n) + 41, cases[n].b41);
    }
    s.SetU8(SystemSettings::PortEntry(4) + 39, 9);
    RepairOldPortEntries(s);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(s.U8(SystemSettings::PortEntry(n) + 39), cases[n].want39) << n;
        EXPECT_EQ(s.U8(SystemSettings::PortEntry(n) + 40), cases[n].want40) << n;
        EXPECT_EQ(s.U8(SystemSettings::PortEntry(n) + 41), cases[n].want41) << n;
    }
    // Only the first four port entries are reworked, so the fifth keeps its 9.
    EXPECT_EQ(s.U8(SystemSettings::PortEntry(4) + 39), 9);
}

}  // namespace
