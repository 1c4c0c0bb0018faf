// The times dialog driven as a user does: the true times shown, the rate fields and their
// checks, the switches the channel allows, and a new start time applied on OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/graphoptions/TimesDlg.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/datawindow/PaneGraphWnd.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "DialogDriving.h"
#include "graphs/window/interaction/GraphSlots.h"

using namespace graphoptions_test;
using datawindow_test::kBase;  // 1 March 2025, midnight

namespace {

// Each test builds a pane graph window with one installed series. Dialogs then read both, and
// answers to any message come from the scripted prompts. The tests count entries in their asked
// list to see which messages were raised.
class TimesDlgTest : public ::testing::Test {
protected:
    // Eight quarter-hour samples from 00:15 with their raw counts, averaging set to 1 h.
    CGraphSeries* Install(int xAxisMode = 0)
    {
        // The axis mode is set before the series goes in. The high-rate test passes 1 here and
        // then expects the rate fields in hundredths.
        wnd.Slots().SetXAxisMode(xAxisMode);
        std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(8, 20, 2, "Flow", "l/s");
        ChannelSetup& c = series->Channel();
        // Eight raw counts every 900 s behind the series, so the dialog's true times come from
        // these.
        c.rawI16 = {10, 20, 30, 40, 50, 60, 70, 80};
        c.rawCount = 8;
        c.rawInterval = 900;
        // In mode 1 the interval is read in hundredths: 123456 = 20 × 6000 + 34 × 100 + 56, shown
        // as 00 h 20 min 34.56 s. Otherwise 3600 s shows as 01 h 00 min.
        c.averagingInterval = xAxisMode == 1 ? 123456 : 3600;
        int slot = -1;
        wnd.InstallSeries(series, slot);
        return series.get();
    }
    // Rows asserted below: 0 is the first value time, 1 the last value time, 2 the interval, 3 the
    // count.
    QString Shown(QDialog& d, int row) { return d.findChild<QLabel*>(QString("data%1").arg(row))->text(); }
    QLineEdit* Field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }

    // Members are built in declaration order, so the application exists before the window is
    // constructed.
    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    CPaneGraphWnd wnd{nullptr, PaneSettings{}};
};

TEST_F(TimesDlgTest, ShowsTheTrueTimesAndChecksTheRateFields)
{
    CGraphSeries* series = Install();
    CTimesDlg dialog(wnd, *series, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Times");
    EXPECT_EQ(Shown(dialog, 0), "00:15:00    01/03/2025");
    // The last of eight quarter-hour samples: 00:15 + 7 × 900 s = 02:00.
    EXPECT_EQ(Shown(dialog, 1), "02:00:00    01/03/2025");
    EXPECT_EQ(Shown(dialog, 2), "00:15:00");
    EXPECT_EQ(Shown(dialog, 3), "8");
    EXPECT_EQ(Field(dialog, "hours")->text(), "01");
    EXPECT_EQ(Field(dialog, "minutes")->text(), "00");
    EXPECT_FALSE(Field(dialog, "hundredths")->isVisible()) << "only for high-rate series";
    EXPECT_FALSE(Field(dialog, "startHundredths")->isVisible());
    EXPECT_FALSE(Field(dialog, "hours")->isEnabled()) << "averaging is off";
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("adjustStart")->isChecked());

    dialog.findChild<QCheckBox*>("averaging")->click();
    ASSERT_TRUE(Field(dialog, "minutes")->isEnabled());
    Shoot(dialog, "times");
    // Leaving the field with Tab runs its check at once; a refused value puts the previous text
    // back.
    TypeAndLeave(Field(dialog, "minutes"), "60");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "\"60\" is not accepted. Enter a whole number from 0 to 59.");
    EXPECT_EQ(Field(dialog, "minutes")->text(), "00") << "the old value";
    // Accepted values are padded to two digits.
    TypeAndLeave(Field(dialog, "minutes"), "5");
    EXPECT_EQ(Field(dialog, "minutes")->text(), "05");

    // Averaging at a rate of 0 is refused on the seconds.
    TypeAndLeave(Field(dialog, "hours"), "0");
    // Typed without Tab, so this field is only checked when OK is pressed. The dialog stays open
    // on the refusal.
    Type(Field(dialog, "minutes"), "0");
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, "\"00\" is not accepted. Enter a whole number from 1 to 59.");

    // 0 h 30 min joins to 1800 s, which OK writes into the series' interval.
    TypeAndLeave(Field(dialog, "minutes"), "30");
    Press(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(series->Channel().averagingOn, 1);
    EXPECT_EQ(series->Values().interval, 1800);
}

// With both rate switches cleared, averaging, the daily window and the rate fields are disabled,
// but the start can still be moved.
TEST_F(TimesDlgTest, ChannelsWithoutRateSwitchesCannotAverageOrWindow)
{
    CGraphSeries* series = Install();
    series->Channel().rateSwitch1 = 0;
    series->Channel().rateSwitch2 = 0;
    CTimesDlg dialog(wnd, *series, words.Table(), prompts);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("averaging")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("dailyWindow")->isEnabled());
    EXPECT_FALSE(Field(dialog, "hours")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("adjustStart")->isEnabled());
}

TEST_F(TimesDlgTest, TheLastValueMovesToTheNewTime)
{
    CGraphSeries* series = Install();
    CTimesDlg dialog(wnd, *series, words.Table(), prompts);
    ShowActive(dialog);
    auto* adjust = dialog.findChild<QGroupBox*>("adjustStart");
    adjust->setChecked(true);
    auto* reference = dialog.findChild<QComboBox*>("reference");
    EXPECT_EQ(reference->itemText(0), "First value");
    // Index 1 makes the date and time entered the time of the last value rather than the first.
    reference->setCurrentIndex(1);
    // Noon on the day after kBase.
    const int32_t newLast = kBase + 86400 + 12 * 3600;
    SetDlgItemPickerSeconds(newLast, &dialog, "startDate", false);
    SetDlgItemPickerSeconds(newLast, &dialog, "startTime", true);
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.Changed());
    const SeriesValues& v = series->Values();
    EXPECT_EQ(v.start + 7 * 900, newLast);
    // The shift is the new first time less the true first time at 00:15: 86400 + 43200 − 6300 −
    // 900 = 122400 s.
    EXPECT_EQ(series->Channel().startShift, newLast - 7 * 900 - (kBase + 900));

    // A second dialog on the same series reads the kept switch back from the channel.
    CTimesDlg reopened(wnd, *series, words.Table(), prompts);
    EXPECT_TRUE(reopened.findChild<QGroupBox*>("adjustStart")->isChecked()) << "the switch is kept";
    EXPECT_EQ(Shown(reopened, 0), "00:15:00    01/03/2025") << "the true times";
}

TEST_F(TimesDlgTest, HighRateSeriesShowHundredthsAndRefuseRatesPastTheCount)
{
    CGraphSeries* series = Install(1);
    // First sample at kBase plus 1.07 s; the whole second goes to the pickers and the 07 to its
    // own field.
    series->Values().firstSampleSeconds = kBase + 1;
    series->Values().firstSampleHundredths = 7;
    series->Channel().averagingOn = 0;
    // 125 hundredths, shown on row 2 as 00:00:01.25.
    series->Values().interval = 125;
    CTimesDlg dialog(wnd, *series, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_TRUE(Field(dialog, "hundredths")->isVisible());
    EXPECT_EQ(Field(dialog, "startHundredths")->text(), "07");
    EXPECT_EQ(GetDlgItemPickerDaySeconds(&dialog, "startDate") + GetDlgItemPickerTimeOfDay(&dialog, "startTime"),
              kBase + 1) << "the first-sample second";
    EXPECT_EQ(Field(dialog, "minutes")->text(), "20") << "123,456 hundredths";
    EXPECT_EQ(Field(dialog, "seconds")->text(), "34");
    EXPECT_EQ(Field(dialog, "hundredths")->text(), "56");
    EXPECT_EQ(Shown(dialog, 2), "00:00:01.25");
    Shoot(dialog, "times-high-rate");
    dialog.findChild<QCheckBox*>("averaging")->click();
    // 6000 hours is past the largest count the rate field allows, so it is refused and the field
    // goes back to 00.
    TypeAndLeave(Field(dialog, "hours"), "6000");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "\"6000\" is not accepted. Enter a whole number from 0 to 5964.");
    EXPECT_EQ(Field(dialog, "hours")->text(), "00");
}

// The fixture is not used here; the application, words, prompts and window are built by hand in
// the same order.
TEST(TimesDlgRate, ADayOrMoreShowsWholeHours)
{
    TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    CPaneGraphWnd wnd(nullptr, PaneSettings{});
    std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(3, 20, 2, "Flow", "l/s");
    series->Values().interval = 86400;
    int slot = -1;
    wnd.InstallSeries(series, slot);
    CTimesDlg dialog(wnd, *series, words.Table(), prompts);
    // An interval of a full day is shown as 24 hours rather than wrapping to 00.
    EXPECT_EQ(dialog.findChild<QLabel*>("data2")->text(), "24:00:00");
}

}  // namespace
