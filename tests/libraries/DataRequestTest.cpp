/*
 * Checks DataRequest, an 88-byte buffer read and written through typed accessors at fixed offsets.
 * One test fills the bytes by hand and reads each field back. Another builds the same request
 * through the setters and compares raw bytes. The remaining tests check text fields that fill
 * their whole width, and IsEmpty.
 */
#include "libraries/DataRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/RecordBytes.h"

namespace {

using recordbytes::PutText;
using recordbytes::PutU16;
using recordbytes::PutU32;

// A site request laid out field by field: last 7 days up to 2025-03-01, channel 2, averaging
// over 1 h 30 min, a window from 06:00 to 18:30, kinds A and M, site "1001" + "002".
std::vector<uint8_t> SiteRequestBytes()
{
    std::vector<uint8_t> b(88, 0);
    PutU32(b, 0, 6);
    PutU32(b, 4, 7);
    PutU32(b, 8, 1740787200);
    PutU32(b, 12, 2);
    b[16] = 1;
    b[17] = 1;
    // Bytes 18 and 19 are not read by any getter.
    b[18] = 0xAA;  // bytes the program does not read
    b[19] = 0xBB;
    PutU32(b, 20, 0xFFFF0000u);  // high half of a slot is not read
    PutU32(b, 24, 30);
    // Slot 28 holds the hours of the averaging period, so the period is 1 h 30 min.
    PutU32(b, 28, 1);
    PutU32(b, 32, 6 * 3600);
    PutU32(b, 36, 18 * 3600 + 1800);
    // Slot 40 is not read by any getter; the setter test expects it as zero.
    PutU32(b, 40, 0x12345678);
    PutU16(b, 44, 3);
    PutText(b, 46, "1001");
    PutText(b, 66, "002");
    return b;
}

TEST(DataRequestTest, ReadsEveryFieldAtItsOffset)
{
    const std::vector<uint8_t> bytes = SiteRequestBytes();
    DataRequest request;
    std::memcpy(request.data(), bytes.data(), 88);
    EXPECT_EQ(request.PeriodType(), 6);
    EXPECT_EQ(request.Count(), 7);
    EXPECT_EQ(request.ReferenceDate(), 1740787200);
    EXPECT_EQ(request.Channel(), 2);
    EXPECT_TRUE(request.Averaging());
    EXPECT_TRUE(request.Window());
    EXPECT_EQ(request.AverageSeconds(), 0);
    EXPECT_EQ(request.AverageMinutes(), 30);
    EXPECT_EQ(request.AverageHours(), 1);
    EXPECT_EQ(request.WindowStart(), 21600);
    EXPECT_EQ(request.WindowEnd(), 66600);
    EXPECT_EQ(request.DataKinds(), 3);
    EXPECT_EQ(request.FirstText(), "1001");
    EXPECT_EQ(request.SecondText(), "002");
}

TEST(DataRequestTest, WritesTheSameBytesThroughTheSetters)
{
    std::vector<uint8_t> expected = SiteRequestBytes();
    // Setters never touch the unread bytes, so they stay zero in a fresh request; the expected
    // buffer is cleared to match.
    expected[18] = expected[19] = 0;
    PutU32(expected, 20, 0);
    PutU32(expected, 40, 0);
    DataRequest request;
    request.SetPeriodType(6);
    request.SetCount(7);
    request.SetReferenceDate(1740787200);
    request.SetChannel(2);
    request.SetAveraging(true);
    request.SetWindow(true);
    // Argument order is seconds, minutes, hours, matching slots 20, 24 and 28.
    request.SetAveragePeriod(0, 30, 1);
    request.SetWindowStart(6 * 3600);
    request.SetWindowEnd(18 * 3600 + 1800);
    request.SetDataKinds(3);
    request.SetFirstText("1001");
    request.SetSecondText("002");
    EXPECT_EQ(std::vector<uint8_t>(request.data(), request.data() + 88), expected);
}

TEST(DataRequestTest, TextsFillingTheirFieldsStopAtTheFieldsEnd)
{
    DataRequest request;
    // The first text is 20 bytes (46 to 66) and the second 22 bytes (66 to 88). Full fields with
    // no zero byte are read to their end, not past it.
    std::memset(request.data() + DataRequest::kFirstText, 'G', 20);
    std::memset(request.data() + DataRequest::kSecondText, 'S', 22);
    EXPECT_EQ(request.FirstText(), std::string(20, 'G'));
    EXPECT_EQ(request.SecondText(), std::string(22, 'S'));
    // A 30-character text is cut to 19 characters so a zero byte fits inside the field. The next
    // check shows the second field's first byte stays 'S'.
    request.SetFirstText(std::string(30, 'x'));
    EXPECT_EQ(request.FirstText(), std::string(19, 'x'));
    EXPECT_EQ(request.U8(DataRequest::kSecondText), 'S');
}

TEST(DataRequestTest, EmptyOnlyWhileEveryByteIsZero)
{
    DataRequest request;
    EXPECT_TRUE(request.IsEmpty());
    // Byte 87, the last one, is enough to make the request non-empty.
    request.SetU8(87, 1);
    EXPECT_FALSE(request.IsEmpty());
}

}  // namespace
