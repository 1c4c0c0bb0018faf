/*
 * Tests the 14-byte time-window record built from a data request: its exact bytes, the window
 * times, averaging period and channel processing it reads back, and the widening of an older
 * 11-byte record. The helpers turn a record into a byte vector and build a request with only the
 * window and averaging fields set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libraries/DataRequest.h"
#include "shell/opening/TimeWindowRecord.h"

namespace {

std::vector<uint8_t> Bytes(const TimeWindowRecord& r) { return {r.data(), r.data() + r.size()}; }

DataRequest RequestWith(uint8_t window, int32_t start, int32_t end, uint8_t averaging, uint32_t s, uint32_t m,
                        uint32_t h)
{
    DataRequest request;
    request.SetU8(DataRequest::kWindow, window);
    request.SetI32(DataRequest::kWindowStart, start);
    request.SetI32(DataRequest::kWindowEnd, end);
    request.SetU8(DataRequest::kAveraging, averaging);
    request.SetU32(DataRequest::kAverageSeconds, s);
    request.SetU32(DataRequest::kAverageMinutes, m);
    request.SetU32(DataRequest::kAverageHours, h);
    return request;
}

TEST(TimeWindowRecordTest, BuiltFromARequestByteForByte)
{
    // The expected layout is: byte 0 the window flag; bytes 1-3 and 4-6 the start and end as
    // second, minute, hour; byte 7 the averaging flag; then seconds, minutes and hours as 16-bit
    // little-endian slots. For example, 300 seconds gives 0x2C, 0x01.
    struct Case {
        DataRequest request;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {DataRequest(), std::vector<uint8_t>(14, 0)},
        // 22:15:30 to 06:00:05, averaging 15 minutes; the slots' high 16 bits are not used.
        {RequestWith(1, 80130, 21605, 1, 0, 0x0001000F, 0),
         {1, 30, 15, 22, 5, 0, 6, 1, 0, 0, 15, 0, 0, 0}},
        {RequestWith(0, 3661, 86399, 0, 300, 2, 1),
         {0, 1, 1, 1, 59, 59, 23, 0, 0x2C, 0x01, 2, 0, 1, 0}},
        // A window time outside the day is taken as midnight.
        {RequestWith(1, -5, 90000, 1, 0, 0, 0), {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(TimeWindowRecord::FromRequest(c.request)), c.bytes);
}

TEST(TimeWindowRecordTest, ReadsBackTheWindowAndThePeriod)
{
    TimeWindowRecord r = TimeWindowRecord::FromRequest(RequestWith(1, 80130, 21605, 1, 30, 15, 2));
    EXPECT_TRUE(r.WindowOn());
    EXPECT_EQ(r.WindowStart(), 80130);
    EXPECT_EQ(r.WindowEnd(), 21605);
    EXPECT_TRUE(r.AveragingOn());
    // The period sums the three slots: 30 + 900 + 7200 = 8130 seconds.
    EXPECT_EQ(r.AveragingPeriod(), 30 + 15 * 60 + 2 * 3600);

    // What a file-set load applies: the window across midnight and the averaging, as the record holds them.
    const ChannelProcessing processing = r.Processing();
    EXPECT_TRUE(processing.window.on);
    EXPECT_EQ(processing.window.start, 80130);
    EXPECT_EQ(processing.window.end, 21605);
    EXPECT_TRUE(processing.averagingOn);
    EXPECT_EQ(processing.averagingPeriod, 30 + 15 * 60 + 2 * 3600);
    // With both flags off the stored period is still read back: 300 + 120 + 3600 = 4020 seconds.
    const ChannelProcessing off = TimeWindowRecord::FromRequest(RequestWith(0, 3661, 86399, 0, 300, 2, 1)).Processing();
    EXPECT_FALSE(off.window.on);
    EXPECT_FALSE(off.averagingOn);
    EXPECT_EQ(off.averagingPeriod, 300 + 2 * 60 + 3600);
}

TEST(TimeWindowRecordTest, OlderRecordWidensTheAveragingBytes)
{
    // In the older layout, seconds, minutes and hours are single bytes (0, 5, 0), and widening
    // gives each a zero high byte.
    const uint8_t older[11] = {1, 0, 30, 7, 0, 0, 19, 1, 0, 5, 0};
    EXPECT_EQ(Bytes(TimeWindowRecord::FromOlderRecord(older)),
              (std::vector<uint8_t>{1, 0, 30, 7, 0, 0, 19, 1, 0, 0, 5, 0, 0, 0}));
}

}  // namespace
