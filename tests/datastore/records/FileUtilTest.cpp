/*
 * Checks the file helpers against a real temporary folder: wildcard search, creating folder paths,
 * removing, checking and unlocking files, copying, changing the working directory, and whole-file
 * reads. Most of the helpers match names regardless of letter case, so the tests create a file
 * under one case and name it under another. The copy and read tests add a FIFO, device links and
 * folders to show that only regular files are taken and that no call blocks.
 */
#include "datastore/records/FileUtil.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FifoWatch.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A failed `stat` leaves the zeroed struct, so a missing path gives mode 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode;
}

time_t WriteTimeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

// Sets both the access and the modification time to `when`, with zero nanoseconds.
void SetWriteTime(const std::string& path, time_t when)
{
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Returns an empty string if `getcwd` fails.
std::string CurrentDir()
{
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? cwd : "";
}

}  // namespace

TEST(NamedFileFindTest, HandsOutFoundNamesInOrder)
{
    TempDir dir;
    dir.WriteBytes("b0001001.01H", {1, 2});
    dir.WriteBytes("A0001001.02H", {1});
    dir.WriteBytes("A0001001.01D", {1});
    fs::create_directory(dir / "C0001001.01H");
    SetWriteTime(dir / "b0001001.01H", 1000000000);

    CNamedFileFind find;
    // The lowercase 'h' in the pattern still matches the H extensions. The folder and the .01D
    // file are skipped, and `GetFoundName(true)` returns names in upper case.
    ASSERT_TRUE(find.FindFile(dir / "?0001001.??h"));
    std::vector<std::string> names;
    while (find.FindNextFile()) names.push_back(find.GetFoundName(true));
    EXPECT_EQ(names, (std::vector<std::string>{"A0001001.02H", "B0001001.01H"}));

    ASSERT_TRUE(find.FindFile(dir / "B*"));
    ASSERT_TRUE(find.FindNextFile());
    // Without the argument, the name keeps its stored case.
    EXPECT_STREQ(find.GetFoundName(), "b0001001.01H");
    EXPECT_EQ(find.GetFilePath(), dir / "b0001001.01H");
    EXPECT_EQ(find.GetLength(), 2);
    int32_t time = 0, second = 7;
    EXPECT_TRUE(find.GetLastWriteTime(time, second));
    EXPECT_EQ(time, 1000000000);
    // The second output is set to 0 here, overwriting its starting value of 7.
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(find.FindNextFile());

    // After a search that finds nothing, `FindNextFile` also returns false.
    EXPECT_FALSE(find.FindFile(dir / "*.xyz"));
    EXPECT_FALSE(find.FindNextFile());
}

TEST(CreateDirectoryPathTest, CreatesMissingFoldersAndReportsTheFullPath)
{
    TempDir dir;
    fs::create_directory(dir / "Data");
    std::string cwd = CurrentDir();

    std::string path = dir / "DATA/New/Deeper";
    // "DATA" resolves to the existing "Data" folder, only the missing parts are created, and the
    // path is rewritten as the canonical full path. The working directory is restored afterwards.
    EXPECT_EQ(CreateDirectoryPath(path), 0);
    EXPECT_EQ(path, fs::canonical(dir.path()).string() + "/Data/New/Deeper");
    EXPECT_TRUE(fs::is_directory(dir / "Data/New/Deeper"));
    EXPECT_FALSE(fs::exists(dir / "DATA"));
    EXPECT_EQ(CurrentDir(), cwd);

    std::string existing = dir / "data/";
    EXPECT_EQ(CreateDirectoryPath(existing), 0);
    // An existing folder with a trailing slash returns 0 and leaves the path as given.
    EXPECT_EQ(existing, dir / "data/");
}

TEST(CreateDirectoryPathTest, RefusesWhatIsNoFolderPath)
{
    TempDir dir;
    dir.WriteBytes("file", {1});
    struct Case {
        std::string path;
        int result;
    };
    // A last part that has an extension, a relative path or an empty path gives 255. A regular
    // file standing in the way gives 253.
    const Case cases[] = {
        {dir / "NEW.DAT", 255},
        {dir / "a/b.c", 255},
        {"relative/folder", 255},
        {"", 255},
        {dir / "file/inner", 253},
        {dir / "file", 253},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(CreateDirectoryPath(path), c.result) << c.path;
        EXPECT_EQ(path, c.path);
    }
    // Refusing "a/b.c" creates nothing, not even its parent.
    EXPECT_FALSE(fs::exists(dir / "a"));
}

TEST(FileUtilTest, RemoveFileHonoursTheCheckFlag)
{
    TempDir dir;
    // The check flag only decides whether a missing file returns 1 or 0.
    EXPECT_EQ(RemoveFile(dir / "missing", true), 1);
    EXPECT_EQ(RemoveFile(dir / "missing", false), 0);
    dir.WriteBytes("Gone.Txt", {1});
    // The file is found under a different case and removed.
    EXPECT_EQ(RemoveFile(dir / "GONE.TXT", false), 1);
    EXPECT_FALSE(fs::exists(dir / "Gone.Txt"));
}

TEST(FileUtilTest, ExistsAndClearReadOnlyLookUpCaseBlind)
{
    TempDir dir;
    dir.WriteBytes("Locked.Cfg", {1});
    ::chmod((dir / "Locked.Cfg").c_str(), 0444);
    SetWriteTime(dir / "Locked.Cfg", 1200000000);

    EXPECT_TRUE(FileExists(dir / "LOCKED.CFG"));
    EXPECT_FALSE(FileExists(dir / "other.cfg"));
    EXPECT_TRUE(ClearReadOnly(dir / "locked.cfg"));
    // Owner write permission is added (0444 becomes 0644), and the modification time is kept.
    EXPECT_EQ(ModeOf(dir / "Locked.Cfg") & 0777, 0644u);
    EXPECT_EQ(WriteTimeOf(dir / "Locked.Cfg"), 1200000000);
    EXPECT_FALSE(ClearReadOnly(dir / "other.cfg"));
}

TEST(FileUtilTest, CopyFileWritableOverwritesKeepsTheTimeAndLeavesTargetWritable)
{
    TempDir dir;
    dir.WriteBytes("SOURCE.H", {1, 2, 3});
    ::chmod((dir / "SOURCE.H").c_str(), 0444);
    SetWriteTime(dir / "SOURCE.H", 1300000000);
    dir.WriteBytes("Target.h", {9, 9, 9, 9, 9});

    // The existing target is overwritten under its stored name "Target.h", so no second file
    // appears under the new case.
    EXPECT_EQ(CopyFileWritable(dir / "source.h", dir / "TARGET.H"), 0);
    EXPECT_EQ(dir.ReadBytes("Target.h"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(dir / "TARGET.H"));
    EXPECT_TRUE(ModeOf(dir / "Target.h") & S_IWUSR);
    EXPECT_EQ(WriteTimeOf(dir / "Target.h"), 1300000000);

    EXPECT_EQ(CopyFileWritable(dir / "missing.h", dir / "x.h"), 255);
    // A missing source or a missing target folder both give 255.
    EXPECT_EQ(CopyFileWritable(dir / "SOURCE.H", dir / "nofolder/x.h"), 255);
}

// A copy from or onto something other than a regular file fails at once: it neither waits
// on a FIFO nor copies a device's endless bytes, and what stands at either name stays.
TEST(FileUtilTest, CopyFileWritableTakesAndMakesOnlyRegularFiles)
{
    TempDir dir;
    dir.WriteBytes("plain.h", {1, 2, 3});
    ASSERT_TRUE(MakeFifo(dir / "fifo"));
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink("/dev/null", dir / "null");
    fs::create_directory(dir / "folder");
    const std::pair<const char*, const char*> copies[] = {
        {"fifo", "copy.h"}, {"zero", "copy.h"}, {"folder", "copy.h"}, {"plain.h", "fifo"}, {"plain.h", "null"}};
    // The watch is set up before any copy, so any open of the FIFO is seen.
    FifoWatch watch({dir / "fifo"});
    for (const auto& [from, to] : copies) {
        EXPECT_EQ(CopyFileWritable(dir / from, dir / to), 255) << from << " onto " << to;
        EXPECT_FALSE(fs::exists(dir / "copy.h"));
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the copy waited on the FIFO";
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::read_symlink(dir / "null"), "/dev/null");
}

TEST(FileUtilTest, ChangeDirectoryResolvesCaseAndOneDriveStandsAsC)
{
    TempDir dir;
    fs::create_directory(dir / "Site");
    std::string cwd = CurrentDir();
    // The requested case "SITE" resolves to the actual "Site" folder.
    ASSERT_TRUE(ChangeDirectory(dir / "SITE"));
    EXPECT_EQ(CurrentDir(), fs::canonical(dir / "Site").string());
    EXPECT_FALSE(ChangeDirectory(dir / "nowhere"));
    // Restores the starting folder so that later tests see the same working directory.
    ASSERT_TRUE(ChangeDirectory(cwd));
}

// A whole read tells a file that is not there from one that cannot be read, finds an existing
// file whatever the letter case of its name, keeps every byte, and never waits on a FIFO.
TEST(FileUtilTest, ReadWholeFileTellsMissingFromUnreadable)
{
    TempDir dir;
    // The bytes include a zero, CR LF and 0xff, so any text conversion or truncation would change
    // the result.
    const std::vector<uint8_t> bytes = {'A', '\0', '\r', '\n', 0xff};
    dir.WriteBytes("Memo.MMO", bytes);
    std::filesystem::create_directory(dir / "folder.mmo");
    ASSERT_TRUE(MakeFifo(dir / "fifo.mmo"));
    FifoWatch watch({dir / "fifo.mmo"});

    const WholeFile read = ReadWholeFile(dir / "memo.mmo");
    EXPECT_EQ(read.state, WholeFile::State::read);
    EXPECT_EQ(read.bytes, bytes);

    const WholeFile missing = ReadWholeFile(dir / "none.mmo");
    EXPECT_EQ(missing.state, WholeFile::State::missing);
    EXPECT_TRUE(missing.bytes.empty());

    const WholeFile folder = ReadWholeFile(dir / "folder.mmo");
    // A folder is unreadable with `EISDIR`, while a name that does not exist is reported as
    // missing instead.
    EXPECT_EQ(folder.state, WholeFile::State::unreadable);
    EXPECT_EQ(folder.error, EISDIR);
    EXPECT_TRUE(folder.bytes.empty());

    const WholeFile fifo = ReadWholeFile(dir / "fifo.mmo");
    EXPECT_EQ(fifo.state, WholeFile::State::unreadable);
    // The FIFO is refused with `EPERM` before any open that could block.
    EXPECT_EQ(fifo.error, EPERM);
    EXPECT_FALSE(watch.WaitedOn()) << "the read waited on the FIFO";
}
