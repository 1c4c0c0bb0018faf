// The program from start to exit on the offscreen platform: the application drives the real
// main window with scripted libraries and prompts.
#include "shell/app/MainFrameStartup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/app/AppContext.h"
#include "shell/app/ScriptedStartup.h"
#include "shell/app/TarnelApp.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/MainFrame.h"
#include "support/FifoWatch.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A user file: logon flag at offset 50, no users.
std::vector<uint8_t> UserFile(uint32_t logonFlag)
{
    std::vector<uint8_t> file = recordbytes::Text("Quibel For Windows", 54);
    recordbytes::PutU32(file, 50, logonFlag);
    return file;
}

// Presses a button of the modal dialog that shows next.
void PressWhenShown(const char* button)
{
    QTimer::singleShot(100, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

// Answers each message box the start shows while it lives, keeping its text and icon and, where
// TARNEL_SCREENSHOTS names a folder, a picture of it as <name>-<n>.png.
class StartMessages {
public:
    explicit StartMessages(const char* name)
    {
        watch_.setInterval(20);
        QObject::connect(&watch_, &QTimer::timeout, [this, name] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts << box->text();
            icons.push_back(box->icon());
            if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
                box->grab().save(QString("%1/%2-%3.png").arg(folder).arg(name).arg(texts.size()));
            box->accept();
        });
        watch_.start();
    }

    QStringList texts;
    std::vector<QMessageBox::Icon> icons;

private:
    QTimer watch_;
};

class MainFrameStartupTest : public ::testing::Test {
protected:
    MainFrameStartupTest()
    {
        TestApp();
        // The word files in the current folder keep the program from moving to its own folder.
        const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
        for (const char* name : {"gnrlword.eng", "tarnelword.eng"}) fs::copy_file(bin / name, fs::path(dir_.path()) / name);
        // Sound system settings: the start has nothing to tell of them.
        dir_.WriteBytes("tessik.cfg", RecordBytes().Bytes());
    }

    static CMainFrame* FrameOf(CTarnelApp& app) { return static_cast<CMainFrameStartup*>(app.Frame())->Frame(); }

    LibraryStandIns StandIns() { return {&dataChoice_, &config_, nullptr, &loggerParams_}; }

    TempDir dir_;
    ScopedCurrentFolder current_{dir_.path()};
    ScriptedPrompts prompts_;
    StartupCalls calls_;
    StartupDataChoice dataChoice_{calls_};
    StartupConfig config_{calls_};
    StartupLoggerParams loggerParams_{calls_};
};

TEST_F(MainFrameStartupTest, WithoutArgumentsTheFrameRunsWithOneEmptyWindowAndCloses)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0));
    {
        CTarnelApp app({"tarnel"}, MainFrameFactory(), &prompts_, StandIns());
        PressWhenShown("ok");
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(&FrameOf(app)->Context().Config(), app.GetConfig());
        // The context's prompts reach the test's.
        app.Context().Prompts().Error("check", "Tarnel");
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, "check");
        prompts_.asked.clear();
        EXPECT_EQ(calls_, (std::vector<std::string>{"database", "upload check"}));

        CMainFrame* frame = FrameOf(app);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
        EXPECT_TRUE(frame->MdiArea()->subWindowList().front()->isMaximized());
        EXPECT_EQ(frame->GetStartMode(), modeInteractive);
        EXPECT_TRUE(frame->IsInteractive());

        // About is the application's.
        QAction* about = frame->Commands().Action(cmd::kAbout);
        EXPECT_TRUE(about->isEnabled());
        PressWhenShown("ok");
        about->trigger();

        frame->resize(900, 600);
        QCoreApplication::processEvents();
        const QImage image = frame->grab().toImage();
        EXPECT_EQ(image.size(), frame->size());
        if (const char* folder = std::getenv("TARNEL_SCREENSHOT_DIR")) {
            EXPECT_TRUE(image.save(QString::fromLocal8Bit(folder) + "/started.png"));
        }

        // Only empty windows are open: the exit asks nothing.
        EXPECT_TRUE(frame->close());
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(prompts_.asked.empty());
    }
}

TEST_F(MainFrameStartupTest, ADataModeThatLoadsNothingEndsAfterTheUploadCheck)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0));
    CTarnelApp app({"tarnel", "7", "ZZ", "999", "0", "7", "7", "01/01/26"}, MainFrameFactory(), &prompts_, StandIns());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(FrameOf(app)->GetStartMode(), 8);
    EXPECT_EQ(calls_, (std::vector<std::string>{"database", "upload check"}));
    // The site has no data: the loader said so.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "There is no data for __ZZ999 in the period.");
    EXPECT_EQ(app.ExitCode(), CTarnelApp::kExitLoadedNothing);
}

// Missing system settings and damaged display settings are told at start, in message boxes,
// before anything else; the damaged file is kept beside under another name and the defaults
// are used.
TEST_F(MainFrameStartupTest, MissingAndDamagedSettingsAreToldAtStartAndTheDamagedFileKept)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0));
    fs::remove(dir_ / "tessik.cfg");
    const std::vector<uint8_t> damaged = {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
    dir_.WriteBytes("tarnel.cfg", damaged);
    QStringList shown;
    {
        StartMessages messages("start-settings");
        {
            CTarnelApp app({"tarnel", "7", "ZZ", "999", "0", "7", "7", "01/01/26"}, MainFrameFactory(), nullptr,
                           StandIns());
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(app.GetConfig()->GetDisplaySettings().Text(DisplaySettings::kGraphTitle, 50), "Tessik Graph");
        }
        shown = messages.texts;
        for (QMessageBox::Icon icon : messages.icons) EXPECT_EQ(icon, QMessageBox::Critical);
    }
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].toStdString(),
              "The settings file " + dir_ / "tessik.cfg" + " was not found, so the defaults are used.");
    EXPECT_EQ(shown[1].toStdString(), "The settings file " + dir_ / "tarnel.cfg" +
                                          " is damaged, so the defaults are used. The damaged file is kept as " +
                                          dir_ / "tarnel.cfg.damaged" + ".");
    EXPECT_EQ(shown[2].toStdString(), "There is no data for __ZZ999 in the period.");
    EXPECT_EQ(dir_.ReadBytes("tarnel.cfg.damaged"), damaged);
}

// FIFOs in place of both settings files and of the error log hold up no start: each settings
// file is told as one that cannot be read because it is not a regular file, naming it, and the
// defaults are used.
TEST_F(MainFrameStartupTest, FifosInPlaceOfTheSettingsFilesAreToldAndTheStartGoesOn)
{
    dir_.WriteBytes("tessik.pwd", UserFile(0));
    fs::remove(dir_ / "tessik.cfg");
    const std::vector<std::string> fifos = {dir_ / "tessik.cfg", dir_ / "tarnel.cfg", dir_ / "FileErrors.txt"};
    for (const std::string& fifo : fifos) ASSERT_TRUE(MakeFifo(fifo));
    QStringList shown;
    {
        StartMessages messages("start-fifo");
        {
            FifoWatch fifoWatch(fifos);
            CTarnelApp app({"tarnel", "7", "ZZ", "999", "0", "7", "7", "01/01/26"}, MainFrameFactory(), nullptr,
                           StandIns());
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(app.GetConfig()->GetDisplaySettings().Text(DisplaySettings::kGraphTitle, 50), "Tessik Graph");
            EXPECT_FALSE(fifoWatch.WaitedOn()) << "the start waited on a FIFO";
        }
        shown = messages.texts;
    }
    const std::string unreadable = " could not be read (it is not a regular file), so the defaults are used.";
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].toStdString(), "The settings file " + dir_ / "tessik.cfg" + unreadable);
    EXPECT_EQ(shown[1].toStdString(), "The settings file " + dir_ / "tarnel.cfg" + unreadable);
    EXPECT_EQ(shown[2].toStdString(), "There is no data for __ZZ999 in the period.");
    for (const std::string& fifo : fifos) EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo) << fifo;
}

TEST_F(MainFrameStartupTest, ACancelledLogonEndsTheProgram)
{
    dir_.WriteBytes("tessik.pwd", UserFile(1));
    CTarnelApp app({"tarnel"}, MainFrameFactory(), &prompts_, StandIns());
    PressWhenShown("cancel");
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
