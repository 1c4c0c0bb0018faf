// The stock-text library on files laid out byte by byte: reading lines into entries, adding a
// text once, and taking a text out of the file with every other byte left as it stood.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/texts/TextLibrary.h"
#include "support/TempDir.h"

namespace {

// Turns text into the bytes written to a library file.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The bytes of a library file and the entries they must read as.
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

// Lines end at LF, and a CR before the LF goes with the end, while a CR inside a line stays.
// Control bytes are cut from a line's end only, bytes from 0x80 up are kept, and a NUL ends the
// text. Empty lines are skipped but a blank one stays. A line is read in pieces of 254 bytes, so
// 300 bytes give 254 and 46, while exactly 254 give one entry.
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

// Its Bytes member hides the free Bytes helper, so tests in this fixture reach that one as
// ::Bytes.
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
    // A missing file reads as no entries, and removing from it reports notStored without creating
    // the file. The first add writes the file with the text and CR LF.
    EXPECT_EQ(library.ReadEntries(), std::vector<std::string>{});
    EXPECT_EQ(library.Remove("Valve shut"), CTextLibrary::RemoveResult::notStored);
    EXPECT_FALSE(std::filesystem::exists(dir / "graphtxt.dat"));
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::added);
    EXPECT_EQ(Bytes(), "Valve shut\r\n");
}

TEST_F(TextLibraryFile, AStoredTextLeavesTheFileAsItWas)
{
    // A text already held, also on a last line without its end, is reported as stored and the
    // bytes stay. A text differing only in letter case is added.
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
    // The last line's missing CR LF is written first, so the new text starts a line of its own.
    dir.WriteBytes("graphtxt.dat", ::Bytes("Pump on"));
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::added);
    EXPECT_EQ(Bytes(), "Pump on\r\nValve shut\r\n");
}

struct RemoveCase {
    const char* name;
    std::string bytes;
    std::string removed;
    std::string kept;
};

class TextLibraryRemove : public ::testing::TestWithParam<RemoveCase> {};

// Removal takes out the bytes of every piece whose entry is the text, and its line's end once
// nothing else of the line is left; the entries of what is left are the others, unchanged.
TEST_P(TextLibraryRemove, LeavesEveryOtherByte)
{
    // Each case is checked three ways: the bytes LibraryBytesWithout leaves, that their entries
    // are the old ones with every copy of the text erased, and the same removal through a file on
    // disk.
    const RemoveCase& c = GetParam();
    EXPECT_EQ(LibraryBytesWithout(c.bytes, c.removed), c.kept);
    std::vector<std::string> others = SplitLibraryEntries(c.bytes);
    std::erase(others, c.removed);
    EXPECT_EQ(SplitLibraryEntries(c.kept), others);

    TempDir dir;
    dir.WriteBytes("graphtxt.dat", Bytes(c.bytes));
    CTextLibrary library(dir / "graphtxt.dat");
    // The file reports removed exactly when the expected bytes differ from the old ones, so a text
    // no line holds reports notStored.
    const bool stored = c.kept != c.bytes;
    EXPECT_EQ(library.Remove(c.removed), stored ? CTextLibrary::RemoveResult::removed : CTextLibrary::RemoveResult::notStored);
    EXPECT_EQ(dir.ReadBytes("graphtxt.dat"), Bytes(c.kept));
}

// The two pieces of one 300-byte line, as the reader splits it.
const std::string kX254(254, 'x'), kY46(46, 'y');

// Removing one piece of a long line keeps the line's end while the other piece remains. A piece
// that is its whole line takes its CR LF with it, as does a line whose trailing control bytes are
// cut. Every other kind of line end stays byte for byte. A line of control bytes alone reads as no
// entry and stays, and the empty text removes nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextLibraryRemove,
    ::testing::Values(
        RemoveCase{"EveryEqualLine", "Pump on\r\nA\r\nPump on\r\npump on\r\n", "Pump on", "A\r\npump on\r\n"},
        RemoveCase{"LineCutAtItsNul", std::string("A\r\nAB\0CD\r\nB\r\n", 13), "AB", "A\r\nB\r\n"},
        RemoveCase{"OtherLineCutAtItsNulKept", std::string("A\r\nAB\0CD\r\nB\r\n", 13), "B", std::string("A\r\nAB\0CD\r\n", 10)},
        RemoveCase{"FirstPieceOfALongLine", "A\r\n" + kX254 + kY46 + "\r\nB", kX254, "A\r\n" + kY46 + "\r\nB"},
        RemoveCase{"LastPieceOfALongLine", "A\r\n" + kX254 + kY46 + "\r\nB", kY46, "A\r\n" + kX254 + "\r\nB"},
        RemoveCase{"LongLineKeptWhole", "A\r\n" + kX254 + kY46 + "\r\nB", "A", kX254 + kY46 + "\r\nB"},
        RemoveCase{"LineOfOnePieceWithItsEndAsTheNext", "A\r\n" + kX254 + "\r\nB\r\n", kX254, "A\r\nB\r\n"},
        RemoveCase{"LastLineWithoutItsEnd", "A\r\nB", "B", "A\r\n"},
        RemoveCase{"OtherLastLineWithoutItsEndKept", "A\r\nB", "A", "B"},
        RemoveCase{"LineEndsOfEveryKindKept", "A\nB\r\nC\r\r\nD\n", "B", "A\nC\r\r\nD\n"},
        RemoveCase{"ControlBytesAtTheEndGoWithTheLine", "A\x01\x1f\r\nB\r\n", "A", "B\r\n"},
        RemoveCase{"EmptyAndBlankLinesKept", "\r\nA\r\n \r\n\x01\r\n", "A", "\r\n \r\n\x01\r\n"},
        RemoveCase{"ATextNoLineHolds", "A\r\nB", "C", "A\r\nB"},
        RemoveCase{"NoEmptyEntry", "\r\nA\r\n", "", "\r\nA\r\n"},
        RemoveCase{"LetterCaseCounts", "Caf\xe9\r\ncaf\xe9\r\n", "Caf\xe9", "caf\xe9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLibraryFile, APlaceTheFileCannotTakeFailsAndStaysAsItWas)
{
    // A folder at the file's path makes reading fail, unlike an empty library, and both writes
    // fail, leaving the folder and no other file behind.
    std::filesystem::create_directories(dir / "graphtxt.dat/inside");
    EXPECT_EQ(library.ReadEntries(), std::nullopt);
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::failed);
    EXPECT_EQ(library.Remove("x"), CTextLibrary::RemoveResult::failed);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "graphtxt.dat/inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no new file left behind";
}

TEST(TextLibrary, AFolderThatIsMissingFailsEveryWrite)
{
    // A missing folder reads like a missing file, with no entries, but adding fails rather than
    // creating the folder, and removing finds nothing to take out.
    TempDir dir;
    CTextLibrary library(dir / "missing/graphtxt.dat");
    EXPECT_EQ(library.ReadEntries(), std::vector<std::string>{});
    EXPECT_EQ(library.Add("Valve shut"), CTextLibrary::AddResult::failed);
    EXPECT_EQ(library.Remove("x"), CTextLibrary::RemoveResult::notStored) << "there is nothing to take out";
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(TextLibrary, TrimmingTakesBlanksFromBothEnds)
{
    // Spaces, tabs, CR and LF count as blanks at either end; a 0xA0 byte does not.
    EXPECT_EQ(TrimmedText(" \t Valve shut \r\n"), "Valve shut");
    EXPECT_EQ(TrimmedText("   "), "");
    EXPECT_EQ(TrimmedText("\xa0x\xa0"), "\xa0x\xa0") << "a code-page byte is not a blank";
}

}  // namespace
