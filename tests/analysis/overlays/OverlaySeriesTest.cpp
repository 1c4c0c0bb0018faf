/*
 * Checks MakeOverlayPieceSeries, which builds a new series from one OverlayPiece of a source
 * series. The new series takes the piece's samples, uses the piece's drawing time as its start,
 * and keeps the source's interval and maximum. Its name is made of the date, the weekday and the
 * source name, its origin is tool-made and it has no data path. A piece reaching past the source's
 * end keeps only the samples that exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analysis/overlays/OverlaySeries.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

// Seven 7-s samples of a channel read from a logger file.
std::unique_ptr<CGraphSeries> Source()
{
    auto source = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = source->Values();
    v.values = {1, 2, 3, 4, 5, 6, 7};
    v.count = 7;
    v.interval = 7;
    v.start = 1000;
    v.name = "Mill Lane";
    v.maximum = 9;
    ChannelSetup& c = source->Channel();
    c.origin = SeriesOrigin::loggerDataFile;
    c.channelIndex = 2;
    c.dataPath = "/data/S0001/A0001001.01D";
    c.sampleKind = 0;
    return source;
}

}  // namespace

TEST(OverlaySeries, APieceCopiesItsSamplesAndTheSourcesSettingsButNotItsFiles)
{
    const auto source = Source();
    // Samples 2 to 5 of the source hold 3, 4, 5 and 6; 1014 is the source time of sample 2, that
    // is 1000 + 2 × 7.
    const OverlayPiece piece{2, 4, 5000, 1014, 3};
    // Less room than the piece holds: the room is only reserved.
    const auto series = MakeOverlayPieceSeries(*source, piece, 3, "03/04/26", "Wednesday", SeriesSettings{});
    const SeriesValues& v = series->Values();
    EXPECT_EQ(v.values, (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(v.count, 4);
    EXPECT_EQ(v.start, 5000);
    // The base time lies one interval before the start, and the end lies one interval past the
    // last sample: 5000 + 4 × 7 = 5028.
    EXPECT_EQ(v.baseTime, 5000 - 7);
    EXPECT_EQ(v.end, 5000 + 4 * 7);
    EXPECT_EQ(v.interval, 7);
    EXPECT_EQ(v.maximum, 9);
    EXPECT_EQ(v.name, "03/04/26 Wednesday - Mill Lane");
    EXPECT_EQ(series->Channel().origin, SeriesOrigin::madeByTool);
    EXPECT_EQ(series->Channel().sampleKind, 2);
    EXPECT_TRUE(series->Channel().dataPath.empty());
    EXPECT_EQ(source->Values().count, 7);
}

TEST(OverlaySeries, APieceReachingPastTheSourcesSamplesKeepsOnlyThoseThere)
{
    const auto source = Source();
    const auto series = MakeOverlayPieceSeries(*source, {5, 10, 5000, 1035, 3}, 10, "d", "w", SeriesSettings{});
    EXPECT_EQ(series->Values().values, (std::vector<float>{6, 7}));
    EXPECT_EQ(series->Values().count, 2);
}
