// Nine graph windows of the demo site arranged by the Window menu: every window keeps its graph
// in view, and clicks and menu keys still reach the windows after every arrangement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/view/SplitterBar.h"
#include "graphs/view/TarnelView.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "DemoFrameFixture.h"

namespace {

// Installs the graph view factory, so each window opened with OnFileNew holds the CTarnelView that
// ViewOf casts to.
class WindowArrangingTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    // Each pass opens a window and runs the same command line in it; 8 is the count of the strings
    // that follow.
    void OpenNineWeeks()
    {
        for (int i = 0; i < 9; ++i) {
            frame_->OnFileNew();
            frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
        }
        Settle();
    }
    // Five rounds of processEvents, so events posted while earlier ones are handled, such as
    // resizes after a tiling, are delivered before the checks; it is a fixed count, not a wait for
    // idleness.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // subWindowList defaults to creation order, so index i is the i-th window opened, whichever
    // window is active or on top.
    QList<QMdiSubWindow*> Windows() const { return frame_->MdiArea()->subWindowList(); }
    // Assumes every subwindow is a CChildFrame whose view is a CTarnelView, as the factory
    // installed above provides.
    static CTarnelView& ViewOf(QMdiSubWindow* window)
    {
        return *dynamic_cast<CTarnelView*>(static_cast<CChildFrame*>(window)->GetView());
    }
    // Triggers the command's action as a menu pick would, then settles so the new geometry is in
    // place before anything is measured.
    void Run(int command) const
    {
        frame_->Commands().Action(command)->trigger();
        Settle();
    }
    // Saves a grab of the whole frame as name.png in the folder the variable names; when it is
    // unset nothing is written.
    void Shoot(const char* name) const
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            frame_->grab().save(QString(shots) + "/" + name + ".png");
    }
};

// Side by side, nine windows are too narrow for graph and table: the tables give way and every
// graph keeps the window's width.
TEST_F(WindowArrangingTest, NineWindowsTiledVerticallyShowTheirGraphs)
{
    OpenNineWeeks();
    ASSERT_EQ(Windows().size(), 9);
    Run(cmd::kTileVertically);
    Shoot("nine-tiled-vertically");
    for (QMdiSubWindow* window : Windows()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        CTarnelView& view = ViewOf(window);
        // ASSERT ends the test at the first window without a series, since the width checks below
        // would then measure an empty view.
        ASSERT_TRUE(view.HasActiveSeries());
        // The graph may lose at most the splitter's thickness: with a view 200 wide and a 4-pixel
        // splitter the graph needs 196 or more.
        EXPECT_GE(view.GraphWindow()->width(), view.width() - view.Splitter()->Thickness());
        EXPECT_GT(view.GraphWindow()->width(), view.TableGrid()->width());
    }
    // Stacked rows are full width but short, so only the graph outgrowing its table is checked
    // here.
    Run(cmd::kTileHorizontally);
    Shoot("nine-tiled-horizontally");
    for (QMdiSubWindow* window : Windows()) {
        CTarnelView& view = ViewOf(window);
        EXPECT_GT(view.GraphWindow()->width(), view.TableGrid()->width()) << window->windowTitle().toStdString();
    }
}

// After every arrangement a click on another window's graph or title bar makes it the active
// window, and Alt and a menu's letter opens that menu.
TEST_F(WindowArrangingTest, ClicksAndMenuKeysReachTheWindowsAfterEveryArrangement)
{
    OpenNineWeeks();
    // The frame must be the active window so that the clicks and the Alt key below reach it.
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    QMenu* windowMenu = nullptr;
    // The Window menu is found by its object name among the menu bar's top-level actions.
    for (QAction* top : frame_->menuBar()->actions())
        if (top->menu() && top->menu()->objectName() == "menu793") windowMenu = top->menu();
    ASSERT_NE(windowMenu, nullptr);
    // Each entry names an arrangement for SCOPED_TRACE and performs it; the lambdas capture this
    // and windowMenu by reference, and both outlive the loop.
    const struct {
        const char* what;
        std::function<void()> arrange;
    } arrangements[] = {
        {"cascade", [&] { Run(cmd::kCascade); }},
        {"tile horizontally", [&] { Run(cmd::kTileHorizontally); }},
        {"tile vertically", [&] { Run(cmd::kTileVertically); }},
        {"Window > 3",
         [&] {
             // Emitting aboutToShow lets the menu refresh its window entries as it would before
             // opening; the entry whose text starts with the mnemonic &3 is then triggered.
             emit windowMenu->aboutToShow();
             for (QAction* action : windowMenu->actions())
                 if (action->text().startsWith("&3 ")) action->trigger();
             Settle();
         }},
    };
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.what);
        a.arrange();
        const QList<QMdiSubWindow*> windows = Windows();
        // Windows 1, 5 and 8 spread over the creation order; each is raised first so that under a
        // cascade no other window covers its graph's centre.
        for (int i : {1, 5, 8}) {
            QMdiSubWindow* window = windows[i];
            window->raise();
            CPaneGraphWnd* graph = ViewOf(window).GraphWindow();
            // The click lands on the graph widget, not on the subwindow frame, so activation has
            // to pass from the child widget to its QMdiSubWindow.
            QTest::mouseClick(graph, Qt::LeftButton, {}, graph->rect().center());
            Settle();
            EXPECT_EQ(frame_->MdiArea()->activeSubWindow(), window) << "a click on the graph of window " << i;
        }
        // Window 2 is not among those clicked above, so the title-bar click has to change the
        // active window.
        QMdiSubWindow* other = windows[2];
        other->raise();
        // Subwindow coordinates, a third of the width across and 6 pixels down: a window 300 wide
        // is clicked at (100, 6).
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() / 3, 6));
        Settle();
        EXPECT_EQ(frame_->MdiArea()->activeSubWindow(), other) << "a click on a title bar";

        // Keys go to the focused widget, or to the frame when nothing has focus.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame_.get();
        QTest::keyClick(focus, Qt::Key_W, Qt::AltModifier);
        Settle();
        EXPECT_EQ(QApplication::activePopupWidget(), windowMenu) << "Alt+W";
        // Closing the popup keeps it from holding mouse and keys during the next arrangement.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        Settle();
    }
}

}  // namespace

