/*
 * Tests ImportLoggerFileSets on a temporary folder that holds a data folder, with a zone database
 * for zone 1001, and a logger folder. Each test writes a logger file set, runs the import, and
 * checks the report, the files under the site folder and the last-download name file. The header's
 * site code picks the target folder: 1001002 maps to R1001___/R1001002. The copied set is renamed
 * to the next free number among that folder's A sets. The failure tests check that nothing is left
 * behind: no partial copies, an unchanged folder snapshot and an untouched lastdnld.nam.
 */
#include "libraries/LoggerSetImport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "datastore/services/ReplacingFile.h"
#include "libraries/DataFolderFixture.h"
#include "support/FolderSnapshot.h"

namespace fs = std::filesystem;

namespace {

using fixture::Bytes;

class LoggerSetImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "logger");
        // Only zone 1001 is in the database, so site 1001002 finds its zone and site 2002002 is
        // refused with noSiteFolder.
        fixture::WriteDatabase(dir_, "data", "zonedb", {{"1001", fixture::Zone("1001", "North Hill")}});
        settings_.dataFolder = dir_ / "data";
        settings_.lastDownloadPath = dir_ / "lastdnld.nam";
    }

    // Set A0003 of site 1001002: two channels, data and status.
    void WriteLoggerSet(const std::string& siteCode)
    {
        // Both channel headers carry the site code; the import reads it to choose the site folder.
        dir_.WriteBytes("logger/A0003001.01H", fixture::Header(siteCode, "Bridge"));
        dir_.WriteBytes("logger/A0003001.02H", fixture::Header(siteCode, "Bridge"));
        dir_.WriteBytes("logger/A0003001.01D", {1, 2, 3, 4});
        dir_.WriteBytes("logger/A0003001.02D", {5, 6});
        // Two data files and one status file make five files in all, which is the fileCount the
        // first test expects.
        dir_.WriteBytes("logger/A0003001.01S", {0, 0});
    }

    // Each call scans the same logger folder again; the second test shows that the logger files
    // stay in place after an import.
    ImportReport Import() { return ImportLoggerFileSets(dir_ / "logger", settings_); }

    TempDir dir_;
    LoggerSetImportSettings settings_;
    // The site folder the import is expected to use for site code 1001002, relative to dir_.
    const std::string siteFolder_ = "data/R1001___/R1001002";
};

TEST_F(LoggerSetImportTest, CopiesTheSetUnderTheNextNumberAndNamesIt)
{
    WriteLoggerSet("1001002");
    fs::create_directories(dir_ / siteFolder_);
    dir_.WriteBytes(siteFolder_ + "/A0004001.01H", {9, 9, 9});
    // A B-prefixed set with a higher number does not count: the result is A0005, one past A0004,
    // not B0007 plus one.
    dir_.WriteBytes(siteFolder_ + "/B0007001.01H", {8});

    const ImportReport report = Import();

    ASSERT_EQ(report.outcome, ImportOutcome::imported);
    ASSERT_EQ(report.sets.size(), 1u);
    EXPECT_EQ(report.sets[0].siteCode, "1001002");
    EXPECT_EQ(report.sets[0].fileCount, 5);
    for (const char* name : {"A0003001.01H", "A0003001.02H", "A0003001.01D", "A0003001.02D", "A0003001.01S"}) {
        std::string target = name;
        // Swaps the four digits after the letter, so A0003001.01H becomes A0005001.01H.
        target.replace(1, 4, "0005");
        EXPECT_EQ(dir_.ReadBytes(siteFolder_ + "/" + target), dir_.ReadBytes(std::string("logger/") + name)) << name;
    }
    EXPECT_EQ(dir_.ReadBytes(siteFolder_ + "/A0004001.01H"), (Bytes{9, 9, 9}));
    EXPECT_EQ(dir_.ReadBytes(siteFolder_ + "/B0007001.01H"), (Bytes{8}));
    const std::string expected = dir_.path() + "/data/R1001___/R1001002/A0005001";
    // The name file holds the absolute base path of the new set, without an extension or a line
    // end.
    EXPECT_EQ(dir_.ReadBytes("lastdnld.nam"), Bytes(expected.begin(), expected.end()));
}

TEST_F(LoggerSetImportTest, AFirstImportMakesTheSiteFolderAndTakesNumberOne)
{
    WriteLoggerSet("1001002");
    ASSERT_EQ(Import().outcome, ImportOutcome::imported);
    EXPECT_TRUE(fs::exists(dir_ / (siteFolder_ + "/A0001001.01H")));
    // The logger files are unchanged, so the second run makes a second set numbered 0002 beside
    // the first.
    ASSERT_EQ(Import().outcome, ImportOutcome::imported);  // the same folder again: a second set
    EXPECT_TRUE(fs::exists(dir_ / (siteFolder_ + "/A0002001.02D")));
}

TEST_F(LoggerSetImportTest, RefusesWhatCannotBecomeASiteFolder)
{
    struct Case {
        const char* siteCode;
        ImportOutcome outcome;
    } cases[] = {
        {"../../x", ImportOutcome::unsafeSiteCode},
        {"10/1002", ImportOutcome::unsafeSiteCode},
        {"1001\\02", ImportOutcome::unsafeSiteCode},
        {"100", ImportOutcome::unsafeSiteCode},
        {"2002002", ImportOutcome::noSiteFolder},  // zone 2002 is not in the zone database
    };
    // Every case rewrites the same headers in the same logger folder, so each import sees only the
    // current case's site code.
    for (const Case& c : cases) {
        WriteLoggerSet(c.siteCode);
        const ImportReport report = Import();
        EXPECT_EQ(report.outcome, c.outcome) << c.siteCode;
        EXPECT_TRUE(report.sets.empty());
        EXPECT_FALSE(fs::exists(dir_ / "lastdnld.nam"));
        // Nothing may appear outside the data folder, including the x that the "../../x" code
        // points towards.
        EXPECT_FALSE(fs::exists(dir_ / "x"));
    }
}

TEST_F(LoggerSetImportTest, AFailedCopyRemovesWhatWasCopied)
{
    WriteLoggerSet("1001002");
    dir_.WriteBytes("lastdnld.nam", {'o', 'l', 'd'});
    // A directory stands where the status file would go, so the last copy fails after the header
    // and data files are already written.
    fs::create_directories(dir_ / (siteFolder_ + "/A0001001.01S"));  // a folder in the way of the status file

    const ImportReport report = Import();

    EXPECT_EQ(report.outcome, ImportOutcome::copyFailed);
    EXPECT_EQ(report.failedName, dir_ / "logger/A0003001.01S");
    EXPECT_EQ(report.failedFolder, dir_ / siteFolder_);
    // The report carries the system error text for the failed create.
    EXPECT_EQ(report.errorText, "File exists");
    EXPECT_FALSE(fs::exists(dir_ / (siteFolder_ + "/A0001001.01D")));
    EXPECT_FALSE(fs::exists(dir_ / (siteFolder_ + "/A0001001.01H")));
    EXPECT_EQ(dir_.ReadBytes("lastdnld.nam"), (Bytes{'o', 'l', 'd'}));
}

// A disk that fills halfway through a data file (the file may not grow past 8,192 of its
// 16,935 bytes while the limit stands) fails the import naming the file, where it went and
// why, and leaves the site folder exactly as it was: no cut file stands under the set's name,
// so the next import takes the number this one would have taken.
TEST_F(LoggerSetImportTest, ADiskFullHalfwayLeavesTheSiteFolderAsItWas)
{
    WriteLoggerSet("1001002");
    dir_.WriteBytes("logger/A0003001.01D", Bytes(16935, 7));
    fs::create_directories(dir_ / siteFolder_);
    dir_.WriteBytes(siteFolder_ + "/A0004001.01H", {9, 9, 9});
    dir_.WriteBytes("lastdnld.nam", {'o', 'l', 'd'});
    // Snapshot of the whole data tree, compared after the failed import to prove it was left byte
    // for byte as before.
    const FolderSnapshot before = SnapshotOf(dir_ / "data");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of ending
    // the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Only this import runs under the 8,192-byte limit; the old limit and handler are restored
    // right after, before any check or later write.
    const ImportReport failed = Import();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(failed.outcome, ImportOutcome::copyFailed);
    EXPECT_EQ(failed.failedName, dir_ / "logger/A0003001.01D");
    EXPECT_EQ(failed.failedFolder, dir_ / siteFolder_);
    EXPECT_EQ(failed.errorText, "File too large");
    EXPECT_TRUE(failed.sets.empty());
    EXPECT_EQ(SnapshotOf(dir_ / "data"), before);
    EXPECT_EQ(dir_.ReadBytes("lastdnld.nam"), (Bytes{'o', 'l', 'd'}));

    // The failed attempt left no A0005 files, so the next import takes 0005 itself and copies the
    // full 16,935-byte file.
    const ImportReport next = Import();
    ASSERT_EQ(next.outcome, ImportOutcome::imported);
    EXPECT_EQ(next.sets[0].basePath, dir_ / (siteFolder_ + "/A0005001"));
    EXPECT_EQ(dir_.ReadBytes(siteFolder_ + "/A0005001.01D"), Bytes(16935, 7));
}

TEST_F(LoggerSetImportTest, NothingToImport)
{
    dir_.WriteBytes("logger/readme.txt", {'x'});
    // A data file without its header does not form a set, and the unrelated text file is skipped.
    dir_.WriteBytes("logger/A0003001.01D", {1});  // data without a header
    EXPECT_EQ(Import().outcome, ImportOutcome::noFileSet);
    // Once a header exists, the set is found, but a three-byte header fails its check and gives
    // unreadableHeader.
    dir_.WriteBytes("logger/A0003001.01H", {1, 2, 3});  // a header that fails its check
    EXPECT_EQ(Import().outcome, ImportOutcome::unreadableHeader);
}

TEST(LastDownloadNameTest, ReplacesTheWholeFile)
{
    TempDir dir;
    dir.WriteBytes("name.txt", {'l', 'o', 'n', 'g', 'e', 'r'});
    // Replacing "longer" with "ab" must truncate: the result is "ab", not "ab" followed by the old
    // tail.
    ASSERT_TRUE(ReplaceFileContent(dir / "name.txt", "ab"));
    EXPECT_EQ(dir.ReadBytes("name.txt"), (Bytes{'a', 'b'}));
    // Only the target file remains in the folder, so no temporary file is left after the replace.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // A missing parent folder makes the replace return false.
    EXPECT_FALSE(ReplaceFileContent(dir / "missing/name.txt", "ab"));
}

}  // namespace
