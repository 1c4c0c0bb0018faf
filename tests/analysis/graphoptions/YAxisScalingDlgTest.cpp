// The Y-axis scaling dialog driven as a user does: automatic and manual scaling, limits in
// the shown units, refused entries and equal limits.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>

#include "analysis/graphoptions/YAxisScalingDlg.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "DialogDriving.h"

using namespace graphoptions_test;

namespace {

class YAxisScalingDlgTest : public ::testing::Test {
protected:
    // Each test gets a fresh series and axis. The axis starts automatic, which the cancel test
    // relies on.
    YAxisScalingDlgTest()
    {
        // Shown in degrees Fahrenheit: factor 1.8, offset 32; stored 10 to 30.
        series->Channel().unitFactor = 1.8f;
        series->Channel().unitOffset = 32.0f;
        // The stored values 10 and 30 show as 10 × 1.8 + 32 = 50 and 30 × 1.8 + 32 = 86.
        series->Values().minimum = 10;
        series->Values().maximum = 30;
    }
    // Finds a radio button by its shown text, returning null if none matches.
    QRadioButton* Radio(QDialog& d, const QString& text)
    {
        for (QRadioButton* radio : d.findChildren<QRadioButton*>())
            if (radio->text() == text) return radio;
        return nullptr;
    }
    // On the button's circle, which takes the click wherever the row is stretched to.
    void Click(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); }

    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(96, 20, 4, "Temperature", "F");
    SeriesAxis axis{series.get()};
};

TEST_F(YAxisScalingDlgTest, ManualLimitsAreTakenInTheShownUnits)
{
    CYAxisScalingDlg dialog(*series, axis, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Y-Axis Scaling");
    QLineEdit* minimum = dialog.findChild<QLineEdit*>("minimum");
    QLineEdit* maximum = dialog.findChild<QLineEdit*>("maximum");
    EXPECT_TRUE(Radio(dialog, "Automatic")->isChecked());
    EXPECT_FALSE(minimum->isEnabled());
    EXPECT_EQ(minimum->text(), "50.0") << "the series' minimum in degrees Fahrenheit";
    EXPECT_EQ(maximum->text(), "86.0");

    Click(Radio(dialog, "Manual"));
    EXPECT_TRUE(minimum->isEnabled());
    Shoot(dialog, "y-axis-scaling");

    // A value one beyond 999999 is refused with an Error prompt. The field gets back the old
    // value, now written in "%f" form.
    TypeAndLeave(minimum, "1000000");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Minimum\n\n\"1000000\" is not accepted. Enter a number from -999999 to 999999.");
    EXPECT_EQ(prompts.asked[0].caption, "Error");
    EXPECT_EQ(minimum->text(), "50.000000") << "the old value comes back";

    // 122 F is (122 − 32) / 1.8 = 50 in stored units, and 32 F is 0.
    TypeAndLeave(minimum, "122");
    Type(maximum, "32");  // still in the field at OK
    // OK reads the maximum even though its field was never left. Because the minimum exceeds it,
    // the two are swapped, giving 0 to 50 stored.
    Press(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(axis.autoScale, 0);
    EXPECT_NEAR(axis.manualMinimum, 0.0f, 1e-4) << "swapped";
    EXPECT_NEAR(axis.manualMaximum, 50.0f, 1e-4);

    // The reopened dialog shows the stored manual minimum of 0 as 0 × 1.8 + 32 = 32.0.
    CYAxisScalingDlg reopened(*series, axis, words.Table(), prompts);
    EXPECT_TRUE(Radio(reopened, "Manual")->isChecked());
    EXPECT_EQ(reopened.findChild<QLineEdit*>("minimum")->text(), "32.0") << "the manual limits shown";
}

TEST_F(YAxisScalingDlgTest, EqualLimitsKeepAManualScaleOpenButNotAnAutomaticOne)
{
    // With equal stored limits, manual scaling refuses OK and keeps the dialog open, while
    // automatic scaling accepts them.
    series->Values().maximum = series->Values().minimum;  // a flat series
    axis.autoScale = 0;
    axis.manualMinimum = axis.manualMaximum = 10;
    CYAxisScalingDlg dialog(*series, axis, words.Table(), prompts);
    ShowActive(dialog);
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Minimum and maximum must differ.");

    Click(Radio(dialog, "Automatic"));
    Press(dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(axis.autoScale, 1);
    EXPECT_EQ(prompts.asked.size(), 1u);
}

TEST_F(YAxisScalingDlgTest, CancelLeavesTheAxis)
{
    CYAxisScalingDlg dialog(*series, axis, words.Table(), prompts);
    ShowActive(dialog);
    Click(Radio(dialog, "Manual"));
    // Cancel drops the Manual click, leaving the axis automatic.
    Press(dialog, "Cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(axis.autoScale, 1);
}

}  // namespace
