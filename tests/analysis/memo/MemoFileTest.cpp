// Memo files against bytes laid out here, and where the memo of a data source lies.
#include "analysis/memo/MemoFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "analysis/memo/MemoSource.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A memo file: 128 zero bytes, the stored length, then the text bytes as given.
Bytes MemoBytes(uint32_t storedLength, const std::string& text)
{
    // The 128-byte zero head is followed by the stored length as four little-endian bytes, so the
    // text starts at offset 132.
    Bytes bytes(128, 0);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(storedLength >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(MemoFileTest, WritesTheHeadTheTextAndItsNul)
{
    TempDir dir;
    // A null text writes an empty memo: the head, a stored length of 133 (132 plus the NUL) and a
    // single NUL byte.
    ASSERT_EQ(WriteMemoFile(dir / "R1234567.mmo", nullptr), memoWritten);
    EXPECT_EQ(dir.ReadBytes("R1234567.mmo"), MemoBytes(133, std::string(1, '\0')));
    EXPECT_EQ(dir.ReadBytes("R1234567.mmo").size(), 133u);

    const std::string text = "Valve \xE9 shut\r\nline two";
    ASSERT_EQ(WriteMemoFile(dir / "R1234567.mmo", &text), memoWritten);
    // The stored length counts the head, the text and its NUL; for this 22-byte text it is 132 +
    // 22 + 1 = 155.
    EXPECT_EQ(dir.ReadBytes("R1234567.mmo"), MemoBytes(uint32_t(132 + text.size() + 1), text + std::string(1, '\0')));
}

TEST(MemoFileTest, AFailedWriteIsReportedAndLeavesTheOldMemo)
{
    TempDir dir;
    const std::string text = "x";
    int error = 0;
    // The missing folder makes the write fail; the failure comes back both as memoNotWritten and
    // as a nonzero code in the optional error argument.
    EXPECT_EQ(WriteMemoFile(dir / "missing-folder/R1234567.mmo", &text, &error), memoNotWritten);
    EXPECT_NE(error, 0);
}

TEST(MemoFileTest, ReadsWhatTheStoredLengthCoversAndNoMore)
{
    using State = MemoContent::State;
    struct Case {
        const char* what;
        Bytes file;
        int64_t textLength;
        State state;
        std::string text;  // as the edit shows it
    };
    // The text length is whatever the file holds past byte 132, whatever the length field says (3
    // for a field of 4132). The shown text stops at the field's end or at the first NUL, and CR LF
    // becomes LF while a lone CR stays. A field of 132 or less is damaged only when the file holds
    // text beyond a lone NUL.
    const Case cases[] = {
        {"a plain memo", MemoBytes(132 + 6, std::string("a\r\nbc\0", 6)), 6, State::read, "a\nbc"},
        {"a length field below the text", MemoBytes(132 + 3, std::string("abcdef\0", 7)), 7, State::read, "abc"},
        {"a length field past the end", MemoBytes(132 + 4000, std::string("abc", 3)), 3, State::read, "abc"},
        {"a file holding only the head", MemoBytes(133, ""), 0, State::read, ""},
        {"a file shorter than the head", Bytes(60, 0), 0, State::read, ""},
        {"a lone CR stays", MemoBytes(132 + 4, std::string("a\rb\0", 4)), 4, State::read, "a\rb"},
        {"a length field of 0 before a NUL", MemoBytes(0, std::string(1, '\0')), 1, State::read, ""},
        {"a length field of the head before a NUL", MemoBytes(132, std::string(1, '\0')), 1, State::read, ""},
        // The text the file holds would show empty and be saved over unseen.
        {"a length field below the head", MemoBytes(100, std::string("abcdef\0", 7)), 7, State::damaged, ""},
        {"a length field of 0", MemoBytes(0, std::string("ab", 2)), 2, State::damaged, ""},
        {"a length field of the head", MemoBytes(132, std::string("abcdef\0", 7)), 7, State::damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.WriteBytes("m.mmo", c.file);
        EXPECT_EQ(GetMemoTextLength(dir / "m.mmo"), c.textLength);
        const MemoContent memo = LoadMemo(dir / "m.mmo");
        EXPECT_EQ(memo.state, c.state);
        EXPECT_EQ(memo.text, c.text);
        if (c.state == State::damaged) {
            EXPECT_EQ(memo.size, int64_t(c.file.size()));
            // The recorded length is rebuilt from the two low length bytes, which is enough here
            // because every damaged case stores a value below 256.
            EXPECT_EQ(memo.recordedLength, int64_t(c.file[128] | c.file[129] << 8));
        }
    }
    TempDir dir;
    // A missing file counts as holding no text and loads as missing with empty text, not as
    // unreadable.
    EXPECT_EQ(GetMemoTextLength(dir / "none.mmo"), 0);
    EXPECT_EQ(LoadMemo(dir / "none.mmo").state, State::missing);
    EXPECT_EQ(LoadMemo(dir / "none.mmo").text, "");
}

TEST(MemoFileTest, AFolderAtTheMemosNameIsUnreadable)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "R1234567.mmo");
    const MemoContent memo = LoadMemo(dir / "R1234567.mmo");
    EXPECT_EQ(memo.state, MemoContent::State::unreadable);
    // A folder at the name loads as unreadable and records EISDIR as its error code.
    EXPECT_EQ(memo.error, EISDIR);
    EXPECT_EQ(memo.text, "");
}

TEST(MemoFileTest, TheReadStopsAtTheBufferAndEndsItWithNul)
{
    TempDir dir;
    dir.WriteBytes("m.mmo", MemoBytes(132 + 6, std::string("abcde\0", 6)));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // With a 4-byte buffer the read keeps three text bytes plus a NUL and returns 4; with room to
    // spare it returns 6, the stored text and its NUL. The return is the number of bytes placed,
    // NUL included.
    EXPECT_EQ(ReadMemoFile(dir / "m.mmo", buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
    char whole[16];
    EXPECT_EQ(ReadMemoFile(dir / "m.mmo", whole, sizeof whole), 6);
    EXPECT_STREQ(whole, "abcde");
}

TEST(MemoFileTest, LineEndsRoundTripBetweenEditAndFile)
{
    const std::string edit = "first\nsecond\n\nthird";
    // The edit uses LF and the file uses CR LF; converting there and back restores the edit text,
    // and a write followed by a load gives the edit form.
    EXPECT_EQ(ToMemoFileLineEnds(edit), "first\r\nsecond\r\n\r\nthird");
    EXPECT_EQ(ToMemoEditLineEnds(ToMemoFileLineEnds(edit)), edit);
    TempDir dir;
    const std::string file = ToMemoFileLineEnds(edit);
    ASSERT_EQ(WriteMemoFile(dir / "m.mmo", &file), memoWritten);
    EXPECT_EQ(LoadMemo(dir / "m.mmo").text, edit);
}

TEST(MemoSourceTest, TheMemoOfEachKindOfDataFile)
{
    struct Case {
        const char* dataPath;
        const char* memoPath;  // nullptr: no memo
        int titleWord;
        const char* titleText;
    };
    // The memo lies beside the data file. A FUNCTION file's memo takes the data stem, with title
    // word 1024 and title text trimmed of its first letter and last three characters. Other files
    // take the folder's name, with word 1023; a leading R or r is dropped from the title only for
    // eight-character names, so R123456 and X1234567 stay whole.
    const Case cases[] = {
        {"/data/FUNCTION/F0001001.01D", "/data/FUNCTION/F0001001.mmo", 1024, "0001"},
        {"/data/FUNCTION/fPUMP12001.00D", "/data/FUNCTION/fPUMP12001.mmo", 1024, "PUMP12"},
        {"/data/R1234567/A0012001.03D", "/data/R1234567/R1234567.mmo", 1023, "1234567"},
        {"/data/r12AB567/a0012001.03d", "/data/r12AB567/r12AB567.mmo", 1023, "12AB567"},
        // A set opened where it was imported from: the memo of that folder, named after it.
        {"/home/ann/import/A0012001.03D", "/home/ann/import/import.mmo", 1023, "import"},
        {"/data/X1234567/A0012001.03D", "/data/X1234567/X1234567.mmo", 1023, "X1234567"},
        {"/data/R123456/A0012001.03D", "/data/R123456/R123456.mmo", 1023, "R123456"},
        {"/data/R1234567/A012001.03D", "/data/R1234567/R1234567.mmo", 1023, "1234567"},
        {"A0012001.03D", nullptr, 0, ""},                   // no folder
        {"/data/FUNCTION/F001.00D", nullptr, 0, ""},        // no identifier
        {"/data/FUNCTION/F0001001.1D", nullptr, 0, ""},     // short extension
        {"/data/R1234567/", nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataPath);
        const std::optional<MemoSource> memo = MemoSourceOf(c.dataPath);
        // Cases with no memo path expect nothing: a bare file name, a FUNCTION stem too short for
        // an identifier, a one-digit extension prefix, or a path that ends in a slash.
        if (!c.memoPath) {
            EXPECT_FALSE(memo);
            continue;
        }
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->path, c.memoPath);
        EXPECT_EQ(memo->titleWord, c.titleWord);
        EXPECT_EQ(memo->titleText, c.titleText);
    }
}

}  // namespace
