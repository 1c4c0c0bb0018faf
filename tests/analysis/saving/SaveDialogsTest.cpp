// The Save Graph and Save Edited Data dialogs driven as a user does: every control and word
// text, the zone row only for split codes, Save writing the set and Cancel nothing, and a
// refusal or failure told with the dialog left open.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/saving/SaveEditedDataDlg.h"
#include "analysis/saving/SaveGraphDlg.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/FolderSnapshot.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "graphs/window/plot/PlotState.h"

using namespace graphoptions_test;
using datawindow_test::kBase;

namespace {

// One day after kBase. The dialogs read it through the clock they are given.
constexpr int32_t kNow = kBase + 86400;

QString Shown(QDialog& d, const char* name)
{
    if (auto* edit = d.findChild<QLineEdit*>(name)) return edit->text();
    if (auto* label = d.findChild<QLabel*>(name)) return label->text();
    return "<none>";
}

class SaveDialogsTest : public ::testing::Test {
protected:
    void SetUpSite(const std::string& root)
    {
        // Every test saves into this subfolder, and Names lists it.
        folder = root + "/R1234567";
        std::filesystem::create_directories(folder);
    }
    // Series in slots 0, 1 and 2, the one in slot 1 masked, the window zoomed full.
    void InstallGraphs()
    {
        // Slot 2 is named Outlet and the others Inlet. Masking slot 1 lets the save show which
        // series are written.
        for (int slot : {0, 1, 2}) {
            int placed = -1;
            wnd.InstallSeries(datawindow_test::ChannelSeries(8, 20, 2, slot == 2 ? "Outlet" : "Inlet", "l/s"), placed);
        }
        wnd.Plot().SetSeriesMasked(1, true);
        wnd.RescaleAxes();
        wnd.Zoom().ZoomFull();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        // Sorting makes the comparisons independent of the directory's listing order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first, so the application is set up before the members below, the window among
    // them.
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    CPaneGraphWnd wnd{nullptr, PaneSettings{}};
    std::string folder;
    // split carries a zone code and name and shows the zone row. whole has empty zone fields and
    // the full code 1234567.
    const SiteNames split{true, "1234", "North zone", "567", "Mill Lane"};
    const SiteNames whole{false, "", "", "1234567", "Mill Lane"};
};

TEST_F(SaveDialogsTest, SaveGraphWritesTheShownSeriesAsTheNextUserSet)
{
    TempDir dir;
    SetUpSite(dir.path());
    InstallGraphs();
    CSaveGraphDlg d(split, folder, wnd.Plot(), words.Table(), prompts, [] { return kNow; });
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Save Graph");
    EXPECT_EQ(Shown(d, "1224"), "Zone:");
    EXPECT_EQ(Shown(d, "1227"), "1234");
    EXPECT_EQ(Shown(d, "1228"), "North zone");
    EXPECT_EQ(Shown(d, "1148"), "Location:");
    EXPECT_EQ(Shown(d, "1229"), "567");
    EXPECT_EQ(Shown(d, "1230"), "Mill Lane");
    EXPECT_EQ(Shown(d, "1225"), "File name:");
    // The folder is empty, so the proposed name is the first user set.
    EXPECT_EQ(Shown(d, "1231"), "U0001");
    EXPECT_EQ(Shown(d, "1226"), "Comment:");
    ASSERT_TRUE(Button(d, "Save"));
    ASSERT_TRUE(Button(d, "Cancel"));
    Type(d.CommentEdit(), "Burst on Mill Lane");
    Shoot(d, "save-graph");
    Press(d, "Save");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.asked.empty());
    // Set 0001 is written for the series in slots 0 and 2 as channels 01 and 03, each with D, H
    // and T files. Masked slot 1 has no files.
    EXPECT_EQ(Names(), (std::vector<std::string>{"U0001001.01D", "U0001001.01H", "U0001001.01T", "U0001001.03D",
                                                 "U0001001.03H", "U0001001.03T"}));
    std::ifstream header(folder + "/U0001001.01H", std::ios::binary);
    const auto records = recordbytes::RecordsOf(
        std::vector<uint8_t>(std::istreambuf_iterator<char>(header), std::istreambuf_iterator<char>()));
    ASSERT_FALSE(records.empty());
    // The typed comment is the payload of the header's first record.
    EXPECT_EQ(records[0].payload, recordbytes::Text("Burst on Mill Lane", 41));

    // The whole site names leave out the zone row, and the first set now in the folder moves the
    // proposal to U0002.
    CSaveGraphDlg again(whole, folder, wnd.Plot(), words.Table(), prompts, [] { return kNow; });
    ShowActive(again);
    EXPECT_EQ(again.findChild<QLabel*>("1224"), nullptr) << "no zone row for unsplit codes";
    EXPECT_EQ(again.findChild<QLineEdit*>("1227"), nullptr);
    EXPECT_EQ(Shown(again, "1229"), "1234567");
    EXPECT_EQ(Shown(again, "1231"), "U0002");
    Shoot(again, "save-graph-unsplit");
    Press(again, "Save");
    EXPECT_TRUE(std::filesystem::exists(folder + "/U0002001.03H")) << "the second save takes the next number";
}

TEST_F(SaveDialogsTest, SaveGraphRefusalsAndFailuresAreToldAndTheDialogStaysOpen)
{
    TempDir dir;
    SetUpSite(dir.path());
    InstallGraphs();
    {
        // A lowercase, suffixed file of number 0001 blocks the set. The message names it, nothing
        // is written, and Cancel still rejects the dialog.
        std::ofstream(folder + "/u0001001.01d.old") << "x";
        CSaveGraphDlg d(split, folder, wnd.Plot(), words.Table(), prompts, [] { return kNow; });
        ShowActive(d);
        Press(d, "Save");
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, "Nothing was saved: " + folder +
                                             "/u0001001.01d.old and other files of the next file number are "
                                             "already in the folder.");
        EXPECT_TRUE(d.isVisible());
        Press(d, "Cancel");
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(Names(), std::vector<std::string>{"u0001001.01d.old"});
    }
}

TEST_F(SaveDialogsTest, SaveGraphOnAReadOnlyDiskIsToldWithNothingLeft)
{
    SmallDisk disk;
    // Skipped where the test disk cannot be mounted.
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    SetUpSite(disk.path());
    InstallGraphs();
    // The site folder is made before the remount, so the dialog opens on an existing folder that
    // cannot be written.
    ASSERT_TRUE(disk.RemountReadOnly());
    CSaveGraphDlg d(split, folder, wnd.Plot(), words.Table(), prompts, [] { return kNow; });
    ShowActive(d);
    Press(d, "Save");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Nothing was saved: " + folder +
                                         " could not be written (Read-only file system). The files in its folder are "
                                         "as they were.");
    EXPECT_TRUE(d.isVisible());
    // The failed save leaves the folder empty, as the message says.
    EXPECT_TRUE(Names().empty());
}

// A FIFO that appears at a name of the new set after its number was chosen holds up nothing:
// the set is refused whole, and the message names the FIFO as a file that is not a regular one.
TEST_F(SaveDialogsTest, SaveGraphOverAFifoThatAppearedAtANewNameTellsItIsNotARegularFile)
{
    TempDir dir;
    SetUpSite(dir.path());
    InstallGraphs();
    const std::string fifo = folder + "/U0001001.01H";
    FifoWatch watch({fifo});
    // The clock is read once the number is chosen, just before the set is written.
    CSaveGraphDlg d(split, folder, wnd.Plot(), words.Table(), prompts, [&fifo] {
        // The FIFO is made inside the clock, after the number is chosen and before the set is
        // written.
        EXPECT_TRUE(MakeFifo(fifo));
        return kNow;
    });
    ShowActive(d);
    Press(d, "Save");
    // Refusing the FIFO must not open it in a way that waits for a writer.
    EXPECT_FALSE(watch.WaitedOn()) << "the save waited on the FIFO";
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Nothing was saved: " + fifo +
                                         " could not be written (it is not a regular file). The files in its folder "
                                         "are as they were.");
    EXPECT_TRUE(d.isVisible());
    // Only the FIFO is left, and it is still a FIFO: no other file of the set was written.
    EXPECT_EQ(Names(), std::vector<std::string>{"U0001001.01H"});
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

// A logger channel of eight 16-bit samples from 00:15 (set A0003, channel 01) loaded into slot 0.
struct LoggerSite {
    std::string folder;
    explicit LoggerSite(const std::string& root) : folder(root + "/R1234567")
    {
        std::filesystem::create_directories(folder);
        const std::vector<uint8_t> start = {0, 0, 0, 1, 3, 25};
        // The header's records are built with RecordBytes. The data file holds the eight samples
        // as byte pairs {i, 0} for i from 1 to 8.
        Write("A0003001.01H", RecordBytes()
                                  .Record('B', 0, start)
                                  .Record('A', 31, {0, 15, 0})
                                  .Record('A', 16, start)
                                  .Record('A', 64, {4})
                                  .Bytes());
        std::vector<uint8_t> samples;
        for (int i = 1; i <= 8; ++i) samples.insert(samples.end(), {uint8_t(i), 0});
        Write("A0003001.01D", RecordBytes().Record(0x22, 4, samples).Bytes());
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::unique_ptr<CGraphSeries> Load() const
    {
        auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
        // Only the data path is set. Loading must report loadedTimeSeries, or the caller's test
        // has no channel to save.
        series->Channel().dataPath = folder + "/A0003001.01D";
        EXPECT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
        return series;
    }
};

TEST_F(SaveDialogsTest, SaveEditedDataShowsBothSetNamesAndSavesTheSpan)
{
    TempDir dir;
    LoggerSite site(dir.path());
    folder = site.folder;
    int slot = -1;
    wnd.InstallSeries(site.Load(), slot);
    wnd.RescaleAxes();
    wnd.Zoom().ZoomFull();
    CSaveEditedDataDlg d(split, wnd.Plot(), slot, words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Save Edited Data");
    EXPECT_EQ(Shown(d, "1224"), "Zone:");
    EXPECT_EQ(Shown(d, "1228"), "North zone");
    EXPECT_EQ(Shown(d, "1230"), "Mill Lane");
    EXPECT_EQ(Shown(d, "1225"), "File name:");
    // The current set is A0003, so the new name is one above it, A0004.
    EXPECT_EQ(Shown(d, "1231"), "A0003001.01");
    EXPECT_EQ(Shown(d, "1272"), "New name:");
    EXPECT_EQ(Shown(d, "1232"), "A0004001.01");
    ASSERT_TRUE(Button(d, "Save"));
    ASSERT_TRUE(Button(d, "Cancel"));
    Shoot(d, "save-edited-data");
    Press(d, "Save");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(std::filesystem::exists(folder + "/A0004001.01H"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/A0004001.01D"));

    CSaveEditedDataDlg unsplit(whole, wnd.Plot(), slot, words.Table(), prompts);
    ShowActive(unsplit);
    EXPECT_EQ(unsplit.findChild<QLabel*>("1224"), nullptr);
    EXPECT_EQ(Shown(unsplit, "1229"), "1234567");
    // After the first save wrote A0004, the next proposal is A0005.
    EXPECT_EQ(Shown(unsplit, "1232"), "A0005001.01");
    Shoot(unsplit, "save-edited-data-unsplit");
    // Turning averaging on after the dialog opened makes Save refuse the series as generated data.
    // The dialog stays open and nothing of A0005 is written.
    wnd.Plot().GetSeries(slot)->Channel().averagingOn = 1;
    Press(unsplit, "Save");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Cannot save generated data. Use Save Graph");
    EXPECT_TRUE(unsplit.isVisible());
    EXPECT_FALSE(std::filesystem::exists(folder + "/A0005001.01H"));
}

// A source header that went bad after the channel was opened, or a FIFO put in its place, is
// left as it is, and the message names that header with what is wrong with it, not the new
// header its copy would have become.
TEST_F(SaveDialogsTest, SaveEditedDataFromAHeaderThatCannotBeReadNamesThatHeader)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a damaged header",
         [](const TempDir& dir) {
             std::vector<uint8_t> damaged = dir.ReadBytes("R1234567/A0003001.01H");
             damaged[12] ^= 0x20;  // one letter of the head's identification text: the byte sum no longer holds
             dir.WriteBytes("R1234567/A0003001.01H", damaged);
         },
         words.Table().GetText(713)},
        {"a FIFO at the header's name",
         [](const TempDir& dir) {
             std::filesystem::remove(dir / "R1234567/A0003001.01H");
             ASSERT_TRUE(MakeFifo(dir / "R1234567/A0003001.01H"));
         },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        LoggerSite site(dir.path());
        folder = site.folder;
        // Each case gets its own window, folder and prompts, so the single prompt and the snapshot
        // belong to that case alone.
        CPaneGraphWnd graph{nullptr, PaneSettings{}};
        int slot = -1;
        graph.InstallSeries(site.Load(), slot);
        graph.RescaleAxes();
        graph.Zoom().ZoomFull();
        // The header is spoiled only after the channel has loaded, so the dialog opens and the
        // failure comes at Save.
        c.make(dir);
        const std::string header = folder + "/A0003001.01H";
        const FolderSnapshot before = SnapshotOf(folder);
        FifoWatch watch({header});
        ScriptedPrompts asked;
        CSaveEditedDataDlg d(split, graph.Plot(), slot, words.Table(), asked);
        ShowActive(d);
        Press(d, "Save");
        EXPECT_FALSE(watch.WaitedOn()) << "the save waited on the FIFO";
        ASSERT_EQ(asked.asked.size(), 1u);
        EXPECT_EQ(asked.asked[0].text, "Nothing was saved: the header " + header + " could not be read (" + c.reason +
                                           "). The files in its folder are as they were.");
        EXPECT_TRUE(d.isVisible());
        // The snapshot from before the save must match exactly: the bad header and every other
        // file are left as they were.
        EXPECT_EQ(SnapshotOf(folder), before);
    }
}

}  // namespace
