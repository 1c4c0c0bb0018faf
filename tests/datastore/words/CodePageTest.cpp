#include "datastore/words/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePageTest, LanguageExtensionChoosesCodePage)
{
    struct Case {
        const char* extension;
        const char* codePage;
    };
    const Case cases[] = {
        {"eng", "CP1252"}, {"ENG", "CP1252"}, {"fra", "CP1252"}, {"deu", "CP1252"}, {"", "CP1252"},
        {"xyz", "CP1252"}, {"pol", "CP1250"}, {"CSY", "CP1250"}, {"rus", "CP1251"}, {"ell", "CP1253"},
        {"tur", "CP1254"}, {"heb", "CP1255"}, {"far", "CP1256"}, {"ara", "CP1256"}, {"lit", "CP1257"},
        {"vie", "CP1258"}, {"tha", "CP874"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageForLanguage(c.extension), c.codePage) << c.extension;
}

TEST(CodePageTest, WesternBytesRoundTripThroughUtf8)
{
    // e acute, pound sign, euro sign (0x80 in the western page), degree sign.
    const std::string bytes = "caf\xE9 \xA3" "5 \x80 10\xB0";
    const std::string utf8 = "caf\xC3\xA9 \xC2\xA3" "5 \xE2\x82\xAC 10\xC2\xB0";
    EXPECT_EQ(ToUtf8(bytes), utf8);
    EXPECT_EQ(FromUtf8(utf8), bytes);
    EXPECT_EQ(ToUtf8(""), "");
}

TEST(CodePageTest, OtherCodePagesConvertTheirLetters)
{
    // Greek alpha is 0xE1 in CP1253; Cyrillic "Da" is 0xC4 0xE0 in CP1251.
    EXPECT_EQ(ToUtf8("\xE1", CodePageForLanguage("ell")), "\xCE\xB1");
    EXPECT_EQ(FromUtf8("\xD0\x94\xD0\xB0", CodePageForLanguage("rus")), "\xC4\xE0");
}

TEST(CodePageTest, UnconvertibleTextIsMarkedNotDropped)
{
    // 0x81 is undefined in the western page.
    EXPECT_EQ(ToUtf8("a\x81" "b"), "a\xEF\xBF\xBD" "b");
    // A Greek letter has no western byte; a broken UTF-8 byte has no character.
    EXPECT_EQ(FromUtf8("a\xCE\xB1" "b"), "a?b");
    EXPECT_EQ(FromUtf8("a\xFF" "b"), "a?b");
}
