/*
 * Tests CSiteDataLoader, which reads a site's logger file sets (a header, a data file and an
 * optional flag file under R<first four digits>___/R<code>) and builds one series on a fixed grid.
 * The loaded series is added into or subtracted from caller arrays, depending on the key's
 * operation. Fixture helpers write sets either through the library's writers (WriteSet) or byte by
 * byte (WriteHandSet). They then drive BuildZoneSeries, ReadChannelHeader or LoadPeriodData and
 * compare values, statuses, gaps and supplied counts against grids worked out by hand. Most grids
 * step 900 seconds from kStart, and the channels divide raw counts by ten, so Ramp(n, 10) loads as
 * 1, 2, 3 and so on. Tests that must see file times change sleep past the coarsest file time step.
 */
#include "datastore/loading/SiteDataLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "datastore/locations/LocationRecord.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/RecordFile.h"
#include "datastore/channels/SampleConversion.h"
#include "datastore/time/TimeStamp.h"
#include "support/LocationDbBytes.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Grid step in seconds, fifteen minutes, matching HandSet's default intervalMinutes; every
// expected gap bound and window end is a multiple of it away from kStart.
constexpr int32_t kQuarter = 900;
// Origin of every grid; the period tests set their today fields so that counting whole days from
// it lands on the sets they wrote.
const int32_t kStart = DateToSeconds(25, 6, 1);
// Site code of most sets; its first four digits name the parent folder, so SiteFolder and
// WriteHandSet both end in R1001___/R1001001.
const char* const kSite = "1001001";

// Converts grid seconds into the logger's own stamp through CTimeStampConverter; the seconds are
// narrowed to 32 bits first, so callers pass values near kStart.
LoggerTimeStamp Stamp(int64_t seconds)
{
    LoggerTimeStamp stamp;
    CTimeStampConverter().FromSeconds(int32_t(seconds), stamp);
    return stamp;
}

// One channel of a logger file set: pressure, sensor type 2 with factor 0.1 (value = raw / 10).
struct SetLayout {
    // File letter; A and M differ in which header record gives the start, as the A/16 and B/0
    // tests show.
    char letter = 'A';
    // File number; the set with the higher number is the newer one, whose valid samples win where
    // sets overlap.
    int number = 1;
    int channel = 1;
    int32_t start = kStart;
    // Seconds between raw samples; below kQuarter the set is averaged onto the grid.
    int32_t interval = kQuarter;
    // Raw counts written to the D file; with the factor 0.1, a count of 10 loads as 1.0.
    std::vector<int16_t> raw;
    std::optional<int32_t> readingCount;            // default: raw.size()
    // Becomes a header missing period starting at start + first * interval, e.g. {2, 2} at 900
    // seconds covers the set's third and fourth samples.
    std::optional<std::pair<int64_t, uint32_t>> missing;  // first sample index, count
    // One word per sample, written to an S file only when not empty; a word of 0x0002 makes the
    // sample load as flagged.
    std::vector<uint16_t> flags;
    // Category code written to the header; the loader reports it back and picks the fill rule by
    // it.
    int16_t category = 1;
    uint8_t signOption = signNone;
    // Channel offset added after the division, so a count of 0 with offset 2.5 loads as 2.5.
    float offset = 0.0f;
    int leadingFill = 0;  // the first samples of raw stand as a fill record
};

// A set laid out byte by byte: header records, then one data record of the sample code.
// The channel is sensor type 2 with factor 0.1 (value = raw / 10); pressure, category 1.
struct HandSet {
    // The folder is built from this code, so a second site needs nothing else changed.
    std::string site = kSite;
    char letter = 'A';
    int number = 1;
    // Stamp written to header record A/16, where letter A sets take their start.
    int32_t a16 = kStart;
    // Stamp for record B/0; nullopt leaves the record out, which letter A sets tolerate and M sets
    // refuse.
    std::optional<int32_t> b0 = kStart;
    // Written as byte 1 of record A/31; zero makes ReadChannelHeader refuse the set.
    uint8_t intervalMinutes = 15;
    // Written both to record A/64 and as the sub-type of every data record, so the two always
    // agree.
    int code = 4;
    // Bytes of the first data record, taken as they are, so an odd length can be laid out.
    std::vector<uint8_t> data;
    std::vector<uint8_t> secondRecord;  // a second data record when not empty
    // Stored in record A/0; it may claim more samples than the data hold, which the damaged-piece
    // test uses.
    int32_t readingCount = 0;
};

// Six bytes of a logger stamp, as header records A/16 and B/0 hold them.
std::vector<uint8_t> StampBytes(int32_t seconds)
{
    uint8_t bytes[6];
    Stamp(seconds).ToBytes(bytes);
    return std::vector<uint8_t>(bytes, bytes + 6);
}

// Little-endian 16-bit values, low byte first: 300 gives 0x2C then 0x01.
std::vector<uint8_t> I16Bytes(std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> out;
    for (int16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}

// Little-endian 32-bit values, shifting out one byte at a time, so -3 gives FD FF FF FF.
std::vector<uint8_t> I32Bytes(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return out;
}

// Concatenates each float's F32Bytes in the order given.
std::vector<uint8_t> F32s(std::initializer_list<float> values)
{
    std::vector<uint8_t> out;
    for (float v : values) {
        const std::vector<uint8_t> bytes = F32Bytes(v);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// C/1 of a type-2 channel with factor 0.1, as SetChannelRecordDefaults makes it.
std::vector<uint8_t> TypeTwoChannelBytes()
{
    // Ninety bytes of zero except the fields set below; the factor fills bytes 12 to 15.
    std::vector<uint8_t> bytes(90, 0);
    bytes[0] = 1;   // calibration switch
    bytes[10] = 2;  // sensor type
    const std::vector<uint8_t> factor = F32Bytes(0.1f);
    std::copy(factor.begin(), factor.end(), bytes.begin() + 12);
    bytes[62] = 1;  // validity marker
    return bytes;
}

// Fixture with a data folder and a units folder; helpers write sets into the first and rule files
// into the second, and each Load call builds its own loader.
class SiteDataLoaderTest : public ::testing::Test {
protected:
    std::string SiteFolder() const { return data.path() + "/R1001___/R1001001"; }

    // Writes the header through WriteLoggerHeader and the samples through WritePieces, then
    // returns the header path; the D and S paths differ from it only in the last letter. A failed
    // write counts as a test failure, but the path is still returned.
    std::string WriteSet(const SetLayout& layout)
    {
        std::filesystem::create_directories(SiteFolder());
        const std::string header =
            FormatLoggerFileName(SiteFolder(), LoggerFileName{layout.letter, layout.number, 1, layout.channel, 'H'});
        LoggerHeaderContent content;
        content.siteCode = kSite;
        content.start = Stamp(layout.start);
        content.writtenAt = content.start;
        content.intervalSeconds = layout.interval;
        // A count larger than raw.size() lets a test make the header claim more samples than the
        // data hold.
        content.readingCount = layout.readingCount.value_or(int32_t(layout.raw.size()));
        // The type-2 defaults give the factor 0.1 that the layouts rely on; the sign option and
        // offset are then written over those defaults.
        SetChannelRecordDefaults(content.channel, 2);
        content.channel.SetU8(content.channel.SignOptionOffset(), layout.signOption);
        content.channel.SetF32(ChannelConfig::Factor::kOffset, layout.offset);
        content.category.SetName("Pressure");
        content.category.SetCode(layout.category);
        if (layout.missing) {
            // Example: start kStart, interval 900 and missing {2, 2} give a period from kStart +
            // 1800 over two samples.
            content.missingPeriod =
                MissingPeriodRecord{Stamp(layout.start + layout.missing->first * layout.interval), layout.missing->second};
        }
        EXPECT_TRUE(WriteLoggerHeader(header, content));
        CRecordFile files;
        // Code 4 is the 16-bit sample code also used by HandSet, and 2 is the bytes per sample;
        // leadingFill turns that many leading samples into a fill record.
        EXPECT_TRUE(files.WritePieces(WithLastLetter(header, 'D'), 4, layout.raw.data(), 2, int(layout.raw.size()),
                                      layout.leadingFill));
        if (!layout.flags.empty()) {
            // Flags are written with no fill record.
            EXPECT_TRUE(
                files.WritePieces(WithLastLetter(header, 'S'), 4, layout.flags.data(), 2, int(layout.flags.size()), 0));
        }
        return header;
    }

    // A user category file whose fill rule fills missing samples with a value.
    std::string UnitsWithFillRule(int16_t category, float value)
    {
        // A seventy-byte rule record: a 16-bit 1 at the front, the fill value as a float from byte
        // 2, and zeros after it.
        uint8_t rule[70] = {};
        le::PutI16(rule, 1);
        le::PutF32(rule + 2, value);
        char name[32];
        // One file per category, so several categories can hold rules side by side; category 7 is
        // written as S0007001.SOR.
        std::snprintf(name, sizeof name, "/S%04d001.SOR", category);
        EXPECT_TRUE(CRecordFile().WriteRecord(units.path() + name, 6, 131, rule, 1, sizeof rule, true));
        // Only this path goes into settings.unitsFilePath; the rule files lie beside it in the
        // same folder.
        return units.path() + "/units.ltr";
    }

    // Key for kSite; as the tests show, operation 0 adds the loaded series into the output and 1
    // subtracts it.
    FunctionMember Key(uint8_t operation = 0, uint8_t channelIndex = 0) const
    {
        FunctionMember key;
        key.SetOperation(operation);
        key.SetCode(kSite);
        key.SetChannel(channelIndex);
        return key;
    }

    // What one BuildZoneSeries call leaves: both arrays, the gap list, the count it returned and
    // the interval it may rewrite.
    struct Loaded {
        std::vector<float> values;
        std::vector<uint16_t> status;
        GapList gaps;
        // BuildZoneSeries' return: the grid samples from the first one a file supplied to the end,
        // as the fill rule test works out (8 - 2 = 6).
        int64_t supplied = 0;
        // In, the grid step asked for; out, the step used. When the step asked for is not
        // positive, the step used is the first file's interval.
        int32_t interval = 0;
    };

    // Builds a fresh loader on every call, so nothing carries over between loads unless a test
    // shares one through LoadWith.
    Loaded Load(int64_t n, int32_t e = kQuarter, const SiteLoaderSettings& settings = {}, int32_t b = kStart,
                uint8_t operation = 0)
    {
        CSiteDataLoader loader(kDataKindA, settings);
        return LoadWith(loader, n, e, b, operation);
    }

    // Joined into zero values and clear status, or, with a fresh output, into arrays whose
    // leftovers (a NaN and a status of no meaning, or clear status where the output says so)
    // the load must write over throughout.
    Loaded LoadWith(CSiteDataLoader& loader, int64_t n, int32_t e, int32_t b, uint8_t operation,
                    LoadOutput output = LoadOutput::held)
    {
        Loaded out;
        const bool fresh = output != LoadOutput::held;
        out.values.assign(size_t(n), fresh ? std::bit_cast<float>(0x7fc12345u) : 0.0f);
        out.status.assign(size_t(n), output == LoadOutput::fresh ? 0x4321 : 0);
        UnitCategoryRecord category;
        FlowFigureAccumulators accumulators;
        out.interval = e;
        // A non-positive e asks the loader to take the file's own interval; the window end still
        // needs a step, so it is computed with kQuarter.
        const int32_t step = e > 0 ? e : kQuarter;
        // The last grid sample sits at b + (n - 1) * step; with n = 18 from kStart, that is kStart
        // + 17 * 900.
        out.supplied = loader.BuildZoneSeries(n, out.values.data(), Key(operation), data.path(), nullptr, b,
                                              b + int32_t(n - 1) * step, out.interval, category, false,
                                              accumulators, &out.gaps, out.status.data(), output);
        return out;
    }

    // Counts first, first + 10 and so on; with the factor 0.1, Ramp(4, 10) loads as 1 to 4 and
    // Ramp(6, 200) as 20 to 25.
    static std::vector<int16_t> Ramp(int count, int16_t first)
    {
        std::vector<int16_t> raw(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) raw[size_t(i)] = int16_t(first + 10 * i);
        return raw;
    }

    // A set laid out byte by byte in a site's folder; returns the header's path.
    std::string WriteHandSet(const HandSet& set)
    {
        // Same folder rule as SiteFolder, taken from set.site: site 1001002 goes to
        // R1001___/R1001002.
        const std::string folder = "R" + set.site.substr(0, 4) + "___/R" + set.site;
        std::filesystem::create_directories(data / folder);
        char name[16];
        // Header and data share the stem, e.g. A0001001.01 followed by H or D; the damaged-piece
        // test writes A0001002.01D beside it.
        std::snprintf(name, sizeof name, "/%c%04d001.01", set.letter, set.number);
        RecordBytes header;
        // Records go in this order: start stamps, interval, count, sample code, channel C/1, and
        // category 6/128 (the name padded to 30 bytes, then a 16-bit category code of 1).
        header.Record('A', 16, StampBytes(set.a16));
        if (set.b0) header.Record('B', 0, StampBytes(*set.b0));
        header.Record('A', 31, {0, set.intervalMinutes, 0})
            .Record('A', 0, I32Bytes({set.readingCount}))
            .Record('A', 64, {uint8_t(set.code)})
            .Record('C', 1, TypeTwoChannelBytes())
            .Record(6, 128, Concat({recordbytes::Text("Pressure", 30), {1, 0}}));
        data.WriteBytes(folder + name + "H", header.Bytes());
        RecordBytes pieceBytes;
        // Data records have type 0x22 and the sample code as sub-type; a second record follows
        // only when secondRecord is given.
        pieceBytes.Record(0x22, uint8_t(set.code), set.data);
        if (!set.secondRecord.empty()) pieceBytes.Record(0x22, uint8_t(set.code), set.secondRecord);
        data.WriteBytes(folder + name + "D", pieceBytes.Bytes());
        // Returned as a full path so it can go straight to ReadChannelHeader.
        return data / (folder + name + "H");
    }

    // Loads a key of a site onto the grid from kStart, into the output as it stands.
    int64_t LoadKey(const std::string& site, uint8_t operation, std::vector<float>& values,
                    std::vector<uint16_t>& status, CSiteDataLoader& loader)
    {
        FunctionMember key = Key(operation);
        key.SetCode(site);
        UnitCategoryRecord category;
        FlowFigureAccumulators accumulators;
        // Fixed at kQuarter; the loader may rewrite it, but LoadKey drops the result.
        int32_t e = kQuarter;
        const int64_t n = int64_t(values.size());
        return loader.BuildZoneSeries(n, values.data(), key, data.path(), nullptr, kStart,
                                      kStart + int32_t(n - 1) * kQuarter, e, category, false, accumulators, nullptr,
                                      status.data());
    }

    // Data root for site folders, location databases and the LOOKUP folder.
    TempDir data;
    // Root for the fill rule files that UnitsWithFillRule writes.
    TempDir units;
};

// Set 1 holds samples 0-7 (one flagged bad), set 2 starts four samples after set 1 ends and has a
// recorded missing period over its samples 2 and 3.
TEST_F(SiteDataLoaderTest, GapsLandOnExactlyTheSamplesTheyCover)
{
    SetLayout first;
    first.raw = Ramp(8, 10);  // 1.0 ... 8.0
    first.flags = std::vector<uint16_t>(8, 0);
    first.flags[5] = 0x0002;
    WriteSet(first);
    SetLayout second;
    second.number = 2;
    second.start = kStart + 12 * kQuarter;
    second.raw = Ramp(6, 200);  // 20.0 ... 25.0
    second.missing = std::make_pair(int64_t(2), uint32_t(2));
    WriteSet(second);

    // Eighteen samples run exactly to the second set's last sample, grid 17.
    const Loaded got = Load(18);
    const uint16_t M = kStatusMissing, F = kStatusFlagged;
    // Sample 5 is flagged by its flag word; 8 to 11 lie between the sets (set 1 ends at 7, set 2
    // starts at 12); 14 and 15 are set 2's samples 2 and 3.
    EXPECT_EQ(got.status, (std::vector<uint16_t>{0, 0, 0, 0, 0, F, 0, 0, M, M, M, M, 0, 0, M, M, 0, 0}));
    // Missing and flagged samples take the next valid value in time.
    EXPECT_EQ(got.values, (std::vector<float>{1, 2, 3, 4, 5, 7, 7, 8, 20, 20, 20, 20, 20, 21, 24, 24, 24, 25}));
    // The first sample is supplied, so the whole window of 18 counts.
    EXPECT_EQ(got.supplied, 18);
    ASSERT_EQ(got.gaps.size(), 3u);
    // Gap ends are exclusive: the gap over samples 8 to 11 ends at sample 12's time, and a flagged
    // sample makes a gap of kind kGapMissing too.
    const std::vector<std::pair<int, int>> spans{{5, 6}, {8, 12}, {14, 16}};
    for (size_t k = 0; k < spans.size(); ++k) {
        EXPECT_EQ(got.gaps[k].start, kStart + spans[k].first * kQuarter) << k;
        EXPECT_EQ(got.gaps[k].end, kStart + spans[k].second * kQuarter) << k;
        EXPECT_EQ(got.gaps[k].siteCode, kSite);
        EXPECT_EQ(got.gaps[k].kind, kGapMissing);
    }
}

TEST_F(SiteDataLoaderTest, OlderSetSuppliesWhatTheNewerOneLacks)
{
    SetLayout older;
    older.raw = Ramp(10, 10);
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    // The newer set covers grid 4 to 13 and overlaps the older one's 4 to 9.
    newer.start = kStart + 4 * kQuarter;
    newer.raw = Ramp(10, 500);
    newer.missing = std::make_pair(int64_t(0), uint32_t(3));  // at its start: passed over
    newer.flags = std::vector<uint16_t>(10, 0);
    newer.flags[4] = 0x0002;  // sample 8 of the grid
    WriteSet(newer);

    const Loaded got = Load(14);
    EXPECT_EQ(got.status, std::vector<uint16_t>(14, 0));
    // Grid 4 to 6 keep the older 5 to 7, because the newer set's leading missing samples are
    // passed over; grid 7 takes the newer 53. The flagged grid 8 falls back to the older 9, and
    // from grid 9 the newer 55 to 59 follow. No status is set, since the older set covers every
    // hole in the newer one.
    EXPECT_EQ(got.values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 53, 9, 55, 56, 57, 58, 59}));
}

// A loader serves the loads of a request one after another: what one load left in its working
// statuses (every sample missing, here) never decides what the next one takes, whether the
// next is a sum whose sets overlap or a join where every sample loads.
TEST_F(SiteDataLoaderTest, ALoadTakesNothingFromTheStatusesOfTheLoadBefore)
{
    SetLayout older;
    older.raw = Ramp(64, 10);
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    // The newer set covers grid 32 to 95, so from grid 32 on it hides the older set.
    newer.start = kStart + 32 * kQuarter;
    newer.raw = Ramp(64, 2000);
    WriteSet(newer);

    CSiteDataLoader loader(kDataKindA);
    const auto load = [&](int32_t b, int64_t n, uint8_t operation) { return LoadWith(loader, n, kQuarter, b, operation); };
    const auto leaveEveryStatusMissing = [&] {
        // This window ends 101 steps before kStart and finds no file, so every working status is
        // left missing.
        const Loaded none = load(kStart - 300 * kQuarter, 200, 0);
        ASSERT_EQ(none.supplied, 0);
    };

    leaveEveryStatusMissing();
    const Loaded sum = load(kStart, 96, 0);
    EXPECT_EQ(sum.status, std::vector<uint16_t>(96, 0));
    for (size_t i = 0; i < 96; ++i) {
        // Below grid 32 the older counts load, from 32 the newer ones, each divided by ten.
        const float want = i < 32 ? float(older.raw[i]) / 10 : float(newer.raw[i - 32]) / 10;
        ASSERT_FLOAT_EQ(sum.values[i], want) << i;
    }

    leaveEveryStatusMissing();
    // Grid 64 to 95 holds only the newer set's samples 32 to 63; operation 1 subtracts them from
    // zeros.
    const Loaded difference = load(kStart + 64 * kQuarter, 32, 1);
    EXPECT_EQ(difference.status, std::vector<uint16_t>(32, 0));
    for (size_t i = 0; i < 32; ++i) ASSERT_FLOAT_EQ(difference.values[i], -float(newer.raw[i + 32]) / 10) << i;
}

// Elements a fill record stands for load as a count of zero, whether added into a sum or
// joined; the channel's offset makes that value differ from nothing written.
TEST_F(SiteDataLoaderTest, ElementsOfAFillRecordLoadAsAZeroCount)
{
    SetLayout set;
    set.raw = Ramp(8, 10);
    set.leadingFill = 3;
    set.offset = 2.5f;
    WriteSet(set);
    std::vector<float> want;
    // The first three elements load as count 0, giving 0 + 2.5; the rest load as raw / 10 + 2.5,
    // e.g. 4.0 + 2.5 = 6.5 at sample 3.
    for (int i = 0; i < 8; ++i) want.push_back((i < 3 ? 0.0f : float(set.raw[size_t(i)]) / 10) + 2.5f);

    const Loaded sum = Load(8);
    // Operation 1 subtracts from zeros, so each value is the sum's value negated.
    const Loaded difference = Load(8, kQuarter, {}, kStart, 1);
    EXPECT_EQ(sum.status, std::vector<uint16_t>(8, 0));
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(sum.values[i], want[i]) << i;
        EXPECT_FLOAT_EQ(difference.values[i], -want[i]) << i;
    }
}

// Counts that keep to a narrow range are converted once per distinct count; each loaded value
// must still be what its count gives alone, also where a newer set supplied part of the grid.
TEST_F(SiteDataLoaderTest, EveryLoadedCountConvertsAsItWouldAlone)
{
    struct Case {
        const char* name;
        int16_t first;
        int step;
        int spread;
        uint8_t signOption;
    };
    // The narrow cases keep to 9 or 90 distinct counts, which the loader may convert once per
    // count; the wide case spreads over 20000. The third case sends negative counts through
    // signNegativeToZero.
    for (const Case& c : {Case{"narrow range", -40, 7, 9, signNone}, Case{"wide range", -3000, 37, 20000, signNone},
                          Case{"narrow range, negatives to zero", -40, 7, 90, signNegativeToZero}}) {
        // Each case starts from an empty site folder, so no set of the case before remains.
        std::filesystem::remove_all(SiteFolder());
        std::vector<std::vector<int16_t>> raws;
        std::string header;
        for (int number : {1, 2}) {
            SetLayout set;
            set.number = number;
            // Set 2 starts at grid 200 and hides set 1's samples 200 to 399.
            set.start = kStart + (number - 1) * 200 * kQuarter;
            set.signOption = c.signOption;
            // The file number is added so the two sets hold different counts at the same index.
            for (int i = 0; i < 400; ++i) set.raw.push_back(int16_t(c.first + (i * c.step + number) % c.spread));
            header = WriteSet(set);
            raws.push_back(set.raw);
        }
        ChannelHeader channel;
        CSiteDataLoader reader(kDataKindA);
        // The header read here supplies the config that the expected values are converted with;
        // the checks that it is repaired and holds the written sign option come first.
        ASSERT_EQ(reader.ReadChannelHeader(header, channel, false), 0) << c.name;
        ASSERT_TRUE(channel.config.IsRepaired()) << c.name;
        ASSERT_EQ(GetChannelSignOption(&channel.config), c.signOption) << c.name;
        float divisor = 1.0f, offset = 0.0f;
        ComputeChannelScaling(channel.config, divisor, offset, 0);

        const Loaded got = Load(600);
        ASSERT_EQ(got.status, std::vector<uint16_t>(600, 0)) << c.name;
        for (size_t j = 0; j < 600; ++j) {
            const int16_t raw = j < 200 ? raws[0][j] : raws[1][j - 200];
            // Exact equality: sharing conversions between counts must not change a single bit.
            ASSERT_EQ(got.values[j], ConvertRawSample(raw, channel.config, divisor, offset)) << c.name << " " << j;
        }
    }
}

// Sets of one channel converted alike share what the load worked out for their counts; a set
// converted otherwise (another sign option, an offset of -0) gets values of its own, added or
// written.
TEST_F(SiteDataLoaderTest, EachSetConvertsByItsOwnScalingWithinOneLoad)
{
    const struct {
        uint8_t signOption;
        float offset;
    } sets[] = {{signNone, 0.0f}, {signNone, 0.0f}, {signNegativeToZero, 0.0f}, {signNone, -0.0f}, {signNone, 0.0f}};
    std::vector<int16_t> raws;
    std::vector<ChannelHeader> channels;
    for (int number = 1; number <= 5; ++number) {
        SetLayout set;
        set.number = number;
        // Sets of 100 samples lie end to end, so grid sample j comes from set j / 100.
        set.start = kStart + (number - 1) * 100 * kQuarter;
        set.signOption = sets[number - 1].signOption;
        set.offset = sets[number - 1].offset;
        // Counts run from -30 to 29, so the sign option has negatives to act on.
        for (int i = 0; i < 100; ++i) set.raw.push_back(int16_t((i * 7 + number) % 60 - 30));
        const std::string header = WriteSet(set);
        raws.insert(raws.end(), set.raw.begin(), set.raw.end());
        ChannelHeader channel;
        ASSERT_EQ(CSiteDataLoader(kDataKindA).ReadChannelHeader(header, channel, false), 0);
        channels.push_back(channel);
    }
    // The held output adds into zeros and the fresh output writes over NaN leftovers; both must
    // give the same bits.
    for (const LoadOutput output : {LoadOutput::held, LoadOutput::fresh}) {
        SCOPED_TRACE(output == LoadOutput::held ? "added" : "written");
        CSiteDataLoader loader(kDataKindA);
        const Loaded got = LoadWith(loader, 500, kQuarter, kStart, 0, output);
        for (size_t j = 0; j < 500; ++j) {
            ChannelHeader& channel = channels[j / 100];
            float divisor = 1.0f, offset = 0.0f;
            ComputeChannelScaling(channel.config, divisor, offset, 0);
            const float alone = ConvertRawSample(raws[j], channel.config, divisor, offset);
            // Adding 0.0f turns a -0 conversion into +0, which is what adding into a zero output
            // gives, so the bits can be compared in both modes.
            ASSERT_EQ(std::bit_cast<uint32_t>(got.values[j]), std::bit_cast<uint32_t>(0.0f + alone)) << j;
        }
    }
}

TEST_F(SiteDataLoaderTest, FillRuleOfTheCategoryFillsEveryMissingSample)
{
    SetLayout set;
    // The set covers grid 2 to 5.
    set.start = kStart + 2 * kQuarter;
    set.raw = Ramp(4, 10);
    // The set's sample 1 is grid 3.
    set.missing = std::make_pair(int64_t(1), uint32_t(1));
    WriteSet(set);
    SiteLoaderSettings settings;
    settings.unitsFilePath = UnitsWithFillRule(1, 5.0f);

    const Loaded got = Load(8, kQuarter, settings);
    // Grid 0, 1, 3, 6 and 7 take the rule's 5; grid 2, 4 and 5 take the counts 10, 30 and 40.
    EXPECT_EQ(got.values, (std::vector<float>{5, 5, 1, 5, 3, 4, 5, 5}));
    EXPECT_EQ(got.supplied, 6) << "from the first sample a file supplied";
}

// Sets of two categories: the samples left to fill take the rule of the category of the set
// loaded last (the older one), also where the newer set recorded them missing.
TEST_F(SiteDataLoaderTest, FillRuleIsTheOneOfTheCategoryMetLast)
{
    SetLayout older;
    older.raw = Ramp(4, 10);
    older.category = 7;
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    newer.start = kStart + 4 * kQuarter;
    newer.raw = Ramp(4, 50);
    newer.missing = std::make_pair(int64_t(1), uint32_t(1));
    WriteSet(newer);
    SiteLoaderSettings settings;
    // Category 1's rule is written but never applied here; the older set's category 7 decides.
    UnitsWithFillRule(1, 5.0f);
    settings.unitsFilePath = UnitsWithFillRule(7, 9.0f);

    const Loaded got = Load(10, kQuarter, settings);
    // Grid 5 (the newer set's missing sample) and grid 8 and 9 take 9 from category 7's rule, not
    // 5 from category 1's.
    EXPECT_EQ(got.values, (std::vector<float>{1, 2, 3, 4, 5, 9, 7, 8, 9, 9}));
}

TEST_F(SiteDataLoaderTest, FinerFileIsAveragedOntoTheGrid)
{
    SetLayout set;
    set.interval = 60;
    set.raw = Ramp(45, 10);  // 1.0, 2.0, ... one a minute
    WriteSet(set);
    // Forty-five one-minute samples cover three grid samples.
    const Loaded got = Load(3);
    // Each 15-minute sample averages its 15 one-minute samples.
    EXPECT_EQ(got.status, std::vector<uint16_t>(3, 0));
    ASSERT_EQ(got.values.size(), 3u);
    // (1 + ... + 15) / 15 = 8; samples 16 to 30 give 23 and 31 to 45 give 38.
    EXPECT_FLOAT_EQ(got.values[0], 8.0f);
    EXPECT_FLOAT_EQ(got.values[1], 23.0f);
    EXPECT_FLOAT_EQ(got.values[2], 38.0f);

    // Non-positive steps keep the file's one-minute interval, so the three values are the first
    // three minutes, not averaged.
    for (int32_t e : {-1, 0, -900}) {
        const Loaded own = Load(3, e);
        EXPECT_EQ(own.interval, 60) << e << " takes the first file's interval";
        EXPECT_EQ(own.values, (std::vector<float>{1, 2, 3})) << e;
    }
}

TEST_F(SiteDataLoaderTest, OutputJoinsWithTheKeysOperation)
{
    SetLayout set;
    set.raw = Ramp(4, 10);
    WriteSet(set);
    CSiteDataLoader loader(kDataKindA);
    // The output starts at 100 so the subtraction shows: 100 - 1 = 99, 100 - 2 = 98 and so on.
    std::vector<float> values{100, 100, 100, 100};
    std::vector<uint16_t> status(4, 0);
    UnitCategoryRecord category;
    FlowFigureAccumulators accumulators;
    int32_t e = kQuarter;
    loader.BuildZoneSeries(4, values.data(), Key(1), data.path(), nullptr, kStart, kStart + 3 * kQuarter, e, category,
                           false, accumulators, nullptr, status.data());
    EXPECT_EQ(values, (std::vector<float>{99, 98, 97, 96}));
    // The category record is filled from the set's header.
    EXPECT_EQ(category.Code(), 1);
}

// A sum adds loaded samples into the output as they load; a difference joins them afterwards.
// Both must give the same samples, statuses and gaps, with and without a fill rule.
TEST_F(SiteDataLoaderTest, SumAddedWhileLoadingMatchesTheJoinAfterwards)
{
    SetLayout older;
    // Three raw samples per grid sample, so 33 samples cover grid 1 to 11.
    older.interval = kQuarter / 3;  // averaged onto the grid
    older.start = kStart + kQuarter;
    older.raw = Ramp(33, 10);  // grid samples 1-11
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    newer.start = kStart + 6 * kQuarter;
    newer.raw = Ramp(12, 500);
    // Newer samples 4 and 5 are grid 10 and 11, which the older set covers.
    newer.missing = std::make_pair(int64_t(4), uint32_t(2));
    newer.flags = std::vector<uint16_t>(12, 0);
    newer.flags[10] = 0x0002;  // grid sample 16, beyond the older set
    WriteSet(newer);
    SetLayout newest;
    newest.number = 3;
    newest.start = kStart + 19 * kQuarter;
    newest.raw = Ramp(2, 900);  // grid samples 19 and 20, after a missing one
    WriteSet(newest);
    SiteLoaderSettings filled;
    filled.unitsFilePath = UnitsWithFillRule(1, 5.0f);

    // Runs once without and once with a fill rule of 5 for category 1.
    for (const SiteLoaderSettings& settings : {SiteLoaderSettings{}, filled}) {
        const Loaded sum = Load(22, kQuarter, settings, kStart, 0);
        const Loaded difference = Load(22, kQuarter, settings, kStart, 1);
        std::vector<float> negated;
        for (float v : difference.values) negated.push_back(-v);
        EXPECT_EQ(sum.values, negated);
        EXPECT_EQ(sum.status, difference.status);
        EXPECT_EQ(sum.supplied, difference.supplied);
        ASSERT_EQ(sum.gaps.size(), difference.gaps.size());
        for (size_t k = 0; k < sum.gaps.size(); ++k) {
            EXPECT_EQ(sum.gaps[k].start, difference.gaps[k].start) << k;
            EXPECT_EQ(sum.gaps[k].end, difference.gaps[k].end) << k;
        }
        // Grid 0, 18 and 21 stay missing and grid 16 stays flagged, so both statuses must occur.
        EXPECT_NE(std::count(sum.status.begin(), sum.status.end(), uint16_t(kStatusMissing)), 0);
        EXPECT_NE(std::count(sum.status.begin(), sum.status.end(), uint16_t(kStatusFlagged)), 0);
    }
}

// A set of float samples (sample code 33) laid out by hand.
HandSet FloatSet(const std::vector<uint8_t>& samples)
{
    // Four bytes per float, so the count is the byte count divided by four; code 33 makes the
    // samples load as floats.
    HandSet set;
    set.code = 33;
    set.data = samples;
    set.readingCount = int32_t(samples.size() / 4);
    return set;
}

// Compares floats by bit pattern, so -0 and 0 differ and a NaN equals itself.
std::vector<uint32_t> Bits(const std::vector<float>& values)
{
    std::vector<uint32_t> bits;
    for (float v : values) bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

// A load into a fresh output writes each sample as joining into zeros and clear status leaves
// it, to the bit: a negative zero becomes zero and a signalling NaN a quiet one, in loaded and
// filled samples alike.
TEST_F(SiteDataLoaderTest, AFreshOutputHoldsWhatJoiningIntoZerosGives)
{
    const uint32_t signallingNaN = 0x7fa00000u;
    // Negative zeros and ordinary values, with the signalling NaN given by its bit pattern.
    const std::vector<uint8_t> awkwardFloats = Concat({F32s({-0.0f, 1.5f}), I32Bytes({int32_t(signallingNaN)}),
                                                       F32s({-0.0f, 2.25f, -7.0f})});
    struct Case {
        const char* name;
        std::function<void()> write;
        int64_t n;
        int32_t b = kStart;
        int32_t e = kQuarter;
        uint8_t operation = 0;
        float fillValue = 0.0f;  // with a fill rule when not zero
    };
    // Runs a shaping lambda on a default layout and writes the result, so each case states only
    // what differs.
    const auto write = [this](auto shape) {
        SetLayout layout;
        shape(layout);
        WriteSet(layout);
    };
    // The cases cover whole and inner windows, fill records, gaps of every kind, overlapping sets,
    // fill rules, averaging, float samples, a difference and no files at all.
    const Case cases[] = {
        {"whole set", [&] { write([](SetLayout& s) { s.raw = Ramp(16, -40); }); }, 16},
        {"fill record", [&] {
             write([](SetLayout& s) {
                 s.raw = Ramp(12, 10);
                 s.offset = 2.5f;
                 s.leadingFill = 4;
             });
         }, 12},
        {"window inside the set", [&] { write([](SetLayout& s) { s.raw = Ramp(40, 10); }); }, 7, kStart + 9 * kQuarter},
        {"gaps between sets, recorded missing, flagged",
         [&] {
             write([](SetLayout& s) {
                 s.raw = Ramp(6, 10);
                 s.flags = {0, 0, 2, 0, 0, 0};
             });
             write([](SetLayout& s) {
                 s.number = 2;
                 s.start = kStart + 9 * kQuarter;
                 s.raw = Ramp(6, 300);
                 s.missing = std::make_pair(int64_t(1), uint32_t(2));
             });
         },
         18},
        {"an older set under the newer one",
         [&] {
             write([](SetLayout& s) { s.raw = Ramp(10, 10); });
             write([](SetLayout& s) {
                 s.number = 2;
                 s.start = kStart + 4 * kQuarter;
                 s.raw = Ramp(8, 300);
             });
         },
         14},
        {"gaps filled by the category's rule",
         [&] {
             write([](SetLayout& s) {
                 s.start = kStart + 2 * kQuarter;
                 s.raw = Ramp(5, 10);
                 s.missing = std::make_pair(int64_t(2), uint32_t(1));
             });
         },
         10, kStart, kQuarter, 0, 5.0f},
        {"a fill rule of negative zero",
         [&] {
             write([](SetLayout& s) {
                 s.start = kStart + 2 * kQuarter;
                 s.raw = Ramp(3, 10);
             });
         }, 8, kStart, kQuarter, 0,
         -0.0f},
        {"finer set averaged onto the grid", [&] {
             write([](SetLayout& s) {
                 s.interval = 300;
                 s.raw = Ramp(30, 10);
             });
         }, 10},
        {"floats of negative zero and a signalling NaN",
         [&] { WriteHandSet(FloatSet(awkwardFloats)); }, 8},
        {"a difference joins into zeros", [&] { write([](SetLayout& s) { s.raw = Ramp(8, -30); }); }, 10, kStart, kQuarter, 1},
        {"no files", [] {}, 5},
    };
    // Each case starts from an empty site tree and builds one loader, whose held load sets the
    // reference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data / "R1001___");
        c.write();
        SiteLoaderSettings settings;
        // Tested by its bits, so a fill value of -0.0 still gets a rule, which comparing with 0.0f
        // would skip.
        if (std::bit_cast<uint32_t>(c.fillValue) != 0) settings.unitsFilePath = UnitsWithFillRule(1, c.fillValue);
        CSiteDataLoader loader(kDataKindA, settings);
        // The held output, joined into zeros and clear status, is what both fresh outputs must
        // reach.
        const Loaded joined = LoadWith(loader, c.n, c.e, c.b, c.operation);
        // LoadOutput::fresh leaves a status of 0x4321 to write over, while freshClearStatus leaves
        // clear status.
        for (const LoadOutput output : {LoadOutput::fresh, LoadOutput::freshClearStatus}) {
            SCOPED_TRACE(output == LoadOutput::fresh ? "leftover status" : "clear status");
            // One loader serves the reference and both fresh loads, so whatever it keeps between
            // loads is tested too.
            const Loaded fresh = LoadWith(loader, c.n, c.e, c.b, c.operation, output);
            EXPECT_EQ(Bits(fresh.values), Bits(joined.values));
            EXPECT_EQ(fresh.status, joined.status);
            EXPECT_EQ(fresh.gaps, joined.gaps);
            EXPECT_EQ(fresh.supplied, joined.supplied);
            EXPECT_EQ(fresh.interval, joined.interval);
        }
    }
}

// What the awkward floats and the negative-zero fill of the cases above come to, by hand.
TEST_F(SiteDataLoaderTest, AFreshOutputTurnsNegativeZerosAndSignallingNaNs)
{
    // Grid 0 to 3 hold -0, 1.5, the signalling NaN and -0 again.
    const std::vector<uint8_t> floats =
        Concat({F32s({-0.0f, 1.5f}), I32Bytes({int32_t(0x7fa00000)}), F32s({-0.0f})});
    WriteHandSet(FloatSet(floats));
    CSiteDataLoader loader(kDataKindA);
    const Loaded got = LoadWith(loader, 6, kQuarter, kStart, 0, LoadOutput::fresh);
    // The two samples past the set are missing and, without a fill rule, take zero.
    EXPECT_EQ(Bits(got.values), (std::vector<uint32_t>{0, 0x3fc00000u, 0x7fe00000u, 0, 0, 0}));
    const uint16_t M = kStatusMissing;
    // Samples 4 and 5 lie past the set's four samples.
    EXPECT_EQ(got.status, (std::vector<uint16_t>{0, 0, 0, 0, M, M}));
}

TEST_F(SiteDataLoaderTest, SamplesBetweenTwoWholeSetsAreMissing)
{
    SetLayout older;
    older.raw = Ramp(4, 10);  // grid samples 0-3
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    newer.start = kStart + 6 * kQuarter;
    newer.raw = Ramp(4, 100);  // grid samples 6-9
    WriteSet(newer);

    const Loaded got = Load(10);
    const uint16_t M = kStatusMissing;
    EXPECT_EQ(got.status, (std::vector<uint16_t>{0, 0, 0, 0, M, M, 0, 0, 0, 0}));
    // Grid 4 and 5 fall between the sets and take the newer set's first value, 10.
    EXPECT_EQ(got.values, (std::vector<float>{1, 2, 3, 4, 10, 10, 10, 11, 12, 13}));
}

TEST_F(SiteDataLoaderTest, LookupTableOfTheKeyTurnsEveryLoadedValue)
{
    SetLayout set;
    set.raw = {-10, 50, 150, 250};  // -1, 5, 15, 25
    WriteSet(set);
    std::filesystem::create_directories(data / "LOOKUP");
    // Two scale floats, both 1, stored in a D/1 header record.
    uint8_t scales[8];
    le::PutF32(scales, 1.0f);
    le::PutF32(scales + 4, 1.0f);
    ASSERT_TRUE(CRecordFile().WriteRecord(data / "LOOKUP/LTANK001.00H", 'D', 1, scales, 1, 8, true));
    // The points are (input, output) pairs (0, 0), (10, 100) and (20, 150), written as three
    // elements of 8 bytes with code 33.
    const float points[] = {0, 0, 10, 100, 20, 150};
    ASSERT_TRUE(CRecordFile().WritePieces(data / "LOOKUP/LTANK001.00D", 33, points, 8, 3, 0));

    FunctionMember key = Key();
    // The key names table TANK, whose files are written above as LOOKUP/LTANK001.00H and .00D.
    key.SetLookupName("TANK");
    key.SetUsesLookup(true);
    CSiteDataLoader loader(kDataKindA);
    std::vector<float> values(4, 0.0f);
    std::vector<uint16_t> status(4, 0);
    UnitCategoryRecord category;
    FlowFigureAccumulators accumulators;
    int32_t e = kQuarter;
    loader.BuildZoneSeries(4, values.data(), key, data.path(), nullptr, kStart, kStart + 3 * kQuarter, e, category,
                           false, accumulators, nullptr, status.data());
    // Below the first point the value stays; beyond the last the last segment goes on.
    EXPECT_EQ(values, (std::vector<float>{-1, 50, 125, 175}));
}

TEST_F(SiteDataLoaderTest, NoFilesLeavesEverySampleMissing)
{
    const Loaded got = Load(3);
    EXPECT_EQ(got.status, std::vector<uint16_t>(3, kStatusMissing));
    EXPECT_EQ(got.supplied, 0);
    ASSERT_EQ(got.gaps.size(), 1u);
    // One gap spans the whole window, ending one step past the last grid sample, which sits at
    // kStart + 2 * 900.
    EXPECT_EQ(got.gaps[0].end, kStart + 3 * kQuarter);
}

// A loader that keeps the path of each file notice, so tests can count the reports; the notice
// code is ignored.
class NoticeCounter : public CSiteDataLoader {
public:
    using CSiteDataLoader::CSiteDataLoader;
    void OnFileNotice(int code, const std::string& path) override { notices.push_back(path); }
    std::vector<std::string> notices;
};

TEST_F(SiteDataLoaderTest, HeaderReadingTakesTheDataCountAndPassesLeadingMissingSamples)
{
    SetLayout set;
    set.raw = Ramp(8, 10);
    // The header claims 10 samples while the data file holds 8.
    set.readingCount = 10;
    set.missing = std::make_pair(int64_t(0), uint32_t(3));
    const std::string header = WriteSet(set);

    NoticeCounter loader(kDataKindA);
    ChannelHeader read;
    // With true, the read consults the data: the count comes from the file, the three leading
    // missing samples are skipped and first moves past them. last is one step past the final
    // sample, kStart + 8 * 900.
    ASSERT_EQ(loader.ReadChannelHeader(header, read, true), 0);
    EXPECT_EQ(read.readingCount, 8);
    EXPECT_EQ(read.skipped, 3);
    EXPECT_EQ(read.first, kStart + 3 * kQuarter);
    EXPECT_EQ(read.last, kStart + 8 * kQuarter);
    EXPECT_EQ(read.interval, kQuarter);
    EXPECT_EQ(loader.notices.size(), 1u);

    // With false, the header alone decides: first stays at the start and last follows the claimed
    // 10.
    ASSERT_EQ(loader.ReadChannelHeader(header, read, false), 0);
    EXPECT_EQ(read.first, kStart);
    EXPECT_EQ(read.last, kStart + 10 * kQuarter) << "the header's own count";
}

TEST_F(SiteDataLoaderTest, StartComesFromA16ForLetterAAndFromB0ForOthers)
{
    for (char letter : {'A', 'M'}) {
        SetLayout set;
        set.letter = letter;
        set.raw = Ramp(4, 10);
        const std::string header = WriteSet(set);
        uint8_t later[6];
        Stamp(kStart + 7200).ToBytes(later);
        // A stamp two hours later goes into the record that must not decide: B/0 for letter A,
        // A/16 for others.
        ASSERT_TRUE(CRecordFile().WriteRecord(header, letter == 'A' ? 'B' : 'A', letter == 'A' ? 0 : 16, later, 1, 6,
                                              true));
        ChannelHeader read;
        // The combined kinds let one loader read both letters.
        ASSERT_EQ(CSiteDataLoader(kDataKindA | kDataKindM).ReadChannelHeader(header, read, false), 0);
        EXPECT_EQ(read.first, kStart) << letter;
    }
}

TEST_F(SiteDataLoaderTest, PeriodDataByChoice)
{
    SetLayout older;
    // One day is 96 quarter-hours.
    older.raw = Ramp(96, 10);  // one day
    WriteSet(older);
    SetLayout newer;
    newer.number = 2;
    // Two days later, after a day without data, with category 7 so the result shows which set was
    // found.
    newer.start = kStart + 2 * 86400;
    newer.raw = Ramp(96, 10);
    newer.category = 7;
    WriteSet(newer);

    SiteLoaderSettings settings;
    // With these today fields, yesterday is the newer set's day, as the second case expects.
    settings.now = kStart + 3 * 86400;
    settings.todayDay = 4;
    settings.todayMonth = 6;
    settings.todayYear = 25;
    CSiteDataLoader loader(kDataKindA, settings);
    struct Case {
        const char* what;
        PeriodChoice period;
        uint8_t result;
        int32_t first, last;
        int16_t category;
    } cases[] = {
        {"explicit span inside the older set", {8, 0, 0, 0, kStart + 3600, kStart + 7200}, 0, kStart + 3600,
         kStart + 7200 - kQuarter, 1},
        {"yesterday finds the newer set", {0}, 0, kStart + 2 * 86400, kStart + 3 * 86400 - kQuarter, 7},
        {"the day between the sets", {6, kStart + 2 * 86400, 1}, 255, 0, 0, 0},
        {"latest day", {7, 0, 0, 1}, 0, kStart + 2 * 86400, kStart + 3 * 86400 - kQuarter, 7},
        {"a month before any data", {2}, 255, 0, 0, 0},
    };
    // A result of 255 means no data for the choice, and first and last go unchecked; otherwise
    // last is the last sample inside the span, one step before its end.
    for (const auto& c : cases) {
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        const uint8_t result = loader.LoadPeriodData(first, last, Key(), interval, data.path(), category, c.period);
        ASSERT_EQ(result, c.result) << c.what;
        if (result != 0) continue;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(interval, kQuarter) << c.what;
        EXPECT_EQ(category.Code(), c.category) << c.what;
    }
}

// The load after a period search takes the newest set's data as it stands then, also when
// they changed after the search measured them; so does a second load of the same loader.
TEST_F(SiteDataLoaderTest, TheLoadAfterAPeriodSearchSeesDataChangedInBetween)
{
    SetLayout set;
    set.raw = Ramp(96, 10);
    const std::string header = WriteSet(set);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step

    // First with the data as searched, then with the D file rewritten between the search and the
    // load.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "as searched");
        CSiteDataLoader loader(kDataKindA);
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        const PeriodChoice period{8, 0, 0, 0, kStart, kStart + 86400};
        ASSERT_EQ(loader.LoadPeriodData(first, last, Key(), interval, data.path(), category, period), 0);
        const std::vector<int16_t> now = changed ? Ramp(96, 500) : set.raw;
        if (changed) {
            ASSERT_TRUE(CRecordFile().WritePieces(WithLastLetter(header, 'D'), 4, now.data(), 2, int(now.size()), 0));
        }
        std::vector<float> values(96, 0.0f);
        std::vector<uint16_t> status(96, 0);
        // The load after the search must read the counts as they stand now, not as the search
        // measured them.
        ASSERT_EQ(LoadKey(kSite, 0, values, status, loader), 96);
        for (size_t i = 0; i < values.size(); ++i) ASSERT_FLOAT_EQ(values[i], float(now[i]) / 10.0f) << i;

        // Rewritten again before the second load; in the changed pass the counts differ from the
        // first load's, and in the other pass the same counts are written once more.
        const std::vector<int16_t> later = Ramp(96, changed ? 900 : 10);
        ASSERT_TRUE(CRecordFile().WritePieces(WithLastLetter(header, 'D'), 4, later.data(), 2, int(later.size()), 0));
        std::fill(values.begin(), values.end(), 0.0f);
        std::fill(status.begin(), status.end(), uint16_t(0));
        ASSERT_EQ(LoadKey(kSite, 0, values, status, loader), 96);
        for (size_t i = 0; i < values.size(); ++i) ASSERT_FLOAT_EQ(values[i], float(later[i]) / 10.0f) << i;
    }
}

TEST_F(SiteDataLoaderTest, LatestDaysComeFromTheSetThatEndsLastWhenTheNewestIsOld)
{
    const int32_t day = 86400;
    SetLayout laterData;  // an older file number that holds the later data
    laterData.start = kStart + 4 * day;
    laterData.raw = Ramp(96, 10);
    WriteSet(laterData);
    SetLayout earlierData;
    earlierData.number = 2;
    earlierData.raw = Ramp(96, 10);
    earlierData.category = 7;
    WriteSet(earlierData);

    SiteLoaderSettings settings;
    // Now lies well past both sets.
    settings.now = kStart + 9 * day;
    CSiteDataLoader loader(kDataKindA, settings);
    int32_t first = 0, last = 0, interval = -1;
    UnitCategoryRecord category;
    // Latest day: day 4 from file number 1, with its category 1, even though number 2 is the newer
    // file.
    ASSERT_EQ(loader.LoadPeriodData(first, last, Key(), interval, data.path(), category, PeriodChoice{7, 0, 0, 1}), 0);
    EXPECT_EQ(first, kStart + 4 * day);
    EXPECT_EQ(last, kStart + 5 * day - kQuarter);
    EXPECT_EQ(category.Code(), 1);
}

TEST_F(SiteDataLoaderTest, DayStartOffsetMovesTheSpanOfCalendarChoices)
{
    SetLayout set;
    set.start = kStart + 3600;
    set.raw = Ramp(96, 10);
    WriteSet(set);
    SiteLoaderSettings settings;
    settings.todayDay = 2;
    settings.todayMonth = 6;
    settings.todayYear = 25;
    // Every day starts an hour late, and the set also starts an hour after kStart.
    settings.dayStartOffset = [](int32_t) { return 3600; };
    CSiteDataLoader loader(kDataKindA, settings);
    int32_t first = 0, last = 0, interval = -1;
    UnitCategoryRecord category;
    ASSERT_EQ(loader.LoadPeriodData(first, last, Key(), interval, data.path(), category, PeriodChoice{0}), 0);
    EXPECT_EQ(first, kStart + 3600);
    // Yesterday then runs from kStart + 3600 to the same hour of the next day, its last sample one
    // step before that.
    EXPECT_EQ(last, kStart + 86400 + 3600 - kQuarter);
}

TEST_F(SiteDataLoaderTest, CodesThatCouldLeaveTheDataFolderLoadNothing)
{
    SetLayout set;
    set.raw = Ramp(4, 10);
    WriteSet(set);
    CSiteDataLoader loader(kDataKindA);
    FunctionMember key = Key();
    // A code with a parent step: the load supplies nothing and every sample stays missing.
    key.SetCode("../x");
    std::vector<float> values(4, 0.0f);
    std::vector<uint16_t> status(4, 0);
    UnitCategoryRecord category;
    FlowFigureAccumulators accumulators;
    int32_t e = kQuarter;
    EXPECT_EQ(loader.BuildZoneSeries(4, values.data(), key, data.path(), nullptr, kStart, kStart + 3 * kQuarter, e,
                                     category, false, accumulators, nullptr, status.data()),
              0);
    EXPECT_EQ(status, std::vector<uint16_t>(4, kStatusMissing));
}

// 32-bit samples convert like 16-bit ones; float samples stand as they are. A zone joins
// sites of either kind; a finer 32-bit set is averaged onto the grid from its own type.
TEST_F(SiteDataLoaderTest, SitesAndZonesOf32BitAndFloatSamples)
{
    HandSet wide;
    wide.code = 5;
    wide.data = I32Bytes({100000, -3, 70000, 20});  // 10000, -0.3, 7000, 2
    wide.readingCount = 4;
    WriteHandSet(wide);
    HandSet real;
    real.site = "1001002";
    real.code = 113;
    real.data = F32s({2.5f, -1.25f, 1e6f, 0.0f});
    real.readingCount = 4;
    WriteHandSet(real);
    HandSet fine;
    fine.site = "1001003";
    fine.code = 85;
    fine.intervalMinutes = 5;
    // Twelve five-minute counts, three per grid sample, are averaged and then divided by ten, e.g.
    // (10 + 20 + 30) / 3 / 10 = 2.
    fine.data = I32Bytes({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    fine.readingCount = 12;
    WriteHandSet(fine);

    struct Case {
        const char* site;
        std::vector<float> values;
    } sites[] = {
        {"1001001", {10000.0f, -0.3f, 7000.0f, 2.0f}},
        {"1001002", {2.5f, -1.25f, 1e6f, 0.0f}},
        {"1001003", {2.0f, 5.0f, 8.0f, 11.0f}},  // each the mean of three five-minute samples
    };
    for (const Case& c : sites) {
        SCOPED_TRACE(c.site);
        std::vector<float> values(4, 0.0f);
        std::vector<uint16_t> status(4, 0);
        CSiteDataLoader loader(kDataKindA);
        EXPECT_EQ(LoadKey(c.site, 0, values, status, loader), 4);
        EXPECT_EQ(status, std::vector<uint16_t>(4, 0));
        for (size_t j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(values[j], c.values[j]) << j;
    }

    // The zone: the first site minus the second, on one pair of arrays and one loader.
    std::vector<float> zone(4, 0.0f);
    std::vector<uint16_t> status(4, 0);
    CSiteDataLoader loader(kDataKindA);
    // Site 1 is added with operation 0 and site 2 subtracted with 1, both into the same arrays
    // through LoadKey.
    LoadKey("1001001", 0, zone, status, loader);
    LoadKey("1001002", 1, zone, status, loader);
    const std::vector<float> expected{10000.0f - 2.5f, -0.3f + 1.25f, 7000.0f - 1e6f, 2.0f};
    for (size_t j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(zone[j], expected[j]) << j;
    EXPECT_EQ(status, std::vector<uint16_t>(4, 0));
}

// Sets of letter A take their start from A/16, whatever B/0 says or whether it is there;
// other letters need B/0.
TEST_F(SiteDataLoaderTest, LetterASetsStartAtA16WithOrWithoutB0)
{
    struct Case {
        const char* name;
        char letter;
        std::optional<int32_t> b0;
        uint8_t result;
    } cases[] = {
        {"A/16 and B/0 differ", 'A', kStart + 2 * kQuarter, 0},
        {"no B/0", 'A', std::nullopt, 0},
        {"no B/0 in an M set", 'M', std::nullopt, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data / "R1001___");
        HandSet set;
        set.letter = c.letter;
        set.b0 = c.b0;
        set.data = I16Bytes({10, 20, 30});
        set.readingCount = 3;
        const std::string header = WriteHandSet(set);
        NoticeCounter reader(kDataKindA | kDataKindM);
        ChannelHeader read;
        // A refused read returns 255 and raises one notice.
        ASSERT_EQ(reader.ReadChannelHeader(header, read, true), c.result);
        if (c.result != 0) {
            EXPECT_EQ(reader.notices.size(), 1u);
            continue;
        }
        EXPECT_EQ(read.first, kStart);
        EXPECT_EQ(read.last, kStart + 3 * kQuarter);

        std::vector<float> values(4, 0.0f);
        std::vector<uint16_t> status(4, 0);
        CSiteDataLoader loader(kDataKindA);
        EXPECT_EQ(LoadKey(kSite, 0, values, status, loader), 4);
        // Three counts load as 1, 2 and 3; grid 3 lies past the set, stays 0 and is missing.
        EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 0}));
        EXPECT_EQ(status, (std::vector<uint16_t>{0, 0, 0, kStatusMissing}));
    }
}

TEST_F(SiteDataLoaderTest, AnIntervalOfZeroIsRefused)
{
    HandSet set;
    set.intervalMinutes = 0;
    set.data = I16Bytes({10, 20});
    set.readingCount = 2;
    const std::string header = WriteHandSet(set);
    NoticeCounter loader(kDataKindA);
    ChannelHeader read;
    // An interval of zero minutes makes the read return 255 with one notice.
    EXPECT_EQ(loader.ReadChannelHeader(header, read, false), 255);
    EXPECT_EQ(loader.notices.size(), 1u);
}

// The last piece of a set caught between a write and its sum reads as damaged: the samples
// before it load, the loader is told, and the sample it held is missing.
TEST_F(SiteDataLoaderTest, ASampleTheDataDoNotYieldIsReportedAndMissing)
{
    HandSet set;
    set.data = I16Bytes({10, 20, 30});
    set.readingCount = 4;
    const std::string header = WriteHandSet(set);
    // A lone record holding the next count, with its first byte flipped so it reads as damaged.
    std::vector<uint8_t> damaged = RecordBytes().Record(0x22, 4, I16Bytes({40})).Bytes();
    damaged[0] ^= 1;
    // Written beside the set's first D file while the header still claims four samples.
    data.WriteBytes("R1001___/R1001001/A0001002.01D", damaged);

    NoticeCounter loader(kDataKindA);
    std::vector<float> values(4, 0.0f);
    std::vector<uint16_t> status(4, 0);
    EXPECT_EQ(LoadKey(kSite, 0, values, status, loader), 4);
    EXPECT_EQ(status, (std::vector<uint16_t>{0, 0, 0, kStatusMissing}));
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 0}));
    // The notice names the set's header, not the damaged file.
    EXPECT_EQ(loader.notices, std::vector<std::string>{header});
}

// The site loader counts each record's whole samples, as the window read does: the odd last
// byte of a 16-bit record is passed over and the next record's samples keep their places.
TEST_F(SiteDataLoaderTest, ARecordOfOddLengthKeepsTheSamplesOfTheNextInPlace)
{
    HandSet set;
    // The counts 100 and 200 as 16-bit values, plus a stray byte 7.
    set.data = {100, 0, 200, 0, 7};
    set.secondRecord = I16Bytes({300, 400});
    set.readingCount = 4;
    WriteHandSet(set);

    CSiteDataLoader loader(kDataKindA);
    std::vector<float> values(4, 0.0f);
    std::vector<uint16_t> status(4, 0);
    EXPECT_EQ(LoadKey(kSite, 0, values, status, loader), 4);
    EXPECT_EQ(status, std::vector<uint16_t>(4, 0));
    // The stray byte is dropped, so 300 lands on grid 2 without shifting by a byte.
    EXPECT_EQ(values, (std::vector<float>{10, 20, 30, 40}));
}

}  // namespace

// One loader may serve many loads. What it keeps of the folders it listed must never hide a
// change made between two loads, also when the folders had stood unchanged for a while before.
class SiteDataLoaderSlow : public SiteDataLoaderTest {};

TEST_F(SiteDataLoaderSlow, AChangeOfTheFoldersBetweenTwoLoadsOfOneLoaderIsSeen)
{
    using namespace recordbytes;
    SetLayout older;
    older.raw = Ramp(4, 10);
    // Copied from older, so only number, start and raw differ.
    SetLayout newer = older;
    newer.number = 2;
    newer.start = kStart + 2 * kQuarter;
    newer.raw = Ramp(4, 500);
    // The newer set starts at grid 2 and hides the older counts 30 and 40 there.
    const std::vector<float> olderOnly{1, 2, 3, 4}, newerOverOlder{1, 2, 50, 51};
    const auto addDatabase = [this](const std::string& name) {
        // A location database naming kSite North, written under the name given.
        WriteLocationDb(data.path(), {LocationRecordBytes(kSite, "North")}, name);
    };
    struct Case {
        const char* change;
        bool newerBefore, databaseBefore;
        std::function<void()> make;
        bool newerAfter, databaseAfter;
    };
    // Each case states what stands before the change and what stands after it.
    const Case cases[] = {
        {"a location database is added", false, false, [&] { addDatabase("loggerdb"); }, false, true},
        {"one in another spelling is added", false, false, [&] { addDatabase("LoggerDB"); }, false, true},
        {"the database is removed", false, true, [&] { std::filesystem::remove(data / "loggerdb.idx"); }, false,
         false},
        {"a newer set is added", false, false, [&] { WriteSet(newer); }, true, false},
        {"the newer set is renamed away", true, false,
         [&] {
             for (char letter : {'H', 'D'}) {
                 const std::string path = SiteFolder() + "/A0002001.01" + letter;
                 std::filesystem::rename(path, path + ".old");
             }
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Every case starts from an empty data root.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        WriteSet(older);
        if (c.newerBefore) WriteSet(newer);
        if (c.databaseBefore) addDatabase("loggerdb");
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step

        // One loader per case serves both loads, so anything it keeps from the first load must not
        // hide the change.
        CSiteDataLoader loader(kDataKindA);
        for (bool changed : {false, true}) {
            if (changed) c.make();
            std::vector<float> values(4, 0.0f);
            std::vector<uint16_t> status(4, 0);
            LocationRecord location;
            UnitCategoryRecord category;
            FlowFigureAccumulators accumulators;
            int32_t e = kQuarter;
            ASSERT_EQ(loader.BuildZoneSeries(4, values.data(), Key(), data.path(), &location, kStart,
                                             kStart + 3 * kQuarter, e, category, false, accumulators, nullptr,
                                             status.data()),
                      4);
            const bool newerThere = changed ? c.newerAfter : c.newerBefore;
            const bool databaseThere = changed ? c.databaseAfter : c.databaseBefore;
            EXPECT_EQ(values, newerThere ? newerOverOlder : olderOnly) << changed;
            // The location record gets its name from the database when one is there and keeps an
            // empty name otherwise.
            EXPECT_EQ(location.Name(), databaseThere ? "North" : "") << changed;
        }
    }
}

// The period search hands the header it read to the load that follows, and the loader keeps it
// for the next search: a header rewritten in between is read afresh every time.
TEST_F(SiteDataLoaderSlow, EveryLoadSeesTheHeaderAsItStandsThen)
{
    SetLayout set;
    set.raw = Ramp(96, 10);
    WriteSet(set);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step

    CSiteDataLoader loader(kDataKindA);
    const PeriodChoice period{8, 0, 0, 0, kStart, kStart + 86400};
    struct Step {
        const char* when;
        std::optional<float> offset;  // the header rewritten with this channel offset first
    };
    // Some searches are followed by a header rewrite; the offset last written stays in force for
    // the steps that leave the header alone.
    const Step steps[] = {{"as written", std::nullopt},
                          {"rewritten after the search", 100.0f},
                          {"unchanged since", std::nullopt},
                          {"rewritten again", -20.0f}};
    float offset = 0.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        int32_t first = 0, last = 0, interval = -1;
        UnitCategoryRecord category;
        ASSERT_EQ(loader.LoadPeriodData(first, last, Key(), interval, data.path(), category, period), 0);
        if (step.offset) {
            // WriteSet rewrites the D file too, with the same counts, so only the offset changes.
            set.offset = offset = *step.offset;
            WriteSet(set);
        }
        std::vector<float> values(96, 0.0f);
        std::vector<uint16_t> status(96, 0);
        ASSERT_EQ(LoadKey(kSite, 0, values, status, loader), 96);
        // Each value is count / 10 plus the offset last written, e.g. 1.0 + 100 = 101 for sample 0
        // after the first rewrite.
        for (size_t i = 0; i < values.size(); ++i) ASSERT_FLOAT_EQ(values[i], float(set.raw[i]) / 10.0f + offset) << i;
    }
}
