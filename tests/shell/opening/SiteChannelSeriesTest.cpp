/*
 * Tests that one channel of a location record shapes a graph series, and where that channel's
 * time/value readings come from. SiteBytes lays out a record by hand at fixed offsets, each
 * channel's field found from a base plus channel × the field's size. ApplySiteChannel must take
 * the channel's text and band limits, and take the upper and lower limits only when the record
 * says they apply. It must leave the series unchanged for a channel outside 0..15.
 * ReadChannelTimeValues must find the file whose header key equals the channel's key and return
 * its points ordered by time.
 */
#include "shell/opening/SiteChannelSeries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "graphs/series/SeriesSettings.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

// Channel 3 (from 0) of site 1001001: upper limit 12.5 on, lower limit -2.0 off, sensor type 0
// with its text at 20 of the configuration, time/value key "PUMP-3" at 63 of its key entry,
// band limits 20 and 35 first in its display record.
Bytes SiteBytes(uint8_t limitsApply)
{
    // Per-channel fields step by their size: 4-byte limits from 124 and 188, flag bytes from 268
    // and 284, 90-byte text entries from 348, 166-byte key entries from 2908, 296-byte display
    // records from 5604. Channel 3's upper limit lies at 124 + 12 = 136.
    Bytes record(12476, 0);
    PutText(record, 1, "1001001");
    PutF32(record, 124 + 4 * 3, 12.5f);
    PutF32(record, 188 + 4 * 3, -2.0f);
    record[268 + 3] = 1;
    record[284 + 3] = 0;
    PutText(record, 348 + 90 * 3 + 20, "Outlet main");
    PutText(record, 2908 + 166 * 3 + 63, "PUMP-3");
    PutF32(record, 5604 + 296 * 3, 20.0f);
    PutF32(record, 5604 + 296 * 3 + 4, 35.0f);
    // The byte that decides whether the limits apply; the tests show that only 1 does.
    record[12324] = limitsApply;
    return record;
}

LocationRecord Site(uint8_t limitsApply)
{
    const Bytes bytes = SiteBytes(limitsApply);
    LocationRecord site;
    std::memcpy(site.data(), bytes.data(), bytes.size());
    return site;
}

// Preset lines at 40 and 1, both off, let each case tell whether the record replaced them.
std::unique_ptr<CGraphSeries> Series()
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings());
    series->SetLimitLine(SeriesValues::upperLine, 40.0f, false, "");
    series->SetLimitLine(SeriesValues::lowerLine, 1.0f, false, "");
    return series;
}

TEST(SiteChannelSeriesTest, TheRecordGivesTheBandsAndItsLimitsTheUpperAndLowerLinesOnlyWhenTheyApply)
{
    struct Case {
        uint8_t limitsApply;
        int channel;
        const char* text;
        float upper, lower;
        uint8_t upperOn;
        float firstBand, secondBand;  // the display record's first two band limits
    } cases[] = {
        {1, 3, "Outlet main", 12.5f, -2.0f, 1, 20.0f, 35.0f},
        {2, 3, "Outlet main", 40.0f, 1.0f, 0, 20.0f, 35.0f},  // only 1 means the limits apply
        {0, 3, "Outlet main", 40.0f, 1.0f, 0, 20.0f, 35.0f},
        {1, 16, "", 40.0f, 1.0f, 0, 0.0f, 0.0f},            // beyond the record's sixteen channels
        {1, -1, "", 40.0f, 1.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.limitsApply) << " channel " << c.channel);
        std::unique_ptr<CGraphSeries> series = Series();
        ApplySiteChannel(*series, Site(c.limitsApply), c.channel);
        const SeriesValues& v = series->Values();
        EXPECT_EQ(series->Titles().parts[3], c.text);
        EXPECT_EQ(v.limitLines[SeriesValues::upperLine].value, c.upper);
        EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].value, c.lower);
        EXPECT_EQ(v.limitLines[SeriesValues::upperLine].on, c.upperOn);
        // The lower line stays off in every case, because the record's flag for it is 0.
        EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].on, 0);
        EXPECT_EQ(v.limitLines[SeriesValues::upperLine].label, "");
        EXPECT_EQ(series->Channel().display.F32(0), c.firstBand);
        EXPECT_EQ(series->Channel().display.F32(4), c.secondBand);
    }
}

TEST(SiteChannelSeriesTest, TimeValuesComeFromTheFileOfTheChannelsKey)
{
    TempDir dir;
    const std::string site = dir / "R1001___/R1001001";
    std::filesystem::create_directories(site);
    // Another channel's file first, then the channel's: two {i32 time, f32 value} points out of order.
    dir.WriteBytes("R1001___/R1001001/V0001001.01H", FileOf({{'F', 1, Text("PUMP-1", 11)}, {'F', 2, {0}}}));
    dir.WriteBytes("R1001___/R1001001/V0001001.01D",
                   FileOf({{0x22, 2, {0xE8, 0x03, 0, 0, 0, 0, 0x80, 0x3F}}}));
    dir.WriteBytes("R1001___/R1001001/V0002001.01H", FileOf({{'F', 1, Text("PUMP-3", 11)}, {'F', 2, {0}}}));
    // The two points, at times 2000 and 1000, are stored out of order, and the readings come back
    // sorted by time.
    dir.WriteBytes("R1001___/R1001001/V0002001.01D",
                   FileOf({{0x22, 2, Concat({{0xD0, 0x07, 0, 0}, F32Bytes(250.5f), {0xE8, 0x03, 0, 0}, F32Bytes(100.0f)})}}));
    TimeValueSettings settings;
    settings.dataFolder = dir.path();
    settings.now = 1700000000;

    const std::vector<MeterReading> readings = ReadChannelTimeValues(settings, Site(1), 3);
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].time, 1000);
    EXPECT_EQ(readings[0].reading, 100.0);
    EXPECT_EQ(readings[1].time, 2000);
    EXPECT_EQ(readings[1].reading, 250.5);

    // A channel without a file has no readings.
    EXPECT_TRUE(ReadChannelTimeValues(settings, Site(1), 4).empty());
    // Channel 4 has no key in the record and channel 16 lies beyond the record, so both give no
    // readings.
    EXPECT_TRUE(ReadChannelTimeValues(settings, Site(1), 16).empty());
}

}  // namespace
