/*
 * Tests CStagedFileSet, which holds new files in a staging folder inside the target folder and
 * lands them together at Commit. Landing goes through the files in name order: each old file is
 * moved aside, then the staged one is renamed in. Any failure puts the old files back byte for
 * byte, leaves no new file and no staging folder, and reports Error and FailedPath. Injected
 * StagedWriteCalls make folder creation, open or rename fail. The newFilesOnly landing refuses the
 * whole set when any name is taken in any spelling.
 */
#include "datastore/services/StagedFileSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>

#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "support/WithoutRootOverride.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The old files hold a zero, 0xFF and CR LF, so a byte-for-byte compare catches any partial or
// text-mode change.
const Bytes kOldHeader = {'o', 'l', 'd', 'H', 0, 0xFF};
const Bytes kOldData = {'o', 'l', 'd', 'D', '\r', '\n'};

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes text into the staged copy of name at StagedPath. The stream is a temporary, so it is
// closed when this statement ends.
void WriteStaged(const CStagedFileSet& set, const std::string& name, const std::string& text)
{
    std::ofstream(set.StagedPath(name), std::ios::binary) << text;
}

// A site folder with two files of an old set that the staged set replaces, beside which it
// adds a third.
struct Site {
    TempDir dir;
    Site()
    {
        dir.WriteBytes("U0001001.01H", kOldHeader);
        dir.WriteBytes("U0001001.01D", kOldData);
    }
    void Stage(CStagedFileSet& set) const
    {
        WriteStaged(set, "U0001001.01D", "newD");
        WriteStaged(set, "U0001001.01H", "newH");
        WriteStaged(set, "U0001001.01T", "newT");
    }
    // Only the two old names may remain, with their old bytes. Any staging folder or landed T
    // shows up as an extra name.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"U0001001.01D", "U0001001.01H"}));
        EXPECT_EQ(dir.ReadBytes("U0001001.01H"), kOldHeader);
        EXPECT_EQ(dir.ReadBytes("U0001001.01D"), kOldData);
    }
};

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(StagedFileSetTest, CommitLandsEveryFileAndReplacesTheOldOnesAndLeavesNoStagingFolder)
{
    Site site;
    CStagedFileSet set(site.dir.path());
    ASSERT_TRUE(set.IsReady());
    // The staging folder sits inside the site folder, so each landing is a rename within the one
    // filesystem.
    EXPECT_EQ(std::filesystem::path(set.StagingFolder()).parent_path(), site.dir.path());
    site.Stage(set);
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01H"), kOldHeader) << "nothing lands before the commit";
    ASSERT_TRUE(set.Commit()) << set.FailedPath() << ": " << std::strerror(set.Error());
    // Exactly three names remain, so the staging folder is gone after the commit.
    EXPECT_EQ(NamesIn(site.dir.path()), (std::vector<std::string>{"U0001001.01D", "U0001001.01H", "U0001001.01T"}));
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01H"), BytesOf("newH"));
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01D"), BytesOf("newD"));
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01T"), BytesOf("newT"));
}

TEST(StagedFileSetTest, AFileOfAnotherCaseIsReplacedUnderItsOwnName)
{
    TempDir dir;
    dir.WriteBytes("r1234567.mmo", kOldData);
    CStagedFileSet set(dir.path());
    // Staged under the upper-case name, the file lands under the existing lower-case name instead
    // of adding a second one.
    WriteStaged(set, "R1234567.MMO", "memo");
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"r1234567.mmo"});
    EXPECT_EQ(dir.ReadBytes("r1234567.mmo"), BytesOf("memo"));
}

TEST(StagedFileSetTest, AStagedCopyIsChangedAndLandsOverTheOriginal)
{
    Site site;
    CStagedFileSet set(site.dir.path());
    // StageCopy copies the current bytes of U0001001.01H, found here by a lower-case name, so that
    // the copy can be changed before landing.
    ASSERT_TRUE(set.StageCopy("u0001001.01h"));
    {
        std::ofstream out(set.StagedPath("u0001001.01h"), std::ios::binary | std::ios::app);
        out << "+";
    }
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01H"), kOldHeader);
    ASSERT_TRUE(set.Commit());
    Bytes expected = kOldHeader;
    expected.push_back('+');
    EXPECT_EQ(site.dir.ReadBytes("U0001001.01H"), expected);
    EXPECT_EQ(NamesIn(site.dir.path()), (std::vector<std::string>{"U0001001.01D", "U0001001.01H"}));
}

// Calls that fail at their n-th use (counting from 1), with EACCES.
struct FailingCalls {
    // A call fails when its counter, raised before the test, equals this value. The count starts
    // at 1, so 0 never fails.
    int openFailsAt = 0;
    int renameFailsAt = 0;
    bool folderFails = false;
    int opens = 0;
    int renames = 0;

    // The lambdas capture this, so the FailingCalls must outlive the set that uses them.
    StagedWriteCalls Calls()
    {
        StagedWriteCalls calls;
        calls.makeFolder = [this](char* nameTemplate) -> char* {
            if (folderFails) {
                errno = EACCES;
                return nullptr;
            }
            return ::mkdtemp(nameTemplate);
        };
        calls.open = [this](const char* path, int flags) {
            if (++opens == openFailsAt) {
                errno = EACCES;
                return -1;
            }
            return ::open(path, flags);
        };
        calls.rename = [this](const char* from, const char* to) {
            if (++renames == renameFailsAt) {
                errno = EACCES;
                return -1;
            }
            return std::rename(from, to);
        };
        return calls;
    }
};

TEST(StagedFileSetTest, AnyFailedStepLeavesTheOldFilesByteForByteAndNoNewFile)
{
    // Files land in name order: D (replacing: aside, in), H (replacing: aside, in), T (in).
    struct Case {
        const char* what;
        FailingCalls calls;
        const char* failedName;
    };
    // Rename numbers follow the landing order: D aside 1, D in 2, H aside 3, H in 4, T in 5. Opens
    // count staged files as D 1, H 2, T 3.
    const Case cases[] = {
        {"the staging folder cannot be made", {.folderFails = true}, ""},
        {"the first staged file cannot be opened", {.openFailsAt = 1}, "U0001001.01D"},
        {"the last staged file cannot be opened", {.openFailsAt = 3}, "U0001001.01T"},
        {"the first old file cannot be moved aside", {.renameFailsAt = 1}, "U0001001.01D"},
        {"the first new file cannot be moved in", {.renameFailsAt = 2}, "U0001001.01D"},
        {"the second old file cannot be moved aside", {.renameFailsAt = 3}, "U0001001.01H"},
        {"the second new file cannot be moved in", {.renameFailsAt = 4}, "U0001001.01H"},
        {"the added file cannot be moved in", {.renameFailsAt = 5}, "U0001001.01T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        // A copy is needed because Calls is not const and its lambdas point at this local.
        FailingCalls calls = c.calls;
        CStagedFileSet set(site.dir.path(), calls.Calls());
        // If the staging folder cannot be made, nothing is staged, and Commit still fails with
        // EACCES, naming the site folder.
        if (set.IsReady()) site.Stage(set);
        EXPECT_FALSE(set.Commit());
        EXPECT_EQ(set.Error(), EACCES);
        // An empty failedName stands for the site folder itself.
        const std::string failed = *c.failedName ? site.dir / c.failedName : site.dir.path();
        EXPECT_EQ(set.FailedPath(), failed);
        site.ExpectUnchanged();
    }
}

TEST(StagedFileSetTest, AWritersFailureLandsNothing)
{
    Site site;
    CStagedFileSet set(site.dir.path());
    site.Stage(set);
    // Fail records a writer's own failure against one staged name. Commit then lands nothing and
    // reports that path and errno.
    set.Fail("U0001001.01T", ENOSPC);
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(set.FailedPath(), site.dir / "U0001001.01T");
    EXPECT_EQ(set.Error(), ENOSPC);
    site.ExpectUnchanged();
}

TEST(StagedFileSetTest, ASetDroppedUncommittedLeavesTheFolderAsItWas)
{
    Site site;
    {
        CStagedFileSet set(site.dir.path());
        site.Stage(set);
    }
    // The dropped set must remove its staging folder and land nothing.
    site.ExpectUnchanged();
}

// A set whose target name holds something it may not replace lands nothing, names that
// target, and leaves the folder byte for byte as it was: a folder at a file's name keeps
// every file in it.
TEST(StagedFileSetTest, SomethingOtherThanAWritableFileAtATargetsNameRefusesTheSet)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> make;
        int error;
    };
    const Case cases[] = {
        {"a folder with files in it",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir / "U0001001.01T");
             dir.WriteBytes("U0001001.01T/notes.txt", kOldData);
             std::filesystem::create_directory(dir / "U0001001.01T/older");
             dir.WriteBytes("U0001001.01T/older/U0001001.01T", kOldHeader);
         },
         EISDIR},
        {"a read-only file",
         [](const TempDir& dir) {
             dir.WriteBytes("U0001001.01T", kOldData);
             ::chmod((dir / "U0001001.01T").c_str(), 0444);
         },
         EACCES},
        {"a symbolic link", [](const TempDir& dir) { ::symlink("U0001001.01D", (dir / "U0001001.01T").c_str()); },
         EPERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        c.make(site.dir);
        const FolderSnapshot before = SnapshotOf(site.dir.path());
        CStagedFileSet set(site.dir.path());
        site.Stage(set);
        EXPECT_FALSE(set.Commit());
        EXPECT_EQ(set.Error(), c.error);
        EXPECT_EQ(set.FailedPath(), site.dir / "U0001001.01T");
        // The folder at the target's name keeps its nested files and subfolder unchanged.
        EXPECT_EQ(SnapshotOf(site.dir.path()), before);
    }
}

// A set of new files lands only where nothing stands. A file or folder at a name, in any
// spelling, refuses the whole set, also one that appears while the set is being landed, and
// the folder stays as it was: the set replaces nothing and moves nothing aside.
TEST(StagedFileSetTest, ASetOfNewFilesReplacesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> make;  // before the set lands
        bool whileLanding;                          // make it as the set readies that file to land
        const char* taken;
    };
    const Case cases[] = {
        {"a file of the name", [](const TempDir& dir) { dir.WriteBytes("U0002001.01T", kOldData); }, false,
         "U0002001.01T"},
        {"a file of another spelling", [](const TempDir& dir) { dir.WriteBytes("u0002001.01t", kOldData); }, false,
         "u0002001.01t"},
        {"a folder", [](const TempDir& dir) { std::filesystem::create_directory(dir / "U0002001.01T"); }, false,
         "U0002001.01T"},
        {"a file that appears meanwhile", [](const TempDir& dir) { dir.WriteBytes("U0002001.01T", kOldData); }, true,
         "U0002001.01T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        if (!c.whileLanding) c.make(site.dir);
        StagedWriteCalls calls;
        // Makes the conflicting entry only when the set opens the staged T, after any check it
        // made before landing.
        calls.open = [&c, &site](const char* path, int flags) {
            if (c.whileLanding && std::string(path).ends_with("/U0002001.01T")) c.make(site.dir);
            return ::open(path, flags);
        };
        CStagedFileSet set(site.dir.path(), calls, StagedLanding::newFilesOnly);
        WriteStaged(set, "U0002001.01H", "newH");
        WriteStaged(set, "U0002001.01T", "newT");
        EXPECT_FALSE(set.Commit());
        // FailedPath names the entry in its own spelling, such as u0002001.01t, not the staged
        // name.
        EXPECT_EQ(set.Error(), EEXIST);
        EXPECT_EQ(set.FailedPath(), site.dir / c.taken);
        // H comes before T in name order, yet it is absent after the failed Commit.
        EXPECT_FALSE(std::filesystem::exists(site.dir / "U0002001.01H"));
        // Three names: the two old files plus what stood in the way.
        EXPECT_EQ(NamesIn(site.dir.path()).size(), 3u) << "the old set and what was in the way, nothing staged";
        // The folder case has no bytes to compare.
        if (std::filesystem::is_regular_file(site.dir / c.taken)) {
            EXPECT_EQ(site.dir.ReadBytes(c.taken), kOldData);
        }
    }
}

// The file's own permission decides for the user who writes, not the folder's: as root the
// set is written by an unprivileged user, for whom a file of root's is not writable.
TEST(StagedFileSetTest, AFileOfAnotherUserIsNotReplacedInAFolderTheUserMayChange)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user can only be made when the tests run as root";
    Site site;
    GiveToChildUser(site.dir.path());
    // Each old file is made root's, so the unprivileged writer meets another user's file. lchown
    // acts on the entry itself, not on a link's target.
    for (const char* name : {"U0001001.01H", "U0001001.01D"})  // the old files stay root's
        ASSERT_EQ(::lchown((site.dir / name).c_str(), 0, 0), 0);
    const FolderSnapshot before = SnapshotOf(site.dir.path());
    const int error = RunWithoutRootOverride([&] {
        CStagedFileSet set(site.dir.path());
        site.Stage(set);
        // Returns 0 on success, otherwise the set's errno.
        return set.Commit() ? 0 : set.Error();
    });
    // EACCES comes from the file's own permission, and the folder stays byte for byte as it was.
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(SnapshotOf(site.dir.path()), before);
}

}  // namespace
