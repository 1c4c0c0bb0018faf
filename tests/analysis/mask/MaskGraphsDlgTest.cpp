/*
 * Drives the mask-graphs dialog over a graph window whose slots 1 and 3 hold series after slots 0
 * and 2 were emptied. The fixture fills four slots with flat series, removes two, colours the rest
 * and rescales the axes; each test then opens a CMaskGraphsDlg on the window's plot state. The
 * first test checks the dialog's texts and rows, unticks every row, presses button "1" and checks
 * that the plot both flags the series as masked and no longer paints their colours. The second
 * starts with slot 3 masked, flips both ticks, presses "2" and checks that the flags are
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "analysis/mask/MaskGraphsDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/raster/Palette.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

void SaveShot(QWidget& widget, const char* name)
{
    // A screenshot is written only when TARNEL_SCREENSHOTS names a folder; without it the grab is
    // skipped, so the tests run the same either way.
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) widget.grab().save(QString(folder) + "/" + name);
}

// Builds a flat series of 20 values at one level, 900 s apart, so the end is the start plus 18 000
// s; the minimum of 0 and maximum of 10 bracket every level these tests use (1 to 7).
std::unique_ptr<CGraphSeries> Ramp(const char* name, float level)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.name = name;
    v.count = 20;
    v.interval = 900;
    v.start = 1'740'787'200;
    v.end = v.start + 900 * 20;
    v.values.assign(20, level);
    v.minimum = 0;
    v.maximum = 10;
    return series;
}

// Palette indices given to the two series that remain; ShowsSeriesColour looks up the same
// indices, so the two uses must stay in step.
constexpr int kRed = 12;
constexpr int kLime = 10;

// Whether any pixel inside the plot has one of the series' colours (the axes and the legend
// keep theirs).
bool ShowsSeriesColour(const QImage& image)
{
    const QRgb colours[] = {GetPaletteRgb(kRed), GetPaletteRgb(kLime)};
    // The scan leaves out 40 px at the top and bottom, 80 px on the left and 30 px on the right;
    // an image smaller than these margins makes the loops empty and returns false.
    for (int y = 40; y < image.height() - 40; ++y)
        for (int x = 80; x < image.width() - 30; ++x)
            if (std::find(std::begin(colours), std::end(colours), image.pixel(x, y)) != std::end(colours)) return true;
    return false;
}

class MaskGraphsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
        // Each AddSeries call is handed slot -1; the row labels checked later show the four series
        // landing in slots 0 to 3 in this order.
        for (std::shared_ptr<CGraphSeries> series : std::vector<std::shared_ptr<CGraphSeries>>{Ramp("gone", 1), Ramp("Mill Lane", 3), Ramp("gone too", 5), Ramp("Station Road", 7)}) {
            int slot = -1;
            window.Slots().AddSeries(series, slot);
        }
        // Emptying slots 0 and 2 leaves gaps, so the dialog must label rows by slot number (shown
        // one-based, as 2 and 4), not by row position.
        for (int slot : {0, 2}) {
            window.SetActiveSeries(slot);
            window.RemoveActiveSeries();
        }
        // Colours go to slots 1 and 3 after the removals and before the rescale; these are the
        // series ShowsSeriesColour looks for.
        window.Plot().StyleOf(1).colour = uint8_t(kRed);
        window.Plot().StyleOf(3).colour = uint8_t(kLime);
        window.RescaleAxes();
    }

    // Members are built in declaration order, so the word table and the application exist before
    // the window is constructed.
    const ScopedEnglishWords words;
    QApplication& app = TestApp();
    CGraphWnd window;
};

}  // namespace

TEST_F(MaskGraphsDlgTest, ListsTheOccupiedSlotsAndClearingEveryTickHidesEveryGraph)
{
    CMaskGraphsDlg dialog(window.Plot(), words.Table());
    dialog.show();
    SaveShot(dialog, "mask-graphs.png");
    EXPECT_EQ(dialog.windowTitle(), "Mask Graphs");
    EXPECT_EQ(dialog.GraphList()->headerItem()->text(0), "Graphs");
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Untick a graph to hide it; tick it to show it again.");
    QTreeWidget* list = dialog.GraphList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "2 - Mill Lane");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "4 - Station Road");
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);

    // Painting before any masking proves the colours are found while the graphs are shown, so the
    // later false comes from the masking and not from the scan.
    window.RepaintNow();
    EXPECT_TRUE(ShowsSeriesColour(window.BackingImage()));
    for (int i = 0; i < 2; ++i) list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    // Unticking rows alone changes no flag; only the button named "1" accepts the dialog and
    // writes the masks to the plot.
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(window.Plot().IsSeriesMasked(1));
    EXPECT_TRUE(window.Plot().IsSeriesMasked(3));
    window.RepaintNow();
    SaveShot(window, "masked-window.png");
    EXPECT_FALSE(ShowsSeriesColour(window.BackingImage()));
}

TEST_F(MaskGraphsDlgTest, CancelKeepsTheFlags)
{
    window.Plot().SetSeriesMasked(3, true);
    CMaskGraphsDlg dialog(window.Plot(), words.Table());
    dialog.show();
    EXPECT_EQ(dialog.GraphList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    dialog.GraphList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    dialog.GraphList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // The button named "2" rejects the dialog: both edited ticks are dropped, slot 1 stays shown
    // and slot 3 stays masked.
    QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(window.Plot().IsSeriesMasked(1));
    EXPECT_TRUE(window.Plot().IsSeriesMasked(3));
}
