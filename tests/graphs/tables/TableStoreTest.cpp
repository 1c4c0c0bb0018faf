/*
 * Tests CTableStore and SaveGridRows against a four-row, three-column grid whose cells name their
 * own row and column. The save tests write into a TempDir and compare the file byte for byte, so
 * quoting and "\r\n" line ends are checked exactly. They cover row and column limits, which fields
 * get quoted, and failed writes; a last test checks that virtual cells are filled by a callback
 * only once callbacks are ready.
 */
#include "graphs/tables/TableStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends as written, so the expected strings can be compared
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Four rows of three columns: "r<row>c<column>".
CTableStore Grid()
{
    CTableStore store;
    store.SetColumnCount(3);
    store.SetRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) store.SetText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    return store;
}

}  // namespace

// Row 0 is written as a header every time. Data rows run from firstRow up to but not including
// lastRow, clamped to the row count, and -1 means no limit. On the first written row, columns
// before firstColumn are left empty; on the last, columns after lastColumn are left empty. So 1,
// 1, 3, 0 gives ",r1c1,r1c2" and then "r2c0,,".
TEST(SaveGridRows, RowAndColumnLimits)
{
    TempDir dir;
    struct Case {
        const char* name;
        int firstRow, firstColumn, lastRow, lastColumn;
        const char* bytes;
    } cases[] = {
        {"all rows", -1, -1, -1, -1,
         "r0c0,r0c1,r0c2\r\nr1c0,r1c1,r1c2\r\nr2c0,r2c1,r2c2\r\nr3c0,r3c1,r3c2\r\n"},
        {"the first row from column 1, the last up to column 0", 1, 1, 3, 0,
         "r0c0,r0c1,r0c2\r\n,r1c1,r1c2\r\nr2c0,,\r\n"},
        {"a last row beyond the count means the count", 2, -1, 99, 99, "r0c0,r0c1,r0c2\r\nr2c0,r2c1,r2c2\r\nr3c0,r3c1,r3c2\r\n"},
        {"one row cut at both ends still shows what either end allows", 2, 2, 3, 0,
         "r0c0,r0c1,r0c2\r\nr2c0,,r2c2\r\n"},
        {"no rows after the header", 3, -1, 3, -1, "r0c0,r0c1,r0c2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path, so each save replaces the file of the case before it.
        const std::string path = dir / "grid.csv";
        ASSERT_TRUE(SaveGridRows(Grid(), path, c.firstRow, c.firstColumn, c.lastRow, c.lastColumn));
        EXPECT_EQ(ReadAll(path), c.bytes);
    }
}

TEST(SaveGridRows, QuotesOnlyFieldsThatNeedIt)
{
    TempDir dir;
    CTableStore store;
    store.SetColumnCount(5);
    store.SetRowCount(1);
    store.SetText(0, 0, "1,5");
    store.SetText(0, 1, "say \"hi\"");
    store.SetText(0, 2, "two\r\nlines");
    store.SetText(0, 3, "plain \xE9 text");
    store.SetText(0, 4, "");
    ASSERT_TRUE(SaveGridRows(store, dir / "q.txt", -1, -1, -1, -1));
    // Commas, quotes and line breaks force a field into quotes, with its inner quotes doubled. The
    // high byte and the empty last field are written bare.
    EXPECT_EQ(ReadAll(dir / "q.txt"), "\"1,5\",\"say \"\"hi\"\"\",\"two\r\nlines\",plain \xE9 text,\r\n");
}

TEST(SaveGridRows, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TempDir dir;
    EXPECT_FALSE(SaveGridRows(Grid(), dir / "missing/grid.csv", -1, -1, -1, -1));
    dir.WriteBytes("old.csv", {'o', 'l', 'd'});
    ::chmod(dir.path().c_str(), 0500);
    // Mode 0500 takes write permission off the directory. Root ignores that, so failure is
    // expected only for other users, and the old bytes are checked only when this save did fail.
    const bool written = SaveGridRows(Grid(), dir / "old.csv", -1, -1, -1, -1);
    ::chmod(dir.path().c_str(), 0700);
    if (::geteuid() != 0) { EXPECT_FALSE(written); }
    if (!written) { EXPECT_EQ(ReadAll(dir / "old.csv"), "old"); }
}

TEST(TableStore, VirtualCellsComeFromTheCallbackOnlyWhenReady)
{
    CTableStore store;
    store.SetColumnCount(2);
    store.SetRowCount(3);
    int calls = 0;
    store.SetVirtual([&](int row, int column, GridCell& cell) {
        ++calls;
        cell.text = std::to_string(row * 10 + column);
    });
    // Before SetCallbacksReady the callback is not called and the cell reads empty. Row 3 is past
    // the three rows, so it also reads empty without a call, which leaves calls at one.
    EXPECT_EQ(store.Text(2, 1), "");
    store.SetCallbacksReady(true);
    EXPECT_EQ(store.Text(2, 1), "21");
    EXPECT_EQ(store.Text(3, 0), "");
    EXPECT_EQ(calls, 1);
}
