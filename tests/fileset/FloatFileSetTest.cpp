#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/records/PieceNames.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/TempDir.h"
#include "tools/fileset/FloatFileSet.h"

// A set one sample longer than a piece holds opens whole as a float series, one sample a second
// from its start, over two pieces; sets beyond what the pieces hold are refused.
TEST(FloatFileSet, OpensWholeAsAFloatSeries)
{
    TempDir dir;
    fileset::FloatSetPlan plan;
    plan.samples = 256001;
    std::string dataPath, error;
    ASSERT_TRUE(fileset::WriteFloatFileSet(dir.path(), plan, dataPath, error)) << error;
    EXPECT_EQ(dataPath, dir.path() + "/R9000___/R9000001/A0001001.01D");
    EXPECT_EQ(records::ExistingPieces(dataPath).size(), 2u);

    CGraphSeries series(seriesTime, SeriesSettings{});
    series.Channel().dataPath = dataPath;
    ASSERT_EQ(series.LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
    const SeriesValues& v = series.Values();
    ASSERT_EQ(v.count, plan.samples);
    EXPECT_EQ(v.interval, 1);
    EXPECT_EQ(v.start, DateToSeconds(24, 1, 1) + 1);
    for (int64_t i : {int64_t(0), int64_t(255999), int64_t(256000)})
        EXPECT_EQ(v.values[size_t(i)], fileset::SampleValue(i)) << i;

    for (int64_t samples : {int64_t(0), fileset::kMostSamples + 1}) {
        plan.samples = samples;
        EXPECT_FALSE(fileset::WriteFloatFileSet(dir.path(), plan, dataPath, error)) << samples;
        EXPECT_FALSE(error.empty());
    }
}
