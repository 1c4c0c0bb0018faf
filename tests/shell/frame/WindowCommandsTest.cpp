// The Window menu's commands and the walk over every menu and toolbar item: nothing is
// enabled without a handler behind it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <cstdlib>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/WindowTiling.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FrameFixture.h"
#include "MenuWalk.h"

namespace {

// frame_, prompts_, views_ and the Run, Settle and Open helpers used below come from FrameFixture.
class WindowCommandsTest : public FrameFixture {
protected:
    // Qualified with :: so it calls the free function of the same name rather than itself, passing
    // the frame and a label naming the state walked.
    void ExpectNoEnabledItemWithoutHandler(const char* when) { ::ExpectNoEnabledItemWithoutHandler(*frame_, when); }
};

// With no windows open, close-all finishes without a single prompt.
TEST_F(WindowCommandsTest, CloseAllAsksNothingWithoutWindows)
{
    Run(cmd::kCloseAll);
    EXPECT_TRUE(prompts_.asked.empty());
}

// Two empty windows and a scripted no: exactly one question is asked, with the text and caption
// words checked below, and both windows stay open.
TEST_F(WindowCommandsTest, CloseAllCancelledClosesNothing)
{
    frame_->OnFileNew();
    frame_->OnFileNew();
    prompts_.Answer(false);
    Run(cmd::kCloseAll);
    Settle();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "w1033");
    EXPECT_EQ(prompts_.asked[0].caption, "w1032");
    EXPECT_EQ(Open(), 2);
}

// Two windows hold a series and one is empty; one scripted yes closes all three, and no registry
// entry stays in use afterwards.
TEST_F(WindowCommandsTest, CloseAllClosesWindowsWithSeriesAskingOnlyAboutAnnotations)
{
    frame_->OnFileNew();
    views_.back()->AddSeries("Flow");
    frame_->OnFileNew();
    views_.back()->AddSeries("Pressure");
    frame_->OnFileNew();
    prompts_.Answer(true);
    Run(cmd::kCloseAll);
    Settle();
    ASSERT_EQ(prompts_.asked.size(), 1u);  // the 1033 question alone, no 1031 per window
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(frame_->Registry().UsedCount(), 0);
}

// The second window, opened last, is the active one; closing removes it and leaves the first.
TEST_F(WindowCommandsTest, CloseClosesTheActiveWindowOnly)
{
    frame_->OnFileNew();
    CChildFrame* second = frame_->OnFileNew();
    Run(cmd::kCloseWindow);
    Settle();
    EXPECT_EQ(Open(), 1);
    EXPECT_FALSE(frame_->MdiArea()->subWindowList().contains(second));
}

// TileRects stacks full-width rows when horizontal is true and sets full-height columns side by
// side otherwise. The area is split evenly and the last rect takes the remainder: three rows in
// 400 pixels get 400/3 = 133, so heights 133, 133 and 134 at tops 20, 153 and 286.
TEST(TileRects, OneToFiveWindowsInBothDirections)
{
    const QRect area(10, 20, 600, 400);
    struct Case {
        int count;
        bool horizontal;
        std::vector<QRect> rects;
    };
    const Case cases[] = {
        {1, true, {QRect(10, 20, 600, 400)}},
        {1, false, {QRect(10, 20, 600, 400)}},
        {2, true, {QRect(10, 20, 600, 200), QRect(10, 220, 600, 200)}},
        {2, false, {QRect(10, 20, 300, 400), QRect(310, 20, 300, 400)}},
        {3, true, {QRect(10, 20, 600, 133), QRect(10, 153, 600, 133), QRect(10, 286, 600, 134)}},
        {3, false, {QRect(10, 20, 200, 400), QRect(210, 20, 200, 400), QRect(410, 20, 200, 400)}},
        {4, true, {QRect(10, 20, 600, 100), QRect(10, 120, 600, 100), QRect(10, 220, 600, 100), QRect(10, 320, 600, 100)}},
        {4, false, {QRect(10, 20, 150, 400), QRect(160, 20, 150, 400), QRect(310, 20, 150, 400), QRect(460, 20, 150, 400)}},
        {5, true,
         {QRect(10, 20, 600, 80), QRect(10, 100, 600, 80), QRect(10, 180, 600, 80), QRect(10, 260, 600, 80),
          QRect(10, 340, 600, 80)}},
        {5, false,
         {QRect(10, 20, 120, 400), QRect(130, 20, 120, 400), QRect(250, 20, 120, 400), QRect(370, 20, 120, 400),
          QRect(490, 20, 120, 400)}},
    };
    // The failure message names the count and direction of the failing case.
    for (const Case& c : cases) EXPECT_EQ(TileRects(area, c.count, c.horizontal), c.rects) << c.count << c.horizontal;
}

TEST_F(WindowCommandsTest, TilingPlacesTheWindowsAndCascadeOverlapsThem)
{
    for (int i = 0; i < 3; ++i) frame_->OnFileNew();
    // Tiling fills the MDI viewport, so the expected rects come from the same function over the
    // viewport's rect.
    const QRect area = frame_->MdiArea()->viewport()->rect();
    // Taken once in creation order, so windows[i] is compared with the i-th rect of each
    // arrangement.
    const QList<QMdiSubWindow*> windows = frame_->MdiArea()->subWindowList();

    Run(cmd::kTileVertically);
    const std::vector<QRect> sideBySide = TileRects(area, 3, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->geometry(), sideBySide[size_t(i)]);
    // Screenshots are written only when the folder variable is set.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOT_DIR"))
        frame_->grab().save(QString::fromLocal8Bit(folder) + "/tiled-vertically.png");

    Run(cmd::kTileHorizontally);
    const std::vector<QRect> stacked = TileRects(area, 3, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->geometry(), stacked[size_t(i)]);
    if (const char* folder = std::getenv("TARNEL_SCREENSHOT_DIR"))
        frame_->grab().save(QString::fromLocal8Bit(folder) + "/tiled-horizontally.png");

    // Cascade positions are not pinned down: only that the second window sits further right and
    // still overlaps the first.
    Run(cmd::kCascade);
    EXPECT_LT(windows[0]->geometry().topLeft().x(), windows[1]->geometry().topLeft().x());
    EXPECT_TRUE(windows[0]->geometry().intersects(windows[1]->geometry()));
}

TEST_F(WindowCommandsTest, NoItemIsEnabledWithoutAHandler)
{
    ExpectNoEnabledItemWithoutHandler("no window");
    frame_->OnFileNew();
    // UpdateFrameMenus recomputes the enabled states after each change, so each walk sees the
    // state just set up.
    frame_->UpdateFrameMenus();
    ExpectNoEnabledItemWithoutHandler("empty window");
    views_.back()->AddSeries("Flow");
    frame_->UpdateFrameMenus();
    ExpectNoEnabledItemWithoutHandler("series shown");
}

}  // namespace
