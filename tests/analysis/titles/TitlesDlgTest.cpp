// The graph titles dialogs and graph select driven as a user does, and the renaming of a
// plot's graphs.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "analysis/dialogs/ListColumnsCheck.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "../texts/TextWindows.h"
#include "analysis/titles/EditGraphTitlesDlg.h"
#include "analysis/titles/GraphNames.h"
#include "analysis/titles/GraphSelectDlg.h"
#include "analysis/titles/GraphTitlesDlg.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/StaleParts.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

using namespace graphoptions_test;
using namespace texts_test;

namespace {

class TitlesDlgTest : public ::testing::Test {
protected:
    // Three rows: two graphs of "Time Series 1" with indices 0 and 1, and one of "Time Series 2"
    // with index 0.
    std::vector<GraphRow> Rows() const
    {
        return {{"Time Series 1", "1 - l/s", "Inlet flow", {}, 0, nullptr, nullptr},
                {"Time Series 1", "2 - m", "Reservoir level", {}, 1, nullptr, nullptr},
                {"Time Series 2", "1 - bar", "Pressure at the hydrant", {}, 0, nullptr, nullptr}};
    }
    // A row of -1 leaves nothing selected.
    static void Select(QTreeWidget* list, int row)
    {
        list->clearSelection();
        if (row >= 0) list->topLevelItem(row)->setSelected(true);
    }

    QApplication& app = TestApp();
    ScopedEnglishWords words;
};

TEST_F(TitlesDlgTest, EditingATitleChangesOnlyThatRow)
{
    CGraphTitlesDlg d("Time Series 1", Rows(), words.Table());
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Graph Titles");
    EXPECT_EQ(d.List()->headerItem()->text(0), "Graph");
    EXPECT_EQ(d.List()->headerItem()->text(1), "Title");
    EXPECT_EQ(d.List()->topLevelItem(1)->text(0), "2 - m");
    Select(d.List(), 1);
    Shoot(d, "graph-titles");
    // Queued before the click, because the click opens the edit dialog modally.
    OnNextModal<CEditGraphTitlesDlg>([](CEditGraphTitlesDlg& edit) {
        EXPECT_EQ(edit.windowTitle(), "Edit Graph Title");
        EXPECT_EQ(edit.findChild<QLabel*>("graphLabel")->text(), "2 - m");
        EXPECT_EQ(edit.Title(), "Reservoir level");
        ShowActive(edit);
        Shoot(edit, "edit-graph-title");
        Type(edit.findChild<QLineEdit*>("graphTitle"), "North reservoir");
        Press(edit, "OK");
    });
    QTest::mouseClick(d.findChild<QPushButton*>("editTitle"), Qt::LeftButton);
    d.findChild<QLineEdit*>("windowTitle")->setText("Night flows");
    Press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.WindowTitle(), "Night flows");
    // Names() returns the titles in row order; only row 1 changed.
    EXPECT_EQ(d.Names(), (std::vector<QString>{"Inlet flow", "North reservoir", "Pressure at the hydrant"}));
}

TEST_F(TitlesDlgTest, EditWithoutARowAndACancelledEditChangeNothing)
{
    CGraphTitlesDlg d("Time Series 1", Rows(), words.Table());
    Select(d.List(), -1);
    // With no row selected, OnEditTitle returns without opening the edit dialog.
    d.OnEditTitle();
    Select(d.List(), 0);
    OnNextModal<CEditGraphTitlesDlg>([](CEditGraphTitlesDlg& edit) {
        edit.findChild<QLineEdit*>("graphTitle")->setText("x");
        // Rejecting drops the typed "x", so row 0 keeps its title.
        edit.reject();
    });
    d.OnEditTitle();
    EXPECT_EQ(d.Names()[0], "Inlet flow");
}

// Renaming on the plot alone: a changed name marks its series' title changed and the picture
// stale, so the legend is drawn again with it; names as they were leave both alone.
TEST_F(TitlesDlgTest, RenamingMarksOnlyChangedNamesAndThePictureForTheLegend)
{
    PlotState plot;
    plot.Place(0, datawindow_test::ChannelSeries(96, 20, 2, "Flow", "l/s"));
    plot.Place(1, datawindow_test::ChannelSeries(96, 4, 1, "Level", "m"));
    // Names equal to the current ones mark nothing stale. Slot 7 holds no series and is ignored.
    ApplyGraphNames(plot, {{0, "Flow"}, {1, "Level"}, {7, "no such slot"}});
    EXPECT_EQ(plot.Stale(), 0u) << "nothing renamed, nothing to draw";

    // Only slot 1 gets a new name, so only its titleModified is set, and the image part becomes
    // stale.
    ApplyGraphNames(plot, {{0, "Flow"}, {1, "North reservoir"}, {7, "no such slot"}});
    EXPECT_EQ(plot.GetSeries(0)->Channel().titleModified, 0) << "the name it had";
    EXPECT_EQ(plot.GetSeries(1)->Channel().titleModified, 1);
    EXPECT_EQ(plot.GetSeriesValues(1)->name, "North reservoir");
    EXPECT_NE(plot.Stale() & staleParts::image, 0u) << "the legend shows the new name";
}

// In a window the renamed graph's legend is drawn again at the next paint, and nothing else
// of the picture changes.
TEST_F(TitlesDlgTest, AWindowShowsTheNewNameInItsLegend)
{
    auto wnd = FlowWindow();
    // copy() keeps a separate picture, so the redraw after renaming leaves it as it was.
    const QImage before = wnd->BackingImage().copy();
    ApplyGraphNames(wnd->Plot(), {{0, "North reservoir inlet"}});
    const QImage after = wnd->BackingImage();
    const GraphRect legend = wnd->Plot().layout.legend;
    const QRect legendRect(legend.left, legend.top, legend.Width(), legend.Height());
    ASSERT_FALSE(legendRect.isEmpty());
    EXPECT_NE(before.copy(legendRect), after.copy(legendRect)) << "the legend still shows the old name";
    QImage outside = after.copy();
    // Pasting the old legend onto the new image must rebuild the old image exactly, so the rename
    // changed nothing outside the legend.
    QPainter(&outside).drawImage(legendRect.topLeft(), before.copy(legendRect));
    EXPECT_EQ(outside, before) << "only the legend changes";
}

// Also with more rows than the lists show.
TEST_F(TitlesDlgTest, BothListsShowTheirColumnsWholeInTheirTwelfths)
{
    std::vector<GraphRow> rows;
    const std::vector<GraphRow> three = Rows();
    // 120 rows, 40 copies of the three.
    for (int i = 0; i < 40; ++i) rows.insert(rows.end(), three.begin(), three.end());
    CGraphTitlesDlg titles("Time Series 1", rows, words.Table());
    ShowActive(titles);
    ExpectColumnsFitInTwelfths(titles.List(), {3.5, 15});
    Shoot(titles, "graph-titles-long");
    CGraphSelectDlg select(rows, words.Table());
    ShowActive(select);
    ExpectColumnsFitInTwelfths(select.List(), {2.5, 2.5, 15});
    Shoot(select, "graph-select-long");
}

TEST_F(TitlesDlgTest, GraphSelectChoosesByDoubleClickOrOkWithARow)
{
    {
        CGraphSelectDlg d(Rows(), words.Table());
        ShowActive(d);
        EXPECT_EQ(d.windowTitle(), "Graph Select");
        EXPECT_EQ(d.List()->headerItem()->text(0), "Window");
        EXPECT_EQ(d.List()->topLevelItem(2)->text(2), "Pressure at the hydrant");
        Select(d.List(), 2);
        Shoot(d, "graph-select");
        // Clicks 20 pixels into row 1, then double-clicks. The dialog is accepted with row 1
        // chosen, although row 2 was selected before.
        const QRect row = d.List()->visualItemRect(d.List()->topLevelItem(1));
        const QPoint point(row.left() + 20, row.center().y());
        QTest::mouseClick(d.List()->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(d.List()->viewport(), Qt::LeftButton, {}, point);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Chosen(), 1u);
    }
    CGraphSelectDlg d(Rows(), words.Table());
    ShowActive(d);
    Select(d.List(), -1);
    // OK with no row selected leaves the dialog open and nothing chosen. A later OK with row 0
    // chooses it.
    Press(d, "OK");
    EXPECT_TRUE(d.isVisible()) << "OK without a row stays open";
    EXPECT_EQ(d.Chosen(), std::nullopt);
    Select(d.List(), 0);
    Press(d, "OK");
    EXPECT_EQ(d.Chosen(), 0u);
}

}  // namespace
