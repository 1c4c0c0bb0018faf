/*
 * Drives a shown CTarnelView, which splits its area between the graph window and a table grid with
 * a splitter bar. The tests check where the table sits beside or below the graph, how each table
 * mode keeps its remembered place, how resizes and drags move the panes, and what the status panes
 * show. The fixture turns the status-values option on and builds the view at 900 × 600. Its
 * Install helper puts a series into the active slot, resets its axis and refreshes the tables.
 * RecordingShell keeps the pane texts and shell calls the view makes, and the last test opens a
 * generated demo file set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QtTest/QTest>
#include <cmath>
#include <filesystem>

#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"
#include "graphs/view/SplitterBar.h"
#include "graphs/view/TarnelView.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "tools/demodata/DemoData.h"
#include "ViewTestSupport.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kBase = 1740787200;  // a midnight

// n samples of 900 s after kBase in a channel of the category.
std::unique_ptr<CGraphSeries> Series(const char* name, std::vector<float> values, int16_t category)
{
    // The name serves as both channel and series name; QuarterHourSeries takes them as separate
    // arguments.
    return QuarterHourSeries(kBase, name, name, std::move(values), category);
}

// A sine around level that swings by half of it, so the values stay between level/2 and 1.5 ×
// level (10 to 30 for 20) and none is zero or negative for a positive level.
std::vector<float> Wave(int n, float level)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(level + level / 2 * float(std::sin(i / 8.0)));
    return v;
}

class TarnelViewTest : public ::testing::Test {
protected:
    TarnelViewTest()
    {
        // Status values on.
        shell.settings.display.SetU8(DisplaySettings::kOptionBits,
                                     shell.settings.display.U8(DisplaySettings::kOptionBits) | 0x02);
    }

    // Each call replaces any earlier view. The view is sized and exposed before OnInitialUpdate,
    // and the layout checks count on these 900 × 600 pixels.
    CTarnelView& NewView()
    {
        view = std::make_unique<CTarnelView>(shell);
        view->resize(900, 600);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OnInitialUpdate();
        return *view;
    }
    // InstallSeries returns 0 on success. The active slot is read again for the axis reset and the
    // table refresh instead of reusing slot; the returned slot is the one that was active before
    // installing.
    int Install(std::shared_ptr<CGraphSeries> series)
    {
        int slot = view->GraphWindow()->Plot().ActiveSlot();
        EXPECT_EQ(view->GraphWindow()->InstallSeries(series, slot), 0);
        view->GraphWindow()->Slots().ResetAxis(view->GraphWindow()->Plot().ActiveSlot(), true, true);
        view->RefreshTables(view->GraphWindow()->Plot().ActiveSlot(), false);
        return slot;
    }
    QString Shot(const QString& name)
    {
        // Shots go to the folder named by TARNEL_SCREENSHOTS when it is set, otherwise into the
        // fixture's temporary folder.
        const char* folder = std::getenv("TARNEL_SCREENSHOTS");
        const QString path = QString::fromStdString(folder ? std::string(folder) : shots.path()) + "/" + name;
        view->grab().save(path);
        return path;
    }

    // Members are built in declaration order: the application first, then the word table before
    // the shell that is given it, and the view last. The view is therefore destroyed before the
    // shell it was built with.
    QApplication& app = TestApp();
    TempDir shots;
    ScopedEnglishWords words;
    RecordingShell shell{WithWords(words.Table())};
    std::unique_ptr<CTarnelView> view;
};

TEST_F(TarnelViewTest, ANewViewShowsAnEmptyTableBesideTheGraphTwiceTheColumnWide)
{
    CTarnelView& v = NewView();
    EXPECT_FALSE(v.TableBelow());
    EXPECT_EQ(v.TableMode(), 0);
    // TableColumnWidth reports one default section width, while the table beside the graph is laid
    // out twice that wide; that width places the bar.
    const int column = v.TableGrid()->horizontalHeader()->defaultSectionSize();
    EXPECT_EQ(v.TableColumnWidth(), column);
    const QRect graph = v.GraphWindow()->geometry();
    const QRect table = v.TableGrid()->geometry();
    CSplitterBar* bar = v.Splitter();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsHorizontal());
    // The bar lies on the graph's right edge at 900 - 2 columns.
    EXPECT_EQ(bar->x(), 900 - 2 * column - bar->Thickness() / 2);
    // graph.right() equals bar.x(), so the graph's last pixel column is the bar's first.
    EXPECT_EQ(graph.right() + 1, bar->x() + 1);
    EXPECT_EQ(table.x() + table.width(), 900);
    EXPECT_EQ(table.y(), -3);
    const CTableStore& store = v.TableGrid()->Store();
    // An empty table is one header row and one header column around a single cell.
    EXPECT_EQ(store.RowCount(), 2);
    EXPECT_EQ(store.ColumnCount(), 2);
    EXPECT_EQ(store.FixedRowCount(), 1);
    EXPECT_EQ(store.FixedColumnCount(), 1);
    EXPECT_EQ(store.ColumnWidth(1), store.DefaultColumnWidth());
}

// A graph window lays its view out at the size the child frame proposes, then gets its own: the
// graph gives up room to the table while it keeps as much as the table, then the table gives way.
TEST_F(TarnelViewTest, ANarrowerOrShorterViewShrinksTheGraphUntilTheTableGivesWay)
{
    view = std::make_unique<CTarnelView>(shell);
    CTarnelView& v = *view;
    // OnInitialUpdate runs while the view is hidden at 720 × 320; the table width it gives is what
    // the later, narrower size must keep.
    v.resize(720, 320);
    v.OnInitialUpdate();
    const int tableWidth = v.TableGrid()->width();
    v.resize(450, 360);  // past the table's left edge
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.TableGrid()->x() + v.TableGrid()->width(), 450);
    EXPECT_EQ(v.TableGrid()->width(), tableWidth);
    // The table keeps its width against the right edge, and the graph takes what is left less two
    // pixels.
    EXPECT_EQ(v.GraphWindow()->width(), 450 - tableWidth - 2);

    v.PlaceTableBelow();
    const int tableHeight = v.TableGrid()->height();
    v.resize(450, 2 * tableHeight + 40);
    EXPECT_EQ(v.TableGrid()->y() + v.TableGrid()->height(), 2 * tableHeight + 40);
    EXPECT_EQ(v.TableGrid()->height(), tableHeight);
    // At 100 pixels high the table gets no height at all, and the graph keeps at least the view
    // less the bar.
    v.resize(450, 100);  // past the table's top edge
    EXPECT_EQ(v.TableGrid()->height(), 0);
    EXPECT_GE(v.GraphWindow()->height(), 100 - v.Splitter()->Thickness());

    v.resize(720, 320);
    EXPECT_EQ(v.TableGrid()->height(), tableHeight) << "the table comes back with the room";
}

TEST_F(TarnelViewTest, ModesMoveTheTableToTheirRememberedPlace)
{
    CTarnelView& v = NewView();
    Install(Series("Flow", Wave(96, 20.0f), 2));
    // Tabular All Data (byte 2 = 0): below, the graph keeps 2/3.
    v.ShowTabularAllDataTable(false);
    EXPECT_EQ(v.TableMode(), 2);
    EXPECT_TRUE(v.TableBelow());
    CSplitterBar* bar = v.Splitter();
    EXPECT_TRUE(bar->IsHorizontal());
    // The graph keeps 600 - 600/3 = 400 rows, and the bar is centred on that edge.
    EXPECT_EQ(bar->y(), 600 - 600 / 3 - bar->Thickness() / 2);
    // Cursor Values (byte 0 = 1): beside again.
    v.ShowCursorValuesTable(false);
    EXPECT_FALSE(v.TableBelow());

    // Statistics and Statistics - All share one byte.
    v.ShowStatisticsTable(false);
    EXPECT_TRUE(v.TableBelow());
    // Toggling while Statistics is shown stores "beside" in the byte it shares with Statistics -
    // All. Tabular All Data, which has its own byte, still comes up below, and Statistics - All
    // then comes up beside.
    v.ToggleTablePosition();
    EXPECT_FALSE(v.TableBelow());
    v.ShowTabularAllDataTable(false);
    EXPECT_TRUE(v.TableBelow());
    v.ShowAllStatisticsTable(false);
    EXPECT_FALSE(v.TableBelow());
    // The remembered places are read back through a copy of the layout bytes; mode 5 reads the
    // shared statistics byte.
    EXPECT_TRUE(v.LayoutCopy().TableBeside(5));
}

TEST_F(TarnelViewTest, ThePipeTestReportGivesTheGraphHalfTheHeight)
{
    CTarnelView& v = NewView();
    Install(Series("Pressure", Wave(96, 50.0f), 1));
    v.ShowPipeTestReport(true);
    EXPECT_TRUE(v.GraphHalfHeight());
    EXPECT_TRUE(v.TableBelow());
    // Half of 600 puts the bar, centred on the graph's lower edge, at 300 - t/2.
    EXPECT_EQ(v.Splitter()->y(), 300 - v.Splitter()->Thickness() / 2);
    Shot("view-pipe-report.png");
}

TEST_F(TarnelViewTest, RemovingTheLastSeriesEmptiesTheTableAndCancelsZoom)
{
    CTarnelView& v = NewView();
    Install(Series("Flow", Wave(96, 20.0f), 2));
    v.ShowTabularAllDataTable(false);
    EXPECT_GT(v.TableGrid()->Store().RowCount(), 2);
    // OnZoomXY arms the XY zoom and a second call disarms it; OnZoomX then arms the X zoom, which
    // removing the series must cancel.
    v.OnZoomXY();
    EXPECT_EQ(v.GraphWindow()->Interaction().MouseModes().Mode(), mouseZoomXYArmed);
    v.OnZoomXY();
    EXPECT_EQ(v.GraphWindow()->Interaction().MouseModes().Mode(), mouseIdle);
    v.OnZoomX();
    EXPECT_EQ(v.GraphWindow()->Interaction().MouseModes().Mode(), mouseZoomXArmed);
    v.RemoveActiveSeries();
    EXPECT_FALSE(v.HasActiveSeries());
    EXPECT_EQ(v.GraphWindow()->Interaction().MouseModes().Mode(), mouseIdle);
    // With no series left the table is back to the empty 2 × 2 store, still below, where Tabular
    // All Data put it.
    EXPECT_EQ(v.TableGrid()->Store().RowCount(), 2);
    EXPECT_EQ(v.TableGrid()->Store().ColumnCount(), 2);
    // Below, the empty table's second column is twenty default widths.
    EXPECT_TRUE(v.TableBelow());
    EXPECT_EQ(v.TableGrid()->Store().ColumnWidth(1), 20 * v.TableGrid()->Store().DefaultColumnWidth());
}

TEST_F(TarnelViewTest, AFixedColumnClickActivatesTheRowsSeriesOnlyInCursorValues)
{
    CTarnelView& v = NewView();
    Install(Series("Flow", Wave(96, 20.0f), 2));
    Install(Series("Pressure", Wave(96, 50.0f), 1));
    // After the two installs slot 1, Pressure, is active, and the combo lists Flow first.
    ASSERT_EQ(v.GraphWindow()->Plot().ActiveSlot(), 1);
    QComboBox combo;
    v.FillSeriesCombo(combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "1 - Flow");
    EXPECT_EQ(combo.currentIndex(), 1);

    CTableStore& store = v.TableGrid()->Store();
    int flowRow = -1;
    // A fixed-column cell whose itemData is 0 is taken as the Flow row, slot 0; its row is
    // searched for rather than assumed.
    for (int row = 1; row < store.RowCount(); ++row)
        if (store.Cell(row, 0).itemData == 0) flowRow = row;
    ASSERT_GE(flowRow, 1);
    const int rows = store.RowCount();
    const std::string firstText = store.Cell(1, 0).text;
    // In Cursor Values a click on a row header makes that row's series active without rebuilding
    // the table, and the combo filled above follows.
    v.OnTableRowHeaderClick(flowRow, 0);
    EXPECT_EQ(v.GraphWindow()->Plot().ActiveSlot(), 0);
    // The table kept its rows; the combo followed.
    EXPECT_EQ(store.RowCount(), rows);
    EXPECT_EQ(store.Cell(1, 0).text, firstText);
    EXPECT_EQ(combo.currentIndex(), 0);

    v.ShowDataSummaryTable(false);
    // In Data Summary the same kind of click leaves the active slot where it was.
    v.OnTableRowHeaderClick(1, 0);
    EXPECT_EQ(v.GraphWindow()->Plot().ActiveSlot(), 0);
}

TEST_F(TarnelViewTest, StatusValuesOfTheVisibleRangeAndNoneWhenSwitchedOff)
{
    CTarnelView& v = NewView();
    shell.settings.defaultVolumeUnit = VolumeUnit{"m3", 0.001f, 0.0f};
    // 2 l/s for a day: 172.8 cubic metres.
    std::shared_ptr<CGraphSeries> flow = Series("Flow", std::vector<float>(96, 2.0f), 2);
    flow->Values().valueFormat = "%.1f";
    Install(flow);
    v.ShowStatusValues();
    // Panes 1, 3 and 5 all read the constant 2 l/s in the series' %.1f format. Pane 7 holds 96 ×
    // 900 s × 2 l/s × 0.001 = 172.8, and pane 6 is labelled for volume.
    EXPECT_EQ(shell.panes[1], "2.0");
    EXPECT_EQ(shell.panes[3], "2.0");
    EXPECT_EQ(shell.panes[5], "2.0");
    EXPECT_EQ(shell.panes[7], "172.8");
    EXPECT_EQ(shell.pane6Label, "Total volume");
    // The cursor value prints with three decimals whatever the series' format, so 1.23456 becomes
    // 1.235.
    v.ShowCursorStatusValue(1.23456, 0);
    EXPECT_EQ(shell.panes[9], "1.235");
    EXPECT_EQ(shell.pane9State, 0);

    shell.panes.clear();
    // Once every option bit is cleared, the status-values bit among them, neither call writes any
    // pane.
    shell.settings.display.SetU8(DisplaySettings::kOptionBits, 0);
    v.ShowStatusValues();
    v.ShowCursorStatusValue(1.0, 0);
    EXPECT_TRUE(shell.panes.empty());
}

TEST_F(TarnelViewTest, TheNextResizeAfterADragPutsThePanesBack)
{
    CTarnelView& v = NewView();
    Install(Series("Flow", Wave(192, 20.0f), 2));
    Install(Series("Pressure", Wave(192, 50.0f), 1));
    Shot("view-beside.png");
    v.ToggleTablePosition();
    EXPECT_TRUE(v.TableBelow());
    Shot("view-below.png");
    const QRect graph = v.GraphWindow()->geometry();
    CSplitterBar* bar = v.Splitter();
    // The press is given in bar coordinates and the release is mapped from the view's. A release
    // at y 250 leaves the graph 251 rows high, the bar's first row included.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(100, 250)));
    EXPECT_EQ(v.GraphWindow()->height(), 250 + 1);
    Shot("view-dragged.png");
    // The next resize lays the panes out again from the layout rather than from the drag, so all
    // 100 extra pixels go to the graph.
    v.resize(900, 700);
    EXPECT_EQ(v.GraphWindow()->height(), graph.height() + 100);
}

}  // namespace

namespace {

// Reads the running program's path through the Linux /proc/self/exe link and returns its folder,
// or "." when the link cannot be read.
std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

// A demo file set opened into a view: table beside, then below, then the bar dragged.
TEST_F(TarnelViewTest, ADemoFileSetOpensIntoTheGraphAndTheTable)
{
    TempDir folder;
    std::string error;
    // The demo files are generated into the temporary folder, with the program folder as the
    // second argument; the error text is shown if generation fails.
    ASSERT_TRUE(demo::WriteDemoDataFolder(folder.path(), ProgramFolder(), error)) << error;
    shell.settings.locations.dataFolder = folder.path();
    shell.settings.timeValues.dataFolder = folder.path();
    shell.settings.series.siteTitleParts = {1, 3, 5};
    CTarnelView& v = NewView();
    FileSetRequest request;
    request.basePath = folder.path() + "/R1001___/R1001001/A0002001";
    // The set must yield at least two, and the shell's recorded calls must show the series combo
    // filled exactly once.
    EXPECT_GE(LoadChannelFileSet(request, v, shell), 2);
    ASSERT_TRUE(v.HasActiveSeries());
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "combo"), 1);
    const CGraphSeries* active = v.GraphWindow()->Plot().GetSeries(-1);
    EXPECT_EQ(active->Values().name.substr(0, 7), "1001001");
    EXPECT_GT(v.TableGrid()->Store().RowCount(), 2);
    v.GraphWindow()->Zoom().ShowLast7Days();
    Shot("view-demo-beside.png");
    v.ShowDataSummaryTable(false);
    EXPECT_TRUE(v.TableBelow());
    Shot("view-demo-below.png");
    CSplitterBar* bar = v.Splitter();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 1));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromParent(QPoint(100, 200)));
    Shot("view-demo-dragged.png");
    // The table starts one pixel above the bar's bottom, as in the earlier drag: 200 + bar height
    // - 1.
    EXPECT_EQ(v.TableGrid()->y(), 200 + bar->height() - 1);
}

}  // namespace
