/*
 * Checks ComputeStatusFigures and CursorStatusText. ComputeStatusFigures turns a series and a
 * visible time range into formatted minimum, maximum, mean and total strings, plus a label word.
 * CursorStatusText formats one cursor value for a given state. Series builds 15-minute samples in
 * a chosen channel category: category 2 totals its flow in the volume unit passed in, and category
 * 1 sums its samples. A null series or a range holding no sample gives dots.
 */
#include <gtest/gtest.h>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/view/StatusFigures.h"

namespace {

constexpr int32_t kFirst = 1559347200 + 900;

// Samples of 15 minutes from kFirst, in the category given.
std::unique_ptr<CGraphSeries> Series(std::vector<float> values, int16_t category)
{
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = s->Values();
    // count is taken from values before the move below, which leaves the argument empty.
    v.count = int32_t(values.size());
    v.values = std::move(values);
    v.start = kFirst;
    v.interval = 900;
    v.end = kFirst + 900 * v.count;
    v.valueFormat = "%.2f";
    s->Channel().category.SetCode(category);
    return s;
}

TEST(StatusFigures, FlowTotalsInTheVolumeUnit)
{
    // 1, 2, 3 and 4 l/s for 900 s each: 9,000 litres, 9 cubic metres.
    auto flow = Series({5.0f, 1.0f, 2.0f, 3.0f, 4.0f, 9.0f}, 2);
    flow->Channel().unitFactor = 3.6f;  // shown in m3/h
    const VolumeUnit cubicMetres{"m3", 0.001f, 0.0f};
    const StatisticsSettings settings;
    // The visible range holds samples 2 to 5: the first sample stands at the range's start and
    // belongs to the interval before it.
    const StatusFigures f = ComputeStatusFigures(flow.get(), kFirst, kFirst + 4 * 900, settings, &cubicMetres);
    // Samples 1 to 4 are multiplied by the unit factor 3.6: minimum 1 × 3.6 = 3.60, maximum 4 ×
    // 3.6 = 14.40, and mean 2.5 × 3.6 = 9.00.
    EXPECT_EQ(f.minimum, "3.60");
    EXPECT_EQ(f.maximum, "14.40");
    EXPECT_EQ(f.mean, "9.00");
    EXPECT_EQ(f.total, "9.00");
    EXPECT_EQ(f.totalLabelWord, 1021);

    // With no volume unit the total stays the plain sum of value times interval: (1 + 2 + 3 + 4) ×
    // 900 = 9000.
    const StatusFigures litres = ComputeStatusFigures(flow.get(), kFirst, kFirst + 4 * 900, settings, nullptr);
    EXPECT_EQ(litres.total, "9000.00");
}

TEST(StatusFigures, OtherChannelsShowTheSumAndNoSamplesShowDots)
{
    auto pressure = Series({1.5f, 2.5f, 4.0f}, 1);
    const StatisticsSettings settings;
    const StatusFigures f = ComputeStatusFigures(pressure.get(), kFirst - 900, kFirst + 10 * 900, settings, nullptr);
    EXPECT_EQ(f.total, "8.00");
    EXPECT_EQ(f.totalLabelWord, 1016);
    EXPECT_EQ(f.mean, "2.67");

    // In the second case the last sample stands at kFirst + 1,800, before the range opens, so the
    // range holds no sample.
    for (const StatusFigures& none : {ComputeStatusFigures(nullptr, 0, 1, settings, nullptr),
                                      ComputeStatusFigures(pressure.get(), kFirst + 3 * 900, kFirst + 9 * 900, settings, nullptr)}) {
        EXPECT_EQ(none.minimum, "...");
        EXPECT_EQ(none.maximum, "...");
        EXPECT_EQ(none.mean, "...");
        EXPECT_EQ(none.total, "...");
        EXPECT_EQ(none.totalLabelWord, 0);
    }
}

TEST(StatusFigures, CursorReadout)
{
    // States 0 and 1 print the value rounded to three decimals; states 2 and -1 print dots.
    EXPECT_EQ(CursorStatusText(12.34567f, 0), "12.346");
    EXPECT_EQ(CursorStatusText(-1.0f, 1), "-1.000");
    EXPECT_EQ(CursorStatusText(5.0f, 2), "...");
    EXPECT_EQ(CursorStatusText(5.0f, -1), "...");
}

}  // namespace
