// The pane graph window: built from the display settings, reporting to its view and the
// shell, asking before changed texts go, reprocessing and applying transducer settings with
// the header write-back. With TARNEL_SCREENSHOTS set to a folder, a pane with two series is
// saved there as PNG.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "datastore/records/WatchedFileList.h"
#include "graphs/datawindow/GraphShell.h"
#include "graphs/datawindow/PaneCursors.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "graphs/datawindow/PaneOwner.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/tables/TableGraphWindow.h"
#include "graphs/window/raster/Palette.h"
#include "support/EnglishWords.h"
#include "support/FifoWatch.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "DataWindowTestSupport.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/interaction/GraphFontSettings.h"
#include "graphs/window/interaction/GraphInteraction.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/interaction/TextCommands.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/raster/GraphFonts.h"

using namespace datawindow_test;

namespace {

// An owner that records every report the pane window makes to its view.
class RecordingOwner : public IPaneOwner {
public:
    void OnGraphCursorValue(int slot, float value, const std::string&, bool found, const SeriesValues*, int) override
    {
        // A cursor value is stored as -1 when the window found no value.
        cursorValues.push_back({slot, found ? value : -1.0f});
    }
    void OnGraphCursorSample(int32_t time) override { samples.push_back(time); }
    // Each refresh is kept as the active slot and whether it was forced.
    void RefreshTables(int activeSlot, bool force) override { refreshed.push_back({activeSlot, force}); }
    // Counts the calls, which the tests compare before and after a paint.
    void ShowStatusValues() override { ++statusShown; }
    void ShowCursorStatusValue(double value, int code) override { statusValues.push_back({value, code}); }
    // Records how many prompts had shown when the window was brought to the front.
    void BringToFront() override { frontAfterPrompts.push_back(prompts ? prompts->asked.size() : 0); }

    const ScriptedPrompts* prompts = nullptr;
    std::vector<size_t> frontAfterPrompts;
    std::vector<std::pair<int, float>> cursorValues;
    std::vector<int32_t> samples;
    std::vector<std::pair<int, bool>> refreshed;
    int statusShown = 0;
    std::vector<std::pair<double, int>> statusValues;
};

// A shell that records text commands instead of opening dialogs; `dialogs` sets what
// HandlesTextDialogs answers.
class RecordingShell : public IGraphShell {
public:
    void AddTextAt(int32_t time, float value) override { added.push_back({time, value}); }
    void EditTextAnnotation(CGraphWnd& window, int position) override { edits.push_back({&window, position}); }
    void DeleteTextAnnotation(CGraphWnd& window, int position) override { deletes.push_back({&window, position}); }
    bool HandlesTextDialogs() const override { return dialogs; }

    std::vector<std::pair<int32_t, float>> added;
    std::vector<std::pair<CGraphWnd*, int>> edits;
    std::vector<std::pair<CGraphWnd*, int>> deletes;
    bool dialogs = false;
};

// Records each profile export as the series name and the visible start time.
class RecordingProfile : public IProfileExport {
public:
    void WriteProfileExport(const CGraphSeries& series, int32_t visibleStart) override
    {
        profiles.push_back({series.Values().name, visibleStart});
    }
    std::vector<std::pair<std::string, int32_t>> profiles;
};

class PaneGraphWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test needs a running Qt application before any window is built.
        TestApp();
    }
    // The English words and the prompts a main frame hands its windows.
    GraphShellLinks Links(IPrompts* prompts = nullptr) const { return {.words = &words_.Table(), .prompts = prompts}; }
    // Looks up an English word by its number, for comparing prompt captions and labels.
    std::string Word(int number) const { return words_.Table().GetText(number); }

    // The flow channel of a logger file set in `folder`, named, with one text.
    static std::shared_ptr<CGraphSeries> LoggerChannel(const std::string& folder, const std::string& text)
    {
        // Ten flow samples with a data path in the folder, a logger origin and one text at the
        // first sample time.
        std::shared_ptr<CGraphSeries> series = ChannelSeries(10, 20, 2, "Flow", "l/s");
        series->Channel().dataPath = folder + "/A0001001.01D";
        series->Channel().origin = SeriesOrigin::loggerDataFile;
        series->Values().name = "Reservoir inlet";
        series->Values().annotations.push_back({kBase + 900, text, 20.0f, kBase + 900});
        return series;
    }

    ScopedEnglishWords words_;
};

// Writes one font block of the display settings: the height at its start, the weight 28 bytes in,
// and the face name at the face-name offset within the given width.
void SetFont(DisplaySettings& d, size_t block, const char* face, int32_t height, int32_t weight)
{
    d.SetI32(block, height);
    d.SetI32(block + 28, weight);
    d.SetText(block + DisplaySettings::kFontFaceName, DisplaySettings::kFontFaceWidth, face);
}

}  // namespace

TEST_F(PaneGraphWndTest, BuiltFromTheDisplaySettings)
{
    PaneSettings settings;
    // Option bits 0x02 turn the status read-out on and leave grid lines and align zoom off.
    settings.display.SetU8(DisplaySettings::kOptionBits, 0x02);
    settings.display.SetU8(DisplaySettings::kHideFlagged, 1);
    settings.display.SetU8(DisplaySettings::kScaleFonts, 1);
    // The second font block becomes the axis font and the first block the text font; weight 700
    // shows as bold.
    SetFont(settings.display, DisplaySettings::kSecondFont, "DejaVu Sans", 12, 700);
    SetFont(settings.display, DisplaySettings::kFirstFont, "Liberation Serif", 16, 0);
    settings.options.SetU8(GraphOptions::kSlotColours, 13);
    settings.options.SetU8(GraphOptions::kGridColour, 8);
    CPaneGraphWnd wnd(nullptr, settings);
    EXPECT_TRUE(wnd.StatusReadout());
    EXPECT_TRUE(wnd.Presentation().HidesPoints());
    EXPECT_EQ(wnd.Fonts().Axis().family(), "DejaVu Sans");
    EXPECT_TRUE(wnd.Fonts().Axis().bold());
    EXPECT_EQ(wnd.Fonts().Text().family(), "Liberation Serif");
    EXPECT_EQ(wnd.Plot().StyleOf(0).colour, 13);
    EXPECT_EQ(wnd.Style().gridColour, 8);
    // SetScaleFonts answers true here and false in the test that clears the scale-fonts byte,
    // which is how the test sees that the byte was taken.
    EXPECT_TRUE(wnd.FontSettings().SetScaleFonts(false, false)) << "scale fonts from byte 480";
    // The x-axis mode and graph type were left unset and come out as mode 0 and a line graph.
    EXPECT_EQ(wnd.Plot().xAxisMode, 0);
    EXPECT_EQ(wnd.Plot().GraphType(), graphLine);

    // PaneGraphSetup reads the same bytes into a setup: with 0x02, grid lines and align zoom are
    // off while snapping, the cursor line and status shading are on.
    const GraphWndSetup setup = PaneGraphSetup(settings.display);
    EXPECT_FALSE(setup.gridLines);
    EXPECT_FALSE(setup.alignZoom);
    EXPECT_TRUE(setup.snapToSamples);
    EXPECT_TRUE(setup.cursorLine);
    EXPECT_TRUE(setup.shadeStatusRuns);
    // 0x05 turns grid lines and align zoom on and drops the read-out bit; snapping and the
    // zero-including Y range follow their own bytes.
    settings.display.SetU8(DisplaySettings::kOptionBits, 0x05);
    settings.display.SetU8(DisplaySettings::kSnapToSamples, 0);
    settings.display.SetU8(DisplaySettings::kYRangeIncludesZero, 1);
    const GraphWndSetup other = PaneGraphSetup(settings.display);
    EXPECT_TRUE(other.gridLines);
    EXPECT_TRUE(other.alignZoom);
    EXPECT_FALSE(other.snapToSamples);
    EXPECT_TRUE(other.yRangeIncludesZero);
    // Built from these settings, the window has no status read-out.
    CPaneGraphWnd quiet(nullptr, settings);
    EXPECT_FALSE(quiet.StatusReadout());
}

TEST_F(PaneGraphWndTest, MenuWordsNameTheTwentyOneItems)
{
    // The popup texts come from the word table, and the window's menu must hold the same list of
    // items.
    const PopupTexts texts = PanePopupTexts(words_.Table());
    EXPECT_EQ(CPaneGraphWnd(nullptr, PaneSettings{}, Links()).Interaction().GetPopupTexts(), texts);
    EXPECT_EQ(texts.front(), "&Zoom");
    EXPECT_EQ(texts[11], "3D &Ribbon");
    EXPECT_EQ(texts[15], "&Cursor Position");
    EXPECT_EQ(texts.back(), "3&D Filled Line");
    // Every item must resolve to a real word rather than the five-star string.
    for (const std::string& text : texts) EXPECT_NE(text, "*****");
}

TEST_F(PaneGraphWndTest, WithoutAViewNothingIsReported)
{
    // With no owner, each call below that would report to a view must still go through.
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    wnd.resize(500, 300);
    int slot = -1;
    wnd.InstallSeries(ChannelSeries(50, 20, 2, "Flow", "l/s"), slot);
    wnd.InstallSeries(ChannelSeries(50, 30, 1, "Pressure", "m"), slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    wnd.SetActiveSeries(0);
    wnd.OnCursorTime(kBase + 9000);
    wnd.OnCursorValue(0, 1.0f, "%.1f", true, nullptr, 3);
    wnd.OnTextToolClick(kBase, 1.0f);
    wnd.OnAddText(kBase);
    wnd.OnEditText();
    // SetActiveSeries(0) still takes effect without a view.
    EXPECT_EQ(wnd.Plot().ActiveSlot(), 0);
}

TEST_F(PaneGraphWndTest, ReportsToItsView)
{
    RecordingOwner owner;
    PaneSettings settings;
    // The read-out is on, so cursor times also send status values.
    settings.display.SetU8(DisplaySettings::kOptionBits, 0x02);
    CPaneGraphWnd wnd(&owner, settings);
    wnd.resize(500, 300);
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(96, 20, 2, "Flow", "l/s");
    flow->MeterReadings().push_back({kBase + 900, 100.0});
    wnd.InstallSeries(flow, slot);
    wnd.InstallSeries(ChannelSeries(96, 30, 1, "Pressure", "m"), slot);
    wnd.RescaleAxes();

    const int before = owner.statusShown;
    // Each paint asks the owner to show the status values once.
    wnd.RepaintNow();
    EXPECT_EQ(owner.statusShown, before + 1) << "after every paint";

    owner.refreshed.clear();
    // Slot 1 is already active as the last series installed, so no refresh is asked; moving to
    // slot 0 asks for one, not forced.
    wnd.SetActiveSeries(1);
    EXPECT_TRUE(owner.refreshed.empty()) << "already active";
    wnd.SetActiveSeries(0);
    EXPECT_EQ(owner.refreshed, (std::vector<std::pair<int, bool>>{{0, false}}));

    // Two calls at one time give two samples but only one status value, with code 0 because the
    // read-out is on.
    wnd.OnCursorTime(kBase + 900 * 5);
    wnd.OnCursorTime(kBase + 900 * 5);
    EXPECT_EQ(owner.samples.size(), 2u);
    ASSERT_EQ(owner.statusValues.size(), 1u);
    EXPECT_EQ(owner.statusValues[0].second, 0);

    // The cursor value reaches the owner unchanged, keyed by its slot.
    wnd.OnCursorValue(1, 4.5f, "%.1f", true, &flow->Values(), 7);
    EXPECT_EQ(owner.cursorValues, (std::vector<std::pair<int, float>>{{1, 4.5f}}));
}

TEST_F(PaneGraphWndTest, TextCommandsAndTheProfileGoToTheShell)
{
    RecordingShell shell;
    RecordingProfile profile;
    // The links carry the shell and the profile export.
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, {&shell, &profile});
    wnd.resize(500, 300);
    // Without an active series, a text tool click sends nothing to the shell.
    wnd.OnTextToolClick(kBase, 2.0f);
    EXPECT_TRUE(shell.added.empty()) << "no active series";
    int slot = -1;
    wnd.InstallSeries(ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    wnd.RescaleAxes();
    wnd.OnTextToolClick(kBase + 900, 2.5f);
    wnd.OnAddText(kBase + 1800);
    // The click passes its time and value; OnAddText passes its time with the value -1.
    EXPECT_EQ(shell.added, (std::vector<std::pair<int32_t, float>>{{kBase + 900, 2.5f}, {kBase + 1800, -1.0f}}));
    wnd.OnEditText();
    wnd.OnDeleteText();
    EXPECT_TRUE(shell.edits.empty() && shell.deletes.empty()) << "no text was hit";

    // Two texts are added to the active series at samples 10 and 40, and each call returns 0.
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("first", kBase + 900 * 10, 20, -1), 0);
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("second", kBase + 900 * 40, 20, -1), 0);
    wnd.RepaintNow();
    // Text rectangles are counted from 0 while HitText answers positions counted from 1, so the
    // second rectangle is position 2.
    const GraphRect hit = wnd.Texts().TextRects(slot).at(1);
    ASSERT_EQ(wnd.Texts().HitText((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2), 2);
    wnd.OnEditText();
    wnd.OnDeleteText();
    const std::vector<std::pair<CGraphWnd*, int>> second{{&wnd, 2}};
    // Edit and delete of the hit text go to the shell with the window and the position; the window
    // itself deletes nothing.
    EXPECT_EQ(shell.edits, second);
    EXPECT_EQ(shell.deletes, second);
    EXPECT_EQ(wnd.Plot().GetSeriesValues(-1)->annotations.size(), 2u) << "the shell asks and deletes";
    EXPECT_FALSE(wnd.HandlesTextDialogs());
    // HandlesTextDialogs passes on the shell's own answer.
    shell.dialogs = true;
    EXPECT_TRUE(wnd.HandlesTextDialogs());

    const size_t written = profile.profiles.size();
    // With a profile export linked, each paint writes one profile of the active series at the
    // visible start.
    wnd.RepaintNow();
    ASSERT_EQ(profile.profiles.size(), written + 1);
    EXPECT_EQ(profile.profiles.back(), (std::pair<std::string, int32_t>{"Flow", wnd.Plot().extent.visibleStart}));

    // With a shell but no profile export, painting writes no profile.
    CPaneGraphWnd withoutProfile(nullptr, PaneSettings{}, {&shell});
    withoutProfile.resize(500, 300);
    slot = -1;
    withoutProfile.InstallSeries(ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    withoutProfile.RescaleAxes();
    withoutProfile.RepaintNow();
    EXPECT_EQ(profile.profiles.size(), written + 1) << "not in the profile mode";
}

TEST_F(PaneGraphWndTest, WithoutAShellDeleteTextDeletesTheTextHit)
{
    // Without a shell, the delete acts in the window itself.
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    wnd.resize(500, 300);
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(96, 20, 2, "Flow", "l/s");
    wnd.InstallSeries(series, slot);
    wnd.RescaleAxes();
    ASSERT_EQ(wnd.Annotations().AddTextAnnotation("gone", kBase + 900 * 10, 20, -1), 0);
    // The flag is cleared after the add, so that the delete is what sets it again.
    series->Channel().annotationsModified = 0;
    wnd.RepaintNow();
    const GraphRect hit = wnd.Texts().TextRects(slot).at(0);
    ASSERT_EQ(wnd.Texts().HitText((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2), 1);
    // Removes the hit text and marks the annotations as changed.
    wnd.OnDeleteText();
    EXPECT_TRUE(series->Values().annotations.empty());
    EXPECT_EQ(series->Channel().annotationsModified, 1);
}

TEST_F(PaneGraphWndTest, ADraggedTextIsOfferedForSavingAndWritten)
{
    TempDir dir;
    ScriptedPrompts prompts;
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, Links(&prompts));
    wnd.resize(600, 400);
    // The window is shown and exposed so that the mouse events reach it.
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(96, 20, 2, "Flow", "l/s");
    series->Channel().dataPath = dir / "A0001001.01D";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Values().annotations.push_back({kBase + 900 * 30, "valve shut", 20.0f, kBase + 900 * 30});
    wnd.InstallSeries(series, slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(slot)) << "loaded texts are not changed";

    const GraphRect r = wnd.Texts().TextRects(slot).at(0);
    // Press on the text's centre, move 60 pixels right and release; the drag carries the text to a
    // later time.
    const QPoint from{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, to = from + QPoint(60, 0);
    QTest::mousePress(&wnd, Qt::LeftButton, {}, from);
    QTest::mouseMove(&wnd, to);
    QTest::mouseRelease(&wnd, Qt::LeftButton, {}, to);
    const int32_t moved = series->Values().annotations[0].textTime;
    ASSERT_GT(moved, kBase + 900 * 30);

    // A scripted yes answers the save question, which is asked exactly once.
    prompts.Answer(true);
    EXPECT_TRUE(wnd.SaveAnnotations(slot));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The texts of \"Flow\" have changed. Save them?");
    SeriesValues read;
    // The file found through the data path gives back the one text at its moved time, and the
    // change flags are cleared.
    ReadAnnotationFile(read, series->Channel().dataPath);
    ASSERT_EQ(read.annotations.size(), 1u);
    EXPECT_EQ(read.annotations[0].textTime, moved);
    EXPECT_FALSE(series->Channel().AnyModified());
}

// A save the user asked for that cannot be written says what and where, and the texts stay
// changed in the window, also when the series was to leave it; once the disk has room the
// same save goes through.
TEST_F(PaneGraphWndTest, AFailedSaveOfChangedTextsIsToldAndTheTextsStay)
{
    // A small disk holds the old annotation file and is then filled, so the new write runs out of
    // space; the test is skipped where the disk cannot be mounted.
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    const std::vector<uint8_t> oldTexts = RecordBytes().Record('G', 34, recordbytes::Text("Old title", 150)).Bytes();
    disk.WriteBytes("A0001001.01T", oldTexts);
    disk.Fill();
    ScriptedPrompts prompts;
    // Every question is answered yes by default.
    prompts.SetDefault(true);
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, Links(&prompts));
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = LoggerChannel(disk.path(), std::string(30, 'x'));
    series->Channel().annotationsModified = 1;
    wnd.InstallSeries(series, slot);

    // The save fails. Removing the series then asks again and fails again, so removal returns -1
    // and the series stays in its slot.
    EXPECT_FALSE(wnd.SaveAnnotations(slot));
    EXPECT_EQ(wnd.RemoveActiveSeries(), -1);
    EXPECT_EQ(wnd.Plot().GetSeries(slot), series.get());
    EXPECT_TRUE(series->Channel().AnyModified());
    // The old file is left unchanged byte for byte.
    EXPECT_EQ(disk.ReadBytes("A0001001.01T"), oldTexts);
    // Four prompts: for each of the two saves a question and then the error, and the first error
    // is checked here.
    ASSERT_EQ(prompts.asked.size(), 4u);
    EXPECT_EQ(prompts.asked[1].kind, "error");
    EXPECT_EQ(prompts.asked[1].caption, Word(1401));
    EXPECT_EQ(prompts.asked[1].text, "The changed texts of \"Reservoir inlet\" were not saved in " +
                                         disk / "A0001001.01T" +
                                         ": No space left on device. They stay in the graph, so that you can save "
                                         "them again.");

    // Removing the filler frees space, and the same save now writes the file with the series name.
    std::filesystem::remove(disk / "filler");
    EXPECT_TRUE(wnd.SaveAnnotations(slot));
    EXPECT_FALSE(series->Channel().AnyModified());
    SeriesValues read;
    ReadAnnotationFile(read, series->Channel().dataPath);
    EXPECT_EQ(read.name, "Reservoir inlet");
}

// A save over an annotation file that is damaged keeps the damaged file aside under a name of
// its own, byte for byte, and says so; the texts go into a new file at the name. A second
// damaged file takes the next free name.
TEST_F(PaneGraphWndTest, ASaveOverADamagedAnnotationFileKeepsItAsideAndSaysSo)
{
    TempDir dir;
    // Two G records are laid out by hand, then one bit of the middle byte is flipped so the file
    // reads as damaged.
    std::vector<uint8_t> damaged =
        RecordBytes()
            .Record('G', 25, Concat({{1}, F32Bytes(12.5f), recordbytes::Text("High", 30), {0}, {10, 0, 0, 0}, {1}}))
            .Record('G', 24, Concat({{0x10, 0x27, 0, 0}, recordbytes::Text("older note", 31), F32Bytes(3.0f),
                                     {0x10, 0x27, 0, 0}, {0xFF, 0xFF}}))
            .Bytes();
    damaged[damaged.size() / 2] ^= 0x20;
    ScriptedPrompts prompts;
    prompts.SetDefault(true);
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, Links(&prompts));
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = LoggerChannel(dir.path(), "valve shut");
    wnd.InstallSeries(series, slot);

    // The first pass keeps the damaged file as .damaged; the second pass finds that name taken and
    // uses .damaged-2.
    for (const char* keptAs : {"A0001001.01T.damaged", "A0001001.01T.damaged-2"}) {
        SCOPED_TRACE(keptAs);
        // The damaged file is put back at the name before each save.
        dir.WriteBytes("A0001001.01T", damaged);
        prompts.asked.clear();
        series->Channel().annotationsModified = 1;
        // The save succeeds and writes a new file with the series name and its one text.
        EXPECT_TRUE(wnd.SaveAnnotations(slot));
        EXPECT_EQ(dir.ReadBytes(keptAs), damaged);
        SeriesValues read;
        ReadAnnotationFile(read, series->Channel().dataPath);
        EXPECT_EQ(read.name, "Reservoir inlet");
        ASSERT_EQ(read.annotations.size(), 1u);
        EXPECT_EQ(read.annotations[0].text, "valve shut");
        // Two prompts: the save question, then an error-kind notice naming both paths.
        ASSERT_EQ(prompts.asked.size(), 2u);
        EXPECT_EQ(prompts.asked[1].kind, "error");
        EXPECT_EQ(prompts.asked[1].caption, Word(1401));
        EXPECT_EQ(prompts.asked[1].text, "The annotation file " + dir / "A0001001.01T" +
                                             " was damaged, so it is kept as " + dir / keptAs +
                                             " before the texts of \"Reservoir inlet\" are saved.");
    }
}

// A FIFO at the annotation file's name holds the save up for no moment: the texts stay changed,
// the FIFO stays as it stands, and the message says that it is not a regular file.
TEST_F(PaneGraphWndTest, ASaveOfChangedTextsOverAFifoIsToldAsNotARegularFile)
{
    TempDir dir;
    // A FIFO at the annotation file's name, watched to tell whether the save blocked on it.
    ASSERT_TRUE(MakeFifo(dir / "A0001001.01T"));
    FifoWatch watch({dir / "A0001001.01T"});
    ScriptedPrompts prompts;
    prompts.SetDefault(true);
    CPaneGraphWnd wnd(nullptr, PaneSettings{}, Links(&prompts));
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = LoggerChannel(dir.path(), "valve shut");
    series->Channel().annotationsModified = 1;
    wnd.InstallSeries(series, slot);

    EXPECT_FALSE(wnd.SaveAnnotations(slot));
    // WaitedOn must stay false: the save turns the FIFO down without waiting on it.
    EXPECT_FALSE(watch.WaitedOn()) << "the save waited on the FIFO";
    EXPECT_TRUE(series->Channel().AnyModified());
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].kind, "error");
    EXPECT_EQ(prompts.asked[1].text, "The changed texts of \"Reservoir inlet\" were not saved in " +
                                         dir / "A0001001.01T" +
                                         ": it is not a regular file. They stay in the graph, so that you can save "
                                         "them again.");
    // symlink_status reads the entry itself, so this confirms that the FIFO is still there and was
    // not replaced.
    EXPECT_EQ(std::filesystem::symlink_status(dir / "A0001001.01T").type(), std::filesystem::file_type::fifo);
}

// The question names the graph asked about, and its window comes to the front before each
// question, the "no file" one too; nothing changed asks nothing and brings nothing forward.
TEST_F(PaneGraphWndTest, ChangedTextsAreConfirmedByTheUserWithTheirGraphInFront)
{
    ScriptedPrompts prompts;
    RecordingOwner owner;
    // The owner records the prompt count each time the window is brought to the front.
    owner.prompts = &prompts;
    CPaneGraphWnd wnd(&owner, PaneSettings{}, Links(&prompts));
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(10, 20, 2, "Flow", "l/s");
    series->Values().name = "Reservoir inlet";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Channel().dataPath = "/data/R1234567/A0001001.01D";
    wnd.InstallSeries(series, slot);
    // With no flag set there is no question and no BringToFront.
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(slot));
    EXPECT_TRUE(prompts.asked.empty()) << "nothing changed, nothing asked";
    EXPECT_TRUE(owner.frontAfterPrompts.empty());
    // A changed title is enough for the question; the scripted yes makes the confirmation return
    // true and the no makes it return false.
    series->Channel().titleModified = 1;
    prompts.Answer(true);
    prompts.Answer(false);
    EXPECT_TRUE(wnd.ConfirmSaveAnnotations(slot));
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(slot));
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].kind, "yesno");
    EXPECT_EQ(prompts.asked[0].text, "The texts of \"Reservoir inlet\" have changed. Save them?");
    EXPECT_EQ(prompts.asked[0].caption, Word(1401));

    // A series made by a tool has no data file. The save with its second argument true asks an
    // OK/Cancel question, and the false answer makes it return false.
    series->Channel().origin = SeriesOrigin::madeByTool;
    prompts.Answer(false);
    EXPECT_FALSE(wnd.SaveAnnotations(slot, true));
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[2].kind, "okcancel");
    // The counts 0, 1 and 2 mean the window came forward before each of the three questions.
    EXPECT_EQ(owner.frontAfterPrompts, (std::vector<size_t>{0, 1, 2})) << "in front before each question";
}

TEST_F(PaneGraphWndTest, SlotIconsAndTableView)
{
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(10, 20, 2, "Flow", "l/s");
    wnd.InstallSeries(ChannelSeries(10, 30, 1, "Pressure", "m"), slot);
    wnd.InstallSeries(flow, slot);
    // A watched file list on the flow series changes its icon: 118 plus while the list is active,
    // 85 plus once it is not.
    flow->SetWatchedFiles(std::make_unique<CWatchedFileList>());
    CWatchedFileList& files = *flow->WatchedFiles();
    files.SetActive(true);
    // Slot 0 holds pressure and answers 85 + 3; slot 1 holds the flow series.
    EXPECT_EQ(wnd.GetSlotIconIndex(0), 85 + 3);
    EXPECT_EQ(wnd.GetSlotIconIndex(1), 118 + 5);
    files.SetActive(false);
    EXPECT_EQ(wnd.GetSlotIconIndex(1), 85 + 5);

    // The table window's view of the same slots.
    const ITableGraphWindow& table = wnd.TableWindow();
    // The flow series, installed last, is the active slot and leads the slot order; slot -1 gives
    // null.
    EXPECT_EQ(table.ActiveSlot(), 1);
    EXPECT_EQ(table.SlotOrder(), (std::vector<int>{1, 0}));
    EXPECT_EQ(table.SlotSeries(1), flow.get());
    EXPECT_EQ(table.SlotSeries(-1), nullptr);
    // The table's icon for slot 0 is the same 88 as GetSlotIconIndex(0), and it reports eight
    // slots.
    EXPECT_EQ(table.SlotIcon(0), 88);
    EXPECT_EQ(table.SlotUnitsText(1), "l/s");
    EXPECT_EQ(table.SlotCount(), 8);
}

TEST_F(PaneGraphWndTest, RawValuesOnlyWhenTheTablesShowThem)
{
    PaneSettings settings;
    ChannelSetup channel;
    channel.rawI16 = {5, 6};
    channel.rawCount = 2;
    int32_t value = 0;
    // Raw value mode 0 is the default, so no value is reported. Mode 1 reads the 16-bit raw value
    // at index 1, which is 6, and index 2 equals the raw count and gives none.
    EXPECT_FALSE(CPaneGraphWnd(nullptr, settings).GetRawSampleValue(channel, 1, value));
    settings.display.SetU8(DisplaySettings::kRawValueMode, 1);
    EXPECT_TRUE(CPaneGraphWnd(nullptr, settings).GetRawSampleValue(channel, 1, value));
    EXPECT_EQ(value, 6);
    EXPECT_FALSE(CPaneGraphWnd(nullptr, settings).GetRawSampleValue(channel, 2, value)) << "at the raw count";
}

TEST_F(PaneGraphWndTest, ReprocessingSetsTheActiveAxisRange)
{
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(4, 20, 2, "Flow", "l/s");
    // Eight raw values at 450 s. Reprocessing to 900 s sets the interval, and the active axis's
    // full range follows the series' new minimum and maximum.
    series->Channel().rawI16 = {10, 20, 30, 40, 50, 60, 70, 80};
    series->Channel().rawCount = 8;
    series->Channel().rawInterval = 450;
    wnd.InstallSeries(series, slot);
    wnd.ReprocessSeries(series->Values(), series->Channel(), true, 900, false, 0, 0);
    EXPECT_EQ(series->Values().interval, 900);
    EXPECT_EQ(wnd.Plot().GetSeriesAxis(-1)->fullMinimum, series->Values().minimum);
    EXPECT_EQ(wnd.Plot().GetSeriesAxis(-1)->fullMaximum, series->Values().maximum);
    series->Channel().decimationOn = 1;
    series->Channel().decimationFactor = 4;
    // With decimation by 4 the expected values are the raw values summed in fours: 10+20+30+40 =
    // 100 and 50+60+70+80 = 260, and the axis maximum follows the larger.
    wnd.AverageByFactor(series->Values(), series->Channel(), true);
    EXPECT_EQ(series->Values().values, (std::vector<float>{100, 260}));
    EXPECT_EQ(wnd.Plot().GetSeriesAxis(-1)->fullMaximum, 260.0f);
}

namespace {

// Copies a raw byte range into a vector.
std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

// A header laid out by hand: site code, interval, C/1, 6/128, C/2 and a comment.
std::vector<uint8_t> HeaderBytes(const ChannelConfig& config, const UnitCategoryRecord& category,
                                 const DisplayRecord& display)
{
    // The records are in file order, and the C/1, 6/128 and C/2 payloads are the raw bytes of
    // config, category and display, so one call gives the expected header for any settings.
    return RecordBytes()
        .Record('A', 18, {'0', '0', '0', '1', '0', '0', '1', 0})
        .Record('A', 31, {0, 15, 0})
        .Record('C', 1, Bytes(config.data(), config.size()))
        .Record(6, 128, Bytes(category.data(), category.size()))
        .Record('C', 2, Bytes(display.data(), display.size()))
        .Record(4, 0, {'m', 'a', 'i', 'n', 's', 0})
        .Bytes();
}

}  // namespace

TEST_F(PaneGraphWndTest, TransducerSettingsChangeTheSeriesAndWriteTheHeaderWhenAsked)
{
    TempDir dir;
    ChannelConfig oldConfig;
    // The old header holds a default channel record with factor 1 and a Flow category with code 2.
    SetChannelRecordDefaults(oldConfig, 0);
    oldConfig.SetF32(ChannelConfig::Factor::kFactor, 1.0f);
    UnitCategoryRecord oldCategory;
    oldCategory.SetName("Flow");
    oldCategory.SetCode(2);
    DisplayRecord oldDisplay;
    const std::vector<uint8_t> original = HeaderBytes(oldConfig, oldCategory, oldDisplay);
    dir.WriteBytes("A0001001.01H", original);

    ChannelConfig config = oldConfig;
    // The new settings: factor 10, a channel text, a renamed category, and alarms 0 and 2 on at
    // levels 7.5 and 1.5.
    config.SetF32(ChannelConfig::Factor::kFactor, 10.0f);
    config.SetChannelText("Inlet main");
    UnitCategoryRecord category;
    category.SetName("Flow rate");
    category.SetCode(2);
    DisplayRecord display;
    display.SetU8(ChannelSetup::kAlarmOn, 1);
    display.SetU8(ChannelSetup::kAlarmOn + 2, 1);
    display.SetF32(ChannelSetup::kAlarmLevels, 7.5f);
    display.SetF32(ChannelSetup::kAlarmLevels + 8, 1.5f);

    // Runs once with alarm lines allowed and once with them switched off in the display settings.
    for (int alarmsOff : {0, 1}) {
        dir.WriteBytes("A0001001.01H", original);
        PaneSettings settings;
        settings.display.SetU8(DisplaySettings::kAlarmLinesOff, uint8_t(alarmsOff));
        RecordingOwner owner;
        CPaneGraphWnd wnd(&owner, settings, Links());
        // Nothing is installed yet, so there is nothing to apply the settings to.
        EXPECT_FALSE(wnd.ApplyTransducerSettings(config, category, display, false)) << "no active series";
        int slot = -1;
        std::shared_ptr<CGraphSeries> series = ChannelSeries(4, 20, 2, "Flow", "l/s");
        ChannelSetup& c = series->Channel();
        c.config = oldConfig;
        c.dataPath = dir / "A0001001.01D";
        c.rawI16 = {1, 2, 3, 4};
        c.rawCount = 4;
        c.rawInterval = 900;
        wnd.InstallSeries(series, slot);

        // Applied without write-back, the header bytes stay as they were.
        EXPECT_TRUE(wnd.ApplyTransducerSettings(config, category, display, false));
        EXPECT_EQ(dir.ReadBytes("A0001001.01H"), original) << "write back 0 leaves the header";
        ASSERT_EQ(series->Values().count, 4);
        // Raw values 1 to 4 times the new factor 10 give 10, 20, 30 and 40.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(series->Values().values[size_t(i)], 10.0f * float(i + 1));
        EXPECT_EQ(c.category.Name(), "Flow rate");
        // The channel text becomes title part 3.
        EXPECT_EQ(series->Titles().parts[3], "Inlet main");
        const auto& lines = series->Values().limitLines;
        EXPECT_EQ(lines[3].value, 7.5f);
        EXPECT_EQ(lines[5].value, 1.5f);
        EXPECT_EQ(lines[3].on, alarmsOff ? 0 : 1);
        EXPECT_EQ(lines[5].on, alarmsOff ? 0 : 1);
        EXPECT_EQ(lines[4].on, 0);
        EXPECT_EQ(lines[6].label, Word(1059));
        EXPECT_FALSE(owner.refreshed.empty()) << "the tables follow";

        // With write-back, the header is rewritten to the bytes laid out from the new settings.
        EXPECT_TRUE(wnd.ApplyTransducerSettings(config, category, display, true));
        EXPECT_EQ(dir.ReadBytes("A0001001.01H"), HeaderBytes(config, category, display));
    }
}

TEST_F(PaneGraphWndTest, WriteBackWithoutAHeaderFileCreatesNone)
{
    TempDir dir;
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(4, 20, 2, "Flow", "l/s");
    series->Channel().dataPath = dir / "A0001001.01D";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    wnd.InstallSeries(series, slot);
    // Write-back needs an existing header file; with none the call fails and the folder stays
    // empty.
    EXPECT_FALSE(wnd.ApplyTransducerSettings(series->Channel().config, series->Channel().category,
                                             series->Channel().display, true));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PaneGraphWndTest, ScreenshotOfTwoSeriesWithLegends)
{
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    wnd.resize(800, 480);
    wnd.show();
    int slot = -1;
    std::shared_ptr<CGraphSeries> pressure = ChannelSeries(192, 40, 1, "Pressure", "m");
    pressure->Values().name = "R1001001 : Pressure";
    // The pressure values are replaced by a cosine wave so the two curves differ in shape.
    for (int i = 0; i < 192; ++i) pressure->Values().values[size_t(i)] = 40.0f + 15.0f * float(std::cos(i / 20.0));
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(192, 20, 2, "Flow", "l/s");
    flow->Values().name = "R1001001 : Flow";
    flow->Channel().config.SetU8(ChannelConfig::Factor::kSignOption, 1);
    wnd.InstallSeries(pressure, slot);
    wnd.InstallSeries(flow, slot);
    wnd.RescaleAxes();
    wnd.Redraw(redrawAll);
    const QImage image = wnd.BackingImage();
    const GraphRect& legend = wnd.Plot().layout.legend;
    // The legend area, taken one row taller, must show more than 20 pixels in each series' colour.
    const QImage legendArea = image.copy(legend.left, legend.top, legend.Width(), legend.Height() + 1);
    EXPECT_GT(CountColour(legendArea, GetPaletteRgb(wnd.Plot().StyleOf(0).colour)), 20) << "pressure's legend row";
    EXPECT_GT(CountColour(legendArea, GetPaletteRgb(wnd.Plot().StyleOf(1).colour)), 20) << "flow's legend row";
    // The picture is saved only when TARNEL_SCREENSHOTS names a folder.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) wnd.grab().save(QString(folder) + "/pane-graph.png");
}

namespace {

// Turns a cursor's picture into ARGB32 so that it compares with PaneCursorImage.
QImage CursorImage(const QCursor& cursor) { return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }

QImage PaneCursorImage(ModeCursor cursor)
{
    return PaneCursorPixmap(cursor).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST_F(PaneGraphWndTest, CursorPicturesPointWithTheirHotSpotAndDiffer)
{
    // The seven mode cursors, each tested in turn below.
    const ModeCursor all[] = {ModeCursor::zoomXYArmed,   ModeCursor::zoomXYDragging, ModeCursor::zoomXArmed,
                              ModeCursor::zoomXDragging, ModeCursor::zoomYArmed,     ModeCursor::zoomYDragging,
                              ModeCursor::textTool};
    // Every picture on a half-white, half-grey strip, four times enlarged.
    QImage strip(kPaneCursorSize * 7, kPaneCursorSize * 2, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    // The lower half is grey so that the white parts of each cursor stand out.
    for (int y = kPaneCursorSize; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) strip.setPixel(x, y, qRgb(96, 96, 96));
    QPainter painter(&strip);
    for (size_t i = 0; i < std::size(all); ++i) {
        SCOPED_TRACE(int(i));
        const QImage image = PaneCursorImage(all[i]);
        ASSERT_EQ(image.size(), QSize(kPaneCursorSize, kPaneCursorSize));
        const QPoint hot = PaneCursorHotSpot(all[i]);
        // The hot spot must fall on an opaque pixel, and the corner (0, 0) must be transparent.
        EXPECT_EQ(qAlpha(image.pixel(hot)), 255) << "the hot spot lies on the picture";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a transparent ground";
        // No two pictures may be alike.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(image, PaneCursorImage(all[j])) << int(j);
        painter.drawImage(int(i) * kPaneCursorSize, 0, image);
        painter.drawImage(int(i) * kPaneCursorSize, kPaneCursorSize, image);
    }
    painter.end();
    // The lens is white inside with a black rim; a beam is black at its hot spot.
    const QImage lens = PaneCursorImage(ModeCursor::zoomXYArmed);
    // Sample pixels of the armed XY lens: white at (12, 6) and black at (12, 4).
    EXPECT_EQ(lens.pixel(12, 6), qRgb(255, 255, 255) | 0xFF000000u);
    EXPECT_EQ(lens.pixel(12, 4), qRgb(0, 0, 0) | 0xFF000000u);
    EXPECT_EQ(PaneCursorImage(ModeCursor::textTool).pixel(PaneCursorHotSpot(ModeCursor::textTool)), 0xFF000000u);
    // The strip is saved four times enlarged, only when the folder is named.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS"))
        strip.scaled(strip.size() * 4).save(QString(folder) + "/pane-cursors.png");
}

TEST_F(PaneGraphWndTest, EachMouseModeShowsItsOwnCursor)
{
    // Each zoom command paired with the cursor expected while armed and while dragging.
    struct Case {
        int command;
        ModeCursor armed;
        ModeCursor dragging;
    } cases[] = {
        {commandZoomXY, ModeCursor::zoomXYArmed, ModeCursor::zoomXYDragging},
        {commandZoomX, ModeCursor::zoomXArmed, ModeCursor::zoomXDragging},
        {commandZoomY, ModeCursor::zoomYArmed, ModeCursor::zoomYDragging},
    };
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    wnd.resize(600, 400);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    int slot = -1;
    wnd.InstallSeries(ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    const GraphRect& p = wnd.Plot().layout.plot;
    const QPoint centre{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
    auto expectCursor = [&](ModeCursor expected) {
        SCOPED_TRACE(int(expected));
        // The cursor must be a bitmap with the hot spot and picture of the expected mode.
        EXPECT_EQ(wnd.cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(wnd.cursor().hotSpot(), PaneCursorHotSpot(expected));
        EXPECT_EQ(CursorImage(wnd.cursor()), PaneCursorImage(expected));

    };
    // A move without buttons to where the pointer already is sends nothing: each step moves.
    QPoint at = centre;
    // Moves one step from the last position, since a move to the same point sends no event.
    auto moveBy = [&](QPoint by) { QTest::mouseMove(&wnd, at += by); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // ZoomFull undoes the zoom left by the previous case.
        wnd.Zoom().ZoomFull();
        wnd.Interaction().OnZoomCommand(c.command);
        moveBy({4, 0});
        expectCursor(c.armed);
        QTest::mousePress(&wnd, Qt::LeftButton, {}, at);
        expectCursor(c.dragging);
        moveBy({60, 40});
        expectCursor(c.dragging);
        // After release the cursor goes back to the armed picture.
        QTest::mouseRelease(&wnd, Qt::LeftButton, {}, at);
        expectCursor(c.armed);  // the zoom stays armed
        // Cancel clears the mode, so the next move shows the arrow.
        wnd.Interaction().Cancel();
        moveBy({-50, -30});
        EXPECT_EQ(wnd.cursor().shape(), Qt::ArrowCursor) << "no mode, the arrow";
    }
    wnd.Interaction().MouseModes().SetMode(mouseTextTool);
    moveBy({4, 0});
    expectCursor(ModeCursor::textTool);
    // Near the window's corner, outside the plot, the text tool gives way to the arrow.
    QTest::mouseMove(&wnd, {2, 2});
    EXPECT_EQ(wnd.cursor().shape(), Qt::ArrowCursor) << "outside the plot";

    // Level 1 keeps its cross.
    wnd.hide();
    // A plain CGraphWnd, not a pane window, shows the cross cursor for a zoom.
    CGraphWnd plain;
    plain.resize(600, 400);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    plain.Slots().AddSeries(ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    plain.RescaleAxes();
    plain.RepaintNow();
    plain.Interaction().OnZoomCommand(commandZoomX);
    QTest::mouseMove(&plain, centre);
    EXPECT_EQ(plain.cursor().shape(), Qt::CrossCursor);
}

TEST_F(PaneGraphWndTest, ApplyDisplaySettingsTakesEverySettingAgain)
{
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    wnd.resize(600, 400);
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(96, 20, 2, "Flow", "l/s");
    std::shared_ptr<CGraphSeries> pressure = ChannelSeries(96, 30, 1, "Pressure", "m");
    wnd.InstallSeries(flow, slot);
    wnd.InstallSeries(pressure, slot);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    // Default settings start with the read-out off, so the change below can be seen.
    ASSERT_FALSE(wnd.StatusReadout());

    PaneSettings settings;
    DisplaySettings& d = settings.display;
    d.SetU8(DisplaySettings::kOptionBits, 0x02);  // status read-out; grid and align zoom off
    d.SetU8(DisplaySettings::kCursorLine, 0);
    d.SetU8(DisplaySettings::kSnapToSamples, 0);
    d.SetU8(DisplaySettings::kYRangeIncludesZero, 1);
    d.SetU8(DisplaySettings::kShadeFlagged, 0);
    d.SetU8(DisplaySettings::kHideFlagged, 1);
    d.SetU8(DisplaySettings::kScaleFonts, 0);
    SetFont(d, DisplaySettings::kFirstFont, "Liberation Serif", 16, 0);
    SetFont(d, DisplaySettings::kSecondFont, "DejaVu Sans", 12, 700);
    settings.options.SetU8(GraphOptions::kSlotColours, 13);
    // The series factor and time zone label must reach every installed series.
    settings.series.seriesFactor = 2.5f;
    settings.series.timeZoneLabel = "GMT";
    settings.dateOrder = 1;
    // The new settings are applied to a window that already holds two series.
    wnd.ApplyDisplaySettings(settings);

    EXPECT_TRUE(wnd.StatusReadout());
    EXPECT_TRUE(wnd.Presentation().HidesPoints());
    EXPECT_EQ(wnd.Plot().StyleOf(0).colour, 13);
    // SetScaleFonts now answers false, in line with the scale-fonts byte set to 0.
    EXPECT_FALSE(wnd.FontSettings().SetScaleFonts(false, false)) << "scale fonts off";
    EXPECT_EQ(wnd.Fonts().Text().family(), "Liberation Serif");
    EXPECT_EQ(wnd.Fonts().Axis().family(), "DejaVu Sans");
    EXPECT_TRUE(wnd.Fonts().Axis().bold());
    for (const CGraphSeries* series : {flow.get(), pressure.get()}) {
        EXPECT_EQ(series->Values().sourceName, "GMT");
        EXPECT_EQ(series->Scaling().totalFactor, 2.5f);
    }
    EXPECT_FALSE(wnd.Options().snapToSamples);
    EXPECT_LE(wnd.Plot().GetSeriesAxis(-1)->fullMinimum, 0.0f) << "the Y range takes in zero";
    // The backing image and a fresh render show the same count of the new colour, which shows the
    // window was repainted.
    EXPECT_EQ(CountColour(wnd.BackingImage(), GetPaletteRgb(13)), CountColour(wnd.RenderImage(), GetPaletteRgb(13)))
        << "repainted with the new colour";
    EXPECT_GT(CountColour(wnd.BackingImage(), GetPaletteRgb(13)), 50);
}
