/*
 * Drives the settings dialogs of CSettingsConfigLibrary under a Qt test application and checks
 * what they save to tessik.cfg in a temporary current folder. Each library call runs its dialog
 * modally, so Run queues a zero-delay timer that finds the active modal dialog, lets a test lambda
 * act on it and rejects it if it is still open. The call's result is then checked: 1 after ok, and
 * 0 after cancel or a save that failed. Saved files are split with recordbytes, and the '@'
 * records with tags 0 and 99 are checked at fixed byte offsets. The fixture's browse callback
 * always answers dir_/newdata.
 */
#include "libraries/SettingsConfigLibrary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "libraries/DataChoiceCatalog.h"
#include "libraries/EnglishWords.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Looks up a child widget by object name. A missing child is recorded as a non-fatal test failure,
// and null is returned.
template <typename T>
T* Child(QWidget* dialog, const char* name)
{
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The payload of record '@'/tag in the file's bytes.
Bytes SettingsRecord(const Bytes& file, uint8_t tag)
{
    // Returns the payload of the first matching record. If there is none, it returns an empty
    // vector, so the callers' size assertions stop the test before any indexing.
    for (const recordbytes::Record& record : recordbytes::RecordsOf(file))
        if (record.type == '@' && record.tag == tag) return record.payload;
    return {};
}

// Encodes text the way recordbytes lays out a fixed-width field, so a slice of a saved record can
// be compared with it byte for byte.
Bytes TextField(const std::string& text, size_t width) { return recordbytes::Text(text, width); }

class SettingsConfigLibraryTest : public ::testing::Test {
protected:
    // The library gets the word table, the index check below and a browse callback that ignores
    // its dialog and start path and always returns dir_/newdata.
    SettingsConfigLibraryTest()
        : library_(words_, HasLocationIndex, [this](QWidget*, const std::string&) { return dir_ / "newdata"; })
    {
        TestApp();
    }

    // The shell's check: the data folder's catalog, without a server.
    static bool HasLocationIndex(CAppConfig& config)
    {
        // Builds a catalog over the configured data folder alone. The check is true only when that
        // folder holds the location index.
        DataChoiceFolders folders;
        folders.dataFolder = config.GetDataFolder();
        return CDataChoiceCatalog(folders).HasLocationIndex();
    }

    // Runs a dialog call with `drive` acting on the dialog once it shows.
    int Run(const std::function<int()>& call, const std::function<void(QDialog*)>& drive)
    {
        // The timer fires once call() has entered the dialog's modal loop. Capturing by reference
        // is fine here because call() does not return until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, not the test, and the modal call is
            // then never closed by it.
            ASSERT_NE(dialog, nullptr);
            drive(dialog);
            // Drive lambdas that press neither button still end the modal loop, so call() returns
            // instead of blocking.
            if (dialog->isVisible()) dialog->reject();
        });
        return call();
    }

    static void Press(QDialog* dialog, const char* name)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
    }

    static void Shoot(QDialog* dialog, const char* name)
    {
        // Pictures are taken only when TARNEL_SCREENSHOTS names a folder, so normal runs write
        // nothing.
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog->grab().save(QString(folder) + "/" + name);
    }

    TempDir dir_;
    // Declared before config_ and library_, so the working folder is dir_ when they are built.
    // That is where the test later reads tessik.cfg.
    ScopedCurrentFolder current_{dir_.path()};
    const CWordTable& words_ = LoadEnglishWords();
    // Records each prompt shown, which lets the failed-save test check that the user was told.
    ScriptedPrompts prompts_;
    CAppConfig config_{words_, prompts_};
    CSettingsConfigLibrary library_;
};

TEST_F(SettingsConfigLibraryTest, OkWritesTheEditedSettingsAndCancelWritesNothing)
{
    config_.GetSystemSettings().SetDataFolder("/old/DATA");
    auto simple = [&] { return library_.AmbrelDLLDisplayViewSimple(config_, nullptr, nullptr, 0); };

    EXPECT_EQ(Run(simple, [](QDialog* dialog) {
                  // Changes the field453 choice; the cancel below must discard it, leaving no file
                  // and unit system 0.
                  Child<QComboBox>(dialog, "field453")->setCurrentIndex(2);
                  Press(dialog, "cancel");
              }),
              0);
    EXPECT_FALSE(fs::exists(dir_ / "tessik.cfg"));
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kUnitsSystem), 0);

    EXPECT_EQ(Run(simple, [](QDialog* dialog) {
                  EXPECT_EQ(Child<QLineEdit>(dialog, "field452")->text(), "/old/DATA");
                  // The browse button fills field452 with the callback's dir_/newdata, replacing
                  // /old/DATA.
                  Press(dialog, "field452Browse");
                  Child<QComboBox>(dialog, "field453")->setCurrentIndex(1);
                  Shoot(dialog, "configuration.png");
                  Press(dialog, "ok");
              }),
              1);

    const Bytes file = dir_.ReadBytes("tessik.cfg");
    ASSERT_TRUE(recordbytes::SumAndLengthHold(file));
    const Bytes general = SettingsRecord(file, 0);
    // The general record (tag 0) is 150 bytes. The data folder sits in its 129-byte field at
    // offsets 1 to 129, and byte 144 holds the index 1 chosen in field453.
    ASSERT_EQ(general.size(), 150u);
    EXPECT_EQ(Bytes(general.begin() + 1, general.begin() + 130), TextField(dir_ / "newdata", 129));
    EXPECT_EQ(general[144], 1);
    const Bytes server = SettingsRecord(file, 99);
    ASSERT_EQ(server.size(), 508u);
    // The server record (tag 99) is 508 bytes and holds a second copy of the data folder at
    // offsets 325 to 453.
    EXPECT_EQ(Bytes(server.begin() + 325, server.begin() + 454), TextField(dir_ / "newdata", 129));
}

TEST_F(SettingsConfigLibraryTest, TheFtpPasswordIsMaskedAndTheFileKeptPrivate)
{
    auto advanced = [&] { return library_.AmbrelDLLDisplayViewAdvanced(config_, nullptr, nullptr, 0); };
    EXPECT_EQ(Run(advanced, [](QDialog* dialog) {
                  QLineEdit* password = Child<QLineEdit>(dialog, "field478");
                  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
                  // Field478 echoes as a password and field485 cannot be edited by the user.
                  EXPECT_TRUE(Child<QLineEdit>(dialog, "field485")->isReadOnly());
                  password->setText("s3cret");
                  Child<QLineEdit>(dialog, "field474")->setText("ftp.example.org");
                  Shoot(dialog, "configuration-advanced.png");
                  Press(dialog, "ok");
              }),
              1);
    const Bytes server = SettingsRecord(dir_.ReadBytes("tessik.cfg"), 99);
    ASSERT_EQ(server.size(), 508u);
    // The host name fills the 201-byte field at offset 1, and the password fills the 51-byte field
    // at offset 274.
    EXPECT_EQ(Bytes(server.begin() + 1, server.begin() + 202), TextField("ftp.example.org", 201));
    EXPECT_EQ(Bytes(server.begin() + 274, server.begin() + 325), TextField("s3cret", 51));
    struct stat info{};
    ASSERT_EQ(::stat((dir_ / "tessik.cfg").c_str(), &info), 0);
    // Only the owner may read or write the saved file, since it holds the FTP password.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsConfigLibraryTest, TheDataFolderDialogSetsBothFoldersAndAFailedSaveKeepsTheOldOnes)
{
    config_.GetSystemSettings().SetDataFolder("/old/DATA");
    auto path = [&] { return library_.AmbrelDLLDisplayDatabasePath(config_, nullptr, nullptr, 0); };
    EXPECT_EQ(Run(path, [](QDialog* dialog) {
                  Child<QLineEdit>(dialog, "field452")->setText("/new/DATA");
                  Press(dialog, "ok");
              }),
              1);
    const SystemSettings& settings = config_.GetSystemSettings();
    EXPECT_EQ(settings.DataFolder(), "/new/DATA");
    // Ok sets both the data folder and the kept copy of it to the typed path.
    EXPECT_EQ(settings.Text(SystemSettings::kKeptDataFolder, 129), "/new/DATA");

    fs::remove(dir_ / "tessik.cfg");
    // A directory in place of tessik.cfg makes the save fail. The dialog then returns 0, keeps the
    // previous /new/DATA in memory and shows a prompt.
    fs::create_directory(dir_ / "tessik.cfg");  // in the way of the file
    EXPECT_EQ(Run(path, [](QDialog* dialog) {
                  Child<QLineEdit>(dialog, "field452")->setText("/other/DATA");
                  Press(dialog, "ok");
              }),
              0);
    EXPECT_EQ(settings.DataFolder(), "/new/DATA");
    EXPECT_FALSE(prompts_.asked.empty());
}

// Plain FTP is off unless the user allows it; the switch is the byte at +496 of the server
// record, which older files leave 0.
TEST_F(SettingsConfigLibraryTest, PlainFtpIsAllowedOnlyByTheServerSettingsSwitch)
{
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kFtpAllowPlain), 0);
    auto advanced = [&] { return library_.AmbrelDLLDisplayViewAdvanced(config_, nullptr, nullptr, 0); };
    EXPECT_EQ(Run(advanced, [](QDialog* dialog) {
                  QCheckBox* plain = Child<QCheckBox>(dialog, "field702");
                  EXPECT_FALSE(plain->isChecked());
                  EXPECT_EQ(plain->text(), "Allow plain FTP for a server without TLS (the password travels readable)");
                  plain->setChecked(true);
                  Press(dialog, "ok");
              }),
              1);
    Bytes server = SettingsRecord(dir_.ReadBytes("tessik.cfg"), 99);
    ASSERT_EQ(server.size(), 508u);
    EXPECT_EQ(server[496], 1);
    // Setting the switch leaves the 11 bytes after it, up to the record's end, at zero.
    EXPECT_EQ(std::count(server.begin() + 497, server.end(), 0), 11);
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kFtpAllowPlain), 1);

    // A file written before the switch existed holds 0 there: TLS is required.
    server[496] = 0;
    // Rewrites the file with only the server record, with the switch cleared, as a file from
    // before the switch would hold it.
    dir_.WriteBytes("tessik.cfg", RecordBytes().Record('@', 99, server).Bytes());
    CAppConfig older(words_, prompts_);
    // A fresh config loads that file and must read the cleared byte as plain FTP disallowed.
    older.Initialise();
    EXPECT_EQ(older.GetSystemSettings().U8(SystemSettings::kFtpAllowPlain), 0);
}

TEST_F(SettingsConfigLibraryTest, TheDataFolderDialogSaysWhyItOpened)
{
    fs::create_directory(dir_ / "empty");
    // An existing but empty folder has no loggerdb.idx, so the location index check fails and the
    // path dialog shows its reason label naming the folder.
    config_.GetSystemSettings().SetDataFolder(dir_ / "empty");
    auto path = [&] { return library_.AmbrelDLLDisplayDatabasePath(config_, nullptr, nullptr, 0); };
    Run(path, [this](QDialog* dialog) {
        QLabel* reason = Child<QLabel>(dialog, "reason");
        EXPECT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->text().toStdString(), "The data folder " + dir_ / "empty" +
                                                    " holds no location database (loggerdb.idx). Choose the folder "
                                                    "that holds the data.");
        Shoot(dialog, "data-folder-reason.png");
        Press(dialog, "cancel");
    });
    // The simple configuration opens at the user's wish and says nothing of the kind.
    auto simple = [&] { return library_.AmbrelDLLDisplayViewSimple(config_, nullptr, nullptr, 0); };
    Run(simple, [](QDialog* dialog) {
        // The same reason label exists in the simple view but stays hidden there.
        EXPECT_FALSE(Child<QLabel>(dialog, "reason")->isVisible());
        Press(dialog, "cancel");
    });
}

TEST_F(SettingsConfigLibraryTest, TheUserDatabaseIsTheLogonFolderOrTheProgramFolder)
{
    CUserAccounts users;
    library_.AmbrelDLLInitialiseUserDatabasePath(users, config_);
    // With no logon folder set, the user database path falls back to the program folder.
    EXPECT_EQ(library_.UserDatabasePath(), config_.GetProgramFolder());
    config_.GetSystemSettings().SetText(SystemSettings::kLogonFolder, SystemSettings::kLogonFolderWidth, "/srv/users");
    library_.AmbrelDLLInitialiseUserDatabasePath(users, config_);
    // Setting kLogonFolder and calling the initialiser again moves the path to that folder.
    EXPECT_EQ(library_.UserDatabasePath(), "/srv/users");
    EXPECT_STRNE(library_.AmbrelDLLGetVersion(), "");
}

}  // namespace
