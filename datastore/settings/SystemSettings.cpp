/*
 * Describes the settings record as tagged byte ranges, fills an 84604-byte record with defaults,
 * and repairs it after a load. SystemSettingsRanges lists each stored tag with its offset and size
 * in ascending record order, taking the 36 export folders from kExportFolderDefaults.
 * SystemSettingsLoadOnlyRanges maps twelve older tags onto the first 129 bytes of export folders.
 * SetSystemSettingsDefaults writes the ranges from a SystemSettingsContext, and RepairMissingTags
 * rebuilds the tags a load did not find from sibling values. The other repairs clamp or copy
 * values within the loaded record.
 */
#include "datastore/settings/SystemSettings.h"

#include <algorithm>
#include <array>
#include <cstring>

// Written into each web entry's address by the defaults and by RenewFormerWebAddresses.
const char* const kDefaultWebAddress = "https://webdata.tessik.example/upload";
// Searched for as a substring of each web entry's address text.
const char* const kFormerWebHost = "logger-upload.tessik.example";

namespace {

// The default of one export folder; entry m of the table belongs to the folder at ExportFolder(m).
struct ExportFolderDefault {
    uint8_t tag;
    const char* name;
};

// Export folder m: its tag and the folder name added to the data folder.
constexpr std::array<ExportFolderDefault, SystemSettings::kExportFolderCount> kExportFolderDefaults{{
    {69, "/ASCII"},     {82, "/ASCII"},      {70, "/SUMMARY"},    {83, "/SUMMARY"},     {71, "/BINARY"},
    {72, "/PRESSURE"},  {74, "/WESNET"},     {73, "/TELEMETRY"},  {84, "/PRESSURE"},    {77, "/SLI"},
    {85, "/SLI"},       {88, "/SLI"},        {89, "/SLI"},        {78, "/NETMODEL"},    {79, "/DAILYMIN"},
    {86, "/SUMMARY"},   {80, "/WIMS"},       {87, "/SUMMARY"},    {75, "/HOST"},        {76, "/BILLING"},
    {92, "/LEAKAGE"},   {100, "/HYDRAULIC"}, {101, "/FLOWSURVEY"}, {106, "/ASCIIALL"},  {113, "/XLSALL"},
    {115, "/ASSETS"},   {116, "/ASCIIALL2"}, {117, "/PRESSMGMT"}, {118, "/DailySummary"}, {120, "/DAILYMIN"},
    {121, "/SLI"},      {122, "/REGULATOR"}, {123, "/ASCIIALL3"}, {125, "/CONSUMPTION"}, {128, "/ASCIIALL4"},
    {131, "/ASCIIALL5"},
}};

// Appended to the data folder for the third of the three 129-byte folder texts of tags 94-96.
constexpr const char* kThirdFolderName = "/NETMODEL";
// Default text of each 42-byte port entry and of each of the 32 texts in tag 51.
constexpr const char* kModemInit = "S2=43S12=25M0";
// Equals CDstTable::kBuiltInCount, 2 × 67 years; a longer context list is cut to this many
// periods, which take 134 × 28 = 3752 bytes of tag 119's 3952.
constexpr int kTimeOffsetChangesTaken = 134;

// Each range starts where the previous one ended or one byte later, so bytes such as 14855, 15117
// and 24479 lie in no range. The last range ends at 84603, one byte short of the record's size.
// The fixed part up to 2726 is followed by the 36 folders of 334 bytes, which end at 14750 where
// the rest begins.
std::vector<SettingsRange> BuildRanges()
{
    std::vector<SettingsRange> r = {
        {0, 0, 150},    {1, 150, 2},    {2, 152, 2},     {46, 154, 2},    {36, 156, 96},   {37, 252, 96},
        {38, 348, 1344}, {47, 1692, 52}, {52, 1744, 2},  {53, 1746, 2},   {54, 1748, 2},   {56, 1750, 2},
        {57, 1752, 2},  {58, 1754, 960}, {66, 2714, 2},  {67, 2716, 2},   {107, 2718, 2},  {108, 2720, 2},
        {129, 2722, 2}, {130, 2724, 2},
    };
    // Folder m adds its table tag at 2726 + 334 × m; for example, folder 1 gets tag 82 at 3060.
    for (int m = 0; m < SystemSettings::kExportFolderCount; ++m)
        r.push_back({kExportFolderDefaults[m].tag, uint32_t(SystemSettings::ExportFolder(m)),
                     uint32_t(SystemSettings::kExportFolderSize)});
    const std::vector<SettingsRange> rest = {
        {18, 14750, 54},    {127, 14804, 50},   {19, 14854, 1},     {20, 14856, 192},  {23, 15048, 48},
        {21, 15096, 1},     {22, 15097, 20},    {26, 15118, 20},    {35, 15138, 522},  {31, 15660, 11},
        {32, 15672, 4},     {33, 15676, 1},     {34, 15678, 640},   {39, 16318, 130},  {40, 16448, 258},
        {42, 16706, 1280},  {43, 17986, 1280},  {44, 19266, 2000},  {50, 21266, 36},   {49, 21302, 230},
        {51, 21532, 2788},  {55, 24320, 56},    {59, 24376, 102},   {61, 24478, 1},    {62, 24480, 2},
        {63, 24482, 701},   {64, 25183, 24},    {65, 25207, 2},     {68, 25210, 4854}, {81, 30064, 16},
        {90, 30080, 21},    {91, 30101, 992},   {93, 31093, 51},    {94, 31144, 329},  {95, 31473, 329},
        {96, 31802, 329},   {97, 32131, 1430},  {98, 33561, 21},    {99, 33582, 508},  {102, 34090, 624},
        {103, 34714, 57},   {104, 34771, 62},   {105, 34834, 12032}, {109, 46866, 72}, {110, 46938, 756},
        {111, 47694, 476},  {112, 48170, 1280}, {114, 49450, 16096}, {119, 65546, 3952}, {124, 69498, 14592},
        {126, 84090, 512},  {132, 84602, 1},
    };
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

// Uses memmove, so source and target may overlap; offsets count from the start of the record.
void CopyBytes(SystemSettings& s, size_t to, size_t from, size_t n) { std::memmove(s.data() + to, s.data() + from, n); }

void FillBytes(SystemSettings& s, size_t at, size_t n, uint8_t value) { std::memset(s.data() + at, value, n); }

}  // namespace

const std::vector<SettingsRange>& SystemSettingsRanges()
{
    // Built once, on the first call; C++ makes this initialisation thread-safe, and the reference
    // stays valid for the rest of the program.
    static const std::vector<SettingsRange> ranges = BuildRanges();
    return ranges;
}

const std::vector<SettingsRange>& SystemSettingsLoadOnlyRanges()
{
    static const std::vector<SettingsRange> ranges = [] {
        // Each pair is an older tag and the export folder it fills; only the folder's first 129
        // bytes are read for it, so tag 11 covers bytes 2726-2854 of folder 0.
        const std::array<std::pair<uint8_t, int>, 12> tagToFolder{
            {{11, 0}, {12, 2}, {13, 4}, {14, 5}, {15, 7}, {16, 6}, {24, 18}, {25, 19}, {41, 9}, {45, 13}, {48, 14}, {60, 16}}};
        std::vector<SettingsRange> r;
        for (auto [tag, m] : tagToFolder)
            r.push_back({tag, uint32_t(SystemSettings::ExportFolder(m)), uint32_t(SystemSettings::kFolderWidth)});
        return r;
    }();
    return ranges;
}

// at() throws std::out_of_range for m outside 0-35.
uint8_t ExportFolderTag(int m) { return kExportFolderDefaults.at(size_t(m)).tag; }

void SetSystemSettingsDefaults(SystemSettings& s, const SystemSettingsContext& c)
{
    // Without a word callback, every word text is empty.
    auto word = [&](int n) { return c.word ? c.word(n) : std::string(); };
    // A current folder "C:/Work" gives "C:/Work/DATA", and export folder 0 then defaults to
    // "C:/Work/DATA/ASCII".
    const std::string dataFolder = c.currentFolder + "/DATA";

    // Tag 0
    s.SetU8(SystemSettings::kDateOrder, c.dateOrder);
    s.SetDataFolder(dataFolder);
    s.SetText(SystemSettings::kTimeZoneLabel, 4, "GMT");
    s.SetU16(134, 163);
    s.SetF32(SystemSettings::kSeriesFactor, 1.0f);
    s.SetU8(SystemSettings::kUnitsSystem, 0);
    s.SetU8(145, 0);
    s.SetU16(146, 31);
    s.SetU8(148, 3);
    s.SetU8(SystemSettings::kFarsiDates, 0);
    // Tags 1, 2, 46
    const uint8_t portBytes[6] = {0, 4, 1, 0, 2, 3};
    // Six bytes at 150-155 hold tags 1, 2 and 46, two bytes each; they must be set before the copy
    // to 1744 below.
    std::memcpy(s.data() + SystemSettings::kPortBytes, portBytes, 6);
    // Tag 38
    for (int n = 0; n < SystemSettings::kEntryCount; ++n) {
        const size_t e = SystemSettings::PortEntry(n);
        // The whole 42-byte entry is cleared first, so bytes 0 and 39-41 are 0 and only bytes 1-38
        // carry the text.
        FillBytes(s, e, SystemSettings::kPortEntrySize, 0);
        s.SetText(e + 1, 38, kModemInit);
    }
    // Tag 47
    s.SetI32(1692, 45);
    s.SetI32(1696, 45);
    s.SetI32(1700, 120);
    s.SetI32(SystemSettings::kModemTimeout, 90);
    // Tags 52-57
    CopyBytes(s, SystemSettings::kPortBytesCopy, SystemSettings::kPortBytes, 6);
    s.SetU8(1750, 4);
    s.SetU8(1751, 4);
    s.SetU8(1752, 4);
    s.SetU8(1753, 4);
    // Tags 66, 67, 107, 108, 129, 130
    const uint8_t pairs[12] = {7, 4, 7, 4, 1, 2, 1, 2, 3, 8, 3, 8};
    // Twelve bytes at 2714-2725 fill six two-byte tags, the last ending where the export folders
    // start.
    std::memcpy(s.data() + 2714, pairs, sizeof pairs);
    // Export folders
    for (int m = 0; m < SystemSettings::kExportFolderCount; ++m) {
        const size_t e = SystemSettings::ExportFolder(m);
        // Clearing first leaves the 204 bytes after the 130-byte text at 0.
        FillBytes(s, e, SystemSettings::kExportFolderSize, 0);
        s.SetText(e, SystemSettings::kExportFolderTextWidth, dataFolder + kExportFolderDefaults[m].name);
    }
    // Tags 18, 127, 19, 20
    FillBytes(s, 14750, 54, 1);
    FillBytes(s, 14804, 50, 1);
    s.SetU8(SystemSettings::kDefaultLoggerType, 56);
    // 48 four-byte values fill tag 20's 192 bytes at 14856-15047 exactly.
    for (int k = 0; k < 48; ++k) s.SetI32(14856 + 4 * size_t(k), 21600);
    // Tag 21: plain sums, so a flow's total is its mean times the span
    s.SetU8(SystemSettings::kSummationFlag, 1);
    // Tag 22
    s.SetText(SystemSettings::kDefaultLocationText, 20, word(55));
    // Tag 26
    s.SetU8(15118, 0);
    s.SetU8(15119, 0);
    s.SetI32(15120, 21600);
    s.SetI32(15124, 64800);
    s.SetU8(SystemSettings::kDownloadRetries, 3);
    s.SetI32(15130, 180);
    s.SetI32(15134, 60);
    // Tag 35
    s.SetI32(15140, 10800);
    s.SetI32(15144, 43200);
    // Four 128-byte texts at 15148-15659 take tag 35 to its end.
    for (int k = 0; k < 4; ++k) s.SetText(15148 + 128 * size_t(k), 128, c.currentFolder + "/OMS_LINK.TXT");
    // Tags 32, 33
    s.SetI32(SystemSettings::kFixedClockOffset, 0);
    s.SetU8(15676, 2);
    // Tag 34
    FillBytes(s, 15695, 4, 1);
    // Five 41-byte texts are written; the slot at 15825, between the third and fourth, is not set
    // here, and word 59 is used twice.
    s.SetText(15702, 41, word(56));
    s.SetText(15743, 41, word(59));
    s.SetText(15784, 41, word(57));
    s.SetText(15866, 41, word(58));
    s.SetText(15948, 41, word(59));
    // Tag 39
    s.SetText(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth, dataFolder + "/FUNCTION");
    // Tag 50
    s.SetU8(21266, 1);
    // Tag 51
    for (int k = 0; k < SystemSettings::kEntryCount; ++k) s.SetText(21616 + 39 * size_t(k), 39, kModemInit);
    s.SetI32(24112, 45);
    s.SetI32(24116, 120);
    // Tag 55
    s.SetU8(24320, 9);
    s.SetI32(24322, 300);
    s.SetI32(24326, 300);
    // Tag 59
    FillBytes(s, 24378, 100, 1);
    // Tag 62
    s.SetU16(SystemSettings::kDataKinds, 1);
    // Tag 63
    s.SetU8(24934, 110);
    s.SetU8(24936, 25);
    s.SetU8(25117, 1);
    s.SetText(25121, 62, "Personal Folders/Inbox");
    // Tag 65
    s.SetU8(SystemSettings::kExportLetters, 'A');
    s.SetU8(SystemSettings::kExportLetters + 1, 'W');
    // Tag 68
    s.SetI32(29932, 21600);
    s.SetI32(29936, 86400);
    s.SetI32(29950, 7);
    s.SetI32(29956, 7);
    s.SetI32(29960, 3600);
    // Tags 94-96
    s.SetText(31144, SystemSettings::kFolderWidth, dataFolder + "/ASCII");
    s.SetText(31473, SystemSettings::kFolderWidth, dataFolder + "/CODE");
    s.SetText(31802, SystemSettings::kFolderWidth, dataFolder + kThirdFolderName);
    // Tag 97
    s.SetText(SystemSettings::kSecondDataFolder, SystemSettings::kFolderWidth, dataFolder + "2");
    // Tag 98
    s.SetU8(SystemSettings::kHelpPaneShown, 1);
    s.SetU8(SystemSettings::kStartupOption, 0);
    // Tag 99
    s.SetU8(34038, 1);
    s.SetU8(34039, 1);
    s.SetU8(34040, 1);
    s.SetI32(SystemSettings::kFtpPort, 21);
    // Tag 102
    const uint8_t offsetRule1[4] = {2, 20, 3, 6};
    const uint8_t offsetRule2[4] = {1, 20, 9, 6};
    std::memcpy(s.data() + 34093, offsetRule1, 4);
    s.SetI32(34098, -3600);
    std::memcpy(s.data() + 34104, offsetRule2, 4);
    // Tag 109
    s.SetI32(SystemSettings::kMailPorts, 110);
    s.SetI32(SystemSettings::kMailPorts + 4, 25);
    // Tag 110
    s.SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth, c.programFolder);
    // Tag 111
    s.SetText(SystemSettings::kMapsFolder, SystemSettings::kMapsFolderWidth, dataFolder + "/Maps");
    s.SetU8(SystemSettings::kMapsFlag, 0);
    s.SetU16(48054, 2);
    s.SetU16(SystemSettings::kWindowChoice, 0);
    s.SetI16(48062, 7);
    s.SetI32(48064, 7);
    s.SetI32(48068, c.now);
    s.SetU16(48072, 2);
    // Tag 114
    for (int n = 0; n < SystemSettings::kEntryCount; ++n)
        s.SetText(SystemSettings::WebEntry(n), SystemSettings::kWebAddressWidth, kDefaultWebAddress);
    // Tag 119
    const int changes = std::min<int>(kTimeOffsetChangesTaken, int(c.timeOffsetChanges.size()));
    for (int k = 0; k < changes; ++k) {
        const size_t e = SystemSettings::TimeOffsetPeriod(k);
        const DstChange& ch = c.timeOffsetChanges[size_t(k)];
        // Each 28-byte period is cleared, then day, month and year go into 16-bit fields at 0, 2
        // and 4 and the signed minutes at 6; period 2 starts at 65546 + 2 × 28 = 65602.
        FillBytes(s, e, SystemSettings::kTimeOffsetPeriodSize, 0);
        s.SetU16(e, uint16_t(ch.day));
        s.SetU16(e + 2, uint16_t(ch.month));
        s.SetU16(e + 4, uint16_t(ch.year));
        s.SetI16(e + 6, int16_t(ch.minutes));
    }
    // Tag 132
    s.SetU8(84602, 128);
}

void RepairMissingTags(SystemSettings& s, const std::set<uint8_t>& missing)
{
    auto lacks = [&](uint8_t tag) { return missing.count(tag) != 0; };
    // Tags 52-54 are copies of the port bytes at 150-155, as in the defaults, so the loaded port
    // bytes must already be in place.
    if (lacks(52)) CopyBytes(s, 1744, 150, 2);
    if (lacks(53)) CopyBytes(s, 1746, 152, 2);
    if (lacks(54)) CopyBytes(s, 1748, 154, 2);
    // Each triple is a missing tag, the folder it stores and the folder copied into it, and both
    // folders in a pair share a default name. For example, tag 84 gives folder 8 a copy of folder
    // 5, both "/PRESSURE" by default.
    const std::array<std::array<int, 3>, 5> folderCopies{{{82, 1, 0}, {83, 3, 2}, {84, 8, 5}, {85, 10, 9}, {86, 15, 2}}};
    for (const auto& [tag, to, from] : folderCopies)
        if (lacks(uint8_t(tag)))
            CopyBytes(s, SystemSettings::ExportFolder(to), SystemSettings::ExportFolder(from), SystemSettings::kExportFolderSize);
    if (lacks(109)) {
        // The older mail-port bytes at 24934 and 24936 are widened into the 4-byte ports; the
        // defaults set 110 and 25 in both places.
        s.SetI32(SystemSettings::kMailPorts, s.U8(SystemSettings::kOldMailPorts));
        s.SetI32(SystemSettings::kMailPorts + 4, s.U8(SystemSettings::kOldMailPorts + 2));
    }
    if (lacks(111)) {
        // Rebuilt from the data folder now in the record, so it follows a loaded data folder
        // rather than the default one.
        s.SetText(SystemSettings::kMapsFolder, SystemSettings::kMapsFolderWidth, s.DataFolder() + "/Maps");
        s.SetU8(SystemSettings::kMapsFlag, 0);
    }
}

void RepairRanges(SystemSettings& s)
{
    // The fallbacks 3, 90 and 21 here are the values SetSystemSettingsDefaults writes; a non-zero
    // modem timeout is kept as loaded.
    if (s.U8(SystemSettings::kDownloadRetries) < 1) s.SetU8(SystemSettings::kDownloadRetries, 3);
    if (s.I32(SystemSettings::kModemTimeout) == 0) s.SetI32(SystemSettings::kModemTimeout, 90);
    for (int n = 0; n < SystemSettings::kEntryCount; ++n) {
        // Each server entry's 4-byte port lies 356 bytes into its 376-byte entry; for entry 1 that
        // is 34834 + 376 + 356 = 35566.
        const size_t port = SystemSettings::ServerEntry(n) + SystemSettings::kServerEntryPort;
        if (s.I32(port) == 0) s.SetI32(port, 21);
    }
    if (s.I32(SystemSettings::kFtpPort) == 0) s.SetI32(SystemSettings::kFtpPort, 21);
}

void SpreadConnectionSettings(SystemSettings& s)
{
    const size_t first = SystemSettings::WebEntry(0) + SystemSettings::kWebConnection;
    // The kind byte is the first byte of the copied block, so clamping it before the copy gives
    // every entry a value in 0-2.
    if (s.U8(first) > 2) s.SetU8(first, 0);
    // Overwrites the loaded blocks of entries 1-31 with entry 0's 118 bytes; the blocks lie 503
    // bytes apart and never overlap.
    for (int n = 1; n < SystemSettings::kEntryCount; ++n)
        CopyBytes(s, SystemSettings::WebEntry(n) + SystemSettings::kWebConnection, first, SystemSettings::kWebConnectionSize);
}

void RenewFormerWebAddresses(SystemSettings& s)
{
    for (int n = 0; n < SystemSettings::kEntryCount; ++n) {
        const size_t e = SystemSettings::WebEntry(n);
        if (s.Text(e, SystemSettings::kWebAddressWidth).find(kFormerWebHost) == std::string::npos) continue;
        // An entry keeps its address when the first byte of its three-byte short port entry (156 +
        // 3 × n, so 162 for entry 2) is non-zero.
        if (s.U8(SystemSettings::kPortShortEntries + 3 * size_t(n)) != 0) continue;
        s.SetText(e, SystemSettings::kWebAddressWidth, kDefaultWebAddress);
    }
}

void RepairOldPortEntries(SystemSettings& s)
{
    // Only the first four of the 32 port entries are changed.
    for (int n = 0; n < 4; ++n) {
        const size_t e = SystemSettings::PortEntry(n);
        s.SetU8(e + 39, 0);
        // A byte 41 of 5 becomes 0 and a byte 40 of 5 becomes 1, so both end up 0 or 1.
        if (s.U8(e + 41) != 1) s.SetU8(e + 41, 0);
        if (s.U8(e + 40) != 0) s.SetU8(e + 40, 1);
    }
}
