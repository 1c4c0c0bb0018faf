/*
 * Tests lookup and reading of time/value series files kept in a site folder under the data folder.
 * The fixture writes pairs of header and data files. Each header holds the key text and, when one
 * is given, a width byte. Each data record holds points made of a 4-byte time and a value, which
 * is f64 for width 1 and f32 for width 0. FindVFile must find the header whose key matches and
 * report its width. ReadTimeValueSeries must return the points sorted by time, and give nothing,
 * or a single point at settings.now, when the series has no points.
 */
#include "datastore/channels/TimeValueFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Little-endian with the low byte first: 2000 (0x7D0) gives D0 07 00 00.
Bytes U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Points {time, f64} as little-endian bytes: 1.5 is 3FF8000000000000, -2.0 is C000000000000000.
const Bytes kWide = U32(2000) + Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F} + U32(1000) + Bytes{0, 0, 0, 0, 0, 0, 0, 0xC0} + Bytes{9};
// Points {time, f32}: 0.5 is 3F000000, 4.0 is 40800000, 1.0 is 3F800000.
const Bytes kNarrow = U32(3000) + Bytes{0, 0, 0, 0x3F} + U32(1000) + Bytes{0, 0, 0x80, 0x40} + U32(2000) +
                      Bytes{0, 0, 0x80, 0x3F} + Bytes{9};

// settings.now is pinned so that a point placed at now has a known time.
class TimeValueFileTest : public ::testing::Test {
protected:
    TimeValueFileTest()
    {
        settings.dataFolder = dir.path();
        settings.now = 1319977845;
        site = dir / "R0012___/R0012005";
        std::filesystem::create_directories(site);
    }

    // For number "0002" the pair is V0002001.01H and V0002001.01D; when wide is empty the header
    // has no width record at all.
    void WriteVFile(const std::string& number, const std::string& key, std::optional<uint8_t> wide, const Bytes& data)
    {
        std::vector<Record> header = {{'F', 1, Text(key, 11)}};
        if (wide) header.push_back({'F', 2, {*wide}});
        const std::string base = site + "/V" + number + "001.01";
        WriteFile(base + "H", FileOf(header));
        WriteFile(base + "D", FileOf({{0x22, 2, data}}));
    }

    TempDir dir;
    TimeValueSettings settings;
    std::string site;
};

TEST_F(TimeValueFileTest, FindsTheHeaderThatHoldsTheKey)
{
    WriteVFile("0001", "PUMP-A", 1, kWide);
    WriteVFile("0002", "PUMP-B", std::nullopt, kNarrow);
    std::string path;
    uint8_t wide = 7;
    // The key ends at the embedded NUL, so the xxxx after it plays no part in the match; PUMP-B's
    // header has no width record, and its width reads as 0.
    ASSERT_TRUE(FindVFile(settings, "0012005", "PUMP-B\0xxxx", path, wide));
    EXPECT_EQ(path, site + "/V0002001.01H");
    EXPECT_EQ(wide, 0);
    ASSERT_TRUE(FindVFile(settings, "0012005", "PUMP-A", path, wide));
    EXPECT_EQ(wide, 1);
    // A key that only begins the stored keys matches neither of them.
    EXPECT_FALSE(FindVFile(settings, "0012005", "PUMP", path, wide));
    EXPECT_FALSE(FindVFile(settings, "0099001", "PUMP-A", path, wide));
    // A site given with parent-directory parts finds nothing.
    EXPECT_FALSE(FindVFile(settings, "../../x", "PUMP-A", path, wide));
}

TEST_F(TimeValueFileTest, WholePointsSortedByTime)
{
    WriteVFile("0001", "WIDE", 1, kWide);
    WriteVFile("0002", "NARROW", 0, kNarrow);
    std::string path;
    uint8_t wide = 9;
    std::vector<TimeValuePoint> points = ReadTimeValueSeries(settings, "0012005", "WIDE", path, false, &wide);
    // The path reported here is the data file, not the header that FindVFile names.
    EXPECT_EQ(path, site + "/V0001001.01D");
    EXPECT_EQ(wide, 1);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].time, 1000);
    EXPECT_EQ(points[0].value, -2.0);
    EXPECT_EQ(points[1].time, 2000);
    EXPECT_EQ(points[1].value, 1.5);

    points = ReadTimeValueSeries(settings, "0012005", "NARROW", path, false, &wide);
    EXPECT_EQ(wide, 0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].time, 1000);
    EXPECT_EQ(points[0].value, 4.0);
    EXPECT_EQ(points[1].value, 1.0);
    EXPECT_EQ(points[2].time, 3000);
    EXPECT_EQ(points[2].value, 0.5);
}

TEST_F(TimeValueFileTest, NoFileGivesNoPointsOrOneAtNow)
{
    std::string path = "old";
    uint8_t wide = 0;
    // When no header matches, the path is cleared and the width is reported as 1.
    EXPECT_TRUE(ReadTimeValueSeries(settings, "0012005", "NONE", path, false, &wide).empty());
    EXPECT_EQ(path, "");
    EXPECT_EQ(wide, 1);
    // Eleven zero bytes are shorter than one 12-byte wide point, so the series is empty; passing
    // true then yields one 0.0 point at settings.now, and a null width pointer is accepted.
    WriteVFile("0003", "EMPTY", 1, Bytes(11, 0));
    std::vector<TimeValuePoint> points = ReadTimeValueSeries(settings, "0012005", "EMPTY", path, true, nullptr);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].time, 1319977845);
    EXPECT_EQ(points[0].value, 0.0);
}

}  // namespace
