// The Data Options commands on a real graph window over the demo data: each opens its dialog
// on the active series only with its right, and OK reaches the graph window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "datastore/users/UserAccounts.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/view/TarnelView.h"
#include "libraries/DataRequest.h"
#include "libraries/LoggerParamLibrary.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/DataOptionsCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/commands/CommandModules.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/DemoFrameFixture.h"
#include "support/RecordBytes.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/SeriesAxis.h"

namespace {

// Runs `act` on the next modal dialog once it is open; the dialog's class name is kept.
class NextDialog {
public:
    // Queues act for the next turn of the event loop. When a command opens a modal dialog, that
    // turn runs inside the dialog's own loop, so the dialog found is the one just opened. By
    // default the dialog is rejected. If no modal dialog is open when the timer fires, the name
    // stays empty, which the refusal checks rely on.
    explicit NextDialog(std::function<void(QDialog&)> act = [](QDialog& d) { d.reject(); })
    {
        QTimer::singleShot(0, [name = name_, act = std::move(act)] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *name = dialog->metaObject()->className();
                act(*dialog);
            }
        });
    }
    std::string Name() const { return *name_; }

private:
    // Shared with the queued lambda, so the name can still be written if the timer fires after
    // this object is gone.
    std::shared_ptr<std::string> name_ = std::make_shared<std::string>();
};

class DataOptionsCommandsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    // Loads the demo data through the command line, with mode 8 and a first argument of 7, so an
    // active graph window exists before each test; the assertion stops the test if none was made.
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
        frame_->UpdateFrameMenus();
        ASSERT_NE(frame_->GetActiveChildView(), nullptr);
    }
};

// Ties a command id to the right that enables it, the class name of the dialog it opens, and the
// handler the test calls directly to get past the greyed action.
struct DialogCommand {
    int id;
    int right;
    const char* dialog;
    void (CDataOptionsCommands::*handler)();
};

const DialogCommand kDialogCommands[] = {
    {cmd::kUnitsLimits, 8, "CUnitsLimitsDlg", &CDataOptionsCommands::OnUnitsLimits},
    {cmd::kTimes, 9, "CTimesDlg", &CDataOptionsCommands::OnTimes},
    {cmd::kScaling, 10, "CYAxisScalingDlg", &CDataOptionsCommands::OnScaling},
};

// The first pass opens each dialog and lets NextDialog reject it. The second pass denies each
// right in turn, and denials stay in force for the rest of the test.
TEST_F(DataOptionsCommandsTest, EachCommandOpensItsDialogOnlyWithItsRight)
{
    for (const DialogCommand& c : kDialogCommands) {
        QAction* action = frame_->Commands().Find(c.id);
        ASSERT_TRUE(action->isEnabled()) << c.id;
        NextDialog opened;
        action->trigger();
        EXPECT_EQ(opened.Name(), c.dialog) << c.id;
    }
    for (const DialogCommand& c : kDialogCommands) {
        DenyRight(c.right);
        EXPECT_FALSE(frame_->Commands().Find(c.id)->isEnabled()) << c.id;
        NextDialog opened;
        (frame_->Modules().DataOptions().*c.handler)();
        // Runs the queued timer. Had the handler opened a dialog, the timer would have fired
        // inside the dialog's loop instead, so an empty name means none opened.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.Name(), "") << "refused in the handler too: " << c.id;
    }
}

TEST_F(DataOptionsCommandsTest, NothingOpensWithoutAnActiveSeries)
{
    // A new empty window becomes active, leaving no active series for the handlers.
    frame_->OnFileNew();
    for (const DialogCommand& c : kDialogCommands) {
        NextDialog opened;
        (frame_->Modules().DataOptions().*c.handler)();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.Name(), "") << c.id;
    }
}

TEST_F(DataOptionsCommandsTest, ScalingOkShowsTheManualLimits)
{
    CGraphSeries& series = *Graph().Plot().GetSeries(-1);
    // Limits 5 beyond each end of the data's range, so they differ from any automatic scale.
    const float low = series.Values().minimum - 5, high = series.Values().maximum + 5;
    NextDialog opened([&](QDialog& dialog) {
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->text() == "Manual") radio->click();
        // The two fields are found by object name and given the number as text.
        for (auto [name, value] : {std::pair{"minimum", low}, std::pair{"maximum", high}}) {
            QLineEdit* edit = dialog.findChild<QLineEdit*>(name);
            edit->setText(QString::number(value));
            edit->setModified(true);  // as typing leaves it
        }
        dialog.accept();
    });
    frame_->Commands().Find(cmd::kScaling)->trigger();
    ASSERT_EQ(opened.Name(), "CYAxisScalingDlg");
    const SeriesAxis& axis = *Graph().Plot().GetSeriesAxis(-1);
    // After choosing Manual the axis reports autoScale 0; a tolerance of 0.01 allows for the float
    // limits passing through text.
    EXPECT_EQ(axis.autoScale, 0);
    EXPECT_NEAR(axis.visibleMinimum, low, 0.01) << "the axis shows the manual range at once";
    EXPECT_NEAR(axis.visibleMaximum, high, 0.01);
}

TEST_F(DataOptionsCommandsTest, UnitsLimitsOkWithANewLineMarksTheSeries)
{
    CGraphSeries& series = *Graph().Plot().GetSeries(-1);
    // The upper limit line starts off, so the click turns it on, and OK must also flag the
    // channel's limits as modified.
    ASSERT_EQ(series.Values().limitLines[SeriesValues::upperLine].on, 0);
    NextDialog opened([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("upperOn")->click();
        dialog.accept();
    });
    frame_->Commands().Find(cmd::kUnitsLimits)->trigger();
    ASSERT_EQ(opened.Name(), "CUnitsLimitsDlg");
    EXPECT_EQ(series.Values().limitLines[SeriesValues::upperLine].on, 1);
    EXPECT_TRUE(series.Channel().limitsModified);
}

// The header view the logger-parameter library would show, recorded.
class RecordingLoggerParams : public ILoggerParamLibrary {
public:
    // Every call but the header display returns 0. The header display records the path and start
    // time, checks that it was given a frame and icons, and returns 1.
    const char* QuilletDLLGetVersion() override { return "s"; }
    int QuilletWizardDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletAdvancedDownload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, AdvancedDownloadParams*,
                                int, int) override
    {
        return 0;
    }
    int QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*, int, int) override { return 0; }
    int QuilletDisplayParamsFromDataHeaderFile(QWidget* frame, void*, const uint8_t*, const LoggerParamSettings&, const IIconList* icons,
                                               std::string headerPath, int32_t start) override
    {
        shown.push_back({headerPath, start});
        EXPECT_NE(frame, nullptr);
        EXPECT_NE(icons, nullptr);
        return 1;
    }
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&, const IIconList*) override
    {
        return 0;
    }
    std::vector<std::pair<std::string, int32_t>> shown;
};

class LoggerParametersCommandTest : public DataOptionsCommandsTest {
protected:
    void SetUp() override
    {
        DataOptionsCommandsTest::SetUp();
        // Makes the frame again, with the recording library as its logger-parameter library, then
        // opens a new empty window for the file.
        MakeFrame({.loggerParams = &library_});
        frame_->OnFileNew();
        std::string base;
        // Searches the demo folder for A0001001.01H inside a folder R1001001; dropping the last
        // four characters, the extension, gives the base the open expects.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DemoFolder()))
            if (entry.path().filename() == "A0001001.01H" && entry.path().parent_path().filename() == "R1001001")
                base = entry.path().string().substr(0, entry.path().string().size() - 4);
        ASSERT_FALSE(base.empty());
        // Opening the base as logger data in the new window is expected to yield 2 channels.
        ASSERT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
    }
    QAction& Item() const { return *frame_->Commands().Find(cmd::kLoggerParameters); }

    RecordingLoggerParams library_;
};

TEST_F(LoggerParametersCommandTest, TheHeaderBesideTheDataFileIsShownWithTheSeriesBaseTime)
{
    const CGraphSeries& series = *Graph().Plot().GetSeries(-1);
    const std::string& data = series.Channel().dataPath;
    ASSERT_EQ(data.back(), 'D');
    ASSERT_TRUE(Item().isEnabled());
    Item().trigger();
    ASSERT_EQ(library_.shown.size(), 1u);
    const std::string header = library_.shown[0].first;
    // The header path is the data path with its final D replaced by H; every earlier character
    // matches.
    EXPECT_EQ(header.substr(0, header.size() - 1), data.substr(0, data.size() - 1));
    EXPECT_EQ(header.back(), 'H');
    EXPECT_TRUE(std::filesystem::exists(header)) << header;
    EXPECT_NE(header.find("R1001001/A0001001.0"), std::string::npos) << header;
    // The library receives the series' base time as the start.
    EXPECT_EQ(library_.shown[0].second, series.Values().baseTime);
}

TEST_F(LoggerParametersCommandTest, OnlyASeriesWithADataFileReachesTheLibrary)
{
    CGraphSeries& series = *Graph().Plot().GetSeries(-1);
    series.Channel().origin = SeriesOrigin::madeByTool;
    frame_->UpdateFrameMenus();
    EXPECT_FALSE(Item().isEnabled()) << "a derived series greys the item";

    series.Channel().origin = SeriesOrigin::loggerDataFile;
    // A logger-file series with an empty data path is refused inside the handler itself, reached
    // here by calling it directly.
    series.Channel().dataPath.clear();
    frame_->Modules().DataOptions().OnShowHeaderParameters();
    EXPECT_TRUE(library_.shown.empty()) << "no data path";

    // With a new empty window active there is no series at all.
    frame_->OnFileNew();
    frame_->Modules().DataOptions().OnShowHeaderParameters();
    EXPECT_TRUE(library_.shown.empty()) << "no active slot";
}

TEST_F(DataOptionsCommandsTest, EachTableModeKeepsItsOwnTablePlace)
{
    auto& view = dynamic_cast<CTarnelView&>(*frame_->GetActiveChildView());
    QAction& flip = *frame_->Commands().Find(cmd::kTablePosition);
    ASSERT_TRUE(flip.isEnabled());
    EXPECT_FALSE(view.TableBelow()) << "beside at first";
    flip.trigger();
    EXPECT_TRUE(view.TableBelow());
    flip.trigger();
    EXPECT_FALSE(view.TableBelow());
    flip.trigger();
    EXPECT_TRUE(view.TableBelow()) << "cursor values now below";

    // Statistics keeps its own table place, read here rather than assumed; flipping it must leave
    // the cursor-values place as it was.
    frame_->Commands().Find(cmd::kStatistics)->trigger();
    const bool statisticsBelow = view.TableBelow();
    flip.trigger();
    EXPECT_NE(view.TableBelow(), statisticsBelow) << "statistics flipped";
    frame_->Commands().Find(cmd::kCursorValues)->trigger();
    EXPECT_TRUE(view.TableBelow()) << "cursor values back below";
    frame_->Commands().Find(cmd::kStatistics)->trigger();
    EXPECT_NE(view.TableBelow(), statisticsBelow) << "statistics keeps its flipped place";
}

}  // namespace
