// The graph windows' view as the frames see it: made by the document template's factory,
// opening a demo file set, the series combo, the status panes and Copy Graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <functional>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/view/TarnelView.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/ToolBars.h"
#include "libraries/DataRequest.h"
#include "support/GrowingFileSet.h"
#include "GraphViewFixture.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"

namespace {

constexpr int32_t kBase = 1740787200;  // a midnight

// A day of 15-minute samples of a channel of the category.
std::unique_ptr<CGraphSeries> Series(const char* name, float level, int16_t category)
{
    // 96 equal samples with sample 10 doubled, so the minimum and maximum differ; the category is
    // given the series' own name.
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = 96;
    v.values.assign(96, level);
    v.values[10] = level * 2;
    v.interval = 900;
    v.baseTime = kBase;
    v.start = kBase + 900;
    v.end = v.start + 900 * v.count;
    v.minimum = level;
    v.maximum = level * 2;
    v.categoryCode = category;
    v.name = name;
    series->Channel().category.SetName(name);
    series->Channel().category.SetCode(category);
    return series;
}

using GraphViewTest = GraphViewFixture;

TEST_F(GraphViewTest, ANewWindowHoldsTheViewWithItsPanes)
{
    CTarnelView& view = NewWindow();
    EXPECT_FALSE(view.HasActiveSeries());
    EXPECT_EQ(view.ActiveSlot(), -1);
    EXPECT_EQ(view.TableMode(), 0);
    EXPECT_EQ(view.TableTitle(), "Cursor Values");
    EXPECT_TRUE(view.Slots().empty());
    EXPECT_NE(view.GraphWindow(), nullptr);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.GraphWindow(), view.GraphWindow());
}

TEST_F(GraphViewTest, SeriesFillTheComboTheStatusPanesAndCopyToTheClipboard)
{
    CTarnelView& view = NewWindow();
    CPaneGraphWnd* graph = view.GraphWindow();
    for (std::shared_ptr<CGraphSeries> s : std::vector<std::shared_ptr<CGraphSeries>>{Series("Flow", 2.0f, 2), Series("Pressure", 40.0f, 1)}) {
        int slot = graph->Plot().ActiveSlot();
        // Each series goes in at the current active slot.
        ASSERT_EQ(graph->InstallSeries(s, slot), 0);
    }
    graph->Slots().ResetAxis(graph->Plot().ActiveSlot(), true, true);
    view.RefreshTables(graph->Plot().ActiveSlot(), true);
    frame_->RefreshSeriesCombo();
    EXPECT_TRUE(view.HasActiveSeries());
    const auto shown = view.Slots();
    ASSERT_GE(shown.size(), 2u);
    QComboBox* combo = frame_->GraphToolBar()->SeriesCombo();
    EXPECT_EQ(combo->count(), int(shown.size()));
    // Items read as the 1-based slot number, a dash and the series name.
    EXPECT_EQ(combo->itemText(0), "1 - Flow");
    // The second series, installed last, is the current one.
    EXPECT_EQ(combo->currentIndex(), 1);

    view.GraphWindow()->RepaintNow();
    CChildFrame* child = frame_->GetActiveChildFrame();
    // Pressure: minimum, maximum, mean and sum of the day.
    EXPECT_EQ(child->PaneText(1), "40.0");
    EXPECT_EQ(child->PaneText(3), "80.0");
    EXPECT_EQ(child->PaneText(7), "3880.0");

    // Clearing first means the image checked can only have come from Copy Graph.
    QGuiApplication::clipboard()->clear();
    QAction* copy = frame_->Commands().Action(cmd::kCopyGraph);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    QCoreApplication::processEvents();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copied image is the graph window's own size.
    EXPECT_EQ(copied.size(), view.GraphWindow()->size());
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) frame_->grab().save(QString(shots) + "/frame-demo-view.png");
}

TEST_F(GraphViewTest, ALoggerFileSetOpensIntoTheActiveWindowsGraph)
{
    GrowingFileSet set;
    // Drops the last four characters, the data file's extension, so the opener is given the set's
    // base path.
    const std::string base = set.DataPath().substr(0, set.DataPath().size() - 4);
    CTarnelView& view = NewWindow();
    ASSERT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, true, nullptr, false), 1);
    ASSERT_TRUE(view.HasActiveSeries());
    const auto occupied = view.Slots();
    ASSERT_EQ(occupied.size(), 1u);
    // The set's 96 samples arrive as one series.
    EXPECT_EQ(occupied[0].values->count, 96);
    EXPECT_EQ(view.XAxisMode(), 0);
    int64_t start = 0, end = 0;
    view.VisibleRange(start, end);
    EXPECT_LT(start, end);

    // A high-rate file is refused by an ordinary window with the window's own message.
    GrowingFileSet highRate(true);
    const std::string highBase = highRate.DataPath().substr(0, highRate.DataPath().size() - 4);
    // The refusal leaves the window's single series in place.
    EXPECT_EQ(frame_->Placement().OpenFileInWindow(highBase, DataRequestResult::kHighRateData, false, nullptr, false),
              CDataOpener::kFileRefused);
    EXPECT_EQ(view.Slots().size(), 1u);
}

TEST_F(GraphViewTest, InstalledSeriesBelongToTheWindowAndTakeItsProcessing)
{
    CTarnelView& view = NewWindow();
    std::shared_ptr<CGraphSeries> series(Series("Flow", 2.0f, 2));
    series->Channel().averagingOn = 1;
    series->Channel().averagingInterval = 3600;
    int slot = -1;
    ASSERT_EQ(view.InstallSeries(series, slot), 0);
    // Only the window still holds the series, so the reprocessing below shows that it keeps it
    // alive.
    series.reset();  // the window's hold is the one left
    ASSERT_EQ(view.ActiveSlot(), slot);
    view.ReprocessSeries(slot);
    EXPECT_EQ(view.Slots()[0].values->interval, 3600);
    // Averaging 96 samples of 900 seconds over 3600-second intervals gives 86400 / 3600 = 24
    // values.
    EXPECT_EQ(view.Slots()[0].values->count, 24);
    view.ResetCurrentSlot();
    view.RebuildTable();
    EXPECT_EQ(view.TablePane() != nullptr, true);
}

TEST_F(GraphViewTest, TheCursorLineHidesAndComesBack)
{
    CTarnelView& view = NewWindow();
    CPaneGraphWnd* graph = view.GraphWindow();
    // The option is set on the graph directly, and the view reports it.
    graph->Options().cursorLine = true;
    EXPECT_TRUE(view.IsCursorLineShown());
    view.ShowCursorLine(false);
    EXPECT_FALSE(graph->Options().cursorLine);
    view.ShowCursorLine(true);
    EXPECT_TRUE(view.IsCursorLineShown());
}

TEST_F(GraphViewTest, ShiftingTheActiveSeriesMovesItsValuesAndLimitLines)
{
    CTarnelView& view = NewWindow();
    std::unique_ptr<CGraphSeries> series(Series("Pressure", 40.0f, 1));
    // The upper line starts on at 90 and the lower line off at 10.
    series->SetLimitLine(SeriesValues::upperLine, 90.0f, true, "High");
    series->SetLimitLine(SeriesValues::lowerLine, 10.0f, false, "Low");
    CGraphSeries* shown = series.get();
    int slot = -1;
    ASSERT_EQ(view.InstallSeries(std::move(series), slot), 0);
    view.ShiftActiveSeries(30.0, 5.0);
    const SeriesValues& v = shown->Values();
    // The values move down by 30: the level 40 becomes 10 and the doubled sample 80 becomes 50,
    // and the minimum and maximum follow.
    EXPECT_FLOAT_EQ(v.values[0], 10.0f);
    EXPECT_FLOAT_EQ(v.values[10], 50.0f);
    EXPECT_FLOAT_EQ(v.minimum, 10.0f);
    EXPECT_FLOAT_EQ(v.maximum, 50.0f);
    EXPECT_EQ(v.limitLines[SeriesValues::upperLine].on, 0);
    // The lower line comes out on at 5 with its label cleared, while the upper line comes out off.
    EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].on, 1);
    EXPECT_FLOAT_EQ(v.limitLines[SeriesValues::lowerLine].value, 5.0f);
    EXPECT_EQ(v.limitLines[SeriesValues::lowerLine].label, "");
}

}  // namespace

namespace {

// The access key of a menu text: the letter after a single '&', upper-cased; none without one.
QChar AccessKey(const QString& text)
{
    // The loop stops one short of the end because a trailing '&' has no letter after it.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" is an escaped ampersand and is skipped as a pair, so "Save && &Exit" gives 'E'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // Upper-casing makes 'x' and 'X' count as the same key.
        return text[i + 1].toUpper();
    }
    // A null QChar means the text has no key.
    return {};
}

// Menu texts whose access keys another text of the same menu also has.
QStringList SharedAccessKeys(const QList<QAction*>& actions)
{
    QMap<QChar, QStringList> byKey;
    // Separators and texts without a key are left out, and the rest are grouped by their key.
    for (QAction* action : actions)
        if (!action->isSeparator() && !AccessKey(action->text()).isNull())
            byKey[AccessKey(action->text())] << action->text();
    QStringList shared;
    for (const QStringList& texts : byKey)
        if (texts.size() > 1) shared << texts.join(" / ");
    return shared;
}

}  // namespace

// Alt and a letter opens one menu: no two menus of the menu bar share their access key, nor
// two items of one menu or submenu, the list of open windows included.
TEST_F(GraphViewTest, EachMenuAndEachItemOfAMenuHasItsOwnAccessKey)
{
    const QStringList bar = SharedAccessKeys(frame_->menuBar()->actions());
    EXPECT_TRUE(bar.isEmpty()) << bar.join("; ").toStdString();
    // Eleven windows are opened so the list of open windows is long when the menus are checked.
    for (int i = 0; i < 11; ++i) frame_->OnFileNew();
    std::function<void(QMenu&)> expectOwnKeys = [&](QMenu& menu) {
        // aboutToShow is emitted by hand so that menus filled when shown hold their items before
        // they are read.
        emit menu.aboutToShow();
        const QStringList items = SharedAccessKeys(menu.actions());
        QStringList all;
        for (QAction* action : menu.actions()) all << action->text();
        EXPECT_TRUE(items.isEmpty()) << items.join("; ").toStdString() << " in " << all.join(", ").toStdString();
        // Submenus are checked in the same way, each against its own items only.
        for (QAction* action : menu.actions())
            if (action->menu()) expectOwnKeys(*action->menu());
    };
    // Only menu-bar entries that open a menu are walked.
    for (QAction* top : frame_->menuBar()->actions())
        if (top->menu()) expectOwnKeys(*top->menu());
}
