/*
 * Writes sets of header, data and status files with RecordBytes into a temporary directory and
 * checks what CGraphSeries::LoadFromFiles makes of them. FileSet names the files of one set by a
 * shared stem plus a last letter (H, D, S or T), and each load goes through a fresh series, so
 * each case starts clean. OrdinaryHeader writes the records a time series needs, and FactorChannel
 * the channel record that scales counts. The tests cover conversion by sample code and sensor
 * type, timing and limit lines from the header, result codes and high-rate windows. They also
 * cover the clipping of fill records that claim more samples than a 32-bit time can reach, status
 * flags and runs, and annotations. A final test checks the loaded values bit for bit over many
 * pieces with fill runs, cut pieces and damaged pieces.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <algorithm>
#include <optional>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/SampleConversion.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Each 16-bit sample is written low byte first, as the data files hold it.
std::vector<uint8_t> I16s(std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> out;
    for (int16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}
// Writes a 32-bit value low byte first.
std::vector<uint8_t> I32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
std::vector<uint8_t> Bytes(const ByteRecord<90>& r) { return std::vector<uint8_t>(r.data(), r.data() + r.size()); }

// A factor-and-offset channel record, repaired, with a sign option.
ChannelConfig FactorChannel(int sensorType, float factor, float offset, uint8_t signOption)
{
    ChannelConfig c;
    c.SetSensorType(int8_t(sensorType));
    c.SetF32(ChannelConfig::Factor::kFactor, factor);
    c.SetF32(ChannelConfig::Factor::kOffset, offset);
    c.SetI32(ChannelConfig::Factor::kMarker, 1);
    c.SetU8(ChannelConfig::Factor::kSignOption, signOption);
    return c;
}

// 2019-06-01 00:00 in the B/0 stamp: seconds, minutes, hours, day, month, year.
const std::vector<uint8_t> kStartStamp = {0, 0, 0, 1, 6, 19};
constexpr int32_t kStart = 1559347200;

struct FileSet {
    TempDir dir;
    std::string name;  // without the last letter
    std::string dataPath;
    explicit FileSet(char letter = 'M')
        : name(std::string("R1234567/") + letter + "0001001.03"), dataPath(dir / (name + "D"))
    {
        // The site's directory must exist before any file of the set is written into it.
        std::filesystem::create_directories(dir / "R1234567");
    }

    void Header(const RecordBytes& records) const { dir.WriteBytes(name + "H", records.Bytes()); }
    void Data(int code, const std::vector<uint8_t>& payload) const
    {
        // Each data file written this way is one record of tag 0x22 under the given sample code; a
        // code that differs from the header's A/64 leaves the load without samples.
        dir.WriteBytes(name + "D", RecordBytes().Record(0x22, uint8_t(code), payload).Bytes());
    }
    void Status(const std::vector<uint8_t>& flags) const
    {
        dir.WriteBytes(name + "S", RecordBytes().Record(0x22, 4, flags).Bytes());
    }
    std::unique_ptr<CGraphSeries> Load(int& result, int expectedKind = 0, int32_t first = 0, int32_t count = -1) const
    {
        SeriesSettings settings;
        settings.texts.alarmLabels = {"Alarm A", "Alarm B", "Alarm C", "Alarm D"};
        auto series = std::make_unique<CGraphSeries>(seriesTime, settings);
        series->Channel().dataPath = dataPath;
        // expectedKind 0 asks for an ordinary series and 1 for a high-rate one; first and count
        // pick a window of samples, with a count of -1 for all of them.
        result = series->LoadFromFiles(settings, false, nullptr, expectedKind, first, count);
        return series;
    }
};

RecordBytes OrdinaryHeader(int sampleCode, std::optional<ChannelConfig> channel, uint8_t channelKind = 1)
{
    RecordBytes h;
    // A/31 carries the 900 s interval the checks expect, B/0 the start stamp, A/64 the sample code
    // and A/199 the channel kind byte.
    h.Record('A', 31, {0, 15, 0}).Record('B', 0, kStartStamp).Record('A', 64, {uint8_t(sampleCode)});
    h.Record('A', 199, {channelKind});
    if (channel) h.Record('C', 1, Bytes(*channel));
    return h;
}

}  // namespace

TEST(SeriesLoading, ConvertsEachSampleCodeAndSensorType)
{
    // The per-count scale from which the type 6 and type 5 cases build their expected values.
    const float typeSixScale = 10000000.0f * 1.2715658e-8f;
    // Counts convert as factor × count + offset (0.5 × 4 + 1 = 3), and with no channel record a
    // factor of 0.1 applies (100 gives 10); float samples pass unchanged, and sign option 3 makes
    // -2.5 positive while option 1 makes it 0. A missing channel record gives category 1 and an
    // ordinary channel kind category 2.
    struct Case {
        const char* name;
        int sampleCode;
        std::optional<ChannelConfig> channel;
        uint8_t channelKind;
        std::vector<uint8_t> data;
        uint8_t sampleKind;
        std::vector<float> values;
        int16_t categoryCode;
    } cases[] = {
        {"16-bit, no channel record: type 2 defaults, category 1", 4, std::nullopt, 0, I16s({100, -50, 7}), 0,
         {10.0f, -5.0f, 0.7f}, 1},
        {"16-bit, ordinary channel kind: category 2", 4, FactorChannel(0, 0.5f, 1.0f, 0), 1, I16s({4, 6}), 0,
         {3.0f, 4.0f}, 2},
        {"32-bit samples", 5, FactorChannel(0, 2.0f, 0.0f, 0), 1, Concat({I32(100000), I32(-3)}), 0,
         {200000.0f, -6.0f}, 2},
        {"float samples pass unchanged", 33, FactorChannel(0, 2.0f, 0.0f, 3), 1,
         Concat({F32Bytes(-2.5f), F32Bytes(1.25f)}), 3, {-2.5f, 1.25f}, 2},
        {"sign option 3 turns negative to positive", 4, FactorChannel(0, 0.1f, 0.0f, 3), 1, I16s({-25, 25}), 0,
         {2.5f, 2.5f}, 2},
        {"sign option 1 turns negative to zero", 4, FactorChannel(0, 0.1f, 0.0f, 1), 1, I16s({-25, 25}), 0,
         {0.0f, 2.5f}, 2},
        {"type 6: a zero count takes the offset, or 1", 4, FactorChannel(6, 1.0f, 0.0f, 0), 1, I16s({0, 1000}), 0,
         {typeSixScale, 1000 * typeSixScale}, 2},
        {"type 6 with an offset", 4, FactorChannel(6, 1.0f, 40.0f, 0), 1, I16s({0}), 0, {40 * typeSixScale}, 2},
        {"type 5", 4, FactorChannel(5, 2.0f, 100.0f, 0), 1, I16s({200}), 0,
         {float(2.0 * (1e7 / (100.0 * 100.0) - 1e7 / std::pow(200 * 1e7 * 1.2715658e-8, 2)))}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSet set;
        set.Header(OrdinaryHeader(c.sampleCode, c.channel, c.channelKind));
        set.Data(c.sampleCode, c.data);
        int result = -1;
        auto series = set.Load(result);
        ASSERT_EQ(result, loadedTimeSeries);
        const SeriesValues& v = series->Values();
        ASSERT_EQ(v.count, int32_t(c.values.size()));
        // The tolerance grows with the value's size, since the type 5 and 6 figures go through
        // float arithmetic.
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(v.values[i], c.values[i], 1e-4 * (1 + std::fabs(c.values[i]))) << i;
        EXPECT_EQ(series->Channel().sampleKind, c.sampleKind);
        EXPECT_EQ(series->Channel().rawCount, v.count);
        EXPECT_EQ(series->Channel().category.Code(), c.categoryCode);
        EXPECT_EQ(v.maximum, *std::max_element(v.values.begin(), v.values.end()));
        EXPECT_EQ(v.minimum, *std::min_element(v.values.begin(), v.values.end()));
    }
}

TEST(SeriesLoading, TimingChannelAndLines)
{
    FileSet set;
    ByteRecord<296> display;
    display.SetU8(276, 1);
    display.SetU8(278, 1);
    display.SetF32(280, 11.0f);
    display.SetF32(288, 33.0f);
    // A/19 and A/20 give the header gain and offset that are read back below as 1.5 and 5.
    set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0))
                   .Record('A', 19, {3, 0, 2, 0})
                   .Record('A', 20, {5, 0})
                   .Record('C', 2, std::vector<uint8_t>(display.data(), display.data() + 296)));
    set.Data(4, I16s({5, 9, 2}));
    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    const SeriesValues& v = series->Values();
    const ChannelSetup& c = series->Channel();
    EXPECT_EQ(v.baseTime, kStart);
    EXPECT_EQ(v.start, kStart + 900);
    EXPECT_EQ(v.interval, 900);
    // end is the first sample's time plus three 900 s intervals for the three samples.
    EXPECT_EQ(v.end, kStart + 900 + 3 * 900);
    EXPECT_EQ(c.rawInterval, 900);
    EXPECT_EQ(c.siteCode, "1234567");
    EXPECT_EQ(c.channelIndex, 2);
    EXPECT_EQ(c.channelKind, 1);
    EXPECT_EQ(c.origin, SeriesOrigin::loggerDataFile);
    EXPECT_TRUE(c.ReadFromLoggerChannel()) << "the header's channel kind byte does not decide it";
    EXPECT_FLOAT_EQ(c.headerGain, 1.5f);
    EXPECT_FLOAT_EQ(c.headerOffset, 5.0f);
    EXPECT_EQ(c.rawI16, (std::vector<int16_t>{5, 9, 2}));
    EXPECT_TRUE(v.status.empty()) << "every flag clear is held as no flags";
    EXPECT_TRUE(c.unitName.has_value());

    EXPECT_FLOAT_EQ(v.limitLines[0].value, 9.0f);
    EXPECT_FLOAT_EQ(v.limitLines[1].value, 2.0f);
    EXPECT_EQ(v.limitLines[0].on, 0);
    EXPECT_EQ(v.limitLines[1].on, 0);
    EXPECT_EQ(v.limitLines[3].on, 1);
    EXPECT_FLOAT_EQ(v.limitLines[3].value, 11.0f);
    EXPECT_EQ(v.limitLines[4].on, 0);
    EXPECT_EQ(v.limitLines[5].on, 1);
    EXPECT_FLOAT_EQ(v.limitLines[5].value, 33.0f);
    EXPECT_EQ(v.limitLines[3].label, "Alarm A");
    EXPECT_EQ(v.limitLines[6].label, "Alarm D");
}

TEST(SeriesLoading, ResultCodes)
{
    // Every case fails before any sample is kept, so the values stay empty whatever the result; an
    // expected kind of 2 is refused in the same way as an ask for high-rate.
    struct Case {
        const char* name;
        std::optional<RecordBytes> header;
        int dataCode;
        int expectedKind;
        int result;
    } cases[] = {
        {"no header", std::nullopt, 4, 0, loadHeaderUnusable},
        {"header without an interval", RecordBytes().Record('B', 0, kStartStamp), 4, 0, loadHeaderUnusable},
        {"no samples of the sample code", OrdinaryHeader(4, std::nullopt), 5, 0, loadNoSamples},
        {"ordinary where high-rate was expected", OrdinaryHeader(4, std::nullopt), 4, 1, loadNotHighRate},
        {"high-rate where ordinary was expected", RecordBytes().Record('A', 32, {0xE8, 0x03}).Record('B', 0, kStartStamp),
         4, 0, loadNotOrdinary},
        {"any other expected kind", OrdinaryHeader(4, std::nullopt), 4, 2, loadNotHighRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSet set;
        if (c.header) set.Header(*c.header);
        set.Data(c.dataCode, I16s({1, 2}));
        int result = -1;
        auto series = set.Load(result, c.expectedKind);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(series->Values().values.empty());
    }
}

TEST(SeriesLoading, AFillAskingForMoreThanTheLoaderMayHoldIsClippedToTheWindow)
{
    FileSet set;
    set.Header(OrdinaryHeader(4, std::nullopt));
    // One sample and then a fill record claiming 0xFFFFFFFE bytes; counting from the first sample
    // at kStart + 900, (2147483647 − 900 − 1559348100) / 900 + 1 = 653483 samples fit before
    // INT32_MAX.
    set.dir.WriteBytes("R1234567/M0001001.03D",
                       RecordBytes().Record(0x22, 4, {1, 0}).Fill(4, 0xFFFFFFFE).Bytes());
    int result = -1;
    auto series = set.Load(result);
    EXPECT_EQ(result, loadedTimeSeries);
    EXPECT_EQ(int64_t(series->Values().values.size()), (int64_t(INT32_MAX) - 900 - (kStart + 900)) / 900 + 1);
}

TEST(SeriesLoading, HighRateWindowsAreClampedToTheSamples)
{
    // The header's high-rate interval is in thousandths and the series keeps hundredths, so 1000
    // gives 100 and 5, below one hundredth, gives 1. A window from sample n > 0 moves the start 1
    // + n seconds past kStart, while a window from 0 keeps kStart.
    struct Case {
        const char* name;
        uint16_t highRateInterval;  // thousandths of a second
        int32_t first, count;
        std::vector<int16_t> raw;
        int32_t interval, startShift;
    } cases[] = {
        {"window of five from sample 10", 1000, 10, 5, {10, 11, 12, 13, 14}, 100, 1 + 10},
        {"count beyond the samples", 1000, 17, 50, {17, 18, 19}, 100, 1 + 17},
        {"first beyond the samples", 1000, 30, 5, {}, 100, 1 + 30},
        {"everything", 1000, 0, -1, {}, 100, 0},
        {"interval below a hundredth", 5, 0, 3, {0, 1, 2}, 1, 0},
    };
    // Twenty samples 0-19, each count equal to its index, so the window's contents show its first
    // sample and its count.
    std::vector<int16_t> samples;
    for (int16_t i = 0; i < 20; ++i) samples.push_back(i);
    std::vector<uint8_t> data;
    for (int16_t s : samples) data.insert(data.end(), {uint8_t(s), uint8_t(s >> 8)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSet set;
        set.Header(RecordBytes()
                       .Record('A', 32, {uint8_t(c.highRateInterval), uint8_t(c.highRateInterval >> 8)})
                       .Record('A', 33, I32(40))
                       .Record('B', 0, kStartStamp)
                       .Record('C', 1, Bytes(FactorChannel(0, 1.0f, 0.0f, 0))));
        set.Data(4, data);
        int result = -1;
        auto series = set.Load(result, 1, c.first, c.count);
        ASSERT_EQ(result, loadedHighRate);
        const SeriesValues& v = series->Values();
        EXPECT_EQ(series->Kind(), seriesHighRate);
        EXPECT_EQ(v.interval, c.interval);
        EXPECT_EQ(v.start, kStart + c.startShift);
        EXPECT_EQ(v.firstSampleHundredths, 40 + c.interval % 100);
        // An empty raw list with count -1 stands for all twenty samples; with a count given it
        // means an empty window.
        const std::vector<int16_t>& expected = c.raw.empty() && c.count < 0 ? samples : c.raw;
        EXPECT_EQ(series->Channel().rawI16, expected);
        EXPECT_EQ(v.count, int32_t(expected.size()));
    }
}

// Only 16-bit channels take a period of their samples: a 32-bit or float high-rate channel
// loads whole, and its start and flags stay with sample 0 whatever period was asked for.
TEST(SeriesLoading, AChannelLoadedWholeKeepsItsStartAndFlagsWithSampleZero)
{
    struct Case {
        const char* name;
        int code;
        std::vector<uint8_t> data;
    } cases[] = {
        {"32-bit", 5, Concat({I32(1), I32(2), I32(3), I32(4)})},
        {"float", 33, Concat({F32Bytes(1), F32Bytes(2), F32Bytes(3), F32Bytes(4)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSet set;
        set.Header(RecordBytes()
                       .Record('A', 32, {0xE8, 0x03})
                       .Record('A', 33, I32(40))
                       .Record('B', 0, kStartStamp)
                       .Record('A', 64, {uint8_t(c.code)})
                       .Record('C', 1, Bytes(FactorChannel(0, 1.0f, 0.0f, 0))));
        set.Data(c.code, c.data);
        // Flag 4 on sample 1 must stay on sample 1, though the load asks for sample 2 alone.
        set.Status(I16s({0, 4, 0, 0}));
        int result = -1;
        auto series = set.Load(result, 1, 2, 1);
        ASSERT_EQ(result, loadedHighRate);
        const SeriesValues& v = series->Values();
        EXPECT_EQ(v.values, (std::vector<float>{1, 2, 3, 4}));
        EXPECT_EQ(v.start, kStart);
        EXPECT_EQ(v.status, (std::vector<uint16_t>{0, 4, 0, 0}));
    }
}

// Flags 1 on samples 1-2 become one run in runs[0] and flag 2 on sample 4 a run in runs[1]; each
// run is then filled with the value after it, in values and raw counts alike, so 2 and 3 become 4
// and 5 becomes 6.
TEST(SeriesLoading, StatusFlagsRunsAndFill)
{
    FileSet set;
    set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0)));
    set.Data(4, I16s({1, 2, 3, 4, 5, 6}));
    set.Status(I16s({0, 1, 1, 0, 2, 0}));
    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    const SeriesValues& v = series->Values();
    EXPECT_EQ(v.status, (std::vector<uint16_t>{0, 1, 1, 0, 2, 0}));
    EXPECT_EQ(v.runs[0], (std::vector<TimeRun>{{v.start + 900, v.start + 1800}}));
    EXPECT_EQ(v.runs[1], (std::vector<TimeRun>{{v.start + 3600, v.start + 3600}}));
    EXPECT_EQ(v.values, (std::vector<float>{1, 4, 4, 4, 6, 6}));
    EXPECT_EQ(series->Channel().rawI16, (std::vector<int16_t>{1, 4, 4, 4, 6, 6}));
}

// A zero interval in A/31 counts as one second, so the first sample lies one second after the
// start stamp.
TEST(SeriesLoading, ZeroIntervalCountsAsOneSecond)
{
    FileSet set;
    set.Header(RecordBytes().Record('A', 31, {0, 0, 0}).Record('B', 0, kStartStamp));
    set.Data(4, I16s({1}));
    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    EXPECT_EQ(series->Values().interval, 1);
    EXPECT_EQ(series->Values().start, kStart + 1);
}

// A series joins a channel's records into one stream of bytes, so a 16-bit record of odd
// length lends its last byte to the first sample of the record after it.
TEST(SeriesLoading, ARecordOfOddLengthJoinsTheNextAsOneStream)
{
    FileSet set;
    set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0)));
    // The stream 10 0 20 0 7 30 0 40 0 pairs into 10 and 20, then 7 with 30 as 0x1E07, and the
    // leftover 0 with 40 as 0x2800.
    set.dir.WriteBytes(set.name + "D",
                       RecordBytes().Record(0x22, 4, {10, 0, 20, 0, 7}).Record(0x22, 4, {30, 0, 40, 0}).Bytes());
    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    EXPECT_EQ(series->Channel().rawI16, (std::vector<int16_t>{10, 20, 0x1E07, 0x2800}));
    EXPECT_EQ(series->Values().values, (std::vector<float>{10, 20, 0x1E07, 0x2800}));
}

// The annotation file, letter T, is read only when LoadFromFiles is asked to read it: G/34 gives
// the series name and G/35 switches on the zero line.
TEST(SeriesLoading, AnnotationsWhenAsked)
{
    for (bool read : {false, true}) {
        SCOPED_TRACE(read);
        FileSet set;
        set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0)));
        set.Data(4, I16s({1, 2}));
        std::vector<uint8_t> name(150, 0);
        name[0] = 'N';
        set.dir.WriteBytes("R1234567/M0001001.03T", RecordBytes().Record('G', 34, name).Record('G', 35, {1}).Bytes());
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        series->Channel().dataPath = set.dataPath;
        ASSERT_EQ(series->LoadFromFiles(SeriesSettings{}, read, nullptr, 0, 0, -1), loadedTimeSeries);
        EXPECT_EQ(series->Values().name, read ? "N" : "");
        EXPECT_EQ(series->Values().limitLines[SeriesValues::zeroLine].on, read ? 1 : 0);
    }
}

// A series takes its start from B/0 in sets of every letter, A included (the site loader
// takes A/16 there), and the header's missing periods meet the flags on that start. Without
// B/0 the start is the zero stamp.
// A channel whose flags are all clear holds none; marking a value beyond a limit line gives it
// flags again, while a series a tool made keeps holding none.
TEST(SeriesLoading, ClearFlagsAreHeldAsNoneUntilAValueLiesBeyondALine)
{
    FileSet set;
    set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0)));
    set.Data(4, I16s({5, 9, 2, 7}));
    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    SeriesValues& v = series->Values();
    ASSERT_TRUE(v.status.empty());

    v.limitLines[SeriesValues::upperLine].on = 1;
    v.limitLines[SeriesValues::upperLine].value = 8.0f;
    // The value 9 lies over the line at 8, so sample 1 gets statusBeyondLimit and a status array
    // is made for all four samples.
    series->MarkLimitExceedances();
    EXPECT_EQ(v.status, (std::vector<uint16_t>{0, statusBeyondLimit, 0, 0}));
    // Raising the line clears the mark but keeps four zero flags rather than going back to none.
    v.limitLines[SeriesValues::upperLine].value = 100.0f;
    series->MarkLimitExceedances();
    EXPECT_EQ(v.status, (std::vector<uint16_t>{0, 0, 0, 0}));

    CGraphSeries made(seriesTime, SeriesSettings{});
    made.Values().values = {1.0f, 50.0f};
    made.Values().count = 2;
    made.Values().limitLines[SeriesValues::upperLine].on = 1;
    made.Values().limitLines[SeriesValues::upperLine].value = 8.0f;
    made.MarkLimitExceedances();
    EXPECT_TRUE(made.Values().status.empty());
}

TEST(SeriesLoading, StartComesFromB0InSetsOfLetterAToo)
{
    const std::vector<uint8_t> dayBefore = {0, 0, 0, 31, 5, 19};
    // The seconds of the all-zero stamp, which a set without B/0 takes as its start.
    const int32_t zeroStamp = CTimeStampConverter().ToSeconds(LoggerTimeStamp{0, 0, 0, 0, 0, 0});
    struct Case {
        const char* name;
        bool withB0;
        int32_t baseTime;
        std::vector<uint16_t> status;
    } cases[] = {
        {"A/16 and B/0 differ", true, kStart, {1, 1, 0}},
        {"no B/0, so the missing period lies before the samples", false, zeroStamp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSet set('A');
        RecordBytes header;
        // A/16 carries a different stamp from B/0, so the base time shows which one the loader
        // took.
        header.Record('A', 31, {0, 15, 0}).Record('A', 16, dayBefore);
        if (c.withB0) header.Record('B', 0, kStartStamp);
        // A/48 holds one missing period starting at the start stamp, which the checks show
        // covering the first two samples when B/0 is present.
        header.Record('A', 48, Concat({kStartStamp, {2, 0, 0, 0}}));
        set.Header(header);
        set.Data(4, I16s({1, 2, 3}));
        int result = -1;
        auto series = set.Load(result);
        ASSERT_EQ(result, loadedTimeSeries);
        EXPECT_EQ(series->Values().baseTime, c.baseTime);
        EXPECT_EQ(series->Values().start, c.baseTime + 900);
        EXPECT_EQ(series->Values().status, c.status);
    }
}

// A data file of a few bytes whose fill record claims 117 MB of samples, and a status file whose
// fill record claims a gigabyte of flags: the load holds what the 32-bit time count from the
// start can hold, and flags for those samples only.
TEST(SeriesLoading, FillRecordsClaimingMoreThanTheWindowHoldsAreClipped)
{
    FileSet set;
    set.Header(OrdinaryHeader(4, FactorChannel(0, 1.0f, 0.0f, 0)));
    set.dir.WriteBytes(set.name + "D", RecordBytes().Record(0x22, 4, I16s({5, 6})).Fill(4, 117u << 20).Bytes());
    // The status fill claims more flags than there are held samples; only flags for held samples
    // are kept.
    set.dir.WriteBytes(set.name + "S", RecordBytes().Record(0x22, 4, I16s({0, 0})).Fill(4, 1u << 30).Bytes());
    ASSERT_LT(std::filesystem::file_size(set.dataPath), 200u);

    int result = -1;
    auto series = set.Load(result);
    ASSERT_EQ(result, loadedTimeSeries);
    const SeriesValues& v = series->Values();
    // Samples stand at the start plus 1, 2, ... quarter hours; the last one's interval ends by
    // the last second the count holds.
    const int64_t held = (int64_t(INT32_MAX) - 900 - (kStart + 900)) / 900 + 1;
    EXPECT_EQ(v.count, held);
    EXPECT_EQ(int64_t(v.values.size()), held);
    EXPECT_EQ(int64_t(v.status.size()), held);
    EXPECT_EQ(v.values[1], 6.0f);
    EXPECT_EQ(v.status[1], 0);
    // Sample 2, the first sample from the data fill run, is flagged 0x101 rather than clear.
    EXPECT_EQ(v.status[2], 0x101);
    // end lies one interval past the last held sample.
    EXPECT_EQ(v.end, kStart + 900 + 900 * held);
}

namespace {

// One record of a data piece: samples stored, or a fill run of that many samples.
struct PieceRecord {
    std::vector<double> samples;
    // A record with fillSamples above 0 is written as a fill run, and its samples are ignored.
    uint32_t fillSamples = 0;
};

// cutShort drops half the bytes of the piece's last record; badSum flips bits in its last byte
// after the sums are made.
enum class PieceDamage { none, cutShort, badSum };

struct Piece {
    std::vector<PieceRecord> records;
    PieceDamage damage = PieceDamage::none;
};

std::vector<uint8_t> SampleBytes(SampleCode code, const std::vector<double>& samples)
{
    std::vector<uint8_t> out(samples.size() * size_t(code.ElementSize()));
    for (size_t i = 0; i < samples.size(); ++i) code.Store(out.data(), int64_t(i), samples[i]);
    return out;
}

std::vector<uint8_t> PieceBytes(SampleCode code, const Piece& piece)
{
    RecordBytes records;
    for (const PieceRecord& r : piece.records) {
        // Fill records take a byte count, so the sample count is multiplied by the element size.
        if (r.fillSamples > 0) records.Fill(uint8_t(code.Code()), r.fillSamples * uint32_t(code.ElementSize()));
        else records.Record(0x22, uint8_t(code.Code()), SampleBytes(code, r.samples));
    }
    std::vector<uint8_t> bytes = records.Bytes();
    // A cut piece loses the second half of its last record; a damaged one has a byte changed
    // after its sum was made.
    if (piece.damage == PieceDamage::cutShort) bytes.resize(bytes.size() - SampleBytes(code, piece.records.back().samples).size() / 2);
    if (piece.damage == PieceDamage::badSum) bytes.back() ^= 0x5A;
    return bytes;
}

// The raw elements the reader gives, in order: fill runs as zero counts, a cut piece with the
// whole samples of its last record before the cut and nothing after it.
std::vector<uint8_t> ExpectedRaw(SampleCode code, const std::vector<Piece>& pieces)
{
    std::vector<uint8_t> raw;
    for (const Piece& piece : pieces) {
        for (const PieceRecord& record : piece.records) {
            const std::vector<uint8_t> bytes =
                record.fillSamples > 0 ? std::vector<uint8_t>(size_t(record.fillSamples) * size_t(code.ElementSize()), 0)
                                       : SampleBytes(code, record.samples);
            raw.insert(raw.end(), bytes.begin(), bytes.end());
        }
        if (piece.damage == PieceDamage::cutShort) {
            const size_t lost = SampleBytes(code, piece.records.back().samples).size() / 2;
            raw.resize(raw.size() - lost);
            // A partial element left by the cut is dropped, and later pieces are left out, since
            // the stream ends at the cut.
            raw.resize(raw.size() - raw.size() % size_t(code.ElementSize()));
            break;
        }
    }
    return raw;
}

std::vector<double> Ramp(int count, int lo, int step)
{
    std::vector<double> out;
    // Values climb from lo by step and wrap every 997, so even long runs stay within 997 counts of
    // lo.
    for (int i = 0; i < count; ++i) out.push_back(lo + (i * step) % 997);
    return out;
}

// Compares floats bit for bit, so NaN, -0 and the infinities must match exactly.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

// What a load gives, to the bit, on every sample type over pieces with fill runs, cut and
// damaged pieces: the values as converting each sample alone gives them, the raw samples, the
// flags and the range as a first-to-last walk finds it. Narrow runs of 16-bit counts take the
// converter's table and wide ones its plain path; the float channel holds NaN, infinities and
// both zeros.
TEST(SeriesLoading, ValuesStatusAndRangeToTheBitOverPiecesFillAndDamage)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    // As a float, 1e-40 is subnormal, and -0.0 and 0.0 differ only in the sign bit.
    const std::vector<double> floats = {1.5, -0.0, 0.0, nan, 3.25e7, -inf, inf, 1e-40, -2.75};
    const std::vector<double> wideI16 = {-32768, 32767, -1, 0, 1, 12345, -23456};
    // 16777217 is one more than a float holds exactly, so its conversion shows the rounding.
    const std::vector<double> wideI32 = {-2147483648.0, 2147483647.0, 16777217, -16777217, 0, 7};
    // A cut piece keeps the whole samples before the cut and ends the channel there, while a bad
    // sum in any piece loses the whole channel with loadNoSamples.
    struct Case {
        const char* name;
        int code;
        ChannelConfig channel;
        std::vector<Piece> pieces;
        int result;
    } cases[] = {
        {"16-bit narrow and wide counts, fill between, two pieces", 4, FactorChannel(0, 0.1f, 1.5f, 0),
         {{{{Ramp(4000, 100, 7)}, {{}, 300}, {wideI16}}}, {{{Ramp(50, -40, 3)}}}}, loadedTimeSeries},
        {"16-bit type 5 over a multi-record piece", 81, FactorChannel(5, 2.0f, 100.0f, 0),
         {{{{Ramp(3000, 150, 11)}, {{}, 2}, {Ramp(3, 400, 1)}}}}, loadedTimeSeries},
        {"16-bit type 6, sign option 3", 84, FactorChannel(6, 1.0f, 40.0f, 3), {{{{Ramp(2000, -300, 13)}, {wideI16}}}},
         loadedTimeSeries},
        {"16-bit sign option 1 with a negative offset", 4, FactorChannel(0, 0.25f, -3.0f, 1),
         {{{{Ramp(1000, -20, 1)}}}}, loadedTimeSeries},
        {"32-bit, fill first, the second piece cut short", 5, FactorChannel(0, 0.3f, 0.5f, 0),
         {{{{{}, 5}, {wideI32}}}, {{{Ramp(10, 5, 1)}, {Ramp(8, 1, 1)}}, PieceDamage::cutShort}, {{{Ramp(4, 9, 1)}}}},
         loadedTimeSeries},
        {"32-bit with status under tag 84", 85, FactorChannel(0, 4.0f, 0.0f, 0), {{{{wideI32}, {Ramp(300, 0, 1)}}}},
         loadedTimeSeries},
        {"float, fill between, two pieces", 33, FactorChannel(0, 2.0f, 7.0f, 3), {{{{floats}, {{}, 4}}}, {{{floats}}}},
         loadedTimeSeries},
        {"float multi-record piece", 113, FactorChannel(0, 1.0f, 0.0f, 0), {{{{floats}, {Ramp(500, 1, 1)}, {floats}}}},
         loadedTimeSeries},
        {"float starting with NaN keeps a NaN range", 33, FactorChannel(0, 1.0f, 0.0f, 0), {{{{{nan, 1, -1}}}}},
         loadedTimeSeries},
        {"16-bit, the first piece cut inside its only record", 4, FactorChannel(0, 1.0f, 0.0f, 0),
         {{{{Ramp(10, 0, 1)}}, PieceDamage::cutShort}, {{{Ramp(10, 0, 1)}}}}, loadedTimeSeries},
        {"32-bit, the only piece cut inside a sample", 5, FactorChannel(0, 1.0f, 0.0f, 0),
         {{{{Ramp(4, 0, 1)}, {Ramp(3, 7, 1)}}, PieceDamage::cutShort}}, loadedTimeSeries},
        {"16-bit, a damaged second piece loses the channel", 4, FactorChannel(0, 1.0f, 0.0f, 0),
         {{{{Ramp(10, 0, 1)}}}, {{{Ramp(10, 0, 1)}}, PieceDamage::badSum}}, loadNoSamples},
        {"float, a damaged only piece", 33, FactorChannel(0, 1.0f, 0.0f, 0), {{{{floats}}, PieceDamage::badSum}},
         loadNoSamples},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleCode code(c.code);
        FileSet set;
        set.Header(OrdinaryHeader(c.code, c.channel));
        for (size_t p = 0; p < c.pieces.size(); ++p) {
            std::string name = set.name + "D";
            // Each piece is its own data file, its name differing in the digit before the
            // extension: 1 for the first piece, 2 for the second, and so on.
            name[name.size() - 5] = char('1' + p);
            set.dir.WriteBytes(name, PieceBytes(code, c.pieces[p]));
        }
        const std::vector<uint8_t> raw = ExpectedRaw(code, c.pieces);
        // The count comes from the expected raw bytes, so fill runs and cuts enter it just as the
        // reader yields them.
        const size_t count = size_t(code.CountOfBytes(int64_t(raw.size())));
        std::vector<uint8_t> flags(count * 2);
        // Flag 4 on every fifth sample from index 3, written under the code's own status tag.
        for (size_t i = 0; i < count; ++i) flags[2 * i] = uint8_t(i % 5 == 3 ? 4 : 0);
        set.dir.WriteBytes(set.name + "S", RecordBytes().Record(0x22, uint8_t(code.StatusTag()), flags).Bytes());

        int result = -1;
        auto series = set.Load(result);
        ASSERT_EQ(result, c.result);
        if (result != loadedTimeSeries) {
            EXPECT_TRUE(series->Values().values.empty());
            continue;
        }
        const SeriesValues& v = series->Values();
        const ChannelSetup& channel = series->Channel();
        ASSERT_EQ(size_t(v.count), count);
        ASSERT_EQ(v.values.size(), count);
        EXPECT_EQ(channel.rawCount, v.count);
        EXPECT_EQ(v.end, v.start + v.interval * v.count);

        ChannelConfig config = channel.config;
        float divisor = 1.0f, offset = 0.0f;
        // Expected values come from the same scaling helper and per-sample conversion, applied to
        // one sample at a time; float codes keep the raw float.
        ComputeChannelScaling(config, divisor, offset, 0);
        float lo = 0, hi = 0;
        for (size_t i = 0; i < count; ++i) {
            const double element = code.Read(raw.data(), int64_t(i));
            const float expected = code.IsFloat() ? float(element) : ConvertRawSample(element, config, divisor, offset);
            ASSERT_EQ(Bits(v.values[i]), Bits(expected)) << "sample " << i;
            // The walk compares strictly, so a leading NaN stays as both ends: no later comparison
            // with NaN is true.
            if (i == 0) lo = hi = expected;
            else if (expected > hi) hi = expected;
            else if (expected < lo) lo = expected;
        }
        EXPECT_EQ(Bits(v.maximum), Bits(hi));
        EXPECT_EQ(Bits(v.minimum), Bits(lo));

        // 16-bit and 32-bit counts sit in their own raw arrays, while float samples are held once,
        // as the values themselves.
        switch (code.Element()) {
        case SampleElement::int16:
            ASSERT_EQ(channel.rawI16.size(), count);
            EXPECT_EQ(std::memcmp(channel.rawI16.data(), raw.data(), raw.size()), 0);
            break;
        case SampleElement::int32:
            ASSERT_EQ(channel.rawI32.size(), count);
            EXPECT_EQ(std::memcmp(channel.rawI32.data(), raw.data(), raw.size()), 0);
            break;
        case SampleElement::float32:
            ASSERT_EQ(series->RawFloats().size(), count);
            EXPECT_EQ(std::memcmp(series->RawFloats().data(), raw.data(), raw.size()), 0);
            EXPECT_EQ(series->RawFloats().data(), v.values.data()) << "a float channel holds its samples once";
            EXPECT_TRUE(channel.rawF32.empty() && channel.rawI16.empty() && channel.rawI32.empty());
            break;
        }
        // Every fifth flag from the fourth is set; a channel too short for one holds no flags.
        ASSERT_EQ(v.status.size(), count > 3 ? count : 0);
        for (size_t i = 0; i < v.status.size(); ++i) ASSERT_EQ(v.status[i], i % 5 == 3 ? 4 : 0) << "flag " << i;
    }
}
