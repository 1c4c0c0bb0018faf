// Which series of a plot a region flag reaches, without a window: the logger channels of the
// active series' file set, whatever the spelling of their paths, in display order; and the
// flags of channels laid out on disk set through them.
#include "analysis/flags/RegionFlagging.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "analysis/flags/DataFlags.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

std::unique_ptr<CGraphSeries> Channel(const std::string& dataPath, bool fromLogger = true)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    ChannelSetup& c = series->Channel();
    c.dataPath = dataPath;
    if (fromLogger) {
        c.origin = SeriesOrigin::loggerDataFile;
        c.channelIndex = 0;
    }
    return series;
}

TEST(RegionFlagging, TheLoggerChannelsOfTheActiveFileSetInDisplayOrder)
{
    PlotState plot;
    EXPECT_TRUE(SlotsOfActiveFileSet(plot).empty()) << "no active series";

    plot.Place(0, Channel("/data/R1234567/A0001001.01D"));
    plot.Place(1, Channel("/data/R1234567/A0002001.01D"));
    plot.Place(2, Channel("/DATA/r1234567/a0001001.02D"));
    plot.Place(3, Channel("/data/R1234567/A0001001.03D", false));
    plot.Place(4, Channel("/data/R1234567/A0001001.04D"));
    plot.MoveToFront(4);
    EXPECT_EQ(SlotsOfActiveFileSet(plot), (std::vector<int>{4, 2, 0}))
        << "another set and a series made by a tool are left out";
}

using Bytes = std::vector<uint8_t>;

Bytes U16s(std::initializer_list<uint16_t> values)
{
    Bytes out;
    for (uint16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    return out;
}

// 1 March 2025, 00:00, the start stamped in the header: samples at 00:15, 00:30, ...
const Bytes kStartStamp = {0, 0, 0, 1, 3, 25};
constexpr int32_t kStart = 1740787200;

// Channel 1 of set A0001 in folder R1234567 of a test folder, samples every 15 minutes, which
// the folder link "Link" reaches as well; series read from its files go into the next slot of
// a plot, the first one placed active.
class RegionFlaggingOnDisk : public ::testing::Test {
protected:
    RegionFlaggingOnDisk()
    {
        std::filesystem::create_directories(dir / "R1234567");
        std::filesystem::create_directory_symlink("R1234567", dir / "Link");
        dir.WriteBytes("R1234567/A0001001.01H",
                       RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, kStartStamp).Bytes());
    }
    void Data(const Bytes& bytes) const { dir.WriteBytes("R1234567/A0001001.01D", bytes); }
    void Status(const Bytes& bytes) const { dir.WriteBytes("R1234567/A0001001.01S", bytes); }
    Bytes StatusBytes() const { return dir.ReadBytes("R1234567/A0001001.01S"); }

    // The data file as spelt under the test folder, read into the next slot.
    void Show(const std::string& spelling, const std::string& name)
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        series->Channel().dataPath = dir / spelling;
        ASSERT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries) << spelling;
        series->Values().name = name;
        plot.Place(slots++, std::move(series));
        plot.MoveToFront(0);
    }
    // The highlight set on the samples after `from` and not after `to` (seconds after 00:00)
    // of every slot shown.
    std::optional<std::vector<int>> Highlight(int32_t from, int32_t to)
    {
        std::vector<int> all(size_t(slots), 0);
        std::iota(all.begin(), all.end(), 0);
        return FlagRegion(plot, all, kStart + from, kStart + to, dataFlagHighlight, true, words.Table(), prompts);
    }

    TempDir dir;
    PlotState plot;
    int slots = 0;
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
};

// However the path of its data file is spelt, one channel is one status file: it is listed
// with its set and written once with what every slot asks, so the next change finds as many
// flags as samples and is taken too.
TEST_F(RegionFlaggingOnDisk, OneDataFileReachedByTwoSpellingsIsOneChannel)
{
    Data(RecordBytes().Record(0x22, 4, U16s({10, 20, 30, 40})).Bytes());
    Status(RecordBytes().Record(0x22, 4, U16s({0, 2, 0, 0})).Bytes());
    Show("R1234567/A0001001.01D", "Inlet");
    for (const char* spelling :
         {"R1234567/./A0001001.01D", "R1234567//A0001001.01D", "Link/A0001001.01D", "Link/../R1234567/a0001001.01d"})
        Show(spelling, "Inlet again");
    ASSERT_EQ(slots, 5);
    EXPECT_EQ(SlotsOfActiveFileSet(plot), (std::vector<int>{0, 4, 3, 2, 1}));

    // After 00:15 up to 00:30: sample 1; after 00:30 up to 01:00: samples 2 and 3.
    EXPECT_EQ(Highlight(900, 1800), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(StatusBytes(), RecordBytes().Record(0x22, 4, U16s({0, 6, 0, 0})).Bytes());
    EXPECT_EQ(Highlight(1800, 3600), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(StatusBytes(), RecordBytes().Record(0x22, 4, U16s({0, 6, 4, 4})).Bytes());
    EXPECT_TRUE(prompts.asked.empty()) << prompts.asked[0].text;
}

// A data file cut short at half its bytes, as a copy that stopped leaves it, beside the status
// file of the whole: 8,448 samples written as one record, the file 35 + 4 + 16,896 = 16,935
// bytes long; cut after 8,467 bytes, its record keeps 8,428 payload bytes, 4,214 samples. The
// message tells both counts as the files hold them.
TEST_F(RegionFlaggingOnDisk, ACountUnlikeTheDataIsToldAsTheFilesHoldIt)
{
    const Bytes whole = RecordBytes().Record(0x22, 4, Bytes(2 * 8448, 0)).Bytes();
    ASSERT_EQ(whole.size(), 16935u);
    Data(Bytes(whole.begin(), whole.begin() + 8467));
    const Bytes status = RecordBytes().Record(0x22, 4, Bytes(2 * 8448, 0)).Bytes();
    Status(status);
    Show("R1234567/A0001001.01D", "Inlet");
    ASSERT_EQ(plot.GetSeries(0)->Values().count, 4214);

    EXPECT_EQ(Highlight(0, 3600), std::vector<int>());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "The flags of \"Inlet\" were not changed: its status file holds 8448 samples where its data hold 4214.");
    EXPECT_EQ(StatusBytes(), status);
}

// A FIFO that appears at the name of a channel's status file while the set lands holds up
// nothing: no status file changes, and the message names the FIFO as a file that is not a
// regular one.
TEST_F(RegionFlaggingOnDisk, AFifoThatAppearsAtAStatusFilesNameIsToldAsNotARegularFile)
{
    dir.WriteBytes("R1234567/A0001001.02H",
                   RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, kStartStamp).Bytes());
    for (const char* channel : {"01", "02"})
        dir.WriteBytes(std::string("R1234567/A0001001.") + channel + "D",
                       RecordBytes().Record(0x22, 4, U16s({10, 20, 30, 40})).Bytes());
    Show("R1234567/A0001001.01D", "Inlet");
    Show("R1234567/A0001001.02D", "Outlet");
    const std::string fifo = dir / "R1234567/A0001001.02S";
    FifoWatch watch({fifo});
    // The first status file is synced before the second one's name is looked at.
    StagedWriteCalls calls;
    bool made = false;
    calls.open = [&fifo, &made](const char* path, int flags) {
        if (!made) made = MakeFifo(fifo);
        return ::open(path, flags);
    };
    EXPECT_EQ(FlagRegion(plot, {0, 1}, kStart + 900, kStart + 1800, dataFlagHighlight, true, words.Table(), prompts,
                         calls),
              std::nullopt);
    EXPECT_TRUE(made);
    EXPECT_FALSE(watch.WaitedOn()) << "the flags waited on the FIFO";
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Nothing was saved: " + fifo +
                                         " could not be written (it is not a regular file). The files in its folder "
                                         "are as they were.");
    EXPECT_FALSE(std::filesystem::exists(dir / "R1234567/A0001001.01S"));
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

}  // namespace
