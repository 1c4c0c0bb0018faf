// From a file opened through the main window to the first frame on screen: on each opening path
// a new graph window draws its whole image once, after the frame and the window area have laid
// it out, and that first frame is the finished graph.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "datastore/time/TimeStamp.h"
#include "libraries/DataRequest.h"
#include "shell/app/MainFrameStartup.h"
#include "shell/commands/CommandModules.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/FrameViewShell.h"
#include "DemoFrameFixture.h"
#include "graphs/window/plot/PlotState.h"

namespace {

const std::vector<std::string> kSiteWeek = {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"};

class FirstFrameTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    // The graph windows of a frame, in the order the window area lists them.
    static std::vector<CGraphWnd*> Graphs(CMainFrame& frame)
    {
        std::vector<CGraphWnd*> graphs;
        for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub); child && child->GetView())
                graphs.push_back(child->GetView()->GraphWindow());
        return graphs;
    }

    // Runs the event loop until the frame is on screen and has painted what it laid out.
    static void Settle(CMainFrame& frame)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QTest::qWait(50);
    }

    // The window was drawn once, and what it shows is what a direct whole drawing gives.
    static void ExpectFinishedFirstFrame(CGraphWnd& graph, int draws = 1)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return graph.BackingDrawCount() >= draws; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(graph.BackingDrawCount(), draws);
        const GraphRect client = graph.ClientRect();
        const QImage shown = graph.grab(QRect(0, 0, client.Width(), client.Height())).toImage().convertToFormat(QImage::Format_RGB32);
        graph.Redraw(redrawAll);
        EXPECT_EQ(shown, graph.BackingImage()) << "the first frame is the finished graph";
    }

    // Opens what the data choice answers through Open Data File.
    void OpenThroughDataChoice()
    {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        closer.start(50);
        frame_->Modules().Opening().OnOpenDataFile();
    }

    static void AskForSite(ScriptedDataChoice& choice, const char* site, const char* logger)
    {
        choice.kind = kKindSite;
        choice.request.SetPeriodType(6);
        choice.request.SetCount(3);
        choice.request.SetReferenceDate(DateToSeconds(25, 5, 13));
        choice.request.SetDataKinds(kDataKindA);
        choice.request.SetFirstText(site);
        choice.request.SetSecondText(logger);
        choice.request.SetChannel(-1);
    }
};

// The program's start: the first, empty window is made before the frame shows, the frame shows
// and arranges it, and the command line loads a site's week into it.
TEST_F(FirstFrameTest, TheCommandLinesSiteIsDrawnOnceBeforeItsFirstFrame)
{
    frame_.reset();
    CMainFrameStartup startup({*context_, kSiteWeek, [] {}, nullptr});
    ASSERT_TRUE(startup.CreateFrame());
    ASSERT_TRUE(startup.OpenFirstWindow());
    CMainFrame& frame = *startup.Frame();
    frame.resize(1100, 750);
    CGraphWnd& graph = *Graphs(frame).at(0);
    EXPECT_EQ(graph.BackingDrawCount(), 0) << "a window that is not shown is not drawn";
    startup.ShowAndArrange();
    ASSERT_TRUE(startup.RunCommandLine(startup.GetCommandLineMode(), kSiteWeek));
    Settle(frame);
    ASSERT_EQ(Graphs(frame).size(), 1u);
    ASSERT_GE(graph.Plot().ActiveSlot(), 0);
    ExpectFinishedFirstFrame(graph);
}

// Open Data File on a logger file set, into the empty window already on screen and, with the
// window choice set to a new window for each opening, into windows of their own.
TEST_F(FirstFrameTest, AFileSetOpenedThroughTheDataChoiceIsDrawnOnceBeforeItsFirstFrame)
{
    ScriptedDataChoice choice;
    MakeFrame({&choice});
    frame_->OnFileNew();
    Settle(*frame_);
    CGraphWnd& first = *Graphs(*frame_).at(0);
    const int emptyDraws = first.BackingDrawCount();

    choice.kind = kKindFile;
    choice.result.path = FileSetBase(DemoFolder(), "1001001", "A0001001.01H");
    choice.result.fileKind = DataRequestResult::kLoggerData;
    choice.request.SetChannel(-1);
    OpenThroughDataChoice();
    Settle(*frame_);
    ASSERT_EQ(Graphs(*frame_).size(), 1u);
    ExpectFinishedFirstFrame(first, emptyDraws + 1);

    appConfig_->GetSystemSettings().SetU8(SystemSettings::kWindowChoice, 1);
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        OpenThroughDataChoice();
        Settle(*frame_);
        const std::vector<CGraphWnd*> graphs = Graphs(*frame_);
        ASSERT_EQ(graphs.size(), size_t(opening));
        ExpectFinishedFirstFrame(*graphs.back());
    }
}

// A site chosen in the data choice with no window open goes into a window the frame makes for
// it while it loads.
TEST_F(FirstFrameTest, ASiteOpenedWithNoWindowOpenIsDrawnOnceInTheWindowMadeForIt)
{
    ScriptedDataChoice choice;
    MakeFrame({&choice});
    Settle(*frame_);
    ASSERT_TRUE(Graphs(*frame_).empty());
    AskForSite(choice, "1001", "001");
    OpenThroughDataChoice();
    Settle(*frame_);
    const std::vector<CGraphWnd*> graphs = Graphs(*frame_);
    ASSERT_EQ(graphs.size(), 1u);
    ASSERT_GE(graphs[0]->Plot().ActiveSlot(), 0);
    ExpectFinishedFirstFrame(*graphs[0]);
}

}  // namespace
