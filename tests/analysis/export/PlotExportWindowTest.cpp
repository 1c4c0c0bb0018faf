// A plot read through the export window: slots, masks, the visible range, the X texts the
// plot writes, and hidden samples asked of the slot holding the series.
#include <gtest/gtest.h>

#include "analysis/export/ExportWindow.h"
#include "analysis/export/PlotExportWindow.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesPresentation.h"

namespace {

constexpr int32_t kStart = datawindow_test::kBase;  // 1 March 2025, 00:00

// n quarter-hour samples from 00:15.
std::unique_ptr<CGraphSeries> Series(int n) { return datawindow_test::ChannelSeries(n, 1, 2, "Flow", "l/s"); }

// Hides sample `hiddenIndex` of slot `hiddenSlot` alone and notes the slot it was asked about.
class HidingPresentation : public ISeriesPresentation {
public:
    bool IsPointShown(const SeriesValues&, int slot, int index) const override
    {
        askedSlot = slot;
        return !(slot == hiddenSlot && index == hiddenIndex);
    }
    int hiddenSlot = 1;
    int hiddenIndex = 2;
    mutable int askedSlot = -2;
};

TEST(PlotExportWindow, ReadsThePlotItStandsFor)
{
    PlotState plot;
    std::shared_ptr<CGraphSeries> first = Series(8);
    std::shared_ptr<CGraphSeries> second = Series(8);
    plot.Place(0, first);
    plot.Place(1, second);
    plot.SetSeriesMasked(0, true);
    plot.extent = {kStart, kStart + 8100, kStart + 1800, kStart + 6300, 0};
    HidingPresentation presentation;
    const int dayMonthShortYear = 0;
    const CPlotExportWindow window(plot, PlotTexts(plot, dayMonthShortYear, presentation, nullptr), presentation);

    EXPECT_EQ(window.SlotCount(), plot.SlotCount());
    EXPECT_EQ(window.GetSeries(0), first.get());
    EXPECT_EQ(window.GetSeries(-1), second.get()) << "the active slot";
    EXPECT_TRUE(window.IsSeriesMasked(0));
    EXPECT_FALSE(window.IsSeriesMasked(1));
    EXPECT_EQ(window.VisibleStart(), kStart + 1800);
    EXPECT_EQ(window.VisibleEnd(), kStart + 6300);
    EXPECT_EQ(window.XAxisMode(), 0);

    EXPECT_FALSE(window.IsSampleShown(*second, 2));
    EXPECT_EQ(presentation.askedSlot, 1);
    EXPECT_TRUE(window.IsSampleShown(*first, 2));
    EXPECT_EQ(presentation.askedSlot, 0);
    CGraphSeries elsewhere(seriesTime, SeriesSettings{});
    window.IsSampleShown(elsewhere, 2);
    EXPECT_EQ(presentation.askedSlot, 1) << "a series the plot does not hold is asked of the active slot";

    std::string time, date;
    EXPECT_EQ(window.FormatXText(kStart + 3600, time, date), 6) << "a Saturday";
    EXPECT_EQ(time, "01:00:00");
    EXPECT_EQ(date, "01/03/25");
}

}  // namespace

// A window held as values names the X of a value-X window's samples as the window's axis does.
TEST(ExportWindowTexts, ValueXSamplesReadTheirClassOrBand)
{
    CGraphSeries frequency(seriesTime, SeriesSettings{});
    frequency.Values().count = 7;
    frequency.Values().xMinimum = 10;
    frequency.Values().xMaximum = 16;
    CGraphSeries bands(seriesTime, SeriesSettings{});
    bands.Values().count = 2;
    bands.Values().xMinimum = 0;
    bands.Values().xMaximum = 2;
    bands.Values().pointLabels = {{"< 10.0", ""}, {"10.0 >", "20.0"}};
    std::string time, date;
    EXPECT_EQ(FormatWindowXText(2, 3, 0, &frequency, 3, time, date), -1);
    EXPECT_EQ(time, "13.000000");
    FormatWindowXText(2, 1, 0, &bands, 3, time, date);
    EXPECT_EQ(time, "10.0 >");
    EXPECT_EQ(date, "20.0");
}
