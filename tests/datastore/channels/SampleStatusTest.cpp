/*
 * Tests for sample status: how MarkGaps and BuildFlagRuns move between per-sample flags and runs
 * of time, how ReadStatusFile reads status pieces and tells absent, sound and damaged files apart,
 * and how CSampleStatus joins the header's missing periods with the status flags. A channel's
 * files are found from its header or data path through ChannelFiles::Resolve, and the header's
 * interval and start override those the constructor is given. Flag i stands at start + i ×
 * interval; the last test ties this rule to the loader's sample times.
 */
#include "datastore/channels/SampleStatus.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/loading/SiteDataLoader.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// 13/12/2026 06:00.
const LoggerTimeStamp kStart{0, 0, 6, 13, 12, 26};
// The same moment as kStart in seconds; header starts and run times are checked against it, so the
// two must stay equal.
const int32_t kStartSeconds = 1797120000 + 6 * 3600;

// Each flag becomes two bytes, low byte first.
std::vector<uint8_t> Flags(std::initializer_list<uint16_t> flags)
{
    std::vector<uint8_t> bytes;
    for (uint16_t f : flags) bytes.insert(bytes.end(), {uint8_t(f), uint8_t(f >> 8)});
    return bytes;
}

// endTime is the last sample's time, start + (count − 1) × interval: start 9000, count 4 and
// interval 900 give 11700.
MissingPeriod Period(int32_t start, uint32_t count, int32_t interval)
{
    MissingPeriod period;
    period.startTime = start;
    period.count = count;
    period.endTime = start + int32_t(count) * interval - interval;
    period.interval = interval;
    return period;
}

TEST(MarkGaps, MarksEachPeriodsSamplesAndGrowsTheFlagsToCoverThem)
{
    // A flag's index is (time − s) / i: a period at s + 13 × i covers indices 13 to 15, so ten
    // flags grow to sixteen, with zeros before the marked ones.
    const int32_t s = 9000, i = 900;
    const struct {
        const char* name;
        std::vector<uint16_t> flags;
        MissingPeriodList periods;
        int64_t held;  // the samples the caller holds
        std::vector<uint16_t> expected;
    } cases[] = {
        {"four samples from the start", {}, {Period(s, 4, i)}, 100, {1, 1, 1, 1}},
        {"grows ten flags to sixteen", std::vector<uint16_t>(10, 0x4), {Period(s + 13 * i, 3, i)}, 100,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 1, 1, 1}},
        {"a period before the data marks only its part inside", {0, 0, 0}, {Period(s - 2 * i, 4, i)}, 100, {1, 1, 0}},
        {"a period wholly before the data marks nothing", {0, 0}, {Period(s - 5 * i, 2, i)}, 100, {0, 0}},
        {"a period of no samples marks nothing", {0, 0}, {Period(s, 0, i)}, 100, {0, 0}},
        {"the flags grow no further than the samples held", {0, 2}, {Period(s + i, 1000000, i)}, 5, {0, 3, 1, 1, 1}},
        {"a period beyond the samples held marks nothing", {0, 2},
         {Period(s, 1, i), Period(s + 10 * i, 1, i)}, 2, {1, 2}},
        {"overlapping periods", {0, 0, 0, 0, 0, 0},
         {Period(s + i, 3, i), Period(s, 2, i), Period(s + i, 1, i), Period(s + 5 * i, 1, i)}, 100,
         {1, 1, 1, 1, 0, 1}},
    };
    // Marking ORs the missing bit into each flag: with 5 samples held, {0, 2} becomes {0, 3, 1, 1,
    // 1}, and even a million-sample period grows the flags no further than the samples held.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint16_t> flags = test.flags;
        MarkGaps(flags, test.periods, s, i, test.held);
        EXPECT_EQ(flags, test.expected);
    }
}

TEST(BuildFlagRuns, OneRunPerStretchOfFlagsHoldingTheMask)
{
    // Indices 1 to 3 and 7 hold the missing bit, and 3, 5 and 6 the flagged-bad bit.
    const uint16_t flags[] = {0, 1, 1, 3, 0, 2, 2, 0x101};
    const int32_t s = 1000, i = 60;

    const MissingPeriodList missing = BuildFlagRuns(flags, 8, i, s, statusMissing);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].startTime, s + 60);
    EXPECT_EQ(missing[0].endTime, s + 180);
    EXPECT_EQ(missing[0].count, 3u);
    // Runs built from flags carry no file position.
    EXPECT_EQ(missing[0].filePosition, -1);
    EXPECT_EQ(missing[0].interval, 60);
    EXPECT_EQ(missing[1].startTime, s + 420);  // a run still open at the end
    EXPECT_EQ(missing[1].count, 1u);

    const MissingPeriodList flagged = BuildFlagRuns(flags, 8, i, s, statusFlaggedBad);
    ASSERT_EQ(flagged.size(), 2u);
    EXPECT_EQ(flagged[0].startTime, s + 180);
    EXPECT_EQ(flagged[1].count, 2u);

    // A mask of two bits needs both bits in a flag: only index 3 holds both, so there is one run,
    // where either bit alone would give two.
    EXPECT_EQ(BuildFlagRuns(flags, 8, i, s, statusMissing | statusFlaggedBad).size(), 1u);
    EXPECT_TRUE(BuildFlagRuns(nullptr, 8, i, s, statusMissing).empty());

    // Index 1 at 900 s lies 15 minutes after kStartSeconds, so the run's stamp reads 6:15 on day
    // 13.
    const MissingPeriodList stamped = BuildFlagRuns(flags, 2, 900, kStartSeconds, statusMissing);
    ASSERT_EQ(stamped.size(), 1u);
    EXPECT_EQ(stamped[0].stamp.hours, 6);
    EXPECT_EQ(stamped[0].stamp.minutes, 15);
    EXPECT_EQ(stamped[0].stamp.day, 13);
}

class StatusFilesTest : public ::testing::Test {
protected:
    void WriteHeader(const RecordBytes& records) { dir.WriteBytes("M0001001.01H", records.Bytes()); }
    void WriteStatus(const RecordBytes& records) { dir.WriteBytes("M0001001.01S", records.Bytes()); }
    // A/31 gives the 15-minute interval, which comes out as 900 s, and B/0 the start stamp of
    // kStart.
    static RecordBytes Header()
    {
        return RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, {0, 0, 6, 13, 12, 26});
    }
    std::string HeaderPath() const { return dir / "M0001001.01H"; }
    TempDir dir;
};

TEST_F(StatusFilesTest, Tag4FillRunsReadAsMissing)
{
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({0, 2})).Fill(4, 10).Record(0x22, 4, Flags({4})));
    const StatusFileRead read = ReadStatusFile(ChannelFiles::Resolve(HeaderPath()));
    EXPECT_EQ(read.state, StatusFileRead::State::read);
    EXPECT_EQ(read.tag, 4);
    // Fill(4, 10) is ten bytes, so five flags, each read as 0x101; heldFlags counts all eight.
    EXPECT_EQ(read.flags, (std::vector<uint16_t>{0, 2, 0x101, 0x101, 0x101, 0x101, 0x101, 4}));
    EXPECT_EQ(read.heldFlags, 8);
}

TEST_F(StatusFilesTest, Tag84IsReadOnlyWithoutTag4AndItsFillRunsReadAsZero)
{
    // A four-byte fill under tag 84 reads as two zero flags.
    WriteStatus(RecordBytes().Fill(84, 4).Record(0x22, 84, Flags({1, 0x4000})));
    StatusFileRead read = ReadStatusFile(ChannelFiles::Resolve(HeaderPath()));
    EXPECT_EQ(read.flags, (std::vector<uint16_t>{0, 0, 1, 0x4000}));
    EXPECT_EQ(read.tag, 84);

    // Once a tag 4 record is present, the tag 84 flags are dropped whole and the tag reported is
    // 4.
    WriteStatus(RecordBytes().Record(0x22, 84, Flags({1, 1, 1})).Record(0x22, 4, Flags({2})));
    read = ReadStatusFile(ChannelFiles::Resolve(HeaderPath()));
    EXPECT_EQ(read.flags, std::vector<uint16_t>{2});
    EXPECT_EQ(read.tag, 4);
}

// A status file that is there but cannot be trusted is told apart from one that is not there
// and from a sound one without flags, naming the piece at fault.
TEST_F(StatusFilesTest, AnAbsentFileIsToldApartFromADamagedOne)
{
    using State = StatusFileRead::State;
    // A sound piece of four flags; the variants change one byte, drop the last three, add one, or
    // swap it for bytes that form no record file.
    const std::vector<uint8_t> sound = RecordBytes().Record(0x22, 4, Flags({0, 2, 0, 1})).Bytes();
    std::vector<uint8_t> wrongSum = sound;
    wrongSum[40] ^= 0x01;
    const std::vector<uint8_t> cut(sound.begin(), sound.end() - 3);
    std::vector<uint8_t> longer = sound;
    longer.push_back(0);
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> piece1, piece2;  // none: no such file
        bool folderAtName;
        State state;
        std::string damagedName;
        FileDamage damage;
    };
    const Case cases[] = {
        {"no status file", std::nullopt, std::nullopt, false, State::absent, "", {}},
        {"a sound file without flags", RecordBytes().Bytes(), std::nullopt, false, State::read, "", {}},
        {"a sound file in two pieces", sound, sound, false, State::read, "", {}},
        {"a wrong byte sum", wrongSum, std::nullopt, false, State::damaged, "M0001001.01S", FileDamage::sumDiffers},
        {"cut short", cut, std::nullopt, false, State::damaged, "M0001001.01S", FileDamage::cutShort},
        {"longer than recorded", longer, std::nullopt, false, State::damaged, "M0001001.01S",
         FileDamage::longerThanRecorded},
        {"not a record file", std::vector<uint8_t>(20, 'x'), std::nullopt, false, State::damaged, "M0001001.01S",
         FileDamage::notRecordFile},
        {"a damaged second piece", sound, wrongSum, false, State::damaged, "M0001002.01S", FileDamage::sumDiffers},
        {"a folder at its name", std::nullopt, std::nullopt, true, State::damaged, "M0001001.01S",
         FileDamage::notRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        if (c.piece1) folder.WriteBytes("M0001001.01S", *c.piece1);
        if (c.piece2) folder.WriteBytes("M0001002.01S", *c.piece2);
        if (c.folderAtName) std::filesystem::create_directory(folder / "M0001001.01S");
        const ChannelFiles files = ChannelFiles::Resolve(folder / "M0001001.01H");
        const StatusFileRead read = ReadStatusFile(files);
        EXPECT_EQ(read.state, c.state);
        // StatusFileDamage agrees with the read, giving a damage exactly where the state is
        // damaged.
        EXPECT_EQ(StatusFileDamage(files).has_value(), c.state == State::damaged);
        if (c.state != State::damaged) continue;
        // The damage names the piece at fault, the second piece where only it is bad.
        EXPECT_EQ(read.damage.path, folder / c.damagedName);
        EXPECT_EQ(read.damage.damage, c.damage);
    }
}

// A status file of a few bytes whose one fill record claims a gigabyte of flags gives no more
// flags than the data hold, and says how many it holds.
TEST_F(StatusFilesTest, AFillClaimingAGigabyteIsClippedToTheSamplesTheDataHold)
{
    WriteHeader(Header());
    // A fill of 1 << 30 bytes declares 1 << 29 flags.
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({2})).Fill(4, 1u << 30));
    const ChannelFiles files = ChannelFiles::Resolve(HeaderPath());
    // Asking for 3 samples returns three flags, while heldFlags still reports all that the file
    // declares.
    const StatusFileRead clipped = ReadStatusFile(files, 3);
    EXPECT_EQ(clipped.flags, (std::vector<uint16_t>{2, 0x101, 0x101}));
    EXPECT_EQ(clipped.heldFlags, 1 + (int64_t(1) << 29));

    const struct {
        const char* name;
        int64_t samples;
    } cases[] = {{"three samples", 3}, {"one sample", 1}, {"no samples", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The status keeps no more flags than the samples given, down to none.
        const CSampleStatus status(files, 900, 0, test.samples);
        EXPECT_EQ(int64_t(status.Flags().size()), test.samples);
    }
}

TEST_F(StatusFilesTest, MissingPeriodsOfTheHeaderJoinTheFlagsAsRuns)
{
    // At 900 s, 08:00 is eight intervals after the start, so that period marks flags 8 and 9; the
    // one-sample 06:00 period falls inside the first.
    WriteHeader(Header()
                    .Record('A', 48, {0, 0, 8, 13, 12, 26, 2, 0, 0, 0})   // flags 8 and 9
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 4, 0, 0, 0})   // flags 0 to 3
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 1, 0, 0, 0}));
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2})));
    // Given the data file's path and an interval of 60, the header is still found and its 900 is
    // used.
    CSampleStatus status(ChannelFiles::Resolve(dir / "M0001001.01D"), 60, 0, kMaxStatusFlags);

    EXPECT_EQ(status.Interval(), 900);
    EXPECT_EQ(status.Start(), kStartSeconds);
    // The periods mark flags 0 to 3 and 8 to 9, and flag 5 was already missing; flag 11 holds
    // another bit only, so there are three runs.
    const std::vector<uint16_t> expected = {1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 0, 2};
    EXPECT_EQ(status.Flags(), expected);
    ASSERT_EQ(status.Periods().size(), 3u);
    EXPECT_EQ(status.Periods()[0].startTime, kStartSeconds);
    EXPECT_EQ(status.Periods()[0].endTime, kStartSeconds + 2700);
    EXPECT_EQ(status.Periods()[1].startTime, kStartSeconds + 5 * 900);
    EXPECT_EQ(status.Periods()[2].count, 2u);
}

TEST_F(StatusFilesTest, AShortPeriodRecordIsIgnoredAndDoesNotReuseThePreviousCount)
{
    WriteHeader(Header()
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 2, 0, 0, 0})
                    .Record('A', 48, {0, 0, 7, 13, 12, 26}));  // stamp only, no count
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({0, 0, 0, 0, 0, 0})));
    // The 07:00 record ends after its stamp; taking the last count of 2 would also mark flags 4
    // and 5.
    CSampleStatus status(ChannelFiles::Resolve(HeaderPath()), 0, 0, kMaxStatusFlags);
    EXPECT_EQ(status.Flags(), (std::vector<uint16_t>{1, 1, 0, 0, 0, 0}));
    ASSERT_EQ(status.Periods().size(), 1u);
}

TEST_F(StatusFilesTest, RunTimesStopAtTheEndOfTheCount)
{
    const struct {
        const char* name;
        std::vector<uint8_t> start;  // B/0
        uint32_t missing;            // flags of one fill run from the start
        int32_t startTime;
    } cases[] = {
        // 400,000 samples of 900 s pass 2038 from 2026.
        {"a long fill run", {0, 0, 6, 13, 12, 26}, 400000, kStartSeconds},
        // A set stamped 2040 starts at the largest count.
        {"a set stamped beyond 2038", {0, 0, 0, 1, 1, 40}, 3, INT32_MAX},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        WriteHeader(RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, test.start));
        // Two bytes per flag, so the fill covers exactly test.missing flags from the start.
        WriteStatus(RecordBytes().Fill(4, test.missing * 2));
        CSampleStatus status(ChannelFiles::Resolve(HeaderPath()), 0, 0, kMaxStatusFlags);
        ASSERT_EQ(status.Periods().size(), 1u);
        EXPECT_EQ(status.Periods()[0].startTime, test.startTime);
        // A run whose end would pass the largest count ends at INT32_MAX, with its count kept
        // whole.
        EXPECT_EQ(status.Periods()[0].endTime, INT32_MAX);
        EXPECT_EQ(status.Periods()[0].count, test.missing);
    }
}

TEST_F(StatusFilesTest, PeriodsWithoutAStatusFileCreateTheFlags)
{
    // 06:30 is flag 2; with no status file, flags are made as zeros up to the period's end.
    WriteHeader(Header().Record('A', 48, {0, 30, 6, 13, 12, 26, 3, 0, 0, 0}));
    CSampleStatus status(ChannelFiles::Resolve(dir / "M0001001.01H"), 0, 0, kMaxStatusFlags);
    const std::vector<uint16_t> expected = {0, 0, 1, 1, 1};
    EXPECT_EQ(status.Flags(), expected);
    ASSERT_EQ(status.Periods().size(), 1u);
    EXPECT_EQ(status.Periods()[0].startTime, kStartSeconds + 1800);
}

TEST_F(StatusFilesTest, WithoutAHeaderNothingIsRead)
{
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({1, 1})));
    // Without a header, the given interval stands and not even the status file is read.
    CSampleStatus status(ChannelFiles::Resolve(dir / "M0001001.01D"), 900, 0, kMaxStatusFlags);
    EXPECT_EQ(status.Interval(), 900);
    EXPECT_EQ(status.Start(), 0);
    EXPECT_TRUE(status.Flags().empty());
    EXPECT_TRUE(status.Periods().empty());
}

TEST_F(StatusFilesTest, SetsOfLetterATakeTheirStatusStartFromA16)
{
    // This set has no B/0; its start comes from A/16.
    dir.WriteBytes("A0001001.01H", RecordBytes().Record('A', 31, {0, 15, 0}).Record('A', 16, {0, 0, 6, 13, 12, 26}).Bytes());
    dir.WriteBytes("A0001001.01S", RecordBytes().Record(0x22, 4, Flags({0, 1})).Bytes());
    CSampleStatus status(ChannelFiles::Resolve(dir / "A0001001.01D"), 0, 0, kMaxStatusFlags);
    EXPECT_EQ(status.Start(), kStartSeconds);
    ASSERT_EQ(status.Periods().size(), 1u);
    EXPECT_EQ(status.Periods()[0].startTime, kStartSeconds + 900);
}

TEST_F(StatusFilesTest, PeriodsBeyondAnyTimeAreIgnoredAndLongOnesEndWithTheSamplesHeld)
{
    // At one minute: two million samples from the start, four thousand million (beyond any
    // time), and one.
    WriteHeader(RecordBytes()
                    .Record('A', 31, {0, 1, 0})
                    .Record('B', 0, {0, 0, 6, 13, 12, 26})
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 0x80, 0x84, 0x1E, 0})
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 0, 0x28, 0x6B, 0xEE})
                    .Record('A', 48, {0, 2, 6, 13, 12, 26, 1, 0, 0, 0}));
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({0, 0, 0, 2})));
    // With 6 samples held, the two-million period marks all six and its run is cut to a count of
    // six, the period beyond any time is dropped, and the 06:02 period falls inside the run, so
    // flag 3 becomes 2 plus the missing bit.
    CSampleStatus status(ChannelFiles::Resolve(dir / "M0001001.01D"), 0, 0, 6);
    EXPECT_EQ(status.Flags(), (std::vector<uint16_t>{1, 1, 1, 3, 1, 1}));
    ASSERT_EQ(status.Periods().size(), 1u);
    EXPECT_EQ(status.Periods()[0].count, 6u);

    // Without the long period, the one-sample period stays the only one.
    WriteHeader(RecordBytes()
                    .Record('A', 31, {0, 1, 0})
                    .Record('B', 0, {0, 0, 6, 13, 12, 26})
                    .Record('A', 48, {0, 0, 6, 13, 12, 26, 0, 0x28, 0x6B, 0xEE})
                    .Record('A', 48, {0, 2, 6, 13, 12, 26, 1, 0, 0, 0}));
    // Refresh rereads the files; the flags now stop at the status file's four, with only the 06:02
    // period marking index 2.
    status.Refresh();
    EXPECT_EQ(status.Flags(), (std::vector<uint16_t>{0, 0, 1, 2}));
}

// The one rule by which header timing and status flags meet: sample n (from 1) stands at
// start + n x interval; flag i (from 0) belongs to sample i + 1 and its status time is
// start + i x interval.
TEST_F(StatusFilesTest, SampleTimesAndFlagTimesMeetOnOneRule)
{
    // Four samples are missing from the start, with ten status flags and ten data samples.
    WriteHeader(Header().Record('A', 0, {10, 0, 0, 0}).Record('A', 48, {0, 0, 6, 13, 12, 26, 4, 0, 0, 0}));
    WriteStatus(RecordBytes().Record(0x22, 4, Flags({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    dir.WriteBytes("M0001001.01D", RecordBytes().Record(0x22, 4, Flags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})).Bytes());

    ChannelHeader timing;
    // The loader moves its first sample time past the four missing samples.
    ASSERT_EQ(CSiteDataLoader(kDataKindM).ReadChannelHeader(HeaderPath(), timing, true), 0);
    CSampleStatus status(ChannelFiles::Resolve(HeaderPath()), 0, 0, kMaxStatusFlags);

    // The period stamped at the start covers flags 0 to 3: one run from the start to start + 2,700 s.
    ASSERT_EQ(status.Periods().size(), 1u);
    EXPECT_EQ(status.Periods()[0].startTime, kStartSeconds);
    EXPECT_EQ(status.Periods()[0].endTime, kStartSeconds + 2700);
    EXPECT_EQ(FlagTime(status.Start(), status.Interval(), 0), status.Periods()[0].startTime);

    // Those are samples 1 to 4; the start moves on by them, so the first sample shown is
    // sample 5 (flag 4), the first one not missing.
    EXPECT_EQ(timing.first, kStartSeconds + 3600);
    EXPECT_EQ(timing.skipped, 4);
    // Sample 1 after the moved start is sample 5 of the set: start + 3600 + 900.
    const int64_t firstShown = SampleTime(timing.first, timing.interval, 1);
    EXPECT_EQ(firstShown, kStartSeconds + 4500);
    EXPECT_EQ(firstShown, SampleTime(status.Start(), status.Interval(), 4 + 1));
    EXPECT_EQ(status.Flags()[4], 0);
    EXPECT_EQ(status.Flags()[3], statusMissing);
}

}  // namespace
