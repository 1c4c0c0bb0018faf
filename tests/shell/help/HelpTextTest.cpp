/*
 * Exercises CHelpText, which turns help-file bytes into plain text, a list of paragraphs with
 * their offset and format, and a list of titles, and searches that text. Loading needs the header
 * line and strips the tags and carriage returns; Load picks a language file and falls back to
 * English. Search returns, for each title with hits, a title item followed by one indented item
 * per hit with a little context.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/help/HelpText.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The header line may carry more after the marker. After stripping, paragraphs start at 29, 39,
// 83, 96 and 101, each the previous offset plus the line's length and one newline; a tag inside a
// line sets the format of its whole paragraph.
constexpr const char* kHelp =
    "<MORVEX HELP FILE> v1\r\n"
    "Intro line. Before any title\r\n"
    "<T>Zooming  \r\n"
    "Drag a <B>rectangle to zoom. Zoom out returns.\r\n"
    "<I>Italic words\r\n"
    "<BI>Both\r\n"
    "<T>Printing\r\n"
    "Print the zoom of the window\r\n";

TEST(HelpTextTest, TagsGoAndParagraphsKeepTheirFormatAndPosition)
{
    CHelpText help;
    ASSERT_TRUE(help.LoadBytes(kHelp));
    EXPECT_EQ(help.Text(),
              "Intro line. Before any title\nZooming  \nDrag a rectangle to zoom. Zoom out returns.\nItalic words\n"
              "Both\nPrinting\nPrint the zoom of the window\n");
    struct Case {
        size_t paragraph;
        int position;
        HelpFormat format;
    };
    for (Case c : {Case{0, 0, HelpFormat::plain}, Case{1, 29, HelpFormat::title}, Case{2, 39, HelpFormat::bold},
                   Case{3, 83, HelpFormat::italic}, Case{4, 96, HelpFormat::boldItalic},
                   Case{5, 101, HelpFormat::title}}) {
        SCOPED_TRACE(c.paragraph);
        EXPECT_EQ(help.Paragraphs()[c.paragraph].position, c.position);
        EXPECT_EQ(help.Paragraphs()[c.paragraph].format, c.format);
    }
    // Title text drops the trailing spaces that the body text keeps.
    ASSERT_EQ(help.Titles().size(), 2u);
    EXPECT_EQ(help.Titles()[0].text, "Zooming");
    EXPECT_EQ(help.Titles()[0].position, 29);
    EXPECT_EQ(help.Titles()[1].text, "Printing");
    EXPECT_EQ(help.Titles()[1].position, 101);
}

// The last line ends in a tag with no line break after it, and the expected result is an empty
// last paragraph that adds nothing to the text.
TEST(HelpTextTest, ATagEndingTheLastLineWithoutBreakEmptiesIt)
{
    CHelpText help;
    ASSERT_TRUE(help.LoadBytes("<MORVEX HELP FILE>\nkept<B>\nlast words<I>"));
    EXPECT_EQ(help.Text(), "kept\n");
    EXPECT_EQ(help.Paragraphs().back().text, "");
}

TEST(HelpTextTest, WithoutTheHeaderLineThereIsNoHelp)
{
    CHelpText help;
    // Without the header the load fails and leaves no text, yet empty input counts as loaded.
    EXPECT_FALSE(help.LoadBytes("Just text\nmore\n"));
    EXPECT_TRUE(help.Text().empty());
    EXPECT_TRUE(help.LoadBytes(""));
}

TEST(HelpTextTest, LanguageFileFallsBackToEnglishThenToNothing)
{
    TempDir dir;
    std::string base = dir / "Tarnel Help";
    dir.WriteBytes("Tarnel Help.eng", Bytes("<MORVEX HELP FILE>\r\nEnglish\r\n"));
    // The French file lacks the header line, so the load falls back to the .eng file and still
    // succeeds.
    dir.WriteBytes("tarnel help.FRA", Bytes("not a help file\r\nFrancais\r\n"));
    CHelpText help;
    EXPECT_TRUE(help.Load(base, "fra"));
    EXPECT_EQ(help.Text(), "English\n");

    dir.WriteBytes("Tarnel Help.deu", Bytes("<MORVEX HELP FILE>\r\nDeutsch\r\n"));
    EXPECT_TRUE(help.Load(base, "deu"));
    EXPECT_EQ(help.Text(), "Deutsch\n");

    // With English gone too, the load fails and clears the text and titles left from the German
    // load.
    std::filesystem::remove(dir / "Tarnel Help.eng");
    EXPECT_FALSE(help.Load(base, "fra"));
    EXPECT_TRUE(help.Text().empty());
    EXPECT_TRUE(help.Titles().empty());
}

TEST(HelpTextTest, SearchListsHitsBelowTheirTitles)
{
    CHelpText help;
    ASSERT_TRUE(help.LoadBytes(kHelp));
    // Matching ignores case. Title items carry the title's offset bitwise inverted, so they are
    // negative; hits carry their own offset, such as 59 = 39 + 20 for zoom in the Drag line.
    // Context reaches up to 20 characters back and starts just after a line break or full stop
    // found there, else it begins with dots; forward it stops at a line break.
    std::vector<HelpSearchItem> items = help.Search("ZOOM");
    struct Expected {
        std::string text;
        int data;
        bool isTitle;
    };
    std::vector<Expected> expected = {
        {"Zooming", ~29, true},
        {"      Zooming  ", 29, false},  // line start before it: no dots; cut at the line break
        {"      ...Drag a rectangle to zoom. Zoom out returns.", 59, false},
        {"      Zoom out returns.", 65, false},  // the 20 before hold a full stop
        {"Printing", ~101, true},
        {"      Print the zoom of the window", 120, false},
    };
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].data, expected[i].data);
        EXPECT_EQ(items[i].isTitle, expected[i].isTitle);
    }
}

TEST(HelpTextTest, SearchEdges)
{
    CHelpText help;
    ASSERT_TRUE(help.LoadBytes(kHelp));
    // An empty term finds nothing rather than everything.
    EXPECT_TRUE(help.Search("").empty());
    EXPECT_TRUE(help.Search("absent").empty());
    // A hit before every title has no title item; context stops at the text's start.
    std::vector<HelpSearchItem> intro = help.Search("intro");
    // Forward context is cut 20 characters after the hit and then gets dots: Intro plus 20
    // characters reaches ti.
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0].text, "      ...Intro line. Before any ti...");
    // Context stops at the text's end.
    std::vector<HelpSearchItem> end = help.Search("window");
    // window starts at 132 and the 20 characters before it hold no line break or full stop, so
    // dots lead.
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[1].text, "      ...int the zoom of the window");
}

}  // namespace
