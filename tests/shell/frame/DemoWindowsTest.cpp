// The demo data opened into real graph windows: a site's channels, the function data set and a
// logger file set each reach the graph and table panes and are drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/view/TarnelView.h"
#include "libraries/DataRequest.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/ToolBars.h"
#include "DemoFrameFixture.h"
#include "MenuWalk.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Half a unit of the last digit a number is shown with: how far rounding may have moved it.
double HalfLastDigit(const std::string& shown)
{
    const size_t point = shown.find('.');
    const size_t exponent = shown.find_first_of("eE");
    if (exponent != std::string::npos) return 0.5 * std::pow(10.0, std::stoi(shown.substr(exponent + 1)) - 3);
    const size_t decimals = point == std::string::npos ? 0 : shown.size() - point - 1;
    return 0.5 * std::pow(10.0, -double(decimals));
}

// Pixels of the graph that are neither white nor black nor grey: drawn series.
int ColouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue()) ++count;
        }
    return count;
}

class DemoWindowsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    CTarnelView& ActiveView() const { return *dynamic_cast<CTarnelView*>(frame_->GetActiveChildView()); }

    // The slot of the active window whose series came from a channel index.
    int SlotOfChannel(int channelIndex) const
    {
        CGraphWnd* graph = ActiveView().GraphWindow();
        for (const SlotSeries& s : ActiveView().Slots())
            if (graph->Plot().GetSeries(s.slot)->Channel().channelIndex == channelIndex) return s.slot;
        return -1;
    }

    // Transducers and the Data Flags submenu after the frame set its menus for the active
    // series: each must agree with `offered`. (Logger Parameters and Bad Data Flags follow the
    // same rule and stay greyed here for want of their handlers.)
    void ExpectDataFileItems(bool offered, const char* when) const
    {
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
        EXPECT_EQ(frame_->Commands().Find(cmd::kTransducers)->isEnabled(), offered) << when;
        EXPECT_EQ(frame_->Menus().Popup(MenuPopup::dataFlags)->menuAction()->isEnabled(), offered) << when;
    }

    // The row of the table pane whose first cell is the label; empty when none is.
    std::vector<std::string> TableRow(const std::string& label) const
    {
        const CTableStore& store = ActiveView().TablePane()->Grid().Store();
        for (int row = 0; row < store.RowCount(); ++row) {
            if (store.Text(row, 0) != label) continue;
            std::vector<std::string> cells;
            for (int column = 0; column < store.ColumnCount(); ++column) cells.push_back(store.Text(row, column));
            return cells;
        }
        return {};
    }

    void Shoot(const char* name) const
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            frame_->grab().save(QString(shots) + "/" + name + ".png");
    }

};

TEST_F(DemoWindowsTest, ASitesChannelsForTheLastSevenDaysAreDrawn)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
    frame_->UpdateFrameMenus();
    frame_->RefreshSeriesCombo();
    ASSERT_EQ(frame_->MdiArea()->subWindowList().size(), 1);
    CTarnelView& view = ActiveView();
    const auto occupied = view.Slots();
    ASSERT_EQ(occupied.size(), 2u) << "pressure and flow";
    for (const SlotSeries& s : occupied) EXPECT_EQ(s.values->count, 7 * 96);
    CPaneGraphWnd* graph = view.GraphWindow();
    int64_t start = 0, end = 0;
    view.VisibleRange(start, end);
    EXPECT_GE(end - start, 7 * 86400) << "the whole week shown";
    EXPECT_LE(end - start, 7 * 86400 + 2 * 900);
    EXPECT_GT(ColouredPixels(graph->RenderImage()), 500);
    EXPECT_TRUE(prompts_.asked.empty());
    ExpectNoEnabledItemWithoutHandler(*frame_, "a site's week shown");
    Shoot("demo-site-week");
}

TEST_F(DemoWindowsTest, TheFunctionSetOpensAsOneSeries)
{
    frame_->RunCommandLine(9, {"tarnel", "8", "NHILL", "7", "7", "01/01/25"});
    CTarnelView& view = ActiveView();
    ASSERT_EQ(view.Slots().size(), 1u);
    EXPECT_NE(view.Slots()[0].values->name.find("North Hill inflow"), std::string::npos);
    EXPECT_GT(ColouredPixels(view.GraphWindow()->RenderImage()), 500);
    Shoot("demo-function-set");
}

TEST_F(DemoWindowsTest, TheShiftingModeShowsTheSetTwiceTheSecondWithItsLowerLineAtB)
{
    // Set NHILL, A = 0, B = 25, three days up to 13 May 2025, no overrides and a series factor of 1.
    frame_->RunCommandLine(4, {"tarnel", "4", "NHILL", "0", "25", "13/05/25", "3", "0", "0", "0", "1", "x"});
    CTarnelView& view = ActiveView();
    const auto occupied = view.Slots();
    ASSERT_EQ(occupied.size(), 2u);
    const SeriesValues& first = *occupied[0].values;
    const SeriesValues& second = *occupied[1].values;
    EXPECT_EQ(first.count, 3 * 96);
    EXPECT_EQ(first.values, second.values) << "A = 0 leaves the values";
    const SeriesValues& shifted = view.GraphWindow()->Plot().GetSeries(view.ActiveSlot())->Values();
    const SeriesValues& other = &shifted == &first ? second : first;
    EXPECT_EQ(shifted.limitLines[SeriesValues::upperLine].on, 0);
    EXPECT_EQ(shifted.limitLines[SeriesValues::lowerLine].on, 1);
    EXPECT_FLOAT_EQ(shifted.limitLines[SeriesValues::lowerLine].value, 25.0f);
    EXPECT_EQ(other.limitLines[SeriesValues::lowerLine].on, 0);
    for (const SlotSeries& slot : occupied)
        EXPECT_EQ(slot.channel->origin,
                  slot.slot == view.ActiveSlot() ? SeriesOrigin::madeByTool : SeriesOrigin::functionSet);
    Shoot("demo-shifted");
}

// Open Data File with each kind the data choice gives, into the active window; a missing-data
// list that comes up is closed.
TEST_F(DemoWindowsTest, OpenDataFileLoadsEachKindOfChoice)
{
    ScriptedDataChoice choice;
    MakeFrame({&choice});
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    closer.start(50);
    choice.request.SetPeriodType(6);
    choice.request.SetCount(3);
    choice.request.SetReferenceDate(DateToSeconds(25, 5, 13));
    choice.request.SetDataKinds(kDataKindA);

    frame_->OnFileNew();
    choice.kind = kKindSite;
    choice.request.SetFirstText("1001");
    choice.request.SetSecondText("001");
    choice.request.SetChannel(-1);
    frame_->Modules().Opening().OnOpenDataFile();
    EXPECT_EQ(ActiveView().Slots().size(), 2u) << "the site's pressure and flow";

    choice.kind = kKindFunctionSet;
    choice.request.SetFirstText("");
    choice.request.SetSecondText("NHILL");
    frame_->Modules().Opening().OnOpenDataFile();
    EXPECT_EQ(ActiveView().Slots().size(), 3u) << "the set joins them";

    choice.kind = kKindFile;
    choice.result.path = FileSetBase(DemoFolder(), "1002001", "A0001001.01H");
    choice.result.fileKind = DataRequestResult::kLoggerData;
    choice.request.SetChannel(0);
    frame_->Modules().Opening().OnOpenDataFile();
    const auto occupied = ActiveView().Slots();
    ASSERT_EQ(occupied.size(), 4u) << "channel 1 of the file set";
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childData);
    EXPECT_GT(ColouredPixels(ActiveView().GraphWindow()->RenderImage()), 500);
    Shoot("demo-open-data-file");
}

TEST_F(DemoWindowsTest, TheSameFlowChannelOffersItsFilesOnlyWhenReadFromTheLoggerFileSet)
{
    // Site 1001 001's flow is its second channel, index 1, in file A0001001.02D.
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    ASSERT_EQ(ActiveView().Slots().size(), 1u);
    const CGraphSeries& site = *ActiveView().GraphWindow()->Plot().GetSeries(ActiveView().ActiveSlot());
    ASSERT_EQ(site.Values().categoryCode, 2);
    EXPECT_EQ(site.Channel().origin, SeriesOrigin::siteOrZone);
    ExpectDataFileItems(false, "opened as a site");

    frame_->OnFileNew();
    const std::string base = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    const int flow = SlotOfChannel(1);
    ASSERT_GE(flow, 0);
    ActiveView().SetActiveSeries(flow);
    CGraphSeries& file = *ActiveView().GraphWindow()->Plot().GetSeries(flow);
    ASSERT_EQ(file.Values().categoryCode, 2);
    EXPECT_EQ(file.Channel().origin, SeriesOrigin::loggerDataFile);
    ExpectDataFileItems(true, "opened as a logger file set");
    ExpectNoEnabledItemWithoutHandler(*frame_, "a logger file set's flow");

    file.Channel().origin = SeriesOrigin::madeByTool;
    ExpectDataFileItems(false, "marked as made by a tool");
}

// Logger Parameters on a channel of a demo logger file set: our library shows the header beside
// the data file, read-only, with the site it names.
TEST_F(DemoWindowsTest, LoggerParametersShowTheDemoChannelsHeader)
{
    frame_->OnFileNew();
    const std::string base = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    frame_->UpdateFrameMenus();
    frame_->RefreshSeriesCombo();
    QAction* parameters = frame_->Commands().Find(cmd::kLoggerParameters);
    ASSERT_TRUE(parameters->isEnabled());
    std::vector<QString> shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            EXPECT_TRUE(edit->isReadOnly());
            EXPECT_GT(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text())) << "shown whole: " << edit->text().toStdString();
            shown.push_back(edit->text());
        }
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) dialog->grab().save(QString(shots) + "/demo-header-params.png");
        dialog->accept();
    });
    parameters->trigger();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "1001001");
    EXPECT_TRUE(prompts_.asked.empty());
}

// Each flow sample stands for the quarter hour that ends at it, so a day's volume is its mean
// flow times 86,400 s, in Statistics (litres shown as m3) as in the daily summary (megalitres).
TEST_F(DemoWindowsTest, AFlowChannelsVolumesAreItsMeanTimesTheSpan)
{
    // The units files stand beside the program, as in an installed program folder.
    appConfig_->GetSystemSettings().SetText(SystemSettings::kUnitsFolder, SystemSettings::kUnitsFolderWidth,
                                             ScopedEnglishWords::BinFolder());
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    CTarnelView& view = ActiveView();
    ASSERT_EQ(view.Slots().size(), 1u);
    const SeriesValues& values = *view.Slots()[0].values;
    ASSERT_EQ(values.categoryCode, 2);
    ASSERT_EQ(values.interval, 900);
    const int32_t day = (values.start / 86400 + 3) * 86400;
    CPaneGraphWnd* graph = view.GraphWindow();
    graph->Zoom().ZoomTo(day, day + 86400, values.minimum, values.maximum);
    ASSERT_EQ(graph->Plot().extent.visibleStart, day);
    ASSERT_EQ(graph->Plot().extent.visibleEnd, day + 86400);

    view.ShowTable(5, true);
    const std::vector<std::string> mean = TableRow("Mean");
    const std::vector<std::string> total = TableRow("Total volume");
    ASSERT_FALSE(mean.empty());
    ASSERT_FALSE(total.empty());
    const std::map<std::string, double> perLitre = {{"m3", 0.001}, {"l", 1.0}, {"Ml", 0.000001}};
    ASSERT_EQ(perLitre.count(total[2]), 1u) << total[2];
    const double factor = perLitre.at(total[2]);
    EXPECT_NEAR(std::stod(total[1]), std::stod(mean[1]) * 86400 * factor,
                HalfLastDigit(mean[1]) * 86400 * factor + HalfLastDigit(total[1]))
        << mean[1] << " l/s, " << total[1] << " " << total[2];
    Shoot("demo-flow-statistics");

    view.ShowTable(3, true);
    const CTableStore& store = view.TablePane()->Grid().Store();
    int whole = 0;
    for (int row = 1; row < store.RowCount(); ++row) {
        if (store.Text(row, 0).rfind('*', 0) == 0 || store.Text(row, 5).empty()) continue;
        ++whole;
        // The day's total in megalitres beside its mean flow in l/s.
        const std::string dayMean = store.Text(row, 5), dayTotal = store.Text(row, 6);
        EXPECT_NEAR(std::stod(dayTotal), std::stod(dayMean) * 86400 * 1e-6,
                    HalfLastDigit(dayMean) * 86400 * 1e-6 + HalfLastDigit(dayTotal))
            << "row " << row << ": " << dayMean << " l/s, " << dayTotal;
    }
    EXPECT_GE(whole, 5);
    Shoot("demo-flow-daily-summary");
}

// Every window with a time axis names the configured time zone under it, whatever its series
// came from: a site's channels, a function data set or a logger file set.
TEST_F(DemoWindowsTest, EveryTimeAxisIsTitledWithTheTimeZoneLabel)
{
    appConfig_->GetSystemSettings().SetText(SystemSettings::kTimeZoneLabel, 4, "BST");
    const struct {
        const char* what;
        std::function<void()> open;
    } windows[] = {
        {"a site's channels",
         [&] { frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"}); }},
        {"a function data set", [&] { frame_->RunCommandLine(9, {"tarnel", "8", "NHILL", "7", "7", "01/01/25"}); }},
        {"a logger file set",
         [&] {
             frame_->Placement().OpenFileInWindow(FileSetBase(DemoFolder(), "1001001", "A0001001.01H"),
                                      DataRequestResult::kLoggerData, false, nullptr, true);
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        frame_->OnFileNew();
        w.open();
        const auto occupied = ActiveView().Slots();
        ASSERT_FALSE(occupied.empty());
        for (const SlotSeries& s : occupied) EXPECT_EQ(s.values->sourceName, "BST") << s.values->name;
    }
}

TEST_F(DemoWindowsTest, LoggerFileSetsOpenIntoWindowsOfTheirKind)
{
    const std::string ordinary = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
    const std::string highRate = FileSetBase(DemoFolder(), "1002002", "A0005001.03H");
    ASSERT_FALSE(ordinary.empty());
    ASSERT_FALSE(highRate.empty());

    frame_->OnFileNew();
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(ordinary, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    frame_->UpdateFrameMenus();
    EXPECT_EQ(ActiveView().XAxisMode(), 0);
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childData);
    EXPECT_GT(ColouredPixels(ActiveView().GraphWindow()->RenderImage()), 500);
    Shoot("demo-file-set");

    frame_->OnFileNew();
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(highRate, DataRequestResult::kHighRateData, false, nullptr, true), 1);
    frame_->UpdateFrameMenus();
    EXPECT_EQ(ActiveView().XAxisMode(), 1) << "a high-rate window";
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childHighRate);
    EXPECT_EQ(ActiveView().Slots()[0].values->count, 36000);
    EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), 2);
    Shoot("demo-high-rate");

    // The high-rate window's statistics and both summaries, one interval of 0.1 s.
    ActiveView().ShowTable(5, true);
    EXPECT_EQ(TableRow("Sample rate").at(1), "00:00:00.10");
    Shoot("demo-high-rate-statistics");
    ActiveView().ShowTable(3, true);
    Shoot("demo-high-rate-daily-summary");
    ActiveView().ShowTable(4, true);
    Shoot("demo-high-rate-all-data-summary");
}

}  // namespace

TEST_F(DemoWindowsTest, CtrlNOpensANewWindowAsTheWindowMenuDoes)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    const qsizetype before = frame_->MdiArea()->subWindowList().size();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : frame_.get(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), before + 1);
}

// Ctrl+N opens a window wherever the focus stands in the frame: on the graph, in the table pane,
// in either toolbar combo, in the MDI area.
TEST_F(DemoWindowsTest, CtrlNOpensANewWindowWhereverTheFocusIs)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    frame_->Commands().Find(cmd::kStatistics)->trigger();
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> places = {
        {"graph", [&] { return static_cast<QWidget*>(ActiveView().GraphWindow()); }},
        {"table pane", [&] { return static_cast<QWidget*>(ActiveView().TableGrid()); }},
        {"series combo", [&] { return static_cast<QWidget*>(frame_->GraphToolBar()->SeriesCombo()); }},
        {"table mode combo", [&] { return static_cast<QWidget*>(frame_->GraphToolBar()->DataViewCombo()); }},
        {"window area", [&] { return static_cast<QWidget*>(frame_->MdiArea()); }},
    };
    for (const auto& [name, widget] : places) {
        SCOPED_TRACE(name);
        QWidget* target = widget();
        ASSERT_TRUE(target);
        target->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const qsizetype before = frame_->MdiArea()->subWindowList().size();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : frame_.get(), Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), before + 1) << "focus on "
            << (focus ? focus->metaObject()->className() : "nothing");
        frame_->MdiArea()->subWindowList().front()->setFocus();
        frame_->MdiArea()->setActiveSubWindow(frame_->MdiArea()->subWindowList().front());
        QApplication::processEvents();
    }
}

// The toolbar's table mode combo follows the mode chosen from the View menu.
TEST_F(DemoWindowsTest, TheTableModeComboFollowsTheViewMenu)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    frame_->UpdateFrameMenus();
    QComboBox* combo = frame_->GraphToolBar()->DataViewCombo();
    const std::vector<std::pair<int, int>> modes = {{cmd::kStatistics, 5},    {cmd::kCursorValues, 0},
                                                    {cmd::kTabularData, 1},   {cmd::kStatisticsAll, 6},
                                                    {cmd::kDataSummary, 3},   {cmd::kAllDataSummary, 4},
                                                    {cmd::kTabularAllData, 2}, {cmd::kCursorValues, 0}};
    for (const auto& [command, mode] : modes) {
        SCOPED_TRACE(mode);
        frame_->Commands().Find(command)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(ActiveView().TableMode(), mode);
        EXPECT_EQ(combo->currentData().toInt(), mode) << combo->currentText().toStdString();
    }
}

// Start mode 16 with the name of one file of a set, as a folder listing shows it.
TEST_F(DemoWindowsTest, StartMode16OpensTheSetOfANamedHeaderOrDataFile)
{
    for (const char* file : {"A0004001.02H", "A0004001.01D", "A0004001"}) {
        SCOPED_TRACE(file);
        frame_->OnFileNew();
        ASSERT_TRUE(ActiveView().Slots().empty());
        frame_->RunCommandLine(16, {"tarnel", "15", "1001001", file});
        EXPECT_EQ(ActiveView().Slots().size(), 2u);
    }
}

// The "Move the table" button puts the active window's table below its graph and back.
TEST_F(DemoWindowsTest, MoveTheTableMovesTheActiveWindowsTablePane)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    frame_->UpdateFrameMenus();
    QAction* move = frame_->Commands().Find(cmd::kTablePosition);
    ASSERT_TRUE(move->isEnabled());
    CTarnelView& view = ActiveView();
    const bool below = view.TableBelow();
    move->trigger();
    EXPECT_NE(view.TableBelow(), below);
    Shoot("table-moved");
    move->trigger();
    EXPECT_EQ(view.TableBelow(), below);
}
