/*
 * Tests that the function set loader builds a set's series by joining its members' series onto one
 * grid. Each test gets a fresh folder, where the fixture writes two logger sites at quarter-hour
 * readings and an empty function folder, with a period over three days. WriteSet stores a set's
 * member list there, Alone gives the reference series the site loader builds for one site, and
 * Load runs the set loader on a set. The tests compare the loaded values and statuses with the
 * references joined by hand. They also check which error word names which failing member, trimming
 * to the samples every member supplied, bounds on member lists, lists changing between loads,
 * scaling sums, and the period kept when nothing is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"
#include "shell/opening/DailyStatistics.h"
#include "shell/opening/FunctionSetLoader.h"
#include "support/LocationDbBytes.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Seconds per sample: 900 s is a quarter hour, so a day holds 96 samples.
constexpr int32_t kQuarter = 900;
// Sample count of the whole period: 96 samples a day over three days gives 288.
constexpr int64_t kThreeDays = 3 * 96;
// Time of the first sample of the period; each site starts from*interval seconds after it.
const int32_t kStart = DateToSeconds(25, 3, 1);

// Member kinds as Entry stores them in byte 1: a site code, a nested set code, or a constant.
enum : uint8_t { kSite = 0, kSet = 1, kConstant = 2 };

// A member entry laid out by hand (operation, kind, code, channel, ..., f32 constant at 18).
FunctionMember Entry(uint8_t operation, uint8_t kind, const char* code, const uint8_t* constant = nullptr)
{
    // Zero-filled, so a code shorter than its field is padded with zeros and every field not set
    // is zero.
    uint8_t b[24] = {};
    b[0] = operation;
    b[1] = kind;
    std::memcpy(b + 2, code, std::strlen(code));
    // The constant's four bytes are copied as given, so the caller supplies the float's
    // little-endian bytes.
    if (constant) std::memcpy(b + 18, constant, 4);
    FunctionMember m;
    std::memcpy(m.data(), b, sizeof b);
    return m;
}

class FunctionSetLoaderTest : public ::testing::Test {
protected:
    FunctionSetLoaderTest()
    {
        // Site 1001001 covers all 288 samples from the period start, with values stepping by 3.
        WriteSite("1001001", 0, kThreeDays, 3);
        // Starting at offset 96 with 192 readings makes this site end at the same time as 1001001:
        // 96 + 192 = 288.
        WriteSite("1001002", 96, kThreeDays - 96, 5);  // from the second day
        functionFolder = dir / "FUNCTION";
        std::filesystem::create_directories(functionFolder);
        period.choice = 8;
        period.first = kStart;
        // The end is 288 × 900 s after the start, which is the end of the third day.
        period.last = int32_t(kStart + kThreeDays * kQuarter);
    }

    // Writes a header and a data file for one site under R<first four digits>___/R<code>, for
    // example R1001___/R1001001. Reading i is 100 + (i × step) % 50, so every value lies in
    // 100..149: with step 3, reading 20 is 100 + 60 % 50 = 110. A status file is written only when
    // flags are given.
    void WriteSite(const std::string& code, int64_t from, int64_t count, int step, int32_t interval = kQuarter,
                   const std::vector<uint16_t>& flags = {})
    {
        const std::string folder = dir / ("R" + code.substr(0, 4) + "___/R" + code);
        std::filesystem::create_directories(folder);
        const std::string header = FormatLoggerFileName(folder, LoggerFileName{'A', 1, 1, 1, 'H'});
        LoggerHeaderContent content;
        content.siteCode = code;
        // The first reading's time is offset by whole intervals: from = 96 at 900 s puts it 86400
        // s, one day, after kStart.
        CTimeStampConverter().FromSeconds(int32_t(kStart + from * interval), content.start);
        content.writtenAt = content.start;
        content.intervalSeconds = interval;
        content.readingCount = int32_t(count);
        SetChannelRecordDefaults(content.channel, 2);
        content.category.SetCode(1);
        ASSERT_TRUE(WriteLoggerHeader(header, content));
        std::vector<int16_t> raw(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) raw[size_t(i)] = int16_t(100 + (i * step) % 50);
        // The data file shares the header's name with its last letter changed to D; each reading
        // is two bytes.
        ASSERT_TRUE(CRecordFile().WritePieces(WithLastLetter(header, 'D'), 4, raw.data(), 2, int(count), 0));
        // Only a site given flags has an S file, so every other site's status comes from its
        // readings alone.
        if (!flags.empty()) {
            ASSERT_TRUE(
                CRecordFile().WritePieces(WithLastLetter(header, 'S'), 4, flags.data(), 2, int(flags.size()), 0));
        }
    }

    // The member list is one record holding the members' raw bytes back to back, written at the
    // path the loader reads for that set code.
    void WriteSet(const std::string& code, const std::vector<FunctionMember>& members)
    {
        std::vector<uint8_t> bytes;
        for (const FunctionMember& m : members) bytes.insert(bytes.end(), m.data(), m.data() + FunctionMember::kSize);
        ASSERT_TRUE(CRecordFile().WritePieces(FunctionMemberListPath(functionFolder, code), 2, bytes.data(),
                                              int(FunctionMember::kSize), int(members.size()), 0));
    }

    // One site member loaded alone by the site loader over the whole period, into zeros.
    std::vector<float> Alone(const char* code, std::vector<uint16_t>* statusOut = nullptr)
    {
        // The reference runs the site loader alone into zero-filled values and status, ending at
        // the last sample's time, kStart + 287 × 900. A site that starts late therefore keeps
        // zeros before its first reading.
        CSiteDataLoader loader(kDataKindA);
        FunctionMember key = Entry(0, kSite, code);
        std::vector<float> values(size_t(kThreeDays), 0.0f);
        std::vector<uint16_t> status(values.size(), 0);
        int32_t e = kQuarter;
        UnitCategoryRecord category;
        FlowFigureAccumulators accumulators;
        loader.BuildZoneSeries(int64_t(values.size()), values.data(), key, dir.path(), nullptr, kStart,
                               int32_t(kStart + (kThreeDays - 1) * kQuarter), e, category, false, accumulators, nullptr,
                               status.data());
        if (statusOut) *statusOut = status;
        return values;
    }

    // A new loader is built for each call, so nothing carries from one load to the next except
    // what is on disk. The show list holds just the set itself, with operation 4.
    FunctionSetData Load(const std::string& code, bool keepWholePeriod = true,
                         FlowFigureAccumulators* scaling = nullptr)
    {
        CSiteDataLoader loader(kDataKindA);
        CFunctionSetLoader sets(loader, dir.path(), functionFolder);
        std::vector<FunctionMember> show = {Entry(4, kSet, code.c_str())};
        return sets.Load(code, show, 0, period, keepWholePeriod, nullptr, scaling);
    }

    TempDir dir;
    std::string functionFolder;
    PeriodChoice period;
};

TEST_F(FunctionSetLoaderTest, MembersJoinAsTheSiteLoaderGivesThem)
{
    const uint8_t two[4] = {0x00, 0x00, 0x00, 0x40};  // 2.0f
    WriteSet("SUM", {Entry(0, kSite, "1001001"), Entry(0, kSite, "1001002")});
    // The first member's operation 3 is not applied: the expected join for DIVIDE is the same sum
    // as for SUM.
    WriteSet("DIVIDE", {Entry(3, kSite, "1001001"), Entry(0, kSite, "1001002")});
    WriteSet("OUT", {Entry(0, kSite, "1001002")});
    // The nested set OUT sits under operation 1, so its site is subtracted.
    WriteSet("NET", {Entry(0, kSite, "1001001"), Entry(1, kSet, "OUT")});
    // A constant member under operation 2 multiplies the first member by 2.0.
    WriteSet("DOUBLE", {Entry(0, kSite, "1001001"), Entry(2, kConstant, "", two)});
    // Site 1001002 starts on the second day, so the first 96 entries of b are the zeros Alone
    // starts from.
    const std::vector<float> a = Alone("1001001"), b = Alone("1001002");

    struct Case {
        const char* code;
        float (*join)(float, float);
    } cases[] = {
        {"SUM", [](float x, float y) { return x + y; }},
        {"DIVIDE", [](float x, float y) { return x + y; }},
        {"NET", [](float x, float y) { return x - y; }},
        {"DOUBLE", [](float x, float) { return x * 2.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FunctionSetData data = Load(c.code);
        ASSERT_EQ(data.errorWord, 0);
        EXPECT_EQ(data.start, kStart);
        EXPECT_EQ(data.interval, kQuarter);
        ASSERT_EQ(data.values.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(data.values[i], c.join(a[i], b[i])) << i;
    }
}

// The first member writes the set's arrays and the next joins into them: each sample is to the
// bit what the members give alone joined into zeros, also with a member of another interval
// averaged onto the grid and ending early, one with flagged samples and one that starts a day
// late.
TEST_F(FunctionSetLoaderTest, TheFirstMemberWritesWhatJoiningIntoZerosGives)
{
    std::vector<uint16_t> flags(size_t(kThreeDays), 0);
    flags[7] = flags[8] = flags[200] = 0x0002;
    // At 300 s a reading, three readings fill each quarter hour, so 834 readings cover 278 of the
    // 288 samples.
    WriteSite("1001003", 0, 3 * (kThreeDays - 10), 7, kQuarter / 3);  // the last ten samples missing
    // This site's flags mark samples 7, 8 and 200 with 0x0002 in its status file.
    WriteSite("1001004", 0, kThreeDays, 11, kQuarter, flags);
    struct Case {
        const char* code;
        const char* first;
        const char* second;
        uint8_t operation;  // of the second
    } cases[] = {
        {"FINER", "1001001", "1001003", 0},
        {"FLAGGED", "1001004", "1001003", 1},
        {"LATE", "1001002", "1001004", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The second member is added under operation 0 and subtracted under operation 1, as want
        // computes below.
        WriteSet(c.code, {Entry(0, kSite, c.first), Entry(c.operation, kSite, c.second)});
        std::vector<uint16_t> firstStatus, secondStatus;
        const std::vector<float> a = Alone(c.first, &firstStatus), b = Alone(c.second, &secondStatus);
        const FunctionSetData data = Load(c.code);
        ASSERT_EQ(data.errorWord, 0);
        ASSERT_EQ(data.values.size(), a.size());
        ASSERT_EQ(data.status.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const float want = c.operation == 0 ? a[i] + b[i] : a[i] - b[i];
            // The values are compared as bits, so the set's joining must round exactly like one
            // float addition or subtraction of the references.
            ASSERT_EQ(std::bit_cast<uint32_t>(data.values[i]), std::bit_cast<uint32_t>(want)) << i;
            // A sample's status is the bitwise OR of what each member's status gives alone.
            ASSERT_EQ(data.status[i], firstStatus[i] | secondStatus[i]) << i;
        }
        // Each case meets at least one nonzero status, from the flags, the finer site's missing
        // tail, or the late site's first day.
        EXPECT_NE(std::count(data.status.begin(), data.status.end(), 0), ptrdiff_t(a.size())) << "a gap was met";
    }
}

TEST_F(FunctionSetLoaderTest, OnlyTheSamplesEveryMemberSuppliedRemain)
{
    WriteSet("SUM", {Entry(0, kSite, "1001001"), Entry(0, kSite, "1001002")});
    FunctionSetData whole = Load("SUM", true);
    // Without keepWholePeriod, the samples before 1001002's first reading are dropped.
    FunctionSetData kept = Load("SUM", false);
    ASSERT_EQ(kept.errorWord, 0);
    const size_t dropped = whole.values.size() - kept.values.size();
    // 288 − 192 = 96, the first day that only 1001001 supplies.
    EXPECT_EQ(dropped, 96u);
    // The kept part starts 96 × 900 = 86400 s after kStart.
    EXPECT_EQ(kept.start, kStart + 96 * kQuarter);
    EXPECT_TRUE(std::equal(kept.values.begin(), kept.values.end(), whole.values.begin() + long(dropped)));
    // The kept part spans two whole days and gives daily series.
    DailyStatistics days = ComputeDailyStatistics(kept.start, kept.interval, kept.values.data(),
                                                  int64_t(kept.values.size()), kShowDailyTotal, {});
    // 192 samples of 900 s are 172800 s, exactly two days.
    EXPECT_EQ(days.days, 2);
}

TEST_F(FunctionSetLoaderTest, FailuresNameTheMember)
{
    // Site 1009009 has no folder, and the error names it whether it comes first or second in the
    // list.
    WriteSet("GHOST", {Entry(0, kSite, "1009009"), Entry(0, kSite, "1001001")});
    WriteSet("SECOND", {Entry(0, kSite, "1001001"), Entry(0, kSite, "1009009")});
    // LOOP lists itself, and NONE has no member list at all; both give error word 1184 naming that
    // set.
    WriteSet("LOOP", {Entry(0, kSite, "1001001"), Entry(0, kSet, "LOOP")});
    struct Case {
        const char* code;
        int word;
        const char* failed;
    } cases[] = {
        {"GHOST", 1193, "1009009"}, {"SECOND", 1193, "1009009"}, {"LOOP", 1184, "LOOP"}, {"NONE", 1184, "NONE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FunctionSetData data = Load(c.code);
        EXPECT_EQ(data.errorWord, c.word);
        EXPECT_EQ(data.errorCode, c.failed);
        EXPECT_TRUE(data.values.empty());
    }
}

// A member list holds the members its records store: a fill record claiming more members than
// the file's bytes could hold refuses the list, whatever it claims.
TEST_F(FunctionSetLoaderTest, AMemberListHoldsNoMoreMembersThanItsBytes)
{
    // One member's raw bytes form the single stored record of the STORED list.
    const FunctionMember site = Entry(0, kSite, "1001001");
    const std::vector<uint8_t> stored(site.data(), site.data() + FunctionMember::kSize);
    struct Case {
        const char* code;
        RecordBytes list;
        std::optional<size_t> members;
    } cases[] = {
        {"STORED", RecordBytes().Record(0x22, 2, stored), 1},
        {"FILLED", RecordBytes().Record(0x22, 2, stored).Fill(2, 24 * 100000), std::nullopt},
        {"HUGE", RecordBytes().Fill(2, 0xFFFFFFF0), std::nullopt},
    };
    CSiteDataLoader loader(kDataKindA);
    CFunctionSetLoader sets(loader, dir.path(), functionFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<uint8_t> bytes = c.list.Bytes();
        // The file is written by hand under the function folder, which is where the loader looks
        // for the set's list, as the final Load of FILLED shows.
        dir.WriteBytes("FUNCTION/F" + std::string(c.code) + "001.00D", bytes);
        const auto members = sets.ReadMemberList(c.code);
        ASSERT_EQ(members.has_value(), c.members.has_value());
        if (members) {
            EXPECT_EQ(members->size(), *c.members);
        }
    }
    // A refused list fails the load with the same error word as a missing list.
    EXPECT_EQ(Load("FILLED").errorWord, 1184);
}

// One loader may serve many loads: a member list added or removed between two of them is seen,
// also when the function folder had stood unchanged for a while before.
class FunctionSetLoaderSlow : public FunctionSetLoaderTest {};

TEST_F(FunctionSetLoaderSlow, AMemberListAddedOrRemovedBetweenLoadsIsSeen)
{
    // Sleeping first makes the folder's time older than the coarsest file time step, so a list
    // written later changes the folder's time where a check could see it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step
    CSiteDataLoader loader(kDataKindA);
    // The same loader serves all three loads below: missing, then added, then removed again.
    CFunctionSetLoader sets(loader, dir.path(), functionFolder);
    const auto load = [&] {
        std::vector<FunctionMember> show = {Entry(4, kSet, "LATE")};
        return sets.Load("LATE", show, 0, period, true, nullptr);
    };
    EXPECT_EQ(load().errorWord, 1184);
    WriteSet("LATE", {Entry(0, kSite, "1001001")});
    const FunctionSetData added = load();
    EXPECT_EQ(added.errorWord, 0);
    // A one-member set gives exactly the site's reference series.
    EXPECT_EQ(added.values, Alone("1001001"));
    std::filesystem::remove(FunctionMemberListPath(functionFolder, "LATE"));
    EXPECT_EQ(load().errorWord, 1184);
}

TEST_F(FunctionSetLoaderTest, AMemberAloneKeepsWhatItSupplied)
{
    CSiteDataLoader loader(kDataKindA);
    CFunctionSetLoader sets(loader, dir.path(), functionFolder);
    // The member is loaded with operation 1, yet its values below equal b itself, not its
    // negation.
    FunctionSetData data = sets.LoadMemberAlone(Entry(1, kSite, "1001002"), kStart, kQuarter, kThreeDays, nullptr);
    ASSERT_EQ(data.errorWord, 0);
    // Only the samples the site supplied are kept, so the result starts one day in, at sample 96.
    EXPECT_EQ(data.start, kStart + 96 * kQuarter);
    const std::vector<float> b = Alone("1001002");
    EXPECT_TRUE(std::equal(data.values.begin(), data.values.end(), b.begin() + 96));
}

TEST_F(FunctionSetLoaderTest, SiteConstantsJoinTheSetsScalingWithTheMembersSign)
{
    using namespace recordbytes;
    // Divisor count 1 at 62 plus the additions at 5832 and 5836, divisor count 2 at 66, hourly
    // allowance at 70, length divisor at 74, pipe diameter at 12460.
    Bytes north = LocationRecordBytes("1001001", "North");
    // North's first divisor count is 40 plus the additions 2 and 3, which makes 45.
    PutU32(north, 62, 40);
    PutU32(north, 5832, 2);
    PutU32(north, 5836, 3);
    PutU32(north, 66, 7);
    PutF32(north, 70, 2.5f);
    PutF32(north, 74, 4.0f);
    PutF32(north, 12460, 150.0f);
    Bytes south = LocationRecordBytes("1001002", "South");
    PutU32(south, 62, 10);
    PutU32(south, 66, 1);
    PutF32(south, 70, 0.5f);
    PutF32(south, 74, 2.0f);
    PutF32(south, 12460, 100.0f);
    // Both location records are written to the database the set loader reads its site constants
    // from.
    WriteLocationDb(dir.path(), {north, south});
    WriteSet("OUT", {Entry(0, kSite, "1001002")});
    WriteSet("NET", {Entry(0, kSite, "1001001"), Entry(1, kSet, "OUT")});
    WriteSet("RATIO", {Entry(3, kSite, "1001001"), Entry(2, kSite, "1001002")});

    struct Case {
        const char* code;
        FlowFigureAccumulators expected;
    } cases[] = {
        // 1 + 45 - 10, 1 + 7 - 1, 0 + 2.5 - 0.5, 1 + 4 - 2, 100 + 150 * 4 - 100 * 2
        {"NET", {36, 7, 2.0f, 3.0f, 500.0f}},
        // The first member's divide becomes add; a multiply leaves the values alone.
        {"RATIO", {46, 8, 2.5f, 5.0f, 700.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starting values of the accumulators the loader adds each member's constants into.
        FlowFigureAccumulators scaling{1, 1, 0.0f, 1.0f, 100.0f};
        const FunctionSetData data = Load(c.code, true, &scaling);
        ASSERT_EQ(data.errorWord, 0);
        EXPECT_EQ(scaling.divisorCount1, c.expected.divisorCount1);
        EXPECT_EQ(scaling.divisorCount2, c.expected.divisorCount2);
        EXPECT_FLOAT_EQ(scaling.hourlyAllowance, c.expected.hourlyAllowance);
        EXPECT_FLOAT_EQ(scaling.lengthDivisor, c.expected.lengthDivisor);
        EXPECT_FLOAT_EQ(scaling.pipeLength, c.expected.pipeLength);
        // A second load without scaling must give the same values.
        EXPECT_EQ(data.values, Load(c.code).values) << "the values do not depend on the scaling";
    }
}

TEST_F(FunctionSetLoaderTest, ThePeriodStaysKnownWhenNothingIsBuilt)
{
    FunctionMember listed = Entry(4, kSite, "1001002");
    // LISTED's only member is listed with show set 0x08, so nothing is built from it.
    listed.SetShowSet(0x08);
    WriteSet("LISTED", {listed});
    // SECOND fails on its missing second site, so nothing is built either.
    WriteSet("SECOND", {Entry(0, kSite, "1001001"), Entry(0, kSite, "1009009")});
    for (const char* code : {"LISTED", "SECOND"}) {
        SCOPED_TRACE(code);
        const FunctionSetData data = Load(code);
        EXPECT_TRUE(data.values.empty());
        // Even with no values, the requested period's start, count and interval stay known.
        EXPECT_EQ(data.periodStart, kStart);
        EXPECT_EQ(data.periodCount, kThreeDays);
        EXPECT_EQ(data.interval, kQuarter);
    }
}

}  // namespace
