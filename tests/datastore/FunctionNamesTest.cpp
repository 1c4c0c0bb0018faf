/*
 * Checks the helpers that turn a site code into function folder and file names. It covers prefix
 * stripping, the default and overriding folders, zero-padding a code into its folder name, and the
 * header and member-list paths. It also checks that codes which could reach outside the folder are
 * refused with every output left untouched.
 */
#include "datastore/FunctionNames.h"

#include <gtest/gtest.h>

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
    // Only a "000" prefix goes: "0001" keeps it at four characters, while "00012" loses it at
    // five; "010123" is left alone, and an empty code stays empty.
    for (const auto& c : cases) EXPECT_EQ(StripSiteCodePrefix(c.code, c.strip), c.expected) << c.code;
}

TEST(FunctionNamesTest, FoldersAndPaths)
{
    EXPECT_EQ(GetFunctionFolder("/data", ""), "/data/FUNCTION");
    // A non-empty override replaces the default FUNCTION subfolder of the data folder.
    EXPECT_EQ(GetFunctionFolder("/data", "/elsewhere"), "/elsewhere");

    std::string code = "123";
    std::string folder;
    ASSERT_TRUE(MakeFunctionFolder("/base", code, folder));
    // The code is padded with zeros to seven digits in place, and the folder name is "F" followed
    // by it.
    EXPECT_EQ(code, "0000123");
    EXPECT_EQ(folder, "/base/F0000123");

    EXPECT_EQ(FunctionHeaderPath("/data/FUNCTION", "ZONE1"), "/data/FUNCTION/FZONE1001.00H");
    EXPECT_EQ(FunctionMemberListPath("/data/FUNCTION", "ZONE1"), "/data/FUNCTION/FZONE1001.00D");
}

TEST(FunctionNamesTest, CodesThatCouldLeaveTheFolderAreRefused)
{
    // The cases are empty, eight characters, two dots, either slash, and a line break; each must
    // fail and leave both the code and the folder as they were.
    for (const char* code : {"", "12345678", "../x", "..", "a/b", "a\\b", "ab\ncd"}) {
        EXPECT_FALSE(IsSafeFunctionCode(code)) << code;
        std::string set = code;
        std::string folder = "unchanged";
        EXPECT_FALSE(MakeFunctionFolder("/base", set, folder)) << code;
        EXPECT_EQ(set, code);
        EXPECT_EQ(folder, "unchanged");
        EXPECT_EQ(FunctionHeaderPath("/data", code), "");
    }
    // A single dot inside a code is accepted; only the forms above are refused.
    for (const char* code : {"1", "ZONE_01", "A.B"}) EXPECT_TRUE(IsSafeFunctionCode(code)) << code;
}

}  // namespace
