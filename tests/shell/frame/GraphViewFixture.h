#pragma once
// A main window on the offscreen platform whose graph windows hold the real view: default
// settings of a folder of the test with the default display settings, status values on, no
// rights loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphs/view/TarnelView.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/Rights.h"
#include "datastore/users/UserAccounts.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/frame/MainFrame.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "FrameGlobals.h"
#include "support/EvenSamples.h"
#include "graphs/window/plot/PlotState.h"

// Runs `act` on the modal dialog of type D open at the next turn of the event loop; `seen` says
// whether one was. Another modal dialog is closed, so that the test goes on.
template <typename D>
void WhenModal(std::function<void(D&)> act, bool* seen)
{
    *seen = false;
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog) act(*dialog);
        else if (QWidget* other = QApplication::activeModalWidget()) other->close();
    });
}

inline void Click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// A flow series read from channel 0 of a logger data file.
inline std::unique_ptr<CGraphSeries> LoggerFlowSeries(const char* name, int32_t firstSample, int32_t interval,
                                                      std::vector<float> samples)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    SetEvenSamples(v, std::move(samples), firstSample, interval);
    v.name = name;
    series->Channel().category.SetCode(2);
    series->Channel().category.SetName("Flow");
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Channel().channelIndex = 0;
    return series;
}

class GraphViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        appConfig_ = std::make_unique<CAppConfig>(words_.Table(), prompts_);
        appConfig_->Initialise(folder_.path());
        appConfig_->ResetDisplaySettings();
        appConfig_->GetDisplaySettings().SetU8(DisplaySettings::kOptionBits, 2);
        context_ = GlobalsContext(*appConfig_, words_.Table(), prompts_);
        frame_ = std::make_unique<CMainFrame>(*context_, std::vector<std::string>{"tarnel"});
        InstallGraphViewFactory(*frame_);
        frame_->resize(1000, 700);
        frame_->show();
    }
    void TearDown() override
    {
        frame_.reset();
    }

    // Every right granted but the one named.
    void Deny(Rights::Right right)
    {
        folder_.WriteBytes("rights.prf", RecordBytes().Record('R', 1, RightsWithout(right.item)).Bytes());
        ASSERT_TRUE(context_->Accounts().ReadRightsFile(folder_.path(), "rights.prf", 1, 3, 22));
        frame_->UpdateFrameMenus();
    }

    // A new data window holding the series, in order; its frame.
    CChildFrame* DataWindow(std::vector<std::unique_ptr<CGraphSeries>> series)
    {
        CTarnelView& view = NewWindow();
        for (auto& s : series) {
            int slot = -1;
            EXPECT_EQ(view.InstallSeries(std::move(s), slot), 0);
        }
        view.ResetCurrentSlot();
        frame_->UpdateFrameMenus();
        frame_->UpdateFrameMenus();
        return frame_->GetActiveChildFrame();
    }
    // The series of the window's slots, in slot order.
    static std::vector<const CGraphSeries*> SeriesOf(const CGraphWnd& window)
    {
        std::vector<const CGraphSeries*> all;
        for (int slot = 0; slot < window.Plot().SlotCount(); ++slot)
            if (const CGraphSeries* s = window.Plot().GetSeries(slot)) all.push_back(s);
        return all;
    }
    int Open() const { return int(frame_->MdiArea()->subWindowList().size()); }

    // A new graph window's view.
    CTarnelView& NewWindow()
    {
        CChildFrame* child = frame_->OnFileNew();
        EXPECT_NE(child, nullptr);
        auto* view = dynamic_cast<CTarnelView*>(child ? child->GetView() : nullptr);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    ScopedEnglishWords words_;
    ScriptedPrompts prompts_;
    TempDir folder_;
    std::unique_ptr<CAppConfig> appConfig_;
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<CMainFrame> frame_;
};
