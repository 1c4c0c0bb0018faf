// The stock-text library on files laid out byte by byte: reading lines into entries, adding a
// text once, and rewriting the file when a text is removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/texts/TextLibrary.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> entries;
};

class TextLibrarySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextLibrarySplit, GivesTheEntriesOfTheLines)
{
    EXPECT_EQ(SplitLibraryEntries(GetParam().bytes), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextLibrarySplit,
    ::testing::Values(
        SplitCase{"Plain", "Valve shut\r\nPump on\r\n", {"Valve shut", "Pump on"}},
        SplitCase{"LastLineWithoutEnd", "Valve shut\r\nPump on", {"Valve shut", "Pump on"}},
        SplitCase{"EmptyLinesLeftOut", "\r\n\r\nA\r\n \r\n", {"A", " "}},
        SplitCase{"ControlBytesCutFromTheEndOnly", "\tTab\x01\x1f\r\n", {"\tTab"}},
        SplitCase{"LetterOutsideAsciiKept", "Caf\xe9\r\n", {"Caf\xe9"}},
        SplitCase{"HighBytesAreNotControlBytes", "A\x80\xff\r\n", {"A\x80\xff"}},
        SplitCase{"LoneCarriageReturnCut", "A\rB\r\n", {"A\rB"}},
        SplitCase{"TextEndsAtZeroByte", std::string("AB\0CD\r\n", 7), {"AB"}},
        SplitCase{"Line300Gives254And46", std::string(254, 'x') + std::string(46, 'y') + "\r\n",
                  {std::string(254, 'x'), std::string(46, 'y')}},
        SplitCase{"Line254GivesOneEntry", std::string(254, 'x') + "\r\nB\r\n", {std::string(254, 'x'), "B"}},
        SplitCase{"NothingInAnEmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextLibraryFile : public ::testing::Test {
protected:
    std::string Bytes() const
    {
        const std::vector<uint8_t> b = dir.ReadBytes("graphtxt.dat");
        return {b.begin(), b.end()};
    }
    TempDir dir;
    CTextLibrary library{dir / "graphtxt.dat"};
};

TEST_F(TextLibraryFile, MissingFileHasNoEntriesAndAddCreatesIt)
{
    EXPECT_TRUE(library.ReadEntries().empty());
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::added);
    EXPECT_EQ(Bytes(), "Valve shut\r\n");
}

TEST_F(TextLibraryFile, AStoredTextLeavesTheFileAsItWas)
{
    const std::string old = "Pump on\r\nValve shut\r\nx";
    dir.WriteBytes("graphtxt.dat", ::Bytes(old));
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::alreadyStored);
    EXPECT_EQ(library.Add("x"), CTextLibrary::AddResult::alreadyStored) << "a last line without its end";
    EXPECT_EQ(Bytes(), old);
    EXPECT_EQ(library.Add("valve shut"), CTextLibrary::AddResult::added) << "letter case counts";
}

TEST_F(TextLibraryFile, AddAppendsALine)
{
    dir.WriteBytes("graphtxt.dat", ::Bytes("Pump on\r\n"));
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::added);
    EXPECT_EQ(Bytes(), "Pump on\r\nValve shut\r\n");
    EXPECT_EQ(library.ReadEntries(), (std::vector<std::string>{"Pump on", "Valve shut"}));
}

TEST_F(TextLibraryFile, ALastLineWithoutItsEndKeepsItsOwnLine)
{
    dir.WriteBytes("graphtxt.dat", ::Bytes("Pump on"));
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::added);
    EXPECT_EQ(Bytes(), "Pump on\r\nValve shut\r\n");
}

TEST_F(TextLibraryFile, RewriteWritesEveryLineWithItsEnd)
{
    dir.WriteBytes("graphtxt.dat", ::Bytes("old\r\n"));
    EXPECT_TRUE(library.Rewrite({"", "Pump on", "Caf\xe9"}));
    EXPECT_EQ(Bytes(), "\r\nPump on\r\nCaf\xe9\r\n");
}

TEST_F(TextLibraryFile, APlaceTheFileCannotTakeFailsAndStaysAsItWas)
{
    std::filesystem::create_directories(dir / "graphtxt.dat/inside");
    EXPECT_TRUE(library.ReadEntries().empty());
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::failed);
    EXPECT_FALSE(library.Rewrite({"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "graphtxt.dat/inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no new file left behind";
}

TEST(TextLibrary, AFolderThatIsMissingFailsEveryWrite)
{
    TempDir dir;
    CTextLibrary library(dir / "missing/graphtxt.dat");
    EXPECT_TRUE(library.ReadEntries().empty());
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::failed);
    EXPECT_FALSE(library.Rewrite({"x"}));
}

TEST(TextLibrary, RemovingDropsEveryEqualEntry)
{
    EXPECT_EQ(EntriesWithout({"Pump on", "A", "Pump on", "", "pump on"}, "Pump on"),
              (std::vector<std::string>{"A", "", "pump on"}));
}

TEST(TextLibrary, TrimmingTakesBlanksFromBothEnds)
{
    EXPECT_EQ(TrimmedText(" \t Valve shut \r\n"), "Valve shut");
    EXPECT_EQ(TrimmedText("   "), "");
    EXPECT_EQ(TrimmedText("\xa0x\xa0"), "\xa0x\xa0") << "a code-page byte is not a blank";
}

}  // namespace
