// The units and limits dialog driven as a user does: table and user-defined units, the
// number checks, inversion, decimals and line labels, and what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <fstream>

#include "analysis/graphoptions/UnitsLimitsDlg.h"
#include "datastore/channels/UnitTable.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/window/plot/SeriesAxis.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "DialogDriving.h"

using namespace graphoptions_test;

namespace {

// Each test gets a fresh series, unit table and temporary directory here, so settings changed by
// one dialog's OK never reach another test.
class UnitsLimitsDlgTest : public ::testing::Test {
protected:
    UnitsLimitsDlgTest()
    {
        // The unit list later expects only the first two entries, with underscores shown as
        // spaces, followed by User defined. The m3 entry, whose last field differs, is not
        // offered. The second entry's factor, 3.6, is the one stored at OK.
        std::ofstream(dir / "units.ltr") << "l/s 1 2\r\ncubic_metres_per_hour 3.6 2\r\nm3 0.001 23\r\n";
        units = std::make_unique<CUnitTable>(dir / "units.ltr");
        ChannelSetup& c = series->Channel();
        // These are the user-defined factor and offset the dialog falls back to. An upper line at
        // 8 shows as 8 × 2 + 1 = 17 once User defined is chosen.
        c.secondFactor = 2;
        c.secondOffset = 1;
        c.inlineUnits = "flow";
        SeriesValues& v = series->Values();
        // The upper line is on at 8 with the label High. The lower line is off at 2 with no label,
        // so its value field starts disabled.
        v.limitLines[SeriesValues::upperLine] = {1, 8.0f, "High"};
        v.limitLines[SeriesValues::lowerLine] = {0, 2.0f, ""};
    }
    QLineEdit* Field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }
    QComboBox* Combo(QDialog& d, const char* name) { return d.findChild<QComboBox*>(name); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to reach the dialog's handler.
    void Choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    TempDir dir;
    std::unique_ptr<CUnitTable> units;
    std::shared_ptr<CGraphSeries> series = datawindow_test::ChannelSeries(96, 20, 2, "Flow", "l/s");
    SeriesAxis axis{series.get()};
};

TEST_F(UnitsLimitsDlgTest, UnitsOfTheCategoryAndTheUsersOwn)
{
    CUnitsLimitsDlg dialog(*series, &axis, *units, words.Table(), prompts);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Units and Limits");
    QComboBox* unitCombo = Combo(dialog, "units");
    ASSERT_EQ(unitCombo->count(), 3);
    EXPECT_EQ(unitCombo->itemText(1), "cubic metres per hour");
    EXPECT_EQ(unitCombo->itemText(2), "User defined");
    EXPECT_EQ(unitCombo->currentText(), "l/s");
    EXPECT_FALSE(Field(dialog, "factor")->isEnabled());
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "8.0");
    EXPECT_FALSE(Field(dialog, "lowerValue")->isEnabled()) << "the lower line is off";
    EXPECT_EQ(Combo(dialog, "decimals")->itemText(3), " .xxx");
    Shoot(dialog, "units-limits");

    // Index 2 is User defined. The factor field opens with the stored 2, and the upper line is
    // shown again as 8 × 2 + 1.
    Choose(unitCombo, 2);
    EXPECT_TRUE(Field(dialog, "factor")->isEnabled());
    EXPECT_EQ(Field(dialog, "factor")->text(), "2.000000");
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "17.0") << "in the user's factor and offset";

    // A factor of 0 is refused with one prompt, and the field gets its previous value back.
    TypeAndLeave(Field(dialog, "factor"), "0");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "Factor\n\n\"0\" is not accepted. Enter a number from -1e+07 to 1e+07.");
    EXPECT_EQ(Field(dialog, "factor")->text(), "2.000000");
    // With the offset now 0, the upper line shows 8 × 2 + 0 = 16.
    TypeAndLeave(Field(dialog, "offset"), "0");
    EXPECT_EQ(prompts.asked.size(), 1u) << "an offset of 0 is accepted";
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "16.0");

    // Back on a table unit, the upper line shows 8 × 3.6 = 28.8.
    Choose(unitCombo, 1);
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "28.8") << "in cubic metres per hour";
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(series->Channel().unitName, std::optional<std::string>("cubic metres per hour"));
    EXPECT_FLOAT_EQ(series->Channel().unitFactor, 3.6f);
    // The offset of 0 typed under User defined is kept, even though a table unit was chosen before
    // OK.
    EXPECT_EQ(series->Channel().secondOffset, 0.0f);
}

TEST_F(UnitsLimitsDlgTest, InvertSwapsTheShownLimitsAndOkNegatesTheSeries)
{
    const float oldMinimum = series->Values().minimum;
    CUnitsLimitsDlg dialog(*series, &axis, *units, words.Table(), prompts);
    ShowActive(dialog);
    auto* invert = dialog.findChild<QCheckBox*>("invert");
    // Inverting shows the upper line as the negated lower one and the lower as the negated upper,
    // so 8 and 2 become -2 and -8. A second click restores them.
    invert->click();
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "-2.0");
    EXPECT_EQ(Field(dialog, "lowerValue")->text(), "-8.0");
    invert->click();
    EXPECT_EQ(Field(dialog, "upperValue")->text(), "8.0");
    // A third click leaves inversion on for OK. Decimals entry 3 is the " .xxx" choice, stored as
    // "%.3f".
    invert->click();
    Choose(Combo(dialog, "decimals"), 3);
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(series->Channel().invertOn, 1);
    // Inverting negates the data, so the old minimum becomes the maximum with its sign flipped.
    EXPECT_EQ(series->Values().maximum, -oldMinimum);
    EXPECT_EQ(series->Values().limitLines[SeriesValues::upperLine].value, -2.0f);
    EXPECT_EQ(series->Values().valueFormat, "%.3f");
}

TEST_F(UnitsLimitsDlgTest, ANewLabelAloneIsOfferedForSaving)
{
    // With the upper line off and the lower line toggled back off, only the lower label differs
    // from the starting state.
    series->Values().limitLines[SeriesValues::upperLine].on = 0;
    CUnitsLimitsDlg dialog(*series, &axis, *units, words.Table(), prompts);
    ShowActive(dialog);
    dialog.findChild<QCheckBox*>("lowerOn")->click();
    Type(Field(dialog, "lowerLabel"), "Low");
    dialog.findChild<QCheckBox*>("lowerOn")->click();
    Press(dialog, "OK");
    EXPECT_TRUE(dialog.Changed());
    // The label is stored and marked modified even though the line it belongs to stays off.
    EXPECT_EQ(series->Values().limitLines[SeriesValues::lowerLine].label, "Low");
    EXPECT_TRUE(series->Channel().AnyModified()) << "closing the window offers to save the texts";
}

TEST_F(UnitsLimitsDlgTest, CancelLeavesTheSeriesAsItWas)
{
    CUnitsLimitsDlg dialog(*series, &axis, *units, words.Table(), prompts);
    ShowActive(dialog);
    // Cancel drops both the left value field and the typed label, and nothing is marked for
    // saving.
    TypeAndLeave(Field(dialog, "upperValue"), "12");
    Type(Field(dialog, "upperLabel"), "Changed");
    Press(dialog, "Cancel");
    EXPECT_EQ(series->Values().limitLines[SeriesValues::upperLine].value, 8.0f);
    EXPECT_EQ(series->Values().limitLines[SeriesValues::upperLine].label, "High");
    EXPECT_FALSE(series->Channel().AnyModified());
}

}  // namespace
