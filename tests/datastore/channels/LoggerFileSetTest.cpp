/*
 * Tests the logger file-set code: building and parsing file names, deriving sample timing, gain,
 * offset and sample code from a parsed header, filling in missing channel and category records,
 * and writing and reading header files as tagged records. The writing tests compare the whole file
 * to a byte sequence built record by record with RecordBytes, so record order, field widths and
 * little-endian layout are all fixed by them. The reading tests feed such sequences back, check
 * each field and the order of repeated A/48 records, refuse FIFOs and devices, and read back what
 * the writer wrote.
 */
#include "datastore/channels/LoggerFileSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/FifoWatch.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }
// Copies text into a zero-filled field of width bytes, the layout the fixed-width text records use
// below.
std::vector<uint8_t> Text(const std::string& text, size_t width)
{
    std::vector<uint8_t> bytes(width, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

TEST(LoggerFileNames, FormatAndParseByPlacesFromTheEnd)
{
    // Number, piece and channel are zero-padded to 4, 3 and 2 digits; an empty directory gives the
    // bare name with no separator.
    EXPECT_EQ(FormatLoggerFileName("/site", {'A', 12, 3, 5, 'D'}), "/site/A0012003.05D");
    EXPECT_EQ(FormatLoggerFileName("", {'U', 9999, 1, 0, 'H'}), "U9999001.00H");

    // Parsing reads fixed places counted from the end of the path, so any directory or prefix,
    // with either slash, is accepted and lower-case letters pass; a name one digit short, a
    // non-digit in a number field or a missing dot fails.
    const struct { const char* path; bool ok; LoggerFileName name; } cases[] = {
        {"/data/site/A0012003.05D", true, {'A', 12, 3, 5, 'D'}},
        {"M9999001.64H", true, {'M', 9999, 1, 64, 'H'}},
        {"C:\\data\\s0001001.00s", true, {'s', 1, 1, 0, 's'}},
        {"/a/long-prefix-V0003001.01H", true, {'V', 3, 1, 1, 'H'}},
        {"A001001.05D", false, {}},
        {"/data/A12003.05D", false, {}},
        {"A00x2003.05D", false, {}},
        {"A0012003_05D", false, {}},
        {"A0012003.5xD", false, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        LoggerFileName name;
        ASSERT_EQ(ParseLoggerFileName(test.path, name), test.ok);
        if (!test.ok) continue;
        EXPECT_EQ(name.fileLetter, test.name.fileLetter);
        EXPECT_EQ(name.fileNumber, test.name.fileNumber);
        EXPECT_EQ(name.piece, test.name.piece);
        EXPECT_EQ(name.channel, test.name.channel);
        EXPECT_EQ(name.lastLetter, test.name.lastLetter);
    }
    // Only the final character changes.
    EXPECT_EQ(WithLastLetter("/d/A0001001.01D", 'S'), "/d/A0001001.01S");
}

// 13/12/2026 00:00 and 06:00 as stamps and as seconds.
const LoggerTimeStamp kMidnight{0, 0, 0, 13, 12, 26};
const LoggerTimeStamp kSixAm{0, 0, 6, 13, 12, 26};
const int32_t kMidnightSeconds = 1797120000;
// Six hours of seconds after kMidnightSeconds, matching the hour field 6 in kSixAm.
const int32_t kSixAmSeconds = kMidnightSeconds + 6 * 3600;

// Gives a header with both start records and a 900-second A/31 interval, which the timing tests
// then edit.
LoggerHeader BaseHeader()
{
    LoggerHeader header;
    header.startA16 = kMidnight;
    header.startB0 = kSixAm;
    header.intervalSeconds = 900;
    return header;
}

// Under the site rules the letters A, a, S and s take their start from A/16 and the others from
// B/0; the series rules take B/0 for every letter shown. Either way sample 1 falls one interval
// after the start.
TEST(HeaderTiming, StartComesFromA16OrB0ByTheFileLetterOrFromB0AloneByTheRules)
{
    const struct { char letter; int32_t siteStart, seriesStart; } cases[] = {
        {'A', kMidnightSeconds, kSixAmSeconds}, {'a', kMidnightSeconds, kSixAmSeconds},
        {'S', kMidnightSeconds, kSixAmSeconds}, {'s', kMidnightSeconds, kSixAmSeconds},
        {'M', kSixAmSeconds, kSixAmSeconds},    {'U', kSixAmSeconds, kSixAmSeconds},
        {'I', kSixAmSeconds, kSixAmSeconds},    {'V', kSixAmSeconds, kSixAmSeconds},
        {'m', kSixAmSeconds, kSixAmSeconds},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.letter);
        HeaderTiming timing;
        ASSERT_EQ(ComputeHeaderTiming(BaseHeader(), test.letter, kSiteLoaderTiming, false, timing), timingLoaded);
        EXPECT_EQ(timing.start, test.siteStart);
        EXPECT_EQ(timing.interval, 900);
        EXPECT_FALSE(timing.highRate);
        EXPECT_EQ(SampleTime(timing.start, timing.interval, 1), test.siteStart + 900);
        ASSERT_EQ(ComputeHeaderTiming(BaseHeader(), test.letter, kSeriesLoaderTiming, false, timing), timingLoaded);
        EXPECT_EQ(timing.start, test.seriesStart);
    }
}

// The site rules refuse a zero or too-fine interval and a missing start, where the series rules
// substitute one unit, B/0 or the zero stamp; a missing interval record is refused by both, and
// A/32 beside A/31 makes the timing high-rate.
TEST(HeaderTiming, IntervalRecordsDecideTheKindAndTheRulesWhatIsRefused)
{
    // The zero stamp, which a series takes for a missing start.
    const int32_t zeroStamp = CTimeStampConverter().ToSeconds(LoggerTimeStamp{0, 0, 0, 0, 0, 0});
    using Edit = std::function<void(LoggerHeader&)>;
    const struct {
        const char* name;
        char letter;
        TimingRules rules;
        Edit edit;
        bool highRateAsked;
        LoggerTimingResult result;
        // interval is in seconds for ordinary timing; for high-rate the A/32 value comes out
        // divided by ten, 50 giving 5 and 1000 giving 100, and 9 is refused by the site rules but
        // raised to 1 by the series rules.
        int32_t interval, highRateStart, start;
    } cases[] = {
        {"A/31 zero, site: refused", 'M', kSiteLoaderTiming, [](LoggerHeader& h) { h.intervalSeconds = 0; }, false,
         timingUnusable, 0, 0, 0},
        {"A/31 zero, series: one second", 'M', kSeriesLoaderTiming, [](LoggerHeader& h) { h.intervalSeconds = 0; },
         false, timingLoaded, 1, 0, kSixAmSeconds},
        {"no interval record, either rule", 'M', kSeriesLoaderTiming,
         [](LoggerHeader& h) { h.intervalSeconds.reset(); }, false, timingUnusable, 0, 0, 0},
        {"no start of the letter's kind, site: refused", 'A', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.startA16.reset(); }, false, timingUnusable, 0, 0, 0},
        {"no A/16 in an A set, series: B/0", 'A', kSeriesLoaderTiming, [](LoggerHeader& h) { h.startA16.reset(); },
         false, timingLoaded, 900, 0, kSixAmSeconds},
        {"no B/0, site: refused", 'M', kSiteLoaderTiming, [](LoggerHeader& h) { h.startB0.reset(); }, false,
         timingUnusable, 0, 0, 0},
        {"no B/0, series: the zero stamp", 'M', kSeriesLoaderTiming, [](LoggerHeader& h) { h.startB0.reset(); },
         false, timingLoaded, 900, 0, zeroStamp},
        {"high-rate", 'M', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.intervalSeconds.reset(); h.highRateInterval = 50; h.highRateStart = 37; }, true,
         timingLoaded, 5, 37, kSixAmSeconds},
        {"A/32 beside A/31 makes it high-rate", 'A', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.highRateInterval = 1000; }, true, timingLoaded, 100, 0, kMidnightSeconds},
        {"A/32 below a hundredth, site: refused", 'M', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.highRateInterval = 9; }, true, timingUnusable, 0, 0, 0},
        {"A/32 below a hundredth, series: one hundredth", 'M', kSeriesLoaderTiming,
         [](LoggerHeader& h) { h.highRateInterval = 9; }, true, timingLoaded, 1, 0, kSixAmSeconds},
        {"high-rate where ordinary was asked", 'M', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.highRateInterval = 50; }, false, timingNotOrdinary, 0, 0, 0},
        {"ordinary where high-rate was asked", 'M', kSeriesLoaderTiming, [](LoggerHeader&) {}, true,
         timingNotHighRate, 0, 0, 0},
        {"missing periods leave the start to the loaders", 'M', kSiteLoaderTiming,
         [](LoggerHeader& h) { h.missingPeriods = {{kSixAm, 4}}; }, false, timingLoaded, 900, 0, kSixAmSeconds},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LoggerHeader header = BaseHeader();
        test.edit(header);
        HeaderTiming timing;
        // A mismatch with what was asked is its own result: A/32 present when ordinary timing is
        // asked gives timingNotOrdinary, and its absence when high-rate is asked gives
        // timingNotHighRate.
        ASSERT_EQ(ComputeHeaderTiming(header, test.letter, test.rules, test.highRateAsked, timing), test.result);
        if (test.result != timingLoaded) continue;
        EXPECT_EQ(timing.highRate, test.highRateAsked);
        EXPECT_EQ(timing.interval, test.interval);
        EXPECT_EQ(timing.highRateStart, test.highRateStart);
        EXPECT_EQ(timing.start, test.start);
    }
}

TEST(HeaderTiming, GainOffsetAndSampleCode)
{
    using Edit = std::function<void(LoggerHeader&)>;
    // With no records gain is 1, offset 0 and sample code 4; A/19 gives numerator over
    // denominator, or the numerator alone when the denominator is 0, and the 32-bit A/65 and A/66
    // take precedence over A/19 and A/20.
    const struct { const char* name; Edit edit; float gain, offset; int code; } cases[] = {
        {"none", [](LoggerHeader&) {}, 1.0f, 0.0f, 4},
        {"A/19 without denominator", [](LoggerHeader& h) { h.gainNumerator = 3; h.gainDenominator = 0; }, 3.0f, 0.0f, 4},
        {"A/19 as a ratio", [](LoggerHeader& h) { h.gainNumerator = 1; h.gainDenominator = 10; }, 0.1f, 0.0f, 4},
        {"A/65 replaces A/19", [](LoggerHeader& h) { h.gainNumerator = 1; h.gainDenominator = 10; h.gain32 = 2.5f; },
         2.5f, 0.0f, 4},
        {"A/20", [](LoggerHeader& h) { h.offset16 = -5; h.sampleCode = 113; }, 1.0f, -5.0f, 113},
        {"A/66 replaces A/20", [](LoggerHeader& h) { h.offset16 = -5; h.offset32 = 1.25f; }, 1.0f, 1.25f, 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LoggerHeader header = BaseHeader();
        test.edit(header);
        // Both rule sets must give the same gain, offset and code.
        for (const TimingRules& rules : {kSiteLoaderTiming, kSeriesLoaderTiming}) {
            HeaderTiming timing;
            ASSERT_EQ(ComputeHeaderTiming(header, 'M', rules, false, timing), timingLoaded);
            EXPECT_FLOAT_EQ(timing.gain, test.gain);
            EXPECT_FLOAT_EQ(timing.offset, test.offset);
            EXPECT_EQ(timing.sampleCode.Code(), test.code);
        }
    }
}

TEST(LoggerChannelRecords, MissingRecordsFollowTheChannelKind)
{
    // Without a channel record both records are built from the kind: no kind, 0, 2 and 3 give
    // sensor type 2 and category code 1, while 1 and 7 give type 0 and code 2, and a supplied
    // category is replaced too, as kind 0 with code 23 shows. A supplied channel keeps its sensor
    // type, and when both are supplied the category keeps its code.
    const struct { std::optional<uint8_t> kind; bool withChannel, withCategory; int type; int16_t code; } cases[] = {
        {std::nullopt, false, false, 2, 1}, {0, false, true, 2, 1}, {2, false, false, 2, 1}, {3, false, false, 2, 1},
        {1, false, false, 0, 2}, {7, false, false, 0, 2},
        {1, true, false, 5, 2}, {3, true, false, 5, 1},  // only the category is supplied
        {1, true, true, 5, 23},                          // nothing is supplied
    };
    for (const auto& test : cases) {
        LoggerHeader header;
        header.channelKind = test.kind;
        if (test.withChannel) {
            header.channel.emplace();
            header.channel->SetSensorType(5);
            header.channel->SetU8(71, 9);  // an invalid sign option the repair clears
        }
        if (test.withCategory) {
            header.category.emplace();
            header.category->SetCode(23);
        }
        CompleteChannelRecords(header);
        SCOPED_TRACE(int(test.kind.value_or(255)));
        EXPECT_EQ(header.channel->SensorType(), test.type);
        EXPECT_EQ(header.category->Code(), test.code);
        // Every case ends with a repaired channel whose sign option reads 0, including those where
        // 9 was set above.
        EXPECT_TRUE(header.channel->IsRepaired());
        EXPECT_EQ(GetChannelSignOption(&*header.channel), 0);
    }
}

// The writing tests require this channel to serialize to exactly TypeTwoChannelBytes, so the
// type-2 defaults and the text must produce those bytes.
ChannelConfig TypeTwoChannel()
{
    ChannelConfig channel;
    SetChannelRecordDefaults(channel, 2);
    channel.SetChannelText("Inlet");
    return channel;
}

// The C/1 record of TypeTwoChannel, byte by byte.
std::vector<uint8_t> TypeTwoChannelBytes()
{
    std::vector<uint8_t> bytes(90, 0);
    bytes[0] = 1;                                   // calibration switch
    bytes[10] = 2;                                  // sensor type
    const std::vector<uint8_t> factor = F32Bytes(0.1f);
    std::copy(factor.begin(), factor.end(), bytes.begin() + 12);
    const std::string text = "Inlet";
    std::copy(text.begin(), text.end(), bytes.begin() + 20);
    bytes[62] = 1;                                  // validity marker
    return bytes;
}

// Content shared by the writing and read-back tests; 3750 seconds is 1 h 2 min 30 s, written as
// A/31 {30, 2, 1}.
LoggerHeaderContent SavedContent()
{
    LoggerHeaderContent content;
    content.comment = "Edited data";
    content.siteCode = "0012345";
    content.start = kSixAm;
    content.writtenAt = LoggerTimeStamp{30, 15, 9, 14, 12, 26};
    content.intervalSeconds = 3750;
    content.gainNumerator = 1;
    content.gainDenominator = 1;
    content.channelKind = 1;
    content.readingCount = 96;
    content.channel = TypeTwoChannel();
    content.category.SetName("Flow");
    content.category.SetCode(2);
    // Marks the last byte of the 296-byte display record, which both the layout and the read-back
    // check.
    content.display.SetU8(295, 0xEE);
    content.sampleCode = 113;
    return content;
}

TEST(LoggerHeaderWriting, OrdinarySetMatchesTheLayoutByteForByte)
{
    TempDir dir;
    LoggerHeaderContent content = SavedContent();
    content.lastSample = LoggerTimeStamp{0, 45, 9, 13, 12, 26};
    content.missingPeriod = MissingPeriodRecord{kSixAm, 4};
    ASSERT_TRUE(WriteLoggerHeader(dir / "U0001001.01H", content));

    std::vector<uint8_t> display(296, 0);
    display[295] = 0xEE;
    // Expected order: comment, site code, B/0 start, written time, interval, gain ratio, a zero
    // A/20 offset, A/16 with the same stamp as B/0, last sample, A/199 kind, four zero records,
    // reading count, channel, category, display, sample code and the missing period last. Numbers
    // are little-endian: 96 readings become {96, 0, 0, 0} and gain 1/1 becomes {1, 0, 1, 0}.
    const std::vector<uint8_t> expected = RecordBytes()
        .Record(4, 0, Text("Edited data", 41))
        .Record('A', 18, Text("0012345", 7))
        .Record('B', 0, {0, 0, 6, 13, 12, 26})
        .Record('A', 1, {30, 15, 9, 14, 12, 26})
        .Record('A', 31, {30, 2, 1})
        .Record('A', 19, {1, 0, 1, 0})
        .Record('A', 20, {0, 0})
        .Record('A', 16, {0, 0, 6, 13, 12, 26})
        .Record('A', 17, {0, 45, 9, 13, 12, 26})
        .Record('A', 199, {1})
        .Record('A', 192, Zeros(4))
        .Record('A', 193, Zeros(4))
        .Record('A', 194, Zeros(4))
        .Record('A', 195, Zeros(1))
        .Record('A', 0, {96, 0, 0, 0})
        .Record('C', 1, TypeTwoChannelBytes())
        .Record(6, 128, Concat({Text("Flow", 30), {2, 0}}))
        .Record('C', 2, display)
        .Record('A', 64, {113})
        .Record('A', 48, {0, 0, 6, 13, 12, 26, 4, 0, 0, 0})
        .Bytes();
    EXPECT_EQ(dir.ReadBytes("U0001001.01H"), expected);
}

// With highRate set, A/32 takes A/31's place and A/33 holds the 32-bit start at the end, so
// 0x01020304 is written {4, 3, 2, 1}; without lastSample and missingPeriod no A/17 or A/48 is
// written.
TEST(LoggerHeaderWriting, HighRateSetWritesA32AndA33InsteadOfA31)
{
    TempDir dir;
    LoggerHeaderContent content = SavedContent();
    content.highRate = true;
    content.highRateInterval = 100;
    content.highRateStart = 0x01020304;
    ASSERT_TRUE(WriteLoggerHeader(dir / "U0002001.01H", content));

    std::vector<uint8_t> display(296, 0);
    display[295] = 0xEE;
    const std::vector<uint8_t> expected = RecordBytes()
        .Record(4, 0, Text("Edited data", 41))
        .Record('A', 18, Text("0012345", 7))
        .Record('B', 0, {0, 0, 6, 13, 12, 26})
        .Record('A', 1, {30, 15, 9, 14, 12, 26})
        .Record('A', 32, {100, 0})
        .Record('A', 19, {1, 0, 1, 0})
        .Record('A', 20, {0, 0})
        .Record('A', 16, {0, 0, 6, 13, 12, 26})
        .Record('A', 199, {1})
        .Record('A', 192, Zeros(4))
        .Record('A', 193, Zeros(4))
        .Record('A', 194, Zeros(4))
        .Record('A', 195, Zeros(1))
        .Record('A', 0, {96, 0, 0, 0})
        .Record('C', 1, TypeTwoChannelBytes())
        .Record(6, 128, Concat({Text("Flow", 30), {2, 0}}))
        .Record('C', 2, display)
        .Record('A', 64, {113})
        .Record('A', 33, {4, 3, 2, 1})
        .Bytes();
    EXPECT_EQ(dir.ReadBytes("U0002001.01H"), expected);
}

TEST(LoggerHeaderWriting, RefusesAnIntervalA31CannotHold)
{
    TempDir dir;
    LoggerHeaderContent content = SavedContent();
    // A/31 holds hours in one byte, so 256 hours cannot be written and the write fails.
    content.intervalSeconds = 256 * 3600;
    EXPECT_FALSE(WriteLoggerHeader(dir / "U0003001.01H", content));
}

TEST(LoggerHeaderReading, TakesEveryRecordAndThePeriodsInFileOrder)
{
    TempDir dir;
    // Records come in a different order from the writer's, and A/48 appears twice with a third too
    // short, so reading must find fields by tag and keep the periods in file order.
    dir.WriteBytes("A0007001.03H", RecordBytes()
        .Record('A', 0, {0x10, 0x27, 0, 0})
        .Record('A', 16, {0, 0, 0, 13, 12, 26})
        .Record('A', 48, {0, 30, 6, 13, 12, 26, 3, 0, 0, 0})
        .Record('A', 31, {30, 2, 1})
        .Record('A', 18, Text("ABCDEFG", 7))
        .Record('A', 19, {1, 0, 10, 0})
        .Record('A', 20, {0xFB, 0xFF})
        .Record('A', 65, F32Bytes(2.5f))
        .Record('A', 64, {5})
        .Record('A', 199, {3})
        .Record('C', 1, TypeTwoChannelBytes())
        .Record(6, 128, Concat({Text("Pressure", 30), {1, 0}}))
        .Record(4, 0, Text("note", 41))
        .Record('A', 48, {0, 0, 6, 13, 12, 26, 2, 0, 0, 0})
        .Record('A', 48, {0, 0, 7, 13, 12, 26})  // too short: ignored
        .Bytes());
    LoggerHeader header;
    ASSERT_TRUE(ReadLoggerHeader(dir / "A0007001.03H", header));
    // 0x10 0x27 read little-endian is 0x2710, which is 10000; A/20's 0xFB 0xFF is likewise -5.
    EXPECT_EQ(header.readingCount, 10000);
    EXPECT_EQ(header.intervalSeconds, 3750);
    EXPECT_EQ(header.siteCode, "ABCDEFG");
    EXPECT_EQ(header.gainNumerator, 1);
    EXPECT_EQ(header.gainDenominator, 10);
    EXPECT_EQ(header.offset16, -5);
    // A/65 is kept beside A/19, both stored as read; the timing step decides which applies.
    EXPECT_EQ(header.gain32, 2.5f);
    EXPECT_EQ(header.sampleCode, 5);
    EXPECT_EQ(header.channelKind, 3);
    // Absent records stay empty optionals rather than taking defaults.
    EXPECT_FALSE(header.startB0.has_value());
    EXPECT_FALSE(header.highRateInterval.has_value());
    ASSERT_TRUE(header.channel.has_value());
    EXPECT_EQ(header.channel->ChannelText(), "Inlet");
    EXPECT_EQ(header.category->Code(), 1);
    EXPECT_EQ(header.comment, "note");
    ASSERT_EQ(header.missingPeriods.size(), 2u);
    EXPECT_EQ(header.missingPeriods[0].count, 3u);
    EXPECT_EQ(header.missingPeriods[1].count, 2u);

    HeaderTiming timing;
    // Letter A under the site rules needs only A/16, so the missing B/0 does not matter here.
    ASSERT_EQ(ComputeHeaderTiming(header, 'A', kSiteLoaderTiming, false, timing), timingLoaded);
    EXPECT_EQ(timing.start, kMidnightSeconds);
    EXPECT_EQ(timing.interval, 3750);
    // A name with no file behind it reads as false.
    EXPECT_FALSE(ReadLoggerHeader(dir / "A0008001.03H", header));
}

// A FIFO or a device at a header's name, as the transducer editing and the header display
// read it, is no header: the read neither waits on the FIFO nor takes the device's bytes.
TEST(LoggerHeaderReading, AFifoOrADeviceInPlaceOfTheHeaderIsNoHeader)
{
    TempDir dir;
    ASSERT_TRUE(MakeFifo(dir / "A0007001.01H"));
    std::filesystem::create_symlink("/dev/zero", dir / "A0007001.02H");
    std::filesystem::create_symlink("/dev/null", dir / "A0007001.03H");
    // The watch is set up before the reads so it can tell whether any of them opened the FIFO;
    // opening a FIFO for reading with no writer blocks.
    FifoWatch watch({dir / "A0007001.01H"});
    for (const char* name : {"A0007001.01H", "A0007001.02H", "A0007001.03H"}) {
        LoggerHeader header;
        EXPECT_FALSE(ReadLoggerHeader(dir / name, header)) << name;
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the header read waited on the FIFO";
}

TEST(LoggerHeaderReading, WhatTheWriterWroteReadsBack)
{
    TempDir dir;
    LoggerHeaderContent content = SavedContent();
    content.missingPeriod = MissingPeriodRecord{kSixAm, 4};
    ASSERT_TRUE(WriteLoggerHeader(dir / "U0001001.01H", content));
    LoggerHeader header;
    // Checks a sample of fields, including the whole channel record and the display byte set in
    // SavedContent.
    ASSERT_TRUE(ReadLoggerHeader(dir / "U0001001.01H", header));
    EXPECT_EQ(header.intervalSeconds, 3750);
    EXPECT_EQ(header.display->U8(295), 0xEE);
    EXPECT_EQ(*header.channel, content.channel);
    ASSERT_EQ(header.missingPeriods.size(), 1u);
    EXPECT_EQ(header.missingPeriods[0].count, 4u);
}

}  // namespace
