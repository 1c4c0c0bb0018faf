// The command modules over a fake main window: what each asks of the frame and its window area,
// and that commands on the active graph do nothing without one.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/DataRequest.h"
#include "shell/commands/CommandLineLoads.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/commands/RecentCommands.h"
#include "shell/commands/TableCommands.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FakeView.h"
#include "shell/frame/FrameGlobals.h"
#include "shell/frame/NumberedWords.h"
#include "support/QtApp.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedDataChoice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeFrame.h"

namespace {

using Log = std::vector<std::string>;

// A configuration library whose dialogs end with the answer it holds.
class AnsweringConfiguration : public IConfigLibrary {
public:
    // The value both view dialogs return; the reload test sets it to 0 or 1.
    int answer = 0;
    // Fixed results: the version text "c", 1 from the database-path setup and 0 from the path
    // dialog; only the two view dialogs follow answer.
    const char* AmbrelDLLGetVersion() override { return "c"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig&) override { return 1; }
    int AmbrelDLLDisplayDatabasePath(CAppConfig&, void*, const uint8_t*, int) override { return 0; }
    int AmbrelDLLDisplayViewSimple(CAppConfig&, void*, const uint8_t*, int) override { return answer; }
    int AmbrelDLLDisplayViewAdvanced(CAppConfig&, void*, const uint8_t*, int) override { return answer; }
};

class CommandModulesTest : public ::testing::Test {
protected:
    // Builds the chain each command needs. First a numbered word table in the temporary folder,
    // then a configuration over it whose data folder is that same folder. Next a context over
    // both, with the scripted data choice and the answering configuration library, and last the
    // command modules over the fake frame, which serves as both frame and window area. Register
    // adds the modules' actions to the frame's command list, so Run can trigger them by id.
    CommandModulesTest()
    {
        words_ = NewNumberedWordTable(folder_.path());
        config_ = std::make_unique<CAppConfig>(*words_, prompts_);
        config_->Initialise(folder_.path());
        config_->GetSystemSettings().SetDataFolder(folder_.path());
        context_ = GlobalsContext(*config_, *words_, prompts_, {&choice_, &configuration_});
        modules_ = std::make_unique<CCommandModules>(frame_, frame_, *context_);
        modules_->Register(frame_.Commands());
    }

    // Triggers the registered action for id as a menu choice would; Action must find an action for
    // that id.
    void Run(int id) { frame_.Commands().Action(id)->trigger(); }

    // Members are built in this order and destroyed in reverse. The Qt application comes first,
    // and the folder comes before the guard that makes it current. The prompts, data choice and
    // configuration library come before the context that refers to them, and the frame before the
    // modules built on it, which are destroyed first.
    QApplication& app_ = TestApp();
    TempDir folder_;
    ScopedCurrentFolder inFolder_{folder_.path()};
    ScriptedPrompts prompts_;
    ScriptedDataChoice choice_;
    AnsweringConfiguration configuration_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<CAppConfig> config_;
    std::unique_ptr<TestContext> context_;
    FakeFrame frame_;
    std::unique_ptr<CCommandModules> modules_;
};

TEST_F(CommandModulesTest, WindowAndHelpCommandsGoToTheFrame)
{
    struct Case {
        int id;
        Log log;
    };
    // New File and New Window both open a window, and both help commands show the help pane; Close
    // All and Print Preview with no window reach nothing.
    const Case cases[] = {
        {cmd::kFileNew, {"new window"}},  {cmd::kNewWindow, {"new window"}}, {cmd::kHelpF1, {"help pane"}},
        {cmd::kHelpButton, {"help pane"}}, {cmd::kCloseAll, {}},              {cmd::kPrintPreview, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        frame_.log.clear();
        Run(c.id);
        EXPECT_EQ(frame_.log, c.log);
    }
    EXPECT_TRUE(prompts_.asked.empty()) << "Close All with no window asks nothing";
}

TEST_F(CommandModulesTest, CommandsOnTheActiveGraphDoNothingWithoutOne)
{
    // Each of these commands needs an active graph; with none, the command neither touches the
    // frame nor asks anything.
    for (int id : {cmd::kUnitsLimits, cmd::kTimes, cmd::kScaling, cmd::kBadDataFlags, cmd::kTransducers,
                   cmd::kExportData, cmd::kExportDataTable, cmd::kEnterText, cmd::kGraphTitles, cmd::kMaskGraphs,
                   cmd::kZoomFull, cmd::kRemoveAllGraphs, cmd::kNextGraph, cmd::kPrint, cmd::kDeriveGraph,
                   cmd::kFrequencyDistribution, cmd::kPipeTest, cmd::kDailyOverlay, cmd::kMerge, cmd::kSummaryGraph,
                   cmd::kFlowToVolume}) {
        SCOPED_TRACE(id);
        Run(id);
        EXPECT_TRUE(frame_.log.empty());
        EXPECT_TRUE(prompts_.asked.empty());
    }
}

TEST_F(CommandModulesTest, TableCommandsAndCombosActOnTheActiveView)
{
    for (int id : {cmd::kCursorValues, cmd::kReport, cmd::kTablePosition, cmd::kCopyGraph}) {
        SCOPED_TRACE(id);
        Run(id);
        // Copy Graph acts only after the command returns, so pending events are run before
        // checking that nothing happened.
        QCoreApplication::processEvents();
        EXPECT_TRUE(frame_.log.empty());
    }
    modules_->Tables().ChooseSeries(0);
    EXPECT_TRUE(frame_.log.empty()) << "a series choice without a window";

    FakeView view;
    view.AddSeries("Inlet");
    view.AddSeries("Outlet");
    // From here the fake view with two series is the active one, and each case checks what it asks
    // of the view and of the frame.
    frame_.activeView = &view;
    struct Case {
        std::function<void()> act;
        Log viewLog;
        Log frameLog;
    };
    // Statistics for all series shows table 6 and refreshes the menu state. Data view 7 shows its
    // table without refreshing the menus, while views 0 and 3 do refresh them; choosing series 0
    // makes it active and refreshes the series combo.
    const Case cases[] = {
        {[&] { Run(cmd::kStatisticsAll); }, {"table 6"}, {"menu state"}},
        {[&] { Run(cmd::kTablePosition); }, {"table position"}, {}},
        // The table-mode combo: cursor values and the report show at once, a summary runs its
        // command.
        {[&] { modules_->Tables().ChooseDataView(0); }, {"table 0"}, {"menu state"}},
        {[&] { modules_->Tables().ChooseDataView(7); }, {"table 7"}, {}},
        {[&] { modules_->Tables().ChooseDataView(3); }, {"table 3"}, {"menu state"}},
        {[&] { modules_->Tables().ChooseSeries(0); }, {"active 0"}, {"series combo"}},
        // Copy Graph copies once the command that asked has returned.
        {[&] {
             Run(cmd::kCopyGraph);
             EXPECT_TRUE(view.log.empty());
             QCoreApplication::processEvents();
         },
         {"copy"},
         {}},
    };
    // An index loop so that SCOPED_TRACE names the failing case; both logs are cleared before each
    // case.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        view.log.clear();
        frame_.log.clear();
        cases[i].act();
        EXPECT_EQ(view.log, cases[i].viewLog);
        EXPECT_EQ(frame_.log, cases[i].frameLog);
    }
}

TEST_F(CommandModulesTest, ExitClosesTheMainWindow)
{
    frame_.window.show();
    Run(cmd::kExit);
    EXPECT_FALSE(frame_.window.isVisible());
}

TEST_F(CommandModulesTest, TheTemporaryManualFileOpensInTheTargetWindowOrIsMissed)
{
    // With no target window nothing opens and only the menus are refreshed.
    Run(cmd::kOpenTemporaryManualFile);
    EXPECT_EQ(frame_.log, Log{"menus"}) << "no target window";

    FakeView view;
    frame_.targetView = &view;
    // The temporary manual file is looked for in the data folder set up in the fixture's
    // constructor.
    const std::string opened = "open " + folder_.path() + "/T0001001";
    struct Case {
        int channels;
        bool told;
    };
    // The file is opened and the menus refreshed in every case; the message is shown only when 0
    // channels open, not when the open is refused or channels were found.
    for (const Case c : {Case{0, true}, Case{CDataOpener::kFileRefused, false}, Case{2, false}}) {
        SCOPED_TRACE(c.channels);
        frame_.log.clear();
        prompts_.asked.clear();
        frame_.channelsOpened = c.channels;
        Run(cmd::kOpenTemporaryManualFile);
        EXPECT_EQ(frame_.log, (Log{opened, "menus"}));
        ASSERT_EQ(prompts_.asked.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(prompts_.asked[0].text, "w1191");
        }
    }
}

TEST_F(CommandModulesTest, OpenDataFileHidesTheCursorLineWhileTheChoiceRuns)
{
    FakeView view;
    frame_.activeView = &view;
    // The cursor line is turned off before the choice runs and back on after it, even when the
    // choice answers 0.
    choice_.answer = 0;
    Run(cmd::kOpenDataFile);
    EXPECT_EQ(view.log, (Log{"cursor off", "cursor on"}));
    EXPECT_EQ(frame_.log, (Log{"menus", "series combo"}));
}

TEST_F(CommandModulesTest, AChosenFileOpensAndRunsAgainFromTheRecentList)
{
    FakeView view;
    frame_.targetView = &view;
    // The open reports 2 channels, so no message follows; the choice returns logger data at the
    // given path.
    frame_.channelsOpened = 2;
    choice_.kind = kKindFile;
    choice_.result.path = "/data/R1234001/A1234001";
    choice_.result.fileKind = DataRequestResult::kLoggerData;
    Run(cmd::kOpenDataFile);
    EXPECT_EQ(frame_.log, (Log{"open /data/R1234001/A1234001", "menus", "series combo"}));

    frame_.log.clear();
    // The open was kept in the recent list, so entry 0 runs it again as a command naming the same
    // file, followed by the same menu and series refreshes.
    modules_->Recent().RunRecentCommand(0);
    ASSERT_EQ(frame_.log.size(), 3u);
    EXPECT_EQ(frame_.log[0].rfind("run ", 0), 0u);
    EXPECT_NE(frame_.log[0].find("A1234001"), std::string::npos) << frame_.log[0];
    EXPECT_EQ((Log{frame_.log[1], frame_.log[2]}), (Log{"menus", "series combo"}));
}

TEST_F(CommandModulesTest, ASiteWithoutDataIsToldAndNothingIsPlaced)
{
    // The site request finds no data in the fresh temporary folder, so the frame is asked to place
    // 0 and one message is shown.
    choice_.kind = kKindSite;
    choice_.request.SetFirstText("1001");
    choice_.request.SetSecondText("001");
    choice_.request.SetPeriodType(7);
    choice_.request.SetCount(7);
    Run(cmd::kOpenDataFile);
    EXPECT_EQ(frame_.log, (Log{"place 0", "menus", "series combo"}));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_NE(prompts_.asked[0].text.find("w1193"), std::string::npos) << prompts_.asked[0].text;
}

TEST_F(CommandModulesTest, AConfigurationChangedInTheLibraryIsReloaded)
{
    // A view dialog answering 1 makes the frame reload; answering 0 leaves it alone.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        frame_.log.clear();
        configuration_.answer = answer;
        Run(cmd::kConfiguration);
        EXPECT_EQ(frame_.log, answer ? Log{"reload"} : Log{});
    }
}

TEST_F(CommandModulesTest, AMissingLastDownloadIsToldAndOpensNothing)
{
    FakeView view;
    frame_.targetView = &view;
    // No download exists in the temporary data folder, so one message is shown and only the menus
    // and series combo are refreshed.
    Run(cmd::kOpenLastDownload);
    EXPECT_EQ(frame_.log, (Log{"menus", "series combo"}));
    EXPECT_EQ(prompts_.asked.size(), 1u);
}

TEST_F(CommandModulesTest, TheCommandLineLoadsIntoTheWindowsAndTellsADepthOnce)
{
    // The command-line loads are built directly over the same frame and context, without going
    // through the command modules.
    CCommandLineLoads loads(frame_, frame_, *context_);
    loads.OpenFileInWindow("/data/R1234001/A1234001", 2);
    loads.LoadSiteData(PeriodLoad{});
    loads.ShiftActiveSeries(1.0, 2.0);
    loads.RebuildActiveTable();
    EXPECT_EQ(frame_.log, (Log{"open /data/R1234001/A1234001", "place 0"})) << "no view takes the shift or the table";
    prompts_.asked.clear();
    // A command file nested too deep is reported with a single message.
    loads.ReportCommandFileDepth();
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "w1421");
}

}  // namespace
