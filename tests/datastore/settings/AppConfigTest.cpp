/*
 * Exercises CAppConfig against a settings file in a temporary folder. It covers start-up with and
 * without a file, save and load round trips, conversion of older record layouts, repair of
 * out-of-range values, the FTP mirror folder, refused and reported saves, and the derived getters.
 * Each test builds records with the recordbytes helpers, writes them as "tessik.cfg", calls
 * Initialise, and reads fields back through typed accessors at fixed offsets. Every CAppConfig in
 * a test shares the fixture's word table and scripted prompts, so prompts.asked collects the
 * messages of all of them. The fixture sets a fixed short-date formatter, so the date order worked
 * out from it is known in advance.
 */
#include "datastore/settings/AppConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "datastore/settings/RecentCommandList.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedTimeZone.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

// Builds the expected data folder, which defaults to "DATA" under the process's current folder.
std::string CurrentFolder() { return std::filesystem::current_path().string(); }

// Short date formats as the shell would report them, by the text they make of 30/10/2011.
ShortDateFormatter Fixed(const char* text)
{
    // The lambda ignores the day, month and year it is given and always returns the same text. It
    // captures only the pointer, so the text must outlive the formatter; the string literals
    // passed here do.
    return [text](int, int, int) { return std::string(text); };
}

class AppConfigTest : public ::testing::Test {
protected:
    // "30/10/2011" puts the day first, and with it Initialise sets the date order byte to 3. The
    // later tests get 4 from "10/30/2011" and 5 from "2011/10/30".
    AppConfigTest() { config.SetShortDateFormatter(Fixed("30/10/2011")); }

    // Copies size bytes of the live system settings from offset, so a whole byte range can be
    // compared with a record payload. offset plus size must stay within the settings.
    Bytes Settings(size_t offset, size_t size) const
    {
        const uint8_t* p = config.GetSystemSettings().data() + offset;
        return Bytes(p, p + size);
    }
    // Replaces any earlier file with the records sealed by FileOf, so each loop iteration starts
    // from its own records alone.
    void WriteSettingsFile(const std::vector<Record>& records) const { dir.WriteBytes("tessik.cfg", FileOf(records)); }
    // Parses the saved file back into records, so tests can check tag order and payloads.
    std::vector<Record> StoredRecords() const { return RecordsOf(dir.ReadBytes("tessik.cfg")); }

    // Holds the settings files; Initialise and the saves are given its path explicitly.
    TempDir dir;
    CWordTable words;
    ScriptedPrompts prompts;
    // Members are constructed in declaration order, so words and prompts already exist when config
    // is built with references to them.
    CAppConfig config{words, prompts};
};

TEST_F(AppConfigTest, WithoutAFileTheDefaultsHold)
{
    // Initialise returns 0 when no settings file exists and leaves the defaults in place; it does
    // not create the file, as the last check shows.
    EXPECT_EQ(config.Initialise(dir.path()), 0);
    const std::string data = CurrentFolder() + "/DATA";
    EXPECT_EQ(config.GetDataFolder(), data);
    EXPECT_EQ(config.GetSystemSettings().Text(SystemSettings::ExportFolder(6), 130), data + "/WESNET");
    EXPECT_EQ(config.GetSystemSettings().I32(SystemSettings::kFtpPort), 21);
    EXPECT_EQ(config.GetSystemSettings().U8(SystemSettings::kDefaultLoggerType), 56);
    EXPECT_EQ(config.GetSystemSettings().U8(SystemSettings::kDateOrder), 3);
    EXPECT_EQ(config.GetSystemSettings().Text(SystemSettings::kKeptDataFolder, 129), data);
    // Even without a file the port list holds 32 names, the first beginning with COM1.
    EXPECT_EQ(config.GetComPortNames().size(), 32u);
    EXPECT_EQ(config.GetComPortNames()[0].substr(0, 4), "COM1");
    EXPECT_FALSE(std::filesystem::exists(dir / "tessik.cfg"));
}

TEST_F(AppConfigTest, SaveAndLoadKeepEveryCoveredByteAndOnlyThose)
{
    config.Initialise(dir.path());
    SystemSettings& s = config.GetSystemSettings();
    // Each byte gets a distinct pattern (i*7+3, wrapping at 256), so a byte that the round trip
    // moves or drops shows up.
    for (size_t i = 0; i < s.size(); ++i) s.SetU8(i, uint8_t(i * 7 + 3));
    // A first argument of 1 saves and 0 loads; both return 1 when they succeed.
    ASSERT_EQ(config.LoadSaveSystemSettings(1, dir.path()), 1);

    CAppConfig other{words, prompts};
    // A different formatter makes the loaded date order differ from the saved byte: "2011/10/30"
    // gives 5.
    other.SetShortDateFormatter(Fixed("2011/10/30"));
    SystemSettings& t = other.GetSystemSettings();
    // 0xEE marks the bytes that the load must leave untouched.
    for (size_t i = 0; i < t.size(); ++i) t.SetU8(i, 0xEE);
    ASSERT_EQ(other.LoadSaveSystemSettings(0, dir.path()), 1);

    // Marks every byte that some record range holds; a byte outside all ranges must still read
    // 0xEE after the load.
    std::vector<bool> covered(s.size(), false);
    for (const SettingsRange& r : SystemSettingsRanges())
        for (size_t i = r.offset; i < r.offset + r.size; ++i) covered[i] = true;
    // Starts at byte 1 because the load works out byte 0, the date order, from the formatter
    // instead of taking the stored value.
    for (size_t i = 1; i < s.size(); ++i)
        ASSERT_EQ(t.U8(i), covered[i] ? s.U8(i) : 0xEE) << "byte " << i;
    EXPECT_EQ(t.U8(0), 5);  // the date order comes from the user's format

    // The file holds each tag once, in record order, with its range byte for byte.
    const Bytes file = dir.ReadBytes("tessik.cfg");
    // The checksum and length framing of what SaveSystemSettings wrote must hold.
    EXPECT_TRUE(SumAndLengthHold(file));
    const std::vector<Record> records = RecordsOf(file);
    // One record per range, in the order SystemSettingsRanges lists them, each of type '@'.
    ASSERT_EQ(records.size(), SystemSettingsRanges().size());
    for (size_t k = 0; k < records.size(); ++k) {
        const SettingsRange& r = SystemSettingsRanges()[k];
        EXPECT_EQ(records[k].type, '@');
        EXPECT_EQ(records[k].tag, r.tag);
        EXPECT_EQ(records[k].payload, Settings(r.offset, r.size)) << "tag " << int(r.tag);
    }
}

TEST_F(AppConfigTest, SavedFileIsPrivateAndKeepsOtherRecords)
{
    // A tag 32 record plus a 'Z' record that the system settings do not use; the save must keep
    // the 'Z' record byte for byte. The 0644 mode set next is readable by all, and the save has to
    // narrow it.
    WriteSettingsFile({{'@', 32, {10, 0, 0, 0}}, {'Z', 1, {1, 2, 3}}});
    ::chmod((dir / "tessik.cfg").c_str(), 0644);
    config.Initialise(dir.path());
    // The tag 32 bytes 10, 0, 0, 0 load as the little-endian i32 10.
    EXPECT_EQ(config.GetSystemSettings().I32(SystemSettings::kFixedClockOffset), 10);
    // With the FTP password in the settings, the saved file must end with mode 0600 whatever mode
    // it had before.
    config.GetSystemSettings().SetText(SystemSettings::kFtpPassword, 51, "secret");
    ASSERT_TRUE(config.SaveSystemSettings(dir.path()));

    struct stat info{};
    ASSERT_EQ(::stat((dir / "tessik.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<Record> records = StoredRecords();
    EXPECT_EQ(records[0].tag, 32);  // rewritten in place
    EXPECT_EQ(records[1].type, 'Z');
    EXPECT_EQ(records[1].payload, (Bytes{1, 2, 3}));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(AppConfigTest, OlderExportFolderRecordsLoadAndTheLaterRecordWins)
{
    const std::string older = "/old/ASCII";
    // Tag 69 holds a 334-byte export folder. Byte 200 is set to 42 to show which record supplied
    // the bytes beyond the 129 that tag 11 holds.
    Bytes folder69 = Text("/new/ASCII-long-name", 334);
    folder69[200] = 42;
    struct Case {
        std::vector<Record> records;
        std::string folder0;
        uint8_t byte200;
    };
    // With tag 11 alone, folder 0 is the older text and byte 200 stays 0. When tag 11 comes after
    // tag 69, it overwrites only the first 129 bytes, so the text is the older folder while byte
    // 200 keeps 42.
    const Case cases[] = {
        {{{'@', 11, Text(older, 129)}}, older, 0},
        {{{'@', 11, Text(older, 129)}, {'@', 69, folder69}}, "/new/ASCII-long-name", 42},
        {{{'@', 69, folder69}, {'@', 11, Text(older, 129)}}, older, 42},
    };
    for (const Case& c : cases) {
        WriteSettingsFile(c.records);
        CAppConfig loaded{words, prompts};
        EXPECT_EQ(loaded.Initialise(dir.path()), 1);
        const SystemSettings& s = loaded.GetSystemSettings();
        EXPECT_EQ(s.Text(SystemSettings::ExportFolder(0), 130), c.folder0);
        EXPECT_EQ(s.U8(SystemSettings::ExportFolder(0) + 200), c.byte200);
        // Export folder 1 has no record of its own here and is filled from folder 0.
        EXPECT_EQ(s.Text(SystemSettings::ExportFolder(1), 130), c.folder0);  // tag 82 missing
    }
}

TEST_F(AppConfigTest, OlderPortRecordsFillTheFirstFourPorts)
{
    std::vector<Record> records;
    for (int n = 0; n < 4; ++n) {
        // For port n (0 to 3), tags 3 to 6 hold three bytes that land at 156+3n, tags 7 to 10 hold
        // a 42-byte port entry, and tags 27 to 30 hold three bytes that land at 252+3n.
        records.push_back({'@', uint8_t(3 + n), {uint8_t(10 + n), uint8_t(20 + n), uint8_t(30 + n)}});
        Bytes port = Text("ATZ" + std::to_string(n), 42);
        port[39] = 7;
        port[40] = uint8_t(n);      // 0, 1, 2, 3
        port[41] = uint8_t(n + 0);  // 0, 1, 2, 3
        records.push_back({'@', uint8_t(7 + n), port});
        records.push_back({'@', uint8_t(27 + n), {uint8_t(40 + n), uint8_t(50 + n), uint8_t(60 + n)}});
    }
    WriteSettingsFile(records);
    config.Initialise(dir.path());
    const SystemSettings& s = config.GetSystemSettings();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Settings(156 + 3 * size_t(n), 3), (Bytes{uint8_t(10 + n), uint8_t(20 + n), uint8_t(30 + n)}));
        EXPECT_EQ(Settings(252 + 3 * size_t(n), 3), (Bytes{uint8_t(40 + n), uint8_t(50 + n), uint8_t(60 + n)}));
        const size_t e = SystemSettings::PortEntry(n);
        EXPECT_EQ(s.Text(e, 39), "ATZ" + std::to_string(n));
        // Bytes 39 to 41 of each entry are rewritten on load rather than copied. Byte 39 is
        // cleared although 7 was stored, byte 40 becomes 0 for the first port and 1 for the
        // others, and byte 41 is 1 only for the second port.
        EXPECT_EQ(s.U8(e + 39), 0);
        EXPECT_EQ(s.U8(e + 40), n == 0 ? 0 : 1);
        EXPECT_EQ(s.U8(e + 41), n == 1 ? 1 : 0);
    }
    // The fifth port has no older record and keeps its default text, read from its second byte.
    EXPECT_EQ(s.Text(SystemSettings::PortEntry(4) + 1, 38), "S2=43S12=25M0");

    // With any of tags 36-38 present the older records are not read.
    records.push_back({'@', 37, Bytes(96, 9)});
    WriteSettingsFile(records);
    CAppConfig newer{words, prompts};
    newer.Initialise(dir.path());
    EXPECT_EQ(newer.GetSystemSettings().U8(156), 0);
    EXPECT_EQ(newer.GetSystemSettings().U8(252), 9);
}

TEST_F(AppConfigTest, MissingTagsAreFilledFromTheFieldsOlderFilesHeld)
{
    // In an older file, tag 0 is a 150-byte block whose byte 0 is the date order and whose text
    // from byte 1 is the data folder.
    Bytes head(150, 0);
    head[0] = 1;  // a date order the user's format replaces
    const Bytes dataFolder = Text("/survey/DATA", 129);
    std::copy(dataFolder.begin(), dataFolder.end(), head.begin() + 1);
    // Tag 63's payload is indexed by settings offset minus 24482, so offsets 24934 and 24936 fall
    // at payload bytes 452 and 454.
    Bytes mail(701, 0);
    mail[24934 - 24482] = 143;
    mail[24936 - 24482] = 26;
    // Tags 1, 2 and 46 hold two bytes each, and their bytes are expected in order at settings
    // offsets 1744 to 1749.
    WriteSettingsFile({{'@', 0, head}, {'@', 1, {5, 6}}, {'@', 2, {7, 8}}, {'@', 46, {9, 10}}, {'@', 63, mail}});
    config.SetShortDateFormatter(Fixed("10/30/2011"));
    ASSERT_EQ(config.Initialise(dir.path()), 1);
    const SystemSettings& s = config.GetSystemSettings();
    // The "10/30/2011" formatter puts the month first and gives date order 4, replacing the 1
    // stored in the file.
    EXPECT_EQ(s.U8(0), 4);
    EXPECT_EQ(Settings(1744, 6), (Bytes{5, 6, 7, 8, 9, 10}));
    // The bytes 143 and 26 placed in tag 63 come back as i32 values at 46866 and 46870.
    EXPECT_EQ(s.I32(46866), 143);
    EXPECT_EQ(s.I32(46870), 26);
    // The maps folder is derived as the loaded data folder plus "/Maps".
    EXPECT_EQ(s.Text(47694, 260), "/survey/DATA/Maps");
    EXPECT_EQ(config.GetDataFolder(), "/survey/DATA");
}

TEST_F(AppConfigTest, OutOfRangeValuesAreRepairedAtStart)
{
    Bytes downloads(20, 0);  // tag 26: byte +15128 is 0
    Bytes modem(52, 0);      // tag 47: i32 +1704 is 0
    Bytes ftp(508, 0);       // tag 99: port 0
    Bytes servers(12032, 0);
    // Server entries are 376 bytes apart, so this sets the i32 field at +356 of entry 3 to 99.
    servers[356 + 376 * 3] = 99;
    Bytes web(16096, 0);
    web[303] = 7;
    web[304] = 'p';
    WriteSettingsFile({{'@', 26, downloads}, {'@', 47, modem}, {'@', 99, ftp}, {'@', 105, servers}, {'@', 114, web}});
    config.Initialise(dir.path());
    const SystemSettings& s = config.GetSystemSettings();
    // Zeros are replaced at start: the byte at 15128 becomes 3, the i32 at 1704 becomes 90, and
    // the FTP port and server 0's port become 21. Server 3's port 99 is kept as loaded.
    EXPECT_EQ(s.U8(15128), 3);
    EXPECT_EQ(s.I32(1704), 90);
    EXPECT_EQ(s.I32(34074), 21);
    EXPECT_EQ(s.I32(SystemSettings::ServerEntry(0) + 356), 21);
    EXPECT_EQ(s.I32(SystemSettings::ServerEntry(3) + 356), 99);
    EXPECT_EQ(config.GetConnectionSettings()[0], 0);
    EXPECT_EQ(s.U8(SystemSettings::WebEntry(31) + 304), 'p');
}

// Tag 0 with the data folder at +1.
Bytes HeadWithDataFolder(const std::string& folder)
{
    // The folder is copied without a terminator, and the zero-filled block supplies one, so folder
    // must stay shorter than 149 characters.
    Bytes head(150, 0);
    std::copy(folder.begin(), folder.end(), head.begin() + 1);
    return head;
}

// FTP settings of tag 99 built by hand.
Bytes FtpRecord(const std::string& host, const std::string& base, const std::string& sub, uint8_t offline)
{
    // Payload offsets are settings offsets minus 33582, where tag 99's range begins. put does not
    // check lengths, so each text must fit before the next field.
    Bytes ftp(508, 0);
    ftp[0] = 1;
    auto put = [&](size_t offset, const std::string& text) {
        std::copy(text.begin(), text.end(), ftp.begin() + long(offset - 33582));
    };
    put(33583, host);
    put(33784, base);
    put(33805, "user");
    put(33856, "pa55word");
    put(34042, sub);
    ftp[34036 - 33582] = offline;
    ftp[34074 - 33582] = 1;  // a closed port: the start-up fetch fails at once
    return ftp;
}

TEST_F(AppConfigTest, FtpMirrorReplacesTheDataFolderButNeverReachesTheFile)
{
    // The prompts answer Cancel to a failed fetch of the location index: the folder stays online.
    WriteSettingsFile({{'@', 0, HeadWithDataFolder("/real/DATA")}, {'@', 99, FtpRecord("127.0.0.1", "/data", "site1", 0)}});
    config.Initialise(dir.path());
    EXPECT_TRUE(config.IsFtpEnabled());
    EXPECT_TRUE(config.IsFtpOnline());
    // The remote folder joins base and sub with nothing between them: "/data" and "site1" give
    // "/datasite1".
    EXPECT_EQ(config.GetRemoteFolder(), "/datasite1");
    // The mirror lies under the program folder as the host with dots turned into underscores, then
    // base and sub as separate folder levels.
    const std::string mirror = config.GetProgramFolder() + "/127_0_0_1/data/site1";
    EXPECT_EQ(config.GetFtpLocalFolder(), mirror);
    // While the mirror is in use, GetDataFolder returns it instead of the "/real/DATA" read from
    // tag 0.
    EXPECT_EQ(config.GetDataFolder(), mirror);

    ASSERT_TRUE(config.SaveSystemSettings(dir.path()));
    EXPECT_EQ(config.GetDataFolder(), mirror);
    // The save writes tag 0's folder, not the mirror, into the file, and the data folder in memory
    // stays on the mirror.
    const std::vector<Record> records = StoredRecords();
    ASSERT_EQ(records[0].tag, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].payload.data() + 1)), "/real/DATA");
}

TEST_F(AppConfigTest, FtpMirrorIsBuiltOnlyFromSafeComponents)
{
    // Each pair has a ".." or "." component in base or sub. Each is rejected: no mirror is set,
    // the mirror is not online, and the data folder stays the one from tag 0.
    const std::pair<std::string, std::string> unsafe[] = {{"..", ""}, {"data", "../../etc"}, {"/a/./b", ""}};
    for (const auto& [base, sub] : unsafe) {
        WriteSettingsFile({{'@', 0, HeadWithDataFolder("/real/DATA")}, {'@', 99, FtpRecord("h", base, sub, 1)}});
        CAppConfig loaded{words, prompts};
        loaded.Initialise(dir.path());
        EXPECT_TRUE(loaded.IsFtpEnabled());
        EXPECT_FALSE(loaded.IsFtpOnline());
        EXPECT_EQ(loaded.GetFtpLocalFolder(), "") << base << sub;
        EXPECT_EQ(loaded.GetDataFolder(), "/real/DATA") << base << sub;
    }
    // A mirror folder longer than the data folder's field is not cut short: the real one stays.
    WriteSettingsFile({{'@', 0, HeadWithDataFolder("/real/DATA")}, {'@', 99, FtpRecord(std::string(150, 'h'), "d", "s", 1)}});
    CAppConfig loaded{words, prompts};
    loaded.Initialise(dir.path());
    // A 150-character host makes the mirror path longer than 128 characters, so it is not put into
    // the data folder.
    EXPECT_GT(loaded.GetFtpLocalFolder().size(), 128u);
    EXPECT_EQ(loaded.GetDataFolder(), "/real/DATA");
}

TEST_F(AppConfigTest, ADataFolderChangedWithoutMirrorIsSaved)
{
    config.Initialise(dir.path());
    // Without a mirror, the data folder set in memory is what the save writes, so a reload reads
    // it back.
    config.GetSystemSettings().SetDataFolder("/moved/DATA");
    ASSERT_TRUE(config.SaveSystemSettings(dir.path()));
    CAppConfig reloaded{words, prompts};
    reloaded.Initialise(dir.path());
    EXPECT_EQ(reloaded.GetDataFolder(), "/moved/DATA");
}

// A FIFO in place of "tessik.cfg" or "tarnel.cfg" holds up neither the start nor the recent
// list: the defaults hold, and the start tells that each file could not be read, naming it and
// saying that it is not a regular file; a save refuses the FIFO and says so.
TEST_F(AppConfigTest, AFifoInPlaceOfASettingsFileIsToldAndTheDefaultsHold)
{
    // Moves the current folder into the temporary folder so that the relative "tarnel.cfg" given
    // to LoadRecentCommandList names the FIFO there; the old folder comes back when current goes
    // out of scope.
    ScopedCurrentFolder current(dir.path());
    ASSERT_TRUE(MakeFifo(dir / "tessik.cfg"));
    ASSERT_TRUE(MakeFifo(dir / "tarnel.cfg"));
    RecentCommandList recent;
    {
        // The watch covers only the calls that could open the FIFOs, and WaitedOn is read before
        // the watch ends.
        FifoWatch watch({dir / "tessik.cfg", dir / "tarnel.cfg"});
        EXPECT_EQ(config.Initialise(dir.path()), 0);
        // Makes the display settings, whose report is checked below, face the FIFO at "tarnel.cfg"
        // too.
        config.ResetDisplaySettings();
        EXPECT_FALSE(LoadRecentCommandList("tarnel.cfg", recent));
        EXPECT_FALSE(watch.WaitedOn()) << "the settings waited on a FIFO";
    }
    EXPECT_EQ(config.GetSystemSettings().I32(SystemSettings::kFtpPort), 21);
    EXPECT_EQ(config.GetDisplaySettings().Text(DisplaySettings::kGraphTitle, 50), "Tessik Graph");
    EXPECT_FALSE(recent.Entry(0).IsUsed());
    // Provides the word table from which StartupSettingsMessages builds its messages.
    ScopedEnglishWords english;
    const std::string unreadable = " could not be read (it is not a regular file), so the defaults are used.";
    EXPECT_EQ(StartupSettingsMessages(config.SystemSettingsReport(), config.DisplaySettingsReport(), english.Table()),
              (std::vector<std::string>{"The settings file " + dir / "tessik.cfg" + unreadable,
                                        "The settings file " + dir / "tarnel.cfg" + unreadable}));
    {
        FifoWatch watch({dir / "tessik.cfg"});
        EXPECT_FALSE(config.SaveSystemSettings(dir.path()));
        EXPECT_FALSE(watch.WaitedOn()) << "the save waited on a FIFO";
    }
    // The refused save asks exactly one prompt, with word 712 as the reason, and both FIFOs are
    // left as FIFOs.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "Unable to save the settings in " + dir / "tessik.cfg" + ": " + words.GetText(712));
    EXPECT_EQ(std::filesystem::status(dir / "tessik.cfg").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(dir / "tarnel.cfg").type(), std::filesystem::file_type::fifo);
}

TEST_F(AppConfigTest, AFailedSaveIsReportedWithoutThePassword)
{
    config.Initialise(dir.path());
    config.GetSystemSettings().SetText(SystemSettings::kFtpPassword, 51, "pa55word");
    // Saving into a folder that does not exist fails.
    const std::string missing = dir / "no-such-folder";
    EXPECT_FALSE(config.SaveSystemSettings(missing));
    EXPECT_FALSE(config.SaveLogonFolder("/logon", missing));
    ASSERT_EQ(prompts.asked.size(), 2u);
    // Both error prompts name the folder, and neither contains the password set above.
    for (const auto& asked : prompts.asked) {
        EXPECT_EQ(asked.caption, "Error");
        EXPECT_NE(asked.text.find("no-such-folder"), std::string::npos);
        EXPECT_EQ(asked.text.find("pa55word"), std::string::npos);
    }
}

// A settings file that went bad after the start is not sealed again with the settings in it:
// each save is refused and says where and why.
TEST_F(AppConfigTest, AFileDamagedSinceTheStartIsNotWrittenOver)
{
    WriteSettingsFile({{'@', 40, Text("/old/logon", 258)}, {'@', 32, {5, 0, 0, 0}}});
    config.Initialise(dir.path());
    std::vector<uint8_t> damaged = dir.ReadBytes("tessik.cfg");
    // Flipping one bit makes the file fail its sum check, so both saves refuse to write.
    damaged[100] ^= 0x04;
    dir.WriteBytes("tessik.cfg", damaged);
    EXPECT_FALSE(config.SaveSystemSettings(dir.path()));
    EXPECT_FALSE(config.SaveLogonFolder("/new/logon", dir.path()));
    // The damaged bytes are left exactly as written, and both prompts give word 713 as the reason.
    EXPECT_EQ(dir.ReadBytes("tessik.cfg"), damaged);
    ASSERT_EQ(prompts.asked.size(), 2u);
    for (const auto& asked : prompts.asked)
        EXPECT_EQ(asked.text, "Unable to save the settings in " + dir / "tessik.cfg" + ": " + words.GetText(713));
}

TEST_F(AppConfigTest, LogonFolderIsWrittenAloneWhenItChanges)
{
    WriteSettingsFile({{'@', 40, Text("/old/logon", 258)}, {'@', 32, {5, 0, 0, 0}}});
    config.Initialise(dir.path());
    // The clock offset changed here must not reach the file, because the logon save writes only
    // tag 40.
    config.GetSystemSettings().SetI32(SystemSettings::kFixedClockOffset, 77);
    ASSERT_TRUE(config.SaveLogonFolder("/new/logon", dir.path()));
    std::vector<Record> records = StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].payload, Text("/new/logon", 258));
    // Tag 32 still holds 5, not the 77 set in memory.
    EXPECT_EQ(records[1].payload, (Bytes{5, 0, 0, 0}));
    struct stat info{};
    ASSERT_EQ(::stat((dir / "tessik.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::filesystem::remove(dir / "tessik.cfg");
    EXPECT_TRUE(config.SaveLogonFolder("/new/logon", dir.path()));  // unchanged: nothing written
    EXPECT_FALSE(std::filesystem::exists(dir / "tessik.cfg"));
    // An empty folder is saved as the program folder, padded to 258 bytes.
    EXPECT_TRUE(config.SaveLogonFolder("", dir.path()));
    EXPECT_EQ(RecordsOf(dir.ReadBytes("tessik.cfg"))[0].payload, Text(config.GetProgramFolder(), 258));
}

TEST_F(AppConfigTest, Getters)
{
    SystemSettings& s = config.GetSystemSettings();
    const std::pair<uint8_t, double> limits[] = {{0, 100.0}, {1, 4.0}, {2, 4.0}, {3, 100.0}};
    for (const auto& [units, limit] : limits) {
        s.SetU8(SystemSettings::kUnitsSystem, units);
        EXPECT_EQ(config.GetDefaultScaleLimit(), limit);
    }
    // Until a units folder is set, the program folder is returned.
    EXPECT_EQ(config.GetUnitsFolder(), config.GetProgramFolder());
    s.SetText(SystemSettings::kUnitsFolder, 756, "/units");
    EXPECT_EQ(config.GetUnitsFolder(), "/units");
    // Date order 5, the year-first order that "2011/10/30" yields, maps to "%Y/%m/%d".
    s.SetU8(SystemSettings::kDateOrder, 5);
    EXPECT_STREQ(config.GetDateFormatString(), "%Y/%m/%d");
    // With the site code form byte at its default the code is split; a value of 1 turns splitting
    // off.
    EXPECT_TRUE(config.IsSplitSiteCode());
    s.SetU8(SystemSettings::kSiteCodeForm, 1);
    EXPECT_FALSE(config.IsSplitSiteCode());
    s.SetU8(SystemSettings::kFtpOn, 2);
    EXPECT_FALSE(config.IsFtpEnabled());
}

TEST_F(AppConfigTest, SiteCodesAreSevenCharacters)
{
    struct Case {
        int16_t width1, width2;
        const char* first;
        const char* second;
        const char* code;
    };
    // Each field is right-aligned in its width and padded with '_', and longer text keeps its
    // first characters ("123456" in 4 gives "1234"). When the widths sum past seven, the second
    // field shrinks ("____1_2"). A negative first width puts the second field in the first three
    // places ("__8____"), and a zero second width gives the first field all seven.
    const Case cases[] = {
        {4, 3, "12", "5", "__12__5"},     {4, 3, "123456", "7890", "1234789"}, {4, 3, "", "", "_______"},
        {3, 4, "AB", "CD", "_AB__CD"},    {5, 5, "1", "2", "____1_2"},         {-2, 3, "9", "8", "__8____"},
        {7, 0, "abc", "x", "____abc"},
    };
    for (const Case& c : cases) {
        config.SetSiteCodeWidths(c.width1, c.width2);
        EXPECT_EQ(config.FormatSiteCode(c.first, c.second), c.code) << c.width1 << "," << c.width2;
    }
}

TEST_F(AppConfigTest, DayStartOffset)
{
    struct Case {
        int8_t code;
        int32_t interval;
        int32_t offset;
    };
    // Negating the code negates the offset. Codes 12 and 13 with a 900-second interval give 21600
    // and 20700, while code 1 with a 60-second interval gives -60.
    const Case cases[] = {{0, 900, 0}, {12, 900, 21600}, {13, 900, 20700}, {-13, 900, -20700}, {-12, 900, -21600}, {1, 60, -60}, {-1, 60, 60}};
    for (const Case& c : cases) {
        config.GetSystemSettings().SetI8(SystemSettings::kDayStartCode, c.code);
        EXPECT_EQ(config.GetDayStartOffset(c.interval), c.offset) << int(c.code);
    }
}

TEST_F(AppConfigTest, LocalTimeComesFromTheClockInTheLocalZone)
{
    ScopedTimeZone zone("Europe/Paris");
    config.SetClock([] { return int64_t(1319974245); });  // 2011-10-30 11:30:45 UTC, 12:30:45 in Paris
    LoggerTimeStamp stamp;
    // The result is the clock plus the 3600-second offset in force in the zone on that date; the
    // stamp holds the local fields with a two-digit year.
    EXPECT_EQ(config.GetLocalTime(&stamp, 0), 1319977845);
    EXPECT_EQ(stamp.hours, 12);
    EXPECT_EQ(stamp.minutes, 30);
    EXPECT_EQ(stamp.seconds, 45);
    EXPECT_EQ(stamp.day, 30);
    EXPECT_EQ(stamp.month, 10);
    EXPECT_EQ(stamp.year, 11);
    // The second argument is added to the result, and a null stamp is accepted.
    EXPECT_EQ(config.GetLocalTime(nullptr, 3600), 1319977845 + 3600);

    // A nonzero fixed clock offset is what GetTimeOffset reports, and GetNow adds it to the local
    // time.
    config.GetSystemSettings().SetI32(SystemSettings::kFixedClockOffset, -120);
    EXPECT_EQ(config.GetTimeOffset(), -120);
    EXPECT_EQ(config.GetNow(nullptr), 1319977845 - 120);
}

TEST_F(AppConfigTest, TimeOffsetTableTakesThePeriodThatHolds)
{
    ScopedTimeZone zone("UTC");
    SystemSettings& s = config.GetSystemSettings();
    // Switches the offset table on.
    s.SetU8(SystemSettings::kTimeOffsetTableOn, 1);
    // Each period takes 8 bytes from TimeOffsetPeriod(k): day, month and year as u16, then the
    // offset in minutes as i16.
    auto period = [&](int k, int day, int month, int year, int minutes) {
        const size_t e = SystemSettings::TimeOffsetPeriod(k);
        s.SetU16(e, uint16_t(day));
        s.SetU16(e + 2, uint16_t(month));
        s.SetU16(e + 4, uint16_t(year));
        s.SetI16(e + 6, int16_t(minutes));
    };
    period(0, 28, 3, 2011, 60);
    period(1, 31, 10, 2011, 0);
    period(2, 26, 3, 2012, 60);
    // The remaining entries up to index 133 get a far date and no offset, so only the first three
    // periods bear on the cases.
    for (int k = 3; k < 134; ++k) period(k, 1, 1, 2038, 0);
    struct Case {
        int32_t now;
        int32_t offset;
    };
    const int32_t march28 = DateToSeconds(2011, 3, 28);
    const int32_t october31 = DateToSeconds(2011, 10, 31);
    // A period begins one hour into its date: 3599 seconds in, the previous offset holds, and at
    // 3600 the new one applies. 60 minutes become an offset of -3600 seconds, and a time before
    // the first period gets 0.
    const Case cases[] = {
        {march28 + 3599, 0}, {march28 + 3600, -3600}, {october31 + 3599, -3600}, {october31 + 3600, 0}, {march28 - 86400 * 30, 0},
    };
    for (const Case& c : cases) {
        config.SetClock([&] { return int64_t(c.now); });
        EXPECT_EQ(config.GetTimeOffset(), c.offset) << c.now;
    }
}

}  // namespace
