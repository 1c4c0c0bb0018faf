/*
 * Checks the helpers that turn function codes into folders, header paths and names: prefix
 * stripping, folder layout, refusal of codes that could lead outside their folder, and reading a
 * function name. The name tests write header records with CRecordFile under a temporary folder
 * first, then read them back through ReadFunctionName with the same settings.
 */
#include "datastore/locations/FunctionNames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/records/RecordFile.h"
#include "support/TempDir.h"

namespace {

TEST(FunctionNamesTest, StripsLeadingZerosOnlyFromLongCodesWhenSwitchedOn)
{
    struct Case {
        const char* code;
        bool strip;
        const char* expected;
    } cases[] = {
        {"000123", true, "123"}, {"0001", true, "0001"}, {"00012", true, "12"},
        {"000123", false, "000123"}, {"010123", true, "010123"}, {"", true, ""},
    };
    // Only a leading "000" is removed, and only from codes longer than four characters: "0001"
    // stays, "00012" becomes "12", and "010123" stays because its front is not three zeros.
    for (const auto& c : cases) EXPECT_EQ(StripSiteCodePrefix(c.code, c.strip), c.expected) << c.code;
}

TEST(FunctionNamesTest, FoldersAndPaths)
{
    EXPECT_EQ(GetFunctionFolder("/data", ""), "/data/FUNCTION");
    EXPECT_EQ(GetFunctionFolder("/data", "/elsewhere"), "/elsewhere");

    std::string code = "123";
    std::string folder;
    // The code is padded in place to seven digits, "123" to "0000123", and the folder is the base
    // plus "F" and that padded code.
    ASSERT_TRUE(MakeFunctionFolder("/base", code, folder));
    EXPECT_EQ(code, "0000123");
    EXPECT_EQ(folder, "/base/F0000123");

    EXPECT_EQ(FunctionHeaderPath("/data/FUNCTION", "ZONE1"), "/data/FUNCTION/FZONE1001.00H");
    EXPECT_EQ(FunctionMemberListPath("/data/FUNCTION", "ZONE1"), "/data/FUNCTION/FZONE1001.00D");
}

TEST(FunctionNamesTest, CodesThatCouldLeaveTheFolderAreRefused)
{
    // Refused codes are empty, eight characters or longer, or hold a slash, backslash, ".." or
    // newline. On refusal MakeFunctionFolder leaves both outputs as they were and no header path
    // is built.
    for (const char* code : {"", "12345678", "../x", "..", "a/b", "a\\b", "ab\ncd"}) {
        EXPECT_FALSE(IsSafeFunctionCode(code)) << code;
        std::string set = code;
        std::string folder = "unchanged";
        EXPECT_FALSE(MakeFunctionFolder("/base", set, folder)) << code;
        EXPECT_EQ(set, code);
        EXPECT_EQ(folder, "unchanged");
        EXPECT_EQ(FunctionHeaderPath("/data", code), "");
    }
    for (const char* code : {"1", "ZONE_01", "A.B"}) EXPECT_TRUE(IsSafeFunctionCode(code)) << code;
}

TEST(FunctionNamesTest, NameComesFromTheSetHeaderOfTheConfiguredFolders)
{
    TempDir data;
    const FunctionNameSettings settings{data.path(), data.path() + "/BASE", true};
    std::filesystem::create_directories(data / "FUNCTION");
    std::filesystem::create_directories(data / "BASE/F0000042");
    char title[60] = "North Hill inflow";
    ASSERT_TRUE(CRecordFile().WriteRecord(data / "FUNCTION/FZONE1001.00H", 'E', 8, title, 1, 60, true));
    char other[60] = "Set member";
    ASSERT_TRUE(CRecordFile().WriteRecord(data / "BASE/F0000042/F12345001.00H", 'E', 8, other, 1, 60, true));

    EXPECT_EQ(ReadFunctionName(settings, "ZONE1", nullptr), "North Hill inflow");
    const std::string set = "42";
    // With set "42" the header is looked for under BASE/F0000042, and the strip flag in the
    // settings turns "00012345" into "12345".
    EXPECT_EQ(ReadFunctionName(settings, "00012345", &set), "Set member") << "the code loses its leading 000";
    EXPECT_EQ(ReadFunctionName(settings, "NONE", nullptr), "");
    EXPECT_EQ(ReadFunctionName(settings, "../ZONE1", nullptr), "");
}

}  // namespace
