// The summary, flow-to-volume, rainfall and mask commands end to end on the real main window:
// the dialog on the active series, then the window that receives the results.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/mask/MaskGraphsDlg.h"
#include "analysis/merge/MergeGraphsDlg.h"
#include "analysis/summary/SummaryGraphDlg.h"
#include "analysis/volume/FlowToVolumeDlg.h"
#include "analysis/volume/RainfallToAcumulativeRainfallDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/view/TarnelView.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/GraphViewFixture.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/EvenSamples.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kMidnight = 20'089 * 86'400;  // Wednesday 2025-01-01

// A series read from a logger file: the values from the first sample time on.
std::unique_ptr<CGraphSeries> Series(const char* name, int category, int32_t firstSample, int32_t interval,
                                     std::vector<float> values, int kind = seriesTime)
{
    auto series = std::make_unique<CGraphSeries>(kind, SeriesSettings{});
    SeriesValues& v = series->Values();
    SetEvenSamples(v, std::move(values), firstSample, interval);
    // The first-sample time is set separately here, besides the value SetEvenSamples sets.
    v.firstSampleSeconds = firstSample;
    v.minimum = 0;
    v.maximum = 40;
    v.name = name;
    // The category is stored in the values and in the channel. The merge test relies on it to
    // leave out the pressure graph, whose category is 1, from the category-2 flows.
    v.categoryCode = category;
    ChannelSetup& c = series->Channel();
    c.category.SetCode(int16_t(category));
    c.origin = SeriesOrigin::loggerDataFile;
    c.channelIndex = 0;
    return series;
}

std::vector<float> Ramp(int n, float first)
{
    std::vector<float> values;
    // Ramp(30, 1) gives 1, 2, ... 30, so the minimum, maximum and average of any run of samples
    // follow from its ends.
    for (int i = 0; i < n; ++i) values.push_back(first + float(i));
    return values;
}

class ToolCommandsTest : public GraphViewFixture {
protected:
    // A new window holding the series; its view.
    CTarnelView& AddWindow(std::unique_ptr<CGraphSeries> series, int xAxisMode = 0)
    {
        CTarnelView& view = NewWindow();
        // The X-axis mode is set before the series is installed. The high-rate tests pass 1, and
        // every other call keeps 0.
        view.SetXAxisMode(xAxisMode);
        int slot = -1;
        EXPECT_EQ(view.InstallSeries(std::move(series), slot), 0);
        view.ResetCurrentSlot();
        frame_->UpdateFrameMenus();
        frame_->UpdateFrameMenus();
        return view;
    }
    CChildFrame* Active() const { return frame_->GetActiveChildFrame(); }
    CGraphWnd* ActiveGraph() const { return frame_->GetActiveChildView()->GraphWindow(); }
    std::vector<const CGraphSeries*> Graphs(const CGraphWnd& window) const
    {
        // Empty slots are left out, so indices into the result follow slot order without gaps.
        std::vector<const CGraphSeries*> graphs;
        for (int slot = 0; slot < window.Plot().SlotCount(); ++slot)
            if (const CGraphSeries* s = window.Plot().GetSeries(slot)) graphs.push_back(s);
        return graphs;
    }
    // Results are computed series: the data-file items are greyed on them.
    void ExpectDataFileItemsGreyed()
    {
        const MenuState state = frame_->Menus().Current();
        EXPECT_FALSE(state.Enabled(cmd::kTransducers));
        // Both items are greyed because the active series was built by a tool rather than read
        // from a logger file.
        EXPECT_FALSE(state.Enabled(cmd::kBadDataFlags));
    }
    void Shot(const char* name)
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
            Active()->showMaximized();
            QCoreApplication::processEvents();
            frame_->grab().save(QString(shots) + "/" + name);
        }
    }

};

}  // namespace

TEST_F(ToolCommandsTest, SummaryOfQuarterHoursIntoThreeHourStepsInANewDataWindow)
{
    context_->Config().GetDisplaySettings().SetU8(DisplaySettings::kDailyDisplayByte, 1);
    // Thirty quarter-hour samples of 1 to 30 from 00:15. Periods ending at 03:00 and 06:00 take 12
    // samples each (1 to 12 and 13 to 24), and the last six, 25 to 30, fall in the third period.
    CTarnelView& source = AddWindow(Series("Mill Lane", 2, kMidnight + 900, 900, Ramp(30, 1)));
    source.GraphWindow()->Options().tableDateMode = 1;
    const int before = Open();
    bool seen = false;
    WhenModal<CSummaryGraphDlg>(
        [](CSummaryGraphDlg& d) {
            d.PeriodCombo()->setCurrentIndex(d.PeriodCombo()->findData(7));
            d.MinimumCheck()->setChecked(true);
            d.MaximumCheck()->setChecked(true);
            d.ResultGroup()->NameEdit()->setText("Mill Lane summary");
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kSummaryGraph)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(Open(), before + 1);
    EXPECT_EQ(Active()->GetWindowType(), childData);
    EXPECT_EQ(Active()->windowTitle(), "Mill Lane summary");
    // The new window takes the source window's table date mode, 1.
    EXPECT_EQ(ActiveGraph()->Options().tableDateMode, 1);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    // Only minimum and maximum are ticked, but the average is ticked from the start, so three
    // graphs result.
    ASSERT_EQ(graphs.size(), 3u);
    const float firstPeriod[] = {1, 12, 6.5f};  // minimum, maximum, average
    const float lastPeriod[] = {25, 30, 27.5f};
    for (size_t g = 0; g < 3; ++g) {
        const SeriesValues& v = graphs[g]->Values();
        // Each summary keeps one value per source sample, drawn as steps: samples 0 to 11 all
        // carry the first period's figure, and sample 29 the last period's.
        ASSERT_EQ(v.count, 30);
        EXPECT_EQ(v.values[0], firstPeriod[g]) << g;
        EXPECT_EQ(v.values[11], firstPeriod[g]) << g;
        EXPECT_EQ(v.values[29], lastPeriod[g]) << g;
        EXPECT_EQ(v.start, kMidnight + 900);
        EXPECT_EQ(v.stepDrawing, 1);
        EXPECT_EQ(graphs[g]->Channel().origin, SeriesOrigin::madeByTool);
    }
    ExpectDataFileItemsGreyed();
    Shot("summary-window.png");
}

TEST_F(ToolCommandsTest, HighRateSummaryGoesToAnOpenDataWindowAsOneValueASecond)
{
    CTarnelView& data = AddWindow(Series("Other", 2, kMidnight + 900, 900, Ramp(8, 1)));
    CChildFrame* dataChild = Active();
    const int dataSlots = data.GraphWindow()->Plot().SlotCount();
    // 25 high-rate samples of 0 to 24, ten seconds apart, from 01:00, in a window whose X-axis
    // mode is 1.
    AddWindow(Series("Transient", 1, kMidnight + 3'600, 10, Ramp(25, 0), seriesHighRate), 1);
    ASSERT_EQ(Active()->GetWindowType(), childHighRate);
    const int before = Open();
    bool seen = false;
    WhenModal<CSummaryGraphDlg>(
        [dataChild](CSummaryGraphDlg& d) {
            EXPECT_EQ(d.PeriodCombo()->currentData().toInt(), 0);
            QTest::mouseClick(d.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
            QComboBox* combo = d.ResultGroup()->WindowCombo();
            combo->setCurrentIndex(combo->findData(QVariant::fromValue(static_cast<QObject*>(dataChild))));
            d.MaximumCheck()->setChecked(true);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kSummaryGraph)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), before);
    EXPECT_EQ(Active(), dataChild);
    // The maximum and the average already ticked add two series, so the open data window grows by
    // exactly two slots.
    EXPECT_EQ(ActiveGraph()->Plot().SlotCount(), dataSlots + 2);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    ASSERT_EQ(graphs.size(), 3u);
    const SeriesValues& maximum = graphs[1]->Values();
    EXPECT_EQ(graphs[1]->Kind(), seriesTime);
    // Samples 0 to 9 give a maximum of 9 and an average of 4.5, and samples 10 to 19 give 19 and
    // 14.5. Samples 20 to 24 yield no third value.
    EXPECT_EQ(maximum.values, (std::vector<float>{9, 19}));
    // The result starts one second after the first high-rate sample, at one value a second, and is
    // a time series, not high-rate.
    EXPECT_EQ(maximum.start, kMidnight + 3'601);
    EXPECT_EQ(maximum.interval, 1);
    EXPECT_EQ(graphs[2]->Values().values, (std::vector<float>{4.5f, 14.5f}));
}

// An empty window chosen for a summary takes the type a new window would: data, also for the
// one-a-second summary of high-rate data, so it is offered as a data window afterwards.
TEST_F(ToolCommandsTest, AnEmptyWindowChosenForASummaryBecomesADataWindow)
{
    NewWindow();
    CChildFrame* empty = Active();
    ASSERT_EQ(empty->GetWindowType(), childEmpty);
    AddWindow(Series("Transient", 1, kMidnight + 3'600, 10, Ramp(25, 0), seriesHighRate), 1);
    bool seen = false;
    WhenModal<CSummaryGraphDlg>(
        [empty](CSummaryGraphDlg& d) {
            QTest::mouseClick(d.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
            QComboBox* combo = d.ResultGroup()->WindowCombo();
            const int item = combo->findData(QVariant::fromValue(static_cast<QObject*>(empty)));
            ASSERT_GE(item, 0);
            combo->setCurrentIndex(item);
            d.MaximumCheck()->setChecked(true);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kSummaryGraph)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(Active(), empty);
    // The empty window becomes a data window with X-axis mode 0, not a high-rate window.
    EXPECT_EQ(empty->GetWindowType(), childData);
    EXPECT_EQ(ActiveGraph()->Plot().xAxisMode, 0);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    ASSERT_EQ(graphs.size(), 2u);  // the maximum and the average, which is ticked from the start
    EXPECT_EQ(graphs[0]->Values().interval, 1);
    EXPECT_EQ(graphs[0]->Values().values, (std::vector<float>{9, 19}));
}

TEST_F(ToolCommandsTest, FlowBecomesDailyVolumesAccumulatedInANewBarWindow)
{
    std::vector<float> flow;
    // Three days of 96 quarter-hour samples, with flows 1, 2 and 3.
    for (int day = 1; day <= 3; ++day) flow.insert(flow.end(), 96, float(day));
    AddWindow(Series("Mill Lane flow", 2, kMidnight + 900, 900, flow));
    ASSERT_TRUE(frame_->Commands().Action(cmd::kFlowToVolume)->isEnabled());
    const int before = Open();
    bool seen = false;
    WhenModal<CFlowToVolumeDlg>(
        [](CFlowToVolumeDlg& d) {
            d.PeriodCombo()->setCurrentIndex(d.PeriodCombo()->findData(86'400));
            // Type index 1 accumulates: each day's volume is added to the total of the days
            // before.
            d.TypeCombo()->setCurrentIndex(1);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kFlowToVolumeButton)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(Open(), before + 1);
    EXPECT_EQ(Active()->GetWindowType(), childData);
    EXPECT_EQ(ActiveGraph()->Plot().GraphType(), 4);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    ASSERT_EQ(graphs.size(), 1u);
    // A day of flow f over 86,400 s gives 86,400 f: 86,400 on day 1, then 86,400 + 172,800 =
    // 259,200, then 259,200 + 259,200 = 518,400.
    EXPECT_EQ(graphs[0]->Values().values, (std::vector<float>{86'400, 259'200, 518'400}));
    // The first total is stamped at the end of its day, one day after midnight.
    EXPECT_EQ(graphs[0]->Values().start, kMidnight + 86'400);
    EXPECT_EQ(graphs[0]->Channel().category.Code(), 23);
    EXPECT_EQ(graphs[0]->Values().categoryCode, 23);
    // Volume is not flow: the command greys on the result.
    EXPECT_FALSE(frame_->Commands().Action(cmd::kFlowToVolume)->isEnabled());
    ExpectDataFileItemsGreyed();
    Shot("volume-window.png");
}

TEST_F(ToolCommandsTest, RainfallBecomesHourlyTotalsThatAreNotTotalledAgain)
{
    // Category 9 makes the command open the rainfall dialog instead of the flow-to-volume one.
    AddWindow(Series("Rain gauge", 9, kMidnight + 900, 900, std::vector<float>(8, 0.2f)));
    bool seen = false;
    WhenModal<CRainfallToAcumulativeRainfallDlg>(
        [](CRainfallToAcumulativeRainfallDlg& d) {
            d.PeriodCombo()->setCurrentIndex(d.PeriodCombo()->findData(3'600));
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kFlowToVolume)->trigger();
    ASSERT_TRUE(seen);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    ASSERT_EQ(graphs.size(), 1u);
    ASSERT_EQ(graphs[0]->Values().count, 2);
    // Four quarter-hour readings of 0.2 make 0.8 in each of the two hours.
    EXPECT_FLOAT_EQ(graphs[0]->Values().values[0], 0.8f);
    EXPECT_EQ(graphs[0]->Channel().rateSwitch1, 0);
    EXPECT_FALSE(frame_->Commands().Action(cmd::kFlowToVolume)->isEnabled());
    EXPECT_FALSE(frame_->Commands().Action(cmd::kFlowToVolumeButton)->isEnabled());

    // Reached anyway, the command opens nothing on the totals.
    const int before = Open();
    // The flag is reused from the first run and still true. The expectation below holds only if
    // WhenModal clears it when it arms.
    WhenModal<QDialog>([](QDialog& d) { d.reject(); }, &seen);
    frame_->Modules().Special().OnFlowToVolume();
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(Open(), before);
}

TEST_F(ToolCommandsTest, FlowToVolumeOnPressureOpensNothing)
{
    // Category 1 is not flow, so both flow-to-volume actions are greyed and the button handler is
    // called directly.
    AddWindow(Series("Pressure", 1, kMidnight + 900, 900, Ramp(8, 30)));
    EXPECT_FALSE(frame_->Commands().Action(cmd::kFlowToVolume)->isEnabled());
    const int before = Open();
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { d.reject(); }, &seen);
    frame_->Modules().Special().OnFlowToVolumeButton();
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(Open(), before);
}

TEST_F(ToolCommandsTest, MaskGraphsHidesTheClearedGraphAndRepaints)
{
    CTarnelView& view = AddWindow(Series("Mill Lane", 2, kMidnight + 900, 900, Ramp(8, 1)));
    std::unique_ptr<CGraphSeries> second = Series("Station Road", 2, kMidnight + 900, 900, Ramp(8, 5));
    int slot = -1;
    ASSERT_EQ(view.InstallSeries(std::move(second), slot), 0);
    bool seen = false;
    WhenModal<CMaskGraphsDlg>(
        [](CMaskGraphsDlg& d) {
            ASSERT_EQ(d.GraphList()->topLevelItemCount(), 2);
            // Row 1 is the second graph. Clearing it masks slot 1 and leaves slot 0 shown.
            d.GraphList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kMaskGraphs)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(view.GraphWindow()->Plot().IsSeriesMasked(0));
    EXPECT_TRUE(view.GraphWindow()->Plot().IsSeriesMasked(1));
}

namespace {

// a, b and c are 900-s flows, p a pressure and m a 60-s flow, in slots 0 to 4.
class MergeCommandTest : public ToolCommandsTest {
protected:
    void SetUp() override
    {
        ToolCommandsTest::SetUp();
        // Slot 0 holds a, at T0, T0 + 900 and T0 + 1800. b is one step later, c is a single sample
        // seven steps after T0, and p and m should stay out of the merge.
        CTarnelView& view = AddWindow(Series("a", 2, kT0, 900, {1, 2, 3}));
        std::unique_ptr<CGraphSeries> more[] = {Series("b", 2, kT0 + 900, 900, {10, 20, 30}),
                                                Series("c", 2, kT0 + 6'300, 900, {-4}),
                                                Series("p", 1, kT0, 900, {50, 50}), Series("m", 2, kT0, 60, {7, 7})};
        for (std::unique_ptr<CGraphSeries>& series : more) {
            int slot = -1;
            ASSERT_EQ(view.InstallSeries(std::move(series), slot), 0);
        }
        source_ = &view;
        sourceChild_ = Active();
        // Slot 0 is made the active series, so the merge works on a's category.
        source_->GraphWindow()->SetActiveSeries(0);
        frame_->UpdateFrameMenus();
    }

    static constexpr int32_t kT0 = kMidnight + 900;
    CTarnelView* source_ = nullptr;
    CChildFrame* sourceChild_ = nullptr;
};

}  // namespace

TEST_F(MergeCommandTest, MergesTheCategorysGraphsIntoANewWindowOfTheActiveType)
{
    source_->GraphWindow()->Options().tableDateMode = 1;
    const int before = Open();
    bool seen = false;
    WhenModal<CMergeGraphsDlg>(
        [](CMergeGraphsDlg& d) {
            EXPECT_EQ(d.GraphList()->topLevelItemCount(), 3);  // not p, not the minutes
            d.MinimumCheck()->setChecked(true);
            d.MaximumCheck()->setChecked(true);
            d.ResultGroup()->NameEdit()->setText("Merged flows");
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kMerge)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(Open(), before + 1);
    EXPECT_EQ(Active()->GetWindowType(), childData);
    EXPECT_EQ(Active()->windowTitle(), "Merged flows");
    EXPECT_EQ(ActiveGraph()->Options().tableDateMode, 1);
    const std::vector<const CGraphSeries*> graphs = Graphs(*ActiveGraph());
    ASSERT_EQ(graphs.size(), 3u);
    // The span runs from T0 to c's sample, eight quarter hours. Step 1 averages a's 2 and b's 10
    // to 6, and step 2 averages 3 and 20 to 11.5. Step 3 has only b's 30, steps 4 to 6 have no
    // samples and become 0, and step 7 is c's -4.
    EXPECT_EQ(graphs[0]->Values().values, (std::vector<float>{1, 6, 11.5f, 30, 0, 0, 0, -4}));
    EXPECT_EQ(graphs[1]->Values().values, (std::vector<float>{1, 2, 3, 30, 0, 0, 0, -4}));
    EXPECT_EQ(graphs[2]->Values().values, (std::vector<float>{1, 10, 20, 30, 0, 0, 0, -4}));
    for (const CGraphSeries* graph : graphs) {
        EXPECT_EQ(graph->Values().start, kT0);
        EXPECT_EQ(graph->Channel().origin, SeriesOrigin::madeByTool);
    }
    EXPECT_NE(graphs[0]->Values().name.find("Average"), std::string::npos) << graphs[0]->Values().name;
    EXPECT_NE(graphs[1]->Values().name.find("Minimum"), std::string::npos) << graphs[1]->Values().name;
    EXPECT_NE(graphs[2]->Values().name.find("Maximum"), std::string::npos) << graphs[2]->Values().name;
    ExpectDataFileItemsGreyed();
    Shot("merge-window.png");
}

TEST_F(MergeCommandTest, MinimumAndMaximumIntoAnOpenWindowOfEightSlotsGrowItToTen)
{
    // The open window holds one graph in eight slots. Two merged graphs must grow it to ten.
    CTarnelView& open = AddWindow(Series("Other", 2, kT0, 900, {5}));
    CChildFrame* openChild = Active();
    ASSERT_EQ(open.GraphWindow()->Plot().SlotCount(), 8);
    frame_->MdiArea()->setActiveSubWindow(sourceChild_);
    ASSERT_EQ(frame_->GetActiveChildView(), source_);
    const int before = Open();
    bool seen = false;
    WhenModal<CMergeGraphsDlg>(
        [openChild](CMergeGraphsDlg& d) {
            // The average is ticked by default, so it is cleared here, leaving two graphs to add.
            d.AverageCheck()->setChecked(false);
            d.MinimumCheck()->setChecked(true);
            d.MaximumCheck()->setChecked(true);
            QTest::mouseClick(d.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
            QComboBox* combo = d.ResultGroup()->WindowCombo();
            combo->setCurrentIndex(combo->findData(QVariant::fromValue(static_cast<QObject*>(openChild))));
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kMergeButton)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), before);
    EXPECT_EQ(Active(), openChild);
    EXPECT_EQ(open.GraphWindow()->Plot().SlotCount(), 10);
    EXPECT_EQ(Graphs(*open.GraphWindow()).size(), 3u);
}

TEST_F(MergeCommandTest, EmptyGraphsAreReportedForEachKindAndTheDialogCloses)
{
    std::unique_ptr<CGraphSeries> empty = Series("empty", 2, kT0, 900, {});
    int slot = -1;
    // The empty series is installed into slot, which the dialog handler below uses to pick its
    // list row.
    ASSERT_EQ(source_->InstallSeries(std::move(empty), slot), 0);
    source_->GraphWindow()->SetActiveSeries(slot);
    bool seen = false;
    WhenModal<CMergeGraphsDlg>(
        [slot](CMergeGraphsDlg& d) {
            for (int i = 0; i < d.GraphList()->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = d.GraphList()->topLevelItem(i);
                // Each row carries its slot number in UserRole, so only the empty graph is left
                // ticked.
                item->setCheckState(0, item->data(0, Qt::UserRole).toInt() == slot ? Qt::Checked : Qt::Unchecked);
            }
            d.MaximumCheck()->setChecked(true);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kMerge)->trigger();
    ASSERT_TRUE(seen);
    // After the messages the merge dialog is closed, and no modal widget remains.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The maximum and the default-ticked average each fail on the empty graph, so the same message
    // comes twice.
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[0].text, "The graphs have no time span in common.");
    EXPECT_EQ(prompts_.asked[1].text, "The graphs have no time span in common.");
}

TEST_F(ToolCommandsTest, EachCommandRefusesWithoutItsRightEvenWhenReached)
{
    AddWindow(Series("Mill Lane flow", 2, kMidnight + 900, 900, Ramp(8, 1)));
    const struct {
        Rights::Right right;
        // The empty greyed lists belong to the button handlers, whose actions are already checked
        // in the row above them.
        std::vector<int> greyed;
        std::function<void()> handler;
    } cases[] = {
        {Rights::MaskGraphs, {cmd::kMaskGraphs}, [this] { frame_->Modules().GraphOptions().OnMaskGraphs(); }},
        {Rights::SummaryGraph, {cmd::kSummaryGraph}, [this] { frame_->Modules().Special().OnSummaryGraph(); }},
        {Rights::FlowToVolume, {cmd::kFlowToVolume, cmd::kFlowToVolumeButton},
         [this] { frame_->Modules().Special().OnFlowToVolume(); }},
        {Rights::FlowToVolume, {}, [this] { frame_->Modules().Special().OnFlowToVolumeButton(); }},
        {Rights::Merge, {cmd::kMerge, cmd::kMergeButton}, [this] { frame_->Modules().Special().OnMergeGraphs(); }},
        {Rights::Merge, {}, [this] { frame_->Modules().Special().OnMergeButton(); }},
    };
    for (const auto& c : cases) {
        Deny(c.right);
        for (int id : c.greyed) EXPECT_FALSE(frame_->Commands().Action(id)->isEnabled()) << id;
        // seen starts true, so the EXPECT_FALSE below holds only if WhenModal clears the flag and
        // no dialog then sets it.
        bool seen = true;
        WhenModal<QDialog>([](QDialog& d) { d.reject(); }, &seen);
        // Each handler is called directly, past its greyed action, to show that the handler itself
        // refuses without the right.
        c.handler();
        QCoreApplication::processEvents();
        EXPECT_FALSE(seen) << c.right.item;
    }
}
