// The main window on the offscreen platform: menus from words, numbered graph windows, the
// close questions, the clock, the toolbars and the combos.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuTable.h"
#include "shell/frame/TarnelDoc.h"
#include "shell/frame/ToolBars.h"
#include "shell/help/HelpBar.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedTimeZone.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "NumberedWords.h"
#include "FrameGlobals.h"

namespace {

constexpr int32_t kNoon = 1319976645;  // 2011-10-30 12:10:45 UTC

// SetUp gives the config a clock that reads now_, so a test moves time by assigning now_; the
// frame is built only by Frame(), so each test can pick the command-line arguments and change
// settings first.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        words_ = NewNumberedWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        // The lambda captures this, so each read of the clock sees later changes to now_.
        appConfig_->SetClock([this] { return now_; });
        appConfig_->Initialise(folder_.path());
        // These run after Initialise and so override what it loaded; the clock tests expect their
        // dates in this order, and option bits 2 keeps the child status bars shown, while
        // TheChildStatusBarHasTenPanesAndPaneNineTurnsRed shows that 0 hides them.
        appConfig_->GetSystemSettings().SetU8(SystemSettings::kDateOrder, 3);
        appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 2);
    }
    // prompts_ is declared last and so would be destroyed before frame_; the frame is built on a
    // context made from prompts_, so it is released first here.
    void TearDown() override
    {
        frame_.reset();
    }

    // Builds a fresh context and frame, replacing any earlier one; the view factory appends each
    // new view to views_, so views_.back() is the newest window's view.
    CMainFrame& Frame(std::vector<std::string> arguments = {"tarnel"})
    {
        context_ = GlobalsContext(*appConfig_, *words_, prompts_);
        frame_ = std::make_unique<CMainFrame>(*context_, arguments);
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            views_.push_back(view.get());
            return view;
        });
        frame_->resize(900, 600);
        frame_->show();
        return *frame_;
    }

    // Runs the deferred deletions of closed windows.
    static void Settle()
    {
        QCoreApplication::processEvents();
        // Closing a sub-window only schedules its deletion, and deferred deletes are not run by
        // processEvents outside an event loop, so they are sent here; the last pass handles events
        // those deletions posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // subWindowList defaults to creation order, so titles come in the order the windows were made,
    // not in the order of their numbers.
    std::vector<QString> Titles() const
    {
        std::vector<QString> titles;
        for (QMdiSubWindow* w : frame_->MdiArea()->subWindowList()) titles.push_back(w->windowTitle());
        return titles;
    }

    // Answers the next modal dialog with OK or Cancel once it runs.
    static void AnswerDialog(bool ok, bool* asked)
    {
        // The zero-delay timer fires at the next event processing, once a dialog's exec loop is
        // running; if no modal widget is active then, asked stays false, which is how tests check
        // that no dialog came up.
        QTimer::singleShot(0, [ok, asked] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            *asked = true;
            ok ? dialog->accept() : dialog->reject();
        });
    }

    TempDir folder_;
    int64_t now_ = kNoon;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    // Raw pointers to views owned by the frame's windows; they are not removed when a window or
    // frame goes.
    std::vector<FakeView*> views_;
    // Scripted answers for the prompt service; each question is recorded in asked with its kind,
    // text and caption.
    ScriptedPrompts prompts_;
};

// Walks the menu table recursively: each item with a word number must have an action whose text is
// "w" plus that number, while the three table-export items need only start with it, as their text
// may carry more after the word.
void ExpectMenuTexts(const std::vector<MenuEntry>& entries, CMainFrame& frame)
{
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::popup) ExpectMenuTexts(e.entries, frame);
        if (e.kind != MenuEntry::item || e.word < 0) continue;
        QAction* action = frame.Commands().Find(e.id);
        ASSERT_TRUE(action) << e.id;
        const QString expected = QStringLiteral("w%1").arg(e.word);
        if (e.id == cmd::kExportDataTable || e.id == cmd::kOpenTableAsCsv || e.id == cmd::kOpenTableAsText) {
            EXPECT_TRUE(action->text().startsWith(expected)) << e.id;
        } else {
            EXPECT_EQ(action->text(), expected) << e.id;
        }
    }
}

TEST_F(MainFrameTest, MenuTextsAreTheWordsOfTheTable)
{
    CMainFrame& frame = Frame();
    // MenuBarTable(0) is the table for the default start, matching the frame built with only the
    // program name.
    const std::vector<MenuEntry> table = MenuBarTable(0);
    const QList<QAction*> bar = frame.menuBar()->actions();
    // Asserted so the loop below never indexes past a shorter bar.
    ASSERT_EQ(bar.size(), 9);
    const int barWords[] = {5, 1221, 1222, 1223, 1278, 699, 6, 793, 7};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bar[i]->text(), QStringLiteral("w%1").arg(barWords[i]));
    ExpectMenuTexts(table, frame);
    // The title is the numbered word followed by the version text; Save Edited Data has no action
    // outside edit mode.
    EXPECT_EQ(frame.windowTitle(), "w788 V4.84");
    EXPECT_FALSE(frame.Commands().Find(cmd::kSaveEditedData));
}

TEST_F(MainFrameTest, GraphOptionsItemsCarryTheWordsOfTheirCommands)
{
    CMainFrame& frame = Frame();
    const struct {
        int id;
        int word;
    } cases[] = {
        {32816, 685}, {32817, 686}, {32818, 687}, {32819, 688}, {32820, 689}, {32821, 690},
        {32927, 734}, {32971, 1443}, {32813, 798}, {32814, 1220}, {32812, 841},
    };
    // Each listed command id must carry the word paired with it.
    for (const auto& c : cases) {
        QAction* action = frame.Commands().Find(c.id);
        ASSERT_TRUE(action) << c.id;
        EXPECT_EQ(action->text(), QStringLiteral("w%1").arg(c.word)) << c.id;
    }
    // The toolbar's Zoom Full and Remove Graph buttons are the commands of their tips.
    EXPECT_EQ(frame.Commands().Find(32791)->text(), "w841");
    EXPECT_EQ(frame.Commands().Find(32784)->text(), "w832");
}

TEST_F(MainFrameTest, SaveEditedDataIsInTheFileMenuOnlyInEditMode)
{
    // These arguments put the frame in start mode 7, which alone adds Save Edited Data to the
    // first bar popup.
    CMainFrame& frame = Frame({"tarnel", "-1", "edit", "data"});
    EXPECT_EQ(frame.GetStartMode(), 7);
    QAction* action = frame.Commands().Find(cmd::kSaveEditedData);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), "w801");
    EXPECT_TRUE(frame.Menus().BarPopups()[0]->actions().contains(action));
}

// After a data window exists and menus are updated, every action without a handler must be
// disabled; File New and Data Summary show that handled ones stay enabled.
TEST_F(MainFrameTest, ItemsWithoutHandlersStayGreyed)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    views_.back()->AddSeries("Flow");
    frame.UpdateFrameMenus();
    for (const auto& [id, action] : frame.Commands().Actions())
        if (!frame.Commands().IsHandled(id)) {
            EXPECT_FALSE(action->isEnabled()) << id;
        }
    EXPECT_TRUE(frame.Commands().Find(cmd::kFileNew)->isEnabled());
    EXPECT_TRUE(frame.Commands().Find(cmd::kDataSummary)->isEnabled());
}

// Numbers are per window type and a freed number is reused: after window 2 closes, the next new
// window takes 2 and, being newest, comes last in creation order.
TEST_F(MainFrameTest, WindowsAreNumberedPerTypeAndReuseFreedNumbers)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    CChildFrame* second = frame.OnFileNew();
    frame.OnFileNew();
    EXPECT_EQ(Titles(), (std::vector<QString>{"w1257 1", "w1257 2", "w1257 3"}));
    second->close();
    // Runs the deferred deletion so the closed window is gone from the area before the next File
    // New.
    Settle();
    frame.OnFileNew();
    EXPECT_EQ(Titles(), (std::vector<QString>{"w1257 1", "w1257 3", "w1257 2"}));
}

// The first series turns the window into a data window with its own title word and numbering, so
// the second window becomes number 1 of its type; emptying it returns it to the empty type as
// number 2 and resets the view.
TEST_F(MainFrameTest, TheFirstSeriesRenamesTheWindowAndTheLastOneGoingRenamesItBack)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    CChildFrame* child = frame.OnFileNew();
    FakeView* view = views_.back();
    view->AddSeries("Flow");
    frame.UpdateFrameMenus();
    EXPECT_EQ(child->GetWindowType(), childData);
    EXPECT_EQ(child->windowTitle(), "w1258 1");
    view->series.clear();
    view->activeSlot = -1;
    frame.UpdateFrameMenus();
    EXPECT_EQ(child->windowTitle(), "w1257 2");
    EXPECT_EQ(view->log.back(), "reset");

    // With xAxisMode set to 1, a series gives the window a third title word, again numbered 1.
    view->xAxisMode = 1;
    view->AddSeries("Transient");
    frame.UpdateFrameMenus();
    EXPECT_EQ(child->windowTitle(), "w1259 1");
}

// An empty window closes without a question; one showing a series asks OK/Cancel, keeps the window
// and skips the annotation save on Cancel, and saves annotations then closes on OK, leaving the
// registry with no numbers in use.
TEST_F(MainFrameTest, ClosingAWindowAsksOnlyWhenItShowsASeries)
{
    CMainFrame& frame = Frame();
    CChildFrame* empty = frame.OnFileNew();
    EXPECT_TRUE(empty->close());
    EXPECT_TRUE(prompts_.asked.empty());
    Settle();

    CChildFrame* child = frame.OnFileNew();
    FakeView* view = views_.back();
    view->AddSeries("Flow");
    prompts_.Answer(false);
    EXPECT_FALSE(child->close());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "okcancel");
    EXPECT_EQ(prompts_.asked[0].text, "w1031");
    EXPECT_EQ(prompts_.asked[0].caption, "w1030");
    // Passes when nothing is logged or the last entry is not the save, so Cancel must not have
    // saved.
    EXPECT_TRUE(view->log.empty() || view->log.back() != "save annotations");

    prompts_.Answer(true);
    EXPECT_TRUE(child->close());
    EXPECT_EQ(view->log.back(), "save annotations");
    Settle();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame.Registry().UsedCount(), 0);
}

// Closing one window whose texts were not saved keeps it open; ending the program closes it all
// the same (the user was told what was lost), so a save that cannot be made never blocks the exit.
TEST_F(MainFrameTest, AWindowWhoseTextsWereNotSavedStaysOpenButTheProgramStillEnds)
{
    CMainFrame& frame = Frame({"tarnel", "-1", "production"});
    CChildFrame* child = frame.OnFileNew();
    FakeView* view = views_.back();
    view->AddSeries("Flow");
    // The view reports its annotation save as not done, which keeps the window open after the save
    // is tried.
    view->annotationsSaved = false;
    prompts_.Answer(true);  // close the window
    EXPECT_FALSE(child->close());
    EXPECT_NE(std::find(view->log.begin(), view->log.end(), "save annotations"), view->log.end());
    Settle();
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);

    // Ending the program still closes the window that refused to close on its own.
    EXPECT_TRUE(frame.close());
    Settle();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
}

// The exit question is a QDialog, not a prompt: Cancel keeps the frame and both windows, OK closes
// all of them after saving the shown window's annotations and asks no per-window question.
TEST_F(MainFrameTest, TheExitDialogRunsWhenASeriesIsShownAndCancelKeepsEveryWindow)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    frame.OnFileNew();
    FakeView* shown = views_.back();
    shown->AddSeries("Flow");
    bool asked = false;
    AnswerDialog(false, &asked);
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(asked);
    Settle();
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);

    asked = false;
    AnswerDialog(true, &asked);
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_EQ(shown->log.back(), "save annotations");
    Settle();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFrameTest, ClosingWithOnlyEmptyWindowsAsksNothing)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    bool asked = false;
    AnswerDialog(false, &asked);
    EXPECT_TRUE(frame.close());
    // Lets the queued answer run; with no modal widget it leaves asked false.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
}

TEST_F(MainFrameTest, ACommandLineModeClosesWithoutAsking)
{
    // In production mode the frame is not interactive: it closes without the exit dialog or prompt
    // yet still saves annotations.
    CMainFrame& frame = Frame({"tarnel", "-1", "production"});
    EXPECT_FALSE(frame.IsInteractive());
    frame.OnFileNew();
    views_.back()->AddSeries("Flow");
    bool asked = false;
    AnswerDialog(false, &asked);
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(views_.back()->log.back(), "save annotations");
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(prompts_.asked.empty());
}

// A second File New over a maximised window un-maximises it and cascades both to different places;
// over a restored window it leaves the first window's geometry as set.
TEST_F(MainFrameTest, TheSecondFileNewCascadesOnlyOverAMaximisedWindow)
{
    {
        CMainFrame& frame = Frame();
        CChildFrame* first = frame.OnFileNew();
        EXPECT_FALSE(first->isMaximized());
        frame.ArrangeChildWindows();
        EXPECT_TRUE(first->isMaximized());
        CChildFrame* second = frame.OnFileNew();
        EXPECT_FALSE(first->isMaximized());
        EXPECT_FALSE(second->isMaximized());
        EXPECT_NE(first->pos(), second->pos());
    }
    {
        // Frame() replaces the first block's frame with a new one.
        CMainFrame& frame = Frame();
        CChildFrame* first = frame.OnFileNew();
        frame.ArrangeChildWindows();
        first->showNormal();
        first->setGeometry(200, 100, 300, 200);
        CChildFrame* second = frame.OnFileNew();
        EXPECT_FALSE(second->isMaximized());
        EXPECT_EQ(first->geometry(), QRect(200, 100, 300, 200));
    }
}

// A window smaller than its status bar's panes comes back from maximised at its own size;
// its status bar is cut at the right edge meanwhile.
TEST_F(MainFrameTest, ASmallWindowRestoresToItsOwnSize)
{
    CMainFrame& frame = Frame();
    CChildFrame* child = frame.OnFileNew();
    child->showNormal();
    child->setGeometry(40, 30, 300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(40, 30, 300, 200));
    // Maximising and restoring must give back exactly the geometry set before, though the window
    // is smaller than its status bar's panes.
    child->showMaximized();
    QCoreApplication::processEvents();
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(child->geometry(), QRect(40, 30, 300, 200));
    // A screenshot is saved only when the variable names a folder.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) frame.grab().save(QString(folder) + "/small-child.png");
}

TEST_F(MainFrameTest, TheClockChangesOnceASecondAndShowsTheConfiguredOffset)
{
    // In UTC the local time equals the clock, so the shown time is the clock value itself.
    ScopedTimeZone zone("UTC");
    CMainFrame& frame = Frame();
    EXPECT_EQ(frame.Status().ClockText(), " 30/10/2011  12:10:45");
    now_ = kNoon + 1;
    frame.OnTimer();
    EXPECT_EQ(frame.Status().ClockText(), " 30/10/2011  12:10:46");
    // The offset takes effect only when the second changes: at the same second the text stays
    // 12:10:46, and at the next second it shows 12:10:47 plus 3600 seconds, 13:10:47.
    appConfig_->GetSystemSettings().SetI32(SystemSettings::kFixedClockOffset, 3600);
    frame.OnTimer();
    EXPECT_EQ(frame.Status().ClockText(), " 30/10/2011  12:10:46");
    now_ = kNoon + 2;
    frame.OnTimer();
    EXPECT_EQ(frame.Status().ClockText(), " 30/10/2011  13:10:47");
}

TEST_F(MainFrameTest, TheClockShowsLocalTime)
{
    // Same clock as the UTC test, now shown one hour later in this zone's local time.
    ScopedTimeZone zone("Europe/Paris");
    CMainFrame& frame = Frame();
    now_ = kNoon + 1;
    frame.OnTimer();
    EXPECT_EQ(frame.Status().ClockText(), " 30/10/2011  13:10:46");
}

// Each OnTimer polls every window's view, which logs "poll"; in print preview no view's log grows.
TEST_F(MainFrameTest, TheTimerPollsEveryWindowInRegistryOrderButNotInPrintPreview)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    frame.OnFileNew();
    views_[0]->AddSeries("Flow");
    frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList()[0]);
    frame.UpdateFrameMenus();  // the first window becomes a data window, its block first
    frame.OnTimer();
    EXPECT_EQ(views_[0]->log.back(), "poll");
    EXPECT_EQ(views_[1]->log.back(), "poll");
    const size_t before = views_[0]->log.size() + views_[1]->log.size();
    frame.EnterPrintPreview();
    frame.OnTimer();
    EXPECT_EQ(views_[0]->log.size() + views_[1]->log.size(), before);
    frame.LeavePrintPreview();
}

// Print preview disables each bar popup, maximises the window and hides its status bar, and
// refuses to close the window or the frame even when every prompt would answer yes; leaving it
// restores the popups and status bar.
TEST_F(MainFrameTest, PrintPreviewGreysTheMenuBarAndKeepsWindowsOpen)
{
    CMainFrame& frame = Frame();
    CChildFrame* child = frame.OnFileNew();
    views_.back()->AddSeries("Flow");
    frame.UpdateFrameMenus();
    frame.EnterPrintPreview();
    for (QMenu* menu : frame.Menus().BarPopups()) EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_TRUE(child->isMaximized());
    EXPECT_TRUE(child->StatusBar()->isHidden());
    prompts_.SetDefault(true);
    EXPECT_FALSE(child->close());
    EXPECT_FALSE(frame.close());
    frame.LeavePrintPreview();
    for (QMenu* menu : frame.Menus().BarPopups()) EXPECT_TRUE(menu->menuAction()->isEnabled());
    EXPECT_FALSE(child->StatusBar()->isHidden());
}

// With no window the start toolbar shows, the status bar shows its ready word and Graph Options is
// disabled; a data window swaps in the graph toolbar, docks the font toolbar on the left and gives
// the view its text menu.
TEST_F(MainFrameTest, ToolbarsAndStatusFollowTheActiveWindow)
{
    CMainFrame& frame = Frame();
    auto* start = frame.findChild<QToolBar*>("startToolBar");
    auto* graph = frame.findChild<QToolBar*>("graphToolBar");
    auto* font = frame.findChild<QToolBar*>("fontToolBar");
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(graph->isVisible());
    EXPECT_EQ(frame.Status().currentMessage(), "w89");
    EXPECT_FALSE(frame.Menus().Popup(MenuPopup::graphOptions)->menuAction()->isEnabled());

    frame.OnFileNew();
    views_.back()->AddSeries("Flow");
    frame.UpdateFrameMenus();
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(font->isVisible());
    EXPECT_EQ(frame.toolBarArea(font), Qt::LeftToolBarArea);
    EXPECT_TRUE(frame.Menus().Popup(MenuPopup::graphOptions)->menuAction()->isEnabled());
    EXPECT_TRUE(views_.back()->textMenu);
}

// A maximised empty window keeps Graph Options and Special disabled while the sixth bar popup
// stays enabled; once it shows a series, Data Options and Special are enabled.
TEST_F(MainFrameTest, AMaximisedWindowGreysAndOpensTheRightPopups)
{
    CMainFrame& frame = Frame();
    CChildFrame* child = frame.OnFileNew();
    child->showMaximized();
    frame.UpdateFrameMenus();
    EXPECT_FALSE(frame.Menus().Popup(MenuPopup::graphOptions)->menuAction()->isEnabled());
    EXPECT_FALSE(frame.Menus().Popup(MenuPopup::special)->menuAction()->isEnabled());
    EXPECT_TRUE(frame.Menus().BarPopups()[5]->menuAction()->isEnabled());
    views_.back()->AddSeries("Flow");
    frame.UpdateFrameMenus();
    EXPECT_TRUE(frame.Menus().Popup(MenuPopup::dataOptions)->menuAction()->isEnabled());
    EXPECT_TRUE(frame.Menus().Popup(MenuPopup::special)->menuAction()->isEnabled());
}

// Data Summary shows table 3 and selects item 3 in the data-view combo; a data window has no item
// 7, which appears with its own word once the window type is pipe test.
TEST_F(MainFrameTest, TableModeCommandsAndTheDataViewComboShowTheTable)
{
    CMainFrame& frame = Frame();
    CChildFrame* child = frame.OnFileNew();
    FakeView* view = views_.back();
    view->AddSeries("Flow");
    frame.UpdateFrameMenus();
    frame.Commands().Find(cmd::kDataSummary)->trigger();
    EXPECT_EQ(view->log.back(), "table 3");
    QComboBox* combo = frame.GraphToolBar()->DataViewCombo();
    EXPECT_EQ(combo->currentData().toInt(), 3);
    EXPECT_EQ(combo->findData(7), -1);

    child->SetWindowType(childPipeTest);
    frame.UpdateFrameMenus();
    const int report = combo->findData(7);
    ASSERT_GE(report, 0);
    EXPECT_EQ(combo->itemText(report), "w1281");
    // Emitting activated stands for choosing the item without opening the popup; the view is told
    // the chosen item's data.
    emit combo->activated(report);
    EXPECT_EQ(view->log.back(), "table 7");
    emit combo->activated(combo->findData(5));
    EXPECT_EQ(view->log.back(), "table 5");
}

// Two series give two combo items with the second current; choosing item 0 makes slot 0 active,
// reselects it, and rebuilds the Flow to Volume text from two words.
TEST_F(MainFrameTest, ChoosingASeriesMakesItActiveAndRefillsTheCombo)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    FakeView* view = views_.back();
    view->AddSeries("Flow");
    view->AddSeries("Pressure", 1);
    frame.UpdateFrameMenus();
    frame.RefreshSeriesCombo();
    CToolBarCombo* combo = frame.GraphToolBar()->SeriesCombo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_FALSE(frame.Commands().Find(cmd::kFlowToVolume)->isEnabled());
    emit combo->activated(0);
    EXPECT_EQ(view->activeSlot, 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(frame.Menus().Current().items.at(cmd::kFlowToVolume).text, "w1356w1275");
    // Opening the popup turns the view's drawing off and closing it turns drawing back on.
    combo->showPopup();
    EXPECT_EQ(view->log.back(), "draw off");
    combo->hidePopup();
    EXPECT_EQ(view->log.back(), "draw on");
}

TEST_F(MainFrameTest, ToolTipsComeFromTheTableOrKeepTheActionText)
{
    CMainFrame& frame = Frame();
    EXPECT_EQ(frame.Commands().Find(cmd::kFileNew)->toolTip(), "w829");
    // OnToolTipText gives nullopt for Open Data File, so its tooltip keeps the action's own text.
    EXPECT_EQ(frame.OnToolTipText(cmd::kOpenDataFile), std::nullopt);
    EXPECT_EQ(frame.Commands().Find(cmd::kOpenDataFile)->toolTip(), "w1290");
    frame.OnFileNew();
    views_.back()->AddSeries("Rain", 9);
    frame.UpdateFrameMenus();
    // The button's tip is built from two words once a data window with the Rain series is active.
    EXPECT_EQ(frame.Commands().Find(cmd::kFlowToVolumeButton)->toolTip(), "w1356w1357");
}

// Graph lists cover open data windows: nodes per graph of a type, a combo naming window and
// series, a tree whose columns depend on the flag, and window combos whose flags change which
// windows are listed.
TEST_F(MainFrameTest, GraphListsAndWindowCombosNameWindowsAndSlots)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    views_.back()->AddSeries("Flow");
    views_.back()->AddSeries("Level", 3);
    frame.UpdateFrameMenus();
    frame.OnFileNew();
    EXPECT_TRUE(frame.GraphLists().AnyGraphOpen());

    const std::vector<GraphListNode> nodes = frame.GraphLists().ListGraphsOfType(childData);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].slot, 1);
    QComboBox graphs;
    frame.GraphLists().FillGraphCombo(graphs, nodes);
    EXPECT_EQ(graphs.itemText(1), "1-2  :  'w1258 1'  -  'Level'");
    EXPECT_EQ(graphs.currentIndex(), 0);

    QTreeWidget list;
    list.setColumnCount(3);
    frame.GraphLists().FillGraphList(list, nodes, true);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "w1258 1");
    EXPECT_EQ(list.topLevelItem(0)->text(1), "1 - l/s");
    EXPECT_EQ(list.topLevelItem(0)->text(2), "Flow");
    frame.GraphLists().FillGraphList(list, nodes, false);
    // With false the first column shows the number and unit text instead of the window title.
    EXPECT_EQ(list.topLevelItem(1)->text(0), "2 - l/s");

    QComboBox windows;
    frame.GraphLists().FillWindowCombo(windows, childData, true, true);
    ASSERT_EQ(windows.count(), 2);
    // Blocks in order of first use: the empty windows' block came first.
    EXPECT_EQ(windows.itemText(0), "w1257 1");
    EXPECT_EQ(windows.itemText(1), "w1258 1");
    frame.GraphLists().FillWindowCombo(windows, childData, false, false);
    EXPECT_EQ(windows.count(), 3);
    // The active window is the newest, empty one, so it lists no graphs.
    EXPECT_EQ(frame.GraphLists().ListGraphsOfWindow(frame.GetActiveChildFrame()).size(), 0u);
}

// Pane texts are indented by two spaces; pane 9 is counted for pure red pixels after each state,
// and only state 1 shows any.
TEST_F(MainFrameTest, TheChildStatusBarHasTenPanesAndPaneNineTurnsRed)
{
    CMainFrame& frame = Frame();
    CChildFrame* child = frame.OnFileNew();
    EXPECT_EQ(child->PaneText(0), "  w1017");
    EXPECT_EQ(child->PaneText(8), "  w1020");
    child->SetPane6Label("w1016 x");
    EXPECT_EQ(child->PaneText(6), "  w1016 x");
    auto redPixels = [&](uint8_t state) {
        child->SetPane9Text("XXXXXXXX", state);
        QWidget* pane = child->findChild<QWidget*>("pane9");
        const QImage image = pane->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == QColor(255, 0, 0)) ++red;
        return red;
    };
    EXPECT_GT(redPixels(1), 0);
    EXPECT_EQ(redPixels(2), 0);
    EXPECT_EQ(redPixels(0), 0);

    // Option bits 0 hide the status bar of windows made afterwards.
    appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 0);
    CChildFrame* hidden = frame.OnFileNew();
    EXPECT_TRUE(hidden->StatusBar()->isHidden());
}

TEST_F(MainFrameTest, HelpTopicsShowsAndHidesTheHelpPane)
{
    CMainFrame& frame = Frame();
    QAction* topics = frame.Commands().Find(cmd::kHelpTopics);
    ASSERT_TRUE(frame.HelpPane());
    EXPECT_TRUE(frame.HelpPane()->isVisible());
    EXPECT_TRUE(topics->isEnabled());
    EXPECT_TRUE(topics->isChecked());
    topics->trigger();
    EXPECT_FALSE(frame.HelpPane()->isVisible());
    EXPECT_FALSE(topics->isChecked());
    EXPECT_FALSE(frame.Commands().Find(cmd::kHelpButton)->isChecked());
    frame.Commands().Find(cmd::kHelpButton)->trigger();
    EXPECT_TRUE(frame.HelpPane()->isVisible());
    emit frame.HelpPane()->HideRequested();
    EXPECT_FALSE(frame.IsHelpShown());
}

// Each start item's text is its program's word, and in the test environment all three are expected
// greyed.
TEST_F(MainFrameTest, StartItemsNameTheirProgramsAndAreGreyedWhenNotInstalled)
{
    CMainFrame& frame = Frame();
    const std::pair<int, int> items[] = {{32919, 136}, {32922, 591}, {32977, 781}};
    for (const auto& [id, key] : items) {
        QAction* action = frame.Commands().Find(id);
        EXPECT_EQ(action->text(), QStringLiteral("w%1").arg(key));
        EXPECT_FALSE(action->isEnabled());
    }
}

TEST_F(MainFrameTest, TheWindowMenuListsTheOpenWindows)
{
    CMainFrame& frame = Frame();
    CChildFrame* first = frame.OnFileNew();
    frame.OnFileNew();
    // The window menu is filled on aboutToShow, here twice; the checks look only at its last three
    // actions.
    QMenu* windowMenu = frame.Menus().BarPopups()[7];
    emit windowMenu->aboutToShow();
    emit windowMenu->aboutToShow();
    const QList<QAction*> actions = windowMenu->actions();
    ASSERT_GE(actions.size(), 3);
    QAction* one = actions[actions.size() - 2];
    QAction* two = actions.back();
    EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
    EXPECT_EQ(one->text(), "&1 w1257 1");
    EXPECT_EQ(two->text(), "&2 w1257 2");
    EXPECT_FALSE(one->isChecked());
    // The newest window is active, so only its entry is checked.
    EXPECT_TRUE(two->isChecked());
    one->trigger();
    EXPECT_EQ(frame.GetActiveChildFrame(), first);
}

// Frame 1000 by 700 with the first window arranged, so the second File New cascades; the grab is
// checked for two unclipped windows with visible title bars, the second active and below-right of
// the first, and free background below them.
TEST_F(MainFrameTest, ScreenshotWithTwoEmptyWindows)
{
    CMainFrame& frame = Frame();
    frame.resize(1000, 700);
    frame.OnFileNew();
    frame.ArrangeChildWindows();
    frame.OnFileNew();
    QCoreApplication::processEvents();
    const QImage image = frame.grab().toImage();
    EXPECT_EQ(image.size(), frame.size());
    if (const char* folder = std::getenv("TARNEL_SCREENSHOT_DIR")) {
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(folder) + "/main-frame.png"));
    }

    // Two cascaded windows, the second over the first, on the client area's background.
    QMdiArea* area = frame.MdiArea();
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    const QRgb background = area->background().color().rgb();
    // mapTo turns a widget's coordinates into the frame's, since the grabbed image is in frame
    // coordinates.
    auto pixelOf = [&](const QWidget* widget, QPoint at) { return image.pixel(widget->mapTo(&frame, at)); };
    for (const QMdiSubWindow* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMaximized());
        EXPECT_TRUE(area->viewport()->rect().contains(window->geometry())) << "nothing clipped";
        EXPECT_NE(pixelOf(window, {window->width() / 2, 4}), background) << "its title bar shows";
    }
    EXPECT_EQ(area->activeSubWindow(), windows[1]);
    EXPECT_GT(windows[1]->x(), windows[0]->x());
    EXPECT_GT(windows[1]->y(), windows[0]->y());
    // The union of both windows must end above the viewport's bottom, so the pixel checked near
    // the bottom lies on free background.
    const QRect covered = windows[0]->geometry().united(windows[1]->geometry());
    const QRect client = area->viewport()->rect();
    ASSERT_LT(covered.bottom(), client.bottom());
    EXPECT_EQ(pixelOf(area->viewport(), {client.width() / 2, client.bottom() - 1}), background) << "the free client area";
}

}  // namespace

namespace {

TEST_F(MainFrameTest, TechnicalSupportOpensTheSupportDialogAndTheOfficeNamesAreRead)
{
    // Only the first 12 bytes are set; the zero fill after them ends the first name as a C string.
    std::vector<uint8_t> table(6000, 0);
    std::memcpy(table.data(), "North Office", 12);
    // The names file is written before Frame(), as the test expects the names to be read when the
    // frame is built.
    std::filesystem::create_directories(appConfig_->GetDataFolder());
    {
        std::vector<uint8_t> bytes = RecordBytes().Record('A', 0, table).Bytes();
        std::ofstream out(appConfig_->GetDataFolder() + "/officena.mes", std::ios::binary);
        // The enclosing block closes the stream, so the file is complete before the frame reads
        // it.
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CMainFrame& frame = Frame();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frame.OfficeNames().Entry(0))), "North Office");

    QAction* support = frame.Commands().Find(cmd::kTechnicalSupport);
    ASSERT_TRUE(support->isEnabled());
    QString title;
    // The dialog's title is read from inside its modal loop, then it is closed so trigger()
    // returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    support->trigger();
    EXPECT_EQ(title, "w109");
}

}  // namespace
