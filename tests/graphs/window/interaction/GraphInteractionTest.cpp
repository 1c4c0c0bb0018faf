// The pointer and the pop-up menu on a plot state alone: a recording stand-in for the window
// shows what a drag, a pointer move and each menu item have the window, its owner and the text
// command handler do.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphWndEvents.h"
#include "graphs/window/interaction/GraphZoom.h"
#include "graphs/window/items/LimitLines.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"
#include "graphs/window/plot/SeriesPresentation.h"
#include "graphs/window/interaction/TextCommandHandler.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/items/TimeMarkers.h"
#include "support/QtApp.h"

namespace {

// Spacing of the samples. The 96 samples start one interval in, so they cover kInterval to 96 *
// kInterval, and the series ends at 97 * kInterval.
constexpr int32_t kInterval = 900;

// Every sample is 40, and the value range is 0 to 100. The end lies one interval past the last
// sample.
std::unique_ptr<CGraphSeries> DaySeries(const char* name)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.name = name;
    v.start = kInterval;
    v.interval = kInterval;
    v.count = 96;
    v.end = kInterval * 97;
    v.values.assign(96, 40.0f);
    v.minimum = 0;
    v.maximum = 100;
    return series;
}

// Records what the window, its owner and the text handler are asked to do, one line each.
class RecordingTarget : public IGraphPointerTarget,
                        public IGraphZoom,
                        public IGraphWndEvents,
                        public ITextCommandHandler {
public:
    // Keeps the plot only so Labels can build PlotTexts over it.
    explicit RecordingTarget(const PlotState& plot) : plot_(plot) {}

    void EraseCursorLine() override { calls.push_back("erase cursor line"); }
    // Only counted: the drag test checks that a band was drawn and erased, not where.
    void XorRect(const GraphRect&) override { ++xorRects; }
    void MoveCursorLine(int x) override { calls.push_back("cursor line " + std::to_string(x)); }
    // Records the zoomed times and values. The last argument is ignored.
    void ZoomTo(int32_t x1, int32_t x2, float yMin, float yMax, int) override
    {
        zooms.push_back({x1, x2, yMin, yMax});
    }
    void ZoomOut() override { calls.push_back("zoom out"); }
    void ZoomFull() override { calls.push_back("zoom full"); }
    // Zoom and Events both return this same object, so calls made through either interface land in
    // one record.
    IGraphZoom& Zoom() override { return *this; }
    void Redraw(int reason) override { calls.push_back("redraw " + std::to_string(reason)); }
    void SetGraphType(int type) override { calls.push_back("graph type " + std::to_string(type)); }
    void OnSelectGraphCommand(int slot) override { calls.push_back("select " + std::to_string(slot)); }
    void OnDeleteText() override { calls.push_back("delete text"); }
    // const_cast because the interface method is const while the returned reference is not.
    IGraphWndEvents& Events() const override { return const_cast<RecordingTarget&>(*this); }
    ITextCommandHandler* TextCommandHandler() const override
    {
        // handlesTexts decides whether a text handler exists. A null return is the "without a
        // handler" case in the menu test.
        return handlesTexts ? const_cast<RecordingTarget*>(this) : nullptr;
    }
    const ISeriesPresentation& Presentation() const override { return presentation_; }
    PlotTexts Labels() const override { return PlotTexts(plot_, 0, presentation_, nullptr); }

    void OnCursorTime(int32_t time) override { cursorTimes.push_back(time); }
    // Only values that were found are recorded, as slot and value pairs.
    void OnCursorValue(int slot, float value, const std::string&, bool found, const SeriesValues*, int) override
    {
        if (found) cursorValues.push_back({slot, value});
    }
    void OnAddText(int32_t time) override { calls.push_back("add text " + std::to_string(time)); }
    void OnEditText() override { calls.push_back("edit text"); }
    // Always reports dialogs. The popup-state test relies on this to see textDialogs follow only
    // the presence of the handler.
    bool HandlesTextDialogs() const override { return true; }

    struct ZoomCall {
        int32_t x1, x2;
        float yMin, yMax;
    };
    bool handlesTexts = true;
    std::vector<std::string> calls;
    int xorRects = 0;
    std::vector<ZoomCall> zooms;
    std::vector<int32_t> cursorTimes;
    std::vector<std::pair<int, float>> cursorValues;

private:
    const PlotState& plot_;
    ISeriesPresentation presentation_;
};

// Two day series over a plot area of 50 to 450 by 20 to 320. Both the whole and the visible time
// range run from 0 to 97 * kInterval, and both axes show 0 to 100. Pixel rows further down
// therefore map to lower values.
class GraphInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Flow is placed first and Pressure second. The popup-state test shows Pressure in slot 1
        // as the active series.
        plot.Place(plot.FreeSlot(), DaySeries("Flow"));
        plot.Place(plot.FreeSlot(), DaySeries("Pressure"));
        plot.layout.plot = {50, 20, 450, 320};
        plot.extent = {0, 97 * kInterval, 0, 97 * kInterval, 0};
        for (int slot : {0, 1}) {
            plot.GetSeriesAxis(slot)->visibleMinimum = 0;
            plot.GetSeriesAxis(slot)->visibleMaximum = 100;
        }
    }

    // Maps a pixel column to a time on the active series with the flag set to true. The
    // pointer-move test turns snapToSamples off and passes false instead.
    int32_t TimeAt(int x) const { return plot.MapX().XAt(x, true, &plot.GetSeries(-1)->Values()); }
    // Maps a pixel row to a value on the active series' axis.
    float ValueAt(int y) const { return plot.MapY(*plot.GetSeriesAxis(-1)).ValueAt(y); }

    // QApplication must exist before any QWidget. Members initialise in declaration order, so app
    // is declared first.
    QApplication& app = TestApp();
    QWidget widget;
    PlotState plot;
    PlotOptions options;
    LimitLines limitLines;
    TimeMarkers timeMarkers;
    TextCommands texts{plot, limitLines, timeMarkers};
    RecordingTarget window{plot};
    // Built last because it takes the widget, the recording target, the plot, the options and the
    // text commands, all declared above.
    CGraphInteraction interaction{widget, window, plot, options, texts};
};

}  // namespace

// Arms the X-Y zoom, then presses, drags and releases. Row 100 is above row 200 on screen, so the
// value at 200 becomes yMin and the value at 100 becomes yMax.
TEST_F(GraphInteractionTest, AnXYZoomDragDrawsItsBandAndZoomsToTheTimesAndValuesItSpans)
{
    ASSERT_TRUE(interaction.OnZoomCommand(commandZoomXY));
    interaction.LeftButtonDown(150, 100);
    interaction.MouseMove(250, 200);
    interaction.LeftButtonUp(250, 200);

    // At least two: the band is drawn while dragging and drawn once more to take it away.
    EXPECT_GE(window.xorRects, 2) << "the band drawn and taken away";
    ASSERT_EQ(window.zooms.size(), 1u);
    const RecordingTarget::ZoomCall& zoom = window.zooms[0];
    EXPECT_EQ(zoom.x1, TimeAt(150));
    EXPECT_EQ(zoom.x2, TimeAt(250));
    EXPECT_FLOAT_EQ(zoom.yMin, ValueAt(200)) << "the lower edge is the lower value";
    EXPECT_FLOAT_EQ(zoom.yMax, ValueAt(100));
    EXPECT_LT(zoom.yMin, zoom.yMax);
}

// An X-only zoom takes the times from the drag but keeps the 0 to 100 visible range set in SetUp,
// whatever rows the drag covers.
TEST_F(GraphInteractionTest, AnXZoomKeepsTheVisibleValues)
{
    ASSERT_TRUE(interaction.OnZoomCommand(commandZoomX));
    interaction.LeftButtonDown(150, 100);
    interaction.MouseMove(300, 150);
    interaction.LeftButtonUp(300, 150);

    ASSERT_EQ(window.zooms.size(), 1u);
    EXPECT_EQ(window.zooms[0].x1, TimeAt(150));
    EXPECT_EQ(window.zooms[0].x2, TimeAt(300));
    EXPECT_FLOAT_EQ(window.zooms[0].yMin, 0);
    EXPECT_FLOAT_EQ(window.zooms[0].yMax, 100);
}

// A move with no button down reports one cursor time and one value per shown series, here two.
// Only the first value is compared, read at row 170 on the active axis.
TEST_F(GraphInteractionTest, APointerMoveTellsTheTimeAndEveryShownSeriesValue)
{
    options.snapToSamples = false;
    interaction.MouseMove(250, 170);

    ASSERT_EQ(window.cursorTimes.size(), 1u);
    EXPECT_EQ(window.cursorTimes[0], plot.MapX().XAt(250, false, &plot.GetSeries(-1)->Values()));
    ASSERT_EQ(window.cursorValues.size(), 2u);
    EXPECT_FLOAT_EQ(window.cursorValues[0].second, ValueAt(170));
}

TEST_F(GraphInteractionTest, EachMenuItemGoesToTheWindowOrTheTextHandler)
{
    // Builds a menu item that runs a command id.
    auto command = [](int id) {
        PopupItem item;
        item.action = PopupAction::command;
        item.command = id;
        return item;
    };
    // Builds a menu item for a popup action, with an optional slot.
    auto action = [](PopupAction a, int slot = -1) {
        PopupItem item;
        item.action = a;
        item.slot = slot;
        return item;
    };
    struct Case {
        const char* name;
        int xAxisMode;
        bool handlesTexts;
        PopupItem item;
        std::vector<std::string> calls;
    };
    // On an X-Y graph the bar command reaches the window as nothing, while the points command
    // still sets the type. With no pointer position taken yet, add text reports time 0. Without a
    // handler, add and edit reach no one.
    const std::vector<Case> cases = {
        {"zoom out", xAxisTime, true, command(commandZoomOut), {"zoom out"}},
        {"zoom full", xAxisTime, true, command(commandZoomFull), {"zoom full"}},
        {"bars", xAxisTime, true, command(commandBar), {"graph type 4"}},
        {"bars on an X-Y graph", xAxisXY, true, command(commandBar), {}},
        {"points on an X-Y graph", xAxisXY, true, command(commandPoints), {"graph type 8"}},
        {"graph select", xAxisTime, true, action(PopupAction::selectGraph, 1), {"select 1"}},
        {"add text", xAxisTime, true, action(PopupAction::addText), {"add text 0"}},
        {"edit text", xAxisTime, true, action(PopupAction::editText), {"edit text"}},
        {"delete text", xAxisTime, true, action(PopupAction::deleteText), {"delete text"}},
        {"add text without a handler", xAxisTime, false, action(PopupAction::addText), {}},
        {"edit text without a handler", xAxisTime, false, action(PopupAction::editText), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode and handler are set per case, and calls is cleared so each case compares only
        // what its own item did.
        plot.xAxisMode = c.xAxisMode;
        window.handlesTexts = c.handlesTexts;
        window.calls.clear();
        interaction.RunPopupItem(c.item);
        EXPECT_EQ(window.calls, c.calls);
    }
}

// Reads the state at x 250 and y 170: the value is found, the legend carries no units, and the
// list starts with Pressure in slot 1.
TEST_F(GraphInteractionTest, ThePopupStateReadsTheActiveSeriesUnderThePointer)
{
    const int x = 250, y = 170;
    PopupMenuState s = interaction.CollectPopupState(TimeAt(x), x, y);
    EXPECT_TRUE(s.valueFound);
    // The legend text is four spaces followed by the series name.
    EXPECT_EQ(s.legendText, "    Pressure") << "no units at this level";
    ASSERT_EQ(s.series.size(), 2u);
    EXPECT_EQ(s.series[0], (std::pair<int, std::string>{1, "Pressure"}));
    EXPECT_TRUE(s.textDialogs);

    // With the handler gone, textDialogs turns false even though HandlesTextDialogs still returns
    // true.
    window.handlesTexts = false;
    s = interaction.CollectPopupState(TimeAt(x), x, y);
    EXPECT_FALSE(s.textDialogs);
}
