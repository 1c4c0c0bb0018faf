#include "shell/app/TarnelApp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/services/Prompts.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/app/AppContext.h"
#include "shell/app/ScriptedStartup.h"
#include "shell/app/StartupTimes.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"

namespace {

class TarnelAppTest : public ::testing::Test {
protected:
    // Saves the working folder before the Qt test application is set up, so the destructor can put
    // it back whatever a start-up does to it; later tests then resolve relative paths from the
    // same place.
    TarnelAppTest() : current_(std::filesystem::current_path())
    {
        TestApp();
    }
    ~TarnelAppTest() override
    {
        std::filesystem::current_path(current_);
    }

    // Builds a frame factory for CTarnelApp. Each frame it makes logs into calls_ and takes three
    // values from the captured arguments: its start mode, whether it counts as created, and
    // whether its load succeeds. The lambda captures this, so the factory must not outlive the
    // fixture.
    CTarnelApp::FrameFactory Frame(int mode, bool created, bool loads = true)
    {
        return [this, mode, created, loads](const StartupFrameServices&) {
            auto frame = std::make_unique<ScriptedFrame>(calls_);
            frame->mode = mode;
            frame->created = created;
            frame->loads = loads;
            return std::unique_ptr<IStartupFrame>(std::move(frame));
        };
    }

    LibraryStandIns StandIns() { return {&dataChoice_, &config_, nullptr, &loggerParams_}; }

    std::filesystem::path current_;
    StartupCalls calls_;
    // Whatever the build folder's settings files hold is told here, not in a message box.
    ScriptedPrompts prompts_;
    StartupDataChoice dataChoice_{calls_};
    StartupConfig config_{calls_};
    StartupLoggerParams loggerParams_{calls_};
};

TEST_F(TarnelAppTest, AStartModeRunsBesideTheBuildsNoLogonUserFile)
{
    {
        // The inner block destroys the app before calls_ is compared below, so anything logged
        // while it tears down is counted too.
        CTarnelApp app({"tarnel", "3"}, Frame(3, true), &prompts_, StandIns());
        EXPECT_TRUE(app.InitInstance());
        EXPECT_NE(app.GetConfig(), nullptr);
        // A lookup in the context's word table must answer, which shows the table was loaded
        // during InitInstance.
        EXPECT_STREQ(app.Context().Words().GetText(788), "Tarnel");
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "command line 3", "upload check"}));
}

// The phases the start-up marks, in the order they run, for a start mode that opens a file and
// for an interactive start whose logon ends it.
TEST_F(TarnelAppTest, TheStartUpMarksEachPhaseInOrder)
{
    // A fake clock: each call adds 1 ms and returns that same count for both fields, so successive
    // marks read 1 ms, 2 ms, 3 ms and so on, whatever the real time.
    std::chrono::nanoseconds now{0};
    const auto tick = [&now] {
        now += std::chrono::milliseconds(1);
        return StartupInstant{now, now};
    };
    {
        CStartupTimes times({}, tick);
        CTarnelApp app({"tarnel", "3"}, Frame(3, true), &prompts_, StandIns(), &times);
        ASSERT_TRUE(app.InitInstance());
        std::vector<std::string> names;
        for (const CStartupTimes::Phase& phase : times.Phases()) names.push_back(phase.name);
        EXPECT_EQ(names, (std::vector<std::string>{"word table", "configuration", "libraries", "context", "first view",
                                                   "show", "logon", "data choice", "first file", "upload check"}));
    }
    {
        CStartupTimes times({}, tick);
        // No start-mode argument and a frame that is not created make the start fail after the
        // context phase.
        CTarnelApp app({"tarnel"}, Frame(0, false), &prompts_, StandIns(), &times);
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(times.Phases().size(), 4u) << "the frame was not made: nothing after the context is marked";
        EXPECT_EQ(times.Phases().back().name, "context");
    }
}

TEST_F(TarnelAppTest, AFrameThatCannotBeMadeEndsBeforeTheLogon)
{
    CTarnelApp app({"tarnel"}, Frame(0, false), &prompts_, StandIns());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TarnelAppTest, AStartThatLoadsNothingSaysWhichCommandAndEndsWithAnErrorStatus)
{
    // Each case gives the arguments, the mode its frame reports, the exit code expected and the
    // text the one start-command message must contain; every frame here is created but loads
    // nothing.
    struct Case {
        std::vector<std::string> arguments;
        int mode;
        int exitCode;
        const char* said;  // the command named in the message; null: nothing said
    } cases[] = {
        {{"tarnel", "15", "1001001", "A0004001.02H"}, 16, CTarnelApp::kExitLoadedNothing, "15 1001001 A0004001.02H"},
        {{"tarnel", "-1", "production"}, 0xFF, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh prompt recorder for each case keeps one case's messages out of the next case's
        // count.
        ScriptedPrompts prompts;
        CTarnelApp app(c.arguments, Frame(c.mode, true, false), &prompts, StandIns());
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitCode(), c.exitCode);
        // Beside what the start-up says of the settings file, the start command is named once.
        std::vector<std::string> said;
        for (const auto& asked : prompts.asked)
            if (asked.text.find("start command") != std::string::npos) said.push_back(asked.text);
        // The -1 case expects exit code 0 and no start-command message at all.
        if (!c.said) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    }
}

TEST(AboutLinesTest, TheProgramFolderABlankLineAndEachLibraryWithItsVersion)
{
    const CWordTable words;
    StderrPrompts prompts;
    CLibraries ours(words, prompts);
    // AboutLines lists the given folder, then a line holding a single space, then each library
    // name with a non-empty version value; the four libraries make six lines.
    const std::vector<AboutLine> lines = AboutLines("/opt/tarnel", ours);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].name, "/opt/tarnel");
    EXPECT_FALSE(lines[0].hasValue);
    EXPECT_EQ(lines[1].name, " ");
    EXPECT_FALSE(lines[1].hasValue);
    const char* names[] = {"Ambrel.DLL", "Kelvory.DLL", "Pyxor.DLL", "Quillet.DLL"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[size_t(2 + i)].name, names[i]);
        EXPECT_TRUE(lines[size_t(2 + i)].hasValue);
        EXPECT_FALSE(lines[size_t(2 + i)].value.empty());
    }
}

}  // namespace
