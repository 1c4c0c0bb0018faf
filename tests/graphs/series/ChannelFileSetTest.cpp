/*
 * Tests LoadChannelFileSet and its helper steps. A load finds the header files named base plus
 * .NNH and reads each channel's header and data file. It builds a CGraphSeries with its title,
 * scaling, limit lines and meter readings, taken from the location database and time/value files,
 * and hands it to an IFileSetTarget. An IFileSetShell supplies settings, words and prompts, picks
 * a high-rate period and is told of damaged files. The fixture writes these files under a
 * temporary R0012___/R0012005 folder, and RecordingShell and RecordingTarget log every call so
 * tests can check what was installed, reprocessed, shown and told, and in what order.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/records/WatchedFileList.h"
#include "datastore/services/DamagedFiles.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

// Little-endian integer bytes as the logger files store them; U16(1000) gives E8 03.
Bytes I32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
Bytes U16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
Bytes I16s(std::initializer_list<int16_t> values)
{
    Bytes out;
    // Each value becomes two bytes, low first, through uint16_t so negatives keep their
    // two's-complement bits: -2 gives FE FF.
    for (int16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    // Truncates any earlier file, so a test can rewrite a header between loads.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// 2019-06-01 00:00: seconds, minutes, hours, day, month, year.
const Bytes kStartStamp = {0, 0, 0, 1, 6, 19};
// The stamp above as seconds since the Unix epoch. Loads report times against it, such as the
// start passed when a high-rate period is asked.
constexpr int32_t kStart = 1559347200;
// Site code of the location record, so headers carrying it belong to a known site.
const std::string kSite = "0012005";

// One header record set as the logger writes it: site code, text, reading count, interval,
// start, and for high-rate sets A/32 in thousandths.
Bytes Header(const std::string& site, const std::string& text, int32_t readings, std::optional<uint16_t> highRate = {},
             const std::string& channelText = "")
{
    // The channel config record is written only when channel text is given, and the site record
    // only for a non-empty site, so tests can leave either out. The interval record is always
    // written; a header without it is unusable.
    RecordBytes h;
    if (!channelText.empty()) {
        ChannelConfig channel;
        channel.SetSensorType(0);
        channel.SetChannelText(channelText);
        h.Record('C', 1, Bytes(channel.data(), channel.data() + channel.size()));
    }
    if (!site.empty()) h.Record('A', 18, Text(site, 7));
    h.Record(4, 0, Text(text, 41)).Record('A', 0, I32(readings)).Record('A', 31, {0, 15, 0});
    // A high-rate value of 1000 makes the loader ask for a period with an interval of 100.
    if (highRate) h.Record('A', 32, U16(*highRate));
    h.Record('B', 0, kStartStamp);
    return h.Bytes();
}

// The settings handed in by the test and a log of what the load asked of its surroundings.
class RecordingShell : public IFileSetShell {
public:
    // Answers the loader from the public fields and logs each call it makes.
    RecordingShell(const CWordTable& words, IPrompts& prompts) : words_(words), prompts_(prompts) {}

    FileSetSettings SettingsForFileSets() const override { return settings; }
    const CWordTable& Words() const override { return words_; }
    IPrompts& Prompts() const override { return prompts_; }
    const CUnitTable* UnitTable() const override { return nullptr; }
    // Logs what the loader asked and answers with the preset chosenFirst and chosenCount, which
    // start at 0.
    void ChooseHighRatePeriod(int32_t firstTime, int32_t interval, int32_t readings, int32_t& first, int32_t& count) override
    {
        periodAsks.push_back({firstTime, interval, readings});
        first = chosenFirst;
        count = chosenCount;
    }
    void ShowWaitMessage(const std::string& text) override { calls.push_back("wait " + text); }
    void CloseWaitMessage() override { calls.push_back("close"); }
    void TellDamagedFiles(CDamagedFiles& damaged) override
    {
        // Only a non-empty list is logged, so damagedTold holds one entry for each load that found
        // damage.
        if (!damaged.Empty()) damagedTold.push_back(damaged.Take());
    }
    void RefreshSeriesCombo() override { calls.push_back("combo"); }

    FileSetSettings settings;
    std::vector<std::string> calls;
    std::vector<std::array<int32_t, 3>> periodAsks;
    int32_t chosenFirst = 0;
    int32_t chosenCount = 0;
    std::vector<std::vector<DamagedFile>> damagedTold;  // a list per load

private:
    const CWordTable& words_;
    IPrompts& prompts_;
};

class RecordingTarget : public IFileSetTarget {
public:
    void Clear() { series.clear(); }
    int XAxisMode() const override { return xAxisMode; }
    int InstallSeries(std::shared_ptr<CGraphSeries> s) override
    {
        // Refuses with 2 once room series are installed; the loader takes that as a full window.
        if (int(series.size()) >= room) return 2;
        series.push_back(std::move(s));
        return 0;
    }
    // Records which series and what processing, so tests can match each reprocess to the series of
    // the same load.
    void ReprocessSeries(CGraphSeries& s, const ChannelProcessing& p) override { reprocessed.push_back({&s, p}); }
    void OnChannelsLoaded() override { ++loadedCalls; }

    int xAxisMode = 0;
    int room = 8;
    int loadedCalls = 0;
    std::vector<std::shared_ptr<CGraphSeries>> series;
    std::vector<std::pair<CGraphSeries*, ChannelProcessing>> reprocessed;
};

// The location database "loggerdb" with one record, laid out as its reader expects.
void WriteLocationDb(const std::string& folder, const LocationRecord& record)
{
    // Writes the index header and one entry naming the site, then the record file. Its head gives
    // the record size and the RecordChecksum over the record bytes. The name list and an empty
    // update file complete the set.
    Bytes index(size_t(CLocationDb::kIndexHeaderSize), 0);
    index[122] = 4;
    index[123] = 3;
    PutF32(index, 124, 3.10f);
    Bytes entry(size_t(CLocationDb::kIndexEntrySize), 0);
    PutText(entry, 0, record.SiteCode());
    PutU16(entry, 12, 1);
    index.insert(index.end(), entry.begin(), entry.end());
    Bytes head(size_t(CLocationDb::kRecordHeadSize), 0);
    PutU32(head, 4, uint32_t(record.size()));
    PutU16(head, 18, CLocationDb::RecordChecksum(record.data(), int(record.size())));
    head.insert(head.end(), record.data(), record.data() + record.size());
    Bytes names(68, 0);
    PutText(names, 0, record.SiteCode());
    WriteFile(folder + "/loggerdb.idx", index);
    WriteFile(folder + "/loggerdb.nmx", names);
    WriteFile(folder + "/loggerdb.001", head);
    WriteFile(folder + "/loggerdb.upd", {});
}

class ChannelFileSetTest : public ::testing::Test {
protected:
    // The set lives two folders deep under the temporary data folder, which the location and
    // time/value settings also point at; now is one day after kStart.
    ChannelFileSetTest()
    {
        folder = dir / "R0012___/R0012005";
        std::filesystem::create_directories(folder);
        base = folder + "/A0001001";
        FileSetSettings& s = shell.settings;
        s.locations.dataFolder = dir.path();
        s.timeValues.dataFolder = dir.path();
        s.timeValues.now = kStart + 86400;
        s.series.timeZoneLabel = "UTC";
        s.series.siteTitleParts = {1, 3, 4, 5, 6, 7};
    }

    // Writes channel n's header as base.NNH and, unless withData is false, a data file base.NND
    // holding four 16-bit readings: 10, 20, 30 and 40.
    void Channel(int n, const Bytes& header, bool withData = true)
    {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%02d", n);
        WriteFile(base + suffix + "H", header);
        if (withData) WriteFile(base + suffix + "D", RecordBytes().Record(0x22, 4, I16s({10, 20, 30, 40})).Bytes());
    }

    // The site in the location database: limits applied, channel 5 named, with a time/value key.
    LocationRecord Site()
    {
        LocationRecord r{};
        r.SetText(LocationRecord::kSiteCode, 8, kSite);
        r.SetText(LocationRecord::kName, 51, "Mill Lane");
        r.SetI32(LocationRecord::kDivisorCount1, 3);
        r.SetI32(LocationRecord::kDivisorAddition1, 4);
        r.SetI32(LocationRecord::kDivisorAddition2, 5);
        r.SetI32(LocationRecord::kDivisorCount2, 6);
        r.SetF32(LocationRecord::kHourlyAllowance, 1.5f);
        r.SetF32(LocationRecord::kLengthDivisor, 2.5f);
        r.SetF32(LocationRecord::kPipeDiameter, 150.0f);
        r.SetU8(LocationRecord::kLimitsApply, 1);
        // Limits sit in per-channel arrays, so channel 5 is index 4; only the upper limit's on
        // flag is set.
        r.SetF32(124 + 4 * 4, 42.5f);  // upper limit of channel 5
        r.SetU8(268 + 4, 1);
        r.SetF32(188 + 4 * 4, -1.25f);  // lower limit of channel 5
        r.SetU8(284 + 4, 0);
        r.SetText(10340 + 41 * 4, 41, "Outlet pressure");
        // Channel 5's time/value key; TimeValueFile writes the same key to give channel 5 meter
        // readings.
        r.SetText(2908 + 166 * 4 + 63, 11, "PRV-5");
        return r;
    }

    void TimeValueFile(const std::string& key)
    {
        const std::string v = folder + "/V0001001.01";
        // The V file's header carries the key that the location record must match.
        WriteFile(v + "H", FileOf({{'F', 1, Text(key, 11)}}));
        // Points {time, f32}: 2.0 is 40000000.
        WriteFile(v + "D", FileOf({{0x22, 2, Concat({I32(kStart + 3600), {0, 0, 0, 0x40}})}}));
    }

    // Loads the fixture's set with an optional channel mask and processing; watch decides whether
    // the series watch their files.
    int Load(const uint8_t* mask = nullptr, std::optional<ChannelProcessing> processing = {}, bool watch = true)
    {
        FileSetRequest request;
        request.basePath = base;
        request.mask = mask;
        request.watch = watch;
        request.processing = processing;
        return LoadChannelFileSet(request, target, shell);
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        // The text of every prompt shown, in order.
        for (const auto& a : prompts.asked) out.push_back(a.text);
        return out;
    }

    TempDir dir;
    std::string folder;
    std::string base;
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    RecordingShell shell{words.Table(), prompts};
    RecordingTarget target;
};

TEST(ChannelFileSetSteps, HeaderNamesFilePathsAndIdentity)
{
    // The channel number is the two digits before the final H. A non-digit, too short a name or 00
    // gives 0.
    const std::pair<const char*, int> names[] = {{"A0001001.05H", 5}, {"A0001001.64H", 64}, {"A0001001.00H", 0},
                                                 {"A0001001.X5H", 0}, {"5H", 0}, {"", 0}, {"A.99H", 99}};
    for (const auto& [name, n] : names) EXPECT_EQ(HeaderChannelNumber(name), n) << name;
    EXPECT_EQ(ChannelFilePath("/d/A0001001", 7, 'D'), "/d/A0001001.07D");
    // The identity comes from the set's own name: A0001 from A0001001 and B0003 from B0003002,
    // while the short A001 gives none.
    EXPECT_EQ(FileIdentity("/data/R0012___/R0012005/A0001001"), "A0001");
    EXPECT_EQ(FileIdentity("/data/B0003002"), "B0003");
    EXPECT_EQ(FileIdentity("/data/long.dir/A001"), "");
}

TEST(ChannelFileSetSteps, ReadingWindowsOfHighRateFiles)
{
    // High-rate sets of up to 75,000,000 readings open whole, as first 0 and count -1; above that
    // a period is asked. The count is cut to what remains, so 80,000,000 − 79,999,000 gives 1000
    // and 2,147,483,647 − 2,147,483,000 gives 647 without overflowing 32 bits. A first at or past
    // the reading count gives an empty window.
    struct Case {
        const char* name;
        bool highRate;
        int32_t readings;
        int32_t chosenFirst, chosenCount;
        bool asked;
        ReadingWindow expected;
    } cases[] = {
        {"ordinary files open whole", false, 90000000, 0, 0, false, {0, -1, false}},
        {"75,000,000 readings open whole", true, 75000000, 0, 0, false, {0, -1, false}},
        {"75,000,001 ask for a period", true, 75000001, 100, 5000, true, {100, 5000, false}},
        {"a period past the end is shortened", true, 80000000, 79999000, 75000000, true, {79999000, 1000, false}},
        {"start plus count beyond 32 bits", true, 2147483647, 2147483000, 2147483000, true, {2147483000, 647, false}},
        {"a period starting at the last reading loads nothing", true, 80000000, 80000000, 75000000, true, {80000000, 75000000, true}},
        {"a period starting past it loads nothing", true, 80000000, 90000000, 10, true, {90000000, 10, true}},
    };
    for (const Case& c : cases) {
        ChannelHeaderInfo header;
        header.highRate = c.highRate;
        header.highRateInterval = 1000;
        header.readingCount = c.readings;
        header.startSeconds = kStart;
        bool asked = false;
        // For a header interval of 1000, the interval handed to the callback is 100.
        const ReadingWindow w = ChooseReadingWindow(header, [&](int32_t start, int32_t interval, int32_t count, int32_t& first, int32_t& chosen) {
            asked = true;
            EXPECT_EQ(start, kStart);
            EXPECT_EQ(interval, 100);
            EXPECT_EQ(count, c.readings);
            first = c.chosenFirst;
            chosen = c.chosenCount;
        });
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(w.empty, c.expected.empty) << c.name;
        if (!c.expected.empty) {
            EXPECT_EQ(w.first, c.expected.first) << c.name;
            EXPECT_EQ(w.count, c.expected.count) << c.name;
        }
    }
}

TEST(ChannelFileSetSteps, LoadResultWords)
{
    // Successful loads map to word 0, which shows nothing, and an unusable header shares its word
    // with no samples. Only the successes keep the series.
    EXPECT_EQ(LoadResultWord(loadedTimeSeries), 0);
    EXPECT_EQ(LoadResultWord(loadedHighRate), 0);
    EXPECT_EQ(LoadResultWord(loadNotHighRate), 1186);
    EXPECT_EQ(LoadResultWord(loadNotOrdinary), 1187);
    EXPECT_EQ(LoadResultWord(loadHeaderUnusable), 1188);
    EXPECT_EQ(LoadResultWord(loadNoSamples), 1188);
    EXPECT_TRUE(LoadResultKeepsSeries(loadedHighRate));
    EXPECT_FALSE(LoadResultKeepsSeries(loadNoSamples));
}

TEST_F(ChannelFileSetTest, HeadersNumbered00OrAbove64AreIgnoredAndAMissingDataFileIsSkipped)
{
    // Headers 00 and 65 are outside the channel range, and channel 3 has no data file. The two
    // that remain load in number order, 02 before 12.
    Channel(0, Header(kSite, "zero", 4));
    Channel(65, Header(kSite, "too high", 4));
    Channel(3, Header(kSite, "no data", 4), false);
    Channel(12, Header(kSite, "twelve", 4));
    Channel(2, Header(kSite, "two", 4));
    EXPECT_EQ(Load(), 2);
    ASSERT_EQ(target.series.size(), 2u);
    EXPECT_EQ(target.series[0]->Channel().dataPath, base + ".02D");
    EXPECT_EQ(target.series[1]->Channel().dataPath, base + ".12D");
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(target.loadedCalls, 1);
    // The series combo is refreshed last, once for the whole load.
    EXPECT_EQ(shell.calls.back(), "combo");
}

TEST_F(ChannelFileSetTest, AMaskLoadsOnlyItsChannels)
{
    Channel(4, Header(kSite, "four", 4));
    Channel(5, Header(kSite, "five", 4));
    Channel(6, Header(kSite, "six", 4));
    // Index 4 of the mask selects channel 5.
    uint8_t mask[64] = {};
    mask[4] = 1;
    EXPECT_EQ(Load(mask), 1);
    ASSERT_EQ(target.series.size(), 1u);
    EXPECT_EQ(target.series[0]->Channel().dataPath, base + ".05D");
}

TEST_F(ChannelFileSetTest, AnUnknownSiteIsTitledWithTheWordAndGetsNoLocation)
{
    Channel(5, Header("9999001", "Main road", 4));
    WriteLocationDb(dir.path(), Site());
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(target.series.size(), 1u);
    const CGraphSeries& s = *target.series[0];
    // Title parts join with " : ". The unknown site gets the word, the channel name is empty, and
    // the set's text comes last.
    EXPECT_EQ(s.Values().name, "9999001 : Unknown site : A0001 : Channel 5 :  : Main road");
    // sourceName takes the time zone label from the settings.
    EXPECT_EQ(s.Values().sourceName, "UTC");
    EXPECT_FALSE(s.Values().limitLines[SeriesValues::upperLine].on);
    EXPECT_TRUE(s.MeterReadings().empty());
    EXPECT_EQ(s.Scaling().divisorCount1, SeriesScaling().divisorCount1);
    ASSERT_NE(s.WatchedFiles(), nullptr);
    // Load watches files by default.
    EXPECT_TRUE(s.WatchedFiles()->IsActive());
}

TEST_F(ChannelFileSetTest, AHeaderWithoutSiteCodeIsReadTwiceThenTakesQuestionMarks)
{
    Channel(1, Header("", "", 4));
    // With watch off, the series keeps a watcher that is not active.
    EXPECT_EQ(Load(nullptr, {}, false), 1);
    EXPECT_EQ(target.series[0]->Values().name.substr(0, 7), "???????");
    EXPECT_FALSE(target.series[0]->WatchedFiles()->IsActive());
}

TEST_F(ChannelFileSetTest, AKnownSiteGivesScalingLimitsAndTimeValuePointsOnChannel5Only)
{
    // Channel 5 carries channel text in a 'C' record, which becomes title part 3; the set text is
    // cut to 40 characters in the name.
    Channel(5, Header(kSite, "Text of the set that is longer than forty chars", 4, {}, "Downstream of the valve"));
    Channel(17, Header(kSite, "seventeen", 4));
    WriteLocationDb(dir.path(), Site());
    TimeValueFile("PRV-5");
    EXPECT_EQ(Load(), 2);
    ASSERT_EQ(target.series.size(), 2u);

    const CGraphSeries& five = *target.series[0];
    EXPECT_EQ(five.Values().name,
              "0012005 : Mill Lane : A0001 : Channel 5 : Outlet pressure : Text of the set that is longer than fort");
    // Divisor count 1 adds the two additions to the count: 3 + 4 + 5 = 12.
    EXPECT_EQ(five.Scaling().divisorCount1, 3 + 4 + 5);
    EXPECT_EQ(five.Scaling().divisorCount2, 6);
    EXPECT_EQ(five.Scaling().hourlyAllowance, 1.5f);
    EXPECT_EQ(five.Scaling().lengthDivisor, 2.5f);
    EXPECT_EQ(five.Scaling().pipeDiameter, 150.0f);
    const LimitLine& upper = five.Values().limitLines[SeriesValues::upperLine];
    const LimitLine& lower = five.Values().limitLines[SeriesValues::lowerLine];
    EXPECT_EQ(upper.value, 42.5f);
    EXPECT_TRUE(upper.on);
    // The lower limit's value is loaded, but its on flag, 0 in the record, leaves the line off.
    EXPECT_EQ(lower.value, -1.25f);
    EXPECT_FALSE(lower.on);
    ASSERT_EQ(five.MeterReadings().size(), 1u);
    EXPECT_EQ(five.MeterReadings()[0].time, kStart + 3600);
    EXPECT_EQ(five.MeterReadings()[0].reading, 2.0);
    EXPECT_EQ(five.Titles().parts[3], "Downstream of the valve");

    const CGraphSeries& seventeen = *target.series[1];
    EXPECT_EQ(seventeen.Values().name, "0012005 : Mill Lane : A0001 : Channel 17 :  : seventeen");
    // Channel 17 gets the site's scaling too, but no limits or meter readings, which the record
    // holds for channel 5 only.
    EXPECT_EQ(seventeen.Scaling().divisorCount1, 12);
    EXPECT_FALSE(seventeen.Values().limitLines[SeriesValues::upperLine].on);
    EXPECT_NE(seventeen.Values().limitLines[SeriesValues::upperLine].value, five.Values().limitLines[SeriesValues::upperLine].value);
    EXPECT_TRUE(seventeen.MeterReadings().empty());
}

TEST_F(ChannelFileSetTest, AKnownSiteChannelWithoutTimeValuePointsHasNoMeterReadings)
{
    Channel(5, Header(kSite, "five", 4));
    WriteLocationDb(dir.path(), Site());
    // The key does not match PRV-5, so no points are taken, while scaling still applies.
    TimeValueFile("ANOTHER-KEY");
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(target.series.size(), 1u);
    EXPECT_EQ(target.series[0]->Scaling().pipeDiameter, 150.0f);
    EXPECT_TRUE(target.series[0]->MeterReadings().empty());
}

TEST_F(ChannelFileSetTest, HighRateReadingCountsDecideWhetherAPeriodIsAsked)
{
    // Mode 1 is the high-rate window; a time-series window refuses high-rate sets.
    target.xAxisMode = 1;
    Channel(1, Header(kSite, "whole", 75000000, 1000));
    EXPECT_EQ(Load(), 1);
    EXPECT_TRUE(shell.periodAsks.empty());
    EXPECT_TRUE(prompts.asked.empty());  // result 1 shows nothing
    // Opened whole, the series holds all four readings of the data file.
    EXPECT_EQ(target.series[0]->Values().count, 4);

    Channel(1, Header(kSite, "long", 75000001, 1000));
    shell.chosenFirst = 2;
    shell.chosenCount = 75000000;
    EXPECT_EQ(Load(), 1);
    ASSERT_EQ(shell.periodAsks.size(), 1u);
    // The asked start is the header start, the interval is 100 from 1000, and the count is the
    // header's reading count.
    EXPECT_EQ(shell.periodAsks[0], (std::array<int32_t, 3>{kStart, 100, 75000001}));
    // From reading 2, only 30 and 40 remain in the four-reading data file.
    EXPECT_EQ(target.series[1]->Channel().rawI16, (std::vector<int16_t>{30, 40}));

    // A first equal to the reading count loads nothing: the load reports 0 and installs no series.
    shell.chosenFirst = 75000001;
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(target.series.size(), 2u);
}

TEST_F(ChannelFileSetTest, LoadFailuresShowTheirWordsAndDropTheChannel)
{
    Channel(1, Header(kSite, "high-rate in a time window", 4, 1000));
    Channel(2, Header(kSite, "ordinary", 4));
    // A header with a site but no interval record.
    Channel(3, RecordBytes().Record('A', 18, Text(kSite, 7)).Bytes());  // no interval: unusable
    EXPECT_EQ(Load(), 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Channel 1 is high-rate in a time-series window and is dropped with a prompt; channel 2
    // loads.
    EXPECT_EQ(errors[0], "The file holds high-rate data: open it in a high-rate window.");
    // The unusable header is told to the shell, with what is wrong with it, once at the end.
    ASSERT_EQ(shell.damagedTold.size(), 1u);
    ASSERT_EQ(shell.damagedTold[0].size(), 1u);
    const DamagedFile& named = shell.damagedTold[0][0];
    EXPECT_EQ(std::filesystem::path(named.path).filename(), "A0001001.03H");
    EXPECT_EQ(named.damage, FileDamage::noInterval);
    prompts.asked.clear();
    target.Clear();
    target.xAxisMode = 1;
    // In a high-rate window the roles swap: ordinary channel 2 is refused and high-rate channel 1
    // loads.
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Errors()[0], "The file holds no high-rate data: open it in a time-series window.");
}

// A FIFO or a device at the name of a set's data, status or annotation file is left out at
// once and told as what it is: opening the set never waits on a FIFO, nor reads a device.
TEST_F(ChannelFileSetTest, AFifoOrADeviceInPlaceOfAFileIsLeftOutAndTold)
{
    for (int n = 1; n <= 4; ++n) Channel(n, Header(kSite, "", 4));
    // Four channels with data files. Channel 1's data and channel 2's status file are FIFOs,
    // channel 3's annotation file is a FIFO, and channel 4's data is a link to a device.
    const std::string data1 = base + ".01D", status2 = base + ".02S", texts3 = base + ".03T", data4 = base + ".04D";
    std::filesystem::remove(data1);
    std::filesystem::remove(data4);
    ASSERT_TRUE(MakeFifo(data1));
    ASSERT_TRUE(MakeFifo(status2));
    ASSERT_TRUE(MakeFifo(texts3));
    std::filesystem::create_symlink("/dev/zero", data4);
    FileSetRequest request;
    request.basePath = base;
    // readAnnotations makes the load open the T files, so the FIFO for channel 3 is reached.
    request.readAnnotations = true;
    {
        FifoWatch watch({data1, status2, texts3});
        LoadChannelFileSet(request, target, shell);
        EXPECT_FALSE(watch.WaitedOn()) << "the opening waited on a FIFO";
    }
    // A FIFO or device in place of the data file drops the channel. A FIFO status or annotation
    // file is left out while channels 2 and 3 still load.
    ASSERT_EQ(target.series.size(), 2u);
    EXPECT_EQ(target.series[0]->Channel().dataPath, base + ".02D");
    EXPECT_EQ(target.series[1]->Channel().dataPath, base + ".03D");
    ASSERT_EQ(shell.damagedTold.size(), 1u);
    // All four are told in one list, in channel order, as not regular files.
    EXPECT_EQ(shell.damagedTold[0], (std::vector<DamagedFile>{{data1, FileDamage::notRegularFile},
                                                              {status2, FileDamage::notRegularFile},
                                                              {texts3, FileDamage::notRegularFile},
                                                              {data4, FileDamage::notRegularFile}}));
    EXPECT_EQ(DamagedFileLine(shell.damagedTold[0][0], words.Table()), data1 + " cannot be read: it is not a regular file.");
}

TEST_F(ChannelFileSetTest, AFullWindowDropsFurtherChannelsWithOneMessage)
{
    for (int n = 1; n <= 4; ++n) Channel(n, Header(kSite, "", 4));
    target.room = 2;
    // Load reports 4 while the target took only 2, and the full-window message is shown once, not
    // for each refused channel.
    EXPECT_EQ(Load(), 4);
    EXPECT_EQ(target.series.size(), 2u);
    EXPECT_EQ(Errors(), std::vector<std::string>{"The window is full: further channels were not loaded."});
    // Each load showed the wait message and closed it.
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "wait Loading data, please wait..."), 4);
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "close"), 4);
}

TEST_F(ChannelFileSetTest, ATimeWindowRecordReprocessesOnlyWhenSomethingIsOn)
{
    Channel(1, Header(kSite, "", 4));
    ChannelProcessing off;
    // Processing with nothing switched on reprocesses nothing.
    EXPECT_EQ(Load(nullptr, off), 1);
    EXPECT_TRUE(target.reprocessed.empty());
    ChannelProcessing window;
    window.window = {true, 3600, 7200};
    EXPECT_EQ(Load(nullptr, window), 1);
    ChannelProcessing averaging;
    averaging.averagingOn = true;
    averaging.averagingPeriod = 3600;
    EXPECT_EQ(Load(nullptr, averaging), 1);
    ASSERT_EQ(target.reprocessed.size(), 2u);
    // The first reprocess is for the second load's series, with the window on; the third load's
    // averaging comes second.
    EXPECT_EQ(target.reprocessed[0].first, target.series[1].get());
    EXPECT_TRUE(target.reprocessed[0].second.window.on);
    EXPECT_EQ(target.reprocessed[0].second.window.end, 7200);
    EXPECT_TRUE(target.reprocessed[1].second.averagingOn);
    EXPECT_EQ(target.reprocessed[1].second.averagingPeriod, 3600);
}

}  // namespace
