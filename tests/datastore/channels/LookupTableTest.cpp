/*
 * Tests for lookup tables: how InterpolateLookup turns an x into a y from a table's points and
 * scales, which names may become file paths, how ReadLookupTable and ReadLookupTableName read a
 * table's header and data pieces from the lookup folder, and the order SortLookupPoints leaves.
 * The file tests write record files with RecordBytes into a fresh TempDir before each read.
 * Lookups return 0 with y set, or 255 with y left as the caller had it.
 */
#include "datastore/channels/LookupTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Builds a table from points in the order given, with both scales 1 unless passed.
LookupTable Table(std::vector<LookupPoint> points, float xScale = 1.0f, float yScale = 1.0f)
{
    return LookupTable{std::move(points), xScale, yScale};
}

TEST(LookupInterpolation, GivesTheLineBetweenPointsAndRefusesBelowTheFirst)
{
    // The reference line has slope 10 up to x 10, then 5: x 15 gives 125, and x 25, past the end,
    // gives 150 + 5 × 5 = 175.
    const LookupTable table = Table({{0, 0}, {10, 100}, {20, 150}});
    // The x scale divides the input, so x 10 over 2 is 5 and gives 50; with a y scale of 3 as
    // well, x 30 becomes 15, gives 125, and times 3 is 375.
    const LookupTable xScaled = Table({{0, 0}, {10, 100}, {20, 150}}, 2.0f);
    const LookupTable bothScaled = Table({{0, 0}, {10, 100}, {20, 150}}, 2.0f, 3.0f);
    const LookupTable single = Table({{5, 7}});
    // Two points at x 10 make a last segment of no width, so there is no slope to extend and x 12
    // is refused.
    const LookupTable flatEnd = Table({{0, 0}, {10, 100}, {10, 200}});
    const struct { const char* name; const LookupTable* table; float x; int result; float y; } cases[] = {
        {"inside the first segment", &table, 5, 0, 50},
        {"inside the second segment", &table, 15, 0, 125},
        {"on a point", &table, 10, 0, 100},
        {"beyond the last point extends the last segment", &table, 25, 0, 175},
        {"below the first point", &table, -1, 255, -999},
        {"x scale", &xScaled, 10, 0, 50},
        {"x scale below the scaled first point", &xScaled, -0.5f, 255, -999},
        {"both scales", &bothScaled, 30, 0, 375},
        {"one point", &single, 6, 255, -999},
        {"a last segment of no width", &flatEnd, 12, 255, -999},
        {"no table passes the value on", nullptr, 42, 0, 42},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Starting at -999 shows that a refused lookup leaves the caller's y untouched.
        float y = -999;
        EXPECT_EQ(InterpolateLookup(test.table, test.x, y), test.result);
        EXPECT_FLOAT_EQ(y, test.y);
    }
    // An empty table acts as no table: the value passes through with result 0.
    const LookupTable empty;
    float y = 0;
    EXPECT_EQ(InterpolateLookup(&empty, 3.5f, y), 0);
    EXPECT_EQ(y, 3.5f);
}

TEST(LookupTableNames, OnlyShortPlainNamesBecomePaths)
{
    for (const char* good : {"A", "FL01", "x_9"}) EXPECT_TRUE(IsValidLookupTableName(good)) << good;
    // The good names are one to four letters, digits or underscores; a fifth character, dots,
    // either slash, a space or a non-ASCII byte is refused, and LookupTablePath then gives an
    // empty path instead of one.
    for (const char* bad : {"", "ABCDE", "..", "a/b", "a\\b", "a b", "r\xE9s"}) {
        EXPECT_FALSE(IsValidLookupTableName(bad)) << bad;
        EXPECT_EQ(LookupTablePath("/data", bad, 'H'), "");
    }
}

class LookupFilesTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(dir / "lookup"); }
    // Writes each point as two four-byte floats, x then y: the eight bytes per point that the size
    // limit below counts in.
    static std::vector<uint8_t> Points(std::initializer_list<LookupPoint> points)
    {
        std::vector<uint8_t> bytes;
        for (const LookupPoint& p : points) bytes = Concat({bytes, F32Bytes(p.x), F32Bytes(p.y)});
        return bytes;
    }
    TempDir dir;
};

TEST_F(LookupFilesTest, ReadsScalesValuesAndSortedPointsFromALowerCaseFolder)
{
    // The 30-byte name field holds the text's first 30 characters with no terminator; the
    // description read back keeps 29.
    std::vector<uint8_t> name(30, 0);
    const std::string text = "Reservoir level to volume, north tank";
    std::copy(text.begin(), text.begin() + 30, name.begin());
    // D1 holds the x and y scales, D2 the name, and D3 and D4 the values handed back through d3
    // and d4.
    dir.WriteBytes("lookup/lres1001.00h", RecordBytes()
                                              .Record('D', 1, Concat({F32Bytes(2.0f), F32Bytes(0.5f)}))
                                              .Record('D', 2, name)
                                              .Record('D', 3, F32Bytes(4.0f))
                                              .Record('D', 4, F32Bytes(10.0f))
                                              .Bytes());
    dir.WriteBytes("lookup/lres1001.00d", RecordBytes()
                                              .Record(0x22, 33, Points({{20, 150}, {0, 0}}))
                                              .Record(0x22, 33, Points({{10, 100}, {5, 20}}))
                                              .Bytes());
    LookupTable table;
    float d4 = -1, d3 = -1;
    EXPECT_EQ(ReadLookupTable(table, dir.path(), "RES1", d4, d3), 0);
    EXPECT_EQ(table.xScale, 2.0f);
    EXPECT_EQ(table.yScale, 0.5f);
    // D3 of 4 and D4 of 10 come back as 8 and 5, so the reader applies the scales to them rather
    // than passing them on raw.
    EXPECT_EQ(d3, 8.0f);
    EXPECT_EQ(d4, 5.0f);
    ASSERT_EQ(table.points.size(), 4u);
    const float xs[] = {0, 5, 10, 20};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table.points[i].x, xs[i]);
    // Point 5 came from the second record with y 20; finding it at index 1 shows y moved with its
    // x.
    EXPECT_EQ(table.points[1].y, 20);

    std::string description;
    EXPECT_TRUE(ReadLookupTableName(dir.path(), "RES1", description));
    EXPECT_EQ(description, text.substr(0, 29));
}

TEST_F(LookupFilesTest, MissingFilesLeaveScalesOneNoPointsAndTheCallersValues)
{
    // Only a data piece, under an upper-case name: scales stay 1 and d4 and d3 keep the caller's
    // values.
    dir.WriteBytes("lookup/LONLY001.00D", RecordBytes().Record(0x22, 33, Points({{1, 2}, {3, 4}})).Bytes());
    LookupTable table;
    float d4 = 7, d3 = 9;
    EXPECT_EQ(ReadLookupTable(table, dir.path(), "ONLY", d4, d3), 0);
    EXPECT_EQ(table.xScale, 1.0f);
    EXPECT_EQ(table.yScale, 1.0f);
    EXPECT_EQ(table.points.size(), 2u);
    EXPECT_EQ(d4, 7);
    EXPECT_EQ(d3, 9);

    // A name without files clears the points of the read before, yet still returns 0.
    EXPECT_EQ(ReadLookupTable(table, dir.path(), "NONE", d4, d3), 0);
    EXPECT_TRUE(table.points.empty());
    std::string description = "kept";
    EXPECT_FALSE(ReadLookupTableName(dir.path(), "ONLY", description));
    EXPECT_EQ(ReadLookupTable(table, dir.path(), "../x", d4, d3), 0);
    EXPECT_TRUE(table.points.empty());
}

TEST_F(LookupFilesTest, ATableDeclaringMoreThanItMayHoldGivesNoPoints)
{
    // Eight bytes per point: one real point plus a fill of this size is one over the limit, and
    // plus a fill one point short it is exactly kMaxLookupPoints.
    const uint32_t limit = uint32_t(kMaxLookupPoints) * 8;
    const struct {
        const char* name;
        RecordBytes data;
        size_t points;
    } cases[] = {
        {"a fill asking for 4 GiB", RecordBytes().Fill(33, 0xFFFFFFF8), 0},
        {"one point over the limit", RecordBytes().Record(0x22, 33, Points({{1, 2}})).Fill(33, limit), 0},
        {"exactly the limit", RecordBytes().Record(0x22, 33, Points({{-1, 2}})).Fill(33, limit - 8), kMaxLookupPoints},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        dir.WriteBytes("lookup/LBIG001.00D", test.data.Bytes());
        LookupTable table;
        float d4 = 0, d3 = 0;
        EXPECT_EQ(ReadLookupTable(table, dir.path(), "BIG", d4, d3), 0);
        EXPECT_EQ(table.points.size(), test.points);
    }
}

// A table whose later piece fails its check has no points, as one without data: the points
// before the damage alone would extend the last good segment over the lost ones.
TEST_F(LookupFilesTest, ATableWithADamagedPieceGivesNoPoints)
{
    dir.WriteBytes("lookup/LTWO001.00D", RecordBytes().Record(0x22, 33, Points({{0, 0}, {10, 100}})).Bytes());
    std::vector<uint8_t> damaged = RecordBytes().Record(0x22, 33, Points({{20, 110}})).Bytes();
    // Flipping the last byte breaks the second piece's check while the first stays sound.
    damaged.back() ^= 1;
    dir.WriteBytes("lookup/LTWO002.00D", damaged);
    LookupTable table;
    float d4 = 0, d3 = 0;
    EXPECT_EQ(ReadLookupTable(table, dir.path(), "TWO", d4, d3), 0);
    EXPECT_TRUE(table.points.empty());
    float y = 0;
    EXPECT_EQ(InterpolateLookup(&table, 15.0f, y), 0);
    EXPECT_EQ(y, 15.0f);
}

// The exchange the tables were made with: for each position, every later point of smaller x
// is swapped into it.
std::vector<LookupPoint> Exchanged(std::vector<LookupPoint> points)
{
    // Equal x are never swapped with each other directly, but later swaps can carry them past each
    // other, so they can come out reversed; a NaN x compares false both ways and keeps its place.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[j].x < points[i].x) std::swap(points[i], points[j]);
    return points;
}

TEST(LookupSort, PutsPointsInAscendingXAndEqualXInTheExchangeOrder)
{
    const float nan = std::nanf("");
    const std::vector<std::vector<LookupPoint>> cases = {
        {{30, 3}, {10, 1}, {20, 2}, {0, 0}},
        {{2, 1}, {2, 2}, {1, 3}},  // equal x come out reversed
        {{1, 0}, {0, 1}, {2, 2}, {0, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {1, 8}},
        {{1, 0}, {nan, 1}, {0, 2}},
        {},
    };
    for (const auto& points : cases) {
        std::vector<LookupPoint> sorted = points;
        SortLookupPoints(sorted);
        const std::vector<LookupPoint> expected = Exchanged(points);
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < sorted.size(); ++i) {
            // NaN never equals itself, so its place is checked with isnan and x compared only
            // where it is a number.
            EXPECT_EQ(std::isnan(sorted[i].x), std::isnan(expected[i].x)) << i;
            if (!std::isnan(expected[i].x)) { EXPECT_EQ(sorted[i].x, expected[i].x) << i; }
            EXPECT_EQ(sorted[i].y, expected[i].y) << i;
        }
    }
    // A full-size table in descending x; its ends show the whole table came out ascending.
    std::vector<LookupPoint> descending(kMaxLookupPoints);
    for (size_t i = 0; i < descending.size(); ++i) descending[i] = {float(descending.size() - i), float(i)};
    SortLookupPoints(descending);
    EXPECT_EQ(descending.front().x, 1.0f);
    EXPECT_EQ(descending.back().x, float(kMaxLookupPoints));
}

}  // namespace
