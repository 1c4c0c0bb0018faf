/*
 * Checks how the recent-command list is read from and saved to a tag-76 'G' record, and how Add
 * and MoveToTop reorder its 32 slots. EntryBytes builds the bytes of one entry, and RecordBytes
 * wraps them into whole files. The save tests compare whole files, so any change to a neighbouring
 * record's bytes fails them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "datastore/settings/RecentCommandList.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Lays out one 572-byte entry the way the list reads it: command text from byte 0, display text
// from byte 350, the site flag at 400 and the logger type at 401, with zeros everywhere else.
std::vector<uint8_t> EntryBytes(const std::string& command, const std::string& display, uint8_t site,
                                uint8_t loggerType)
{
    std::vector<uint8_t> bytes(572, 0);
    std::memcpy(bytes.data(), command.data(), command.size());
    std::memcpy(bytes.data() + 350, display.data(), display.size());
    bytes[400] = site;
    bytes[401] = loggerType;
    return bytes;
}

RecentCommandEntry Entry(const std::string& command)
{
    RecentCommandEntry entry;
    entry.SetCommand(command);
    return entry;
}

TEST(RecentCommandListTest, ReadsTheRecordAndRewritesOnlyIt)
{
    TempDir dir;
    std::vector<uint8_t> list = EntryBytes("8 ZONE1 6 7 01/02/2025", "(Fx) ZONE1 7 days", 0, 255);
    std::vector<uint8_t> second = EntryBytes("15 1001001 D0000002", "1001001 D0000 all", 1, 3);
    list.insert(list.end(), second.begin(), second.end());
    // Two entries fill 1144 bytes, and padding to 18304 gives the whole list of 32 × 572 bytes.
    // The padded slots are zero and read as unused.
    list.resize(18304, 0);
    const std::vector<uint8_t> display = {1, 2, 3, 4, 5};
    // The list record sits between two other records, so the save is checked for leaving its
    // neighbours exactly where they were.
    const std::vector<uint8_t> file =
        RecordBytes().Record('G', 8, display).Record('G', 76, list).Record('G', 9, {7}).Bytes();
    dir.WriteBytes("tarnel.cfg", file);

    RecentCommandList recent;
    // The path is spelled in capitals while the file was written in lower case, so the load is
    // expected to match the name without regard to case.
    ASSERT_TRUE(LoadRecentCommandList(dir / "TARNEL.CFG", recent));
    EXPECT_EQ(recent.Entry(0).Command(), "8 ZONE1 6 7 01/02/2025");
    EXPECT_EQ(recent.Entry(1).Display(), "1001001 D0000 all");
    EXPECT_TRUE(recent.Entry(1).IsSite());
    EXPECT_EQ(recent.Entry(1).LoggerType(), 3);
    EXPECT_FALSE(recent.Entry(2).IsUsed());

    // Saving an unchanged list has to reproduce the file byte for byte.
    ASSERT_TRUE(SaveRecentCommandList(dir / "tarnel.cfg", recent));
    EXPECT_EQ(dir.ReadBytes("tarnel.cfg"), file);  // the same bytes: same records in place

    RecentCommandEntry changed = recent.Entry(1);
    changed.SetName("Hill Reservoir");
    recent.SetEntry(1, changed);
    ASSERT_TRUE(SaveRecentCommandList(dir / "tarnel.cfg", recent));
    std::vector<uint8_t> expected = list;
    // The name starts at byte 402 of the second entry (572 + 402), right after the logger-type
    // byte. It is the only change expected in the file.
    std::memcpy(expected.data() + 572 + 402, "Hill Reservoir", 14);
    EXPECT_EQ(dir.ReadBytes("tarnel.cfg"),
              RecordBytes().Record('G', 8, display).Record('G', 76, expected).Record('G', 9, {7}).Bytes());
}

TEST(RecentCommandListTest, MissingFileOrRecordGivesAnEmptyList)
{
    TempDir dir;
    RecentCommandList recent;
    // A stale entry is set first, so the failed loads below are shown to clear the list rather
    // than leave old contents behind.
    recent.SetEntry(0, Entry("stale"));
    EXPECT_FALSE(LoadRecentCommandList(dir / "tarnel.cfg", recent));
    EXPECT_FALSE(recent.AnyUsed());
    // Here the file exists but holds no tag-76 record, which still counts as a failed load.
    dir.WriteBytes("tarnel.cfg", RecordBytes().Record('G', 8, {1}).Bytes());
    EXPECT_FALSE(LoadRecentCommandList(dir / "tarnel.cfg", recent));
    EXPECT_FALSE(recent.AnyUsed());

    // A new file holds just the list.
    recent.SetEntry(0, Entry("9 SET 0 1 01/01/1970"));
    ASSERT_TRUE(SaveRecentCommandList(dir / "new.cfg", recent));
    // data() and size() give the raw bytes of the whole list, which become the new file's only
    // record.
    std::vector<uint8_t> bytes(recent.data(), recent.data() + recent.size());
    EXPECT_EQ(dir.ReadBytes("new.cfg"), RecordBytes().Record('G', 76, bytes).Bytes());
}

// A file that went bad since it was read is not sealed again with the list in it.
TEST(RecentCommandListTest, ADamagedFileIsNotWrittenOver)
{
    TempDir dir;
    std::vector<uint8_t> damaged = RecordBytes().Record('G', 8, {1, 2, 3}).Record('G', 76, std::vector<uint8_t>(18304)).Bytes();
    // Flipping one bit makes the file fail its check. The save must then report EBADMSG and leave
    // every byte as it was.
    damaged[40] ^= 0x01;
    dir.WriteBytes("tarnel.cfg", damaged);
    RecentCommandList recent;
    recent.SetEntry(0, Entry("9 SET 0 1 01/01/1970"));
    int error = 0;
    EXPECT_FALSE(SaveRecentCommandList(dir / "tarnel.cfg", recent, &error));
    EXPECT_EQ(error, EBADMSG);
    EXPECT_EQ(dir.ReadBytes("tarnel.cfg"), damaged);
}

TEST(RecentCommandListTest, AddKeepsOneEntryPerCommandAndDropsTheOldest)
{
    RecentCommandList recent;
    // Thirty-three adds go into 32 slots, and each new entry enters at slot 0. SET32 ends on top
    // and SET1 at slot 31, while SET0, the oldest, falls off the end.
    for (int i = 0; i < 33; ++i) recent.Add(Entry("8 SET" + std::to_string(i) + " 6 1 01/01/2025"));
    EXPECT_EQ(recent.Entry(0).Command(), "8 SET32 6 1 01/01/2025");
    EXPECT_EQ(recent.Entry(31).Command(), "8 SET1 6 1 01/01/2025");  // SET0 dropped

    recent.Add(Entry("8 set20 6 1 01/01/2025"));  // equal but for case: moves up, no duplicate
    EXPECT_EQ(recent.Entry(0).Command(), "8 set20 6 1 01/01/2025");
    EXPECT_EQ(recent.Entry(1).Command(), "8 SET32 6 1 01/01/2025");
    EXPECT_EQ(recent.Entry(31).Command(), "8 SET1 6 1 01/01/2025");
    // Counting entries that contain "20 6" proves only one copy of that command is left after the
    // case-insensitive match.
    int twenties = 0;
    for (int i = 0; i < 32; ++i) twenties += recent.Entry(i).Command().find("20 6") != std::string::npos;
    EXPECT_EQ(twenties, 1);
}

TEST(RecentCommandListTest, MoveToTopShiftsTheEntriesAbove)
{
    RecentCommandList recent;
    // Adding cmd7 down to cmd0 leaves cmd0 in slot 0 and cmd7 in slot 7.
    for (int i = 7; i >= 0; --i) recent.Add(Entry("cmd" + std::to_string(i)));
    // Slot 5 goes to the top and slots 0 to 4 shift down one, while slots 6 and 7 stay put.
    recent.MoveToTop(5);
    std::vector<std::string> order;
    for (int i = 0; i < 8; ++i) order.push_back(recent.Entry(i).Command());
    EXPECT_EQ(order, (std::vector<std::string>{"cmd5", "cmd0", "cmd1", "cmd2", "cmd3", "cmd4", "cmd6", "cmd7"}));
    // Index 40 lies past the 32 slots and is expected to change nothing.
    recent.MoveToTop(40);
    EXPECT_EQ(recent.Entry(0).Command(), "cmd5");
}

}  // namespace
