/*
 * Checks that COfficeNameList reads a table of fixed-size name entries from OFFICENA.MES in a
 * folder, and that a read from a folder without the file fails and zeroes every entry.
 */
#include <gtest/gtest.h>

#include "shell/help/OfficeNameList.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

TEST(OfficeNameListTest, ReadsTheTableAndClearsItWithoutAFile)
{
    TempDir dir;
    std::vector<uint8_t> table(6000, 0);
    const std::string north = "North Office";
    std::copy(north.begin(), north.end(), table.begin());
    // Entry 1 begins at byte 60, so entries lie 60 bytes apart.
    table[60 + 0] = 'S';
    table[60 + 10] = 'x';
    dir.WriteBytes("OFFICENA.MES", RecordBytes().Record('A', 0, table).Bytes());

    COfficeNameList names;
    EXPECT_TRUE(names.Read(dir.path()));
    EXPECT_EQ(names.Folder(), dir.path());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.Entry(0))), north);
    EXPECT_EQ(names.Entry(1)[0], 'S');
    EXPECT_EQ(names.Entry(1)[10], 'x');

    TempDir empty;
    EXPECT_FALSE(names.Read(empty.path()));
    for (int i = 0; i < COfficeNameList::kEntries; ++i) EXPECT_EQ(names.Entry(i)[0], 0);
}

}  // namespace
