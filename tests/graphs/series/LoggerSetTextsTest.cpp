#include "graphs/series/LoggerSetTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "graphs/series/AnnotationFile.h"
#include "support/TempDir.h"

namespace {

// Two sets of a channel as the loader takes them: the newer A0002 (1000, 2000] first, then
// A0001 (0, 1200], which it overlaps; a gap follows up to A0003 (2500, 3000], listed last.
LoggerSetTexts Sets(const TempDir& dir)
{
    return LoggerSetTexts({{dir / "A0002001.01H", 1000, 2000},
                           {dir / "A0001001.01H", 0, 1200},
                           {dir / "A0003001.01H", 2500, 3000}});
}

SeriesValues Span(int32_t start, int32_t end)
{
    SeriesValues v;
    v.start = start;
    v.end = end;
    return v;
}

}  // namespace

TEST(LoggerSetTexts, ATextBelongsToTheFirstSetHoldingItsTimeElseTheLatestBegunBeforeIt)
{
    TempDir dir;
    const LoggerSetTexts sets = Sets(dir);
    const struct {
        int32_t time;
        int set;
    } cases[] = {{0, -1}, {1, 1}, {1000, 1}, {1001, 0}, {1200, 0}, {2000, 0}, {2200, 0}, {2501, 2}, {4000, 2}};
    for (const auto& c : cases) EXPECT_EQ(sets.Holding(c.time), c.set) << c.time;
}

// Texts of a loaded span go to their sets' files and come back from them; a text of a set
// outside the span is neither read nor touched, and a text deleted in the span leaves its file.
TEST(LoggerSetTexts, TextsOfTheSpanGoToTheirSetsAndComeBack)
{
    TempDir dir;
    const LoggerSetTexts sets = Sets(dir);
    SeriesValues outside;
    outside.InsertAnnotation({.sampleTime = 100, .text = "old", .textTime = 100});
    ASSERT_TRUE(WriteAnnotationFile(outside, dir / "A0001001.01D"));

    SeriesValues shown = Span(900, 2600);
    shown.InsertAnnotation({.sampleTime = 1100, .text = "in A2", .value = 1.0f, .textTime = 1100});
    shown.InsertAnnotation({.sampleTime = 1000, .text = "in A1", .value = 2.0f, .textTime = 1000});
    shown.InsertAnnotation({.sampleTime = 2200, .text = "gap", .value = 3.0f, .textTime = 2200});
    std::string failed;
    int error = 0;
    ASSERT_TRUE(sets.WriteTexts(shown, failed, error));
    EXPECT_FALSE(std::filesystem::exists(dir / "A0003001.01T")) << "nothing of A0003 in the span";

    const auto textsOf = [&](const char* name) {
        SeriesValues read;
        ReadAnnotationFile(read, dir / name);
        std::vector<std::string> texts;
        for (const TextAnnotation& a : read.annotations) texts.push_back(a.text);
        return texts;
    };
    EXPECT_EQ(textsOf("A0001001.01D"), (std::vector<std::string>{"old", "in A1"}));
    EXPECT_EQ(textsOf("A0002001.01D"), (std::vector<std::string>{"in A2", "gap"}));

    SeriesValues again = Span(900, 2600);
    sets.ReadTexts(again);
    ASSERT_EQ(again.annotations.size(), 3u);
    EXPECT_EQ(again.annotations[0].text, "in A1");
    EXPECT_EQ(again.annotations[2].text, "gap");

    again.annotations.erase(again.annotations.begin());
    ASSERT_TRUE(sets.WriteTexts(again, failed, error));
    EXPECT_EQ(textsOf("A0001001.01D"), (std::vector<std::string>{"old"}));
}
