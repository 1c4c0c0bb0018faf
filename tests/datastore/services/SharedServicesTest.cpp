#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "datastore/services/ErrorMessage.h"
#include "datastore/services/NumberText.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

TEST(ShowErrorMessage, FormatsAndShowsWithTheErrorCaption)
{
    ScriptedPrompts prompts;
    ShowErrorMessage(prompts, "Cannot open %s (%d)", {"a.dat", 5});
    ShowErrorMessage(prompts, "100%% sure: %n", {});
    ShowErrorMessage(prompts, "%s", {std::string(3000, 'x')});
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[0].kind, "error");
    EXPECT_EQ(prompts.asked[0].text, "Cannot open a.dat (5)");
    EXPECT_EQ(prompts.asked[0].caption, "Error");
    EXPECT_EQ(prompts.asked[1].text, "100%% sure: %n");  // a format it does not accept is shown as it stands
    EXPECT_EQ(prompts.asked[2].text.size(), 1023u);
}

// The reason that follows a file's path says what is true of the file: a damaged record file is
// named as damaged, and a refusal with EPERM is told as a file that is not a regular one only
// when a FIFO or device stands at the name (in any letter case); at a regular file, as an
// immutable file or a sticky folder refuses, and for every other errno, the system's text holds.
TEST(FileErrorText, SaysTheTrueReasonForTheFileAtThePath)
{
    ScopedEnglishWords english;
    TempDir dir;
    ASSERT_TRUE(MakeFifo(dir / "fifo"));
    dir.WriteBytes("regular", {1, 2, 3});
    std::filesystem::create_directory(dir / "folder");
    const std::string notRegular = "it is not a regular file";
    struct Case {
        const char* what;
        int error;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"a damaged record file", EBADMSG, dir / "regular", english.Table().GetText(713)},
        {"a FIFO", EPERM, dir / "fifo", notRegular},
        {"a FIFO spelt in another case", EPERM, dir / "FIFO", notRegular},
        {"a device", EPERM, "/dev/null", notRegular},
        {"a regular file that may not be changed", EPERM, dir / "regular", std::strerror(EPERM)},
        {"nothing at the name", EPERM, dir / "gone", std::strerror(EPERM)},
        {"a folder", EISDIR, dir / "folder", std::strerror(EISDIR)},
        {"a FIFO refused for want of permission", EACCES, dir / "fifo", std::strerror(EACCES)},
        {"no errno", 0, dir / "regular", std::strerror(EIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileErrorText(c.error, c.path, english.Table()), c.reason);
    }
}

TEST(ParseIntText, WholeNumbersAndTheSentinel)
{
    struct Case {
        const char* text;
        long value;
        const char* after;
    };
    const Case cases[] = {
        {"  42  ", 42, "42"},   {"-17", -17, "-17"},   {"+8\t", 8, "+8"},       {"0", 0, "0"},
        {"4 2", 1000, "4 2"},   {"", 1000, ""},        {"   ", 1000, ""},        {"+", 1000, "+"},
        {"-", 1000, "-"},       {"42a", 1000, "42a"},  {"0x1F", 1000, "0x1F"}, {"  1.5", 1000, "1.5"},
        {"99999999999999999999", 1000, "99999999999999999999"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ParseIntText(text, 999), c.value) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

TEST(ParseDecimalText, TheSeparatorOfTheSystemOnly)
{
    struct Case {
        char separator;
        const char* text;
        double value;  // NAN: error
        const char* after;
    };
    const Case cases[] = {
        {',', "3,25", 3.25, "3.25"},  {',', " -0,5 ", -0.5, "-0.5"}, {',', "3.25", NAN, "3.25"},
        {',', "3,2,5", NAN, "3.2,5"}, {'.', "3.25", 3.25, "3.25"},  {'.', "+7", 7.0, "+7"},
        {'.', "7.", 7.0, "7."},       {'.', ".5", 0.5, ".5"},        {'.', ".", NAN, "."},
        {'.', "", NAN, ""},           {'.', "1e5", NAN, "1e5"},      {'.', "2 3", NAN, "2 3"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        int error = 0;
        const double got = ParseDecimalTextWith(c.separator, text, 10.0, &error);
        if (std::isnan(c.value)) {
            EXPECT_EQ(got, 11.0) << c.text;
            EXPECT_EQ(error, 1) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(got, c.value) << c.text;
            EXPECT_EQ(error, 0) << c.text;
        }
        EXPECT_EQ(text.substr(0, std::strlen(c.after)), c.after) << c.text;
    }
}

TEST(ParseDecimalText, CLibrarySeparatorAndFloatForm)
{
    EXPECT_EQ(GetDecimalSeparator(), '.');
    std::string text = " 2.5";
    EXPECT_DOUBLE_EQ(ParseDecimalText(text, 0.0, nullptr), 2.5);
    std::string bad = "x";
    EXPECT_FLOAT_EQ(ParseFloatText(bad, 4.0f, nullptr), 5.0f);
}

// A float's field text shows what the user typed or the unit conversion meant, in "%f" form,
// without the binary noise of the nearest float.
TEST(FloatFieldText, SevenSignificantDigitsInPercentFForm)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {50.0f, "50.000000"},       {98.6f, "98.600000"},         {-12.7f, "-12.700000"},
        {187200.1f, "187200.100000"}, {0.3f, "0.300000"},         {0.0f, "0.000000"},
        {9999999.0f, "9999999.000000"}, {1e-7f, "0.000000"},     {37.0f * 1.8f + 32.0f, "98.600000"},
        {-24.833334f * 1.8f + 32.0f, "-12.700000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatFieldText(c.value), c.text) << c.value;
}

}  // namespace
