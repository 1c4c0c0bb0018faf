/*
 * Checks how `CFilePath` splits a path into name and directory under each mode, and that the
 * static helpers and `Assign` give the same parts.
 */
#include "datastore/records/FilePath.h"

#include <gtest/gtest.h>

TEST(FilePathTest, SplitsAtTheLastSeparatorByMode)
{
    struct Case {
        const char* path;
        int mode;
        const char* name;
        const char* directory;
    };
    // Either slash counts as a separator, even when both appear. A trailing separator gives an
    // empty name, and a path with no separator has an empty directory. The two whole-path modes
    // skip splitting. `FullPath` always returns the input unchanged.
    const Case cases[] = {
        {"/data/A/B.DAT", CFilePath::splitAtLastSeparator, "B.DAT", "/data/A"},
        {"C:\\A\\B.DAT", CFilePath::splitAtLastSeparator, "B.DAT", "C:\\A"},
        {"data\\site/B.DAT", CFilePath::splitAtLastSeparator, "B.DAT", "data\\site"},
        {"B.DAT", CFilePath::splitAtLastSeparator, "B.DAT", ""},
        {"/data/", CFilePath::splitAtLastSeparator, "", "/data"},
        {"", CFilePath::splitAtLastSeparator, "", ""},
        {"/data/B.DAT", CFilePath::wholeIsName, "/data/B.DAT", ""},
        {"/data/site", CFilePath::wholeIsDirectory, "", "/data/site"},
    };
    for (const Case& c : cases) {
        CFilePath path;
        path.FromPath(c.path, c.mode);
        EXPECT_EQ(path.Name(), c.name) << c.path;
        EXPECT_EQ(path.Directory(), c.directory) << c.path;
        EXPECT_EQ(path.FullPath(), c.path);
    }
    EXPECT_EQ(CFilePath::GetName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(CFilePath::GetDirectory("a/b/c.txt"), "a/b");
}

TEST(FilePathTest, StartsEmptyAndCopiesAllThreeParts)
{
    CFilePath empty;
    // All three parts start out empty.
    EXPECT_EQ(empty.Name() + empty.Directory() + empty.FullPath(), "");
    CFilePath source;
    source.FromPath("/x/y.z");
    empty.Assign(source);
    EXPECT_EQ(empty.Name(), "y.z");
    EXPECT_EQ(empty.Directory(), "/x");
    EXPECT_EQ(empty.FullPath(), "/x/y.z");
}
