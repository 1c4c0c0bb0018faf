/*
 * Checks the 40-byte profile.exp record written for a series. The record holds an 8-byte
 * zero-padded site code of at most seven characters, then the 20-byte zero-padded file name from
 * the data path's last component. Three 32-bit little-endian numbers follow: the passed value, the
 * interval and the start. Writing again replaces the record rather than appending to it. A path
 * without a directory, a null code or a missing target directory gives false and no file.
 */
#include "analysis/export/ProfileExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/TempDir.h"

namespace {

std::unique_ptr<CGraphSeries> SeriesOf(const std::string& siteCode, const std::string& dataPath)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    series->Channel().siteCode = siteCode;
    series->Channel().dataPath = dataPath;
    series->Values().interval = 900;            // 84 03 00 00
    series->Values().start = 0x42A5F1C0;         // C0 F1 A5 42
    return series;
}

TEST(ProfileExport, HoldsTheFirstSevenCharactersOfTheCodeAndTheFileName)
{
    TempDir dir;
    // ZONE12345 is stored as ZONE123 plus a zero byte, and of the path only L0001001.02D is
    // stored.
    auto series = SeriesOf("ZONE12345", "/data/RZONE123/L0001001.02D");
    // The third argument is stored as given, so 0x42A60000 appears as 00 00 A6 42.
    ASSERT_TRUE(WriteProfileExportForSeries(dir.path(), *series, 0x42A60000));
    EXPECT_EQ(dir.ReadBytes("profile.exp"), (std::vector<uint8_t>{
                                                'Z', 'O', 'N', 'E', '1', '2', '3', 0,
                                                'L', '0', '0', '0', '1', '0', '0', '1', '.', '0', '2', 'D',
                                                0, 0, 0, 0, 0, 0, 0, 0,
                                                0x00, 0x00, 0xA6, 0x42,
                                                0x84, 0x03, 0x00, 0x00,
                                                0xC0, 0xF1, 0xA5, 0x42}));
}

TEST(ProfileExport, AShortCodeIsZeroPaddedAndRepeatedWritesStayFortyBytes)
{
    TempDir dir;
    auto series = SeriesOf("AB12", "/d/RAB12___/A0001001.01D");
    // -1 is stored as FF FF FF FF, and three writes still leave a single 40-byte file.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WriteProfileExportForSeries(dir.path(), *series, -1));
    EXPECT_EQ(dir.ReadBytes("profile.exp"), (std::vector<uint8_t>{
                                                'A', 'B', '1', '2', 0, 0, 0, 0,
                                                'A', '0', '0', '0', '1', '0', '0', '1', '.', '0', '1', 'D',
                                                0, 0, 0, 0, 0, 0, 0, 0,
                                                0xFF, 0xFF, 0xFF, 0xFF,
                                                0x84, 0x03, 0x00, 0x00,
                                                0xC0, 0xF1, 0xA5, 0x42}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProfileExport, NoFileWithoutAFileNameOrCode)
{
    TempDir dir;
    // A bare file name with no directory part gives false.
    EXPECT_FALSE(WriteProfileExportForSeries(dir.path(), *SeriesOf("ZONE123", "A0001001.01D"), 0));
    EXPECT_FALSE(WriteProfileExport(dir.path(), nullptr, "A0001001.01D", 0, 900, 0));
    EXPECT_FALSE(std::filesystem::exists(dir / "profile.exp"));
    // A missing target directory also gives false.
    EXPECT_FALSE(WriteProfileExport(dir / "missing", "ZONE123", "A0001001.01D", 0, 900, 0));
}

}  // namespace
