/*
 * Tests CWatchedFileList, which watches files by modification time. Files are added with AddFile,
 * watching starts with SetActive, and each Poll call advances it. A change is reported only after
 * several polls and only once. Entries added as forced count as changed at first. Null paths,
 * missing files and an inactive list never report. GetFileTime finds a file whatever its letter
 * case.
 */
#include "datastore/records/WatchedFileList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "support/TempDir.h"

namespace {

void SetWriteTime(const std::string& path, time_t time)
{
    struct utimbuf times{time, time};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

class WatchedFileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.WriteBytes("D0001001.01D", {1, 2, 3});
        path = dir / "D0001001.01D";
        // A fixed, known write time lets the tests set a later one to simulate a change and
        // compare GetFileTime exactly.
        SetWriteTime(path, 1000000);
    }
    TempDir dir;
    std::string path;
};

TEST_F(WatchedFileListTest, AChangeIsReportedOnTheFourthPollThenNotAgain)
{
    CWatchedFileList list;
    list.AddFile(path.c_str(), false);
    list.SetActive(true);
    // The first active poll sees no change, which makes the starting time the baseline.
    EXPECT_FALSE(list.Poll());
    SetWriteTime(path, 1000010);
    EXPECT_FALSE(list.Poll());
    EXPECT_FALSE(list.Poll());
    EXPECT_FALSE(list.Poll());
    // The change goes unreported for three polls and is reported on the fourth. After that the
    // list stays quiet until the time changes again, and then the same four-poll delay applies.
    EXPECT_TRUE(list.Poll());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(list.Poll()) << i;
    SetWriteTime(path, 1000020);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.Poll()) << i;
    EXPECT_TRUE(list.Poll());
}

TEST_F(WatchedFileListTest, ForcedEntriesCountTheirFirstTimeAsAChange)
{
    CWatchedFileList list;
    // Passing true makes the first time seen count as a change, still after three quiet polls.
    list.AddFile(path.c_str(), true);
    list.SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.Poll());
    EXPECT_TRUE(list.Poll());
}

TEST_F(WatchedFileListTest, InactiveMissingAndNullAreQuiet)
{
    CWatchedFileList list;
    // A null path is not added, so the list stays empty.
    list.AddFile(nullptr, true);
    EXPECT_TRUE(list.IsEmpty());
    list.AddFile(path.c_str(), true);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(list.Poll());  // not active

    CWatchedFileList missing;
    missing.AddFile((dir / "none.01D").c_str(), true);
    missing.SetActive(true);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(missing.Poll());
    missing.FreeAll();
    EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(WatchedFileListTest, FileTimeIgnoresLetterCase)
{
    EXPECT_EQ(CWatchedFileList::GetFileTime(path), 1000000);
    EXPECT_EQ(CWatchedFileList::GetFileTime(dir / "d0001001.01d"), 1000000);
    // -1 means the file was not found.
    EXPECT_EQ(CWatchedFileList::GetFileTime(dir / "other"), -1);
}

}  // namespace
