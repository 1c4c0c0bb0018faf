/*
 * Tests the start-up dialog and the logon check against user files built in memory: a 54-byte
 * header with a logon flag in its last four bytes, followed by 206-byte user records. The fixture
 * runs the dialog modally and acts on it from timers: a drive step on the first loop turn, and a
 * forced end after three seconds. ScriptedPrompts records each message instead of showing a box,
 * so the tests read what was asked from prompts_.asked. Pictures are saved only when
 * TARNEL_SCREENSHOTS names a folder.
 */
#include "shell/app/StartupDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/bitmaps/DibBitmap.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "shell/app/LogonCheck.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The 54-byte header of "tessik.pwd": the header text, then the logon flag in its last four bytes.
Bytes UserFileHeader(uint32_t logonFlag, const std::string& text = "Quibel For Windows")
{
    // The header is 54 bytes long; the flag written at offset 50 fills bytes 50 to 53.
    Bytes header = recordbytes::Text(text, 54);
    recordbytes::PutU32(header, 50, logonFlag);
    return header;
}

// A 206-byte user record: kind, name at 1, details at 52 and 103, scrambled password at 154,
// rights group at 205.
Bytes UserRecordBytes(const std::string& name, const std::string& password, uint8_t group)
{
    // Zero-filled, so the second detail at 103 stays empty and only the first carries "Network
    // team".
    Bytes record(206, 0);
    recordbytes::PutText(record, 1, name);
    recordbytes::PutText(record, 52, "Network team");
    // Stores the password in the scrambled form that ScramblePassword gives, as a real user file
    // holds it.
    recordbytes::PutText(record, 154, ScramblePassword(password));
    record[205] = group;
    return record;
}

// Concatenates the parts in order, so the header comes before the records.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Linux only: resolves /proc/self/exe to the test binary's folder, where the tests expect
// splash.bmp and the build's own tessik.pwd.
std::string BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

class StartupDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
    }

    // Runs the dialog at start-up with `drive` acting on it once it shows.
    int RunAtStartup(CStartupDlg& dialog, std::function<void(CStartupDlg&)> drive = {})
    {
        // The dialog is the timer's context, so the step is dropped if the dialog is gone before
        // the timer fires. The step runs on the first turn of the loop that DoModalAtStartup
        // enters.
        if (drive) QTimer::singleShot(0, &dialog, [&dialog, drive] { drive(dialog); });
        // 99 is neither Accepted nor Rejected, so a dialog that hangs fails the result check
        // instead of blocking the test.
        QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(99); });  // never left open
        return dialog.DoModalAtStartup();
    }

    void WriteUsers()
    {
        // Two records share the name ann, with groups 4 and 7, so the tests can show that the
        // later record wins. Bob has password "pass" and group 5.
        dir_.WriteBytes("tessik.pwd", Join({UserFileHeader(1), UserRecordBytes("ann", "first", 4),
                                            UserRecordBytes("bob", "pass", 5), UserRecordBytes("ann", "second", 7)}));
    }

    static void Shoot(QWidget* dialog, const char* name)
    {
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog->grab().save(QString(folder) + "/" + name);
    }

    ScopedEnglishWords words_;
    TempDir dir_;
    ScriptedPrompts prompts_;
    CUserAccounts users_;
};

// Each case writes one file into a fresh folder; the same accounts object is reused for all of
// them.
TEST(IsLogonRequiredTest, OnlyAUserFileThatSaysSoLetsUsersIn)
{
    // One byte short of the 54-byte header.
    const Bytes shortHeader(53, 'Q');
    struct Case {
        const char* what;
        Bytes file;
        bool required;
    } cases[] = {
        {"no logon", UserFileHeader(0), false},
        {"no logon, users after it", Join({UserFileHeader(0), UserRecordBytes("ann", "x", 1)}), false},
        {"logon flag", UserFileHeader(1), true},
        {"flag in the high byte", UserFileHeader(0x01000000), true},
        {"another program's file", UserFileHeader(0, "Quibel For Window"), true},
        {"short header", shortHeader, true},
    };
    CUserAccounts users;
    for (const Case& c : cases) {
        TempDir dir;
        dir.WriteBytes("tessik.pwd", c.file);
        EXPECT_EQ(IsLogonRequired(&users, dir.path()), c.required) << c.what;
    }
    // A folder with no user file requires a logon, while null accounts never require one, even for
    // that same folder.
    TempDir empty;
    EXPECT_TRUE(IsLogonRequired(&users, empty.path()));
    EXPECT_FALSE(IsLogonRequired(nullptr, empty.path()));
    TempDir fifo;
    // A FIFO named like the user file must count as no valid user file, and the check must return
    // without waiting on it.
    ASSERT_TRUE(MakeFifo(fifo / "tessik.pwd"));
    {
        FifoWatch watch({fifo / "tessik.pwd"});
        EXPECT_TRUE(IsLogonRequired(&users, fifo.path())) << "a FIFO is no user file";
        EXPECT_FALSE(watch.WaitedOn()) << "the check waited on the FIFO";
    }
    EXPECT_FALSE(IsLogonRequired(&users, BinFolder())) << "the build's own user file asks for no logon";
}

TEST_F(StartupDlgTest, TheSplashClosesItselfAndCancelOnItGivesOk)
{
    // A flag of 0 gives the splash. The 50 ms close delay lets it close itself, giving Accepted
    // without a logon.
    dir_.WriteBytes("tessik.pwd", UserFileHeader(0));
    CStartupDlg splash(&users_, {}, dir_.path(), words_.Table(), prompts_);
    splash.SetCloseDelay(50);
    EXPECT_EQ(RunAtStartup(splash), QDialog::Accepted);
    EXPECT_FALSE(splash.IsLogonRequested());
    EXPECT_FALSE(users_.IsLoggedOn());

    CStartupDlg cancelled(&users_, {}, dir_.path(), words_.Table(), prompts_);
    // On the splash the logon fields and OK are hidden, and Cancel still gives Accepted.
    EXPECT_EQ(RunAtStartup(cancelled, [](CStartupDlg& dialog) {
                  EXPECT_FALSE(dialog.findChild<QPushButton*>("ok")->isVisible());
                  EXPECT_FALSE(dialog.findChild<QLineEdit*>("name")->isVisible());
                  QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
              }),
              QDialog::Accepted);
}

TEST_F(StartupDlgTest, ANameAndPasswordFromTheArgumentsLogOnWithOnePress)
{
    WriteUsers();
    // A username= and password= pair in the arguments logs on without a press. "second" matches
    // the later ann record, whose group 7 becomes the rights tag.
    CStartupDlg dialog(&users_, {"tarnel", "username=ann", "password=second"}, dir_.path(), words_.Table(), prompts_);
    EXPECT_EQ(RunAtStartup(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsLogonRequested());
    EXPECT_TRUE(users_.IsLoggedOn());
    EXPECT_EQ(users_.GetUserName(), "ann");
    EXPECT_EQ(users_.GetUserDetail1(), "Network team");
    EXPECT_EQ(dialog.GetRightsTag(), 7) << "the later of two records of the same name";
    EXPECT_EQ(dialog.GetLogonFolder(), dir_.path());
    EXPECT_TRUE(prompts_.asked.empty());

    CStartupDlg wrong(&users_, {"tarnel", "username=ann", "password=first"}, dir_.path(), words_.Table(), prompts_);
    // "first" belongs to the earlier ann record, which the later one replaces, so the logon fails
    // and the dialog stays open until the timer rejects it 50 ms later.
    EXPECT_EQ(RunAtStartup(wrong, [](CStartupDlg& d) { QTimer::singleShot(50, &d, &QDialog::reject); }),
              QDialog::Rejected);
    ASSERT_EQ(prompts_.asked.size(), 1u) << "a wrong pair from the arguments is tried once";
    EXPECT_EQ(prompts_.asked[0].text, words_.Table().GetText(535));
    EXPECT_EQ(prompts_.asked[0].caption, "Tarnel");
}

TEST_F(StartupDlgTest, EachFailedLogonShowsItsWordAndKeepsTheDialogOpen)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> setUp;
        const char* name;
        const char* password;
        int word;
    } cases[] = {
        {"wrong password", [](const TempDir&) {}, "bob", "Pass", 535},
        {"no such user", [](const TempDir&) {}, "carol", "pass", 536},
        {"short header", [](const TempDir& d) { d.WriteBytes("tessik.pwd", Bytes(40, 'Q')); }, "bob", "pass", 538},
        {"wrong header",
         [](const TempDir& d) { d.WriteBytes("tessik.pwd", Join({UserFileHeader(1, "Other"), UserRecordBytes("bob", "pass", 5)})); },
         "bob", "pass", 539},
        {"no user file", [](const TempDir& d) { fs::remove(d / "tessik.pwd"); }, "bob", "pass", 540},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Each case starts from a valid file for bob and "pass", which setUp then changes. The
        // wrong-password case differs only in letter case.
        dir.WriteBytes("tessik.pwd", Join({UserFileHeader(1), UserRecordBytes("bob", "pass", 5)}));
        c.setUp(dir);
        prompts_.asked.clear();
        CStartupDlg dialog(&users_, {"tarnel"}, dir.path(), words_.Table(), prompts_);
        bool stayedOpen = false;
        EXPECT_EQ(RunAtStartup(dialog, [&](CStartupDlg& d) {
                      d.findChild<QLineEdit*>("name")->setText(c.name);
                      d.findChild<QLineEdit*>("password")->setText(c.password);
                      QTest::mouseClick(d.findChild<QPushButton*>("ok"), Qt::LeftButton);
                      // Read straight after the click: the scripted prompt returns at once, so a
                      // dialog still visible here means the failed logon kept it open.
                      stayedOpen = d.isVisible();
                      // Ends the modal loop, which is why every case expects Rejected.
                      d.reject();
                  }),
                  QDialog::Rejected)
            << c.what;
        EXPECT_TRUE(stayedOpen) << c.what;
        ASSERT_EQ(prompts_.asked.size(), 1u) << c.what;
        EXPECT_EQ(prompts_.asked[0].text, words_.Table().GetText(c.word)) << c.what;
    }
}

TEST_F(StartupDlgTest, TheLogonShowsTheConfiguredFolderReadOnlyAndCancelEndsIt)
{
    WriteUsers();
    CStartupDlg dialog(&users_, {"tarnel"}, dir_.path(), words_.Table(), prompts_);
    const CWordTable& words = words_.Table();
    dialog.SetTitleLines(words.GetText(788), words.GetText(788), std::string(words.GetText(88)) + "   V4.84");
    dialog.SetPicturePath(BinFolder() + "/splash.bmp");
    EXPECT_EQ(RunAtStartup(dialog, [this](CStartupDlg& d) {
                  QLineEdit* folder = d.findChild<QLineEdit*>("folder");
                  EXPECT_TRUE(folder->isVisible());
                  EXPECT_TRUE(folder->isReadOnly());
                  // The folder field shows the folder the dialog was given, and it cannot be
                  // edited.
                  EXPECT_EQ(folder->text().toStdString(), dir_.path());
                  EXPECT_EQ(d.findChild<QLineEdit*>("password")->echoMode(), QLineEdit::Password);
                  EXPECT_TRUE(d.findChild<QPushButton*>("ok")->isVisible());
                  Shoot(&d, "logon.png");
                  QTest::mouseClick(d.findChild<QPushButton*>("cancel"), Qt::LeftButton);
              }),
              QDialog::Rejected);
}

TEST_F(StartupDlgTest, TheAboutBoxListsItsLinesAndPaintsTitleAndPicture)
{
    CStartupDlg about(&users_, {}, dir_.path(), words_.Table(), prompts_);
    const CWordTable& words = words_.Table();
    about.SetTitleLines(words.GetText(788), words.GetText(788), std::string(words.GetText(88)) + "   V4.84");
    about.SetLabelTexts(words.GetText(89), words.GetText(90), words.GetText(91));
    about.SetPicturePath(BinFolder() + "/splash.bmp");
    about.SetAboutMode();
    const std::string version = "1.0.0";
    about.AddAboutLine("/opt/tarnel");
    about.AddAboutLine("Pyxor.DLL", &version);
    // This timer has no context object; it fires inside exec's loop below.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(about.findChild<QPlainTextEdit*>("aboutList")->toPlainText(), "/opt/tarnel\nPyxor.DLL\t1.0.0\n");
        EXPECT_FALSE(about.findChild<QLineEdit*>("name")->isVisible());
        const QImage image = about.grab().toImage();
        Shoot(&about, "about.png");
        CDibBitmap splash;
        ASSERT_EQ(splash.LoadFile(BinFolder() + "/splash.bmp"), 1);
        // The picture is drawn unscaled: pixel (60, 50) of the picture appears 24 pixels further
        // right and down, just as pixel (0, 0) does.
        EXPECT_EQ(image.pixelColor(24, 24), splash.Image().pixelColor(0, 0)) << "the picture at the frame + 16, 16";
        EXPECT_EQ(image.pixelColor(24 + 60, 24 + 50), splash.Image().pixelColor(60, 50));
        int black = 0;
        // Counts black pixels in the band x 149 to 299, y 5 to 34, where the title line is drawn.
        for (int y = 5; y < 35; ++y)
            for (int x = 149; x < 300; ++x) black += image.pixelColor(x, y) == QColor(Qt::black);
        EXPECT_GT(black, 50) << "the title line in black";
        about.reject();
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted) << "Cancel in the About box closes it with OK";
}

}  // namespace
