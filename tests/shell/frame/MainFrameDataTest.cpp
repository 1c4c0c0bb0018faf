// The main frame's opening of data, its recent-command list, the command line and the
// download commands, against views, libraries and prompts scripted by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/dialogs/RecentFileListDlg.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/SeriesSettings.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/commands/DownloadCommands.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/commands/RecentCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "shell/opening/SeriesArrays.h"
#include "support/FifoWatch.h"
#include "support/LocationDbBytes.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "NumberedWords.h"
#include "FrameGlobals.h"

namespace fs = std::filesystem;

namespace {

// Answers the data choice with a kind, a request and a single file's result.
class ScriptedChoice : public IDataChoiceLibrary {
public:
    // Returned by the select call. When it is zero, the call returns before writing kind, result
    // or request, so those keep whatever the frame put in them.
    int answer = 1;
    // Copied out through the kind pointer only when answer is not zero, together with result and
    // request.
    DataRequestKind kind = kKindFile;
    DataRequest request;
    DataRequestResult result;
    // Copy of the request the frame passed in. It is taken before that request is overwritten, so
    // a test can check what the frame asked with, such as the all-zero first request.
    DataRequest seen;
    // Stays -1 until the select is called. After that it holds the result flags the frame preset,
    // for example only the read-annotations bit when the display setting asks for annotations.
    int32_t flagsSeen = -1;
    const char* PyxorDLLGetVersion() override { return "s"; }
    int PyxorDLLInitialiseDatabase(void*, const uint8_t*, const DataChoiceSettings&) override { return 1; }
    // Records the frame's input first, then hands back the scripted kind, result and request. The
    // order matters because the same pointers carry both directions.
    int PyxorDLLViewDataSelect(QWidget*, void*, const uint8_t*, const DataChoiceSettings&, const IIconList*, int, DataRequestKind* k,
                               DataRequestResult* r, DataRequest* q, int, int, int, int) override
    {
        // Captured before the request is replaced below; taken after, it would only echo request.
        seen = *q;
        flagsSeen = r->flags;
        // A zero answer returns with the three outputs untouched and still records seen and
        // flagsSeen.
        if (!answer) return 0;
        *k = kind;
        *r = result;
        *q = request;
        // Any non-zero answer is returned as it stands, after the outputs are written.
        return answer;
    }
    // The location and lookup selects are not scripted: they return zero and leave their outputs
    // alone.
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, const IIconList*,
                                          int, int, int*, std::string*) override { return 0; }
    int PyxorDLLFunctionSetLookupSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, int, int, int, int*,
                                        std::string*) override { return 0; }
};

// Records each wizard or advanced download as a string in calls, in the order made, and returns
// answer. Uploads and header displays return zero and are not recorded.
class ScriptedDownloads : public ILoggerParamLibrary {
public:
    // Zero by default. The rights test sets it to 1 before triggering the downloads that are
    // expected to open the last download.
    int answer = 0;
    std::vector<std::string> calls;
    const char* QuilletDLLGetVersion() override { return "s"; }
    // Recorded as "wizard"; the library's other arguments are ignored.
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override
    {
        calls.push_back("wizard");
        return answer;
    }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams* p,
                                int, int flag) override
    {
        // The entry joins byte 0 of the download parameters and the flag argument, so "advanced 1
        // 1" means both were 1.
        calls.push_back("advanced " + std::to_string(p->U8(0)) + " " + std::to_string(flag));
        return answer;
    }
    // Not recorded; the tests expect only wizard and advanced calls in calls.
    int QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*,
                                               std::string, int32_t) override { return 0; }
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        return 0;
    }
};

// Builds a word table and a configuration on a temporary folder that is also the current folder.
// Frame() makes the main frame on demand with the scripted data choice and download libraries, and
// every child window gets a FakeView whose log the tests read.
class MainFrameDataTest : public ::testing::Test {
protected:
    // The word table must exist before the configuration, which takes it by reference. The data
    // folder is set last so that opened paths resolve under folder_/DATA.
    void SetUp() override
    {
        TestApp();
        // Prompts built from this table carry texts of the form "w" plus a number, which is how
        // the expected prompt texts below are written.
        words_ = NewNumberedWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise(folder_.path());
        appConfig_->GetSystemSettings().SetU8(SystemSettings::kDateOrder, 3);
        appConfig_->GetSystemSettings().SetDataFolder(folder_ / "DATA");
    }
    // Members are destroyed in reverse order, so prompts_, choice_ and downloads_, declared after
    // frame_, would go first. Resetting the frame here destroys it while they still exist, and
    // destroying the frame can write the recent list and ask a question.
    void TearDown() override
    {
        frame_.reset();
    }

    // A separate opener on the same configuration, words and prompts, used to build daily series
    // without going through the frame's commands.
    CDataOpener Opener() { return CDataOpener(*appConfig_, *words_, prompts_); }
    // Each call builds a new context and a new frame from the given arguments. The default single
    // argument gives no command-line mode, while the mode-sixteen test passes five.
    CMainFrame& Frame(std::vector<std::string> arguments = {"tarnel"})
    {
        // The data choice library goes in the first place and the download library in the fourth;
        // the two between are null.
        context_ = GlobalsContext(*appConfig_, *words_, prompts_, {&choice_, nullptr, nullptr, &downloads_});
        frame_ = std::make_unique<CMainFrame>(*context_, arguments);
        // views_ keeps the views in creation order, so views_[n] is the n-th child window made.
        // channelsInFileSet is copied when the view is made, so a later change reaches only later
        // windows.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            view->channelsInFileSet = channelsInFileSet_;
            views_.push_back(view.get());
            return view;
        });
        frame_->resize(900, 600);
        frame_->show();
        return *frame_;
    }

    // The cast holds because the factory above is the only source of views.
    FakeView* ActiveView() const { return static_cast<FakeView*>(frame_->GetActiveChildView()); }
    // Windows closed with deferred deletion still count here until Settle has run.
    int WindowCount() const { return int(frame_->MdiArea()->subWindowList().size()); }

    // Matches a whole log entry exactly, not a prefix.
    static bool Logged(const FakeView* view, const std::string& entry)
    {
        return std::find(view->log.begin(), view->log.end(), entry) != view->log.end();
    }

    // Processes events, then forces deferred deletes, then processes again. Closed windows are
    // then gone before WindowCount reads the MDI area.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        // Binary mode writes "\r\n" unchanged, so the tests can check that a line end is stripped.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // A recent entry as the list records it.
    static RecentCommandEntry Entry(const std::string& command, const std::string& display)
    {
        // Every entry gets the code "C"; tests tell entries apart by their display text.
        RecentCommandEntry entry;
        entry.SetCommand(command);
        entry.SetDisplay(display);
        entry.SetCode("C");
        return entry;
    }

    // Declared before current_, so the folder exists when current_ is built from it. Relative
    // names such as lastdnld.nam and tarnel.cfg therefore land in folder_.
    TempDir folder_;
    ScopedCurrentFolder current_{folder_.path()};
    // Declared before words_, so the configuration is destroyed first, while the table it refers
    // to still exists.
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    std::vector<FakeView*> views_;
    // Copied into each view as it is made; 2 unless a test changes it first.
    int channelsInFileSet_ = 2;
    // Records each question with its kind, text and caption. Tests clear it between cases and
    // count its entries.
    ScriptedPrompts prompts_;
    ScriptedChoice choice_;
    ScriptedDownloads downloads_;
};

// Turns on annotation loading, then scripts a file answer on channel 2 with the window, watch and
// annotation flags, and triggers the open command.
TEST_F(MainFrameDataTest, OpenDataFileOpensAFileWithItsChannelWindowAndFlagsAndRecordsIt)
{
    CMainFrame& frame = Frame();
    // Makes the first child window, so the open has an active view to fill.
    frame.OnFileNew();
    appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kLoadAnnotations, 1);
    choice_.kind = kKindFile;
    choice_.request.SetChannel(2);
    choice_.request.SetWindow(true);
    choice_.result = {folder_ / "DATA/RZZ____/RZZ12345/A1234001", DataRequestResult::kLoggerData,
                      DataRequestResult::kWatchFile | DataRequestResult::kReadAnnotations};
    frame.Commands().Action(cmd::kOpenDataFile)->trigger();

    // Only the annotation bit is preset; the watch bit comes from the scripted result alone.
    EXPECT_EQ(choice_.flagsSeen, DataRequestResult::kReadAnnotations) << "annotations preset from the display setting";
    EXPECT_TRUE(choice_.seen.IsEmpty()) << "the frame's first request is all zero";
    ASSERT_FALSE(ActiveView()->log.empty());
    const std::vector<std::string>& log = ActiveView()->log;
    // One log entry carries the path, the channel, watch, window on and annotations.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "file set " + choice_.result.path + " channel 2 watch window on annotations"),
              log.end());
    EXPECT_EQ(frame.Modules().Opening().GetDataRequestKind(), kKindFile);
    EXPECT_TRUE(frame.Modules().Opening().GetDataRequest().IsEmpty()) << "a file's request is not kept";
    const RecentCommandEntry top = frame.Modules().Recent().GetRecentCommands().Entry(0);
    // The recorded command holds the site without the folder's leading R, the file name and the
    // channel: RZZ12345 with A1234001 on channel 2 gives "15 ZZ12345 A1234001 2".
    EXPECT_EQ(top.Command(), "15 ZZ12345 A1234001 2");
    // The cursor line was hidden during the opening and shown again.
    EXPECT_TRUE(ActiveView()->cursorLine);
}

TEST_F(MainFrameDataTest, AFileOfTheWrongKindIsRefusedWithItsMessageAndNotRecorded)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    ActiveView()->AddSeries("shown");
    // Each case pairs the active view's x-axis mode with a data kind and the question expected.
    // Mode 3 asks yes/no and the others show an error.
    struct Case {
        int xAxisMode;
        int32_t kind;
        std::string kindOfBox;
        std::string text;
    } cases[] = {{0, DataRequestResult::kHighRateData, "error", "w1325\nw1422"},
                 {1, DataRequestResult::kLoggerData, "error", "w1324\nw1422"},
                 {3, DataRequestResult::kLoggerData, "yesno", "w1326"}};
    // The active view's mode is changed in place and the prompts cleared, so each case sees
    // exactly one question, captioned w1323, and a refusal.
    for (const Case& c : cases) {
        prompts_.asked.clear();
        ActiveView()->xAxisMode = c.xAxisMode;
        EXPECT_EQ(frame.Placement().OpenFileInWindow("/data/A1234001", c.kind, false, nullptr, true), CDataOpener::kFileRefused);
        ASSERT_EQ(prompts_.asked.size(), 1u) << c.xAxisMode;
        EXPECT_EQ(prompts_.asked[0].kind, c.kindOfBox);
        EXPECT_EQ(prompts_.asked[0].text, c.text);
        EXPECT_EQ(prompts_.asked[0].caption, "w1323");
    }
    // An empty path returns 0 rather than the refusal code.
    EXPECT_EQ(frame.Placement().OpenFileInWindow("", DataRequestResult::kLoggerData, false, nullptr, true), 0);
    // Neither the refused opens nor the empty one added a recent entry.
    EXPECT_FALSE(frame.Modules().Recent().GetRecentCommands().AnyUsed());
}

TEST_F(MainFrameDataTest, TheTargetViewFollowsTheOpenMode)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    // Mode 1: an empty active window is reused, one that shows a series is not.
    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 1);
    // Mode 1: the first window shows nothing yet, so it is returned and no window is added.
    EXPECT_EQ(frame.Placement().GetTargetView(), views_[0]);
    views_[0]->AddSeries("shown");
    // With a series shown, a second window is made and becomes views_[1]; WindowCount shows both.
    IChildView* target = frame.Placement().GetTargetView();
    EXPECT_EQ(target, views_[1]);
    EXPECT_EQ(WindowCount(), 2);
    // Mode 2: every window closes without a question, then one new window.
    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 2);
    // Mode 2 makes views_[2] and closes the others. The closes are deferred, so the count reaches
    // 1 only after Settle, and no question is asked even though views_[0] showed a series.
    target = frame.Placement().GetTargetView();
    EXPECT_EQ(target, views_[2]);
    Settle();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_TRUE(prompts_.asked.empty());
    // Other modes: the active view, a new window only without one.
    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 0);
    views_[2]->AddSeries("shown");
    // Mode 0 returns the active view even when it already shows a series.
    EXPECT_EQ(frame.Placement().GetTargetView(), views_[2]);
}

TEST_F(MainFrameDataTest, ASeriesGoesToTheActiveWindowOrANewOneWhenItIsFull)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    // A window of two slots: the second series fills it.
    views_[0]->slotCount = 2;
    auto series = [] { return std::make_unique<CGraphSeries>(seriesTime, SeriesSettings()); };
    // The returns run 0, 1, 0, 2. The second add fills the window and logs "reset slot", the third
    // goes to a new window, and a null series gives 2.
    EXPECT_EQ(frame.Placement().AddGraphToWindow(series()), 0);
    EXPECT_EQ(frame.Placement().AddGraphToWindow(series()), 1);
    EXPECT_EQ(views_[0]->log.back(), "reset slot") << "a full window shows its new slot";
    EXPECT_EQ(frame.Placement().AddGraphToWindow(series()), 0);
    ASSERT_EQ(views_.size(), 2u);
    // The new window installed exactly the one series that did not fit.
    EXPECT_EQ(views_[1]->installed.size(), 1u);
    EXPECT_EQ(frame.Placement().AddGraphToWindow(nullptr), 2);
}

TEST_F(MainFrameDataTest, TheRecentMenuShowsFourEntriesAndTheListItemAndRunsAnEntryToTheTop)
{
    CMainFrame& frame = Frame();
    QAction* first = frame.Commands().Action(cmd::kRecentCommandFirst);
    frame.Modules().Recent().BuildRecentMenu();
    // With no entries the first recent item shows word w1425 and stays disabled.
    EXPECT_FALSE(first->isEnabled()) << "an empty list leaves the item greyed";
    EXPECT_EQ(first->text(), "w1425");

    // The list is reached through a const reference, so tests cast that away to add entries
    // directly.
    RecentCommandList& list = const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands());
    // Adding from 5 down to 0 leaves E0 at the top and E5 at index 5, which shows a new entry goes
    // in front.
    for (int i = 5; i >= 0; --i)
        list.Add(Entry("15 ZZ1234" + std::to_string(i) + " A123400" + std::to_string(i), "E" + std::to_string(i)));
    frame.Modules().Recent().BuildRecentMenu();
    QMenu* file = frame.Menus().BarPopups()[0];
    QStringList texts;
    for (QAction* action : file->actions()) texts << action->text();
    // The menu numbers entries from &1. E0 to E3 appear and E4 does not, while the list item w1425
    // is still there.
    EXPECT_TRUE(texts.contains("&1  E0"));
    EXPECT_TRUE(texts.contains("&4  E3"));
    EXPECT_FALSE(texts.contains("&5  E4")) << "four entries are shown";
    EXPECT_TRUE(texts.contains("w1425"));
    EXPECT_TRUE(frame.Commands().Action(cmd::kRecentCommandFirst + 3)->isEnabled());
    EXPECT_TRUE(frame.Commands().Action(cmd::kRecentCommandList)->isEnabled());

    // Running entry 5 (a file that is not there) moves it to the top.
    frame.Modules().Recent().RunRecentCommand(5);
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(0).Display(), "E5");
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(1).Display(), "E0");
    // Running E5 took it out of index 5 and put it on top, so E0 to E4 each moved down one place.
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(5).Display(), "E4");
    ASSERT_FALSE(views_.empty());
    EXPECT_TRUE(Logged(views_.back(), "file set " + folder_ / "DATA/RZZ12___/RZZ12345/A1234005 annotations"));
    // Index 32 and index 20 both lie beyond the six entries used; neither runs or reorders
    // anything.
    frame.Modules().Recent().RunRecentCommand(32);
    frame.Modules().Recent().RunRecentCommand(20);
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(0).Display(), "E5") << "unused and outside entries run nothing";
}

// "cut short" has no file name. Added first, it sits at index 1 under "whole".
TEST_F(MainFrameDataTest, ARecentEntryThatCannotRunSaysWhyAndStaysWhereItIs)
{
    CMainFrame& frame = Frame();
    RecentCommandList& list = const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands());
    list.Add(Entry("15 ZZ12341", "cut short"));
    list.Add(Entry("15 ZZ12342 A1234002", "whole"));
    frame.Modules().Recent().RunRecentCommand(1);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "error");
    // The error text joins word 711, the entry's display text and its command, separated by
    // spaces.
    EXPECT_EQ(prompts_.asked[0].text, "w711 cut short 15 ZZ12341");
    // A failed entry is not moved to the top.
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(1).Display(), "cut short");
}

TEST_F(MainFrameDataTest, TheRecentFilesDialogRunsTheChosenEntry)
{
    CMainFrame& frame = Frame();
    RecentCommandList& list = const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands());
    list.Add(Entry("15 ZZ12341 A1234001", "first"));
    list.Add(Entry("15 ZZ12342 A1234002", "second"));
    frame.Modules().Recent().BuildRecentMenu();
    // The zero-time shot fires inside the modal dialog's own event loop, once trigger has opened
    // it. ASSERT_NE inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CRecentFileListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Row 1 is "first", since "second" was added last and sits on top; OnOK runs it, moving
        // "first" to the top.
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(1));
        dialog->OnOK();
    });
    frame.Commands().Action(cmd::kRecentCommandList)->trigger();
    EXPECT_EQ(frame.Modules().Recent().GetRecentCommands().Entry(0).Display(), "first");
}

TEST_F(MainFrameDataTest, TheListIsReadWithTheFrameAndWrittenWhenItChanged)
{
    Frame();
    // Destroying a frame whose list did not change writes no file.
    frame_.reset();
    EXPECT_FALSE(fs::exists(folder_ / "tarnel.cfg")) << "an unchanged list writes nothing";

    CMainFrame& frame = Frame();
    const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands()).Add(Entry("15 ZZ12341 A1234001", "kept"));
    // A changed list is written when the frame is destroyed, and the next frame reads it back.
    frame_.reset();
    ASSERT_TRUE(fs::exists(folder_ / "tarnel.cfg"));
    EXPECT_EQ(Frame().Modules().Recent().GetRecentCommands().Entry(0).Display(), "kept");
}

// A folder or a FIFO in the way of the file: the list is not written, and the reason told is
// what stands at the name.
TEST_F(MainFrameDataTest, AListThatCannotBeWrittenIsToldOnceWithItsFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    // A folder at the name gives the system's error text; a FIFO gives word w712 without being
    // opened.
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "Is a directory"},
        {"a FIFO", [](const std::string& path) { ASSERT_TRUE(MakeFifo(path)); }, "w712"},
    };
    const std::string list = folder_ / "tarnel.cfg";
    // Watches the list's path and reports whether anything blocked opening the FIFO there.
    FifoWatch watch({list});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's folder or FIFO so each case starts from its own obstacle.
        fs::remove_all(list);
        c.make(list);
        prompts_.asked.clear();
        CMainFrame& frame = Frame();
        const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands())
            .Add(Entry("15 ZZ12341 A1234001", "kept"));
        // Closing still succeeds. Across close and reset together, exactly one error is asked.
        EXPECT_TRUE(frame.close());
        frame_.reset();
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].kind, "error");
        // Word 707, the list's path and the reason, joined by spaces.
        EXPECT_EQ(prompts_.asked[0].text, "w707 " + list + " " + c.reason);
    }
    EXPECT_FALSE(watch.WaitedOn()) << "the list waited on the FIFO";
}

TEST_F(MainFrameDataTest, AListFileDamagedWhileTheFrameRanIsToldAndLeftAsItIs)
{
    CMainFrame& frame = Frame();
    // A valid record with one bit flipped, written after the frame has read the list.
    std::vector<uint8_t> damaged = RecordBytes().Record('G', 8, {1, 2, 3}).Bytes();
    damaged[36] ^= 0x01;
    std::ofstream(folder_ / "tarnel.cfg", std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                                   std::streamsize(damaged.size()));
    const_cast<RecentCommandList&>(frame.Modules().Recent().GetRecentCommands()).Add(Entry("15 ZZ12341 A1234001", "kept"));
    EXPECT_TRUE(frame.close());
    frame_.reset();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    // The frame reports word 713 for the damaged file and writes nothing over it; the bytes
    // compare unchanged below.
    EXPECT_EQ(prompts_.asked[0].text, "w707 " + folder_ / "tarnel.cfg" + " w713");
    std::ifstream in(folder_ / "tarnel.cfg", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(MainFrameDataTest, ModeSixteenOpensTheNamedFileOfTheSiteFolderWithItsChannel)
{
    // Five arguments give start mode 16, read when the frame is built. The test runs the command
    // line itself after making a window.
    CMainFrame& frame = Frame({"tarnel", "15", "ZZ12345", "A1234001", "3"});
    ASSERT_EQ(frame.GetStartMode(), 16);
    frame.OnFileNew();
    frame.RunCommandLine(16, {"tarnel", "15", "ZZ12345", "A1234001", "3"});
    // The site folder follows the same rule as recent entries, and the fourth argument becomes
    // channel 3 with the window flag off.
    EXPECT_TRUE(Logged(ActiveView(), "file set " + folder_ / "DATA/RZZ12___/RZZ12345/A1234001" +
                                         " channel 3 window off annotations"));
    EXPECT_FALSE(frame.IsInteractive());
}

TEST_F(MainFrameDataTest, ACommandFileCallingItselfIsReportedOnce)
{
    CMainFrame& frame = Frame();
    // The file's first line calls the same file again, and its last line opens a file, so each
    // nesting level reads the open line after its call returns.
    WriteText("self.txt", "tarnel32.exe 10 " + folder_ / "self.txt" + "\r\n\r\ntarnel32.exe 15 ZZ12345 A1234001\r\n");
    frame.OnFileNew();
    frame.RunCommandLine(11, {"tarnel", "10", folder_ / "self.txt"});
    ASSERT_EQ(prompts_.asked.size(), 1u);
    // The self-call is reported with word w1421 a single time, not once per level.
    EXPECT_EQ(prompts_.asked[0].text, "w1421");
    // Every level still ran its later line.
    EXPECT_EQ(std::count_if(ActiveView()->log.begin(), ActiveView()->log.end(),
                            [](const std::string& e) { return e.rfind("file set", 0) == 0; }),
              8);
    EXPECT_TRUE(frame.IsInteractive()) << "command-file lines leave the start mode's flag";
}

TEST_F(MainFrameDataTest, OpenLastDownloadReadsTheNameFirstAndStripsItsLineEnd)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    views_[0]->AddSeries("shown");
    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 2);
    // With no lastdnld.nam, word 1192 is asked. The name is read before a target is chosen, so
    // mode 2 closes no window.
    frame.Commands().Action(cmd::kOpenLastDownload)->trigger();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "w1192");
    Settle();
    EXPECT_EQ(WindowCount(), 1) << "no window closed without a name";
    EXPECT_EQ(ActiveView(), views_[0]);

    prompts_.asked.clear();
    // The name is written with "\r\n"; the logged path has no line end, so it was stripped.
    WriteText("lastdnld.nam", folder_ / "DATA/RZZ____/RZZ12345/A1234001\r\n");
    frame.Commands().Action(cmd::kOpenLastDownload)->trigger();
    Settle();
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_TRUE(Logged(ActiveView(), "file set " + folder_ / "DATA/RZZ____/RZZ12345/A1234001"));

    // A high-rate file in an ordinary window: the window's message, no word 1192.
    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 0);
    // A high-rate header at .01H next to the named file turns the open into a refusal with the
    // same text as x-axis mode 0 in the refusal test.
    const std::vector<uint8_t> header = RecordBytes().Record('A', 32, {10, 0}).Bytes();
    fs::create_directories(folder_ / "DATA/RZZ____/RZZ12345");
    folder_.WriteBytes("DATA/RZZ____/RZZ12345/A1234001.01H", header);
    prompts_.asked.clear();
    frame.Modules().Download().OpenLastDownload("lastdnld.nam");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "w1325\nw1422");
}

TEST_F(MainFrameDataTest, DownloadsNeedTheirRightsAndOpenTheLastDownload)
{
    CMainFrame& frame = Frame();
    // A rights record: the name padded to 200 bytes, then 20 bytes that are zero here and all 1
    // further down.
    std::vector<uint8_t> rights = recordbytes::Text("Readers", 200);
    rights.resize(200 + 20, 0);
    folder_.WriteBytes("suite02.prf", RecordBytes().Record('R', 1, rights).Bytes());
    ASSERT_EQ(context_->Accounts().LoadRights(folder_.path(), 1), 1);
    frame.Modules().Download().OnDownloadWizard();
    frame.Modules().Download().OnAdvancedDownload();
    // With the 20 bytes zero, both download commands return before calling the library.
    EXPECT_TRUE(downloads_.calls.empty()) << "without the rights the library is not called";

    std::fill(rights.begin() + 200, rights.end(), 1);
    folder_.WriteBytes("suite02.prf", RecordBytes().Record('R', 1, rights).Bytes());
    ASSERT_EQ(context_->Accounts().LoadRights(folder_.path(), 1), 1);
    // Rebuilds the menus after the new rights are loaded and before the actions are triggered.
    frame.UpdateFrameMenus();
    downloads_.answer = 1;
    WriteText("lastdnld.nam", folder_ / "DATA/RZZ____/RZZ12345/A1234001");
    appConfig_->GetSystemSettings().SetU8(34039, 1);
    frame.Commands().Action(cmd::kDownloadWizardButton)->trigger();
    frame.Commands().Action(cmd::kAdvancedDownload)->trigger();
    EXPECT_EQ(downloads_.calls, (std::vector<std::string>{"wizard", "advanced 1 1"}));
    ASSERT_NE(ActiveView(), nullptr);
    // Each successful download opens the last download, so two opens fill the view's installed and
    // shown series to four in total.
    EXPECT_EQ(ActiveView()->installed.size() + ActiveView()->series.size(), 4u) << "both downloads opened";
    EXPECT_EQ(frame.Modules().Download().GetDownloadParams().U8(0), 1);
}

TEST_F(MainFrameDataTest, ArraysBecomeSeriesThatShowEachSampleAtTheEndOfItsInterval)
{
    CMainFrame& frame = Frame();
    frame.OnFileNew();
    // Three days of hourly flows from a midnight, the sixth sample missing.
    constexpr int32_t kMidnight = 1735689600;  // 2025-01-01
    SeriesArrays arrays;
    arrays.fileName = folder_ / "F0000001.00D";
    arrays.name = "NHILL";
    arrays.start = kMidnight;
    arrays.interval = 3600;
    // Each day holds 0 to 23, so a day sums to 276 and its mean is 276 / 24 = 11.5.
    for (int i = 0; i < 72; ++i) arrays.values.push_back(float(i % 24));
    arrays.status.assign(72, 0);
    arrays.status[5] = 1;
    arrays.channelName.SetCode(2);
    // Bits 0x04, 0x08 and 0x40 ask for the daily mean, the plain series and the total; they are
    // installed in that order.
    frame.Placement().PlaceOpenedSeries(Opener().BuildDailySeries(arrays, 0x08 | 0x04 | 0x40));
    FakeView& view = *ActiveView();
    ASSERT_EQ(view.installed.size(), 3u);

    const SeriesValues& mean = view.installed[0]->Values();    // bit 0x04 comes first
    const SeriesValues& plain = view.installed[1]->Values();   // then 0x08
    const SeriesValues& total = view.installed[2]->Values();   // then 0x40
    // Sample i stands at s + (i + 1) d: the first hour's value at 01:00, the gap at 06:00.
    EXPECT_EQ(plain.start, kMidnight + 3600);
    EXPECT_EQ(plain.interval, 3600);
    EXPECT_EQ(plain.count, 72);
    EXPECT_EQ(plain.status[5], 1);
    // Index 5 is the missing sample, standing at start + 6 * 3600.
    EXPECT_EQ(plain.start + 5 * plain.interval, kMidnight + 6 * 3600);
    // The plain series' data path swaps the D extension for T: F0000001.00D gives F0000001.00T.
    EXPECT_EQ(view.installed[1]->Channel().dataPath, folder_ / "F0000001.00T") << "the annotation file's name";
    // Daily series start one day before the first day: day k shows at its own midnight.
    EXPECT_EQ(mean.start, kMidnight);
    EXPECT_EQ(mean.interval, 86400);
    ASSERT_EQ(mean.count, 3);
    EXPECT_FLOAT_EQ(mean.values[0], 11.5f);
    // Flow totals become volumes: the sum of the day times the interval, type code 23.
    EXPECT_FLOAT_EQ(total.values[1], 276.0f * 3600);
    EXPECT_EQ(view.installed[2]->Channel().category.Code(), 23);
    EXPECT_EQ(view.installed[2]->Channel().dataPath, folder_ / "F0000001.TOT");
    // A function series: its maximum and minimum as the limit lines, switched off.
    EXPECT_EQ(plain.limitLines[SeriesValues::upperLine].value, 23.0f);
    EXPECT_EQ(plain.limitLines[SeriesValues::lowerLine].value, 0.0f);
    EXPECT_EQ(plain.limitLines[SeriesValues::upperLine].on, 0);
    EXPECT_TRUE(view.installed[1]->MeterReadings().empty());
}

// The loaded samples move into the plain series, held nowhere else; only a running total, which
// reads them after the plain series is built, leaves that series a copy.
TEST_F(MainFrameDataTest, ThePlainSeriesTakesTheLoadedArraysThemselves)
{
    CMainFrame& frame = Frame();
    const struct {
        uint8_t showSet;
        size_t plainAt;  // among the series installed
        bool moved;
    } cases[] = {{0x08, 0, true}, {0x08 | 0x04 | 0x40, 1, true}, {0x08 | 0x80, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.showSet));
        SeriesArrays arrays;
        arrays.fileName = folder_ / "F0000001.00D";
        arrays.name = "NHILL";
        arrays.start = 1735689600;  // 2025-01-01
        arrays.interval = 3600;
        arrays.values.assign(72, 2.5f);
        arrays.status.assign(72, 0);
        // Taken before the move; a moved vector keeps its buffer, so matching pointers show
        // nothing was copied.
        const float* values = arrays.values.data();
        const uint16_t* status = arrays.status.data();
        // A new window per case, so plainAt indexes only this case's installed series.
        frame.OnFileNew();
        const FakeView& view = *ActiveView();
        frame.Placement().PlaceOpenedSeries(Opener().BuildDailySeries(std::move(arrays), c.showSet));
        ASSERT_GT(view.installed.size(), c.plainAt);
        const SeriesValues& plain = view.installed[c.plainAt]->Values();
        EXPECT_EQ(plain.values, std::vector<float>(72, 2.5f));
        EXPECT_EQ(plain.values.data() == values, c.moved);
        EXPECT_EQ(plain.status.data() == status, c.moved);
    }
}

TEST_F(MainFrameDataTest, ASiteChannelTakesItsLimitsTextAndReadingsAndDailySeriesTheDisplayByte)
{
    using namespace recordbytes;
    // Site 1001001, channel 3 (from 0): limits apply (12324), upper 12.5 on, lower -2.0 off,
    // the configuration's text at 20 (sensor type 0), time/value key "PUMP-3" at 63 of the key entry.
    Bytes site = LocationRecordBytes("1001001", "North Hill");
    // Each per-channel field is base + stride * channel: channel 3's upper limit lies at 124 + 4 *
    // 3 = 136.
    PutF32(site, 124 + 4 * 3, 12.5f);
    PutF32(site, 188 + 4 * 3, -2.0f);
    site[268 + 3] = 1;
    PutText(site, 348 + 90 * 3 + 20, "Outlet main");
    PutText(site, 2908 + 166 * 3 + 63, "PUMP-3");
    site[12324] = 1;
    fs::create_directories(folder_ / "DATA/R1001___/R1001001");
    WriteLocationDb(folder_ / "DATA", {site});
    // One reading {i32 time, f64 value}: 1,735,700,000 s and 1,234.5.
    folder_.WriteBytes("DATA/R1001___/R1001001/V0001001.01H",
                       FileOf({{'F', 1, Text("PUMP-3", 11)}, {'F', 2, {1}}}));
    folder_.WriteBytes("DATA/R1001___/R1001001/V0001001.01D",
                       FileOf({{0x22, 2, {0x20, 0xAE, 0x74, 0x67, 0, 0, 0, 0, 0, 0x4A, 0x93, 0x40}}}));
    // With the daily display byte set, the daily minimum is drawn in steps while the plain series
    // and running total are not.
    appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kDailyDisplayByte, 1);

    CMainFrame& frame = Frame();
    frame.OnFileNew();
    SeriesArrays arrays;
    arrays.name = "1001001";
    arrays.channel = 3;
    arrays.start = 1735689600;  // 2025-01-01
    arrays.interval = 3600;
    arrays.values.assign(72, 5.0f);
    arrays.status.assign(72, 0);
    arrays.channelName.SetCode(1);
    // Bits 0x01, 0x08 and 0x80 give the daily minimum, plain series and running total, installed
    // in that order.
    frame.Placement().PlaceOpenedSeries(Opener().BuildDailySeries(arrays, 0x01 | 0x08 | 0x80));
    const FakeView& view = *ActiveView();
    ASSERT_EQ(view.installed.size(), 3u);
    struct Expected {
        const char* what;
        uint8_t stepDrawing;
    } expected[] = {{"daily minimum", 1}, {"plain series", 0}, {"running total", 0}};
    // All three series carry the site's text, limits and single reading, whichever kind they are.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].what);
        const CGraphSeries& series = *view.installed[i];
        EXPECT_EQ(series.Values().stepDrawing, expected[i].stepDrawing);
        EXPECT_EQ(series.Titles().parts[3], "Outlet main");
        EXPECT_EQ(series.Values().limitLines[SeriesValues::upperLine].value, 12.5f);
        EXPECT_EQ(series.Values().limitLines[SeriesValues::upperLine].on, 1);
        EXPECT_EQ(series.Values().limitLines[SeriesValues::lowerLine].value, -2.0f);
        EXPECT_EQ(series.Values().limitLines[SeriesValues::lowerLine].on, 0);
        ASSERT_EQ(series.MeterReadings().size(), 1u);
        EXPECT_EQ(series.MeterReadings()[0].time, 1735700000);
        EXPECT_EQ(series.MeterReadings()[0].reading, 1234.5);
    }
}

}  // namespace
