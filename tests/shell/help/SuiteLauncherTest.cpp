/*
 * Tests how sibling programs of the suite are described and started. The first test checks the
 * fixed byte layout of one program row and what the shipped program table holds. The fixture tests
 * use a three-row table in which key 137 appears twice, so they can check which row wins.
 * WriteRecorder installs a shell script that records its working folder and arguments, and
 * WaitForFile reads that record back, so a real start can be checked. The other tests hand
 * SetStarter a lambda that only captures the program and arguments, so nothing is run.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "datastore/users/UserAccounts.h"
#include "shell/help/SuiteLauncher.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A sibling program that writes its arguments and working folder to a file.
void WriteRecorder(const std::string& path, const std::string& record)
{
    // The script's folder must exist before the script is written; for example "One/first" needs
    // "One".
    fs::create_directories(fs::path(path).parent_path());
    // The script writes to a ".tmp" name and then moves it into place, so the record appears only
    // when complete and WaitForFile never reads a half-written file.
    std::ofstream(path) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" << record << ".tmp'\nmv '"
                        << record << ".tmp' '" << record << "'\n";
    // Without execute permission the launcher cannot start the script.
    fs::permissions(path, fs::perms::owner_all);
}

// Polls every 20 ms for up to 10 s; if the file never appears, it still returns what the read
// gives, an empty string.
std::string WaitForFile(const std::string& path)
{
    QElapsedTimer timer;
    timer.start();
    while (!fs::exists(path) && timer.elapsed() < 10000) QThread::msleep(20);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offsets traced from the expectations: the name starts at byte 2, the sub folder at byte 32, and
// the key sits at byte 132 low byte first (0x1234 gives 0x34 then 0x12), followed at 134 by the
// low byte of the fourth value.
TEST(SuiteProgramTableTest, RowsAreLaidOutByteForByte)
{
    SuiteProgramRow row("prog", "Sub", 0x1234, 0x0102);
    const auto& bytes = row.Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 2), 5), std::string("prog\0", 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 32), 4), std::string("Sub\0", 4));
    EXPECT_EQ(bytes[132], 0x34);
    EXPECT_EQ(bytes[133], 0x12);
    EXPECT_EQ(bytes[134], 0x02);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(SuitePrograms().size(), 17u);
    // Each of these keys must appear in at least one row of the shipped table; a missing key is
    // reported with its value.
    for (uint16_t key : {136, 137, 138, 591, 593, 146, 148, 781}) {
        bool found = false;
        for (const SuiteProgramRow& suite : SuitePrograms()) found |= suite.Key() == key;
        EXPECT_TRUE(found) << key;
    }
}

class SuiteLauncherTest : public ::testing::Test {
protected:
    // TestApp() runs before each test; program_ is a fresh folder per test, and it stands in for
    // the suite folder that rows' sub folders hang from.
    void SetUp() override { TestApp(); }
    TempDir program_;
    ScopedEnglishWords words_;
    // The third row has an empty sub folder, so its program sits directly in program_.
    const SuiteProgramRow table_[3] = {{"first", "One", 136, 0}, {"second", "Two", 137, 0}, {"Winner", "", 137, 0}};
};

TEST_F(SuiteLauncherTest, StartsWithTheLoggedOnUser)
{
    WriteRecorder(program_ / "One/first", program_ / "args-user");
    CUserAccounts users;
    users.SetUserName("anna");
    users.SetPassword("secret");
    CSuiteLauncher launcher(program_.path(), &users, table_);
    // The record read back shows three things: the working folder is the program's sub folder, the
    // first argument is the program's full path, and the user's name and password follow as
    // key=value arguments.
    ASSERT_TRUE(launcher.LaunchSiblingByKey(136, true));
    EXPECT_EQ(WaitForFile(program_ / "args-user"),
              program_ / "One\n" + program_ / "One/first\nusername=anna\npassword=secret\n");

    CUserAccounts nobody;
    CSuiteLauncher plain(program_.path(), &nobody, table_);
    ASSERT_TRUE(plain.LaunchSiblingByKey(136, true));
    // Removing the record after a plain launch means the record read next comes from a plain
    // launch, not the earlier one with a user.
    fs::remove(program_ / "args-user");
    ASSERT_TRUE(plain.LaunchSiblingByKey(136, true));
    // Without a user name, only the program path is passed.
    EXPECT_EQ(WaitForFile(program_ / "args-user"), program_ / "One\n" + program_ / "One/first\n");
}

TEST_F(SuiteLauncherTest, FindsByKeyLastRowWinsAndMissingProgramsGrey)
{
    // The file is named "winner" while the row says "Winner"; with an empty sub folder the file
    // lies in program_ itself.
    WriteRecorder(program_ / "winner", program_ / "args");  // found whatever the letter case
    CSuiteLauncher launcher(program_.path(), nullptr, table_);
    std::vector<std::tuple<QString, QStringList>> started;
    // The captured starter returns true, so the launch counts as a success without running
    // anything.
    launcher.SetStarter([&](const QString& program, const QStringList& arguments, const QString&) {
        started.emplace_back(program, arguments);
        return true;
    });
    // With false the launcher only checks the program; the starter is never called.
    EXPECT_TRUE(launcher.LaunchSiblingByKey(137, false));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(launcher.LaunchSiblingByKey(137, true));
    ASSERT_EQ(started.size(), 1u);
    // Both rows carry key 137, and the program started is the later row's, at the spelling found
    // on disk.
    EXPECT_EQ(std::get<0>(started[0]).toStdString(), program_ / "winner");

    EXPECT_FALSE(launcher.LaunchSiblingByKey(136, true));  // not installed
    EXPECT_FALSE(launcher.LaunchSiblingByKey(999, true));  // no row
    // Neither failed lookup reached the starter.
    EXPECT_EQ(started.size(), 1u);

    QAction installed, missing;
    // The item is enabled only when its program is present, and its label comes from the word
    // table; a missing program keeps its label but is greyed.
    launcher.SetSiblingMenuItem(&installed, 137, words_.Table());
    launcher.SetSiblingMenuItem(&missing, 136, words_.Table());
    EXPECT_TRUE(installed.isEnabled());
    EXPECT_EQ(installed.text(), "&Logger Setup");
    EXPECT_FALSE(missing.isEnabled());
    EXPECT_EQ(missing.text(), "&Download Manager");

    std::ofstream(program_ / "One/first") << "not executable";
    // Even without starting, key 136 still reports unavailable.
    EXPECT_FALSE(launcher.LaunchSiblingByKey(136, false));
}

}  // namespace
