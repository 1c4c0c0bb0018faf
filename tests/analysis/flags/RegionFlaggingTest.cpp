// Which series of a plot a region flag reaches, without a window: the logger channels of the
// active series' file set, whatever the letter case of their paths, in display order.
#include "analysis/flags/RegionFlagging.h"

#include <gtest/gtest.h>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"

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

}  // namespace
