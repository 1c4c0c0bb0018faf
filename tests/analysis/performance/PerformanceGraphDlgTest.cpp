// The performance graph dialog over two real graph windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest/QTest>

#include "analysis/dialogs/FakeResultWindows.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/performance/PerformanceGraphDlg.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/EvenSamples.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

using namespace graphoptions_test;

namespace {

const int32_t kMay1 = DateToSeconds(2026, 5, 1);

// Builds a time series of count evenly spaced samples from start, where the i-th sample holds i ×
// step, so a sample's value tells its index.
std::unique_ptr<CGraphSeries> Series(int32_t start, int32_t interval, int count, float step)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{}, "bar");
    SeriesValues& v = series->Values();
    std::vector<float> samples;
    for (int i = 0; i < count; ++i) samples.push_back(float(i) * step);
    SetEvenSamples(v, std::move(samples), start, interval);
    return series;
}

class PerformanceGraphDialog : public ::testing::Test {
protected:
    PerformanceGraphDialog() : words_(ScopedEnglishWords::BinFolder())
    {
        // Every control text below is compared with English words, so the English word files are
        // loaded before any dialog is built.
        words_.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
        int slot = -1;
        // Flow over 1-3 May, pressure over 2-4 May at 900 s; a minute series beside them.
        first_.Slots().AddSeries(Series(kMay1, 900, 192, 1.0f), slot);
        // Pressure starts a day after flow, so the two share only 2 May; the 60-s series cannot be
        // paired with either.
        second_.Slots().AddSeries(Series(kMay1 + 86400, 900, 192, 2.0f), slot);
        second_.Slots().AddSeries(Series(kMay1, 60, 100, 1.0f), slot);
        // Each window is sized, rescaled and zoomed to show all its samples, since the dialog
        // pairs only samples that both windows show.
        for (CGraphWnd* w : {&first_, &second_}) {
            w->resize(600, 400);
            w->RescaleAxes();
            w->Zoom().ZoomFull();
        }
        // Each entry pairs the text the combos show with a series and the plot holding it. The
        // combos list the entries in this order, so index 1 is pressure and index 2 is the minute
        // series.
        windows_.graphs = {{"1-1  :  'Data 1'  -  'Flow'", {}, first_.Plot().GetSeries(0), &first_.Plot()},
                           {"2-1  :  'Data 2'  -  'Pressure'", {}, second_.Plot().GetSeries(0), &second_.Plot()},
                           {"2-2  :  'Data 2'  -  'Minutes'", {}, second_.Plot().GetSeries(1), &second_.Plot()}};
    }
    AnalysisDialogServices Services() { return {windows_, {words_, prompts_, settings_, nullptr, {}}}; }
    static QAbstractButton* Button(QDialog& dialog, int n) { return dialog.findChild<QDialogButtonBox*>()->buttons().at(n); }

    // Declared first so the application exists before the word table and the two graph windows are
    // built, since members are constructed in declaration order.
    QApplication& app_ = TestApp();
    CWordTable words_;
    ScriptedPrompts prompts_;
    FakeResultWindows windows_;
    SeriesSettings settings_;
    CGraphWnd first_;
    CGraphWnd second_;
};

TEST_F(PerformanceGraphDialog, EveryControlShowsItsWordAndTheCombosOfferEveryDataGraph)
{
    QObject performanceWindow;
    // Of these two open windows only the performance one may appear in the window combo, as
    // checked below.
    windows_.open.push_back({resultPerformance, {"Performance 1", {}, &performanceWindow}});
    windows_.open.push_back({resultFrequency, {"Frequency 1", {}, nullptr}});
    CPerformanceGraphDlg dialog(Services());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Performance Graph");
    EXPECT_EQ(qobject_cast<QGroupBox*>(dialog.YAxisCombo()->parent())->title(), "Graph");
    EXPECT_EQ(dialog.YAxisLabel()->text(), "Y axis:");
    // Each label's buddy is its combo, so the label's mnemonic moves focus to that combo.
    EXPECT_EQ(dialog.YAxisLabel()->buddy(), dialog.YAxisCombo());
    EXPECT_EQ(dialog.XAxisLabel()->text(), "X axis:");
    EXPECT_EQ(dialog.XAxisLabel()->buddy(), dialog.XAxisCombo());
    for (QComboBox* combo : {dialog.YAxisCombo(), dialog.XAxisCombo()}) {
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(1), "2-1  :  'Data 2'  -  'Pressure'");
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    CResultWindowGroup* group = dialog.ResultGroup();
    EXPECT_EQ(group->title(), "Result window");
    EXPECT_EQ(group->NameEdit()->text(), "Window 3");
    EXPECT_TRUE(group->ExistingWindowRadio()->isEnabled());
    ASSERT_EQ(group->WindowCombo()->count(), 1) << "only performance windows";
    EXPECT_EQ(dialog.Explanation()->toPlainText(), "Choose the graph for each axis. Both must have the same interval.");
    EXPECT_EQ(Button(dialog, 0)->text(), "OK");
    EXPECT_EQ(Button(dialog, 1)->text(), "Cancel");
    // Choosing an existing window makes the combo's window the target and disables the name for a
    // new window.
    QTest::mouseClick(group->ExistingWindowRadio(), Qt::LeftButton);
    EXPECT_EQ(dialog.TargetWindow(), &performanceWindow);
    EXPECT_FALSE(group->NameEdit()->isEnabled());
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(folder) + "/performance-dialog.png");
}

// The window combo offers the performance windows, then the empty windows a result may fill,
// and no other; an empty window alone enables Existing Window.
TEST_F(PerformanceGraphDialog, TheWindowComboOffersPerformanceWindowsThenTheEmptyWindows)
{
    QObject performance, empty, data;
    // The windows are opened in the order empty, data, performance, yet the combo lists the
    // performance window first and leaves the data window out.
    windows_.open = {{resultEmptyWindow, {"Window 4", {}, &empty}},
                     {resultDataWindow, {"Window 1", {}, &data}},
                     {resultPerformance, {"Performance 2", {}, &performance}}};
    CPerformanceGraphDlg dialog(Services());
    QComboBox* combo = dialog.ResultGroup()->WindowCombo();
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Performance 2", "Window 4"}));

    windows_.open = {{resultEmptyWindow, {"Window 4", {}, &empty}}};
    CPerformanceGraphDlg onlyEmpty(Services());
    onlyEmpty.show();
    ASSERT_TRUE(onlyEmpty.ResultGroup()->ExistingWindowRadio()->isEnabled());
    QTest::mouseClick(onlyEmpty.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
    EXPECT_EQ(onlyEmpty.TargetWindow(), &empty);
}

// Two channels of one logger differ only at the end of their long texts: both combos show every
// entry whole.
TEST_F(PerformanceGraphDialog, TheCombosShowTheLongestGraphTextWhole)
{
    // The two texts differ only in their last digit, so the width measured for the pressure text
    // holds for both, whichever one is current.
    const QString flow = "1-1  :  'Data 1'  -  '1001001 : Hill Reservoir Outlet : Channel 2'";
    const QString pressure = "1-2  :  'Data 1'  -  '1001001 : Hill Reservoir Outlet : Channel 1'";
    windows_.graphs[0].text = flow;
    windows_.graphs[1].text = pressure;
    CPerformanceGraphDlg dialog(Services());
    ShowActive(dialog);
    for (QComboBox* combo : {dialog.YAxisCombo(), dialog.XAxisCombo()}) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        // Takes the rectangle the style gives the combo's text field, which must be at least as
        // wide as the text drawn in it.
        const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        EXPECT_GE(text.width(), combo->fontMetrics().horizontalAdvance(pressure)) << combo->currentText().toStdString();
    }
    Shoot(dialog, "performance-long-names");
}

TEST_F(PerformanceGraphDialog, OKPairsTheChosenGraphsOverTheirCommonSpan)
{
    CPerformanceGraphDlg dialog(Services());
    dialog.show();
    // Down moves Y from flow at index 0 to pressure at index 1; X stays on flow.
    QTest::keyClick(dialog.YAxisCombo(), Qt::Key_Down);  // Y: the pressure
    // No window is open, so only a new window is possible.
    EXPECT_EQ(dialog.ResultGroup()->ExistingWindowRadio()->isEnabled(), false);
    QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_TRUE(dialog.NewWindow());
    AnalysisResult result = dialog.TakeResult();
    EXPECT_EQ(result.window.type, resultPerformance);
    EXPECT_EQ(result.window.xAxisMode, 3);
    EXPECT_EQ(result.window.graphType, 8);
    ASSERT_EQ(result.series.size(), 1u);
    // Flow holds 1 May 00:00 to 2 May 23:45 and pressure runs from 2 May on, so flow samples 96 to
    // 191 pair with pressure samples 0 to 95. The X values are the flow values 96 to 191, and the
    // Y values are the pressure values 0, 2, ..., 190.
    const auto& xy = result.series.front();
    const SeriesValues& v = xy->Values();
    ASSERT_EQ(v.count, 96);  // 2 May 00:00 to 2 May 23:45
    EXPECT_EQ(v.xValues.front(), 96.0f);
    EXPECT_EQ(v.values.front(), 0.0f);
    EXPECT_EQ(v.xValues.back(), 191.0f);
    EXPECT_EQ(v.values.back(), 190.0f);
    EXPECT_EQ(v.name, "Performance");
}

TEST_F(PerformanceGraphDialog, FailuresAreShownAndAnEmptyListBuildsNothing)
{
    CPerformanceGraphDlg different(Services());
    different.show();
    // X takes the 60-s series while Y stays on the 900-s flow, so the intervals differ.
    different.XAxisCombo()->setCurrentIndex(2);
    QTest::mouseClick(Button(different, 0), Qt::LeftButton);
    // The dialog closes as accepted even when it fails; HasResult tells failure apart, and the
    // failure is reported once through the prompts.
    EXPECT_EQ(different.result(), QDialog::Accepted);
    EXPECT_FALSE(different.HasResult());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The two graphs must have the same interval.");

    // The X window shows only 1 May: nothing of the common part in view.
    first_.Zoom().ZoomTo(kMay1, kMay1 + 86400 - 900, 0.0f, 1.0f);
    prompts_.asked.clear();
    CPerformanceGraphDlg hidden(Services());
    // Y takes pressure, which starts on 2 May, while X keeps the flow window zoomed to 1 May.
    hidden.YAxisCombo()->setCurrentIndex(1);
    QTest::mouseClick(Button(hidden, 0), Qt::LeftButton);
    EXPECT_FALSE(hidden.HasResult());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The graphs have no time span in common.");

    // With no graphs both combos are empty, and OK builds nothing without asking anything.
    windows_.graphs.clear();
    prompts_.asked.clear();
    CPerformanceGraphDlg empty(Services());
    EXPECT_EQ(empty.XAxisCombo()->count(), 0);
    QTest::mouseClick(Button(empty, 0), Qt::LeftButton);
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_FALSE(empty.HasResult());
    EXPECT_TRUE(prompts_.asked.empty());
}

}  // namespace
