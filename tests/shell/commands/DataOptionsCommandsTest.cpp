// The Data Options commands on a real graph window over the demo data: each opens its dialog
// on the active series only with its right, and OK reaches the graph window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "datastore/users/UserAccounts.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/DataOptionsCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/GraphView.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/DemoFrameFixture.h"
#include "support/RecordBytes.h"

namespace {

// Runs `act` on the next modal dialog once it is open; the dialog's class name is kept.
class NextDialog {
public:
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
    std::shared_ptr<std::string> name_ = std::make_shared<std::string>();
};

class DataOptionsCommandsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }
    void SetUp() override
    {
        DemoFrameFixture::SetUp();
        frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
        frame_->UpdateFrameMenus();
        ASSERT_NE(frame_->GetActiveChildView(), nullptr);
    }
    // This program's rights, all granted but the one given.
    void DenyRight(int item)
    {
        std::vector<uint8_t> payload(200, 0);
        payload.resize(200 + 22, 1);
        payload[200 + size_t(item)] = 0;
        rights_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, payload).Bytes());
        ASSERT_TRUE(g_userAccounts->ReadRightsFile(rights_.path(), "rights.prf", 1, 3, 22));
        frame_->UpdateFrameMenus();
    }
    CGraphWnd& Graph() const { return *frame_->GetActiveChildView()->GraphWindow(); }

    TempDir rights_;
};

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
        (frame_->DataOptionsCommands().*c.handler)();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.Name(), "") << "refused in the handler too: " << c.id;
    }
}

TEST_F(DataOptionsCommandsTest, NothingOpensWithoutAnActiveSeries)
{
    frame_->OnFileNew();
    for (const DialogCommand& c : kDialogCommands) {
        NextDialog opened;
        (frame_->DataOptionsCommands().*c.handler)();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.Name(), "") << c.id;
    }
}

TEST_F(DataOptionsCommandsTest, ScalingOkShowsTheManualLimits)
{
    CGraphSeries& series = *Graph().GetSeries(-1);
    const float low = series.Values().minimum - 5, high = series.Values().maximum + 5;
    NextDialog opened([&](QDialog& dialog) {
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->text() == "Manual") radio->click();
        for (auto [name, value] : {std::pair{"minimum", low}, std::pair{"maximum", high}}) {
            QLineEdit* edit = dialog.findChild<QLineEdit*>(name);
            edit->setText(QString::number(value));
            edit->setModified(true);  // as typing leaves it
        }
        dialog.accept();
    });
    frame_->Commands().Find(cmd::kScaling)->trigger();
    ASSERT_EQ(opened.Name(), "CYAxisScalingDlg");
    const SeriesAxis& axis = *Graph().GetSeriesAxis(-1);
    EXPECT_EQ(axis.autoScale, 0);
    EXPECT_NEAR(axis.visibleMinimum, low, 0.01) << "the axis shows the manual range at once";
    EXPECT_NEAR(axis.visibleMaximum, high, 0.01);
}

TEST_F(DataOptionsCommandsTest, UnitsLimitsOkWithANewLineMarksTheSeries)
{
    CGraphSeries& series = *Graph().GetSeries(-1);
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

}  // namespace
