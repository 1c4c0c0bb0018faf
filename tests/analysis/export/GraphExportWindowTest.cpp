// A real graph window read through the export window: slots, masks, the visible range, the
// window's own X texts and its hidden samples asked of the slot holding the series.
#include <gtest/gtest.h>

#include "analysis/export/ExportWindow.h"
#include "analysis/export/GraphExportWindow.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"

namespace {

constexpr int32_t kStart = 1740787200;

// Samples start one interval after kStart and all read 1.0; the pointer is passed to the window's
// slots below.
CGraphSeries* Series(int n)
{
    auto* series = new CGraphSeries(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = n;
    v.interval = 900;
    v.start = kStart + 900;
    v.end = v.start + 900 * n;
    v.values.assign(size_t(n), 1.0f);
    v.maximum = 2;
    return series;
}

// Hides sample `index` of slot `slot` alone and notes what it was asked.
class HidingPresentation : public ISeriesPresentation {
public:
    // Records the slot it was asked about so the test can tell which slot the export window
    // consulted. askedSlot is mutable because this method is const, and it starts at -2, a value
    // no slot here uses.
    bool IsPointShown(const SeriesValues&, int slot, int index) const override
    {
        askedSlot = slot;
        return !(slot == hiddenSlot && index == hiddenIndex);
    }
    int hiddenSlot = 1;
    int hiddenIndex = 2;
    mutable int askedSlot = -2;
};

class HidingWnd : public CGraphWnd {
    HidingPresentation presentation_;

public:
    // Makes the window ask this presentation, so the test controls which sample is hidden.
    HidingWnd() { SetSeriesPresentation(presentation_); }
    int& hiddenSlot = presentation_.hiddenSlot;
    int& hiddenIndex = presentation_.hiddenIndex;
    int& askedSlot = presentation_.askedSlot;
};

TEST(GraphExportWindow, ReadsTheWindowItStandsFor)
{
    // The window is a widget, so the application object must exist before it is built.
    TestApp();
    HidingWnd wnd;
    wnd.resize(600, 400);
    int slot = -1;
    CGraphSeries* first = Series(8);
    CGraphSeries* second = Series(8);
    wnd.Slots().AddSeries(first, slot);
    wnd.Slots().AddSeries(second, slot);
    // Slot 0 is masked so the mask can be read back. Rescaling and a full zoom fix the visible
    // range compared below.
    wnd.Plot().SetSeriesMasked(0, true);
    wnd.RescaleAxes();
    wnd.Zoom().ZoomFull();
    const CGraphExportWindow window(wnd);

    EXPECT_EQ(window.SlotCount(), wnd.Plot().SlotCount());
    EXPECT_EQ(window.GetSeries(0), first);
    EXPECT_EQ(window.GetSeries(-1), wnd.Plot().GetSeries(-1));
    EXPECT_TRUE(window.IsSeriesMasked(0));
    EXPECT_FALSE(window.IsSeriesMasked(1));
    EXPECT_EQ(window.VisibleStart(), wnd.Plot().extent.visibleStart);
    EXPECT_EQ(window.VisibleEnd(), wnd.Plot().extent.visibleEnd);
    EXPECT_EQ(window.XAxisMode(), 0);

    // Sample 2 of second, in slot 1, is hidden. Asking about first goes to slot 0, so each series
    // is looked up in its own slot.
    EXPECT_FALSE(window.IsSampleShown(*second, 2));
    EXPECT_EQ(wnd.askedSlot, 1);
    EXPECT_TRUE(window.IsSampleShown(*first, 2));
    EXPECT_EQ(wnd.askedSlot, 0);

    std::string time, date, ownTime, ownDate;
    // The texts and the return value must match the window's own label formatter.
    EXPECT_EQ(window.FormatXText(kStart + 3600, time, date), wnd.Labels().FormatXText(kStart + 3600, ownTime, ownDate));
    EXPECT_EQ(time, ownTime);
    EXPECT_EQ(date, ownDate);
    EXPECT_FALSE(time.empty());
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
    // Seven samples across X 10 to 16 step by 1, so sample 3 reads 13. The result is -1 rather
    // than a weekday number.
    EXPECT_EQ(FormatWindowXText(2, 3, 0, &frequency, 3, time, date), -1);
    EXPECT_EQ(time, "13.000000");
    // With point labels, sample 1's pair fills the time and date texts.
    FormatWindowXText(2, 1, 0, &bands, 3, time, date);
    EXPECT_EQ(time, "10.0 >");
    EXPECT_EQ(date, "20.0");
}
