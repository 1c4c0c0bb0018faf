/*
 * Tests CReplacingFile and ReplaceFileContent, which write new bytes apart from the target and put
 * them at the target's name only at Commit. A failed write, sync or rename, a dropped or
 * rolled-back file, a full or read-only disk, and an entry that is not a writable regular file all
 * leave the old file byte for byte, with its errno reported. Injected ReplacingFileCalls stand in
 * for write, sync and rename. The file mode comes from the caller, otherwise from the old file,
 * otherwise from a plain create.
 */
#include "datastore/services/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>


#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "support/FolderSnapshot.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "support/WithoutRootOverride.h"

namespace {

// The bytes include CR LF, a zero and 0xFF, so any text-mode change or truncation shows up in a
// byte-for-byte compare.
const std::vector<uint8_t> kOld = {'o', 'l', 'd', '\r', '\n', 0, 0xFF};
const std::string kNew(10000, 'n');

// Lists a folder's direct entries in sorted order, so a leftover temporary shows up as an extra
// name.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the permission bits together with setuid, setgid and sticky. Returns 0 when stat fails, so
// a missing file never matches an expected mode.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

TEST(ReplacingFileTest, ReplacesTheWholeFileOnlyAtCommit)
{
    TempDir dir;
    dir.WriteBytes("target.cfg", kOld);
    CReplacingFile file(dir / "target.cfg");
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write(kNew.substr(0, 3)));
    ASSERT_TRUE(file.Write(kNew.data() + 3, kNew.size() - 3));
    // Until Commit the target still holds the old bytes, even after two writes.
    EXPECT_EQ(dir.ReadBytes("target.cfg"), kOld);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(file.Error(), 0);
    EXPECT_EQ(dir.ReadBytes("target.cfg"), std::vector<uint8_t>(kNew.begin(), kNew.end()));
    // Only the target's name remains, so no temporary is left once the commit succeeds.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"target.cfg"});
}

TEST(ReplacingFileTest, ANewFileIsCreatedAndAFileOfAnotherCaseIsReplacedUnderItsOwnName)
{
    TempDir dir;
    ASSERT_TRUE(ReplaceFileContent(dir / "fresh.txt", "ab"));
    EXPECT_EQ(dir.ReadBytes("fresh.txt"), (std::vector<uint8_t>{'a', 'b'}));
    dir.WriteBytes("TARNEL.CFG", kOld);
    // The name asked for differs in case from the existing TARNEL.CFG. The existing entry takes
    // the new bytes and no second file is made.
    ASSERT_TRUE(ReplaceFileContent(dir / "tarnel.cfg", "x"));
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"TARNEL.CFG", "fresh.txt"}));
    EXPECT_EQ(dir.ReadBytes("TARNEL.CFG"), std::vector<uint8_t>{'x'});
}

TEST(ReplacingFileTest, TheModeIsTheOneAskedForElseTheOldFilesElseAPlainCreates)
{
    TempDir dir;
    dir.WriteBytes("old.cfg", kOld);
    ASSERT_EQ(::chmod((dir / "old.cfg").c_str(), 0640), 0);
    // With umask 022 a plain create gives 0644, the mode the new.cfg case expects. The old mask is
    // put back at the end.
    const mode_t mask = ::umask(022);
    struct Case {
        std::string name;
        std::optional<unsigned> mode;
        unsigned expected;
    };
    // Three sources of the mode: the old file's 0640 is kept, a new file gets the create default,
    // and an explicit 0600 wins.
    const Case cases[] = {
        {"old.cfg", std::nullopt, 0640},
        {"new.cfg", std::nullopt, 0644},
        {"tessik.cfg", 0600u, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplacingFileOptions options;
        options.mode = c.mode;
        ASSERT_TRUE(ReplaceFileContent(dir / c.name, "bytes", options));
        EXPECT_EQ(ModeOf(dir / c.name), c.expected);
    }
    // The password file keeps 0600 when it is written again without saying so.
    ASSERT_TRUE(ReplaceFileContent(dir / "tessik.cfg", "again"));
    // When the file is rewritten without a mode, it keeps the 0600 of the file it replaces.
    EXPECT_EQ(ModeOf(dir / "tessik.cfg"), 0600u);
    ::umask(mask);
}

// Every failure after the new file was made: the old file keeps every byte, the failure
// names its errno, and nothing but the old file stays in the folder.
TEST(ReplacingFileTest, AnInjectedFailureLeavesTheOldFileAndNoTemporary)
{
    struct Case {
        std::string name;
        std::function<void(ReplacingFileCalls&)> inject;
        // This is the errno that Error must report. A write that returns 0 without setting errno
        // is expected to be reported as ENOSPC.
        int error;
    };
    // Counts write calls across the lambda. It is captured by reference and reset for each case,
    // so every case starts at the first write.
    int writes = 0;
    const Case cases[] = {
        {"short write, then a full disk",
         [&](ReplacingFileCalls& calls) {
             calls.write = [&](int fd, const void* bytes, size_t count) -> ssize_t {
                 // The first write stores only half of what it is given. The retry then fails with
                 // ENOSPC, so a short write has to be continued and its later errno kept.
                 if (++writes > 1) {
                     errno = ENOSPC;
                     return -1;
                 }
                 return ::write(fd, bytes, count / 2);
             };
         },
         ENOSPC},
        {"a write that takes nothing",
         [](ReplacingFileCalls& calls) { calls.write = [](int, const void*, size_t) -> ssize_t { return 0; }; },
         ENOSPC},
        {"failed sync",
         [](ReplacingFileCalls& calls) {
             // A failing sync must make Commit fail, so the new bytes are synced before they take
             // the name.
             calls.sync = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         EIO},
        {"failed rename",
         [](ReplacingFileCalls& calls) {
             calls.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         },
         EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writes = 0;
        TempDir dir;
        dir.WriteBytes("target.dat", kOld);
        ReplacingFileOptions options;
        c.inject(options.calls);
        CReplacingFile file(dir / "target.dat", options);
        ASSERT_TRUE(file.IsOpen());
        // These return values are not checked because a failure may come at either write. The
        // outcome is read from Commit and Error.
        file.Write(kNew);
        file.Write("more");
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_EQ(dir.ReadBytes("target.dat"), kOld);
        // After each failure the temporary is removed as well.
        EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"target.dat"});
    }
}

TEST(ReplacingFileTest, DroppingTheFileWithoutCommitLeavesTheOldOne)
{
    TempDir dir;
    dir.WriteBytes("target.dat", kOld);
    {
        CReplacingFile file(dir / "target.dat");
        // The file leaves scope without Commit, which must discard the new bytes.
        ASSERT_TRUE(file.Write(kNew));
    }
    CReplacingFile rolledBack(dir / "target.dat");
    ASSERT_TRUE(rolledBack.Write(kNew));
    rolledBack.Rollback();
    // After Rollback, a Commit fails and writes nothing.
    EXPECT_FALSE(rolledBack.Commit());
    EXPECT_EQ(dir.ReadBytes("target.dat"), kOld);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"target.dat"});
}

TEST(ReplacingFileTest, AFullDiskLeavesTheOldFileAndNoTemporary)
{
    SmallDisk disk;
    // SmallDisk is a small mounted filesystem. The test is skipped where it cannot be mounted.
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    disk.WriteBytes("target.dat", kOld);
    disk.Fill();
    int error = 0;
    EXPECT_FALSE(ReplaceFileContent(disk / "target.dat", kNew, {}, &error));
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(disk.ReadBytes("target.dat"), kOld);
    // Only the filler that took the space and the old target remain.
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{"filler", "target.dat"}));
}

TEST(ReplacingFileTest, AReadOnlyFolderIsReportedAndLeavesTheOldFile)
{
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    disk.WriteBytes("target.dat", kOld);
    ASSERT_TRUE(disk.RemountReadOnly());
    CReplacingFile file(disk / "target.dat");
    // On a read-only mount the file already fails to open. Write and Commit then fail too, and
    // EROFS stays the reported error.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write(kNew));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), EROFS);
    EXPECT_EQ(disk.ReadBytes("target.dat"), kOld);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"target.dat"});
}

TEST(ReplacingFileTest, AMissingFolderIsReported)
{
    TempDir dir;
    int error = 0;
    EXPECT_FALSE(ReplaceFileContent(dir / "missing/target.dat", "x", {}, &error));
    EXPECT_EQ(error, ENOENT);
}

// What stands at the target's name when nothing but a regular file the user may write may be
// replaced. In every case the write is refused with its errno, and the folder keeps every
// entry byte for byte: nothing removed, nothing left beside it.
struct StandingAtTheName {
    const char* what;
    // Builds the entry at dir/target.dat. elsewhere holds a link's target, so the test can show
    // that nothing is written through the link.
    std::function<void(const TempDir& dir, const TempDir& elsewhere)> make;
    int error;
};

// The expected errno for each kind: a read-only file gives EACCES, a folder EISDIR, a symbolic
// link or FIFO EPERM.
const StandingAtTheName kNotReplaceable[] = {
    {"a read-only file",
     [](const TempDir& dir, const TempDir&) {
         dir.WriteBytes("target.dat", kOld);
         ::chmod((dir / "target.dat").c_str(), 0444);
     },
     EACCES},
    {"a folder with a file in it",
     [](const TempDir& dir, const TempDir&) {
         std::filesystem::create_directory(dir / "target.dat");
         dir.WriteBytes("target.dat/inside.dat", kOld);
     },
     EISDIR},
    {"a symbolic link to a file elsewhere",
     [](const TempDir& dir, const TempDir& elsewhere) {
         elsewhere.WriteBytes("real.dat", kOld);
         std::filesystem::create_symlink(elsewhere / "real.dat", dir / "target.dat");
     },
     EPERM},
    {"a pipe",
     [](const TempDir& dir, const TempDir&) { ::mkfifo((dir / "target.dat").c_str(), 0644); },
     EPERM},
};

TEST(ReplacingFileTest, OnlyARegularFileTheUserMayWriteIsReplaced)
{
    for (const StandingAtTheName& c : kNotReplaceable) {
        SCOPED_TRACE(c.what);
        TempDir dir, elsewhere;
        c.make(dir, elsewhere);
        const FolderSnapshot before = SnapshotOf(dir.path()), beforeElsewhere = SnapshotOf(elsewhere.path());
        // CheckReplaceable, construction and ReplaceFileContent must all report the same errno for
        // the same entry.
        EXPECT_EQ(CheckReplaceable(dir / "target.dat"), c.error);
        CReplacingFile file(dir / "target.dat");
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.Write(kNew));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(), c.error);
        int error = 0;
        EXPECT_FALSE(ReplaceFileContent(dir / "target.dat", kNew, {}, &error));
        EXPECT_EQ(error, c.error);
        // Comparing both snapshots shows nothing was removed, added or changed, neither here nor
        // through the link.
        EXPECT_EQ(SnapshotOf(dir.path()), before);
        EXPECT_EQ(SnapshotOf(elsewhere.path()), beforeElsewhere);
    }
}

TEST(ReplacingFileTest, AFolderThatTakesTheNameWhileTheFileIsWrittenIsNotReplaced)
{
    TempDir dir;
    dir.WriteBytes("target.dat", kOld);
    CReplacingFile file(dir / "target.dat");
    ASSERT_TRUE(file.Write(kNew));
    // The target is swapped for a folder after the file was opened, so Commit must look at the
    // name again rather than trust what it saw when opening.
    ASSERT_EQ(::unlink((dir / "target.dat").c_str()), 0);
    std::filesystem::create_directory(dir / "target.dat");
    dir.WriteBytes("target.dat/inside.dat", kOld);
    FolderSnapshot before = SnapshotOf(dir.path());
    // The snapshot taken before Commit still holds the temporary, whose name starts with a dot.
    // Dropping dot names from it requires the failed Commit to remove that temporary.
    std::erase_if(before, [](const auto& entry) { return entry.first.front() == '.'; });  // the new file
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), EISDIR);
    EXPECT_EQ(SnapshotOf(dir.path()), before);
}

// The permission of the file decides, not that of its folder: a file of another user that the
// writer may not change is kept although the writer may rename files in its folder. As root the
// write runs as an unprivileged user, whose rights are the ones that count.
TEST(ReplacingFileTest, AFileTheUserMayNotWriteIsKeptInAFolderTheUserMayChange)
{
    TempDir dir;
    // Only the folder goes to the unprivileged user, so that user may rename entries in it.
    GiveToChildUser(dir.path());  // the folder only: the files below stay root's
    dir.WriteBytes("readonly.dat", kOld);
    ASSERT_EQ(::chmod((dir / "readonly.dat").c_str(), 0444), 0);
    std::vector<std::string> names = {"readonly.dat"};
    // Only root can make a file owned by another user, so others.dat is added only when running as
    // root.
    const bool otherOwner = ::geteuid() == 0;
    if (otherOwner) {
        names.push_back("others.dat");
        dir.WriteBytes("others.dat", kOld);
        ASSERT_EQ(::chmod((dir / "others.dat").c_str(), 0644), 0);
    }
    const FolderSnapshot before = SnapshotOf(dir.path());
    const int refused = RunWithoutRootOverride([&] {
        int count = 0;
        for (const std::string& name : names) {
            int error = 0;
            // Only refusals with EACCES are counted. Any success or other errno leaves the count
            // below names.size().
            if (!ReplaceFileContent(dir / name, kNew, {}, &error) && error == EACCES) ++count;
        }
        return count;
    });
    EXPECT_EQ(refused, int(names.size()));
    EXPECT_EQ(SnapshotOf(dir.path()), before);
    // Root's override stops at a file nobody may write: it stays a read-only file.
    if (::geteuid() == 0) {
        int error = 0;
        // Even as root, a 0444 file is refused, while the 0644 file of root's is replaced.
        EXPECT_FALSE(ReplaceFileContent(dir / "readonly.dat", kNew, {}, &error));
        EXPECT_EQ(error, EACCES);
        EXPECT_TRUE(ReplaceFileContent(dir / "others.dat", "root may", {}, &error));
    }
    // The skip comes last, so the readonly.dat checks above still run for a non-root user.
    if (!otherOwner) GTEST_SKIP() << "a file of another user can only be made when the tests run as root";
}

}  // namespace
