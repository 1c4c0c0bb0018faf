/*
 * Drives the summary-graph dialog over a one-series source window, as a user would. Each test
 * builds the source with SummaryWindow, lists the already open result windows in
 * FakeResultWindows, and lets ScriptedPrompts record any message instead of showing it. The dialog
 * is then read through its widgets and clicked to OK. It is judged by its result, the
 * SummaryRequest it hands back and the messages asked. ScopedEnglishWords supplies the word table,
 * so every expected text is its English wording.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "analysis/dialogs/FakeResultWindows.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/summary/SummaryGraphDlg.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/EnglishWords.h"
#include "support/TranslatedWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/interaction/GraphSlots.h"

namespace {

// Writes a picture of the widget only when TARNEL_SCREENSHOTS names a folder; without it the call
// does nothing, so the tests run the same either way.
void SaveShot(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) widget.grab().save(QString(folder) + "/" + name);
}

// A window holding one graph of the interval; high-rate windows count in hundredths.
class SummaryWindow {
public:
    // The high-rate flag picks both the series kind and, through Setup, the x-axis mode. A
    // high-rate interval of 10 is ten samples a second, counted in hundredths as the class comment
    // says, while a data interval of 900 is one sample each quarter hour.
    SummaryWindow(int32_t interval, bool highRate) : window_(Setup(highRate))
    {
        auto series = std::make_unique<CGraphSeries>(highRate ? seriesHighRate : seriesTime, SeriesSettings{});
        series->Values().interval = interval;
        series->Values().name = "Main";
        int slot = -1;
        window_.Slots().AddSeries(std::move(series), slot);
    }
    CGraphWnd& Window() { return window_; }

private:
    // Static so the setup can be built in the member initialiser, before window_ itself exists.
    static GraphWndSetup Setup(bool highRate)
    {
        GraphWndSetup setup;
        setup.xAxisMode = highRate ? 1 : 0;
        return setup;
    }
    CGraphWnd window_;
};

// Copies every item text of the combo in list order, so a whole list is compared in one check.
std::vector<QString> Items(const QComboBox& combo)
{
    std::vector<QString> items;
    for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i));
    return items;
}

}  // namespace

TEST(SummaryGraphDlg, ADataWindowStartsOnTheWeekAndOffersThePeriodsAboveItsInterval)
{
    TestApp();
    const ScopedEnglishWords words;
    ScriptedPrompts prompts;
    FakeResultWindows windows;
    windows.open = {{1, {"Data 1", {}, nullptr}}};
    SummaryWindow source(900, false);
    CSummaryGraphDlg dialog(source.Window(), 1, words.Table(), prompts, windows);
    dialog.show();
    SaveShot(dialog, "summary-graph.png");

    EXPECT_EQ(dialog.windowTitle(), "Summary Graph");
    EXPECT_EQ(dialog.findChildren<QGroupBox*>()[0]->title(), "Graph types");
    EXPECT_EQ(dialog.AverageCheck()->text(), "Average");
    EXPECT_TRUE(dialog.AverageCheck()->isChecked());
    EXPECT_FALSE(dialog.MinimumCheck()->isChecked());
    EXPECT_FALSE(dialog.MaximumCheck()->isChecked());
    EXPECT_EQ(Items(*dialog.PeriodCombo()),
              (std::vector<QString>{"30 minutes", "1 hour", "3 hours", "6 hours", "12 hours", "1 day", "1 week",
                                    "1 month"}));
    EXPECT_EQ(dialog.PeriodCombo()->currentText(), "1 week");
    EXPECT_EQ(dialog.PeriodCode(), 11);
    EXPECT_TRUE(dialog.ResultGroup()->ExistingWindowRadio()->isEnabled());
    EXPECT_EQ(dialog.WindowName(), "Window 1");

    // The list begins at code 5 (30 minutes), so index 2 is code 7, 3 hours, the code the request
    // must carry below.
    dialog.PeriodCombo()->setCurrentIndex(2);
    QTest::mouseClick(dialog.MinimumCheck(), Qt::LeftButton);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SummaryRequest request = dialog.Request();
    EXPECT_EQ(request.periodCode, 7);
    EXPECT_TRUE(request.minimum);
    EXPECT_FALSE(request.maximum);
    EXPECT_TRUE(request.average);
    EXPECT_FALSE(request.highRate);
    // A ticked result with an offered period is accepted without any message.
    EXPECT_TRUE(prompts.asked.empty());
}

// Ten samples a second compare below one second, so all 13 periods are offered and the first, 1
// second, is chosen. The window list holds both open windows in the order given, high-rate before
// data.
TEST(SummaryGraphDlg, AHighRateWindowStartsOnTheSecondAndOffersTheDataWindowsToo)
{
    TestApp();
    const ScopedEnglishWords words;
    ScriptedPrompts prompts;
    FakeResultWindows windows;
    int data = 0, highRate = 0;
    windows.open = {{2, {"High-rate 1", {}, reinterpret_cast<QObject*>(&highRate)}},
                    {1, {"Data 2", {}, reinterpret_cast<QObject*>(&data)}}};
    SummaryWindow source(10, true);
    CSummaryGraphDlg dialog(source.Window(), 2, words.Table(), prompts, windows);
    EXPECT_EQ(dialog.PeriodCombo()->currentText(), "1 second");
    EXPECT_EQ(dialog.PeriodCombo()->count(), 13);
    EXPECT_EQ(Items(*dialog.ResultGroup()->WindowCombo()), (std::vector<QString>{"High-rate 1", "Data 2"}));
    // The title a new data window would get.
    EXPECT_EQ(dialog.WindowName(), "Window 1");

    // Average is the only result ticked at the start, so this click leaves none ticked and OK only
    // raises the message.
    QTest::mouseClick(dialog.AverageCheck(), Qt::LeftButton);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Tick at least one result.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// An interval of 150 hundredths compares as one second, so 15 seconds is the first period offered,
// yet OK refuses the data. The refusal is word 1563 of the table, so a table with another text
// there changes the message. An interval of 2,678,400 seconds, 31 days, leaves no period to offer,
// and OK is greyed.
TEST(SummaryGraphDlg, SlowHighRateDataIsRefusedAndNoPeriodGreysOK)
{
    TestApp();
    const ScopedEnglishWords words;
    ScriptedPrompts prompts;
    FakeResultWindows windows;
    SummaryWindow slow(150, true);
    CSummaryGraphDlg dialog(slow.Window(), 2, words.Table(), prompts, windows);
    EXPECT_EQ(dialog.PeriodCombo()->currentText(), "15 seconds");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "High-rate data sampled less than once a second cannot be summarised.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // The refusal is a word, in the language of the word files.
    const std::unique_ptr<CWordTable> french = WordsWith(1563, "Ces donnees ne se resument pas.");
    CSummaryGraphDlg translated(slow.Window(), 2, *french, prompts, windows);
    prompts.asked.clear();
    QTest::mouseClick(translated.OkButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Ces donnees ne se resument pas.");

    SummaryWindow monthly(2'678'400, false);
    CSummaryGraphDlg none(monthly.Window(), 1, words.Table(), prompts, windows);
    EXPECT_EQ(none.PeriodCombo()->count(), 0);
    EXPECT_FALSE(none.OkButton()->isEnabled());
}
