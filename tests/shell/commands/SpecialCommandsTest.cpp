// The Special menu's commands end to end on the real main window and graph windows: each
// dialog on the active series, then the window that receives what it built.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/distributions/DistributionDialogs.h"
#include "analysis/overlays/DailyOverlayConfigDlg.h"
#include "analysis/performance/PerformanceGraphDlg.h"
#include "datastore/channels/Units.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/TextFormat.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/PipeTestReport.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/view/TarnelView.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameFixture.h"
#include "shell/frame/GraphViewFixture.h"
#include "support/ModalDialogWatch.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/EvenSamples.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kDay = 19675 * 86400;

// 100 falling from one TL after the reached time by the power law of exponent 0.08, with the
// plastics' correction: TL 360 s, T = 0.4 TL + t.
float PressureAfter(int minutes)
{
    // T is the plastics' corrected time, 0.4 × 360 s plus the minutes after the reached time, so
    // minute 0 gives 144 s and minute 10 gives 744 s.
    const double t = 0.4 * 360 + minutes * 60.0;
    // Clamping T to at least 504 s (one TL of 360 s plus the 144-s offset) holds minutes 0 to 6 at
    // exactly 100. Minute 10 gives (744 / 504)^-0.08 ≈ 0.969, about 96.9.
    return float(100.0 * std::pow(std::max(t, 504.0) / 504.0, -0.08));
}

// Minute samples: level at 50, a rise to 100 at sample 16, then a power-law fall over three hours.
std::unique_ptr<CGraphSeries> PressureSeries()
{
    // The series is built with the time kind and default settings, then filled by hand, so every
    // field the pipe-test command reads is set explicitly below.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    // Two hundred minute samples: 11 level ones, a 6-step rise and 183 falling ones, enough for
    // the fall to run about three hours after the peak.
    const int n = 200;
    v.values.resize(n);
    for (int i = 0; i < n; ++i)
        v.values[size_t(i)] = i <= 10 ? 50.0f : i <= 16 ? 50.0f + float(i - 10) * 50.0f / 6 : PressureAfter(i - 16);
    v.count = n;
    v.interval = 60;
    v.start = kDay;
    // The base time sits one interval before the first sample. The end, kDay + 12000, lies one
    // interval past the last sample at kDay + 11940.
    v.baseTime = kDay - 60;
    v.end = kDay + 60 * n;
    v.minimum = 0;
    // The display range of 0 to 120 leaves room above the peak of 100.
    v.maximum = 120;
    v.name = "Mill Lane main";
    // The site code and the series name are the values the pipe-test report echoes in its rows 2
    // and 3. The logger-file origin lets the tests check that only the copy is marked as made by a
    // tool.
    series->Channel().siteCode = "S0001";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Channel().channelIndex = 0;
    return series;
}

// Each test starts with one graph window holding the pressure series as its current series, with
// the frame's menus refreshed so the Special commands' enabled state reflects it.
class SpecialCommandsTest : public GraphViewFixture {
protected:
    void SetUp() override
    {
        GraphViewFixture::SetUp();
        tested_ = &NewWindow();
        std::unique_ptr<CGraphSeries> series = PressureSeries();
        int slot = -1;
        // Slot -1 leaves the choice of slot to InstallSeries. The fixture stops if the call
        // returns anything but 0.
        ASSERT_EQ(tested_->InstallSeries(std::move(series), slot), 0);
        tested_->ResetCurrentSlot();
        frame_->UpdateFrameMenus();
        frame_->UpdateFrameMenus();
    }

    // Returns null when the active child's view is not a CTarnelView, so callers assert on it
    // before use.
    CTarnelView* ActiveView() const { return dynamic_cast<CTarnelView*>(frame_->GetActiveChildView()); }

    CTarnelView* tested_ = nullptr;
};

}  // namespace

TEST_F(SpecialCommandsTest, PipeTestOpensAPipeTestWindowWithTheReport)
{
    QAction* pipeTest = frame_->Commands().Action(cmd::kPipeTest);
    ASSERT_TRUE(pipeTest->isEnabled());
    bool seen = false;
    // WhenModal arms a handler for the next modal QDialog. The handler clicks the button named
    // "1", which the tests use to accept, and sets seen so the test can tell the dialog really
    // appeared.
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    // trigger() runs the command synchronously, modal dialog included, so the result window exists
    // once it returns.
    pipeTest->trigger();
    ASSERT_TRUE(seen);

    CChildFrame* child = frame_->GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    CTarnelView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // The result must be a new view, not the tested one, and the window count below must rise from
    // 1 to 2.
    ASSERT_NE(view, tested_);
    EXPECT_EQ(Open(), 2);
    EXPECT_EQ(child->GetWindowType(), childPipeTest);
    EXPECT_EQ(child->windowTitle(), "Pipe test 1");
    EXPECT_EQ(view->TableMode(), 7);
    EXPECT_TRUE(view->GraphHalfHeight());

    // The source series and the result series are looked up by each view's active slot to compare
    // the copy with what it was made from.
    const CGraphSeries* original = tested_->GraphWindow()->Plot().GetSeries(tested_->ActiveSlot());
    const CGraphSeries* copy = view->GraphWindow()->Plot().GetSeries(view->ActiveSlot());
    ASSERT_NE(copy, nullptr);
    // The copy is a separate object with identical samples. Only its origin changes, and the
    // report is attached to the copy alone, never to the source.
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Values().values, original->Values().values);
    EXPECT_EQ(copy->Channel().origin, SeriesOrigin::madeByTool);
    EXPECT_EQ(original->Channel().origin, SeriesOrigin::loggerDataFile);
    ASSERT_TRUE(copy->GetPipeTestReport());
    const PipeTestReport& report = *copy->GetPipeTestReport();
    ASSERT_EQ(report.rows.size(), 21u);  // a four-point test on polyethylene
    EXPECT_EQ(report.rows[2].value, "S0001");
    EXPECT_EQ(report.rows[3].value, "Mill Lane main");
    EXPECT_FALSE(original->GetPipeTestReport());
    // The report command's enabled state is read from the menu state of the window now active, the
    // pipe-test window.
    EXPECT_TRUE(frame_->Menus().Current().Enabled(cmd::kReport));
    const QAbstractItemModel* table = view->TableGrid()->model();
    // The verdict heads the table: its label in the corner, its note over the values.
    EXPECT_EQ(table->rowCount(), 20);
    // Header section -1 is read as the corner label, and section 0 as the header over the value
    // column.
    EXPECT_EQ(table->headerData(-1, Qt::Horizontal).toString(), "PASS");
    EXPECT_EQ(table->headerData(0, Qt::Horizontal).toString(), "The pipe held its pressure.");
    // Screenshots are taken only when TARNEL_SCREENSHOTS names a directory. They assert nothing,
    // so the test passes the same without them.
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
        child->showMaximized();
        QCoreApplication::processEvents();
        frame_->grab().save(QString(shots) + "/pipe-test-window.png");
        QWidget* grid = view->TableGrid();
        // The table is grabbed at twice its size so the saved image is easier to read.
        grid->grab().scaled(2 * grid->size()).save(QString(shots) + "/pipe-test-table.png");
    }
}

TEST_F(SpecialCommandsTest, PipeTestCancelledOpensNothing)
{
    bool seen = false;
    // Button "2" dismisses the dialog, and the window count stays at the one source window.
    WhenModal<QDialog>([](QDialog& d) { Click(d, "2"); }, &seen);
    frame_->Commands().Action(cmd::kPipeTest)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Open(), 1);
}

TEST_F(SpecialCommandsTest, PipeTestWithoutTheRightOpensNothing)
{
    // Deny takes away the pipe-test right after setup, so the frame greys the action.
    Deny(Rights::PipeTest);
    EXPECT_FALSE(frame_->Commands().Action(cmd::kPipeTest)->isEnabled());
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    // The handler is called directly, past the greyed action, so the refusal must come from the
    // handler itself and not only from the menu.
    frame_->Modules().Special().OnPipeTest();
    // Pending events are processed so a dialog that was queued rather than run at once would still
    // be caught by the watch.
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(Open(), 1);
}

namespace {

// Frames whose windows take no series: the copy of a tested series finds no place.
class PipeTestFullWindowsTest : public FrameFixture {
protected:
    // One standalone data graph window holds the tested series, and every view the frame makes
    // comes from the factory below.
    void SetUp() override
    {
        window_ = std::make_unique<CDataGraphWnd>();
        std::shared_ptr<CGraphSeries> tested = PressureSeries();
        tested_ = tested.get();
        int slot = -1;
        ASSERT_EQ(window_->InstallSeries(std::move(tested), slot), 0);
        // The first view made, from OnFileNew, shows the tested series from window_. Every later
        // view gets zero slots, so a copy sent to it cannot be installed.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            if (views_.empty()) {
                view->AddSeries("Mill Lane main", 1);
                view->graphWindow = window_.get();
            } else {
                view->slotCount = 0;
            }
            views_.push_back(view.get());
            return view;
        });
        // OnFileNew creates the first child through the factory, which puts the tested series in
        // the active view before the menus are refreshed.
        frame_->OnFileNew();
        frame_->UpdateFrameMenus();
    }

    std::unique_ptr<CDataGraphWnd> window_;
    CGraphSeries* tested_ = nullptr;
};

}  // namespace

TEST_F(PipeTestFullWindowsTest, ACopyThatFindsNoWindowShowsNoReport)
{
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    frame_->Modules().Special().OnPipeTest();
    ASSERT_TRUE(seen);
    for (QMdiSubWindow* window : frame_->MdiArea()->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window);
        ASSERT_NE(child, nullptr);
        // No child may have turned into a pipe-test window, since the copy found no slot.
        EXPECT_NE(child->GetWindowType(), childPipeTest);
    }
    for (FakeView* view : views_) {
        // Each fake view records its calls in log. No view may have rebuilt a report or switched
        // to table mode 7, the mode a real pipe-test window shows.
        EXPECT_EQ(std::count(view->log.begin(), view->log.end(), "pipe test report rebuilt"), 0);
        EXPECT_NE(view->tableMode, 7);
    }
    // At least two views show that the command did ask for a new window, and that this window
    // refused the series.
    EXPECT_GE(views_.size(), 2u);
}

namespace {

// A flow series of 900-s samples from the given first sample time, read from a logger file.
std::unique_ptr<CGraphSeries> FlowSeries(int32_t firstSample, int count, int32_t interval = 900)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    std::vector<float> samples(static_cast<size_t>(count));
    // The samples cycle through 10 to 16: sample 0 is 10, sample 6 is 16 and sample 7 is 10 again,
    // so every day holds several distinct values.
    for (int i = 0; i < count; ++i) samples[size_t(i)] = float(10 + i % 7);
    // SetEvenSamples spaces the samples by interval from firstSample, so only the interval differs
    // when a test passes a third argument.
    SetEvenSamples(v, std::move(samples), firstSample, interval);
    v.minimum = 0;
    v.maximum = 20;
    v.name = "Flow";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Channel().channelIndex = 0;
    return series;
}

// Graph windows of flow series for the distribution, performance and overlay commands.
class SpecialResultsTest : public GraphViewFixture {
protected:
    // The new window's graph.
    CGraphWnd& AddDataWindow(std::unique_ptr<CGraphSeries> series)
    {
        // Each call opens a fresh graph window, installs the series in the slot InstallSeries
        // picks, and makes that window active. Later commands therefore run on the newest series.
        CTarnelView& view = NewWindow();
        int slot = -1;
        EXPECT_EQ(view.InstallSeries(std::move(series), slot), 0);
        view.ResetCurrentSlot();
        frame_->UpdateFrameMenus();
        frame_->UpdateFrameMenus();
        return *view.GraphWindow();
    }
    CChildFrame* Active() const { return frame_->GetActiveChildFrame(); }
    CGraphWnd* ActiveGraph() const { return frame_->GetActiveChildView()->GraphWindow(); }
    std::vector<std::string> SeriesNames(const CGraphWnd& window) const
    {
        // Empty slots are skipped, so the list holds only installed series in slot order, and its
        // size can be smaller than SlotCount.
        std::vector<std::string> names;
        for (int slot = 0; slot < window.Plot().SlotCount(); ++slot)
            if (const CGraphSeries* s = window.Plot().GetSeries(slot)) names.push_back(s->Values().name);
        return names;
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

const int32_t kWednesday = DateToSeconds(2026, 3, 4);  // 4 March 2026

}  // namespace

TEST_F(SpecialResultsTest, DistributionsGoToANewWindowOfTheirTypeWithTheDialogsTitle)
{
    const struct {
        int command;
        ChildWindowType type;
        int graphType;
        const char* title;
    } cases[] = {{cmd::kFrequencyDistribution, childFrequency, 4, "Frequency 1"},
                 {cmd::kBandsDistribution, childBands, 6, "Bands 1"}};
    for (const auto& c : cases) {
        CGraphWnd& data = AddDataWindow(FlowSeries(kWednesday + 900, 96));
        // Two of the source channel's display values are set before the command runs, so the
        // dialog opens on a channel whose display settings are not at their defaults.
        data.Plot().GetSeries(0)->Channel().display.SetF32(0, 12.0f);
        data.Plot().GetSeries(0)->Channel().display.SetF32(4, 14.0f);
        const int before = Open();
        bool seen = false;
        WhenModal<CDistributionDlg>(
            [&](CDistributionDlg& d) {
                // The dialog proposes the window title itself: the type's name followed by 1 for
                // the first result of each kind.
                EXPECT_EQ(d.ResultGroup()->NameEdit()->text(), c.title);
                // Ticking the value check adds the value series. Without it only the volume series
                // is built, as the next-but-one test shows.
                d.ValueCheck()->setChecked(true);
                Click(d, "1");
            },
            &seen);
        frame_->Commands().Action(c.command)->trigger();
        ASSERT_TRUE(seen) << c.title;
        // Each case opens exactly one new window. The data windows from earlier cases stay open,
        // so the count is taken fresh on every pass.
        ASSERT_EQ(Open(), before + 1) << c.title;
        EXPECT_EQ(Active()->GetWindowType(), c.type);
        EXPECT_EQ(Active()->windowTitle(), c.title);
        EXPECT_EQ(ActiveGraph()->Plot().xAxisMode, 2);
        EXPECT_EQ(ActiveGraph()->Plot().GraphType(), c.graphType);
        EXPECT_EQ(SeriesNames(*ActiveGraph()),
                  (c.type == childFrequency ? std::vector<std::string>{"Value frequency", "Volume frequency"}
                                            : std::vector<std::string>{"Values in bands", "Volume in bands"}));
        // Both result series, value and volume, are marked as made by a tool.
        for (int slot = 0; slot < 2; ++slot)
            EXPECT_EQ(ActiveGraph()->Plot().GetSeries(slot)->Channel().origin, SeriesOrigin::madeByTool);
        Shot(c.type == childFrequency ? "frequency-window.png" : "bands-window.png");
    }
}

// A distribution window's status bar names its figures as any window's does: the smallest and
// largest class amount, their mean and their sum, in the series' value format.
TEST_F(SpecialResultsTest, TheStatusBarOfADistributionWindowNamesEachFigure)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    bool seen = false;
    WhenModal<CDistributionDlg>([&](CDistributionDlg& d) { Click(d, "1"); }, &seen);
    frame_->Commands().Action(cmd::kFrequencyDistribution)->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(Active()->GetWindowType(), childFrequency);
    // The window is repainted at once, and only then are the status panes compared.
    ActiveGraph()->RepaintNow();
    // Slot -1 is asked for the series whose amounts feed the expected figures.
    const CGraphSeries* volume = ActiveGraph()->Plot().GetSeries(-1);
    ASSERT_TRUE(volume);
    const SampleArray& amounts = volume->Values().values;
    const auto [smallest, largest] = std::minmax_element(amounts.begin(), amounts.end());
    // The expected text goes the same way as the window's: the amount is scaled by the channel's
    // unit factor and offset, then formatted with the series' value format.
    auto shown = [volume](float amount) {
        const ChannelSetup& channel = volume->Channel();
        return QString::fromStdString(FormatText(volume->Values().valueFormat,
                                                 {ScaleValue(amount, channel.unitFactor, channel.unitOffset)}));
    };
    const struct {
        int pane;
        QString text;
    } panes[] = {{0, "  Minimum"}, {1, shown(*smallest)}, {2, "  Maximum"}, {3, shown(*largest)},
                 {4, "  Mean"},    {6, "  Sum"}};
    for (const auto& p : panes) EXPECT_EQ(Active()->PaneText(p.pane), p.text) << p.pane;
}

TEST_F(SpecialResultsTest, ADistributionIntoAnOpenWindowOpensNoOtherAndKeepsItsTitle)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    CChildFrame* data = Active();
    bool seen = false;
    WhenModal<CDistributionDlg>(
        [](CDistributionDlg& d) {
            // A name typed by hand becomes the new window's title in place of the proposed one.
            d.ResultGroup()->NameEdit()->setText("Mill Lane flows");
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kFrequencyDistribution)->trigger();
    ASSERT_TRUE(seen);
    CChildFrame* distribution = Active();
    EXPECT_EQ(distribution->windowTitle(), "Mill Lane flows");
    EXPECT_EQ(SeriesNames(*ActiveGraph()), std::vector<std::string>{"Volume frequency"});

    // The data window is made active again so the second run works from the flow series and not
    // from the distribution window.
    frame_->MdiArea()->setActiveSubWindow(data);
    ASSERT_NE(Active(), distribution);
    const int before = Open();
    WhenModal<CDistributionDlg>(
        [](CDistributionDlg& d) {
            // Choosing an existing window enables the combo, which must already show the
            // distribution window as the only target of its kind.
            QTest::mouseClick(d.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
            EXPECT_EQ(d.ResultGroup()->WindowCombo()->currentText(), "Mill Lane flows");
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kFrequencyDistribution)->trigger();
    EXPECT_EQ(Open(), before);
    EXPECT_EQ(Active(), distribution);
    EXPECT_EQ(distribution->windowTitle(), "Mill Lane flows");
    // Sent to the open window, the second result is added next to the first, so the volume series
    // appears twice.
    EXPECT_EQ(SeriesNames(*ActiveGraph()), (std::vector<std::string>{"Volume frequency", "Volume frequency"}));
}

// An empty window chosen as the target takes the result's type: its table modes open, and no
// time series is offered it later as a target.
TEST_F(SpecialResultsTest, AnEmptyWindowChosenForAResultTakesTheResultsType)
{
    const struct {
        int command;
        ChildWindowType type;
        int xAxisMode;
        bool tabularData;  // an X-Y graph has no sample rows to list
    } cases[] = {{cmd::kFrequencyDistribution, childFrequency, 2, true},
                 {cmd::kBandsDistribution, childBands, 2, true},
                 {cmd::kPerformanceGraph, childPerformance, 3, false}};
    for (const auto& c : cases) {
        NewWindow();
        CChildFrame* empty = Active();
        ASSERT_EQ(empty->GetWindowType(), childEmpty);
        CGraphWnd& data = AddDataWindow(FlowSeries(kWednesday + 900, 96));
        data.Plot().GetSeries(0)->Channel().display.SetF32(0, 12.0f);
        const int before = Open();
        bool seen = false;
        // An ASSERT inside this lambda returns only from the lambda. The dialog handler still
        // clicks "1" after a failed lookup, and the test goes on.
        auto choose = [empty](CResultWindowGroup& group) {
            QTest::mouseClick(group.ExistingWindowRadio(), Qt::LeftButton);
            // Combo items carry their child frame as a QObject pointer, so the empty window is
            // found by identity rather than by title.
            const int item = group.WindowCombo()->findData(QVariant::fromValue(static_cast<QObject*>(empty)));
            ASSERT_GE(item, 0);
            group.WindowCombo()->setCurrentIndex(item);
        };
        // The performance graph uses its own dialog type, so the modal watch has to expect that
        // class.
        if (c.type == childPerformance) {
            WhenModal<CPerformanceGraphDlg>([&](CPerformanceGraphDlg& d) { choose(*d.ResultGroup()); Click(d, "1"); },
                                            &seen);
        } else {
            WhenModal<CDistributionDlg>([&](CDistributionDlg& d) { choose(*d.ResultGroup()); Click(d, "1"); }, &seen);
        }
        frame_->Commands().Action(c.command)->trigger();
        ASSERT_TRUE(seen) << c.type;
        EXPECT_EQ(Open(), before) << c.type;
        // The result goes into the chosen empty window, which becomes active without a new window
        // being opened.
        ASSERT_EQ(Active(), empty) << c.type;
        EXPECT_EQ(empty->GetWindowType(), c.type);
        EXPECT_EQ(ActiveGraph()->Plot().xAxisMode, c.xAxisMode) << c.type;
        EXPECT_TRUE(frame_->Menus().Current().Enabled(cmd::kCursorValues)) << c.type;
        EXPECT_EQ(frame_->Menus().Current().Enabled(cmd::kTabularData), c.tabularData) << c.type;
        // Tabular data is triggered only where the menu allows it, and it must switch the view to
        // table mode 1.
        if (c.tabularData) {
            frame_->Commands().Action(cmd::kTabularData)->trigger();
            EXPECT_EQ(frame_->GetActiveChildView()->TableMode(), 1) << c.type;
        }
        if (c.type == childFrequency) Shot("frequency-in-chosen-empty-window.png");

        QComboBox timeSeriesTargets;
        // The data windows offered as targets for a time-series result must no longer include the
        // window that took a distribution or performance type.
        frame_->GraphLists().FillWindowCombo(timeSeriesTargets, childData, true, true);
        EXPECT_LT(timeSeriesTargets.findData(QVariant::fromValue(static_cast<QObject*>(empty))), 0) << c.type;
    }
}

TEST_F(SpecialResultsTest, APerformanceGraphPlotsOneOpenGraphAgainstAnother)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    // The second series starts ten quarter hours later, so of its 96 samples only 96 − 10 = 86
    // share times with the first.
    auto pressure = FlowSeries(kWednesday + 900 + 10 * 900, 96);
    pressure->Values().name = "Pressure";
    AddDataWindow(std::move(pressure));
    bool seen = false;
    WhenModal<CPerformanceGraphDlg>(
        [](CPerformanceGraphDlg& d) {
            EXPECT_EQ(d.ResultGroup()->NameEdit()->text(), "Performance 1");
            // The dialog lists the two open graphs. Index 0 becomes the X axis and index 1 the Y
            // axis.
            ASSERT_EQ(d.XAxisCombo()->count(), 2);
            d.XAxisCombo()->setCurrentIndex(0);
            d.YAxisCombo()->setCurrentIndex(1);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kPerformanceGraph)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), 3);
    EXPECT_EQ(Active()->GetWindowType(), childPerformance);
    EXPECT_EQ(Active()->windowTitle(), "Performance 1");
    EXPECT_EQ(ActiveGraph()->Plot().xAxisMode, 3);
    EXPECT_EQ(ActiveGraph()->Plot().GraphType(), 8);
    ASSERT_EQ(SeriesNames(*ActiveGraph()), std::vector<std::string>{"Performance"});
    const CGraphSeries& xy = *ActiveGraph()->Plot().GetSeries(0);
    EXPECT_EQ(xy.Channel().origin, SeriesOrigin::madeByTool);
    EXPECT_EQ(xy.Values().count, 86);  // the 86 quarter hours both graphs hold
    Shot("performance-window.png");
}

TEST_F(SpecialResultsTest, APerformanceGraphThatBuildsNothingOpensNoWindow)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    // The second series has 60-s samples against the first's 900 s, so the pair cannot be plotted
    // against each other.
    AddDataWindow(FlowSeries(kWednesday + 60, 96, 60));
    bool seen = false;
    WhenModal<CPerformanceGraphDlg>(
        [](CPerformanceGraphDlg& d) {
            d.XAxisCombo()->setCurrentIndex(0);
            d.YAxisCombo()->setCurrentIndex(1);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kPerformanceGraph)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), 2);
    // prompts_ records each message box instead of showing it. Exactly one message is raised, and
    // no window is added to the two data windows.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The two graphs must have the same interval.");
}

TEST_F(SpecialResultsTest, ADailyOverlayLaysTheTickedDaysOverTheFirstFullDay)
{
    // Nine days of quarter hours from the first sample at 00:15 give nine full days of 96 samples.
    AddDataWindow(FlowSeries(kWednesday + 900, 9 * 96));
    bool seen = false;
    WhenModal<CDailyOverlayConfigDlg>([](CDailyOverlayConfigDlg& d) { Click(d, "1"); }, &seen);
    frame_->Commands().Action(cmd::kDailyOverlay)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Open(), 2);
    EXPECT_EQ(Active()->GetWindowType(), childDailyOverlay);
    EXPECT_EQ(Active()->windowTitle(), "Daily overlay 1");
    CGraphWnd& overlay = *ActiveGraph();
    EXPECT_EQ(overlay.Options().tableDateMode, 0);
    EXPECT_EQ(overlay.Plot().SlotCount(), 10);  // nine days and one
    EXPECT_EQ(overlay.Plot().ShownCount(), 10);
    EXPECT_EQ(overlay.Plot().xAxisMode, 0);
    const std::vector<std::string> names = SeriesNames(overlay);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], "03/04/26 Wednesday - Flow");
    EXPECT_EQ(names[1], "03/05/26 Thursday - Flow");
    EXPECT_EQ(names[8], "03/12/26 Thursday - Flow");
    for (int slot = 0; slot < 9; ++slot) {
        const CGraphSeries& piece = *overlay.Plot().GetSeries(slot);
        // Every day's piece is moved to the first day's times, so all start at the first sample
        // and hold 96 samples.
        EXPECT_EQ(piece.Values().start, kWednesday + 900) << slot;
        EXPECT_EQ(piece.Values().count, 96) << slot;
        // The first value of day n is sample 96n of the source, 10 + (96n mod 7). Day 1 gives 10 +
        // 5 = 15, and day 2 gives 10 + 3 = 13.
        EXPECT_EQ(piece.Values().values[0], float(10 + slot * 96 % 7)) << slot;
        EXPECT_EQ(piece.Channel().origin, SeriesOrigin::madeByTool);
    }
    Shot("daily-overlay-window.png");

    // Thursday alone.
    frame_->MdiArea()->setActiveSubWindow(frame_->MdiArea()->subWindowList().front());
    WhenModal<CDailyOverlayConfigDlg>(
        [](CDailyOverlayConfigDlg& d) {
            // All seven day rows are cleared except row 4, which leaves only the Thursdays: 5 and
            // 12 March.
            for (int row = 0; row < 7; ++row)
                if (row != 4) d.DayList()->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kDailyOverlay)->trigger();
    // The second overlay gets the next number in its title.
    EXPECT_EQ(Active()->windowTitle(), "Daily overlay 2");
    EXPECT_EQ(SeriesNames(*ActiveGraph()),
              (std::vector<std::string>{"03/05/26 Thursday - Flow", "03/12/26 Thursday - Flow"}));
}

TEST_F(SpecialResultsTest, AWeeklyOverlayFromAWednesdayBeginsItsAxisOnTheNextSunday)
{
    const int32_t hour = 3600;
    // Hourly samples for 15 days from 01:00 on a Wednesday: 360 samples in all.
    AddDataWindow(FlowSeries(kWednesday + hour, 15 * 24, hour));
    frame_->Commands().Action(cmd::kWeeklyOverlay)->trigger();
    EXPECT_EQ(Active()->GetWindowType(), childWeeklyOverlay);
    EXPECT_EQ(Active()->windowTitle(), "Weekly overlay 1");
    CGraphWnd& overlay = *ActiveGraph();
    EXPECT_EQ(overlay.Options().tableDateMode, 2);
    EXPECT_EQ(overlay.Plot().SlotCount(), 8);  // a window's slots only grow
    // Five graphs are counted as shown: 15 / 7 + 3 = 2 + 3.
    EXPECT_EQ(overlay.Plot().ShownCount(), 15 / 7 + 3);
    const int32_t sunday = DateToSeconds(2026, 3, 8);
    const struct {
        int32_t start;
        int32_t count;
    } pieces[] = {{sunday + 7 * 86400 - 4 * 86400 + hour, 4 * 24}, {sunday + hour, 7 * 24}, {sunday + hour, 4 * 24}};
    ASSERT_EQ(SeriesNames(overlay).size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(overlay.Plot().GetSeries(slot)->Values().start, pieces[slot].start) << slot;
        EXPECT_EQ(overlay.Plot().GetSeries(slot)->Values().count, pieces[slot].count) << slot;
    }
    Shot("weekly-overlay-window.png");

    frame_->MdiArea()->setActiveSubWindow(frame_->MdiArea()->subWindowList().front());
    frame_->Commands().Action(cmd::kFourWeeklyOverlay)->trigger();
    EXPECT_EQ(Active()->GetWindowType(), childFourWeeklyOverlay);
    EXPECT_EQ(Active()->windowTitle(), "4-weekly overlay 1");
    EXPECT_EQ(ActiveGraph()->Options().tableDateMode, 2);
}

TEST_F(SpecialResultsTest, TheOverlayButtonOffersTheOverlaysTheWindowAllows)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    frame_->Commands().Action(cmd::kWeeklyOverlay)->trigger();
    ASSERT_EQ(Active()->GetWindowType(), childWeeklyOverlay);
    QStringList texts;
    std::vector<bool> enabled;
    // The popup runs its own event loop inside trigger(). This zero-delay timer fires in that
    // loop, reads the menu items and closes the menu so trigger() can return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* item : menu->actions()) {
            texts << item->text();
            enabled.push_back(item->isEnabled());
        }
        menu->close();
    });
    frame_->Commands().Action(cmd::kOverlayButton)->trigger();
    EXPECT_EQ(texts, (QStringList{"Daily Overlay", "Weekly Overlay", "4 Weekly Overlay"}));
    // On a weekly overlay window only the daily overlay is offered, and the weekly and 4-weekly
    // items are greyed.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));
}

TEST_F(SpecialResultsTest, NothingOpensWithoutItsRight)
{
    const struct {
        Rights::Right right;
        int command;
        void (CSpecialCommands::*handler)();
    } cases[] = {{Rights::FrequencyDistribution, cmd::kFrequencyDistribution, &CSpecialCommands::OnFrequencyDistribution},
                 {Rights::BandsDistribution, cmd::kBandsDistribution, &CSpecialCommands::OnBandsDistribution},
                 {Rights::PerformanceGraph, cmd::kPerformanceGraph, &CSpecialCommands::OnPerformanceGraph},
                 {Rights::Overlays, cmd::kDailyOverlay, &CSpecialCommands::OnDailyOverlay},
                 {Rights::Overlays, cmd::kWeeklyOverlay, &CSpecialCommands::OnWeeklyOverlay},
                 {Rights::Overlays, cmd::kFourWeeklyOverlay, &CSpecialCommands::On4WeeklyOverlay},
                 {Rights::Overlays, cmd::kOverlayButton, &CSpecialCommands::OnOverlayMenu}};
    AddDataWindow(FlowSeries(kWednesday + 900, 3 * 96));
    for (const auto& c : cases) {
        Deny(c.right);
        EXPECT_FALSE(frame_->Commands().Action(c.command)->isEnabled()) << c.command;
        bool popup = false;
        // A popup is detected the same way as in the overlay-button test and closed at once, so a
        // wrongly opened menu cannot block the loop.
        QTimer::singleShot(0, [&popup] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                popup = true;
                menu->close();
            }
        });
        ModalDialogWatch watch;
        (frame_->Modules().Special().*c.handler)();
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.Shown()) << c.command;
        EXPECT_FALSE(popup) << c.command;
        // The only open window is still the data window.
        EXPECT_EQ(Open(), 1) << c.command;
    }
}

TEST_F(SpecialResultsTest, NothingRunsOnAWindowTheMenuStateRefuses)
{
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    bool seen = false;
    WhenModal<CDistributionDlg>([](CDistributionDlg& d) { Click(d, "1"); }, &seen);
    frame_->Commands().Action(cmd::kFrequencyDistribution)->trigger();
    // From here on the active window is a frequency result, and the handlers below are called on
    // it directly.
    ASSERT_EQ(Active()->GetWindowType(), childFrequency);
    const struct {
        const char* what;
        void (CSpecialCommands::*handler)();
    } cases[] = {{"frequency", &CSpecialCommands::OnFrequencyDistribution},
                 {"bands", &CSpecialCommands::OnBandsDistribution},
                 {"performance", &CSpecialCommands::OnPerformanceGraph},
                 {"pipe test", &CSpecialCommands::OnPipeTest},
                 {"daily overlay", &CSpecialCommands::OnDailyOverlay},
                 {"weekly overlay", &CSpecialCommands::OnWeeklyOverlay},
                 {"four-weekly overlay", &CSpecialCommands::On4WeeklyOverlay}};
    for (const auto& c : cases) {
        ModalDialogWatch watch;
        (frame_->Modules().Special().*c.handler)();
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.Shown()) << c.what;
        // None of the handlers opens a dialog or a window on the distribution window: the count
        // stays at the data window and the distribution window.
        EXPECT_EQ(Open(), 2) << c.what;
    }
}

TEST_F(SpecialResultsTest, AClassCountLimitBelowTwoIsRaisedInTheSettings)
{
    DisplaySettings& display = appConfig_->GetDisplaySettings();
    // The class limit is switched on with the value 1, which the command must raise to 2 in the
    // settings themselves.
    display.SetU8(DisplaySettings::kClassLimitOn, 1);
    display.SetI32(DisplaySettings::kClassLimit, 1);
    AddDataWindow(FlowSeries(kWednesday + 900, 96));
    bool seen = false;
    WhenModal<CDistributionDlg>([](CDistributionDlg& d) { Click(d, "1"); }, &seen);
    frame_->Commands().Action(cmd::kFrequencyDistribution)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(display.I32(DisplaySettings::kClassLimit), 2);
    // At the limit of 2 the span is cut once: its values fall in two classes.
    EXPECT_EQ(ActiveGraph()->Plot().GetSeries(0)->Values().count, 2);
}
