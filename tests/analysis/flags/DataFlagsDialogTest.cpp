// The data flags dialog driven as a user does, over channels read from files laid out here:
// the series of the same file set listed, the check read from the region's samples, OK
// rewriting the ticked series' status files, and a failed write told with nothing changed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/flags/DataFlags.h"
#include "analysis/flags/DataFlagsDialog.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "graphs/window/plot/PlotState.h"

using namespace graphoptions_test;

namespace {

using Bytes = std::vector<uint8_t>;

// 1 March 2025, 00:00, the start stamped in each header; samples at 00:15, 00:30, 00:45, 01:00.
const Bytes kStartStamp = {0, 0, 0, 1, 3, 25};
// Region bounds below are offsets from this in seconds. With samples every 900 s, kStart + 900 is
// the time of sample 0 and kStart + 3600 is the time of sample 3.
constexpr int32_t kStart = 1740787200;

// Packs each value as two bytes, low byte first, which is the order the records are compared in
// byte for byte. For example, 0x0105 becomes 0x05 then 0x01.
Bytes U16s(std::initializer_list<uint16_t> values)
{
    Bytes out;
    for (uint16_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    return out;
}

// Members are built in declaration order, so the application object exists before the window
// member. The scripted prompts keep each message the dialog asks in asked, for the tests to read
// back.
class DataFlagsDialogTest : public ::testing::Test {
protected:
    // Channels 1 and 2 of set A0001 and channel 1 of set A0002 in slots 0, 1 and 2, slot 0
    // active; channel 1 of A0001 has a status file with sample 1 flagged bad.
    void SetUpIn(const std::string& root)
    {
        // The folder sits below the given root, so the failed-write test can place it on its small
        // disk.
        folder = root + "/R1234567";
        std::filesystem::create_directories(folder);
        // All three sets share one header and four data samples, so every series loads with the
        // same times. Only the set name differs, and that is what keeps A0002 out of the dialog's
        // list.
        for (const char* name : {"A0001001.01", "A0001001.02", "A0002001.01"}) {
            Write(std::string(name) + "H", RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, kStartStamp));
            Write(std::string(name) + "D", RecordBytes().Record(0x22, 4, U16s({10, 20, 30, 40})));
        }
        // Flags 0, 2, 0, 0 mean that only sample 1 carries the bad bit, 0x0002, which the first
        // test's check reads as ticked.
        Write("A0001001.01S", RecordBytes().Record(0x22, 4, U16s({0, 2, 0, 0})));
        const char* names[] = {"Inlet", "Level", "Other"};
        const char* files[] = {"A0001001.01D", "A0001001.02D", "A0002001.01D"};
        for (int i = 0; i < 3; ++i) {
            auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
            series->Channel().dataPath = folder + "/" + files[i];
            // Asserting the load stops the fixture at once if a file above is laid out wrong,
            // before any dialog is built over it.
            ASSERT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
            series->Values().name = names[i];
            int slot = -1;
            // InstallSeries reports the slot it used through slot, as the repeated-channel test
            // checks. Here the series land in 0, 1 and 2.
            wnd.InstallSeries(std::move(series), slot);
        }
        // The active series is the one the dialog lists first and ticks. The other series of its
        // file set start unticked.
        wnd.SetActiveSeries(0);
    }
    void Write(const std::string& name, const RecordBytes& records) const { Write(name, records.Bytes()); }
    void Write(const std::string& name, const Bytes& bytes) const
    {
        // Each write replaces the whole file, so a test can swap the fixture's status file for a
        // damaged or shorter one.
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes Read(const std::string& name) const
    {
        // A file that is not there reads as no bytes, so a comparison with expected bytes also
        // fails when a status file was never written.
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static QString Text(QDialog& d, const char* name)
    {
        // Frames are found by object name and give their title. Any other named control is taken
        // as a line edit and gives its text.
        if (auto* box = d.findChild<QGroupBox*>(name)) return box->title();
        return d.findChild<QLineEdit*>(name)->text();
    }
    static void Tick(QTreeWidget* list, int row, bool on)
    {
        // Column 0 holds both the series label and its tick box.
        list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // Ticks the second series beside the first, turns the highlight on and presses OK.
    static void HighlightBothAndPressOK(CDataFlagsDialog& d)
    {
        ShowActive(d);
        Tick(d.SeriesList(), 1, true);
        // With the region running from kStart to kStart + 3600, no sample has the highlight bit,
        // so one click turns the highlight on.
        d.FlagCheck()->click();
        Press(d, "OK");
    }
    // An OK refused with one message: the dialog still open and the status files as they were.
    void ExpectRefused(const CDataFlagsDialog& d, const std::string& message, const Bytes& statusBefore) const
    {
        // Exactly one message is allowed. A second one would mean the dialog went on to another
        // series or told the failure twice.
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, message);
        EXPECT_TRUE(d.isVisible());
        // An empty ChangedSlots shows that the refusal came before any series was counted as
        // written.
        EXPECT_TRUE(d.ChangedSlots().empty());
        EXPECT_EQ(Read("A0001001.01S"), statusBefore);
        // Level had no status file, so its absence shows that nothing staged for the second ticked
        // series reached the folder.
        EXPECT_FALSE(std::filesystem::exists(folder + "/A0001001.02S"));
    }

    // It is declared first so that the application exists before the window member is constructed.
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    CPaneGraphWnd wnd{nullptr, PaneSettings{}};
    std::string folder;
};

TEST_F(DataFlagsDialogTest, ListsTheSeriesOfTheFileSetAndBadDataClearedFromTheTickedOnes)
{
    TempDir dir;
    SetUpIn(dir.path());
    // From 00:15 to 00:45: samples 1 and 2.
    CDataFlagsDialog d(wnd.Plot(), kStart + 900, kStart + 2700, dataFlagBad, words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Data Flags");
    // Controls are looked up by object name, and their strings come from the fixture's English
    // words table.
    EXPECT_EQ(Text(d, "1084"), "Graphs");
    EXPECT_EQ(Text(d, "1244"), "Time region");
    EXPECT_EQ(Text(d, "1242"), "Flag");
    EXPECT_EQ(d.SeriesList()->headerItem()->text(0), "Graphs");
    ASSERT_EQ(d.SeriesList()->topLevelItemCount(), 2) << "the other file set is not listed";
    EXPECT_EQ(d.SeriesList()->topLevelItem(0)->text(0), "1 - Inlet");
    EXPECT_EQ(d.SeriesList()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(d.SeriesList()->topLevelItem(1)->text(0), "2 - Level");
    EXPECT_EQ(d.SeriesList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(d.FlagCheck()->text(), "Mark as bad data");
    EXPECT_TRUE(d.FlagCheck()->isChecked()) << "sample 1 is flagged bad";
    EXPECT_EQ(Text(d, "1266"), "Samples marked as bad are treated as missing data.");
    // Only the presence of some picture is checked, not its content.
    EXPECT_FALSE(d.findChild<QLabel*>("1267")->pixmap().isNull());
    QStringList labels;
    for (QLabel* label : d.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("Start"));
    EXPECT_TRUE(labels.contains("End"));
    // The pickers show the region bounds: the start's time and date first, then the end's.
    EXPECT_EQ(d.findChild<QDateTimeEdit*>("1062")->time(), QTime(0, 15));
    EXPECT_EQ(d.findChild<QDateTimeEdit*>("1065")->date(), QDate(2025, 3, 1));
    EXPECT_EQ(d.findChild<QDateTimeEdit*>("1063")->time(), QTime(0, 45));
    EXPECT_EQ(d.findChild<QDateTimeEdit*>("1066")->date(), QDate(2025, 3, 1));
    ASSERT_TRUE(Button(d, "OK"));
    ASSERT_TRUE(Button(d, "Cancel"));
    Shoot(d, "data-flags-bad");

    // The check was ticked, so this click clears the bad bit from samples 1 and 2 in both ticked
    // series.
    Tick(d.SeriesList(), 1, true);
    d.FlagCheck()->click();
    Press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ChangedSlots(), (std::vector<int>{0, 1}));
    // Sample 1's 0x0002 is cleared, and the other flags were already zero.
    EXPECT_EQ(Read("A0001001.01S"), RecordBytes().Record(0x22, 4, U16s({0, 0, 0, 0})).Bytes());
    // Level had no status file. One is created with four zero flags, one per data sample, since
    // clearing on nothing leaves zeros.
    EXPECT_EQ(Read("A0001001.02S"), RecordBytes().Record(0x22, 4, U16s({0, 0, 0, 0})).Bytes());
    // Other was not listed, so its file set gets no status file.
    EXPECT_FALSE(std::filesystem::exists(folder + "/A0002001.01S"));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(DataFlagsDialogTest, HighlightSetsItsBitBesideTheOthers)
{
    TempDir dir;
    SetUpIn(dir.path());
    CDataFlagsDialog d(wnd.Plot(), kStart + 900, kStart + 2700, dataFlagHighlight, words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.FlagCheck()->text(), "Highlight");
    // No sample in 1..2 has the highlight bit, so the check starts unticked and one click sets it.
    EXPECT_FALSE(d.FlagCheck()->isChecked());
    EXPECT_EQ(Text(d, "1266"), "Highlighted samples are drawn in another colour.");
    Shoot(d, "data-flags-highlight");
    d.FlagCheck()->click();
    Press(d, "OK");
    EXPECT_EQ(d.ChangedSlots(), std::vector<int>{0});
    // Highlight, 0x0004, is added to samples 1 and 2. Sample 1 keeps its bad bit (0x0002 | 0x0004
    // = 0x0006), and sample 2 goes from 0 to 0x0004.
    EXPECT_EQ(Read("A0001001.01S"), RecordBytes().Record(0x22, 4, U16s({0, 6, 4, 0})).Bytes());
}

TEST_F(DataFlagsDialogTest, AnEndBeforeTheStartChangesNothingAndCancelWritesNothing)
{
    TempDir dir;
    SetUpIn(dir.path());
    const Bytes before = Read("A0001001.01S");
    {
        CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
        ShowActive(d);
        // Setting the start past the end leaves a region that holds no sample, so OK is accepted
        // yet no series is written.
        SetDlgItemPickerSeconds(kStart + 2700, &d, "1062", true);
        SetDlgItemPickerSeconds(kStart + 900, &d, "1063", true);
        d.FlagCheck()->click();
        Press(d, "OK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.ChangedSlots().empty());
    }
    {
        CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
        ShowActive(d);
        d.FlagCheck()->click();
        // Cancel rejects even after the flag check was clicked. Clicking the check alone writes
        // nothing.
        Press(d, "Cancel");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // Both dialogs worked over the same file, and its bytes must still match those read before
    // either dialog.
    EXPECT_EQ(Read("A0001001.01S"), before);
    EXPECT_FALSE(std::filesystem::exists(folder + "/A0001001.02S"));
}

TEST_F(DataFlagsDialogTest, AStatusFileOfAnotherCountIsToldAndLeft)
{
    TempDir dir;
    SetUpIn(dir.path());
    // Three flags against four data samples: the count check runs before any flag is changed.
    Write("A0001001.01S", RecordBytes().Record(0x22, 4, U16s({0, 2, 0})));
    CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
    ShowActive(d);
    d.FlagCheck()->click();
    Press(d, "OK");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "The flags of \"Inlet\" were not changed: its status file holds 3 samples where its data hold 4.");
    EXPECT_TRUE(d.ChangedSlots().empty());
    // The short file is kept byte for byte, neither padded nor cut.
    EXPECT_EQ(Read("A0001001.01S"), RecordBytes().Record(0x22, 4, U16s({0, 2, 0})).Bytes());
}

TEST_F(DataFlagsDialogTest, AFailedWriteIsToldAndTheDialogStaysOpenWithNothingChanged)
{
    SmallDisk disk;
    // Without a mounted small disk the read-only case cannot be made, so the test is skipped with
    // the disk's own reason.
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    SetUpIn(disk.path());
    // The file is read before the remount, while the folder is still as the fixture laid it out.
    const Bytes before = Read("A0001001.01S");
    // The remount comes after the series are loaded, so only the dialog's write meets the
    // read-only folder.
    ASSERT_TRUE(disk.RemountReadOnly());
    CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
    HighlightBothAndPressOK(d);
    // The message names the folder and the system's error text for a read-only file system.
    ExpectRefused(d,
                  "Nothing was saved: " + folder +
                      " could not be written (Read-only file system). The files in its folder are as they were.",
                  before);
}

// A status file caught while download software still writes it fails its byte sum: the flags
// it holds cannot be carried over, so the change is refused naming the file, nothing is
// written for any ticked series and the dialog stays open.
TEST_F(DataFlagsDialogTest, AStatusFileThatCannotBeReadIsNamedAndNothingIsWritten)
{
    TempDir dir;
    SetUpIn(dir.path());
    // These are four sound flags. One bit is then flipped at byte 36, so the byte sum no longer
    // matches, as the message expects.
    Bytes damaged = RecordBytes().Record(0x22, 4, U16s({1, 2, 0, 0})).Bytes();
    damaged[36] ^= 0x01;
    Write("A0001001.01S", damaged);
    CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
    // Level is ticked too and has no status file, so the refusal has to stop the whole change, not
    // just Inlet's.
    HighlightBothAndPressOK(d);
    ExpectRefused(d,
                  "The flags were not changed: the status file of \"Inlet\" cannot be read, and it is left as it is.\n" +
                      folder + "/A0001001.01S is damaged: its bytes do not add up to its byte sum.",
                  damaged);
}

// The same data file opened twice into one window: the status file is written once, with
// the samples both slots ask for. The second slot's chosen start moves the region one sample
// on in its file, so together they ask for samples 1 to 3.
TEST_F(DataFlagsDialogTest, OneChannelShownTwiceIsWrittenOnceWithWhatBothAsk)
{
    TempDir dir;
    SetUpIn(dir.path());
    auto again = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    // This path differs from slot 0's only in letter case. The single status file expected below
    // shows that both slots are taken as one channel.
    again->Channel().dataPath = folder + "/a0001001.01d";
    ASSERT_EQ(again->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
    again->Values().name = "Inlet again";
    // Shifting 900 s earlier puts file sample k at kStart + 900k. The region (kStart + 900, kStart
    // + 2700] then holds samples 2 and 3 of this slot, against samples 1 and 2 of slot 0.
    again->Channel().startShift = -900;
    int slot = -1;
    wnd.InstallSeries(std::move(again), slot);
    // The fixture has taken slots 0 to 2, so the fourth series lands in slot 3.
    ASSERT_EQ(slot, 3);
    // Slot 0 stays the active series, the one listed first and ticked.
    wnd.SetActiveSeries(0);

    CDataFlagsDialog d(wnd.Plot(), kStart + 900, kStart + 2700, dataFlagHighlight, words.Table(), prompts);
    ShowActive(d);
    // The row is found by its label, which shows slot 3 as 4.
    const QList<QTreeWidgetItem*> rows = d.SeriesList()->findItems("4 - Inlet again", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    rows[0]->setCheckState(0, Qt::Checked);
    d.FlagCheck()->click();
    Press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.asked.empty());
    // Both slots are reported changed, even though the one file was written once.
    EXPECT_EQ(d.ChangedSlots(), (std::vector<int>{0, 3}));
    // The union of samples 1..2 and 2..3 gets the highlight. Sample 1 becomes 0x0002 | 0x0004 =
    // 0x0006, samples 2 and 3 become 0x0004, and sample 0 is untouched.
    EXPECT_EQ(Read("A0001001.01S"), RecordBytes().Record(0x22, 4, U16s({0, 6, 4, 4})).Bytes());
}

// A channel of eight samples at 900 s, 00:15 to 02:00, shown as it is, averaged over an hour
// (within a daily window or not) or decimated by two: the flags always count the file's eight samples. The region from 00:15
// to 01:00 holds file samples 1, 2 and 3, where an hour's averages would have put the first
// averaged sample.
TEST_F(DataFlagsDialogTest, TheFlagsCountTheFileSamplesWhateverTheSeriesShows)
{
    enum Shown { plain, averaged, decimated, averagedInADailyWindow };
    // Bad is set on sample 3 (0x0006) inside the region and on sample 7 outside it. So the check
    // starts ticked, and clearing keeps 0x0004 at sample 3 and 0x0002 at sample 7.
    const RecordBytes status = RecordBytes().Record(0x22, 4, U16s({4, 0, 0, 6, 0, 0, 0, 2}));
    struct Case {
        const char* what;
        Shown shown;
        bool hasStatus;
        bool checkedAtFirst;
        Bytes after;
    };
    // With no status file, the click sets bad on file samples 1, 2 and 3 of the eight, and the
    // rest start at zero.
    const Bytes newFile = RecordBytes().Record(0x22, 4, U16s({0, 2, 2, 2, 0, 0, 0, 0})).Bytes();
    const Bytes cleared = RecordBytes().Record(0x22, 4, U16s({4, 0, 0, 4, 0, 0, 0, 2})).Bytes();
    const Case cases[] = {
        {"plain, no status file", plain, false, false, newFile},
        {"averaged, no status file", averaged, false, false, newFile},
        {"decimated, no status file", decimated, false, false, newFile},
        {"averaged in a daily window, no status file", averagedInADailyWindow, false, false, newFile},
        {"plain, with a status file", plain, true, true, cleared},
        {"averaged, with a status file", averaged, true, true, cleared},
        {"decimated, with a status file", decimated, true, true, cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Each case gets its own folder and window, so a status file written by an earlier case
        // never carries over.
        folder = dir.path() + "/R1234567";
        std::filesystem::create_directories(folder);
        Write("A0003001.01H", RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, kStartStamp));
        Write("A0003001.01D", RecordBytes().Record(0x22, 4, U16s({10, 20, 30, 40, 50, 60, 70, 80})));
        if (c.hasStatus) Write("A0003001.01S", status);

        CPaneGraphWnd window{nullptr, PaneSettings{}};
        auto series = std::make_shared<CGraphSeries>(seriesTime, SeriesSettings{});
        series->Channel().dataPath = folder + "/A0003001.01D";
        ASSERT_EQ(series->LoadFromFiles(SeriesSettings{}, false, nullptr, 0, 0, -1), loadedTimeSeries);
        series->Values().name = "Flow";
        int slot = -1;
        window.InstallSeries(series, slot);
        window.SetActiveSeries(slot);
        if (c.shown == averaged) {
            // Hourly averages leave two shown values, but the region must still map onto the
            // file's eight samples, not onto these two.
            window.ReprocessSeries(series->Values(), series->Channel(), true, 3600, false, 0, 0);
            ASSERT_EQ(series->Values().interval, 3600);
            ASSERT_EQ(series->Values().count, 2);
        } else if (c.shown == averagedInADailyWindow) {
            // Only the interval is checked here. How many values the daily window keeps does not
            // bear on the file samples.
            window.ReprocessSeries(series->Values(), series->Channel(), true, 3600, true, 3600, 7200);
            ASSERT_EQ(series->Values().interval, 3600);
        } else if (c.shown == decimated) {
            // Decimating by two leaves four shown values out of eight.
            series->Channel().decimationFactor = 2;
            series->Channel().decimationOn = 1;
            window.AverageByFactor(series->Values(), series->Channel(), false);
            ASSERT_EQ(series->Values().count, 4);
        }

        // In the file's own timing, the region (kStart + 900, kStart + 3600] takes the samples at
        // kStart + 1800, 2700 and 3600: indices 1, 2 and 3.
        CDataFlagsDialog d(window.Plot(), kStart + 900, kStart + 3600, dataFlagBad, words.Table(), prompts);
        ShowActive(d);
        // The check is ticked only where a status file puts bad on sample 3.
        EXPECT_EQ(d.FlagCheck()->isChecked(), c.checkedAtFirst);
        d.FlagCheck()->click();
        Press(d, "OK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.ChangedSlots(), std::vector<int>{slot});
        EXPECT_EQ(Read("A0003001.01S"), c.after);
        EXPECT_TRUE(prompts.asked.empty());
    }
}

TEST_F(DataFlagsDialogTest, ASeriesWhoseFileTimingIsNotKnownIsRefusedByNameWithNothingWritten)
{
    TempDir dir;
    SetUpIn(dir.path());
    // A raw count of zero leaves Level's file timing unknown, as the timing test shows for
    // FileSampleTimingOf.
    wnd.Plot().GetSeries(1)->Channel().rawCount = 0;
    CDataFlagsDialog d(wnd.Plot(), kStart, kStart + 3600, dataFlagHighlight, words.Table(), prompts);
    HighlightBothAndPressOK(d);
    ExpectRefused(d, "The flags of \"Level\" were not changed: the times of its data file's samples are not known.",
                  RecordBytes().Record(0x22, 4, U16s({0, 2, 0, 0})).Bytes());
}

}  // namespace
