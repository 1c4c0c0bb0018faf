/*
 * Checks demo::WriteDefaultSettings, which writes tessik.cfg into the current folder. The written
 * bytes are compared with a hand-built default record, and the file mode must be owner read-write.
 * CAppConfig must then load the file and raise no startup message. A settings file already there
 * is kept byte for byte. On a full disk the call fails, names the file, and leaves only the filler
 * behind. ScopedCurrentFolder sets the folder that each call depends on.
 */
#include "tools/demodata/DemoSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFileCheck.h"
#include "support/EnglishWords.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record '@'/0 as the defaults lay it out for a program started in `folder`, date order aside:
// the data folder, "GMT", u16 163, f32 1.0 at +140, u16 31 at +146 and 3 at +148.
std::vector<uint8_t> DefaultRecordZero(const std::string& folder)
{
    // Payload byte 0 is left out of the comparison, so it stays zero; the data folder path starts
    // at byte 1.
    std::vector<uint8_t> payload(150, 0);
    const std::string data = folder + "/DATA";
    std::copy(data.begin(), data.end(), payload.begin() + 1);
    payload[130] = 'G', payload[131] = 'M', payload[132] = 'T';
    payload[134] = 163;
    const std::vector<uint8_t> one = F32Bytes(1.0f);
    std::copy(one.begin(), one.end(), payload.begin() + 140);
    payload[146] = 31;
    payload[148] = 3;
    return payload;
}

class DemoSettingsTest : public ::testing::Test {
protected:
    std::string Path() const { return dir_.path() + "/tessik.cfg"; }

    ScopedEnglishWords words_;
    ScriptedPrompts prompts_;
    TempDir dir_;
};

TEST_F(DemoSettingsTest, WritesTheDefaultsThatTheProgramThenLoadsWithoutANotice)
{
    {
        ScopedCurrentFolder inside(dir_.path());
        std::string error;
        ASSERT_TRUE(demo::WriteDefaultSettings(words_.Table(), prompts_, error)) << error;
    }
    const std::vector<uint8_t> bytes = FileBytes(Path());
    ASSERT_GT(bytes.size(), 35u + 154u);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 35), "QUIBEL FOR WINDOWS V1.0");
    // After the tag '@', number 0 and the length bytes 154, 0, the 150-byte payload starts at
    // offset 39. Comparing from 40 skips its first byte.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 35, bytes.begin() + 39), (std::vector<uint8_t>{'@', 0, 154, 0}));
    const std::vector<uint8_t> expected = DefaultRecordZero(dir_.path());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 39 + 150),
              std::vector<uint8_t>(expected.begin() + 1, expected.end()));
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ScopedCurrentFolder inside(dir_.path());
    CAppConfig config(words_.Table(), prompts_);
    EXPECT_EQ(config.Initialise(), 1);
    EXPECT_EQ(config.GetDataFolder(), dir_.path() + "/DATA");
    // With display settings reset, a file from the generator must raise no startup message.
    config.ResetDisplaySettings();
    EXPECT_TRUE(StartupSettingsMessages(config.SystemSettingsReport(), config.DisplaySettingsReport(), words_.Table())
                    .empty());
}

TEST_F(DemoSettingsTest, KeepsASettingsFileThatIsThere)
{
    const std::vector<uint8_t> own = RecordBytes().Record('@', 0, std::vector<uint8_t>(150, 7)).Bytes();
    {
        std::ofstream out(Path(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(own.data()), std::streamsize(own.size()));
    }
    ScopedCurrentFolder inside(dir_.path());
    std::string error;
    ASSERT_TRUE(demo::WriteDefaultSettings(words_.Table(), prompts_, error)) << error;
    // An existing file, even with a different payload, is left as it is, and the call still
    // succeeds.
    EXPECT_EQ(FileBytes(Path()), own);
}

TEST_F(DemoSettingsTest, AFullDiskIsReportedWithTheFileItCouldNotWrite)
{
    SmallDisk disk;
    // The test needs a small mounted file system and is skipped where none can be made.
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    disk.Fill();
    ScopedCurrentFolder inside(disk.path());
    std::string error;
    EXPECT_FALSE(demo::WriteDefaultSettings(words_.Table(), prompts_, error));
    EXPECT_NE(error.find(disk / "tessik.cfg"), std::string::npos) << error;
    // Only the filler remains, so no partial tessik.cfg is left.
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"filler"});
}

}  // namespace
