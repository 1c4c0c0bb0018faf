/*
 * Tests KeepAside, which moves a file to the first free name among name.damaged, name.damaged-2,
 * name.damaged-3 and on, and returns an errno and the path it used. An entry that is already at a
 * candidate name is never overwritten, and this includes a dangling link.
 */
#include "datastore/services/KeptAside.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(KeptAsideTest, TheFileTakesTheFirstFreeNameAndNothingAtATakenNameIsReplaced)
{
    TempDir dir;
    dir.WriteBytes("A.T", {1, 2, 3});
    dir.WriteBytes("A.T.damaged", {9});
    // A link that leads nowhere is taken too, though nothing can be read through it.
    fs::create_symlink(dir / "gone", dir / "A.T.damaged-2");

    const KeptAside kept = KeepAside(dir / "A.T");

    EXPECT_EQ(kept.error, 0);
    // The suffix is -3 because a file already takes .damaged and a dangling link takes .damaged-2.
    EXPECT_EQ(kept.keptAs, dir / "A.T.damaged-3");
    EXPECT_EQ(dir.ReadBytes("A.T.damaged-3"), (Bytes{1, 2, 3}));
    EXPECT_EQ(dir.ReadBytes("A.T.damaged"), (Bytes{9}));
    EXPECT_TRUE(fs::is_symlink(dir / "A.T.damaged-2"));
    // symlink_status is used so that even a link left behind at A.T would count as remaining.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "A.T")));
}

TEST(KeptAsideTest, AFileThatCannotMoveStaysWhereItIs)
{
    TempDir dir;
    // Moving a file that does not exist fails with ENOENT and leaves keptAs empty.
    const KeptAside kept = KeepAside(dir / "missing.T");
    EXPECT_EQ(kept.error, ENOENT);
    EXPECT_TRUE(kept.keptAs.empty());
}

}  // namespace
