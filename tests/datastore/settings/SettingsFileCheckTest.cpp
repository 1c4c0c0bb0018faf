/*
 * Checks how CheckSettingsFile sorts a settings file into missing, loaded or damaged states, and
 * the name a damaged file is moved aside under. It also checks the user messages
 * SettingsFileMessage and StartupSettingsMessages build from such reports. The last test runs the
 * whole path through CAppConfig: a damaged system-settings file is set aside, the defaults are
 * used, and the first save writes a fresh file that verifies.
 */
#include "datastore/settings/SettingsFileCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Flipping the lowest bit of the first byte is enough for the file to fail verification, as the
// "bad sum" case shows.
Bytes WithBadSum(Bytes bytes)
{
    bytes[0] ^= 1;
    return bytes;
}

// Returns -1 when the file cannot be opened, and otherwise CRecordFile::Verify's result, which is
// 0 for a sound file.
int VerifyFile(const std::string& path)
{
    CSafeStdioFile file;
    if (!file.Open(path, modeRead | typeBinary)) return -1;
    return CRecordFile::Verify(file);
}

TEST(SettingsFileCheckTest, EachStateOfTheFileAndWhereADamagedOneIsKept)
{
    // A sound file holding one '@' record, tag 99, with 508 zero bytes.
    const Bytes sound = RecordBytes().Record('@', 99, Bytes(508, 0)).Bytes();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Bytes>> files;  // in the folder before the check
        SettingsFileState state;
        const char* keptAs;
    };
    // An empty file counts as damaged. When a ".damaged" copy already exists, the new copy takes
    // the "-2" suffix and the earlier one is left alone. A file spelled in capitals is found and
    // kept under its own spelling.
    const Case cases[] = {
        {"missing", {}, SettingsFileState::missing, ""},
        {"sound", {{"tessik.cfg", sound}}, SettingsFileState::loaded, ""},
        {"bad sum", {{"tessik.cfg", WithBadSum(sound)}}, SettingsFileState::damaged, "tessik.cfg.damaged"},
        {"empty", {{"tessik.cfg", {}}}, SettingsFileState::damaged, "tessik.cfg.damaged"},
        {"earlier copy kept",
         {{"tessik.cfg", Bytes(40, 7)}, {"tessik.cfg.damaged", {1}}},
         SettingsFileState::damaged,
         "tessik.cfg.damaged-2"},
        {"other spelling", {{"TESSIK.CFG", {9, 9}}}, SettingsFileState::damaged, "TESSIK.CFG.damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, bytes] : c.files) dir.WriteBytes(name, bytes);
        const SettingsFileReport report = CheckSettingsFile(dir / "tessik.cfg");
        EXPECT_EQ(report.state, c.state);
        // An empty keptAs means nothing was moved. Otherwise the kept file must hold the first
        // listed file's bytes, and that file's own name must be gone.
        if (*c.keptAs) {
            EXPECT_EQ(report.keptAs, dir / c.keptAs);
            EXPECT_EQ(dir.ReadBytes(c.keptAs), c.files.front().second);
            EXPECT_FALSE(fs::exists(dir / c.files.front().first));
        } else {
            EXPECT_TRUE(report.keptAs.empty());
        }
    }
}

TEST(SettingsFileCheckTest, TheMessagesNameTheFileAndOnlyAMissingDisplayFileIsNotTold)
{
    // Supplies the English word table that the messages are built from.
    ScopedEnglishWords words;
    TempDir dir;
    SettingsFileReport missing{dir / "tessik.cfg", SettingsFileState::missing};
    SettingsFileReport damaged{dir / "tarnel.cfg", SettingsFileState::damaged, dir / "tarnel.cfg.damaged"};
    // Damaged, but with no kept name and an errno, so the message reports that the file was left
    // in place and that no settings will be saved in it.
    SettingsFileReport stuck{dir / "tarnel.cfg", SettingsFileState::damaged, "", EACCES};
    SettingsFileReport unreadable{dir / "tessik.cfg", SettingsFileState::unreadable, "", EIO};
    // A report with only a path yields no message.
    SettingsFileReport loaded{dir / "tessik.cfg"};
    const CWordTable& table = words.Table();

    EXPECT_EQ(SettingsFileMessage(missing, table),
              "The settings file " + dir / "tessik.cfg" + " was not found, so the defaults are used.");
    EXPECT_EQ(SettingsFileMessage(damaged, table),
              "The settings file " + dir / "tarnel.cfg" +
                  " is damaged, so the defaults are used. The damaged file is kept as " + dir / "tarnel.cfg.damaged" +
                  ".");
    EXPECT_EQ(SettingsFileMessage(stuck, table),
              "The settings file " + dir / "tarnel.cfg" +
                  " is damaged, so the defaults are used. It could not be kept aside (Permission denied), so it is "
                  "left as it is and no settings are saved in it until it is moved away.");
    EXPECT_EQ(SettingsFileMessage(unreadable, table),
              "The settings file " + dir / "tessik.cfg" +
                  " could not be read (Input/output error), so the defaults are used.");
    EXPECT_EQ(SettingsFileMessage(loaded, table), "");

    SettingsFileReport displayMissing{dir / "tarnel.cfg", SettingsFileState::missing};
    // The system report comes first and the display report second. A missing display file alone
    // gives no message, while a missing system file and a damaged display file each give their own
    // message, in that order.
    EXPECT_EQ(StartupSettingsMessages(loaded, displayMissing, table), std::vector<std::string>{});
    EXPECT_EQ(StartupSettingsMessages(missing, damaged, table),
              (std::vector<std::string>{SettingsFileMessage(missing, table), SettingsFileMessage(damaged, table)}));
}

// A damaged "tessik.cfg" leaves the defaults, is moved aside before the first save, and the
// save then writes a sound file of its own beside the kept bytes.
TEST(SettingsFileCheckTest, TheConfigurationKeepsADamagedFileAndSavesAFreshOne)
{
    TempDir dir;
    const Bytes damaged = WithBadSum(RecordBytes().Record('@', 19, {77}).Bytes());
    dir.WriteBytes("tessik.cfg", damaged);
    const CWordTable words;
    StderrPrompts prompts;
    CAppConfig config{words, prompts};
    // Initialise returns 0 here because the file was not loaded. Once a sound file exists it
    // returns 1, as the second config below shows.
    EXPECT_EQ(config.Initialise(dir.path()), 0);
    // A logger type of 56 shows the defaults were applied.
    EXPECT_EQ(config.GetSystemSettings().U8(SystemSettings::kDefaultLoggerType), 56);
    EXPECT_EQ(config.SystemSettingsReport().state, SettingsFileState::damaged);
    EXPECT_EQ(config.SystemSettingsReport().keptAs, dir / "tessik.cfg.damaged");

    // Saving writes a new file that verifies, while the kept ".damaged" copy keeps the original
    // damaged bytes.
    ASSERT_TRUE(config.SaveSystemSettings(dir.path()));
    EXPECT_EQ(VerifyFile(dir / "tessik.cfg"), 0);
    EXPECT_EQ(dir.ReadBytes("tessik.cfg.damaged"), damaged);
    CAppConfig again{words, prompts};
    EXPECT_EQ(again.Initialise(dir.path()), 1);
    EXPECT_EQ(again.SystemSettingsReport().state, SettingsFileState::loaded);
}

}  // namespace
