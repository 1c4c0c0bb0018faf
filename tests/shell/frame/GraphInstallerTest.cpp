// Where freshly opened graphs go, over a window area of fake views: the open mode's target view,
// a full window giving way to a new one, and opened series reprocessed and brought to the front.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SystemSettings.h"
#include "graphs/series/GraphSeries.h"
#include "shell/commands/FakeFrame.h"
#include "shell/frame/FakeView.h"
#include "shell/frame/FrameGlobals.h"
#include "shell/frame/GraphInstaller.h"
#include "shell/frame/NumberedWords.h"
#include "support/QtApp.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using Log = std::vector<std::string>;

// A window area whose File New makes a view of two slots and makes it active; Close All empties it.
class ViewArea : public FakeFrame {
public:
    // No child frame is returned; the new view is reached through activeView.
    CChildFrame* OnFileNew() override
    {
        FakeFrame::OnFileNew();
        views.push_back(std::make_unique<FakeView>());
        // Two slots, so a third series placed in a view runs over into a new window.
        views.back()->slotCount = 2;
        activeView = views.back().get();
        return nullptr;
    }
    void CloseAllWindows() override
    {
        // The views stay in the vector, so pointers taken before Close All remain valid for the
        // log checks.
        FakeFrame::CloseAllWindows();
        activeView = nullptr;
    }

    std::vector<std::unique_ptr<FakeView>> views;
};

class GraphInstallerTest : public ::testing::Test {
protected:
    // The context is made before the installer, which is built over it.
    GraphInstallerTest()
    {
        words_ = NewNumberedWordTable(folder_.path());
        config_ = std::make_unique<CAppConfig>(*words_, prompts_);
        config_->Initialise(folder_.path());
        context_ = GlobalsContext(*config_, *words_, prompts_);
        // The same fake area fills both of the installer's first two roles.
        installer_ = std::make_unique<CGraphInstaller>(area_, area_, *context_);
    }

    static std::unique_ptr<CGraphSeries> Series(const std::string& name, bool averaging = false)
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings());
        series->Values().name = name;
        // Only averaging series are expected to be reprocessed when placed.
        series->Channel().averagingOn = averaging;
        return series;
    }

    // Members are made in declaration order: the application first, the folder before the scoped
    // switch into it, and the area before the installer so that the installer is destroyed first.
    QApplication& app_ = TestApp();
    TempDir folder_;
    ScopedCurrentFolder inFolder_{folder_.path()};
    ScriptedPrompts prompts_;
    std::unique_ptr<CWordTable> words_;
    std::unique_ptr<CAppConfig> config_;
    std::unique_ptr<TestContext> context_;
    ViewArea area_;
    std::unique_ptr<CGraphInstaller> installer_;
};

TEST_F(GraphInstallerTest, TheTargetViewFollowsTheOpenMode)
{
    struct Case {
        int mode;
        bool shows;  // the active window shows a series
        Log area;    // what the window area was asked
        bool sameView;
    };
    // Mode 0 always keeps the active view, mode 1 opens a new window only when the active one
    // already shows a series, and mode 2 closes everything and then opens a window.
    const Case cases[] = {
        {0, false, {}, true},
        {0, true, {}, true},
        {1, false, {}, true},
        {1, true, {"new window"}, false},
        {2, false, {"close all", "new window"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        config_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, uint8_t(c.mode));
        // Each case starts from a freshly made active view, and the log is cleared afterwards so
        // that only the installer's requests are compared.
        area_.OnFileNew();
        if (c.shows) area_.views.back()->AddSeries("shown");
        FakeView* before = area_.views.back().get();
        area_.log.clear();
        IChildView* target = installer_->GetTargetView();
        EXPECT_EQ(area_.log, c.area);
        EXPECT_EQ(target == before, c.sameView);
        // Whatever the mode, the target ends up as the area's active view.
        EXPECT_EQ(target, area_.activeView);
    }
    // With no active view, even mode 0 has to make a window.
    area_.activeView = nullptr;
    area_.log.clear();
    config_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 0);
    IChildView* made = installer_->GetTargetView();
    EXPECT_EQ(made, area_.views.back().get());
    EXPECT_EQ(area_.log, Log{"new window"}) << "without a window one is made";
    EXPECT_EQ(installer_->OpenFileInWindow("", 0, false, nullptr, false), 0);
}

TEST_F(GraphInstallerTest, SeriesFillTheActiveWindowThenANewOne)
{
    // The results are the slots taken: a gets slot 0 of a new view, b slot 1 of it, and c slot 0
    // of a second view because the first has only two slots.
    EXPECT_EQ(installer_->AddGraphToWindow(Series("a")), 0) << "no window yet: a new one takes it";
    EXPECT_EQ(installer_->AddGraphToWindow(Series("b")), 1);
    EXPECT_EQ(area_.views[0]->log, (Log{"install 0", "install 1", "reset slot"}));
    EXPECT_EQ(installer_->AddGraphToWindow(Series("c")), 0);
    ASSERT_EQ(area_.views.size(), 2u);
    EXPECT_EQ(area_.views[1]->installed.size(), 1u);
    EXPECT_EQ(area_.views[0]->log.back(), "reset slot") << "the full window's current slot to the front";
    EXPECT_EQ(installer_->AddGraphToWindow(nullptr), 2);

    // Opened series: each reprocessed when its channel averages, and brought to the front unless
    // it filled its window.
    area_.views[1]->log.clear();
    std::vector<OpenedSeries> opened;
    opened.push_back({Series("d", true), std::nullopt});
    opened.push_back({Series("e"), std::nullopt});
    installer_->PlaceOpenedSeries(std::move(opened));
    // d takes view 1's free second slot and is reprocessed because it averages; that fills view 1,
    // so e goes to slot 0 of a third view.
    EXPECT_EQ(area_.views[1]->log, (Log{"install 1", "reset slot", "reprocess 1", "reset slot"}));
    ASSERT_EQ(area_.views.size(), 3u);
    EXPECT_EQ(area_.views[2]->log, (Log{"install 0", "reset slot"}));
}

}  // namespace
