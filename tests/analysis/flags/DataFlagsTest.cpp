// The sample range of a flag region and the rewrite of a channel's status file, against
// status files laid out byte by byte.
#include "analysis/flags/DataFlags.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "datastore/services/StagedFileSet.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/FifoWatch.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "support/WithoutRootOverride.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two bytes per value, low byte first, because status files are compared byte for byte.
Bytes U16s(std::initializer_list<uint16_t> values)
{
    Bytes out;
    for (uint16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    return out;
}

TEST(DataFlagsTest, TheRegionHoldsTheSamplesAfterItsStartAndNotAfterItsEnd)
{
    // Samples 0 .. 9 at 1000, 1100, ... 1900.
    struct Case {
        const char* what;
        int64_t interval, regionStart, regionEnd;
        std::optional<SampleIndexRange> range;
    };
    // Sample i is at 1000 + 100i, and a sample is taken when it is after regionStart and at or
    // before regionEnd. So 1050..1250 takes 1100 and 1200, 1850..5000 takes only 1900, and
    // 1500..1500 takes none.
    const Case cases[] = {
        {"on the grid", 100, 1000, 1200, SampleIndexRange{1, 2}},
        {"off the grid", 100, 1050, 1250, SampleIndexRange{1, 2}},
        {"starting before the series takes sample 0", 100, 950, 1100, SampleIndexRange{0, 1}},
        {"starting long before the series", 100, 10, 1000, SampleIndexRange{0, 0}},
        {"ending before the series holds none", 100, 500, 950, std::nullopt},
        {"ending just before sample 0 holds none", 100, 901, 999, std::nullopt},
        {"running past the end stops at the last sample", 100, 1850, 5000, SampleIndexRange{9, 9}},
        {"starting after the end holds none", 100, 1900, 5000, std::nullopt},
        {"a single instant holds none", 100, 1500, 1500, std::nullopt},
        {"interval 0 holds none", 0, 900, 5000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first sample is at 1000 and there are ten samples. The interval comes from each
        // case, so an interval of 0 can be checked.
        const auto range = SamplesInRegion(1000, c.interval, 10, c.regionStart, c.regionEnd);
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(range->first, c.range->first);
            EXPECT_EQ(range->last, c.range->last);
        }
    }
}

TEST(DataFlagsTest, OnlyTheFlagValuesBitsChangeAndTheCheckReadsTheSameRange)
{
    // Bad is the 0x0002 bit: samples 0 (0x0006) and 2 (0x4002) carry it, and samples 1 and 3 do
    // not.
    std::vector<uint16_t> flags = {0x0006, 0x0001, 0x4002, 0x0000};
    EXPECT_TRUE(AnyFlagSet(flags, {2, 3}, dataFlagBad));
    EXPECT_FALSE(AnyFlagSet(flags, {1, 1}, dataFlagBad));
    EXPECT_FALSE(AnyFlagSet(flags, {3, 3}, dataFlagBad)) << "the sample after the range is not read";
    // Setting over 1..3 turns 0x0001 into 0x0003, keeps 0x4002, and turns 0 into 0x0002. Sample 0
    // lies outside the range and is unchanged.
    ChangeFlags(flags, {1, 3}, dataFlagBad, true);
    EXPECT_EQ(flags, (std::vector<uint16_t>{0x0006, 0x0003, 0x4002, 0x0002}));
    // Clearing over 0..2 gives 0x0006 to 0x0004, 0x0003 to 0x0001 and 0x4002 to 0x4000. Only the
    // 0x0002 bit goes, and sample 3 is outside the range.
    ChangeFlags(flags, {0, 2}, dataFlagBad, false);
    EXPECT_EQ(flags, (std::vector<uint16_t>{0x0004, 0x0001, 0x4000, 0x0002}));
}

// A channel of four samples with its header laid out here; the data file is not read.
struct Channel {
    TempDir dir;
    // Members are built in order, so dir exists before folder and dataPath are formed from it.
    std::string folder = dir / "R1234567";
    std::string dataPath = folder + "/A0001001.02D";
    explicit Channel(int sampleCode)
    {
        std::filesystem::create_directories(folder);
        // The header carries the timing record and the sample code passed in. The test cases tie
        // that code to the tag of a new status file.
        dir.WriteBytes("R1234567/A0001001.02H",
                       RecordBytes().Record('A', 31, {0, 15, 0}).Record('A', 64, {uint8_t(sampleCode)}).Bytes());
    }
    void Status(const RecordBytes& records) const { dir.WriteBytes("R1234567/A0001001.02S", records.Bytes()); }
    Bytes StatusBytes() const { return dir.ReadBytes("R1234567/A0001001.02S"); }

    // Stages the flags for four data samples and commits at once. The commit is reported apart
    // from the result, so a test sees both.
    FlagWriteResult Apply(SampleIndexRange range, uint16_t flag, bool set, bool& committed) const
    {
        // The staged set works over the channel's folder. The unreadable-file test later counts
        // the folder's entries to show that nothing staged was left.
        CStagedFileSet staged(folder);
        const FlagWriteResult result = ApplyFlags(dataPath, 4, {range}, flag, set, staged);
        committed = staged.Commit();
        return result;
    }
};

TEST(DataFlagsTest, TheWholeStatusChannelIsRewrittenInTheTagItsFileHolds)
{
    struct Case {
        const char* what;
        int sampleCode;
        std::optional<RecordBytes> status;  // none: no status file
        SampleIndexRange range;
        uint16_t flag;
        bool set;
        Bytes expected;  // the status file after
    };
    // Each expected file holds all four flags in one record of the tag named. In the fill case,
    // Fill(4, 6) plus a one-flag record make four flags read as 0x0101, 0x0101, 0x0101, 0.
    // Highlight on sample 1 gives 0x0105, and the file is written out as plain flags.
    const Case cases[] = {
        {"one bit set", 4, RecordBytes().Record(0x22, 4, U16s({0, 0x0001, 0, 0})), {1, 2}, dataFlagBad, true,
         RecordBytes().Record(0x22, 4, U16s({0, 0x0003, 0x0002, 0})).Bytes()},
        {"one bit cleared, the others kept", 4, RecordBytes().Record(0x22, 4, U16s({0x0006, 0x0006, 0x4002, 0x0002})),
         {0, 2}, dataFlagBad, false, RecordBytes().Record(0x22, 4, U16s({0x0004, 0x0004, 0x4000, 0x0002})).Bytes()},
        {"a fill run of tag 4 is flags 0x0101, written out", 4,
         RecordBytes().Fill(4, 6).Record(0x22, 4, U16s({0})), {1, 1}, dataFlagHighlight, true,
         RecordBytes().Record(0x22, 4, U16s({0x0101, 0x0105, 0x0101, 0})).Bytes()},
        {"a code-85 channel's tag-4 file stays tag 4", 85, RecordBytes().Record(0x22, 4, U16s({0, 0, 0, 0})), {3, 3},
         dataFlagBad, true, RecordBytes().Record(0x22, 4, U16s({0, 0, 0, 2})).Bytes()},
        {"a tag-84 file stays tag 84", 4, RecordBytes().Record(0x22, 84, U16s({0, 0, 0, 0})), {0, 0}, dataFlagBad,
         true, RecordBytes().Record(0x22, 84, U16s({2, 0, 0, 0})).Bytes()},
        {"a new file of a 16-bit channel is tag 4", 4, std::nullopt, {2, 3}, dataFlagHighlight, true,
         RecordBytes().Record(0x22, 4, U16s({0, 0, 4, 4})).Bytes()},
        {"a new file of a float channel is tag 84", 113, std::nullopt, {0, 1}, dataFlagBad, true,
         RecordBytes().Record(0x22, 84, U16s({2, 2, 0, 0})).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case means no status file carries over.
        Channel channel(c.sampleCode);
        // With no status file, the flags start from four zeros.
        if (c.status) channel.Status(*c.status);
        bool committed = false;
        // staged means the change went into the set, and committed shows that it then reached the
        // folder.
        EXPECT_EQ(channel.Apply(c.range, c.flag, c.set, committed).result, FlagWriteResult::staged);
        EXPECT_TRUE(committed);
        EXPECT_EQ(channel.StatusBytes(), c.expected);
    }
}

// The rewritten flags fill one piece; the old second piece would add its flags after them.
TEST(DataFlagsTest, AnOldPieceBeyondTheRewrittenFlagsIsLeftHoldingNone)
{
    Channel channel(4);
    // Two pieces of two flags each: read in turn, 0, 1, 0, 4 make up the channel's four.
    channel.dir.WriteBytes("R1234567/A0001001.02S", RecordBytes().Record(0x22, 4, U16s({0, 1})).Bytes());
    channel.dir.WriteBytes("R1234567/A0001002.02S", RecordBytes().Record(0x22, 4, U16s({0, 4})).Bytes());
    bool committed = false;
    // Bad is set on sample 0 only, turning 0 into 0x0002.
    EXPECT_EQ(channel.Apply({0, 0}, dataFlagBad, true, committed).result, FlagWriteResult::staged);
    EXPECT_TRUE(committed);
    // All four flags now sit in the first piece.
    EXPECT_EQ(channel.StatusBytes(), RecordBytes().Record(0x22, 4, U16s({2, 1, 0, 4})).Bytes());
    // The second piece is rewritten holding no records, so reading the pieces in turn still gives
    // four flags and not six.
    EXPECT_EQ(channel.dir.ReadBytes("R1234567/A0001002.02S"), RecordBytes().Bytes());
}

// The count told is what the status file holds, however far past the series' samples.
TEST(DataFlagsTest, AStatusFileOfAnotherCountIsLeftAsItIs)
{
    struct Case {
        const char* what;
        RecordBytes status;
        int64_t count;
    };
    // In the fill case, two flags plus Fill(4, 2000) are told as 1002, so the fill counts as 1000
    // flags, all of them past the four samples.
    const Case cases[] = {
        {"fewer flags", RecordBytes().Record(0x22, 4, U16s({0, 0, 0})), 3},
        {"twice the flags", RecordBytes().Record(0x22, 4, U16s({0, 0, 0, 0, 2, 2, 2, 2})), 8},
        {"a fill run past the samples", RecordBytes().Record(0x22, 4, U16s({0, 0})).Fill(4, 2000), 1002},
        {"flags in tag 84", RecordBytes().Record(0x22, 84, U16s({0, 0, 0, 0, 0, 0})), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Channel channel(4);
        channel.Status(c.status);
        bool committed = false;
        // The range covers every sample, so a mismatch refuses even a change that would touch the
        // whole file.
        const FlagWriteResult result = channel.Apply({0, 3}, dataFlagBad, true, committed);
        EXPECT_EQ(result.result, FlagWriteResult::countMismatch);
        EXPECT_EQ(result.statusCount, c.count);
        // The file is left unchanged, neither cut nor padded to four.
        EXPECT_EQ(channel.StatusBytes(), c.status.Bytes());
    }
}

// Only a channel without a status file starts from zero flags: a file that is there but
// cannot be read whole (as while download software still writes it) would lose every flag
// it holds, so the change is refused naming the piece at fault and the file stays as it was.
TEST(DataFlagsTest, AStatusFileThatCannotBeReadWholeIsLeftByteForByte)
{
    // Each damaged case below is made from these four flags or from their two halves.
    const Bytes sound = RecordBytes().Record(0x22, 4, U16s({1, 1, 0, 2})).Bytes();
    Bytes wrongSum = sound;
    // One bit is flipped at byte 36, so the byte sum no longer agrees, as sumDiffers expects.
    wrongSum[36] ^= 0x01;
    const Bytes halves[] = {RecordBytes().Record(0x22, 4, U16s({1, 1})).Bytes(),
                            RecordBytes().Record(0x22, 4, U16s({0, 2})).Bytes()};
    Bytes secondWrongSum = halves[1];
    secondWrongSum[36] ^= 0x01;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Bytes>> pieces;
        std::string damagedName;
        FileDamage damage;
    };
    // Cut short drops the last two bytes, and forty x bytes are not a record file. The last case
    // has a sound first piece and a spoiled second one, so the damage named is the second piece's.
    const Case cases[] = {
        {"a wrong byte sum", {{"A0001001.02S", wrongSum}}, "A0001001.02S", FileDamage::sumDiffers},
        {"cut short", {{"A0001001.02S", Bytes(sound.begin(), sound.end() - 2)}}, "A0001001.02S", FileDamage::cutShort},
        {"not a record file", {{"A0001001.02S", Bytes(40, 'x')}}, "A0001001.02S", FileDamage::notRecordFile},
        {"a damaged second piece", {{"A0001001.02S", halves[0]}, {"A0001002.02S", secondWrongSum}}, "A0001002.02S",
         FileDamage::sumDiffers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Channel channel(4);
        for (const auto& [name, bytes] : c.pieces) channel.dir.WriteBytes("R1234567/" + name, bytes);
        bool committed = false;
        const FlagWriteResult result = channel.Apply({0, 3}, dataFlagBad, true, committed);
        EXPECT_EQ(result.result, FlagWriteResult::statusUnreadable);
        // The path named is that of the piece at fault, within the channel's folder.
        EXPECT_EQ(result.damage.path, channel.folder + "/" + c.damagedName);
        EXPECT_EQ(result.damage.damage, c.damage);
        for (const auto& [name, bytes] : c.pieces) EXPECT_EQ(channel.dir.ReadBytes("R1234567/" + name), bytes) << name;
        size_t entries = 0;
        // The folder holds only the header and the pieces written before, so no staged file was
        // left behind.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(channel.folder)) ++entries;
        EXPECT_EQ(entries, 1 + c.pieces.size()) << "the header and the status pieces, nothing staged left";
    }
}

// Root reads any file, so the child that applies the flags gives up root's override first.
TEST(DataFlagsTest, AStatusFileTheUserMayNotReadIsLeftAsItIs)
{
    Channel channel(4);
    const RecordBytes status = RecordBytes().Record(0x22, 4, U16s({1, 1, 0, 2}));
    channel.Status(status);
    const std::string statusPath = channel.folder + "/A0001001.02S";
    // Hands the folder to the user the child runs as, so that user owns the status file the mode
    // below applies to.
    GiveToChildUser(channel.dir.path());
    // Mode 0200 lets the owner write the file but not read it.
    ASSERT_EQ(::chmod(statusPath.c_str(), 0200), 0);
    enum Outcome { refusedForAccess = 1, refusedOtherwise, written };
    // The child reports by number: 1 is refused for access on the right path, 2 is refused for
    // another reason, 3 is written, and 0 is a commit that failed.
    const int outcome = RunWithoutRootOverride([&] {
        CStagedFileSet staged(channel.folder);
        const FlagWriteResult result = ApplyFlags(channel.dataPath, 4, {{0, 3}}, dataFlagBad, true, staged);
        // Any result other than a refusal is committed, so a write that should not happen shows up
        // as written.
        if (result.result != FlagWriteResult::statusUnreadable) return staged.Commit() ? int(written) : 0;
        return result.damage.path == statusPath && result.damage.damage == FileDamage::accessDenied
                   ? int(refusedForAccess)
                   : int(refusedOtherwise);
    });
    EXPECT_EQ(outcome, refusedForAccess);
    struct stat st {};
    ASSERT_EQ(::stat(statusPath.c_str(), &st), 0);
    // The mode is still 0200; it was not widened to read the file.
    EXPECT_EQ(st.st_mode & 07777, 0200u);
    EXPECT_EQ(channel.StatusBytes(), status.Bytes());
}

// A FIFO in place of the status file is refused at once as no regular file, never waited on,
// and left where it is.
TEST(DataFlagsTest, AFifoInPlaceOfTheStatusFileIsRefusedWithoutWaiting)
{
    Channel channel(4);
    const std::string statusPath = channel.folder + "/A0001001.02S";
    // A FIFO sits at the status file's path, and opening it to read would block until some writer
    // opened it.
    ASSERT_TRUE(MakeFifo(statusPath));
    FlagWriteResult result;
    bool committed = false;
    {
        // The apply runs inside the watch's scope, so WaitedOn covers every open it makes.
        FifoWatch watch({statusPath});
        result = channel.Apply({0, 3}, dataFlagBad, true, committed);
        EXPECT_FALSE(watch.WaitedOn()) << "the flags waited on the FIFO";
    }
    EXPECT_EQ(result.result, FlagWriteResult::statusUnreadable);
    EXPECT_EQ(result.damage, (DamagedFile{statusPath, FileDamage::notRegularFile}));
    // The FIFO is still a FIFO, not replaced by a regular file.
    EXPECT_EQ(std::filesystem::status(statusPath).type(), std::filesystem::file_type::fifo);
}

TEST(DataFlagsTest, NothingIsWrittenThroughAStagedSetThatIsNotReady)
{
    Channel channel(4);
    StagedWriteCalls calls;
    // The folder-making call fails with EROFS, so the staged set is not ready from the start.
    calls.makeFolder = [](char*) -> char* {
        errno = EROFS;
        return nullptr;
    };
    CStagedFileSet staged(channel.folder, calls);
    ASSERT_FALSE(staged.IsReady());
    // With the set not ready, ApplyFlags gives notStaged and writes no flags.
    EXPECT_EQ(ApplyFlags(channel.dataPath, 4, {{0, 3}}, dataFlagBad, true, staged).result, FlagWriteResult::notStaged);
    EXPECT_FALSE(staged.Commit());
    // Error keeps the errno from the failed folder call.
    EXPECT_EQ(staged.Error(), EROFS);
    EXPECT_FALSE(std::filesystem::exists(channel.folder + "/A0001001.02S"));
    // The file is not written at the filesystem root either.
    EXPECT_FALSE(std::filesystem::exists("/A0001001.02S"));
}

TEST(DataFlagsTest, TheFileSamplesOfARegionFollowTheFilesTimingInItsOwnUnits)
{
    // File samples at 1000, 1900, ... (seconds) or from 1000.50 every 0.25 s (hundredths).
    struct Case {
        const char* what;
        FileSampleTiming timing;
        int32_t regionStart, regionEnd;
        std::optional<SampleIndexRange> range;
    };
    // In seconds, samples are at 1000 + 900k. The range (1000, 3700] takes 1900, 2800 and 3700,
    // which are indices 1 to 3. The range (5000, 90000] takes 5500, 6400 and 7300, stopping at
    // sample 7 of eight. Counted in hundredths, the region is 100100..100200 with samples at
    // 100050 + 25k, so k runs from 3 to 6. Read as seconds, the start 100050 lies after the region
    // and nothing is taken.
    const Case cases[] = {
        {"seconds", {1000, 900, 8, false}, 1000, 3700, SampleIndexRange{1, 3}},
        {"seconds, past the last file sample", {1000, 900, 8, false}, 5000, 90000, SampleIndexRange{5, 7}},
        {"hundredths", {100050, 25, 100, false}, 1001, 1002, std::nullopt},
        {"hundredths counted as such", {100050, 25, 100, true}, 1001, 1002, SampleIndexRange{3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto range = FileSamplesInRegion(c.timing, c.regionStart, c.regionEnd);
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(range->first, c.range->first);
            EXPECT_EQ(range->last, c.range->last);
        }
    }
}

TEST(DataFlagsTest, TheFileTimingIsThatOfTheChannelNotOfTheShownValues)
{
    // Builds a logger series whose shown values differ from its file: eight file samples at the
    // raw interval, shown as two hourly values.
    auto loggerSeries = [](SeriesKind kind) {
        auto series = std::make_unique<CGraphSeries>(kind, SeriesSettings{});
        ChannelSetup& c = series->Channel();
        c.origin = SeriesOrigin::loggerDataFile;
        c.channelIndex = 0;
        // High-rate files count in hundredths, so 25 is a quarter second.
        c.rawInterval = kind == seriesHighRate ? 25 : 900;
        c.rawCount = 8;
        SeriesValues& v = series->Values();
        v.baseTime = 1000;
        v.start = 4600;  // averaged: the first hour's mean
        v.interval = 3600;
        v.count = 2;
        v.firstSampleSeconds = 1000;
        v.firstSampleHundredths = 50;
        return series;
    };
    {
        SCOPED_TRACE("averaged");
        const auto series = loggerSeries(seriesTime);
        const auto timing = FileSampleTimingOf(*series);
        ASSERT_TRUE(timing);
        // 1900 is one file interval, 900, after the 1000 held by the base and first-sample fields.
        // The shown start of 4600 plays no part.
        EXPECT_EQ(timing->start, 1900);
        EXPECT_EQ(timing->interval, 900);
        EXPECT_EQ(timing->count, 8);
        EXPECT_FALSE(timing->hundredths);
        // Shifting by 600 moves the first file sample from 1900 to 2500.
        series->Channel().startShift = 600;
        EXPECT_EQ(FileSampleTimingOf(*series)->start, 2500) << "a chosen start moves the file samples with it";
    }
    {
        SCOPED_TRACE("high-rate");
        const auto series = loggerSeries(seriesHighRate);
        const auto timing = FileSampleTimingOf(*series);
        ASSERT_TRUE(timing);
        // This is 1000 s and 50 hundredths as one count of hundredths: 1000 × 100 + 50.
        EXPECT_EQ(timing->start, 100050);
        EXPECT_EQ(timing->interval, 25);
        EXPECT_TRUE(timing->hundredths);
    }
    struct Unknown {
        const char* what;
        void (*spoil)(ChannelSetup&);
    };
    // Each spoil removes one thing the timing needs, and any one of them leaves no timing.
    const Unknown unknown[] = {
        {"made by a tool", [](ChannelSetup& c) { c.origin = SeriesOrigin::madeByTool; }},
        {"no file interval", [](ChannelSetup& c) { c.rawInterval = 0; }},
        {"no file samples", [](ChannelSetup& c) { c.rawCount = 0; }},
    };
    for (const Unknown& u : unknown) {
        SCOPED_TRACE(u.what);
        const auto series = loggerSeries(seriesTime);
        u.spoil(series->Channel());
        EXPECT_FALSE(FileSampleTimingOf(*series));
    }
}

TEST(DataFlagsTest, AWindowsXPositionGivesTheSecondItStandsAt)
{
    struct Case {
        const char* what;
        bool highRate;
        int32_t x;
        int32_t second;
    };
    // The base second is 1000000. A high-rate X counts hundredths from it and is rounded down, so
    // 1500 and 1599 both give 15 s on, while -1 and -100 both give the second before the base.
    const Case cases[] = {
        {"a time window's X is the second", false, 1740787250, 1740787250},
        {"whole hundredths", true, 1500, 1000015},
        {"a part second is dropped", true, 1599, 1000015},
        {"before the base second", true, -1, 999999},
        {"a whole second before it", true, -100, 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RegionSecond(c.highRate, 1000000, c.x), c.second);
    }
}

}  // namespace
