/*
 * Tests ParseFormatKinds, which checks a printf-style format and lists one kind letter per
 * conversion: d for integers and characters, f for floating values and s for strings. Also tests
 * FormatText, which formats its arguments only when their types match those kinds. On a mismatch
 * or a refused format, FormatText returns the format followed by each argument, separated by
 * spaces. Numbers use a point even while the process has a comma-decimal numeric locale.
 */
#include "datastore/words/TextFormat.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/TempDir.h"

TEST(TextFormatTest, ParsesKindsOfAcceptedConversions)
{
    struct Case {
        const char* format;
        bool ok;
        const char* kinds;
    };
    // Refused formats include * widths, %n, %p, a lone trailing %, l with s, L, bad runs of length
    // letters, widths and precisions that are too large, and unknown letters.
    const Case cases[] = {
        {"plain text", true, ""},
        {"100%% done", true, ""},
        {"%d of %ld: %s", true, "dds"},
        {"%-5.2f|%e|%G|%lf", true, "ffff"},
        {"%04X %hu %hhd %lld %c %o %i", true, "ddddddd"},
        {"%+ #08.3g", true, "f"},
        {"%*d", false, ""},
        {"%.*f", false, ""},
        {"%n", false, ""},
        {"%p", false, ""},
        {"ends in %", false, ""},
        {"%ls", false, ""},
        {"%Lf", false, ""},
        {"%hl", false, ""},
        {"%lll", false, ""},
        {"%1000d", false, ""},
        {"%.9999f", false, ""},
        {"%q", false, ""},
    };
    for (const Case& c : cases) {
        // kinds starts as junk so that a parse which leaves it unchanged fails the check.
        std::string kinds = "junk";
        EXPECT_EQ(ParseFormatKinds(c.format, kinds), c.ok) << c.format;
        if (c.ok) {
            EXPECT_EQ(kinds, c.kinds) << c.format;
        }
    }
}

TEST(TextFormatTest, FormatsMatchingArguments)
{
    EXPECT_EQ(FormatText("Page %ld", {3}), "Page 3");
    EXPECT_EQ(FormatText("%s: %d%% of %5.2f", {"Flow", 50, 12.345}), "Flow: 50% of 12.35");
    EXPECT_EQ(FormatText("[%-4s][%04X][%c]", {"ab", 255, 65}), "[ab  ][00FF][A]");
    EXPECT_EQ(FormatText("%.2s", {"abcdef"}), "ab");
    EXPECT_EQ(FormatText("no conversions %%", {}), "no conversions %");
}

TEST(TextFormatTest, IntegersTakeTheWidthTheyName)
{
    // %u and %lu both print -1 as 32-bit unsigned and %llu prints it as 64-bit. %hd keeps the low
    // 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(FormatText("%u", {-1}), "4294967295");
    EXPECT_EQ(FormatText("%lu", {-1}), "4294967295");
    EXPECT_EQ(FormatText("%llu", {-1}), "18446744073709551615");
    EXPECT_EQ(FormatText("%hd", {70000}), "4464");
    EXPECT_EQ(FormatText("%lld", {5000000000LL}), "5000000000");
}

TEST(TextFormatTest, MismatchShowsFormatAndArgumentsPlainly)
{
    // An int given for %f is a mismatch too, so integers are not widened to floating values.
    EXPECT_EQ(FormatText("%d files", {"seven"}), "%d files seven");
    EXPECT_EQ(FormatText("%s", {"a", 2}), "%s a 2");
    EXPECT_EQ(FormatText("%d %d", {1}), "%d %d 1");
    EXPECT_EQ(FormatText("%f", {1}), "%f 1");
    EXPECT_EQ(FormatText("%n%s", {"x"}), "%n%s x");
    EXPECT_EQ(FormatText("%*d", {5, 1.5}), "%*d 5 1.5");
}

// Builds a small comma-decimal locale in a temporary folder, since the machine may have none.
TEST(TextFormatTest, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    TempDir dir;
    const std::string source = "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\nLC_NUMERIC\ndecimal_point \",\"\n"
                               "thousands_sep \".\"\ngrouping 3\nEND LC_NUMERIC\n";
    dir.WriteBytes("comma.src", std::vector<uint8_t>(source.begin(), source.end()));
    // localedef -c writes the locale despite warnings, and LOCPATH points setlocale at the folder.
    // The snprintf check proves the comma locale is active before FormatText is tried.
    std::string build = "localedef -c -i '" + (dir / "comma.src") + "' -f ANSI_X3.4-1968 '" + (dir / "comma") +
                        "' >/dev/null 2>&1";
    std::system(build.c_str());
    ::setenv("LOCPATH", dir.path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
    char check[8];
    std::snprintf(check, sizeof check, "%.1f", 2.5);
    EXPECT_STREQ(check, "2,5");

    EXPECT_EQ(FormatText("%.1f", {2.5}), "2.5");
    EXPECT_EQ(FormatText("%d", {2.5}), "%d 2.5");

    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
}
