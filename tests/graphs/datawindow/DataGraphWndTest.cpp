// The data graph window: series of channels installed, drawn in their unit with legends
// from the channel, hidden flagged samples, the cursor's meter reading, annotation files
// when changed series leave, and the clipboard copy.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "datastore/channels/SampleStatus.h"
#include "datastore/settings/DisplaySettings.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "DataWindowTestSupport.h"
#include "graphs/window/plot/GraphStyle.h"
#include "graphs/window/plot/PlotOptions.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

using namespace datawindow_test;

namespace {

// Records what level 3 would pass on.
class RecordingEvents : public IDataGraphWndEvents {
public:
    // Each cursor sample time is kept in the order of the calls.
    void OnCursorSample(int32_t time) override { samples.push_back(time); }
    // Each status read-out is kept as its value and code.
    void ShowStatusValue(double value, int code) override { statusValues.push_back({value, code}); }
    std::vector<int32_t> samples;
    std::vector<std::pair<double, int>> statusValues;
};

// A window that hands its events to itself, so a test can read back what the window reported.
class RecordingWnd : public CDataGraphWnd, public RecordingEvents {
public:
    RecordingWnd() { SetDataEvents(this); }
};

class DataGraphWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test needs a running Qt application before any window is built.
        TestApp();
    }
};

}  // namespace

TEST_F(DataGraphWndTest, InstalledSeriesIsCountedAndDrawnInItsSlotColour)
{
    CDataGraphWnd wnd;
    wnd.resize(600, 400);
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(96, 20, 2, "Flow", "l/s");
    // InstallSeries returns 0 and reports slot 0 for the first series through its out parameter.
    EXPECT_EQ(wnd.InstallSeries(flow, slot), 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(flow.use_count(), 2) << "held by the window and here";
    // -1 asks for the active slot, here the one just installed; slot 1 is empty and gives null.
    EXPECT_EQ(wnd.GetChannelSetup(-1), &flow->Channel());
    EXPECT_EQ(wnd.GetChannelSetup(1), nullptr);
    wnd.RescaleAxes();
    wnd.RepaintNow();
    const GraphRect& plot = wnd.Plot().layout.plot;
    // The plot area less one column at each edge. After the rescale and repaint, more than half
    // its width in pixels must carry slot 0's palette colour.
    const QImage inside = wnd.BackingImage().copy(plot.left + 1, plot.top, plot.Width() - 2, plot.Height());
    EXPECT_GT(CountColour(inside, GetPaletteRgb(wnd.Plot().StyleOf(0).colour)), plot.Width() / 2);
}

TEST_F(DataGraphWndTest, ValuesShowInTheChannelUnit)
{
    CDataGraphWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(10, 20, 2, "Flow", "l/s");
    // A display value is the value times the factor plus the offset: 10 × 3.6 + 1 = 37, and the
    // reverse gives (37 − 1) / 3.6 = 10.
    flow->Channel().unitFactor = 3.6f;
    flow->Channel().unitOffset = 1.0f;
    wnd.InstallSeries(flow, slot);
    EXPECT_FLOAT_EQ(wnd.Presentation().ToDisplayValue(10.0f, slot), 37.0f);
    EXPECT_FLOAT_EQ(wnd.Presentation().FromDisplayValue(37.0f, slot), 10.0f);
    EXPECT_FLOAT_EQ(wnd.Presentation().ToDisplayValue(10.0f, 5), 10.0f) << "empty slot";
    EXPECT_EQ(wnd.Presentation().GetUnitsText(slot), "l/s");
    // With the unit name reset the inline units take over; a slot with no series has no units
    // text.
    flow->Channel().unitName.reset();
    flow->Channel().inlineUnits = "m3/h";
    EXPECT_EQ(wnd.Presentation().GetUnitsText(slot), "m3/h");
    EXPECT_EQ(wnd.Presentation().GetUnitsText(5), "");
}

TEST_F(DataGraphWndTest, RescaleSetsLegendsTitlesAndSecondAxisLabels)
{
    CDataGraphWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> pressure = ChannelSeries(10, 40, 1, "Pressure", "m");
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(10, 20, 2, "Flow", "l/s");
    flow->Channel().config.SetU8(ChannelConfig::Factor::kSignOption, 1);
    wnd.InstallSeries(pressure, slot);
    EXPECT_EQ(wnd.Presentation().SeriesLabel(slot), "Pressure - m") << "before the axes carry titles";
    wnd.InstallSeries(flow, slot);
    wnd.RescaleAxes();
    EXPECT_EQ(flow->Values().legend, "Flow - l/s (-ve to 0)");
    EXPECT_EQ(pressure->Values().legend, "Pressure - m");
    EXPECT_TRUE(wnd.Options().axisTitles);
    // Once the rescale turns axis titles on, the series label shrinks to the category name and a
    // colon, and the legend line joins that label to the series name.
    EXPECT_EQ(wnd.Presentation().SeriesLabel(slot), "Flow:");
    EXPECT_EQ(wnd.Presentation().SeriesLabel(6), "");
    EXPECT_EQ(wnd.Labels().LegendText(slot), "Flow:    Flow");

    // Two flows, both auto-scaled: one set of labels.
    CDataGraphWnd same;
    same.InstallSeries(ChannelSeries(10, 20, 2, "Flow", "l/s"), slot);
    same.InstallSeries(ChannelSeries(10, 30, 2, "Flow", "l/s"), slot);
    same.Options().SetSecondAxisLabels(true);
    same.RescaleAxes();
    same.resize(600, 400);
    same.RepaintNow();
    const QImage twoFlows = same.BackingImage();
    wnd.resize(600, 400);
    wnd.RepaintNow();
    // The second series' tick labels stand in its colour left of the plot only with labels on.
    auto labelsIn = [](CDataGraphWnd& w, int slotOf) {
        const GraphRect& p = w.Plot().layout.plot;
        return CountColour(w.BackingImage().copy(0, p.top, p.left - 2, p.Height()), GetPaletteRgb(w.Plot().StyleOf(slotOf).colour));
    };
    // Pressure and flow differ in category, so slot 0's labels appear; two auto-scaled flows give
    // none even with the option set.
    EXPECT_GT(labelsIn(wnd, 0), 0);
    EXPECT_EQ(labelsIn(same, 0), 0);
}

TEST_F(DataGraphWndTest, FlaggedSamplesHideOnlyWhenAsked)
{
    CDataGraphWnd wnd;
    wnd.resize(600, 400);
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(20, 20, 2, "Flow", "l/s");
    // Ten of the twenty samples are flagged bad, and they are drawn as points so that each hidden
    // sample removes pixels.
    series->Values().status.assign(20, 0);
    for (int i = 0; i < 10; ++i) series->Values().status[size_t(i)] = statusFlaggedBad;
    wnd.InstallSeries(series, slot);
    wnd.SetGraphType(graphPoints);
    wnd.RescaleAxes();
    const QRgb colour = GetPaletteRgb(wnd.Plot().StyleOf(0).colour);
    auto drawn = [&] {
        wnd.RepaintNow();
        const GraphRect& p = wnd.Plot().layout.plot;
        return CountColour(wnd.BackingImage().copy(p.left, p.top, p.Width(), p.Height()), colour);
    };
    EXPECT_FALSE(wnd.Presentation().HidesPoints());
    // The pixel count with nothing hidden, used as the base for the comparison below.
    const int all = drawn();
    wnd.SetHideFlaggedSamples(true);
    EXPECT_TRUE(wnd.Presentation().HidesPoints());
    // Sample 3 is flagged and hides while sample 12 does not; slot 4 has no series, so nothing
    // shows there.
    EXPECT_FALSE(wnd.Presentation().IsPointShown(series->Values(), slot, 3));
    EXPECT_TRUE(wnd.Presentation().IsPointShown(series->Values(), slot, 12));
    EXPECT_FALSE(wnd.Presentation().IsPointShown(series->Values(), 4, 12)) << "a slot without a series";
    const int half = drawn();
    EXPECT_GT(half, 0);
    // Hiding half the samples must leave some points but fewer than two thirds of the full count.
    EXPECT_LT(half, all * 2 / 3);
}

TEST_F(DataGraphWndTest, CursorTimeFollowsTheTableAlwaysAndTheStatusOncePerTime)
{
    RecordingWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> flow = ChannelSeries(96, 10, 2, "Flow", "l/s");
    flow->MeterReadings().push_back({kBase + 900 * 10, 5000.0});
    wnd.InstallSeries(flow, slot);
    const int32_t t = kBase + 900 * 20;
    // The same time is sent twice. Both calls reach OnCursorSample, but the status goes out only
    // once, as value 0 with code 2 while the read-out is off.
    wnd.OnCursorTime(t);
    wnd.OnCursorTime(t);
    EXPECT_EQ(wnd.samples, (std::vector<int32_t>{t, t}));
    ASSERT_EQ(wnd.statusValues.size(), 1u);
    EXPECT_EQ(wnd.statusValues[0], (std::pair<double, int>{0.0, 2})) << "read-out off";

    wnd.SetStatusReadout(true);
    // A new time with the read-out on sends code 0 and a value worked from the meter reading added
    // at sample 10.
    wnd.OnCursorTime(t + 900);
    ASSERT_EQ(wnd.statusValues.size(), 2u);
    EXPECT_EQ(wnd.statusValues[1].second, 0);
    EXPECT_GT(wnd.statusValues[1].first, 5.0) << "cubic metres past the reading";

    // A time past the series end still goes to the table but sends no status, which makes four
    // samples in all.
    wnd.OnCursorTime(flow->Values().end + 1);
    EXPECT_EQ(wnd.statusValues.size(), 2u) << "after the end of the series";
    EXPECT_EQ(wnd.samples.size(), 4u);

    RecordingWnd empty;
    // A window without series still reports the time, and reports nothing for the status.
    empty.OnCursorTime(t);
    EXPECT_EQ(empty.samples.size(), 1u);
    EXPECT_TRUE(empty.statusValues.empty());
}

TEST_F(DataGraphWndTest, PressureSeriesReportsNoReading)
{
    RecordingWnd wnd;
    // The read-out is on and a meter reading is present, yet a pressure series (category 1) gets
    // value 0 with code 2, the same as a flow series with the read-out off.
    wnd.SetStatusReadout(true);
    int slot = -1;
    std::shared_ptr<CGraphSeries> pressure = ChannelSeries(96, 40, 1, "Pressure", "m");
    pressure->MeterReadings().push_back({kBase + 900 * 10, 5000.0});
    wnd.InstallSeries(pressure, slot);
    wnd.OnCursorTime(kBase + 900 * 20);
    ASSERT_EQ(wnd.statusValues.size(), 1u);
    EXPECT_EQ(wnd.statusValues[0], (std::pair<double, int>{0.0, 2}));
}

TEST_F(DataGraphWndTest, ChangedTextsAreWrittenWhenTheSeriesLeaves)
{
    TempDir dir;
    // The annotation file sits beside the data file, with the D ending of its extension changed to
    // T.
    const std::string dataPath = dir.path() + "/A0001001.01D";
    const std::string annotationPath = dir.path() + "/A0001001.01T";
    CDataGraphWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> unchanged = ChannelSeries(10, 20, 2, "Flow", "l/s");
    unchanged->Channel().dataPath = dataPath;
    unchanged->Channel().origin = SeriesOrigin::loggerDataFile;
    wnd.InstallSeries(unchanged, slot);
    // Nothing changed: no confirmation is asked for the series, for the active slot -1 or for
    // empty slot 3, and removal returns 0 without writing a file.
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(slot));
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(-1));
    EXPECT_FALSE(wnd.ConfirmSaveAnnotations(3));
    EXPECT_EQ(wnd.RemoveActiveSeries(), 0);
    EXPECT_FALSE(std::filesystem::exists(annotationPath));

    std::shared_ptr<CGraphSeries> changed = ChannelSeries(10, 20, 2, "Flow", "l/s");
    changed->Channel().dataPath = dataPath;
    changed->Channel().origin = SeriesOrigin::loggerDataFile;
    changed->Values().annotations.push_back({kBase + 1800, "valve shut", 20.0f, kBase + 1800});
    changed->Channel().annotationsModified = 1;
    wnd.InstallSeries(changed, slot);
    EXPECT_TRUE(wnd.ConfirmSaveAnnotations(slot));
    // Changed texts with writing on close switched off leave no file when the series is removed.
    wnd.SetWriteAnnotationsOnClose(false);
    wnd.RemoveActiveSeries();
    EXPECT_FALSE(std::filesystem::exists(annotationPath)) << "writing switched off";

    // Each of the four change flags on its own is enough for removal to write the annotation file
    // and clear the flags.
    for (int flag = 0; flag < 4; ++flag) {
        std::shared_ptr<CGraphSeries> series = ChannelSeries(10, 20, 2, "Flow", "l/s");
        series->Channel().dataPath = dataPath;
        series->Channel().origin = SeriesOrigin::loggerDataFile;
        series->Values().annotations.push_back({kBase + 1800, "valve shut", 20.0f, kBase + 1800});
        int32_t* flags[] = {&series->Channel().titleModified, &series->Channel().limitsModified,
                            &series->Channel().zeroLineModified, &series->Channel().annotationsModified};
        *flags[flag] = 1;
        // Held here as by another window as well.
        CDataGraphWnd other;
        other.InstallSeries(series, slot);
        other.RemoveActiveSeries();
        EXPECT_TRUE(std::filesystem::exists(annotationPath)) << flag;
        EXPECT_FALSE(series->Channel().AnyModified()) << "written, so no longer changed";
        std::filesystem::remove(annotationPath);
        EXPECT_EQ(series.use_count(), 1) << "the window let go of it";
    }
}

TEST_F(DataGraphWndTest, SaveAnnotationsReportsAFailedWrite)
{
    CDataGraphWnd wnd;
    int slot = -1;
    std::shared_ptr<CGraphSeries> series = ChannelSeries(10, 20, 2, "Flow", "l/s");
    // A folder that does not exist makes the write fail, so SaveAnnotations returns false and the
    // change flag stays set.
    series->Channel().dataPath = "/nonexistent-folder/A0001001.01D";
    series->Channel().origin = SeriesOrigin::loggerDataFile;
    series->Values().annotations.push_back({kBase + 1800, "text", 20.0f, kBase + 1800});
    series->Channel().annotationsModified = 1;
    wnd.InstallSeries(series, slot);
    EXPECT_FALSE(wnd.SaveAnnotations(slot));
    EXPECT_TRUE(series->Channel().AnyModified()) << "still to be written";
    // With no flag set there is nothing to write, which counts as success.
    series->Channel().annotationsModified = 0;
    EXPECT_TRUE(wnd.SaveAnnotations(slot)) << "nothing to write";
}

TEST_F(DataGraphWndTest, ClipboardHoldsTheRepaintedGraphPixelForPixel)
{
    CDataGraphWnd wnd;
    wnd.resize(640, 420);
    int slot = -1;
    wnd.InstallSeries(ChannelSeries(96, 40, 1, "Pressure", "m"), slot);
    wnd.InstallSeries(ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    wnd.RescaleAxes();
    // A full redraw comes before the copy, so the backing image is the picture the clipboard must
    // match.
    wnd.Redraw(redrawAll);
    const QImage repainted = wnd.BackingImage().copy();
    ASSERT_TRUE(wnd.CopyToClipboard());
    // Read back as RGB32 so the pixels compare with the backing image.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), repainted.size());
    EXPECT_EQ(copied, repainted);
    EXPECT_FALSE(wnd.isVisible()) << "copied without being on screen";


    // On screen, with the cursor line drawn: the copy leaves the line out.
    wnd.show();
    const GraphRect plot = wnd.Plot().layout.plot;
    // Moving the pointer to the plot centre draws the cursor line into the backing image.
    QTest::mouseMove(&wnd, QPoint((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2));
    EXPECT_NE(wnd.BackingImage(), repainted) << "the cursor line shows";
    ASSERT_TRUE(wnd.CopyToClipboard());
    // The copy still equals the image taken before the line was drawn.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), repainted);

    CDataGraphWnd empty;
    // A window of no size has nothing to copy, so CopyToClipboard reports failure.
    empty.resize(0, 0);
    EXPECT_FALSE(empty.CopyToClipboard());
}

TEST_F(DataGraphWndTest, GraphOptionsReachTheStyle)
{
    CDataGraphWnd wnd;
    GraphOptions options;
    // Starting from reset options, only slot 1's colour and the background colour are changed.
    ResetGraphOptions(options);
    options.SetU8(GraphOptions::kSlotColours + 1, 12);
    options.SetU8(GraphOptions::kBackgroundColour, 14);
    wnd.ApplyGraphOptions(options);
    EXPECT_EQ(wnd.Plot().StyleOf(1).colour, 12);
    EXPECT_EQ(wnd.Style().plotBackgroundColour, 14);
}
