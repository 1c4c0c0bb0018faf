// The configuration commands and the logger set-up wizard of the main window: the library
// is scripted, the settings files lie in a folder of the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QStatusBar>
#include <cstring>
#include <functional>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "libraries/ConfigLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "shell/commands/ConfigurationCommands.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/DefaultPeriod.h"
#include "shell/frame/IconImageList.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FakeView.h"
#include "FrameGlobals.h"
#include "NumberedWords.h"

namespace {

// Edits the settings as a dialog would, saves them and answers like the library.
class ScriptedConfig : public IConfigLibrary {
public:
    // Each library entry point that the tests never exercise answers with a fixed value, so the
    // frame's calls to them can't fail the tests.
    const char* AmbrelDLLGetVersion() override { return "s"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig&) override { return 1; }
    int AmbrelDLLDisplayDatabasePath(CAppConfig&, void*, const uint8_t*, int) override { return 0; }
    // The simple and advanced dialogs append their own name to calls before the shared Run, so a
    // test can tell which command opened which dialog and how many times.
    int AmbrelDLLDisplayViewSimple(CAppConfig& config, void* context, const uint8_t*, int reserved) override
    {
        calls.push_back("simple");
        return Run(config, context, reserved);
    }
    int AmbrelDLLDisplayViewAdvanced(CAppConfig& config, void* context, const uint8_t*, int reserved) override
    {
        calls.push_back("advanced");
        return Run(config, context, reserved);
    }

    // The edits a test scripts act as the dialog's work: they change the settings and save them to
    // disk before the frame decides whether to reload.
    std::function<void(CAppConfig&)> edit;
    // The value returned to the frame from either dialog; ARefusedDialogReloadsNothing sets it to
    // 0 and expects nothing to be reloaded.
    int result = 1;
    std::vector<std::string> calls;
    void* block = nullptr;  // the block the frame's context hands on

private:
    // Run checks that the frame passed its context's library block and a reserved value of 0, then
    // applies the scripted edit (if any) and returns the scripted result.
    int Run(CAppConfig& config, void* context, int reserved)
    {
        EXPECT_EQ(context, block);
        EXPECT_EQ(reserved, 0);
        if (edit) edit(config);
        return result;
    }
};

// Only the upload wizard is scripted: it records the frame, context, rights and icons it was given
// and returns 1, while every other entry point returns 0 and records nothing.
class ScriptedLoggerParams : public ILoggerParamLibrary {
public:
    const char* QuilletDLLGetVersion() override { return "s"; }
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams*,
                                int, int) override
    {
        return 0;
    }
    int QuilletWizardUpload(QWidget* frame, void* context, const uint8_t* rights, const LoggerParamSettings&, const IIconList* icons,
                            int, int) override
    {
        uploads.push_back({frame, context, rights, icons});
        return 1;
    }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*,
                                               std::string, int32_t) override
    {
        return 0;
    }
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        return 0;
    }

    struct Upload {
        QWidget* frame;
        void* context;
        const uint8_t* rights;
        const IIconList* icons;
    };
    std::vector<Upload> uploads;
};

// A view that notes when it took the display settings.
class OrderedView : public FakeView {
public:
    OrderedView(std::vector<int>& order, int id) : order_(order), id_(id) {}
    // Appends this view's creation index to the shared list, so a test can check which views took
    // the display settings and in what order.
    void ApplyDisplaySettings() override { order_.push_back(id_); }

private:
    std::vector<int>& order_;
    int id_;
};

class ConfigCommandsTest : public ::testing::Test {
protected:
    // current_ is built from folder_, which is declared first, so the temporary folder already
    // exists when the current folder is set to it.
    ConfigCommandsTest() : current_(folder_.path())
    {
        TestApp();
        words_ = NewMissingWordTable(folder_.path());
        appConfig_ = std::make_unique<CAppConfig>(*words_, prompts_);
        appConfig_->Initialise();
        EXPECT_TRUE(appConfig_->SaveSystemSettings());
        // Option bits 2 are saved to disk here, so every test starts from a known stored display
        // setting that differs from the 0 and 7 the first test uses.
        appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 2);
        appConfig_->LoadSaveDisplaySettings(1);
        context_ = GlobalsContext(*appConfig_, *words_, prompts_, {nullptr, &config_, nullptr, &loggerParams_});
        // Run compares the context it receives against this block, so it must be set before any
        // command reaches the library.
        config_.block = context_->LibraryBlock();
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        // Each view created for a new window gets its creation index as its id (0, 1, 2, ...), and
        // views_ keeps the views in that same order.
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<OrderedView>(applied_, int(views_.size()));
            views_.push_back(view.get());
            return view;
        });
        frame_->resize(900, 600);
        frame_->show();
    }
    // Resetting frame_ in the destructor body destroys the window and its views before applied_
    // and views_, which each OrderedView refers to and which would otherwise be destroyed first.
    ~ConfigCommandsTest() override
    {
        frame_.reset();
    }

    // Rights of the logger program (row 2) with item `item` set to `allowed`.
    void LoadLoggerRights(int item, uint8_t allowed)
    {
        // The payload is 200 zero bytes followed by 12 bytes set to 1, and only the byte of the
        // given item may differ; for example, item 10 with allowed 0 clears byte 210 and leaves
        // the other eleven item bytes at 1.
        std::vector<uint8_t> payload(200, 0);
        payload.resize(200 + 12, 1);
        payload[size_t(200 + item)] = allowed;
        folder_.WriteBytes("logger.prf", RecordBytes().Record('R', 1, payload).Bytes());
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "logger.prf", 1, 2, 12));
    }

    TempDir folder_;
    ScopedCurrentFolder current_;
    ScriptedConfig config_;
    ScriptedLoggerParams loggerParams_;
    std::unique_ptr<CAppConfig> appConfig_;
    ScriptedPrompts prompts_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
    std::vector<OrderedView*> views_;
    std::vector<int> applied_;
};

TEST_F(ConfigCommandsTest, DisplaySettingsAloneReachEveryWindowAndLeaveTheRequest)
{
    // Three windows are opened, with views 0 to 2, and the middle one is made active so that the
    // order in which settings are applied can show where the active window comes.
    for (int i = 0; i < 3; ++i) frame_->OnFileNew();
    frame_->MdiArea()->setActiveSubWindow(frame_->MdiArea()->subWindowList()[1]);
    const DataRequest before = frame_->Modules().Opening().GetDataRequest();
    config_.edit = [](CAppConfig& config) {
        config.GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 0);
        ASSERT_TRUE(config.LoadSaveDisplaySettings(1));
    };
    // The in-memory value 7 differs from both the saved 2 and the 0 the dialog saves, so the later
    // check for 0 depends on the dialog's edit.
    appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 7);  // read again from the file

    frame_->Commands().Action(cmd::kConfiguration)->trigger();

    EXPECT_EQ(config_.calls, (std::vector<std::string>{"simple"}));
    EXPECT_EQ(appConfig_->GetDisplaySettings().U8(DisplaySettings::kOptionBits), 0);
    // With window 1 active, the views are expected to take the settings in the order 1, 2, 0:
    // every window gets them exactly once.
    EXPECT_EQ(applied_, (std::vector<int>{1, 2, 0}));
    for (QMdiSubWindow* window : frame_->MdiArea()->subWindowList())
        EXPECT_TRUE(qobject_cast<CChildFrame*>(window)->StatusBar()->isHidden());
    // A change that only affects display must leave the data request byte for byte as it was
    // before the command.
    EXPECT_EQ(std::memcmp(frame_->Modules().Opening().GetDataRequest().data(), before.data(), sizeof(DataRequest)), 0);
}

TEST_F(ConfigCommandsTest, ANewDefaultPeriodReachesTheRequestSignExtended)
{
    config_.edit = [](CAppConfig& config) {
        SystemSettings& s = config.GetSystemSettings();
        // Worked value: period type -2 stored as 16 bits must reach the 32-bit request field as FE
        // FF FF FF, that is, sign-extended and not zero-filled.
        s.SetI16(DefaultPeriod::kPeriodType, -2);
        s.SetI32(DefaultPeriod::kCount, 31);
        s.SetI32(DefaultPeriod::kReferenceDate, 1300000000);
        s.SetU16(SystemSettings::kDataKinds, 0x000B);
        ASSERT_TRUE(config.SaveSystemSettings());
    };
    frame_->Commands().Action(cmd::kAdvancedConfiguration)->trigger();

    EXPECT_EQ(config_.calls, (std::vector<std::string>{"advanced"}));
    const DataRequest& request = frame_->Modules().Opening().GetDataRequest();
    // Request bytes in little-endian order: -2 as 32 bits, then the count 31, then 1300000000,
    // which is 0x4D7C6D00.
    const uint8_t expected[12] = {0xFE, 0xFF, 0xFF, 0xFF, 31, 0, 0, 0, 0x00, 0x6D, 0x7C, 0x4D};
    EXPECT_EQ(std::memcmp(request.data(), expected, 12), 0);
    EXPECT_EQ(request.DataKinds(), 0x000B);
}

TEST_F(ConfigCommandsTest, ARefusedDialogReloadsNothing)
{
    frame_->OnFileNew();
    // A result of 0 refuses the dialog: even though the edit saved period type 3, no view is
    // reapplied and the request keeps period type 0.
    config_.result = 0;
    config_.edit = [](CAppConfig& config) {
        config.GetSystemSettings().SetI16(DefaultPeriod::kPeriodType, 3);
        ASSERT_TRUE(config.SaveSystemSettings());
    };
    frame_->Commands().Action(cmd::kConfigurationButton)->trigger();
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(frame_->Modules().Opening().GetDataRequest().PeriodType(), 0);
}

TEST_F(ConfigCommandsTest, AMaximisedActiveWindowStaysMaximised)
{
    frame_->OnFileNew();
    frame_->OnFileNew();
    auto* active = qobject_cast<CChildFrame*>(frame_->MdiArea()->activeSubWindow());
    active->showMaximized();
    // A show state of 2 goes together with showMaximized here; the test expects it to survive a
    // reload along with the active window.
    ASSERT_EQ(active->GetShowState(), 2);
    // ReloadConfiguration is called directly, without a dialog, and must apply the settings to
    // each of the two views.
    frame_->ReloadConfiguration(DefaultPeriod::Of(appConfig_->GetSystemSettings()));
    EXPECT_EQ(active->GetShowState(), 2);
    EXPECT_TRUE(active->isMaximized());
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow(), active);
    EXPECT_EQ(applied_.size(), 2u);
}

TEST_F(ConfigCommandsTest, TheLoggerWizardRunsOnlyWithItsRight)
{
    struct Case {
        uint8_t right;
        size_t calls;
    };
    // The right is tried first off, then on; each pass rewrites the rights file and refreshes the
    // menus so the button's enabled state follows the new right.
    for (const Case& c : {Case{0, 0}, Case{1, 1}}) {
        loggerParams_.uploads.clear();
        LoadLoggerRights(10, c.right);
        frame_->UpdateFrameMenus();
        EXPECT_EQ(frame_->Commands().Find(cmd::kConfigureLoggerButton)->isEnabled(), c.right != 0);
        // Calling the handler directly shows that it checks the right itself: with right 0 it must
        // not start the wizard, even though the disabled button would normally keep the click
        // away.
        frame_->Modules().Configuration().OnConfigureLoggerWizard();  // as if a click reached the handler while enabled
        ASSERT_EQ(loggerParams_.uploads.size(), c.calls) << int(c.right);
        if (!c.calls) continue;
        // size only receives GetRightsTable's out value; the check compares the table pointer
        // handed to the wizard.
        int size = 0;
        EXPECT_EQ(loggerParams_.uploads[0].frame, frame_.get());
        EXPECT_EQ(loggerParams_.uploads[0].context, context_->LibraryBlock());
        EXPECT_EQ(loggerParams_.uploads[0].rights, context_->Accounts().GetRightsTable(size));
        EXPECT_EQ(loggerParams_.uploads[0].icons, &frame_->GetIconList());
    }
}

}  // namespace
