// Derived series handed to the real main frame: the window readied for them, and the plain and
// daily series made from each result.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "graphs/series/GraphSeries.h"
#include "analysis/derive/SeriesDeriver.h"
#include "graphs/window/GraphWnd.h"
#include "shell/frame/FrameDerivedSeriesTarget.h"
#include "shell/frame/GraphViewFixture.h"
#include "support/DeriveSteps.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// There are 86400 seconds per day, so kDay is a whole number of days and the sample times below
// are offsets from it; kDay + 900 is a quarter hour after it.
constexpr int32_t kDay = 19675 * 86400;

using derive_test::GraphElement;

DeriveElement Constant(int8_t op, float value) { return derive_test::ConstantElement(op, value); }

// Each test opens a data window, lets the target ready a result window, then runs the deriver,
// whose output lands in whatever the target readied last.
class FrameDerivedSeriesTargetTest : public GraphViewFixture {
protected:
    void SetUp() override
    {
        GraphViewFixture::SetUp();
        context_->Config().GetSystemSettings().SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth,
                                                       folder_.path());
        // The deriver's unit lookup reads this file; the 3.6 on the m3/h line is the unitFactor
        // the first test expects.
        folder_.WriteBytes("units.ltr", {'l', '/', 's', ' ', '1', ' ', '2', '\r', '\n',
                                         'm', '3', '/', 'h', ' ', '3', '.', '6', ' ', '2', '\r', '\n'});
        // The 100.0f matches the pipeDiameter the first test expects on made series.
        target_ = std::make_unique<CFrameDerivedSeriesTarget>(
            *frame_, *frame_, CDataOpener(context_->Config(), words_.Table(), prompts_), 100.0f);
        // Made after target_, which it is given. Because it is declared after target_, deriver_ is
        // also destroyed before it.
        deriver_ = std::make_unique<CSeriesDeriver>(LookupLoader(), *target_, words_.Table(), prompts_);
    }
    CGraphWnd& ActiveGraph() const { return *frame_->GetActiveChildView()->GraphWindow(); }
    // Derives the plain series of elements into what the target readied last.
    bool DerivePlain(const std::vector<DeriveElement>& elements, bool averagingOn = false, int32_t period = 0)
    {
        return deriver_->DeriveSeries(elements, combineElementWise, "Derived", UnitCategoryRecord(), "", 0x08, false, 0,
                                      0, averagingOn, period, false, "");
    }

    std::unique_ptr<CFrameDerivedSeriesTarget> target_;
    std::unique_ptr<CSeriesDeriver> deriver_;
};

}  // namespace

TEST_F(FrameDerivedSeriesTargetTest, ANewWindowTakesTheResultMadeByATool)
{
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("A", kDay + 900, 900, {1, 2, 3, 4, 5}));
    graphs.push_back(LoggerFlowSeries("B", kDay + 2700, 900, {10, 20, 30, 40, 50}));
    CChildFrame* data = DataWindow(std::move(graphs));
    const CGraphWnd& source = ActiveGraph();

    // true with no window asks for a new window with this title, unlike the second test's false
    // with an existing window.
    ResultWindowPlan target{true, nullptr, childData, "Mill Lane less Station Road"};
    target.tableDateMode = 0;
    ASSERT_TRUE(target_->PrepareWindow(target));
    ASSERT_EQ(Open(), 2);
    CChildFrame* result = frame_->GetActiveChildFrame();
    ASSERT_NE(result, data);
    EXPECT_EQ(result->windowTitle(), "Mill Lane less Station Road");
    EXPECT_EQ(result->GetWindowType(), childData);
    EXPECT_EQ(ActiveGraph().Options().tableDateMode, 0);

    UnitCategoryRecord none;
    // A runs from 900 to 4500 and B from 2700 to 6300 past kDay, so they share 2700, 3600 and
    // 4500, where A holds 3, 4, 5 and B holds 10, 20, 30. (3 - 10) * 2 gives -14, and so on.
    ASSERT_TRUE(deriver_->DeriveSeries({GraphElement(*source.Plot().GetSeries(0), deriveAdd),
                                        GraphElement(*source.Plot().GetSeries(1), deriveSubtract),
                                        Constant(deriveMultiply, 2)},
                                       combineElementWise, "Derived", none, "m3/h", 0x08, false, 0, 0, false, 0,
                                       false, ""));
    const std::vector<const CGraphSeries*> made = SeriesOf(ActiveGraph());
    ASSERT_EQ(made.size(), 1u);
    const SeriesValues& v = made[0]->Values();
    EXPECT_EQ(v.values, (std::vector<float>{-14, -32, -50}));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.start, kDay + 2700);     // 00:45, the first sample
    EXPECT_EQ(v.baseTime, kDay + 1800);  // 00:30, one interval before it
    EXPECT_EQ(v.interval, 900);
    const ChannelSetup& c = made[0]->Channel();
    EXPECT_EQ(c.origin, SeriesOrigin::madeByTool);
    EXPECT_EQ(c.channelIndex, -1);
    EXPECT_EQ(c.category.Code(), 2);
    EXPECT_EQ(c.unitName, "m3/h");
    // The m3/h unit named in the call takes its factor from units.ltr.
    EXPECT_FLOAT_EQ(c.unitFactor, 3.6f);
    EXPECT_EQ(made[0]->Scaling().totalFactor, 1.0f);
    EXPECT_EQ(made[0]->Scaling().pipeDiameter, 100.0f);
    EXPECT_TRUE(prompts_.asked.empty());
}

// The elements are taken while the data window is active, then another window becomes active.
// PrepareWindow must make the data window active again and add 8 slots to its 8, and the new
// series is placed after the two it reads from.
TEST_F(FrameDerivedSeriesTargetTest, AnOpenWindowGrowsAndItsSeriesStayWhereTheElementsPoint)
{
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("A", kDay + 900, 900, {1, 2, 3, 4, 5}));
    graphs.push_back(LoggerFlowSeries("B", kDay + 2700, 900, {10, 20, 30, 40, 50}));
    CChildFrame* data = DataWindow(std::move(graphs));
    CGraphWnd& window = ActiveGraph();
    ASSERT_EQ(window.Plot().SlotCount(), 8);
    const std::vector<DeriveElement> elements = {GraphElement(*window.Plot().GetSeries(0), deriveAdd),
                                                 GraphElement(*window.Plot().GetSeries(1), deriveSubtract)};
    DataWindow({});  // another window is active when the tool ends

    ResultWindowPlan target{false, data, childData, ""};
    target.addedSlots = 8;
    ASSERT_TRUE(target_->PrepareWindow(target));
    EXPECT_EQ(Open(), 2);
    EXPECT_EQ(frame_->GetActiveChildFrame(), data);
    EXPECT_EQ(window.Plot().SlotCount(), 16);
    EXPECT_EQ(window.Plot().ShownCount(), 16);

    ASSERT_TRUE(DerivePlain(elements));
    const std::vector<const CGraphSeries*> all = SeriesOf(window);
    ASSERT_EQ(all.size(), 3u);
    // Same span as the first test without the factor 2: 3 - 10, 4 - 20 and 5 - 30.
    EXPECT_EQ(all[2]->Values().values, (std::vector<float>{-7, -16, -25}));
}

TEST_F(FrameDerivedSeriesTargetTest, TheShowSetGivesThePlainAndDailySeries)
{
    // Three whole days of hourly samples holding 1, 2 and 3.
    std::vector<float> days;
    // Integer division gives i 0 to 23 the value 1, 24 to 47 the value 2 and 48 to 71 the value 3.
    for (int i = 0; i < 72; ++i) days.push_back(float(1 + i / 24));
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("A", kDay + 3600, 3600, days));
    DataWindow(std::move(graphs));
    const CGraphSeries& a = *ActiveGraph().Plot().GetSeries(0);

    ASSERT_TRUE(target_->PrepareWindow(ResultWindowPlan{true, nullptr, childData, ""}));
    // Differs from DerivePlain's call only in 0x0C instead of 0x08, and yields two series rather
    // than one.
    ASSERT_TRUE(deriver_->DeriveSeries({GraphElement(a, deriveAdd)}, combineElementWise, "Derived",
                                       UnitCategoryRecord(), "", 0x0C, false, 0, 0, false, 0, false, ""));
    const std::vector<const CGraphSeries*> made = SeriesOf(ActiveGraph());
    ASSERT_EQ(made.size(), 2u);
    std::vector<std::vector<float>> values;
    // Copied to float vectors and looked up with std::find, since the order of the plain and daily
    // series is not assumed.
    for (const CGraphSeries* s : made) {
        values.emplace_back(s->Values().values.begin(), s->Values().values.end());
        EXPECT_EQ(s->Channel().origin, SeriesOrigin::madeByTool);
    }
    EXPECT_NE(std::find(values.begin(), values.end(), days), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), std::vector<float>{1, 2, 3}), values.end());
}

// With period 3600, the eight quarter-hour samples form two groups of four: (1+2+3+4)/4 is 2.5 and
// (5+6+7+8)/4 is 6.5, and the interval becomes 3600. Period 0 leaves the series as it was, whether
// averaging is on or off.
TEST_F(FrameDerivedSeriesTargetTest, AveragingOfNoPeriodChangesNothingAndAnHourGivesHourlyMeans)
{
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("A", kDay + 900, 900, {1, 2, 3, 4, 5, 6, 7, 8}));
    DataWindow(std::move(graphs));
    const CGraphSeries& a = *ActiveGraph().Plot().GetSeries(0);

    const struct {
        bool on;
        int32_t period;
        std::vector<float> expected;
        int32_t interval;
    } cases[] = {
        {false, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 900},
        {true, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 900},
        {true, 3600, {2.5f, 6.5f}, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // A new result window is readied for every case, so SeriesOf sees only that case's single
        // series.
        ASSERT_TRUE(target_->PrepareWindow(ResultWindowPlan{true, nullptr, childData, ""}));
        ASSERT_TRUE(DerivePlain({GraphElement(a, deriveAdd)}, c.on, c.period));
        const std::vector<const CGraphSeries*> made = SeriesOf(ActiveGraph());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Values().values, c.expected);
        EXPECT_EQ(made[0]->Values().interval, c.interval);
    }
}

// A covers 900 to 1800 and B covers 9000 to 9900 past kDay, so nothing overlaps. The derivation
// fails, the new window stays empty and exactly one prompt shows word 1180.
TEST_F(FrameDerivedSeriesTargetTest, NoCommonSpanLeavesTheNewWindowEmpty)
{
    std::vector<std::unique_ptr<CGraphSeries>> graphs;
    graphs.push_back(LoggerFlowSeries("A", kDay + 900, 900, {1, 2}));
    graphs.push_back(LoggerFlowSeries("B", kDay + 9000, 900, {1, 2}));
    DataWindow(std::move(graphs));
    const CGraphWnd& source = ActiveGraph();

    ASSERT_TRUE(target_->PrepareWindow(ResultWindowPlan{true, nullptr, childData, ""}));
    EXPECT_FALSE(DerivePlain({GraphElement(*source.Plot().GetSeries(0), deriveAdd), GraphElement(*source.Plot().GetSeries(1), deriveAdd)}));
    EXPECT_EQ(Open(), 2);
    EXPECT_TRUE(SeriesOf(ActiveGraph()).empty());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, words_.Table().GetText(1180));
}
