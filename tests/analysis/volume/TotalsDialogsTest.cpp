/*
 * Checks the two Qt dialogs that ask how to total a graph series. Each test builds a source series
 * with only its sample interval set and shows the dialog so it can be grabbed. It then looks up
 * widgets by type or object name. The checks cover the English texts, the period list built from
 * the interval, the starting selections, and the request the dialog returns after a button is
 * clicked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "analysis/volume/FlowToVolumeDlg.h"
#include "analysis/volume/RainfallToAcumulativeRainfallDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

// Saves a picture of the shown widget only when the TARNEL_SCREENSHOTS variable names a folder;
// otherwise nothing is written, so the tests run the same without it.
void SaveShot(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) widget.grab().save(QString(folder) + "/" + name);
}

// The interval is the only value set on the series, and it is what decides the period lists
// checked below.
std::unique_ptr<CGraphSeries> Source(int32_t interval)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    series->Values().interval = interval;
    return series;
}

// Collects the text of every label under the dialog, so a test can look for a text without knowing
// which label holds it.
std::vector<QString> Labels(QDialog& dialog)
{
    std::vector<QString> labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.push_back(label->text());
    return labels;
}

}  // namespace

TEST(TotalsDialogs, FlowToVolumeChoosesThePeriodAndTheKindOfVolume)
{
    TestApp();
    const ScopedEnglishWords words;
    const auto source = Source(120);
    CFlowToVolumeDlg dialog(*source, words.Table());
    dialog.show();
    SaveShot(dialog, "flow-to-volume.png");
    EXPECT_EQ(dialog.windowTitle(), "Flow to Volume");
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Volume");
    const std::vector<QString> labels = Labels(dialog);
    for (const char* text : {"Period:", "Type:", "Turn a flow graph into volumes per period or accumulated volume."})
        EXPECT_NE(std::find(labels.begin(), labels.end(), QString(text)), labels.end()) << text;
    // Ten entries: the nine fixed periods plus a sample-interval entry, which is added because 120
    // seconds is none of them.
    EXPECT_EQ(dialog.PeriodCombo()->count(), 10);
    EXPECT_EQ(dialog.PeriodCombo()->currentText(), "Sample interval (120 seconds)");
    EXPECT_EQ(dialog.TypeCombo()->itemText(0), "Volume per period");
    EXPECT_EQ(dialog.TypeCombo()->itemText(1), "Accumulated volume");
    EXPECT_EQ(dialog.TypeCombo()->currentIndex(), 0);
    EXPECT_EQ(dialog.Request().period, 120);
    EXPECT_EQ(dialog.Request().kind, TotalsKind::volumePerPeriod);

    // Index 5 of the flow list is "1 day", hence the 86,400 seconds checked after the click.
    dialog.PeriodCombo()->setCurrentIndex(5);
    dialog.TypeCombo()->setCurrentIndex(1);
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Request().period, 86'400);
    EXPECT_EQ(dialog.Request().kind, TotalsKind::accumulatedVolume);
}

TEST(TotalsDialogs, RainfallStartsOnThePeriodEqualToItsInterval)
{
    TestApp();
    const ScopedEnglishWords words;
    const auto source = Source(900);
    CRainfallToAcumulativeRainfallDlg dialog(*source, words.Table());
    dialog.show();
    SaveShot(dialog, "accumulated-rainfall.png");
    EXPECT_EQ(dialog.windowTitle(), "Accumulated Rainfall");
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Rainfall");
    const std::vector<QString> labels = Labels(dialog);
    for (const char* text : {"Period:", "Turn a rainfall graph into accumulated rainfall per period."})
        EXPECT_NE(std::find(labels.begin(), labels.end(), QString(text)), labels.end()) << text;
    EXPECT_EQ(dialog.PeriodCombo()->itemText(0), "Sample interval (900 seconds)");
    // For a 900-s interval, item 0 and "15 minutes" have the same seconds, and the selection falls
    // on the fixed period rather than on item 0.
    EXPECT_EQ(dialog.PeriodCombo()->currentText(), "15 minutes");
    dialog.PeriodCombo()->setCurrentIndex(3);
    // The button named "2" rejects the dialog, yet Request() still reports the combos' choice:
    // index 3, "1 hour", 3,600 s.
    QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Request().period, 3'600);
    EXPECT_EQ(dialog.Request().kind, TotalsKind::rainfall);
}
