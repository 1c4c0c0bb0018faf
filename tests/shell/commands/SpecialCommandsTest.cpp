// The Special menu's commands end to end on the real main window and graph windows: each
// dialog on the active series, then the window that receives what it built.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/PipeTestReport.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/view/TarnelView.h"
#include "graphs/window/GraphWnd.h"
#include "shell/commands/SpecialCommands.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameFixture.h"
#include "shell/frame/GraphViewFixture.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"

namespace {

constexpr int32_t kDay = 19675 * 86400;

// 100 falling from one TL after the reached time by the power law of exponent 0.08, with the
// plastics' correction: TL 360 s, T = 0.4 TL + t.
float PressureAfter(int minutes)
{
    const double t = 0.4 * 360 + minutes * 60.0;
    return float(100.0 * std::pow(std::max(t, 504.0) / 504.0, -0.08));
}

// Minute samples: level at 50, a rise to 100 at sample 16, then a power-law fall over three hours.
std::unique_ptr<CGraphSeries> PressureSeries()
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    const int n = 200;
    v.values.resize(n);
    for (int i = 0; i < n; ++i)
        v.values[size_t(i)] = i <= 10 ? 50.0f : i <= 16 ? 50.0f + float(i - 10) * 50.0f / 6 : PressureAfter(i - 16);
    v.count = n;
    v.interval = 60;
    v.start = kDay;
    v.baseTime = kDay - 60;
    v.end = kDay + 60 * n;
    v.minimum = 0;
    v.maximum = 120;
    v.name = "Mill Lane main";
    series->Channel().siteCode = "S0001";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Channel().channelIndex = 0;
    return series;
}

// Runs `act` on the modal dialog of type D open at the next turn of the event loop.
template <typename D>
void WhenModal(std::function<void(D&)> act, bool* seen)
{
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog) act(*dialog);
    });
}

void Click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Every right of the program but the one named.
std::vector<uint8_t> RightsWithout(Rights::Right right)
{
    std::vector<uint8_t> payload(200, 0);
    payload.resize(200 + 22, 1);
    payload[size_t(200 + right.item)] = 0;
    return payload;
}

class SpecialCommandsTest : public GraphViewFixture {
protected:
    void SetUp() override
    {
        GraphViewFixture::SetUp();
        tested_ = &NewWindow();
        std::unique_ptr<CGraphSeries> series = PressureSeries();
        int slot = -1;
        ASSERT_EQ(tested_->InstallSeries(series, slot), 0);
        tested_->ResetCurrentSlot();
        frame_->UpdateActiveWindowType();
        frame_->UpdateFrameMenus();
    }

    void Deny(Rights::Right right)
    {
        folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, RightsWithout(right)).Bytes());
        ASSERT_TRUE(g_userAccounts->ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
        frame_->UpdateFrameMenus();
    }
    int Open() const { return int(frame_->MdiArea()->subWindowList().size()); }
    CGraphView* ActiveView() const { return dynamic_cast<CGraphView*>(frame_->GetActiveChildView()); }

    ScriptedPrompts prompts_;
    CGraphView* tested_ = nullptr;
};

}  // namespace

TEST_F(SpecialCommandsTest, PipeTestOpensAPipeTestWindowWithTheReport)
{
    QAction* pipeTest = frame_->Commands().Action(cmd::kPipeTest);
    ASSERT_TRUE(pipeTest->isEnabled());
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    pipeTest->trigger();
    ASSERT_TRUE(seen);

    CChildFrame* child = frame_->GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    CGraphView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view, tested_);
    EXPECT_EQ(Open(), 2);
    EXPECT_EQ(child->GetWindowType(), childPipeTest);
    EXPECT_EQ(child->windowTitle(), "Pipe test 1");
    EXPECT_EQ(view->TableMode(), 7);
    EXPECT_TRUE(view->View().GraphHalfHeight());

    const CGraphSeries* original = tested_->GraphWindow()->GetSeries(tested_->ActiveSlot());
    const CGraphSeries* copy = view->GraphWindow()->GetSeries(view->ActiveSlot());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Values().values, original->Values().values);
    EXPECT_EQ(copy->Channel().origin, SeriesOrigin::madeByTool);
    EXPECT_EQ(original->Channel().origin, SeriesOrigin::loggerDataFile);
    ASSERT_TRUE(copy->GetPipeTestReport());
    const PipeTestReport& report = *copy->GetPipeTestReport();
    ASSERT_EQ(report.rows.size(), 21u);  // a four-point test on polyethylene
    EXPECT_EQ(report.rows[2].value, "S0001");
    EXPECT_EQ(report.rows[3].value, "Mill Lane main");
    EXPECT_FALSE(original->GetPipeTestReport());
    EXPECT_TRUE(frame_->CurrentMenuState().Enabled(cmd::kReport));
    const QAbstractItemModel* table = view->View().TableGrid()->model();
    // The verdict heads the table: its label in the corner, its note over the values.
    EXPECT_EQ(table->rowCount(), 20);
    EXPECT_EQ(table->headerData(-1, Qt::Horizontal).toString(), "PASS");
    EXPECT_EQ(table->headerData(0, Qt::Horizontal).toString(), "The pipe held its pressure.");
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) {
        child->showMaximized();
        QCoreApplication::processEvents();
        frame_->grab().save(QString(shots) + "/pipe-test-window.png");
    }
}

TEST_F(SpecialCommandsTest, PipeTestCancelledOpensNothing)
{
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "2"); }, &seen);
    frame_->Commands().Action(cmd::kPipeTest)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Open(), 1);
}

TEST_F(SpecialCommandsTest, PipeTestWithoutTheRightOpensNothing)
{
    Deny(Rights::PipeTest);
    EXPECT_FALSE(frame_->Commands().Action(cmd::kPipeTest)->isEnabled());
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    frame_->SpecialCommands().OnPipeTest();
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(Open(), 1);
}

namespace {

// Frames whose windows take no series: the copy of a tested series finds no place.
class PipeTestFullWindowsTest : public FrameFixture {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<CDataGraphWnd>();
        tested_ = PressureSeries().release();
        int slot = -1;
        ASSERT_EQ(window_->InstallSeries(tested_, slot), 0);
        frame_->DocTemplate().SetViewFactory([this](CTarnelDoc&, CChildFrame&) {
            auto view = std::make_unique<FakeView>();
            if (views_.empty()) {
                view->AddSeries("Mill Lane main", 1);
                view->graphWindow = window_.get();
            } else {
                view->slotCount = 0;
            }
            views_.push_back(view.get());
            return view;
        });
        frame_->OnFileNew();
        frame_->UpdateFrameMenus();
    }

    std::unique_ptr<CDataGraphWnd> window_;
    CGraphSeries* tested_ = nullptr;
};

}  // namespace

TEST_F(PipeTestFullWindowsTest, ACopyThatFindsNoWindowShowsNoReport)
{
    bool seen = false;
    WhenModal<QDialog>([](QDialog& d) { Click(d, "1"); }, &seen);
    frame_->SpecialCommands().OnPipeTest();
    ASSERT_TRUE(seen);
    for (QMdiSubWindow* window : frame_->MdiArea()->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window);
        ASSERT_NE(child, nullptr);
        EXPECT_NE(child->GetWindowType(), childPipeTest);
    }
    for (FakeView* view : views_) {
        EXPECT_EQ(std::count(view->log.begin(), view->log.end(), "pipe test report rebuilt"), 0);
        EXPECT_NE(view->tableMode, 7);
    }
    EXPECT_GE(views_.size(), 2u);
}
