/*
 * Tests the unit helpers: linear scaling both ways, parsing of factor texts, category word ids and
 * names, and the file path for each units system. It also tests CUnitTable, which loads a text
 * units file and then adds user units from per-category record files. ReadUnitConversion keeps the
 * unit chosen in a category file only while the units file or a user unit still defines it;
 * otherwise it falls back to the category's first unit. The stored fill rule and the units files
 * that ship beside the executables are checked as well.
 */
#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/words/WordTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> TextBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A 38-byte unit record: name in 30 bytes, f32 factor at 30, f32 offset at 34.
std::vector<uint8_t> UnitPayload(const std::string& name, float factor, float offset)
{
    std::vector<uint8_t> payload(30, 0);
    std::copy(name.begin(), name.end(), payload.begin());
    return Concat({payload, F32Bytes(factor), F32Bytes(offset)});
}

// The numbers fit value × factor + offset and its inverse: 100 × 1.8 + 32 = 212, and (212 − 32) /
// 1.8 = 100.
TEST(ScaleValue, ConvertsBothWays)
{
    EXPECT_FLOAT_EQ(ScaleValue(100.0f, 1.8f, 32.0f), 212.0f);
    EXPECT_FLOAT_EQ(UnscaleValue(212.0f, 1.8f, 32.0f), 100.0f);
    EXPECT_FLOAT_EQ(UnscaleValue(ScaleValue(-3.5f, 0.0980665f, 0.0f), 0.0980665f, 0.0f), -3.5f);
}

TEST(ParseUnitNumber, ReadsFactorTextsTheUnitsFilesHold)
{
    // Each case gives the text, the value read and the text as it is rewritten in place. A comma
    // reads as the decimal point, and trailing zeros and a bare trailing point are dropped, so
    // "0.0100" becomes "0.01" and ".000" becomes empty. Text after the number, as in "12abc", is
    // left as it stands.
    const struct { const char* text; double value; const char* after; } cases[] = {
        {"1,50", 1.5, "1.5"},
        {"10.", 10.0, "10"},
        {"0.0100", double(0.01f), "0.01"},
        {"100", 100.0, "100"},
        {"0.1", double(0.1f), "0.1"},
        {"0.000001", double(0.000001f), "0.000001"},
        {"3.7854", 3.7854, "3.7854"},
        {"0.000", 0.0, "0"},
        {".000", 0.0, ""},
        {"", 0.0, ""},
        {"-17.5", -17.5, "-17.5"},
        {"12abc", 12.0, "12abc"},
    };
    for (const auto& test : cases) {
        std::string text = test.text;
        EXPECT_EQ(ParseUnitNumber(text), test.value) << test.text;
        EXPECT_EQ(text, test.after) << test.text;
    }
}

TEST(UnitCategoryNames, WordsByCodeAndUserCategoryFiles)
{
    // Codes 1 to 28 map to their own word ids (1 to 60, 23 to 82, 26 to 764). Codes 0, those below
    // 0 and those from 29 to 100 map to 86, and 101 upward map to 0.
    const std::pair<int, int> words[] = {{1, 60}, {2, 61}, {23, 82}, {25, 84}, {26, 764}, {28, 766},
                                         {0, 86}, {-4, 86}, {29, 86}, {100, 86}, {101, 0}, {9998, 0}};
    for (auto [code, word] : words) EXPECT_EQ(UnitCategoryWord(code), word) << code;

    TempDir dir;
    // The stored name is 32 bytes long, but GetUnitName keeps only its first 29 characters.
    std::vector<uint8_t> name(32, 0);
    const std::string text = "Network inflow per district zone";  // longer than 29
    std::copy(text.begin(), text.end(), name.begin());
    // The file name is lowercase, yet GetUnitName still finds it for code 101.
    dir.WriteBytes("s0101001.sor", RecordBytes().Record(6, 128, name).Bytes());
    CWordTable table;
    table.Load({{"none", 0, 800}});
    table.SetText("Other", 5, 86);
    table.SetText("Rainfall", 8, 82);
    EXPECT_EQ(GetUnitName(table, 101, dir.path()), "Network inflow per district z");
    // Without a file, code 102 falls back to the text of word 86.
    EXPECT_EQ(GetUnitName(table, 102, dir.path()), "Other") << "a user category without a file";
    // Built-in code 23 reads the text of word 82 from the word table.
    EXPECT_EQ(GetUnitName(table, 23, dir.path()), "Rainfall");
}

TEST(UnitFilePaths, ChooseTheFileOfTheUnitsSystem)
{
    CUnitFilePaths paths("/data/units");
    EXPECT_EQ(paths.GetPath(0), "/data/units/units.ltr");
    EXPECT_EQ(paths.GetPath(1), "/data/units/units.usg");
    EXPECT_EQ(paths.GetPath(2), "/data/units/units.img");
    // Any system number past 2, such as 7, falls back to the file of system 0.
    EXPECT_EQ(paths.GetPath(7), "/data/units/units.ltr");
    // The code is padded to four digits inside an uppercase name, and a code above 9999 gives an
    // empty path.
    EXPECT_EQ(UserCategoryFilePath("/u", 23), "/u/S0023001.SOR");
    EXPECT_EQ(UserCategoryFilePath("/u", 10000), "");
}

class UnitTableTest : public ::testing::Test {
protected:
    void WriteUnits(const std::string& text) { dir.WriteBytes("units.ltr", TextBytes(text)); }
    std::string UnitsPath() const { return dir / "units.ltr"; }
    TempDir dir;
};

TEST_F(UnitTableTest, LoadsTheLinesOfEachCategoryAndSkipsTheRest)
{
    // Each line holds a name, a factor, a category and an optional offset, ending in CRLF or LF.
    // The category-29 line, the two-field line and the zero-factor line are dropped, and the blank
    // line adds nothing, which leaves six units.
    WriteUnits("l/s 1 2\r\n"
               "cubic_metres_per_hour 3.6 2\r\n"
               "Ml/d 0.0864 2 0\r\n"
               "m3 0.001 23\r\n"
               "deg_F 1.8 6 32\r\n"
               "bad 2 29\r\n"
               "short 2\r\n"
               "zero 0 2\r\n"
               "\r\n"
               "kelvin 1 6 273.15\n");
    CUnitTable table(UnitsPath());

    // GetUnit takes the index within a category, so index 1 of category 2 is the second category-2
    // line; underscores in the name become spaces.
    const UnitNode second = table.GetUnit(1, 2);
    EXPECT_EQ(second.name, "cubic metres per hour");
    EXPECT_FLOAT_EQ(second.factor, 3.6f);
    EXPECT_EQ(second.category, 2);
    EXPECT_TRUE(second.fromUnitsFile);
    EXPECT_EQ(table.GetUnit(2, 2).name, "Ml/d");
    EXPECT_EQ(table.GetUnit(3, 2).name, "Unknown");  // the zero-factor line is refused

    const UnitNode volume = table.GetUnit(0, 23);
    EXPECT_EQ(volume.name, "m3");
    EXPECT_FLOAT_EQ(volume.factor, 0.001f);
    EXPECT_EQ(volume.offset, 0.0f);

    // The offset is the fourth field: 32 here, and 273.15 for the LF-ended kelvin line.
    EXPECT_FLOAT_EQ(table.GetUnit(0, 6).offset, 32.0f);
    EXPECT_FLOAT_EQ(table.GetUnit(1, 6).offset, 273.15f);
    EXPECT_EQ(table.GetUnit(0, 29).name, "Unknown");
    EXPECT_EQ(table.Units().size(), 6u);
}

TEST_F(UnitTableTest, LookupsPastTheEndGiveUnknownOfTheAskedCategory)
{
    WriteUnits("m 1 1\r\nbar 0.0980665 1\r\n");
    CUnitTable table(UnitsPath());
    // IndexOf matches a name only within the given category and only with exact case.
    EXPECT_EQ(table.IndexOf("bar", 1), 1);
    EXPECT_EQ(table.IndexOf("bar", 2), CUnitTable::kNotFound);
    EXPECT_EQ(table.IndexOf("Bar", 1), CUnitTable::kNotFound);
    // Index 2 is one past category 1's two units, so the result is a neutral unit with factor 1
    // and offset 0.
    const UnitNode unknown = table.GetUnit(2, 1);
    EXPECT_EQ(unknown.name, "Unknown");
    EXPECT_EQ(unknown.category, 1);
    EXPECT_EQ(unknown.factor, 1.0f);
    EXPECT_EQ(unknown.offset, 0.0f);
}

TEST_F(UnitTableTest, MissingFileLeavesOnlyTheDefaultUnit)
{
    // A user category file exists, but with no units file none of its units are loaded.
    dir.WriteBytes("S0002001.SOR", RecordBytes().Record(6, 129, UnitPayload("gal/h", 951.0f, 0)).Bytes());
    CUnitTable table(UnitsPath());
    EXPECT_TRUE(table.Units().empty());
    EXPECT_EQ(table.GetUnit(0, 2).name, "Unknown");
}

TEST_F(UnitTableTest, UserUnitsJoinTheCategoryOfTheirFile)
{
    WriteUnits("l/s 1 2\r\n");
    // Records 6/129 add user units after the category's own units from the file, so l/h lands at
    // index 1 and l/min at index 2. The 6/130 record adds nothing, and neither does the factor-0
    // unit or the record shorter than a full unit record.
    dir.WriteBytes("S0002001.SOR", RecordBytes()
                                       .Record(6, 129, UnitPayload("l/h", 3600.0f, 0))
                                       .Record(6, 130, UnitPayload("l/s", 1.0f, 0))
                                       .Record(6, 129, UnitPayload("none", 0.0f, 0))
                                       .Record(6, 129, UnitPayload("l/min", 60.0f, 0.5f))
                                       .Record(6, 129, {'m', '3', 0})  // too short: ignored
                                       .Bytes());
    // Lowercase file names are found too, and the code in the name, 150, becomes the unit's
    // category.
    dir.WriteBytes("s0150001.sor", RecordBytes().Record(6, 129, UnitPayload("props", 2.0f, 0)).Bytes());
    // A name whose code part is not all digits is skipped, so the count stays at four: l/s, l/h,
    // l/min and props.
    dir.WriteBytes("SXX12001.SOR", RecordBytes().Record(6, 129, UnitPayload("odd", 2.0f, 0)).Bytes());
    CUnitTable table(UnitsPath());

    EXPECT_EQ(table.GetUnit(1, 2).name, "l/h");
    EXPECT_FALSE(table.GetUnit(1, 2).fromUnitsFile);
    EXPECT_EQ(table.GetUnit(2, 2).name, "l/min");
    EXPECT_FLOAT_EQ(table.GetUnit(2, 2).offset, 0.5f);
    EXPECT_EQ(table.IndexOf("none", 2), CUnitTable::kNotFound);
    EXPECT_EQ(table.GetUnit(0, 150).name, "props");
    EXPECT_EQ(table.Units().size(), 4u);
}

TEST_F(UnitTableTest, ListsACategoryWithTheUnitToChoose)
{
    WriteUnits("l/s 1 2\r\nm3/h 3.6 2\r\nm 1 1\r\n");
    CUnitTable table(UnitsPath());
    using Item = UnitChoiceList::Item;
    auto texts = [](const UnitChoiceList& list) {
        std::vector<std::pair<std::string, int>> out;
        for (const Item& item : list.items) out.emplace_back(item.text, item.data);
        return out;
    };

    // The category's units come with data 0, and the extra text comes last with data -1; chosen is
    // the index of the current name, which is 1 for m3/h.
    UnitChoiceList found = table.ListCategory(2, "m3/h", "Custom");
    EXPECT_THAT(texts(found), ::testing::ElementsAre(std::pair<std::string, int>{"l/s", 0}, std::pair<std::string, int>{"m3/h", 0},
                                                     std::pair<std::string, int>{"Custom", -1}));
    EXPECT_EQ(found.chosen, 1);

    // A current name that is not in the list makes the extra item the chosen one.
    EXPECT_EQ(table.ListCategory(2, "gpm", "Custom").chosen, 2);  // the extra text

    // With no extra text, the unlisted current name itself is appended as the -1 item and chosen.
    UnitChoiceList named = table.ListCategory(2, "gpm", "");
    EXPECT_EQ(named.items.back().text, "gpm");
    EXPECT_EQ(named.items.back().data, -1);
    EXPECT_EQ(named.chosen, 2);

    // With both texts empty, nothing is chosen.
    EXPECT_EQ(table.ListCategory(2, "", "").chosen, -1);
}

class UnitConversionTest : public UnitTableTest {
protected:
    void SetUp() override
    {
        // deg_F's factor is written with a comma, so matching its chosen unit relies on
        // ParseUnitNumber reading 1,8 as 1.8.
        WriteUnits("psi 1.422334331 1\r\n"
                   "l/s 1 2\r\n"
                   "m3/h 3.6 2\r\n"
                   "Ml/d 0.0864 2\r\n"
                   "deg_C 1 6\r\n"
                   "deg_F 1,8 6 32\r\n"
                   "cubic_metre 0.001 23\r\n");
    }
    void WriteCategoryFile(int code, const RecordBytes& records)
    {
        // UserCategoryFilePath(".", code) starts with "./"; dropping those two characters gives
        // the plain name that WriteBytes places in the temp folder.
        dir.WriteBytes(UserCategoryFilePath(".", code).substr(2), records.Bytes());
    }
    UnitRecord Read(int code)
    {
        UnitRecord unit;
        // The fill rule lands in the fixture member, so the tests can check it after Read returns.
        ReadUnitConversion(code, UnitsPath(), unit, extra);
        return unit;
    }
    UnitFillRule extra;
};

TEST_F(UnitConversionTest, WithoutAChosenUnitTheCategorysFirstUnitIsTaken)
{
    // No category file exists, so the first unit of category 23 is taken with its underscore
    // turned into a space, and the fill rule stays at its default.
    const UnitRecord unit = Read(23);
    EXPECT_EQ(unit.Name(), "cubic metre");
    EXPECT_FLOAT_EQ(unit.Factor(), 0.001f);
    EXPECT_EQ(unit.Offset(), 0.0f);
    EXPECT_EQ(extra, UnitFillRule());

    // This file has no units in category 9, so the name is empty and the factor is 1.
    const UnitRecord none = Read(9);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Factor(), 1.0f);
}

TEST_F(UnitConversionTest, AChosenUnitResolvesWhileTheUnitsFileOrAUserUnitDefinesIt)
{
    struct Case {
        const char* name;
        int code;
        RecordBytes file;
        std::string unit;
        float factor, offset;
    };
    // Record 6/130 holds the chosen unit. The choice stands when the units file has a unit with
    // the same name and factor, or when a 6/129 user unit has exactly that name; otherwise the
    // category's first unit, l/s, is returned. Category 6 shows that names are compared after
    // underscores become spaces ("deg_F" matches "deg F"), and user category 150 keeps its choice
    // even though the units file has no entry for it.
    const Case cases[] = {
        {"a later unit of the file", 2, RecordBytes().Record(6, 130, UnitPayload("Ml/d", 0.0864f, 0)), "Ml/d", 0.0864f, 0},
        {"the first unit of the file", 2, RecordBytes().Record(6, 130, UnitPayload("l/s", 1, 0)), "l/s", 1, 0},
        {"a unit with an offset", 6, RecordBytes().Record(6, 130, UnitPayload("deg F", 1.8f, 32)), "deg F", 1.8f, 32},
        {"a factor the file no longer has falls back", 2, RecordBytes().Record(6, 130, UnitPayload("m3/h", 3.0f, 0)),
         "l/s", 1, 0},
        {"a name the file lacks falls back", 2, RecordBytes().Record(6, 130, UnitPayload("gpm", 13.2f, 0)), "l/s", 1, 0},
        {"a user unit of that name stands", 2,
         RecordBytes().Record(6, 129, UnitPayload("l/h", 3600, 0)).Record(6, 130, UnitPayload("l/h", 3600, 0)), "l/h",
         3600, 0},
        {"a user unit whose name only begins so falls back", 2,
         RecordBytes().Record(6, 129, UnitPayload("l/hour", 3600, 0)).Record(6, 130, UnitPayload("l/h", 3600, 0)),
         "l/s", 1, 0},
        {"a chosen factor of 0 is refused", 2, RecordBytes().Record(6, 130, UnitPayload("Ml/d", 0, 0)), "l/s", 1, 0},
        {"a user category keeps its chosen unit", 150, RecordBytes().Record(6, 130, UnitPayload("props", 2, 0)),
         "props", 2, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WriteCategoryFile(test.code, test.file);
        const UnitRecord unit = Read(test.code);
        EXPECT_EQ(unit.Name(), test.unit);
        EXPECT_FLOAT_EQ(unit.Factor(), test.factor);
        EXPECT_FLOAT_EQ(unit.Offset(), test.offset);
        // Removing the file keeps one case's records from reaching the next case.
        std::remove(UserCategoryFilePath(dir.path(), test.code).c_str());
    }
}

TEST_F(UnitConversionTest, ReturnsTheFillRuleAsStored)
{
    // The byte pair 1,0 reads as fill switch 1 and the f32 after it as the fill value; the rule is
    // padded to 70 bytes, with a marker in its last byte.
    std::vector<uint8_t> rule = Concat({{1, 0}, F32Bytes(-1.5f)});
    rule.resize(70, 0);
    rule[69] = 0x5A;
    WriteCategoryFile(2, RecordBytes().Record(6, 131, rule));
    Read(2);
    EXPECT_EQ(extra.FillSwitch(), 1);
    EXPECT_EQ(extra.FillValue(), -1.5f);
    EXPECT_EQ(extra.U8(69), 0x5A);
    // The rule read alone is the same, and zeroed for a category without one.
    UnitFillRule alone;
    ReadUnitFillRule(2, UnitsPath(), alone);
    EXPECT_EQ(alone, extra);
    // Category 23 has no file, so the rule already filled from category 2 is reset to the default
    // rather than left as it was.
    ReadUnitFillRule(23, UnitsPath(), alone);
    EXPECT_EQ(alone, UnitFillRule());
}

// The shipped files: every built-in category in each, exact factors, no unit that divides by 0.
TEST(ShippedUnitsFiles, HoldEveryCategoryWithTheSystemsOwnUnitFirst)
{
    // The build copies them beside the executables, this test's among them.
    const std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    // For each shipped file, the unit expected to come first in several of the categories.
    const std::map<std::string, std::map<int, std::string>> firstUnits = {
        {"units.ltr", {{1, "m"}, {2, "l/s"}, {3, "m"}, {4, "deg C"}, {9, "mm"}, {23, "m3"}, {27, "m"}}},
        {"units.usg", {{1, "psi"}, {2, "USgpm"}, {3, "ft"}, {4, "deg F"}, {9, "in"}, {23, "USgal"}, {27, "ft"}}},
        {"units.img", {{1, "psi"}, {2, "gpm"}, {3, "ft"}, {4, "deg F"}, {9, "in"}, {23, "gal"}, {27, "ft"}}},
    };
    for (const auto& [file, firsts] : firstUnits) {
        SCOPED_TRACE(file);
        CUnitTable table(bin + "/" + file);
        std::set<int> categories;
        for (const UnitNode& unit : table.Units()) {
            categories.insert(unit.category);
            EXPECT_NE(unit.factor, 0.0f) << unit.name;
        }
        // The 28 distinct categories, bounded by 1 and 28, mean that every category from 1 to 28
        // is present.
        EXPECT_EQ(categories.size(), 28u);
        EXPECT_EQ(*categories.begin(), 1);
        EXPECT_EQ(*categories.rbegin(), 28);
        for (const auto& [category, name] : firsts) {
            EXPECT_EQ(table.GetUnit(0, category).name, name) << category;
            UnitRecord unit;
            UnitFillRule extra;
            // ReadUnitConversion must report the same first unit that GetUnit gives at index 0.
            ReadUnitConversion(category, bin + "/" + file, unit, extra);
            EXPECT_EQ(unit.Name(), name) << category;
        }
    }

    // Factors and offsets are checked exactly in the litres file; for example, deg F has factor
    // 1.8 and offset 32.
    CUnitTable litres(std::string(bin) + "/units.ltr");
    const struct { int category; const char* name; float factor, offset; } exact[] = {
        {1, "bar", 0.0980665f, 0}, {1, "psi", 1.422334331f, 0}, {1, "kPa", 9.80665f, 0}, {2, "m3/h", 3.6f, 0},
        {2, "Ml/d", 0.0864f, 0}, {2, "USgpm", 15.85032314f, 0}, {23, "l", 1.0f, 0}, {4, "deg F", 1.8f, 32.0f},
        {4, "K", 1.0f, 273.15f}, {3, "ft", 3.280839895f, 0},
    };
    for (const auto& unit : exact) {
        // IndexOf gives the index within the category, which GetUnit then takes together with the
        // same category.
        const uint16_t at = litres.IndexOf(unit.name, unit.category);
        ASSERT_NE(at, CUnitTable::kNotFound) << unit.name;
        EXPECT_FLOAT_EQ(litres.GetUnit(at, unit.category).factor, unit.factor) << unit.name;
        EXPECT_FLOAT_EQ(litres.GetUnit(at, unit.category).offset, unit.offset) << unit.name;
    }
}

}  // namespace
