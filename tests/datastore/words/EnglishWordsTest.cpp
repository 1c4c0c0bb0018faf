// The English word texts of the source tree, the word files the build made of them, and the
// word numbers the program uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "datastore/words/CodePage.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordSource.h"
#include "datastore/words/ProgramWordFiles.h"

namespace {

std::string EnvFolder(const char* name)
{
    // An unset variable gives an empty string, which SetUp asserts against.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The build puts the test executables in its bin folder, beside the word files.
std::string BinFolder()
{
    std::error_code error;
    // On Linux, /proc/self/exe links to the running executable. An error leaves the folder empty
    // and fails SetUp.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened reads as an empty string, so a missing file shows up as
    // failures in the parsing and comparing that follow.
    content << in.rdbuf();
    return content.str();
}


class EnglishWords : public ::testing::Test {
protected:
    // Gathers the source texts of every program word file into texts_, keyed by word number. A
    // fatal assertion here skips the test body.
    void SetUp() override
    {
        ASSERT_FALSE(sourceDir_.empty());
        ASSERT_FALSE(binDir_.empty());
        for (const CWordTable::LoadRequest& file : ProgramWordFiles()) {
            std::vector<std::string> errors;
            for (const WordSourceText& word : ReadWordSource(ReadText(Source(file.baseName)), errors))
                texts_[word.number] = word.text;
            // The message after << is built only when the expectation fails, so front() is reached
            // only when errors holds an entry.
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
    }
    std::string Source(const std::string& name) const { return sourceDir_ + "/resources/words/" + name + ".txt"; }

    std::string sourceDir_ = EnvFolder("TARNEL_SOURCE_DIR");
    std::string binDir_ = BinFolder();
    std::map<int, std::string> texts_;
};

TEST_F(EnglishWords, EveryWordInUseHasATextWithItsConversions)
{
    std::istringstream required(ReadText(sourceDir_ + "/resources/words/required.txt"));
    std::string line;
    int checked = 0;
    // Each line of required.txt holds a word number and the conversion kinds its text must carry,
    // with '-' for none. Blank lines and '#' lines are skipped.
    while (std::getline(required, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int number = -1;
        std::string kinds;
        fields >> number >> kinds;
        ASSERT_GE(number, 0) << line;
        ++checked;
        const auto text = texts_.find(number);
        if (text == texts_.end()) {
            ADD_FAILURE() << "word " << number << " has no text: " << line;
            continue;
        }
        std::string found;
        EXPECT_TRUE(ParseFormatKinds(text->second, found)) << number;
        EXPECT_EQ(found, kinds == "-" ? "" : kinds) << "word " << number << ": " << text->second;
    }
    // A lower bound on the lines checked keeps an empty or unreadable list from passing.
    EXPECT_GT(checked, 600);
}

TEST_F(EnglishWords, BuiltWordFilesAreTheCompiledSourcesByteForByte)
{
    for (const CWordTable::LoadRequest& file : ProgramWordFiles()) {
        std::vector<std::string> errors;
        // The sources are compiled with each file's first number and count and must equal the
        // built file exactly. Decoding and re-encoding the built file must then give it back too.
        const std::vector<WordFileEntry> entries =
            CompileWordSource(ReadWordSource(ReadText(Source(file.baseName)), errors), file.first, file.count, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        const std::string built = ReadText(binDir_ + "/" + file.baseName + ".eng");
        const std::vector<uint8_t> image(built.begin(), built.end());
        EXPECT_EQ(image, EncodeWordFile(entries)) << file.baseName;

        const DecodedWordFile decoded = DecodeWordFile(image);
        EXPECT_TRUE(decoded.headerValid && decoded.checksValid) << file.baseName;
        EXPECT_EQ(EncodeWordFile(decoded.entries), image) << file.baseName;
    }
}

TEST_F(EnglishWords, TheDataKindMessagesNameTheWindowAndTheFileTheRightWayRound)
{
    // The frame shows 1324 when ordinary data meets a high-rate window and 1325 for the reverse.
    const std::pair<int, const char*> cases[] = {
        {1324, "This window shows high-rate data; the file holds ordinary data."},
        {1325, "This window shows ordinary data; the file holds high-rate data."},
    };
    // A missing number reads as an empty text through operator[], which then fails the comparison.
    for (const auto& [number, text] : cases) EXPECT_EQ(texts_[number], text) << number;
}

TEST_F(EnglishWords, WordTableLoadsTheBuiltFilesAsTheProgramDoes)
{
    CWordTable table(binDir_);
    table.Load(ProgramWordFiles());
    for (const auto& [number, text] : texts_) {
        // The expected text drops its first '&' and turns every <TAB> into a tab. It is then
        // converted from UTF-8 to CP1252 before the comparison.
        std::string expected = text;
        if (const size_t ampersand = expected.find('&'); ampersand != std::string::npos) expected.erase(ampersand, 1);
        for (size_t at = expected.find("<TAB>"); at != std::string::npos; at = expected.find("<TAB>"))
            expected.replace(at, 5, "\t");
        EXPECT_EQ(table.GetText(number), FromUtf8(expected, "CP1252")) << number;
    }
    EXPECT_STREQ(table.GetText(0), "OK");
    EXPECT_STREQ(table.GetText(1290), "&Open Data File...\tCtrl+O");
    EXPECT_STREQ(table.GetText(5), "&File");
    EXPECT_STREQ(table.GetText(1600), "*****");
}

}  // namespace
