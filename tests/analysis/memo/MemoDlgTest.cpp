// The memo dialog driven as a user does: the memo shows with LF line ends, OK asks before it
// writes, Cancel of the question keeps the dialog open, a failed write is told and keeps it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <sys/stat.h>

#include <filesystem>

#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/memo/MemoDlg.h"
#include "analysis/memo/MemoFile.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/FolderSnapshot.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

using namespace graphoptions_test;

namespace {

// A memo file laid out by hand: 128 zero bytes, the stored length, then the bytes as given.
std::vector<uint8_t> MemoHeadAnd(uint32_t storedLength, const std::string& bytes)
{
    std::vector<uint8_t> memo(128, 0);
    for (int i = 0; i < 4; ++i) memo.push_back(uint8_t(storedLength >> (8 * i)));
    memo.insert(memo.end(), bytes.begin(), bytes.end());
    return memo;
}

std::vector<uint8_t> MemoBytes(const std::string& text)
{
    std::vector<uint8_t> bytes(128, 0);
    const uint32_t length = uint32_t(132 + text.size() + 1);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(length >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

class MemoDlgTest : public ::testing::Test {
protected:
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    TempDir dir;
};

TEST_F(MemoDlgTest, ShowsTheMemoAndSavesTheEditAfterTheQuestion)
{
    dir.WriteBytes("R1234567.mmo", MemoBytes("Meter changed\r\non 3 May \xE9t\xE9"));
    CMemoDlg d(dir / "R1234567.mmo", "Memo of site 1234567", words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Memo of site 1234567");
    EXPECT_EQ(d.MemoEdit()->toPlainText(), QString::fromUtf8("Meter changed\non 3 May \u00e9t\u00e9"));
    auto* explanation = d.findChild<QLineEdit*>("1250");
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->text(), "Notes kept with the data.");
    EXPECT_TRUE(explanation->isReadOnly());
    ASSERT_TRUE(Button(d, "OK"));
    ASSERT_TRUE(Button(d, "Cancel"));
    Shoot(d, "memo");

    d.MemoEdit()->setFocus();
    d.MemoEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(d.MemoEdit(), Qt::Key_Return);
    QTest::keyClicks(d.MemoEdit(), "Logger moved");
    prompts.Answer(false);
    Press(d, "OK");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "okcancel");
    EXPECT_EQ(prompts.asked[0].text, "Save the changes to Memo of site 1234567?");
    EXPECT_EQ(prompts.asked[0].caption, "Memo");
    EXPECT_TRUE(d.isVisible()) << "Cancel of the question keeps the dialog open";
    EXPECT_EQ(dir.ReadBytes("R1234567.mmo"), MemoBytes("Meter changed\r\non 3 May \xE9t\xE9"));

    prompts.Answer(true);
    Press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(dir.ReadBytes("R1234567.mmo"), MemoBytes("Meter changed\r\non 3 May \xE9t\xE9\r\nLogger moved"));
}

TEST_F(MemoDlgTest, AMissingMemoShowsEmptyAndCancelWritesNothing)
{
    CMemoDlg d(dir / "R1234567.mmo", "Memo of site 1234567", words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.MemoEdit()->toPlainText(), "");
    QTest::keyClicks(d.MemoEdit(), "x");
    Press(d, "Cancel");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "R1234567.mmo"));
}

TEST_F(MemoDlgTest, AFailedWriteIsToldWithThePathAndTheDialogStaysOpen)
{
    const std::string path = dir / "gone/R1234567.mmo";
    CMemoDlg d(path, "Memo of site 1234567", words.Table(), prompts);
    ShowActive(d);
    QTest::keyClicks(d.MemoEdit(), "kept in the edit");
    prompts.Answer(true);
    Press(d, "OK");
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].kind, "error");
    EXPECT_EQ(prompts.asked[1].text, "The memo was not saved in " + path + ": No such file or directory.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.MemoEdit()->toPlainText(), "kept in the edit");
}

// A memo file the user may not write, or a folder standing at the memo's name, is kept as it
// was: the save is refused and told with the path, and the dialog keeps the edit. A folder is
// told as soon as the dialog opens, as a memo that could not be read.
TEST_F(MemoDlgTest, AReadOnlyMemoOrAFolderAtItsNameIsKeptAndTheRefusalTold)
{
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
        const char* reason;
        bool toldOnOpening;
    };
    const Case cases[] = {
        {"a read-only memo",
         [](const TempDir& dir) {
             dir.WriteBytes("R1234567.mmo", MemoBytes("kept as it was"));
             ::chmod((dir / "R1234567.mmo").c_str(), 0444);
         },
         "Permission denied", false},
        {"a folder at the memo's name",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir / "R1234567.mmo");
             dir.WriteBytes("R1234567.mmo/notes.txt", MemoBytes("kept as it was"));
         },
         "Is a directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir site;
        c.make(site);
        const FolderSnapshot before = SnapshotOf(site.path());
        ScriptedPrompts asked;
        CMemoDlg d(site / "R1234567.mmo", "Memo of site 1234567", words.Table(), asked);
        ShowActive(d);
        const size_t opening = c.toldOnOpening ? 1 : 0;
        ASSERT_EQ(asked.asked.size(), opening);
        if (c.toldOnOpening) {
            EXPECT_EQ(asked.asked[0].text, "The memo file " + site / "R1234567.mmo" + " could not be read (" + c.reason +
                                               "), so an empty memo is shown.");
        }
        QTest::keyClicks(d.MemoEdit(), " and more");
        asked.Answer(true);
        Press(d, "OK");
        ASSERT_EQ(asked.asked.size(), opening + 2);
        EXPECT_EQ(asked.asked[opening + 1].text,
                  "The memo was not saved in " + site / "R1234567.mmo" + ": " + c.reason + ".");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(SnapshotOf(site.path()), before);
    }
}

// A memo whose head records no text while the file holds one would show empty and be saved
// over unseen: the dialog names it as damaged when it opens, and OK refuses to save over it.
TEST_F(MemoDlgTest, AMemoWhoseLengthRecordsNoTextIsNamedAsDamagedAndKept)
{
    struct Case {
        const char* what;
        uint32_t storedLength;
    };
    const Case cases[] = {{"a length of 0", 0}, {"a length below the head", 100}, {"a length of the head alone", 132}};
    const std::string text = std::string("Meter changed\r\non 3 May") + '\0';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir site;
        site.WriteBytes("R1234567.mmo", MemoHeadAnd(c.storedLength, text));
        const FolderSnapshot before = SnapshotOf(site.path());
        const std::string told = "The memo file " + site / "R1234567.mmo" + " is damaged: it has " +
                                 std::to_string(132 + text.size()) + " bytes where its head records " +
                                 std::to_string(c.storedLength) +
                                 ", too few for any text. Its text is not shown, and the memo is not saved over it.";
        ScriptedPrompts asked;
        CMemoDlg d(site / "R1234567.mmo", "Memo of site 1234567", words.Table(), asked);
        ShowActive(d);
        ASSERT_EQ(asked.asked.size(), 1u);
        EXPECT_EQ(asked.asked[0].kind, "error");
        EXPECT_EQ(asked.asked[0].text, told);
        EXPECT_EQ(d.MemoEdit()->toPlainText(), "");

        QTest::keyClicks(d.MemoEdit(), "Logger moved");
        asked.SetDefault(true);
        Press(d, "OK");
        ASSERT_EQ(asked.asked.size(), 2u) << "refused before the question";
        EXPECT_EQ(asked.asked[1].kind, "error");
        EXPECT_EQ(asked.asked[1].text, told);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MemoEdit()->toPlainText(), "Logger moved");
        EXPECT_EQ(SnapshotOf(site.path()), before);
    }
}

// Memos that hold no text are sound whatever their length field says, and are saved as usual.
TEST_F(MemoDlgTest, AnEmptyMemoIsSoundAndSaved)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"the head and a NUL", MemoHeadAnd(133, std::string(1, '\0'))},
        {"the head alone", MemoHeadAnd(132, "")},
        {"a zero length and a NUL", MemoHeadAnd(0, std::string(1, '\0'))},
        {"a zero head alone", MemoHeadAnd(0, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir site;
        site.WriteBytes("R1234567.mmo", c.file);
        ScriptedPrompts asked;
        CMemoDlg d(site / "R1234567.mmo", "Memo of site 1234567", words.Table(), asked);
        ShowActive(d);
        EXPECT_TRUE(asked.asked.empty());
        EXPECT_EQ(d.MemoEdit()->toPlainText(), "");
        QTest::keyClicks(d.MemoEdit(), "Logger moved");
        asked.Answer(true);
        Press(d, "OK");
        ASSERT_EQ(asked.asked.size(), 1u);
        EXPECT_EQ(asked.asked[0].kind, "okcancel");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(site.ReadBytes("R1234567.mmo"), MemoBytes("Logger moved"));
    }
}

// Opening the memo must not wait for a writer of a FIFO at its name: the dialog opens at once
// and says the memo could not be read, and a save is refused as for anything else that is not
// a regular file.
TEST_F(MemoDlgTest, AFifoAtTheMemosNameOpensAtOnceAndIsTold)
{
    const std::string path = dir / "R1234567.mmo";
    ASSERT_TRUE(MakeFifo(path));
    FifoWatch watch({path});
    {
        CMemoDlg d(path, "Memo of site 1234567", words.Table(), prompts);
        ShowActive(d);
        EXPECT_EQ(d.MemoEdit()->toPlainText(), "");
        QTest::keyClicks(d.MemoEdit(), "Logger moved");
        prompts.Answer(true);
        Press(d, "OK");
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the memo waited on the FIFO";
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[0].kind, "error");
    EXPECT_EQ(prompts.asked[0].text,
              "The memo file " + path + " could not be read (it is not a regular file), so an empty memo is shown.");
    EXPECT_EQ(prompts.asked[1].kind, "okcancel");
    EXPECT_EQ(prompts.asked[2].text, "The memo was not saved in " + path + ": it is not a regular file.");
    EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

}  // namespace
