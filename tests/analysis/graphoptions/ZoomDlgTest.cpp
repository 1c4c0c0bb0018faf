// The zoom dialog driven as a user does: the zoom types, the period list, the user-defined
// span and limits with their checks, and the last type remembered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/graphoptions/TimesDlg.h"
#include "analysis/graphoptions/ZoomDlg.h"
#include "datastore/time/TimeStamp.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "DialogDriving.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

using namespace graphoptions_test;

namespace {

// Returns the seconds for midnight of a date, plus whole hours.
int32_t Date(int year, int month, int day, int hour = 0) { return DateToSeconds(year, month, day) + hour * 3600; }

const int32_t kDataEnd = Date(2026, 12, 16, 12);  // a Wednesday noon

// A window of quarter-hour temperatures ending at kDataEnd, shown in degrees Fahrenheit.
class ZoomDlgTest : public ::testing::Test {
protected:
    // Adds one series of the given number of quarter-hour samples ending at kDataEnd, with
    // baseTime one interval before the start. It then rescales the axes so the dialog sees their
    // ranges.
    void Load(int samples)
    {
        std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(samples, 20, 4, "Temperature", "F");
        SeriesValues& v = series->Values();
        v.start = kDataEnd - 900 * samples;
        v.baseTime = v.start - 900;
        series->Channel().unitFactor = 1.8f;
        series->Channel().unitOffset = 32.0f;
        int slot = -1;
        wnd.Slots().AddSeries(series, slot);
        wnd.RescaleAxes();
    }
    QComboBox* Types(CZoomDlg& d) { return d.findChild<QComboBox*>("zoomType"); }
    QComboBox* Starts(CZoomDlg& d) { return d.findChild<QComboBox*>("startList"); }
    // The index passed doubles as the type, so this relies on the combo listing types in numeric
    // order. activated is emitted by hand because setCurrentIndex does not send it.
    void ChooseType(CZoomDlg& d, int type)
    {
        Types(d)->setCurrentIndex(type);
        emit Types(d)->activated(type);
    }

    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    CDataGraphWnd wnd;
    // The dialogs write the type accepted at OK back into this; 0 is its value before any OK.
    int lastZoomType = 0;
};

TEST_F(ZoomDlgTest, WeekStartingOffersWholeWeeksAndTheChoiceIsRemembered)
{
    Load(40 * 96);
    CZoomDlg dialog(wnd, zoomWeekStarting, lastZoomType, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Zoom");
    ASSERT_EQ(Types(dialog)->count(), 9);
    EXPECT_EQ(Types(dialog)->itemText(0), "Last Day");
    EXPECT_EQ(Types(dialog)->itemText(8), "User Defined...");
    EXPECT_EQ(Types(dialog)->currentText(), "Week Starting...");
    ASSERT_TRUE(Starts(dialog)->isVisible());
    // The first entry is the newest whole week, starting the Sunday ten days before the Wednesday
    // data end. It is shown as day/month/year.
    EXPECT_EQ(Starts(dialog)->itemData(0).toInt(), Date(2026, 12, 6)) << "the Sunday ten days before";
    EXPECT_EQ(Starts(dialog)->itemText(0), "06/12/2026");
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("userMinimum")->isVisible());
    Shoot(dialog, "zoom-week");

    // The second entry, 29 November, gives a chosen end one week later, on 6 December.
    Starts(dialog)->setCurrentIndex(1);
    emit Starts(dialog)->activated(1);
    Press(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().chosenStart, Date(2026, 11, 29));
    EXPECT_EQ(dialog.Choice().chosenEnd, Date(2026, 12, 6));
    EXPECT_EQ(lastZoomType, zoomWeekStarting);

    // A mode of -1 opens on the remembered type. A rejected dialog does not overwrite that type,
    // and nothing was prompted in this test.
    CZoomDlg again(wnd, -1, lastZoomType, words.Table(), prompts);
    EXPECT_EQ(Types(again)->currentData().toInt(), zoomWeekStarting) << "no mode: the last type";
    CZoomDlg cancelled(wnd, zoomLastMonth, lastZoomType, words.Table(), prompts);
    cancelled.reject();
    EXPECT_EQ(lastZoomType, zoomWeekStarting) << "Cancel leaves the last type";
    EXPECT_TRUE(prompts.asked.empty());
}

// The limit fields show the visible limits in the display unit as "%f" of what they mean, not
// the noise of the float conversion (37 degrees C is 98.6 F, not 98.599998).
TEST_F(ZoomDlgTest, TheLimitFieldsShowTheDisplayLimitsWithoutFloatNoise)
{
    Load(40 * 96);
    const struct {
        float storedMinimum, storedMaximum;
        const char* minimum;
        const char* maximum;
    } cases[] = {{37.0f, 40.0f, "98.600000", "104.000000"},
                 {-24.833334f, 103982.27f, "-12.700000", "187200.100000"},
                 {10.1f, 545.13892f, "50.180000", "1013.250000"}};
    for (const auto& c : cases) {
        // ZoomTo keeps the visible times and sets the stored value limits for each case. For
        // example, 37 × 1.8 + 32 = 98.6, 40 gives 104, and -24.833334 gives -12.7.
        wnd.Zoom().ZoomTo(wnd.Plot().extent.visibleStart, wnd.Plot().extent.visibleEnd, c.storedMinimum, c.storedMaximum, 0);
        CZoomDlg dialog(wnd, zoomUserDefined, lastZoomType, words.Table(), prompts);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("userMinimum")->text(), c.minimum);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("userMaximum")->text(), c.maximum);
    }
}

TEST_F(ZoomDlgTest, UserSpanAndLimitsAreCheckedBeforeOk)
{
    Load(40 * 96);
    // With a mode of -1 and no type accepted yet, the dialog opens on Last Day.
    CZoomDlg dialog(wnd, -1, lastZoomType, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_EQ(Types(dialog)->currentData().toInt(), zoomLastDay) << "Last day the first time";
    ChooseType(dialog, zoomUserDefined);
    EXPECT_FALSE(Starts(dialog)->isVisible());
    QLineEdit* minimum = dialog.findChild<QLineEdit*>("userMinimum");
    QLineEdit* maximum = dialog.findChild<QLineEdit*>("userMaximum");
    ASSERT_TRUE(minimum->isVisible());
    Shoot(dialog, "zoom-user");

    // Sets the date and time pickers of each end from the same second count.
    auto setSpan = [&](int32_t from, int32_t to) {
        SetDlgItemPickerSeconds(from, &dialog, "userStartDate", false);
        SetDlgItemPickerSeconds(from, &dialog, "userStartTime", true);
        SetDlgItemPickerSeconds(to, &dialog, "userEndDate", false);
        SetDlgItemPickerSeconds(to, &dialog, "userEndTime", true);
    };
    struct Case {
        const char* what;
        int32_t from, to;
        const char* minimumText;
        const char* maximumText;
        std::vector<std::string> messages;
    };
    // Each case must keep the dialog open with exactly the listed prompts, since span faults and
    // equal limits are checked at OK.
    const Case cases[] = {
        {"start before the data", Date(2026, 11, 1, 6), Date(2026, 12, 10), "40", "60",
         {"The zoom cannot start at 01/11/2026 06:00:00: there is no data there."}},
        {"end after the data", Date(2026, 12, 10), Date(2026, 12, 17, 8), "40", "60",
         {"The zoom cannot start at 17/12/2026 08:00:00: there is no data there."}},
        {"equal limits", Date(2026, 12, 10), Date(2026, 12, 11), "50", "50", {"Minimum and maximum must differ."}},
    };
    for (const Case& c : cases) {
        prompts.asked.clear();
        setSpan(c.from, c.to);
        TypeAndLeave(minimum, c.minimumText);
        TypeAndLeave(maximum, c.maximumText);
        Press(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        ASSERT_EQ(prompts.asked.size(), c.messages.size()) << c.what;
        for (size_t i = 0; i < c.messages.size(); ++i) EXPECT_EQ(prompts.asked[i].text, c.messages[i]) << c.what;
    }

    // Refused entries here bring back the kept 50 without any prompt, as the prompt list is still
    // empty at OK.
    prompts.asked.clear();
    TypeAndLeave(minimum, "abc");
    EXPECT_EQ(minimum->text(), "50.000000") << "letters bring the kept minimum back";
    TypeAndLeave(minimum, "10000000");
    EXPECT_EQ(minimum->text(), "50.000000") << "beyond the range";
    // The typed 104 is read at OK without leaving the field. The span ends before it starts, so
    // the start is moved to 10 December.
    Type(maximum, "104");
    setSpan(Date(2026, 12, 11, 6), Date(2026, 12, 10));
    Press(dialog, "OK");
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ZoomChoice& choice = dialog.Choice();
    EXPECT_EQ(choice.userStart, Date(2026, 12, 10)) << "an end before the start moves the start";
    EXPECT_EQ(choice.userEnd, Date(2026, 12, 10));
    // 50 F and 104 F are (50 − 32) / 1.8 = 10 and (104 − 32) / 1.8 = 40 in stored units.
    EXPECT_NEAR(choice.userMinimum, 10.0f, 1e-4) << "stored units";
    EXPECT_NEAR(choice.userMaximum, 40.0f, 1e-4) << "the typed maximum, checked at OK";
    EXPECT_EQ(lastZoomType, zoomUserDefined);
}

// Ten hours of data hold no whole day, week or month before the one they end in: OK says so
// and the dialog stays open.
TEST_F(ZoomDlgTest, DataShorterThanThePeriodSayThereIsNoneToZoomTo)
{
    // 40 quarter-hour samples cover ten hours, ending at noon on the data's last day.
    Load(40);
    CZoomDlg dialog(wnd, zoomDayStarting, lastZoomType, words.Table(), prompts);
    ShowActive(dialog);
    const std::pair<int, const char*> cases[] = {
        {zoomDayStarting, "The data hold no whole day before the one they end in, so there is none to zoom to."},
        {zoomWeekStarting, "The data hold no whole week before the one they end in, so there is none to zoom to."},
        {zoomMonthStarting, "The data hold no whole month before the one they end in, so there is none to zoom to."},
    };
    for (const auto& [type, message] : cases) {
        ChooseType(dialog, type);
        EXPECT_EQ(Starts(dialog)->count(), 0);
        prompts.asked.clear();
        Press(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, message);
        EXPECT_EQ(prompts.asked[0].caption, "Error");
    }
    // No OK was accepted, so the remembered type stays 0.
    EXPECT_EQ(lastZoomType, 0);

    ChooseType(dialog, zoomLastDay);
    EXPECT_FALSE(Starts(dialog)->isVisible());
    Press(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the hidden span and limits are not checked";
}

// The data end the dialog shows is the time of the last value, as the times dialog shows it:
// quarter-hour samples whose series ends at noon have their last value at 11:45, not at the
// window's end one interval later.
TEST_F(ZoomDlgTest, TheDataEndIsTheTimeOfTheLastValue)
{
    Load(40 * 96);
    CZoomDlg zoom(wnd, zoomLastDay, lastZoomType, words.Table(), prompts);
    EXPECT_EQ(zoom.findChild<QLabel*>("dataEnd")->text(), "16/12/2026    11:45:00");
    CTimesDlg times(wnd, *wnd.Plot().GetSeries(-1), words.Table(), prompts);
    EXPECT_EQ(times.findChild<QLabel*>("data1")->text(), "11:45:00    16/12/2026");
    // DataSpanOf ends at the last value, one interval before kDataEnd. It starts at baseTime, 900
    // × (samples + 1) seconds before kDataEnd.
    EXPECT_EQ(DataSpanOf(wnd.Plot()).end, kDataEnd - 900);
    EXPECT_EQ(DataSpanOf(wnd.Plot()).start, kDataEnd - 900 * (40 * 96 + 1)) << "the first interval's beginning";

    // The whole window shown, a user-defined span starts as the span of the data and is taken.
    wnd.Zoom().ZoomFull();
    CZoomDlg user(wnd, zoomUserDefined, lastZoomType, words.Table(), prompts);
    ShowActive(user);
    Press(user, "OK");
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(user.result(), QDialog::Accepted);
    // The dialog's starting span is the data span itself, so OK accepts it without any prompt.
    EXPECT_EQ(user.Choice().userStart, DataSpanOf(wnd.Plot()).start);
    EXPECT_EQ(user.Choice().userEnd, kDataEnd - 900);
}

}  // namespace
