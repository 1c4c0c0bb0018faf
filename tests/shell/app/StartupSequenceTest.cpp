/*
 * Runs the real start-up sequence with a real configuration, word table and user accounts in a
 * temporary current folder, but with the scripted frame and library fakes from ScriptedStartup.h.
 * Each test writes tessik.pwd (and sometimes tarnel.prf) into that folder, sets the fakes' fields,
 * runs, and then compares the recorded call list and prompts. Member order in the fixture matters:
 * the folder comes before the current-folder guard, the words before the configuration, and the
 * call list before the fakes that the libraries hold.
 */
#include "shell/app/StartupSequence.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/EnglishWords.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/app/Libraries.h"
#include "shell/app/ScriptedStartup.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One user, ann with password "pw", in the given group. In these tests flag 0 means no logon and
// flag 1 asks for one.
Bytes UserFile(uint32_t logonFlag, uint8_t group)
{
    Bytes file = recordbytes::Text("Quibel For Windows", 54);
    recordbytes::PutU32(file, 50, logonFlag);
    Bytes record(206, 0);
    recordbytes::PutText(record, 1, "ann");
    recordbytes::PutText(record, 154, ScramblePassword("pw"));
    record[205] = group;
    file.insert(file.end(), record.begin(), record.end());
    return file;
}

// Record 'R'/group of a rights file: a 200-byte text, then one byte per right.
Bytes RightsFile(uint8_t group, uint8_t right0)
{
    // A 222-byte payload: a 200-byte text, right0 at offset 200, and 21 further rights filled with
    // 1 by the resize.
    Bytes payload = recordbytes::Text("Engineers", 200);
    payload.push_back(right0);
    payload.resize(200 + 22, 1);
    return RecordBytes().Record('R', group, payload).Bytes();
}

class StartupSequenceTest : public ::testing::Test {
protected:
    StartupSequenceTest()
    {
        TestApp();
    }

    bool Run(std::vector<std::string> arguments = {"tarnel"})
    {
        // A new sequence for each call, so a test can run start-up twice. LogonShown is read
        // before the sequence is destroyed.
        CStartupSequence sequence(
            {config_, words_, prompts_, users_, libraries_, frame_, std::move(arguments), nullptr, {}});
        const bool result = sequence.Run();
        logonShown_ = sequence.LogonShown();
        return result;
    }

    // Presses a button of the start-up dialog once it shows.
    static void PressWhenShown(const char* button)
    {
        // The 100 ms delay gives the sequence time to open its dialog; the click happens inside
        // that dialog's modal loop.
        QTimer::singleShot(100, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }

    TempDir dir_;
    // Makes dir_ the current folder, so files that start-up reads or writes by bare name, such as
    // tessik.cfg, land there.
    ScopedCurrentFolder current_{dir_.path()};
    const CWordTable& words_ = LoadEnglishWords();
    ScriptedPrompts prompts_;
    CAppConfig config_{words_, prompts_};
    CUserAccounts users_;
    StartupCalls calls_;
    ScriptedFrame frame_{calls_};
    StartupDataChoice dataChoice_{calls_};
    StartupConfig configLibrary_{calls_};
    StartupLoggerParams loggerParams_{calls_};
    // The third library slot is left empty.
    CLibraries libraries_{words_, prompts_, {&dataChoice_, &configLibrary_, nullptr, &loggerParams_}};
    bool logonShown_ = false;
};

TEST_F(StartupSequenceTest, WithoutArgumentsTheSplashShowsAndTheProgramRuns)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0, 1));
    config_.GetSystemSettings().SetU8(SystemSettings::kStartupOption, 1);  // short splash
    EXPECT_TRUE(Run());
    EXPECT_TRUE(logonShown_);
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "menus", "upload check"}));
}

TEST_F(StartupSequenceTest, AStartModeWithANoLogonUserFileSkipsTheDialog)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0, 1));
    frame_.mode = 3;
    EXPECT_TRUE(Run());
    EXPECT_FALSE(logonShown_);
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "command line 3", "upload check"}));

    calls_.clear();
    frame_.loads = false;  // the command line loaded nothing
    EXPECT_FALSE(Run());
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "command line 3", "upload check"}));
}

TEST_F(StartupSequenceTest, ACancelledLogonEndsWithoutDatabaseCommandLineOrUploadCheck)
{
    dir_.WriteBytes("tessik.pwd", UserFile(1, 1));
    frame_.mode = 3;
    PressWhenShown("cancel");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(logonShown_);
    // Cancelling the logon stops start-up before any library or frame call is recorded, and
    // without any message.
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(StartupSequenceTest, RightsDecideWhetherTheLogonLetsTheUserIn)
{
    struct Case {
        const char* what;
        bool rightsFile;
        uint8_t right0;
        bool runs;
    } cases[] = {{"no rights file", false, 0, false}, {"right (3, 0) refused", true, 0, false}, {"granted", true, 1, true}};
    for (const Case& c : cases) {
        calls_.clear();
        prompts_.asked.clear();
        dir_.WriteBytes("tessik.pwd", UserFile(1, 6));
        // dir_ is shared across the cases, so the rights file from the previous case is removed
        // first.
        fs::remove(dir_ / "tarnel.prf");
        if (c.rightsFile) dir_.WriteBytes("tarnel.prf", RightsFile(6, c.right0));
        EXPECT_EQ(Run({"tarnel", "username=ann", "password=pw"}), c.runs) << c.what;
        if (c.runs) {
            EXPECT_EQ(calls_, (std::vector<std::string>{"user database", "database", "menus", "upload check"})) << c.what;
            EXPECT_TRUE(prompts_.asked.empty()) << c.what;
        } else {
            EXPECT_TRUE(calls_.empty()) << c.what;
            ASSERT_EQ(prompts_.asked.size(), 1u) << c.what;
            EXPECT_EQ(prompts_.asked[0].text, words_.GetText(747));
            EXPECT_EQ(prompts_.asked[0].caption, words_.GetText(746));
        }
    }
}

TEST_F(StartupSequenceTest, WithoutADatabaseTheSiteCodeFormIsClearedSavedAndTheFolderAsked)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0, 1));
    frame_.mode = 3;
    dataChoice_.databaseOpens = 0;
    config_.GetSystemSettings().SetU8(SystemSettings::kSiteCodeForm, 1);

    configLibrary_.pathAnswer = 0;
    EXPECT_TRUE(Run());
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "database path", "command line 3", "upload check"}));
    // The site code form was cleared from 1 to 0 before the path was asked, and the configuration
    // was saved to tessik.cfg.
    EXPECT_EQ(configLibrary_.siteCodeFormSeen, 0);
    ASSERT_TRUE(fs::exists(dir_ / "tessik.cfg"));
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kUnitsSystem), 2) << "kept without a reload";

    config_.GetSystemSettings().SetU8(SystemSettings::kUnitsSystem, 0);
    configLibrary_.pathAnswer = 1;
    // With answer 1 the configuration is read again from tessik.cfg, which replaces the 2 the fake
    // set in memory.
    EXPECT_TRUE(Run());
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kUnitsSystem), 0) << "read again from tessik.cfg";
    EXPECT_EQ(config_.GetSystemSettings().U8(SystemSettings::kSiteCodeForm), 0);
}

}  // namespace
