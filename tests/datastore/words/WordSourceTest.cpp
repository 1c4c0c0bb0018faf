/*
 * Checks the two steps that turn a word source into stored words. ReadWordSource splits
 * number-tab-text lines and reports each bad line by its line number. CompileWordSource places the
 * parsed words by number into a fixed range and converts UTF-8 to CP1252. It refuses words out of
 * range, given twice, not storable in CP1252, or carrying a malformed % conversion. Every problem
 * arrives as one string in the caller's error vector.
 */
#include "datastore/words/WordSource.h"

#include <gtest/gtest.h>

namespace {

TEST(WordSource, ReadsNumberTabTextLines)
{
    std::vector<std::string> errors;
    const std::vector<WordSourceText> words =
        ReadWordSource("# comment\n\n5\t&&File\r\n7\t trailing blank \n9\t\n12\tTab<TAB>inside\tand tab", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].number, 5);
    EXPECT_EQ(words[0].text, "&&File");
    EXPECT_EQ(words[1].text, " trailing blank ");
    EXPECT_EQ(words[2].text, "");
    EXPECT_EQ(words[3].text, "Tab<TAB>inside\tand tab");
}

TEST(WordSource, ReportsLinesThatAreNotWords)
{
    for (const char* line : {"no tab here", "\tno number", "12a\ttext", " 12\ttext", "-\ttext", "99999999999\ttext"}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(ReadWordSource(std::string("1\tfine\n") + line, errors).size() == 1) << line;
        ASSERT_EQ(errors.size(), 1u) << line;
        // rfind with position 0 is a starts-with test.
        EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u) << errors[0];
    }
}

TEST(WordSource, CompilesToCp1252EntriesWithGapsLeftEmpty)
{
    std::vector<std::string> errors;
    const std::vector<WordFileEntry> entries =
        CompileWordSource({{12, "Caf\xC3\xA9 %s"}, {10, "OK"}}, 10, 5, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].second, "OK");
    EXPECT_EQ(entries[1].second, "");
    EXPECT_EQ(entries[2].second, "Caf\xE9 %s");
    // A compiled entry carries the converted text in both halves.
    EXPECT_EQ(entries[2].first, entries[2].second);
}

TEST(WordSource, RefusesWordsThatCannotBeStored)
{
    const struct {
        const char* what;
        std::vector<WordSourceText> words;
        const char* error;
    } cases[] = {
        {"below the range", {{9, "x"}}, "word 9: outside 10 to 14"},
        {"above the range", {{15, "x"}}, "word 15: outside 10 to 14"},
        {"twice", {{10, "x"}, {10, "y"}}, "word 10: given twice"},
        {"outside CP1252", {{11, "\xE2\x82\xAC \xE2\x88\x9E"}}, "word 11: holds characters that CP1252 cannot"},
        {"not UTF-8", {{11, "\xE9t\xE9"}}, "word 11: holds characters that CP1252 cannot"},
        {"lone percent", {{12, "100%"}}, "word 12: malformed % conversion (write %% for a percent sign)"},
        {"star width", {{12, "%*d"}}, "word 12: malformed % conversion (write %% for a percent sign)"},
        {"pointer", {{12, "at %p"}}, "word 12: malformed % conversion (write %% for a percent sign)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // Each case must yield exactly one error, worded exactly. A lone %, a * width and %p are
        // refused, while %s passes in the earlier test.
        CompileWordSource(c.words, 10, 5, errors);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.error) << c.what;
    }
}

}  // namespace
