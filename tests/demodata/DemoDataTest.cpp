/*
 * Checks the demo data generator by writing one demo folder and reading it back through the
 * program's own loaders. The readers cover period loading, zone series building, the location and
 * zone databases, the lookup table, function records, logger headers and band limits. The fixture
 * writes the folder on the first SetUp, keeps it in static members for the whole suite and deletes
 * it in TearDownTestSuite. ExpectedSamples recomputes, from the generator's own plan, what each
 * grid sample should hold, so loaded series can be compared sample by sample. A second, fresh
 * write must reproduce every file byte for byte.
 */
#include "tools/demodata/DemoData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "datastore/locations/FunctionNames.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/LookupTable.h"
#include "datastore/records/RecordFile.h"
#include "datastore/loading/SiteDataLoader.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The units files, which the build places beside the test programs.
std::string UnitsFolder()
{
    std::error_code error;
    // The executable's folder is read from the /proc/self/exe link; if that link cannot be read,
    // the current folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

// One demo folder for all the tests of this file, written by the first that needs it.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the first test writes the folder. Later tests reuse it and the stored result, so a
        // failed write fails each test with the same message.
        if (!folder_) {
            folder_ = new TempDir;
            written_ = demo::WriteDemoDataFolder(folder_->path(), UnitsFolder(), error_);
        }
        ASSERT_TRUE(written_) << error_;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    static const std::string& Data() { return folder_->path(); }
    static std::string SiteFolder(const std::string& code)
    {
        // Site folders are grouped by the code's first four characters: code 1002002 lives in
        // R1002___/R1002002.
        return Data() + "/R" + code.substr(0, 4) + "___/R" + code;
    }

    static inline TempDir* folder_ = nullptr;
    static inline bool written_ = false;
    static inline std::string error_;
};

// Where sample j of the grid from `first` comes from in the generator's sets.
struct Expected {
    // A slot that no file set covers keeps the missing status and a zero value.
    float value = 0.0f;
    uint16_t status = kStatusMissing;
};

std::vector<Expected> ExpectedSamples(const demo::Site& site, const demo::Channel& channel, int32_t first,
                                      int32_t interval, int64_t n)
{
    std::vector<Expected> out(static_cast<size_t>(n));
    for (const demo::FileSet& set : site.sets) {
        // High-rate sets are left out of the expected grid.
        if (set.highRate) continue;
        const std::vector<int16_t> raw = demo::RawSamples(site, channel, set);
        for (int64_t k = 0; k < set.count; ++k) {
            // Raw sample k lands on grid index (start + k × interval − first) / interval. Samples
            // before first or past the last slot are skipped.
            const int64_t j = (int64_t(set.start) + k * set.interval - first) / interval;
            if (j < 0 || j >= n) continue;
            Expected& e = out[size_t(j)];
            // Samples in the missing run leave their slot as it was, and samples in the flagged
            // run are marked flagged with no value. Every other sample takes the raw count times
            // the channel factor, with status 0.
            if (k >= set.missing.first && k < set.missing.first + set.missing.count) continue;
            if (k >= set.flagged.first && k < set.flagged.first + set.flagged.count) {
                e.status = kStatusFlagged;
                continue;
            }
            e = Expected{float(raw[size_t(k)]) * channel.factor, 0};
        }
    }
    return out;
}

TEST_F(DemoDataTest, LoadingASiteGivesWhatTheGeneratorWroteWithItsGapsAndFlags)
{
    const demo::Site& site = demo::DemoPlan().sites[3];
    ASSERT_EQ(site.code, "1002001");
    const demo::Channel& flow = *demo::FindChannel(site, 2);
    // From ten days before the recorded missing period of set 2 to ten days after the flagged
    // run of set 3, across the days between the two sets that no file covers.
    const demo::FileSet& second = site.sets[1];
    const demo::FileSet& third = site.sets[2];
    PeriodChoice period;
    period.choice = 8;
    // At 900 s a sample, 960 samples make 864000 s, which is ten days. The period therefore starts
    // ten days before the missing run and ends ten days after the flagged run's first sample.
    period.first = int32_t(second.start + (second.missing.first - 960) * 900);
    period.last = int32_t(third.start + (third.flagged.first + 960) * 900);

    CSiteDataLoader loader(kDataKindA);
    FunctionMember key;
    key.SetCode(site.code);
    key.SetChannel(1);
    int32_t first = 0, last = 0, interval = -1;
    UnitCategoryRecord category;
    ASSERT_EQ(loader.LoadPeriodData(first, last, key, interval, Data(), category, period), 0);
    // Loading channel 1 of the key gives the 900 s interval and category code 2. n counts samples
    // with both ends included.
    ASSERT_EQ(interval, 900);
    EXPECT_EQ(category.Code(), 2);
    const int64_t n = (last - first) / interval + 1;

    std::vector<float> values(size_t(n), 0.0f);
    std::vector<uint16_t> status(size_t(n), 0);
    LocationRecord record;
    FlowFigureAccumulators accumulators;
    GapList gaps;
    // The build returns the number of samples it filled. It also fills the location record, the
    // accumulators and the gap list.
    EXPECT_EQ(loader.BuildZoneSeries(n, values.data(), key, Data(), &record, first, last, interval, category, false,
                                     accumulators, &gaps, status.data()),
              n);
    EXPECT_EQ(record.Name(), site.name);
    // divisorCount1 is the site's base flow times 40, so a base flow of 0.5 would give 20.
    EXPECT_EQ(accumulators.divisorCount1, int32_t(site.baseFlow * 40));
    EXPECT_EQ(accumulators.divisorCount2, 1);
    EXPECT_FLOAT_EQ(accumulators.hourlyAllowance, 2.5f);
    EXPECT_FLOAT_EQ(accumulators.pipeLength, record.PipeDiameter() * record.LengthDivisor());

    const std::vector<Expected> expected = ExpectedSamples(site, flow, first, interval, n);
    std::map<uint16_t, int> counts;
    for (int64_t j = 0; j < n; ++j) {
        const Expected& e = expected[size_t(j)];
        ASSERT_EQ(status[size_t(j)], e.status) << "sample " << j;
        ++counts[e.status];
        if (e.status == 0) {
            ASSERT_NEAR(values[size_t(j)], e.value, 1e-4 * std::fabs(e.value) + 1e-5) << j;
        }
    }
    // Missing samples are the recorded run plus the uncovered stretch between the sets. That
    // stretch is 2 × 96 + 36 = 228 samples, where 96 quarter-hours make a day.
    EXPECT_EQ(counts[kStatusMissing], second.missing.count + 2 * 96 + 36);
    EXPECT_EQ(counts[kStatusFlagged], third.flagged.count);
    // The first gap is the recorded missing run and the second runs from the end of set 2 to the
    // start of set 3. Of the third, only its location name is checked.
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[0].start, second.start + second.missing.first * 900);
    EXPECT_EQ(gaps[0].end, gaps[0].start + second.missing.count * 900);
    EXPECT_EQ(gaps[1].start, second.start + second.count * 900);
    EXPECT_EQ(gaps[1].end, third.start);
    EXPECT_EQ(gaps[2].locationName, site.name);

    // A subtracted member takes its constants off; the statistics switch leaves them alone.
    FlowFigureAccumulators taken, kept;
    key.SetOperation(1);
    // A null record and gap list are accepted here, so only the accumulators are collected.
    loader.BuildZoneSeries(n, values.data(), key, Data(), nullptr, first, last, interval, category, false, taken,
                           nullptr, status.data());
    EXPECT_EQ(taken.divisorCount1, -accumulators.divisorCount1);
    EXPECT_FLOAT_EQ(taken.lengthDivisor, -accumulators.lengthDivisor);
    loader.BuildZoneSeries(n, values.data(), key, Data(), nullptr, first, last, interval, category, true, kept,
                           nullptr, status.data());
    EXPECT_EQ(kept.divisorCount1, 0);
}

TEST_F(DemoDataTest, FolderHoldsTheSupportingFiles)
{
    const demo::Plan& plan = demo::DemoPlan();
    EXPECT_EQ(plan.zones.size(), 3u);
    EXPECT_GE(plan.sites.size(), 6u);
    EXPECT_LE(plan.sites.size(), 8u);
    for (const char* name : {"units.ltr", "units.usg", "units.img", "zonedb.idx", "loggerdb.idx", "loggerdb.001"}) {
        EXPECT_TRUE(fs::exists(Data() + "/" + name)) << name;
    }

    const CLocationDb zones(Data(), "zonedb", LocationDefaults{});
    ZoneRecord zone;
    ASSERT_EQ(zones.ReadZoneRecord("1002", zone), 0);
    EXPECT_EQ(zone.ZoneName(), "Riverside");
    int version = 0, current = 0, width1 = 0, width2 = 0;
    // A return of 1 means the index header was read; the demo writes the current version.
    EXPECT_EQ(zones.ReadIndexHeader(version, current, width1, width2), 1);
    EXPECT_EQ(version, CLocationDb::kCurrentVersion);

    LookupTable table;
    float d4 = 0.0f, d3 = 0.0f;
    ReadLookupTable(table, Data(), plan.lookupName, d4, d3);
    EXPECT_EQ(table.points.size(), 6u);

    const std::string functions = GetFunctionFolder(Data(), "");
    char title[60] = {};
    const std::string header = FunctionHeaderPath(functions, plan.functionCode);
    EXPECT_GT(CRecordFile().ReadRecord(header, 'E', 8, title, 1, 60, true), 0);
    EXPECT_STREQ(title, plan.functionTitle.c_str());
    std::vector<uint8_t> members;
    EXPECT_EQ(CRecordFile().ReadChannelAll(FunctionMemberListPath(functions, plan.functionCode), 2, members), 1);
    // The member list holds exactly two members of FunctionMember::kSize bytes each.
    EXPECT_EQ(members.size(), 2 * FunctionMember::kSize);

    const std::string site = SiteFolder("1002002");
    LoggerHeader highRate;
    ASSERT_TRUE(ReadLoggerHeader(site + "/A0005001.03H", highRate));
    HeaderTiming timing;
    EXPECT_EQ(ComputeHeaderTiming(highRate, 'A', kSeriesLoaderTiming, true, timing), timingLoaded);
    // An interval of 10 hundredths means ten samples a second.
    EXPECT_EQ(timing.interval, 10) << "hundredths of a second";
    int64_t bytes = 0;
    CRecordFile().GetChannelDataSize(site + "/A0005001.03D", 4, bytes);
    // 36000 samples at ten a second is one hour, two bytes each.
    EXPECT_EQ(bytes, 36000 * 2);

    char seriesTitle[150] = {};
    EXPECT_GT(CRecordFile().ReadRecord(site + "/A0004001.02T", 'G', 34, seriesTitle, 1, 150, true), 0);
    EXPECT_STREQ(seriesTitle, "Mill Lane Flow");
}

// Every channel has band limits, in its headers' display record and in its site's location
// record, as a logger set-up keeps them: pressure in 10 m steps, flow in parts of the site's
// usual flow (12 l/s at Mill Lane), rain in mm.
TEST_F(DemoDataTest, ChannelsCarryBandLimits)
{
    using Limits = std::vector<float>;
    struct Case {
        const char* site;
        const char* header;
        int channel;  // from 0, in the location record
        Limits limits;
    };
    const Case cases[] = {
        {"1002002", "A0001001.01H", 0, {20, 30, 40, 50, 60, 70}},
        {"1002002", "A0003001.02H", 1, {3, 6, 9, 12, 15, 18, 24}},
        {"1002002", "A0005001.03H", 2, {10, 20, 30, 40, 50}},
        {"1003001", "A0002001.01H", 0, {0.2f, 0.4f, 1, 2}},
    };
    const CLocationDb locations(Data(), "loggerdb", LocationDefaults{});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.header);
        LoggerHeader header;
        ASSERT_TRUE(ReadLoggerHeader(SiteFolder(c.site) + "/" + c.header, header));
        ASSERT_TRUE(header.display);
        LocationRecord site;
        ASSERT_EQ(locations.ReadLocationRecord(c.site, site), 0);
        Limits fromHeader, fromSite;
        for (size_t i = 0; i < 20; ++i) {
            // Up to twenty limits are read as floats 4 bytes apart, and only the positive ones are
            // kept. In the location record, each channel's display block starts 296 bytes after
            // the previous one, counting from kDisplays.
            if (const float limit = header.display->F32(4 * i); limit > 0) fromHeader.push_back(limit);
            if (const float limit = site.F32(LocationRecord::kDisplays + 296 * size_t(c.channel) + 4 * i); limit > 0)
                fromSite.push_back(limit);
        }
        // The header and the location record must agree with each other and with the plan.
        EXPECT_EQ(fromHeader, c.limits);
        EXPECT_EQ(fromSite, c.limits);
    }
}

TEST_F(DemoDataTest, FolderIsTheSameEveryTime)
{
    TempDir again;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoDataFolder(again.path(), UnitsFolder(), error)) << error;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), Data()).string();
        ASSERT_TRUE(fs::exists(again.path() + "/" + relative)) << relative;
        ASSERT_EQ(again.ReadBytes(relative), folder_->ReadBytes(relative)) << relative;
        ++files;
    }
    // The count above 100 guards against both folders being nearly empty.
    EXPECT_GT(files, 100);
}

}  // namespace
