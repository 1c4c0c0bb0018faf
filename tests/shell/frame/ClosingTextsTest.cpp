// Closing graph windows whose texts changed, on the demo data in a folder of the test: a site
// channel's texts go to the annotation file of the logger file set that holds them, a graph that
// has no file says so instead of offering to save, and the exit asks only about what the user
// changed, names the graph it asks about with that graph's window in front, and never stops at a
// save that cannot be made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "datastore/words/TextFormat.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/merge/MergeGraphsDlg.h"
#include "analysis/summary/SummaryGraphDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/EndDialog.h"
#include "shell/frame/FrameViewShell.h"
#include "DemoFrameFixture.h"
#include "GraphViewFixture.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/plot/PlotState.h"

namespace {

using recordbytes::Bytes;

// The G/24 record a text makes, written out by hand.
Bytes TextRecord(int32_t sampleTime, const std::string& text, float value)
{
    Bytes payload(45, 0);
    recordbytes::PutU32(payload, 0, uint32_t(sampleTime));
    recordbytes::PutText(payload, 4, text);
    recordbytes::PutF32(payload, 35, value);
    recordbytes::PutU32(payload, 39, uint32_t(sampleTime));
    recordbytes::PutU16(payload, 43, 0xFFFF);
    return payload;
}

class ClosingTextsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    std::string Word(int number) const { return words_.Table().GetText(number); }
    CChildFrame* Active() const { return frame_->GetActiveChildFrame(); }
    int Open() const { return int(frame_->MdiArea()->subWindowList().size()); }
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A site's pressure and flow for the last seven days of its data, in a new window; the flow
    // is made the active series.
    CGraphSeries& OpenSiteFlow(const char* site = "001")
    {
        frame_->OnFileNew();
        frame_->RunCommandLine(8, {"tarnel", "7", "1001", site, "-1", "7", "7", "01/01/25"});
        CGraphWnd& graph = Graph();
        for (int slot = 0; slot < graph.Plot().SlotCount(); ++slot) {
            CGraphSeries* series = graph.Plot().GetSeries(slot);
            if (series && series->Channel().channelIndex == 1) {
                graph.SetActiveSeries(slot);
                return *series;
            }
        }
        ADD_FAILURE() << "no flow series";
        return *graph.Plot().GetSeries(-1);
    }

    // Logger channel set A0001 of a demo site, opened from its file in a new window; its last
    // channel is the active series.
    CGraphSeries& OpenLoggerSet(const char* site)
    {
        frame_->OnFileNew();
        const std::string base = FileSetBase(DemoFolder(), site, "A0001001.01H");
        EXPECT_EQ(frame_->Placement().OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
        return *Graph().Plot().GetSeries(-1);
    }
    // The annotation file of a series read from a data file: the data file's name with 'T' last.
    static std::string TextsFileOf(const CGraphSeries& series)
    {
        std::string path = series.Channel().dataPath;
        path.back() = 'T';
        return path;
    }

    void ExpectExitAsksWithEachWindowInFront(const char* firstSite, const char* secondSite,
                                             const std::function<void(CChildFrame&, CChildFrame&)>& arrange);

    // The demo's flow annotation file of a site's newest set, which holds the last seven days.
    std::string NewestFlowTexts(const char* site = "1001001") const
    {
        return FileSetBase(DemoFolder(), site, "A0004001.02H") + ".02T";
    }
    // Set NHILL shown twice, the active copy shifted by the command line: a computed series.
    CGraphSeries& OpenShiftedSet()
    {
        frame_->OnFileNew();
        frame_->RunCommandLine(4, {"tarnel", "4", "NHILL", "0", "25", "13/05/25", "3", "0", "0", "0", "1", "x"});
        CGraphSeries* shifted = Graph().Plot().GetSeries(-1);
        EXPECT_EQ(shifted->Channel().origin, SeriesOrigin::madeByTool);
        return *shifted;
    }

    static Bytes ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    void Shoot(const char* name) const
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            frame_->grab().save(QString(shots) + "/" + name + ".png");
    }
};

// Yes saves a site channel's new text into the annotation file of the logger file set that
// holds its time: the set's own title, line and older text stay as they were, and the text
// comes back when the site is opened again.
TEST_F(ClosingTextsTest, YesKeepsASiteChannelsTextInItsLoggerSetsAnnotationFile)
{
    const std::string path = NewestFlowTexts();
    const std::vector<recordbytes::Record> before = recordbytes::RecordsOf(ReadFile(path));
    ASSERT_EQ(before.size(), 3u) << "the demo's title, upper line and one text";

    CGraphSeries& flow = OpenSiteFlow();
    const std::string name = flow.Values().name;
    const int32_t time = flow.Values().start + 10 * flow.Values().interval;
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("valve shut", time, 40.0f, -1), 0);
    Graph().RepaintNow();
    Shoot("closing-site-text-added");

    prompts_.Answer(true);  // close the window
    prompts_.Answer(true);  // save the texts
    Active()->close();
    Settle();

    EXPECT_EQ(Open(), 0);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[0].text, Word(1031));
    EXPECT_EQ(prompts_.asked[1].kind, "yesno");
    EXPECT_EQ(prompts_.asked[1].text, FormatText(Word(1402), {name}));
    std::vector<recordbytes::Record> expected = before;
    expected.push_back({'G', 24, TextRecord(time, "valve shut", 40.0f)});
    EXPECT_EQ(ReadFile(path), recordbytes::FileOf(expected));

    prompts_.asked.clear();
    CGraphSeries& again = OpenSiteFlow();
    ASSERT_EQ(again.Values().annotations.size(), 1u);
    EXPECT_EQ(again.Values().annotations[0].text, "valve shut");
    EXPECT_EQ(again.Values().annotations[0].sampleTime, time);
    EXPECT_FALSE(again.Channel().AnyModified());
    EXPECT_TRUE(prompts_.asked.empty());
}

// A computed graph has no file for its texts: closing says so, Cancel keeps the window with the
// text, OK closes it; no Yes that saves nothing is offered.
TEST_F(ClosingTextsTest, AGraphWithoutAFileSaysSoAndLetsTheUserKeepIt)
{
    CGraphSeries* shifted = &OpenShiftedSet();
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("pump on", shifted->Values().start, 20.0f, -1), 0);
    const std::string question = FormatText(Word(1581), {shifted->Values().name});

    prompts_.Answer(true);   // close the window
    prompts_.Answer(false);  // keep it after all
    Active()->close();
    Settle();
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1].kind, "okcancel");
    EXPECT_EQ(prompts_.asked[1].text, question);
    EXPECT_EQ(prompts_.asked[1].caption, Word(1401));
    EXPECT_EQ(shifted->Values().annotations.size(), 1u);

    prompts_.asked.clear();
    prompts_.Answer(true);
    prompts_.Answer(true);
    Active()->close();
    Settle();
    EXPECT_EQ(Open(), 0);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1].text, question);
}

// File > Exit with a site window whose text the user added, a summary and a merge made from it
// and never touched, and a computed graph given a text: only the site's texts are asked about;
// their save fails (a folder stands at the file's name) and is told with the file, the computed
// graph's texts are told lost, and the program ends.
TEST_F(ClosingTextsTest, ExitAsksOnlyAboutWhatTheUserChangedAndEndsWhenASaveCannotBeMade)
{
    CGraphSeries& flow = OpenSiteFlow("002");
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("leak", flow.Values().start, 30.0f, -1), 0);
    const std::string siteName = flow.Values().name;
    const std::string blocked = NewestFlowTexts("1001002");
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);

    bool seen = false;
    WhenModal<CSummaryGraphDlg>(
        [](CSummaryGraphDlg& d) {
            d.PeriodCombo()->setCurrentIndex(d.PeriodCombo()->findData(7));
            d.MinimumCheck()->setChecked(true);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kSummaryGraph)->trigger();
    ASSERT_TRUE(seen);
    WhenModal<CMergeGraphsDlg>(
        [](CMergeGraphsDlg& d) {
            d.MaximumCheck()->setChecked(true);
            Click(d, "1");
        },
        &seen);
    frame_->Commands().Action(cmd::kMerge)->trigger();
    ASSERT_TRUE(seen);
    CGraphSeries& shifted = OpenShiftedSet();
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("pump on", shifted.Values().start, 20.0f, -1), 0);
    const std::string shiftedName = shifted.Values().name;
    ASSERT_EQ(Open(), 4);
    Shoot("closing-four-windows");

    prompts_.SetDefault(true);
    WhenModal<CEndDialog>([](CEndDialog& d) { d.accept(); }, &seen);
    frame_->close();
    Settle();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Open(), 0);
    ASSERT_EQ(prompts_.asked.size(), 3u);
    EXPECT_EQ(prompts_.asked[0].kind, "yesno");
    EXPECT_EQ(prompts_.asked[0].text, FormatText(Word(1402), {siteName}));
    EXPECT_EQ(prompts_.asked[1].kind, "error");
    EXPECT_EQ(prompts_.asked[1].text.rfind("The changed texts of \"" + siteName + "\" could not be saved in " + blocked + ": ", 0),
              0u)
        << prompts_.asked[1].text;
    EXPECT_EQ(prompts_.asked[2].kind, "error");
    EXPECT_EQ(prompts_.asked[2].text, FormatText(Word(1582), {shiftedName}));
}

// File > Exit with two windows whose graphs changed, arranged so that the first is out of sight
// and the second is active: each question names its graph and comes with that graph's window in
// front, shown, and Yes writes that window's changes into that graph's file only. The sites
// name two logger sets whose texts have no file yet.
void ClosingTextsTest::ExpectExitAsksWithEachWindowInFront(const char* firstSite, const char* secondSite,
                                                         const std::function<void(CChildFrame&, CChildFrame&)>& arrange)
{
    CGraphSeries& first = OpenLoggerSet(firstSite);
    CChildFrame* firstWindow = Active();
    const int32_t time = first.Values().start + 3 * first.Values().interval;
    const float height = (first.Values().minimum + first.Values().maximum) / 2;
    ASSERT_EQ(Graph().Annotations().AddTextAnnotation("hydrant flushed", time, height, -1), 0);
    CGraphSeries& second = OpenLoggerSet(secondSite);
    CChildFrame* secondWindow = Active();
    second.Values().limitLines[SeriesValues::upperLine] = {1, 99.0f, "Alarm", 40, 1};
    second.Channel().limitsModified = 1;
    arrange(*firstWindow, *secondWindow);
    ASSERT_EQ(Active(), secondWindow);
    const std::string firstName = first.Values().name, secondName = second.Values().name;
    ASSERT_NE(firstName, secondName);
    const std::string firstTexts = TextsFileOf(first), secondTexts = TextsFileOf(second);
    ASSERT_FALSE(std::filesystem::exists(firstTexts));
    ASSERT_FALSE(std::filesystem::exists(secondTexts));

    std::vector<CChildFrame*> inFront;
    std::vector<bool> minimised;
    prompts_.whenAsked = [&] {
        inFront.push_back(Active());
        minimised.push_back(Active() && Active()->isMinimized());
        if (inFront.size() == 1) Shoot(("closing-exit-asks-about-" + std::string(firstSite)).c_str());
    };
    prompts_.Answer(true);   // save the first graph's text
    prompts_.Answer(false);  // but not the second graph's line
    bool seen = false;
    WhenModal<CEndDialog>([](CEndDialog& d) { d.accept(); }, &seen);
    frame_->close();
    Settle();
    prompts_.whenAsked = nullptr;

    EXPECT_TRUE(seen);
    EXPECT_EQ(Open(), 0);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[0].text, FormatText(Word(1402), {firstName}));
    EXPECT_EQ(prompts_.asked[1].text, FormatText(Word(1402), {secondName}));
    EXPECT_EQ(inFront, (std::vector<CChildFrame*>{firstWindow, secondWindow})) << "the window asked about is active";
    EXPECT_EQ(minimised, (std::vector<bool>{false, false})) << "and shown";
    EXPECT_EQ(ReadFile(firstTexts), recordbytes::FileOf({{'G', 34, recordbytes::Text(firstName, 150)},
                                                         {'G', 24, TextRecord(time, "hydrant flushed", height)}}));
    EXPECT_FALSE(std::filesystem::exists(secondTexts)) << "No leaves the second graph's file unwritten";
}

TEST_F(ClosingTextsTest, ExitBringsAWindowBehindOneThatFillsTheScreenToTheFront)
{
    ExpectExitAsksWithEachWindowInFront("1001001", "1001002", [](CChildFrame&, CChildFrame& second) {
        second.showMaximized();
    });
}

TEST_F(ClosingTextsTest, ExitShowsAMinimisedWindowItAsksAbout)
{
    ExpectExitAsksWithEachWindowInFront("1001003", "1002001", [](CChildFrame& first, CChildFrame& second) {
        first.showMinimized();
        second.mdiArea()->setActiveSubWindow(&second);
    });
}

}  // namespace
