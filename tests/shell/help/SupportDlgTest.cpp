/*
 * Tests how the support text file is read and how the support dialog shows it. ReadSupportText
 * normalises line endings to CRLF, wraps long lines and caps the whole text. CSupportDlg reads
 * "techsprt.txt" and "splash.bmp" from the current folder, so the dialog test makes a temporary
 * folder current and creates the dialog both before and after the files exist.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "shell/help/LinkLabel.h"
#include "shell/help/SupportDlg.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

// Copies the string's characters unchanged so the test can write exact bytes, including lone CRs.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The cases show how lines are read: LF becomes CRLF, a missing final ending is added, a lone CR
// ends the line and drops the rest, and a 300-character line splits into 253 + 47 characters.
TEST(SupportTextTest, LinesEndInCrLfOnceAndTheWholeStopsAt2000Bytes)
{
    TempDir dir;
    struct Case {
        std::string file;
        std::string text;
    };
    std::string longLine(300, 'a');
    for (const Case& c : {Case{"one\r\ntwo\r\n", "one\r\ntwo\r\n"}, Case{"one\ntwo", "one\r\ntwo\r\n"},
                          Case{"cr\rinside\r\n", "cr\r\n"},
                          Case{longLine + "\r\n", std::string(253, 'a') + "\r\n" + std::string(47, 'a') + "\r\n"}}) {
        dir.WriteBytes("techsprt.txt", Bytes(c.file));
        EXPECT_EQ(ReadSupportText(dir / "techsprt.txt"), c.text);
    }
    std::string big;
    while (big.size() < 5000) big += "A line of the support text.\r\n";
    dir.WriteBytes("techsprt.txt", Bytes(big));
    // The cap falls mid-line at exactly 2000 bytes, with no line ending added.
    EXPECT_EQ(ReadSupportText(dir / "techsprt.txt"), big.substr(0, 2000));
    // A missing file gives an empty text rather than an error.
    EXPECT_EQ(ReadSupportText(dir / "missing.txt"), "");
}

TEST(SupportDlgTest, ShowsTextAndLinks)
{
    TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    TempDir dir;
    // The dialog opens its files by relative name, so they must be in the current folder.
    ScopedCurrentFolder current(dir.path());
    {
        // Built before "techsprt.txt" is written, the dialog has nothing to show, and its text box
        // stays empty.
        CSupportDlg empty(109, 621, 622, 623, 624, 625, 626, words.Table(), prompts);
        EXPECT_TRUE(empty.TextBox()->toPlainText().isEmpty());
    }
    dir.WriteBytes("techsprt.txt", Bytes("Call us.\r\nOr write.\r\n"));
    std::filesystem::copy_file(ScopedEnglishWords::BinFolder() + "/splash.bmp", dir / "splash.bmp");
    CSupportDlg dialog(109, 621, 622, 623, 624, 625, 626, words.Table(), prompts);
    dialog.SetTextLine(QString::fromLatin1(words.Table().GetText(89)));
    EXPECT_EQ(dialog.windowTitle(), "Technical Support");
    // The CRLF endings show as plain newlines, and the last line ending adds no empty line.
    EXPECT_EQ(dialog.TextBox()->toPlainText(), "Call us.\nOr write.");
    EXPECT_EQ(dialog.Link(0)->Target(), "https://tarnel.example.org");
    EXPECT_EQ(dialog.Link(1)->Target(), "mailto:support@tarnel.example.org");
    EXPECT_EQ(dialog.Link(2)->text(), "sales@tarnel.example.org");
    EXPECT_EQ(dialog.TextLine()->text(), "Logger data for water networks");
    dialog.show();
    // Grabbing before the window is exposed could capture an unpainted dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QImage shot = dialog.grab().toImage();
    // The picture stands 16 pixels into its frame; the title is painted black over white.
    EXPECT_NE(shot.pixelColor(4 + 16 + 70, 62 + 16 + 95), dialog.palette().color(QPalette::Window));
    // Saving the screenshot is optional and happens only when the environment variable is set.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) shot.save(QString(folder) + "/support-dialog.png");
}

}  // namespace
