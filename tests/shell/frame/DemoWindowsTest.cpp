// The demo data opened into real graph windows: a site's channels, the function data set and a
// logger file set each reach the graph and table panes and are drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>

#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/view/TarnelView.h"
#include "libraries/DataRequest.h"
#include "shell/commands/OpeningCommands.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/GraphView.h"
#include "shell/frame/MainFrame.h"
#include "DemoFrameFixture.h"
#include "MenuWalk.h"

namespace {

// The logger file set base path (the header file without its extension) in a site's folder.
std::string FileSetBase(const std::string& dataFolder, const std::string& code, const std::string& headerName)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (entry.path().filename() != headerName || entry.path().parent_path().filename() != "R" + code) continue;
        const std::string path = entry.path().string();
        return path.substr(0, path.size() - 4);
    }
    return {};
}

// Pixels of the graph that are neither white nor black nor grey: drawn series.
int ColouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue()) ++count;
        }
    return count;
}

class DemoWindowsTest : public DemoFrameFixture {
protected:
    void InstallViews(CMainFrame& frame) override { InstallGraphViewFactory(frame); }

    CGraphView& ActiveView() const { return *dynamic_cast<CGraphView*>(frame_->GetActiveChildView()); }

    // The slot of the active window whose series came from a channel index.
    int SlotOfChannel(int channelIndex) const
    {
        CGraphWnd* graph = ActiveView().GraphWindow();
        for (const SlotSeries& s : ActiveView().Slots())
            if (graph->GetSeries(s.slot)->Channel().channelIndex == channelIndex) return s.slot;
        return -1;
    }

    // Transducers and the Data Flags submenu after the frame set its menus for the active
    // series: each must agree with `offered`. (Logger Parameters and Bad Data Flags follow the
    // same rule and stay greyed here for want of their handlers.)
    void ExpectDataFileItems(bool offered, const char* when) const
    {
        frame_->UpdateFrameMenus();
        frame_->RefreshSeriesCombo();
        EXPECT_EQ(frame_->Commands().Find(cmd::kTransducers)->isEnabled(), offered) << when;
        EXPECT_EQ(frame_->Popup(MenuPopup::dataFlags)->menuAction()->isEnabled(), offered) << when;
    }

    void Shoot(const char* name) const
    {
        if (const char* shots = std::getenv("TARNEL_SCREENSHOTS"))
            frame_->grab().save(QString(shots) + "/" + name + ".png");
    }

};

TEST_F(DemoWindowsTest, ASitesChannelsForTheLastSevenDaysAreDrawn)
{
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "-1", "7", "7", "01/01/25"});
    frame_->UpdateFrameMenus();
    frame_->RefreshSeriesCombo();
    ASSERT_EQ(frame_->MdiArea()->subWindowList().size(), 1);
    CGraphView& view = ActiveView();
    const auto occupied = view.Slots();
    ASSERT_EQ(occupied.size(), 2u) << "pressure and flow";
    for (const SlotSeries& s : occupied) EXPECT_EQ(s.values->count, 7 * 96);
    CPaneGraphWnd* graph = view.View().GraphWindow();
    int64_t start = 0, end = 0;
    view.VisibleRange(start, end);
    EXPECT_GE(end - start, 7 * 86400) << "the whole week shown";
    EXPECT_LE(end - start, 7 * 86400 + 2 * 900);
    EXPECT_GT(ColouredPixels(graph->RenderImage()), 500);
    EXPECT_TRUE(prompts_.asked.empty());
    ExpectNoEnabledItemWithoutHandler(*frame_, "a site's week shown");
    Shoot("demo-site-week");
}

TEST_F(DemoWindowsTest, TheFunctionSetOpensAsOneSeries)
{
    frame_->RunCommandLine(9, {"tarnel", "8", "NHILL", "7", "7", "01/01/25"});
    CGraphView& view = ActiveView();
    ASSERT_EQ(view.Slots().size(), 1u);
    EXPECT_NE(view.Slots()[0].values->name.find("North Hill inflow"), std::string::npos);
    EXPECT_GT(ColouredPixels(view.View().GraphWindow()->RenderImage()), 500);
    Shoot("demo-function-set");
}

TEST_F(DemoWindowsTest, TheShiftingModeShowsTheSetTwiceTheSecondWithItsLowerLineAtB)
{
    // Set NHILL, A = 0, B = 25, three days up to 13 May 2025, no overrides and a series factor of 1.
    frame_->RunCommandLine(4, {"tarnel", "4", "NHILL", "0", "25", "13/05/25", "3", "0", "0", "0", "1", "x"});
    CGraphView& view = ActiveView();
    const auto occupied = view.Slots();
    ASSERT_EQ(occupied.size(), 2u);
    const SeriesValues& first = *occupied[0].values;
    const SeriesValues& second = *occupied[1].values;
    EXPECT_EQ(first.count, 3 * 96);
    EXPECT_EQ(first.values, second.values) << "A = 0 leaves the values";
    const SeriesValues& shifted = view.View().GraphWindow()->GetSeries(view.ActiveSlot())->Values();
    const SeriesValues& other = &shifted == &first ? second : first;
    EXPECT_EQ(shifted.limitLines[SeriesValues::upperLine].on, 0);
    EXPECT_EQ(shifted.limitLines[SeriesValues::lowerLine].on, 1);
    EXPECT_FLOAT_EQ(shifted.limitLines[SeriesValues::lowerLine].value, 25.0f);
    EXPECT_EQ(other.limitLines[SeriesValues::lowerLine].on, 0);
    for (const SlotSeries& slot : occupied)
        EXPECT_EQ(slot.channel->origin,
                  slot.slot == view.ActiveSlot() ? SeriesOrigin::madeByTool : SeriesOrigin::functionSet);
    Shoot("demo-shifted");
}

// Open Data File with each kind the data choice gives, into the active window; a missing-data
// list that comes up is closed.
TEST_F(DemoWindowsTest, OpenDataFileLoadsEachKindOfChoice)
{
    ScriptedDataChoice choice;
    InstallDataChoiceLibrary(&choice);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    closer.start(50);
    choice.request.SetPeriodType(6);
    choice.request.SetCount(3);
    choice.request.SetReferenceDate(DateToSeconds(25, 5, 13));
    choice.request.SetDataKinds(kDataKindA);

    frame_->OnFileNew();
    choice.kind = kKindSite;
    choice.request.SetFirstText("1001");
    choice.request.SetSecondText("001");
    choice.request.SetChannel(-1);
    frame_->OpeningCommands().OnOpenDataFile();
    EXPECT_EQ(ActiveView().Slots().size(), 2u) << "the site's pressure and flow";

    choice.kind = kKindFunctionSet;
    choice.request.SetFirstText("");
    choice.request.SetSecondText("NHILL");
    frame_->OpeningCommands().OnOpenDataFile();
    EXPECT_EQ(ActiveView().Slots().size(), 3u) << "the set joins them";

    choice.kind = kKindFile;
    choice.result.path = FileSetBase(folder_->path(), "1002001", "A0001001.01H");
    choice.result.fileKind = DataRequestResult::kLoggerData;
    choice.request.SetChannel(0);
    frame_->OpeningCommands().OnOpenDataFile();
    const auto occupied = ActiveView().Slots();
    ASSERT_EQ(occupied.size(), 4u) << "channel 1 of the file set";
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childData);
    EXPECT_GT(ColouredPixels(ActiveView().View().GraphWindow()->RenderImage()), 500);
    Shoot("demo-open-data-file");
}

TEST_F(DemoWindowsTest, TheSameFlowChannelOffersItsFilesOnlyWhenReadFromTheLoggerFileSet)
{
    // Site 1001 001's flow is its second channel, index 1, in file A0001001.02D.
    frame_->RunCommandLine(8, {"tarnel", "7", "1001", "001", "1", "7", "7", "01/01/25"});
    ASSERT_EQ(ActiveView().Slots().size(), 1u);
    const CGraphSeries& site = *ActiveView().GraphWindow()->GetSeries(ActiveView().ActiveSlot());
    ASSERT_EQ(site.Values().categoryCode, 2);
    EXPECT_EQ(site.Channel().origin, SeriesOrigin::siteOrZone);
    ExpectDataFileItems(false, "opened as a site");

    frame_->OnFileNew();
    const std::string base = FileSetBase(folder_->path(), "1001001", "A0001001.01H");
    ASSERT_EQ(frame_->OpenFileInWindow(base, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    const int flow = SlotOfChannel(1);
    ASSERT_GE(flow, 0);
    ActiveView().SetActiveSeries(flow);
    CGraphSeries& file = *ActiveView().GraphWindow()->GetSeries(flow);
    ASSERT_EQ(file.Values().categoryCode, 2);
    EXPECT_EQ(file.Channel().origin, SeriesOrigin::loggerDataFile);
    ExpectDataFileItems(true, "opened as a logger file set");
    ExpectNoEnabledItemWithoutHandler(*frame_, "a logger file set's flow");

    file.Channel().origin = SeriesOrigin::madeByTool;
    ExpectDataFileItems(false, "marked as made by a tool");
}

TEST_F(DemoWindowsTest, LoggerFileSetsOpenIntoWindowsOfTheirKind)
{
    const std::string ordinary = FileSetBase(folder_->path(), "1001001", "A0001001.01H");
    const std::string highRate = FileSetBase(folder_->path(), "1002002", "A0005001.03H");
    ASSERT_FALSE(ordinary.empty());
    ASSERT_FALSE(highRate.empty());

    frame_->OnFileNew();
    ASSERT_EQ(frame_->OpenFileInWindow(ordinary, DataRequestResult::kLoggerData, false, nullptr, true), 2);
    frame_->UpdateFrameMenus();
    EXPECT_EQ(ActiveView().XAxisMode(), 0);
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childData);
    EXPECT_GT(ColouredPixels(ActiveView().View().GraphWindow()->RenderImage()), 500);
    Shoot("demo-file-set");

    frame_->OnFileNew();
    ASSERT_EQ(frame_->OpenFileInWindow(highRate, DataRequestResult::kHighRateData, false, nullptr, true), 1);
    frame_->UpdateFrameMenus();
    EXPECT_EQ(ActiveView().XAxisMode(), 1) << "a high-rate window";
    EXPECT_EQ(frame_->GetActiveChildFrame()->GetWindowType(), childHighRate);
    EXPECT_EQ(ActiveView().Slots()[0].values->count, 36000);
    EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), 2);
    Shoot("demo-high-rate");
}

}  // namespace
