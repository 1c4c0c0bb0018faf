// Every command of the Special menu, and Mask Graphs, once on the demo site as a user opens it:
// each is offered, and reaches its dialog or its result without an error message. The
// distributions are built, the bands from the band limits the demo channels carry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "graphs/view/TarnelView.h"
#include "graphs/series/GraphSeries.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/FrameViewShell.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuState.h"
#include "DemoFrameFixture.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Every modal dialog open at a turn of the event loop, by its class name: OK when the test
// asked for it, else Cancel.
class DialogAnswers {
public:
    DialogAnswers()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen.push_back(dialog->metaObject()->className());
            if (accept) {
                accept = false;
                for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                    if (dialog->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                        button->click();
                        return;
                    }
            }
            dialog->reject();
        });
        timer_.start(5);
    }
    std::vector<std::string> seen;
    bool accept = false;

private:
    QTimer timer_;
};

class AnalysisCommandsDemoTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    // The command ids of a menu and its submenus.
    static void CollectCommands(QMenu* menu, std::vector<int>& ids)
    {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                CollectCommands(action->menu(), ids);
                continue;
            }
            bool isCommand = false;
            const int id = action->data().toInt(&isCommand);
            if (isCommand && !action->isSeparator()) ids.push_back(id);
        }
    }

    // Makes the site's window active again with the series of the channel as its active series.
    void ShowSiteChannel(QMdiSubWindow* site, int channelIndex)
    {
        frame_->MdiArea()->setActiveSubWindow(site);
        auto* view = dynamic_cast<CTarnelView*>(frame_->GetActiveChildView());
        ASSERT_NE(view, nullptr);
        for (const SlotSeries& s : view->Slots())
            if (Graph().Plot().GetSeries(s.slot)->Channel().channelIndex == channelIndex) view->SetActiveSeries(s.slot);
        frame_->RefreshSeriesCombo();
        frame_->UpdateFrameMenus();
    }
};

TEST_F(AnalysisCommandsDemoTest, EveryAnalysisRunsOnTheDemoSite)
{
    // Pressure and flow of site 1001001 over the last 56 days of its data, as tools/run opens it.
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "56", "01/01/25"});
    ASSERT_EQ(frame_->MdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* site = frame_->MdiArea()->activeSubWindow();
    ASSERT_TRUE(prompts_.asked.empty());

    std::vector<int> commands;
    CollectCommands(frame_->Menus().Popup(MenuPopup::special), commands);
    commands.push_back(cmd::kMaskGraphs);
    ASSERT_GE(commands.size(), 12u);

    const int flowChannel = 1;  // from 0: pressure is channel 0
    for (int command : commands) {
        SCOPED_TRACE(command);
        ShowSiteChannel(site, flowChannel);
        QAction* action = frame_->Commands().Find(command);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << "offered on the demo site";
        const int windows = int(frame_->MdiArea()->subWindowList().size());
        DialogAnswers answers;
        answers.accept = command == cmd::kFrequencyDistribution || command == cmd::kBandsDistribution;
        prompts_.asked.clear();
        action->trigger();
        QCoreApplication::processEvents();
        for (const ScriptedPrompts::Asked& asked : prompts_.asked) ADD_FAILURE() << asked.text;
        const bool newWindow = int(frame_->MdiArea()->subWindowList().size()) > windows;
        EXPECT_TRUE(!answers.seen.empty() || newWindow) << "neither a dialog nor a result";
        if (command == cmd::kFrequencyDistribution || command == cmd::kBandsDistribution) {
            ASSERT_TRUE(newWindow) << "the distribution is built";
            EXPECT_EQ(Graph().Plot().ShownSlots().size(), 1u) << "the volume distribution";
        }
    }
}

}  // namespace
