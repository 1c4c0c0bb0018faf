// The Graph Options commands on real graph windows over the demo data: zoom modes from the
// menu, the buttons and the graph's pop-up, zoom regions, graph types, removing graphs and
// stepping through them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "graphs/window/interaction/GraphPopupMenu.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/GraphOptionsCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/ToolBars.h"
#include "shell/frame/DemoFrameFixture.h"
#include "support/ModalDialogWatch.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/MouseModeController.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Seconds in a day, the unit of the plot's time extent.
constexpr int kDay = 86400;

// Uses the demo data frame with real graph views installed, so the commands act on real graph
// windows.
class GraphOptionsCommandsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    // Site 1001 001's pressure and flow over a week.
    void OpenSiteWeek()
    {
        // Runs the program's command line in mode 8 to open the site's week into a window. The two
        // slots asserted below are the pressure and flow graphs.
        frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
        frame_->UpdateFrameMenus();
        ASSERT_NE(frame_->GetActiveChildView(), nullptr);
        ASSERT_EQ(frame_->GetActiveChildView()->Slots().size(), 2u);
    }
    // The logger file set of a site, every channel, into the active window.
    void OpenFileSet(const std::string& code)
    {
        // Searches the demo folder for the site's first header file, taken only from the directory
        // "R" plus the code.
        std::string base;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DemoFolder()))
            if (entry.path().filename() == "A0001001.01H" && entry.path().parent_path().filename() == "R" + code)
                base = entry.path().string().substr(0, entry.path().string().size() - 4);
        ASSERT_FALSE(base.empty()) << code;
        ASSERT_GT(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 0);
        frame_->UpdateFrameMenus();
    }
    QAction& Action(int id) const { return *frame_->Commands().Find(id); }
    // A disabled QAction ignores trigger, so the assert makes a greyed command fail loudly instead
    // of passing on a no-op.
    void Trigger(int id) const
    {
        ASSERT_TRUE(Action(id).isEnabled()) << id;
        Action(id).trigger();
    }
    // Width of the visible time range, in seconds.
    int32_t VisibleSpan() const { return Graph().Plot().extent.visibleEnd - Graph().Plot().extent.visibleStart; }
};

TEST_F(GraphOptionsCommandsTest, MenuButtonAndPopUpArmAndDisarmTheSameZoomModes)
{
    OpenSiteWeek();
    const struct {
        int item;
        int button;
        int popupCommand;
        int armed;
    } cases[] = {
        {cmd::kZoomX, cmd::kZoomXButton, commandZoomX, mouseZoomXArmed},
        {cmd::kZoomY, cmd::kZoomYButton, commandZoomY, mouseZoomYArmed},
        {cmd::kZoomXY, cmd::kZoomXYButton, commandZoomXY, mouseZoomXYArmed},
    };
    for (const auto& c : cases) {
        // The menu item arms the mode and checks both itself and its toolbar button.
        Trigger(c.item);
        EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), c.armed) << c.item;
        EXPECT_TRUE(Action(c.button).isChecked()) << "the button shows the armed mode";
        EXPECT_TRUE(Action(c.item).isChecked());
        // Triggering the checked button cancels the armed mode.
        Trigger(c.button);
        EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), mouseIdle) << "the checked button cancels " << c.button;
        EXPECT_FALSE(Action(c.button).isChecked());

        Trigger(c.button);
        EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), c.armed) << "an unchecked button arms " << c.button;
        PopupItem item;
        item.action = PopupAction::command;
        item.command = c.popupCommand;
        // The graph pop-up's zoom command, given while its mode is armed, disarms it just as the
        // checked button does.
        Graph().Interaction().RunPopupItem(item);
        EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), mouseIdle) << "the pop-up's item disarms " << c.popupCommand;
        // Twice in a row: the first trigger arms the mode and the second toggles it back to idle.
        Trigger(c.item);
        Trigger(c.item);
        EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), mouseIdle) << "the menu item toggles " << c.item;
    }
    // One mode armed from the menu is replaced by another button's mode, and the first button is
    // unchecked.
    Trigger(cmd::kZoomX);
    Trigger(cmd::kZoomYButton);
    EXPECT_EQ(Graph().Interaction().MouseModes().Mode(), mouseZoomYArmed) << "another button switches the mode";
    EXPECT_FALSE(Action(cmd::kZoomXButton).isChecked());
}

TEST_F(GraphOptionsCommandsTest, ZoomOutAndFullFromMenuAndButtons)
{
    OpenSiteWeek();
    const int32_t full = VisibleSpan();
    for (int id : {cmd::kZoomFull, cmd::kZoomFullButton}) {
        // Each round first zooms in to the second day of the data, so every command starts from a
        // one-day view.
        Graph().Zoom().ZoomTo(Graph().Plot().extent.fullStart + kDay,
                              Graph().Plot().extent.fullStart + 2 * kDay, 0, 100, 0);
        ASSERT_LT(VisibleSpan(), full);
        Trigger(id);
        EXPECT_EQ(VisibleSpan(), full) << id;
    }
    for (int id : {cmd::kZoomOut, cmd::kZoomOutButton}) {
        Graph().Zoom().ZoomTo(Graph().Plot().extent.fullStart + kDay,
                              Graph().Plot().extent.fullStart + 2 * kDay, 0, 100, 0);
        Trigger(id);
        // Zoom Out only has to widen the one-day view; the test does not fix how far.
        EXPECT_GT(VisibleSpan(), kDay) << id;
    }
}

TEST_F(GraphOptionsCommandsTest, ZoomRegionsFromTheMenuAndTheButtonsPopUp)
{
    OpenSiteWeek();
    Trigger(cmd::kZoomRegionFirst);
    EXPECT_EQ(VisibleSpan(), kDay) << "Last Day";
    // Last Day ends within a day of the data's end.
    EXPECT_LE(Graph().Plot().extent.fullEnd - Graph().Plot().extent.visibleEnd, kDay) << "the last day of the data";
    Trigger(cmd::kZoomFull);
    Trigger(cmd::kZoomRegionPopupFirst);
    EXPECT_EQ(VisibleSpan(), kDay) << "the pop-up's Last Day";

    {
        // Scoped so the watch covers only User Defined's dialog.
        ModalDialogWatch watch;
        Trigger(cmd::kZoomRegionLast);
        EXPECT_TRUE(watch.Shown()) << "User Defined opens the zoom dialog";
    }

    QStringList texts;
    // Queued before the region button opens its pop-up menu, so it runs inside the menu's loop. It
    // reads the items, then triggers the first one and closes the menu so the trigger call
    // returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) texts << item->text();
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) menu->grab().save(QString(shots) + "/zoom-regions.png");
        menu->actions()[0]->trigger();
        menu->close();
    });
    // Zoom Full first, so the final one-day span comes from the pop-up's item and not from the
    // earlier Last Day.
    Trigger(cmd::kZoomFull);
    Trigger(cmd::kZoomRegionButton);
    ASSERT_EQ(texts.size(), 9);
    EXPECT_EQ(texts[0], "Last Day");
    EXPECT_EQ(texts[8], "User Defined...");
    EXPECT_EQ(VisibleSpan(), kDay) << "the pop-up's item runs its command";
}

TEST_F(GraphOptionsCommandsTest, TheZoomDialogRemembersTheLastTypeAcrossWindows)
{
    OpenSiteWeek();
    CGraphOptionsCommands& commands = frame_->Modules().GraphOptions();
    // Last Day is the type before any dialog has been accepted.
    EXPECT_EQ(commands.LastZoomType(), zoomLastDay);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    // The handler queued above accepts the dialog with its preset type, which becomes the one
    // remembered for later dialogs.
    commands.ShowZoomDialog(zoomUserDefined);
    EXPECT_EQ(commands.LastZoomType(), zoomUserDefined) << "OK keeps the type for the next dialog";
}

TEST_F(GraphOptionsCommandsTest, GraphTypeItemsSetTheirTypes)
{
    OpenSiteWeek();
    const struct {
        int id;
        int type;
    } cases[] = {
        {32816, graphPoints},  {32817, graphLine},        {32818, graphFilledLine}, {32819, graph3DLine},
        {32971, graph3DFilledLine}, {32927, graph3DRibbon}, {32820, graphBar},     {32821, graph3DBar},
    };
    for (const auto& c : cases) {
        // Each command id must set the plot to the graph type paired with it.
        Trigger(c.id);
        EXPECT_EQ(Graph().Plot().GraphType(), c.type) << c.id;
    }
}

TEST_F(GraphOptionsCommandsTest, RemoveAsksAndCancelLeavesTheSeries)
{
    OpenSiteWeek();
    // The next question is answered Cancel, so the active graph stays.
    prompts_.Answer(false);
    Trigger(cmd::kRemoveGraphItem);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "okcancel");
    EXPECT_EQ(prompts_.asked[0].text, "Remove the active graph from the window?");
    EXPECT_EQ(prompts_.asked[0].caption, "Remove Graph");
    EXPECT_EQ(frame_->GetActiveChildView()->Slots().size(), 2u);

    prompts_.Answer(true);
    // The toolbar button shows the same question; OK removes one of the two graphs.
    Trigger(cmd::kRemoveGraphButton);
    EXPECT_EQ(frame_->GetActiveChildView()->Slots().size(), 1u);

    prompts_.Answer(true);
    Trigger(cmd::kRemoveAllGraphs);
    EXPECT_EQ(prompts_.asked.back().text, "Remove every graph from the window?");
    EXPECT_TRUE(frame_->GetActiveChildView()->Slots().empty());
    // With no graphs left, the graph-only commands and the whole Graph Options menu are disabled.
    EXPECT_FALSE(Action(cmd::kSaveGraph).isEnabled()) << "the menus follow the emptied window";
    EXPECT_FALSE(frame_->Menus().Popup(MenuPopup::graphOptions)->menuAction()->isEnabled());
}

TEST_F(GraphOptionsCommandsTest, NextGraphCyclesThroughEverySeries)
{
    // A new empty window, so the two file sets below share one window.
    frame_->OnFileNew();
    OpenFileSet("1001001");
    OpenFileSet("1002001");
    const size_t count = frame_->GetActiveChildView()->Slots().size();
    ASSERT_GE(count, 3u);
    std::vector<int> visited;
    // Pressing Next Graph as many times as there are slots should visit every slot.
    for (size_t i = 0; i < count; ++i) {
        Trigger(cmd::kNextGraph);
        visited.push_back(Graph().Plot().ActiveSlot());
    }
    std::vector<int> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    // Sorting and then unique leaves the range unchanged only if no slot repeats.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "each series once";
    Trigger(cmd::kNextGraph);
    // One press more wraps to the first slot visited, and the toolbar's series combo follows the
    // active slot.
    EXPECT_EQ(Graph().Plot().ActiveSlot(), visited[0]) << "and round again";
    EXPECT_EQ(frame_->GraphToolBar()->SeriesCombo()->currentData().toInt(), visited[0]);
}

}  // namespace
