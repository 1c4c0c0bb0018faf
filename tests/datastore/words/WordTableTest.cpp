/*
 * Exercises CWordTable, which fills a numbered table of display texts from word files found by
 * name and extension. It searches an optional given folder, the current folder and the program
 * folder. A summed default.lan can name a language whose texts overlay the English ones. The
 * fixture moves into a fresh current folder and restores the old one afterwards, and Table gives
 * each table its own program folder, so no test sees another's files. Numbers that no file
 * supplies read as "*****". SetText turns stored markers into display text, and LoadWordFile
 * reports whether English and the language loaded.
 */
#include "datastore/words/WordTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "datastore/words/WordFile.h"
#include "support/FifoWatch.h"
#include "support/TempDir.h"

namespace {

// Runs the test in a folder of its own; its tables have a program folder of their own.
class WordTableTest : public ::testing::Test {
protected:
    // Switching folders here and back in the destructor lets tests write into current_ and have
    // files found by bare name. The restore matters because a load can move the current folder to
    // the program folder.
    WordTableTest() : oldCurrent_(std::filesystem::current_path()) { std::filesystem::current_path(current_.path()); }
    ~WordTableTest() override { std::filesystem::current_path(oldCurrent_); }

    CWordTable Table(std::optional<std::string> folder = std::nullopt) const
    {
        // Without a folder, the table has only the current and program folders to search.
        return CWordTable(std::move(folder), program_.path());
    }

    static void WriteWordFile(const TempDir& dir, const std::string& name, const std::vector<std::string>& texts)
    {
        std::vector<WordFileEntry> entries;
        for (const std::string& text : texts) entries.push_back({"", text});
        // Entries are encoded in order, so texts[i] becomes table number first + i of the request.
        dir.WriteBytes(name, EncodeWordFile(entries));
    }

    // "default.lan" naming the language and extension, with its sum right or off by one.
    static void WriteLanguageFile(const TempDir& dir, const char* name, const char* extension, bool sumRight = true)
    {
        std::vector<uint8_t> bytes(kLanguageFileSize, 0);
        bytes[0] = 0xF0;  // a byte of the unread part, counted as -16
        std::memcpy(&bytes[kLanguageNameOffset], name, std::strlen(name));
        std::memcpy(&bytes[kLanguageExtensionOffset], extension, std::strlen(extension));
        // The sum is taken with bytes 204 and 205 still zero, since LanguageFileSum leaves them
        // out, and is then stored low byte first. Adding 1 makes the check fail.
        const uint16_t sum = uint16_t(LanguageFileSum(bytes.data()) + (sumRight ? 0 : 1));
        bytes[204] = uint8_t(sum);
        bytes[205] = uint8_t(sum >> 8);
        dir.WriteBytes("default.lan", bytes);
    }

    std::filesystem::path oldCurrent_;
    TempDir current_;
    TempDir program_;
    TempDir folder_;
};

TEST_F(WordTableTest, WithNoFilesAnywhereEveryTextIsStars)
{
    CWordTable table = Table(folder_.path());
    table.Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    EXPECT_EQ(table.Count(), 1486);
    // Count is the two sizes added: 698 + 788 = 1486. Every number, in range or not, including -1
    // and 1486, gives the missing-word text.
    for (int number : {-1, 0, 787, 788, 1485, 1486}) EXPECT_STREQ(table.GetText(number), "*****") << number;
    // A search that finds nothing leaves the current folder where the fixture put it.
    EXPECT_EQ(std::filesystem::current_path(), current_.path());
}

// FIFOs in place of the word files and the language file hold up no start: the texts show as
// missing words.
TEST_F(WordTableTest, FifosInPlaceOfTheWordFilesAreNoWordFiles)
{
    const std::vector<std::string> fifos = {current_ / "gnrlword.eng", current_ / "tarnelword.eng",
                                            program_ / "gnrlword.eng", current_ / "default.lan"};
    // The test passes only if the table reaches the missing-word text without blocking on any of
    // these FIFOs; FifoWatch reports whether anything waited.
    for (const std::string& fifo : fifos) ASSERT_TRUE(MakeFifo(fifo));
    FifoWatch watch(fifos);
    CWordTable table = Table();
    table.Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    EXPECT_STREQ(table.GetText(0), "*****");
    EXPECT_FALSE(watch.WaitedOn()) << "the word table waited on a FIFO";
}

TEST_F(WordTableTest, LanguageFileSumCountsBytesAsSigned)
{
    uint8_t image[kLanguageFileSize] = {};
    image[0] = 0xFF;
    image[203] = 3;
    image[204] = 0xFF;  // not summed
    // Bytes are summed as signed: 0xFF counts as -1 and byte 203 adds 3, giving 2. The 0xFF at 204
    // lies outside the summed part.
    EXPECT_EQ(LanguageFileSum(image), 2);
}

TEST_F(WordTableTest, HandWrittenFileLoadsItsSecondTexts)
{
    std::vector<uint8_t> bytes(kWordFileHeaderSize, 0);
    std::memcpy(bytes.data(), "Morvex Binary Word File", 24);
    bytes[200] = 0x80;                       // unread, counted as -128
    bytes[300] = 0xE2;                       // 2146 - 128 = 2018
    bytes[301] = 0x07;
    bytes.insert(bytes.end(), {4, 0, 0x80, 0xAA, 16, 0, 0x18, 0xBB, 'F', 'i', 'l', 'e',  // unread bytes 3 and 7 set
                               '&', 'O', 'p', 'e', 'n', '<', 'T', 'A', 'B', '>', 'C', 't', 'r', 'l', '+', 'O'});
    current_.WriteBytes("gnrlword.eng", bytes);
    CWordTable table = Table();
    // The little-endian lengths 4 and 16 describe one entry: "File" as its first text and the menu
    // text as its second. The table shows the second, cleaned, as word 10, and word 11 has no
    // entry. With no default.lan, the result is wordFileNoLanguage.
    EXPECT_EQ(table.LoadWordFile(std::nullopt, "gnrlword", 10, 5), wordFileNoLanguage);
    table.Load({{"gnrlword", 10, 5}});
    EXPECT_STREQ(table.GetText(10), "Open\tCtrl+O");
    EXPECT_STREQ(table.GetText(11), "*****");
}

TEST_F(WordTableTest, EntriesBeyondTheRequestAreIgnored)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 800; ++i) texts.push_back("word " + std::to_string(i));
    WriteWordFile(current_, "gnrlword.eng", texts);
    WriteWordFile(current_, "tarnelword.eng", {"first own word"});
    CWordTable table = Table();
    // Only 788 of the 800 general texts are taken, and the extra twelve do not spill into 788.
    // Word 788 comes from tarnelword, whose single text leaves 789 onward missing.
    table.Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    EXPECT_STREQ(table.GetText(0), "word 0");
    EXPECT_STREQ(table.GetText(787), "word 787");
    EXPECT_STREQ(table.GetText(788), "first own word");
    EXPECT_STREQ(table.GetText(789), "*****");
}

TEST_F(WordTableTest, SetTextCleansAmpersandTabAndLineBreak)
{
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"&Open<TAB>Ctrl+O", "Open\tCtrl+O"},
        {"Save && &Close", "Save & &Close"},
        {"First line<CR>Second line", "First line\r\nSecond line"},
        {"<TAB><TAB>&", "\t\t"},
        {"<TAB", "<TAB"},
        {"", ""},
    };
    CWordTable table = Table();
    table.Load({{"none", 0, 1}});
    for (const auto& c : cases) {
        // SetText takes the stored text, its length and the table number. <TAB> becomes a tab,
        // <CR> becomes CR-LF, and an unfinished <TAB stays literal. The & cases are shown by
        // example: "&Open" loses its &, "&&" keeps one, the "&Close" after it is kept, and a
        // trailing & is dropped.
        table.SetText(c.stored, std::strlen(c.stored), 0);
        EXPECT_STREQ(table.GetText(0), c.text) << c.stored;
    }
    table.SetText("x", 1, 1);  // outside the table: nothing happens
    EXPECT_STREQ(table.GetText(1), "*****");
}

TEST_F(WordTableTest, GetTextStringTurnsBackslashTIntoTab)
{
    CWordTable table = Table();
    table.Load({{"none", 0, 1}});
    const char stored[] = "Name\\tValue\\n";
    table.SetText(stored, std::strlen(stored), 0);
    // Only the two characters backslash-t become a tab; backslash-n stays as written. A number
    // outside the table gives the missing-word text.
    EXPECT_EQ(table.GetTextString(0), "Name\tValue\\n");
    EXPECT_EQ(table.GetTextString(5), "*****");
}

TEST_F(WordTableTest, BadHeaderSumFailsAndTheNextPlaceIsTried)
{
    std::vector<uint8_t> bad = EncodeWordFile({{"", "from the folder"}});
    // One flipped bit in the header sum makes the folder's file fail, so the table takes the
    // current folder's copy. LoadWordFile on the folder alone reports wordFileFailed.
    bad[300] ^= 1;
    folder_.WriteBytes("gnrlword.eng", bad);
    WriteWordFile(current_, "gnrlword.eng", {"from the current folder"});
    CWordTable table = Table(folder_.path());
    table.Load({{"gnrlword", 0, 1}});
    EXPECT_EQ(table.LoadWordFile(folder_.path(), "gnrlword", 0, 1), wordFileFailed);
    EXPECT_STREQ(table.GetText(0), "from the current folder");
}

TEST_F(WordTableTest, BadCheckByteKeepsTheTextButBlocksTheLanguage)
{
    std::vector<uint8_t> english = EncodeWordFile({{"", "One"}, {"", "Two"}});
    english[kWordFileHeaderSize + 6] ^= 0x40;  // check byte of "One"
    current_.WriteBytes("gnrlword.eng", english);
    WriteWordFile(current_, "gnrlword.fra", {"Un", "Deux"});
    WriteLanguageFile(current_, "Francais", "fra");
    CWordTable table = Table();
    table.Load({{"gnrlword", 0, 2}});
    // A bad check byte still lets the English texts load but counts as failed. The French overlay
    // is then not applied, even though default.lan and gnrlword.fra are both valid.
    EXPECT_EQ(table.LoadWordFile(std::nullopt, "gnrlword", 0, 2), wordFileFailed);
    EXPECT_STREQ(table.GetText(0), "One");
    EXPECT_STREQ(table.GetText(1), "Two");
}

// A word file holds its words one after the other, so a number without a text is an empty
// entry: it shows "*****" in English and keeps the English text in a language.
TEST_F(WordTableTest, AnEmptyEntryIsANumberWithoutText)
{
    WriteWordFile(folder_, "gnrlword.eng", {"One", "", "Three", ""});
    WriteWordFile(folder_, "gnrlword.fra", {"", "Deux", "", ""});
    WriteLanguageFile(folder_, "Francais", "fra");
    CWordTable table = Table(folder_.path());
    table.Load({{"gnrlword", 0, 4}});
    EXPECT_STREQ(table.GetText(0), "One");
    EXPECT_STREQ(table.GetText(1), "Deux");
    EXPECT_STREQ(table.GetText(2), "Three");
    EXPECT_STREQ(table.GetText(3), "*****");
}

TEST_F(WordTableTest, LanguageFileOverlaysTheEnglishTexts)
{
    WriteWordFile(folder_, "gnrlword.eng", {"One", "Two", "Three"});
    WriteWordFile(folder_, "gnrlword.fra", {"Un", "Deux"});
    WriteLanguageFile(folder_, "Francais", "fra");
    CWordTable table = Table(folder_.path());
    table.Load({{"gnrlword", 0, 3}});
    EXPECT_STREQ(table.GetText(0), "Un");
    EXPECT_STREQ(table.GetText(1), "Deux");
    // Word 2 has no French entry, so its English text stays.
    EXPECT_STREQ(table.GetText(2), "Three");
    EXPECT_EQ(table.LoadWordFile(folder_.path(), "gnrlword", 0, 3), wordFileLoaded);

    std::string name, extension;
    ASSERT_TRUE(table.ReadLanguageFile(name, extension));
    EXPECT_EQ(name, "Francais");
    EXPECT_EQ(extension, "fra");
    EXPECT_EQ(table.GetLanguageFilePath(), folder_ / "default.lan");
    // default.lan is looked for in the given folder. A table without a folder names it by bare
    // relative path.
    EXPECT_EQ(Table().GetLanguageFilePath(), "default.lan");
}

TEST_F(WordTableTest, LanguageFileThatCannotBeUsedLeavesEnglish)
{
    const struct {
        const char* what;
        const char* extension;  // null: no "default.lan"
        bool sumRight;
    } cases[] = {
        {"missing", nullptr, true},
        {"sum off", "fra", false},
        {"extension leaves the folder", "/..", true},
        {"extension too long", "fran", true},
        {"empty extension", "", true},
    };
    for (const auto& c : cases) {
        TempDir folder;
        WriteWordFile(folder, "gnrlword.eng", {"One"});
        WriteWordFile(folder, "gnrlword.fra", {"Un"});
        WriteWordFile(folder, "gnrlword.fran", {"Un"});
        if (c.extension) WriteLanguageFile(folder, "Francais", c.extension, c.sumRight);
        CWordTable table = Table(folder.path());
        table.Load({{"gnrlword", 0, 1}});
        // Each unusable language file counts as absent, so English loads and the result is
        // wordFileNoLanguage, not failure. The cases are an extension that would leave the folder,
        // a four-letter extension and an empty one.
        EXPECT_EQ(table.LoadWordFile(folder.path(), "gnrlword", 0, 1), wordFileNoLanguage) << c.what;
        EXPECT_STREQ(table.GetText(0), "One") << c.what;
    }
}

TEST_F(WordTableTest, MissingLanguageWordFileFailsButKeepsEnglish)
{
    WriteWordFile(current_, "gnrlword.eng", {"One"});
    WriteLanguageFile(current_, "Deutsch", "deu");
    CWordTable table = Table();
    table.Load({{"gnrlword", 0, 1}});
    // A valid default.lan whose extension has no word file makes the load fail, yet the English
    // text stays.
    EXPECT_EQ(table.LoadWordFile(std::nullopt, "gnrlword", 0, 1), wordFileFailed);
    EXPECT_STREQ(table.GetText(0), "One");
}

TEST_F(WordTableTest, FilesFoundOnlyInTheProgramFolderMakeItCurrent)
{
    WriteWordFile(program_, "gnrlword.eng", {"One"});
    WriteWordFile(program_, "tarnelword.eng", {"Own"});
    CWordTable table = Table(folder_.path());
    table.Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    EXPECT_STREQ(table.GetText(0), "One");
    EXPECT_STREQ(table.GetText(788), "Own");
    // Finding the files only in the program folder makes it the current folder. Later relative
    // paths such as FileErrors.txt then resolve inside it.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(program_.path()));
    EXPECT_EQ(std::filesystem::absolute("FileErrors.txt"), std::filesystem::path(program_ / "FileErrors.txt"));
}

}  // namespace
