/*
 * Tests ReadFunctionSetHeader, which reads a header file of tagged records into a
 * FunctionSetHeader holding a title, scaling, lookup, show set, window, channel and user unit. The
 * first test writes every record and checks each field. The second writes only older records and
 * checks the fallbacks: the record 1 title, default scaling with the fifth value taken from the
 * caller's default limit, a show set of 0 read as 8, and the window taken from record 11. A
 * missing file gives an empty title, show set 8 and no window.
 */
#include "shell/opening/FunctionSetHeader.h"

#include <gtest/gtest.h>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The text is padded with zeros, or cut, to the record's fixed width.
Bytes Text(const std::string& text, size_t width)
{
    Bytes bytes(text.begin(), text.end());
    bytes.resize(width, 0);
    return bytes;
}

TEST(FunctionSetHeaderTest, EveryRecordLaidOutByHandIsRead)
{
    TempDir dir;
    const Bytes header =
        RecordBytes()
            .Record('E', 8, Text("North Hill inflow", 60))
            .Record('E', 1, Text("older title", 30))
            .Record('E', 2, {0})
            .Record('E', 4, {3, 0, 0, 0})
            .Record('E', 3, {0xFE, 0xFF, 0xFF, 0xFF})  // -2
            .Record('E', 5, {7, 0, 0, 0})              // an integer used as a float
            .Record('E', 9, F32Bytes(2.5f))
            .Record('E', 12, F32Bytes(250.0f))
            .Record('E', 7, {'R', 'E', 'S', '1', 0, 1, 0x44})
            // Window on 06:30:15 to 18:00:00, averaging on 0 s, 15 min, 0 h.
            .Record('E', 13, {1, 15, 30, 6, 0, 0, 18, 1, 0, 0, 15, 0, 0, 0})
            .Record(6, 128, Concat({Text("Flow", 30), {2, 0}}))
            .Record(6, 130, Concat({Text("Ml/d", 30), F32Bytes(0.0864f), F32Bytes(0.0f)}))
            .Bytes();
    dir.WriteBytes("FNHILL001.00H", header);
    const FunctionSetHeader h = ReadFunctionSetHeader(dir / "FNHILL001.00H", 100.0f);
    // Record 8's title wins over record 1's, even though record 1 is written later.
    EXPECT_EQ(h.title, "North Hill inflow");
    EXPECT_EQ(h.scalingSource, 0);
    EXPECT_EQ(h.scaling.first, 3);
    EXPECT_EQ(h.scaling.second, -2);
    EXPECT_EQ(h.scaling.third, 7.0f);
    EXPECT_EQ(h.scaling.fourth, 2.5f);
    // Record 12 overrides the 100.0f default that the caller passes.
    EXPECT_EQ(h.scaling.fifth, 250.0f);
    EXPECT_EQ(h.lookupCode, "RES1");
    EXPECT_TRUE(h.lookupOn);
    // The first four bytes of record 7 give the lookup code, and its last byte gives the show set.
    EXPECT_EQ(h.showSet, 0x44);
    ASSERT_TRUE(h.window);
    EXPECT_TRUE(h.window->WindowOn());
    // The window start 06:30:15 gives 6×3600 + 30×60 + 15 = 23415 s.
    EXPECT_EQ(h.window->WindowStart(), 6 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(h.window->WindowEnd(), 18 * 3600);
    EXPECT_TRUE(h.window->AveragingOn());
    // An averaging period of 15 minutes is 900 s.
    EXPECT_EQ(h.window->AveragingPeriod(), 900);
    ASSERT_TRUE(h.channel);
    EXPECT_EQ(h.channel->Name(), "Flow");
    EXPECT_EQ(h.channel->Code(), 2);
    ASSERT_TRUE(h.userUnit);
    EXPECT_EQ(h.userUnit->Name(), "Ml/d");
    EXPECT_FLOAT_EQ(h.userUnit->Factor(), 0.0864f);
}

TEST(FunctionSetHeaderTest, OlderRecordsAndDefaultsStandInForMissingOnes)
{
    TempDir dir;
    dir.WriteBytes("FOLD001.00H", RecordBytes()
                                      .Record('E', 1, Text("older title", 30))
                                      .Record('E', 7, {0, 0, 0, 0, 0, 0, 0})  // show set 0 reads as 8
                                      // Window off, averaging on 30 s.
                                      .Record('E', 11, {0, 0, 0, 0, 0, 0, 0, 1, 30, 0, 0})
                                      .Record(6, 130, Concat({Text("", 30), F32Bytes(1.0f), F32Bytes(0.0f)}))
                                      .Bytes());
    // 120.0f is passed so the fifth scaling value can be traced to this argument.
    const FunctionSetHeader h = ReadFunctionSetHeader(dir / "FOLD001.00H", 120.0f);
    EXPECT_EQ(h.title, "older title");
    EXPECT_EQ(h.scalingSource, 1);
    EXPECT_EQ(h.scaling.first, 1);
    EXPECT_EQ(h.scaling.second, 1);
    EXPECT_EQ(h.scaling.third, 0.0f);
    EXPECT_EQ(h.scaling.fourth, 1.0f);
    EXPECT_EQ(h.scaling.fifth, 120.0f) << "the configured default scale limit";
    EXPECT_FALSE(h.lookupOn);
    EXPECT_EQ(h.showSet, 8);
    ASSERT_TRUE(h.window);
    EXPECT_FALSE(h.window->WindowOn());
    EXPECT_EQ(h.window->AveragingPeriod(), 30);
    // There is no record 128, so there is no channel.
    EXPECT_FALSE(h.channel);
    EXPECT_FALSE(h.userUnit) << "an unnamed user unit is none";

    // No file is written for this name; the reader returns defaults instead of failing.
    const FunctionSetHeader missing = ReadFunctionSetHeader(dir / "FNONE001.00H", 100.0f);
    EXPECT_TRUE(missing.title.empty());
    EXPECT_EQ(missing.showSet, 8);
    EXPECT_FALSE(missing.window);
}

}  // namespace
