// The three pipe-test dialogs driven as a user would: controls and texts, the combo and
// correction-factor rules, the refusals that keep the dialog open, the prediction and reason
// dialogs with their Cancel, and screenshots when a screenshot folder is named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "analysis/pipetest/PipeTestCommentDlg.h"
#include "analysis/pipetest/PipeTestDlg.h"
#include "analysis/pipetest/PipeTestFixture.h"
#include "analysis/pipetest/PipeTestPredictionDlg.h"
#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"

namespace {

// Reads the shown text of the child with the given object name, picking the property by widget
// type. A missing or unhandled control gives a marker string rather than a null dereference, so a
// failing EXPECT_EQ prints which name was wrong.
QString Text(QWidget* parent, const char* name)
{
    QWidget* w = parent->findChild<QWidget*>(name);
    if (!w) return "<missing " + QString(name) + ">";
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) return picker->text();
    return "<unread " + QString(name) + ">";
}

// Collects the item texts in order, so a whole list is compared in one expectation; for the
// default material the air-content combo gives four strings.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Object names are control numbers: "1" is OK and "2" is Cancel in every dialog these tests open.
void Click(QWidget* parent, const char* name) { QTest::mouseClick(parent->findChild<QPushButton*>(name), Qt::LeftButton); }

// Acts on the modal dialog open at the next turn of the event loop.
void WhenModal(std::function<void(QDialog&)> act)
{
    // A zero-delay timer fires only when the event loop next turns. That happens inside the nested
    // loop of the modal dialog that the following click opens, so WhenModal must be called before
    // that click. The action is captured by value because this function returns long before the
    // timer runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // ASSERT_TRUE inside the lambda only returns from the lambda, so the action is skipped
        // when no modal dialog is active.
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
}

void SaveShot(QWidget& widget, const char* name)
{
    // If TARNEL_SCREENSHOT_DIR is unset or empty, nothing is written. Otherwise the grab is saved
    // under the given file name in that folder, and the .png suffix picks the format.
    const QByteArray dir = qgetenv("TARNEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    widget.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

class PipeTestDlgTest : public ::testing::Test {
protected:
    // Each test gets a fresh window and an empty series. Install must fill the series before
    // Dialog is called, since slot_ stays -1 until then.
    PipeTestDlgTest()
    {
        TestApp();
        window_ = std::make_unique<CDataGraphWnd>();
        window_->resize(600, 400);
        series_ = std::make_shared<CGraphSeries>(seriesTime, SeriesSettings{});
    }

    // Minute samples from midnight of day 19675; the channel shows them in the unit "m".
    void Install(const std::vector<float>& values)
    {
        // Samples are one minute apart from kDay, so sample i lies at MinuteTime(i). For 107
        // samples, end is kDay + 6420 seconds, and baseTime sits one interval before start.
        SeriesValues& v = series_->Values();
        v.values = values;
        v.count = int32_t(values.size());
        v.interval = kMinute;
        v.start = kDay;
        v.baseTime = kDay - kMinute;
        v.end = kDay + kMinute * v.count;
        v.minimum = 0;
        // A fixed range of 0 to 120 covers every curve these tests build, whose highest knot is
        // 112.
        v.maximum = 120;
        v.name = "Mill Lane main";
        series_->Channel().siteCode = "S0001";
        series_->Channel().unitName = "m";
        int slot = -1;
        // The test expects 0 from InstallSeries, which writes the slot it chose through its out
        // parameter. The dialog is later given that slot.
        ASSERT_EQ(window_->InstallSeries(series_, slot), 0);
        slot_ = slot;
    }

    // The dialog is built over the fixture's window, series, words, prompts and settings, so every
    // refusal it raises lands in prompts_. Showing it makes isVisible meaningful and lets clicks
    // reach its buttons.
    std::unique_ptr<CPipeTestDlg> Dialog(IPipeTestQuestions* questions = nullptr)
    {
        auto dialog = std::make_unique<CPipeTestDlg>(*window_, *series_, slot_, words_, prompts_, settings_, questions);
        dialog->show();
        return dialog;
    }

    static void SetPicker(CPipeTestDlg& dlg, const char* time, const char* date, int64_t seconds)
    {
        // The seconds are read as UTC and split over the separate time and date pickers, so
        // MinuteTime(20) sets 00:20:00 on the data's day.
        const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        dlg.findChild<QDateTimeEdit*>(time)->setTime(t.time());
        dlg.findChild<QDateTimeEdit*>(date)->setDate(t.date());
    }
    static QComboBox* Combo(CPipeTestDlg& dlg, const char* name) { return dlg.findChild<QComboBox*>(name); }
    // The report the dialog's result carries to a pipe-test window; null without a result.
    static std::shared_ptr<PipeTestReport> TakeReport(CPipeTestDlg& dlg)
    {
        // A dialog that refused, or whose run was cancelled, has no result, and the tests see this
        // as a null return.
        if (!dlg.HasResult()) return nullptr;
        const AnalysisResult result = dlg.TakeResult();
        EXPECT_EQ(result.window.type, resultPipeTest);
        EXPECT_TRUE(result.showReport);
        // The report is taken from the first series of the result.
        return result.series.front()->GetPipeTestReport();
    }

    // The table is constructed with the fixture but loaded only in SetUp. Gtest runs SetUp after
    // the constructor and before the test body, so the words are ready when Dialog is called.
    CWordTable words_{ScopedEnglishWords::BinFolder()};
    // Records each message the dialog would have shown, with its text and caption, in asked. An
    // empty asked means nothing was refused.
    ScriptedPrompts prompts_;
    SeriesSettings settings_;
    std::unique_ptr<CDataGraphWnd> window_;
    std::shared_ptr<CGraphSeries> series_;
    int slot_ = -1;

    void SetUp() override { words_.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}}); }
};

}  // namespace

TEST_F(PipeTestDlgTest, EveryControlShowsItsWordAndTheProposal)
{
    // The rise runs from sample 10 to sample 16, so the proposed start and reached pickers read
    // 00:10:00 and 00:16:00, at one minute per sample after midnight.
    Install(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}));
    auto dlg = Dialog();
    EXPECT_EQ(dlg->windowTitle(), "Pipe Test");
    const std::pair<const char*, QString> texts[] = {
        {"1147", "Test"},
        {"1148", "Location:"},
        {"1124", "Mill Lane main"},
        {"1149", "Start of test:"},
        {"1062", "00:10:00"},
        {"1065", "14/11/2023"},
        {"1150", "Pressure reached:"},
        {"1063", "00:16:00"},
        {"1066", "14/11/2023"},
        {"1151", "Pipe material"},
        {"1279", "Air content"},
        {"1111", "Correction factor"},
        {"1152", "0.400"},
        {"1257", "Enter the test settings and press OK to analyse the pressure test."},
        {"1", "OK"},
        {"2", "Cancel"},
    };
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(dlg.get(), name), text) << name;
    EXPECT_EQ(Items(Combo(*dlg, "1135")),
              (QStringList{"Polyethylene (PE)", "Medium-density PE", "High-performance PE", "PVC", "Ductile iron",
                           "Steel", "Asbestos cement"}));
    // Each material's item data equals its position, 0 to 6, which lets materialPvc and the other
    // constants serve as indexes in later tests.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Combo(*dlg, "1135")->itemData(i).toInt(), i);
    EXPECT_EQ(Items(Combo(*dlg, "1136")),
              (QStringList{"TL * 20 (<4%)", "TL * 30 (4 - 6%)", "TL * 45 (6 - 8%)", "TL * 15 ( - )"}));
    EXPECT_EQ(Combo(*dlg, "1135")->currentIndex(), 0);
    EXPECT_EQ(Combo(*dlg, "1136")->currentIndex(), 0);
    SaveShot(*dlg, "pipe-test-dialog.png");
}

TEST_F(PipeTestDlgTest, AMaterialChangeKeepsTheAirContentPosition)
{
    Install(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}));
    auto dlg = Dialog();
    QComboBox* materials = Combo(*dlg, "1135");
    QComboBox* air = Combo(*dlg, "1136");
    // Air position 2 is chosen before the material change so the test sees whether the position,
    // rather than the text, survives. Under PVC the same position reads "10 hours (6 - 8%)" with
    // data air6To8.
    air->setCurrentIndex(2);
    materials->setCurrentIndex(materialPvc);
    EXPECT_EQ(air->currentText(), "10 hours (6 - 8%)");
    EXPECT_EQ(air->currentData().toInt(), air6To8);
    materials->setCurrentIndex(materialSteel);
    // Steel offers only two air items, so position 2 cannot survive and the combo is expected at
    // 0.
    EXPECT_EQ(Items(air), (QStringList{"1 hour", "TL * 15 ( - )"}));
    EXPECT_EQ(air->currentIndex(), 0);
    air->setCurrentIndex(1);
    // Position 1 is chosen under steel and is expected to read "TL * 15 ( - )" after the switch to
    // asbestos cement.
    materials->setCurrentIndex(materialAsbestosCement);
    EXPECT_EQ(air->currentText(), "TL * 15 ( - )");
}

TEST_F(PipeTestDlgTest, TheCorrectionFactorShowsForPlasticsPvcAndTheThreePointTest)
{
    Install(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}));
    auto dlg = Dialog();
    QComboBox* materials = Combo(*dlg, "1135");
    QComboBox* air = Combo(*dlg, "1136");
    auto* label = dlg->findChild<QLabel*>("1111");
    auto* value = dlg->findChild<QLabel*>("1152");
    struct Case {
        int material;
        int airPosition;
        bool shown;
        QString value;
    };
    // Each case sets the material first and the air position second, so any position the material
    // change left behind is overridden. Ductile iron hides the factor at air position 0 but shows
    // it at position 1. PVC and ductile iron show 0.000, where the plastic cases show 0.400.
    const Case cases[] = {
        {materialHighPe, 1, true, "0.400"}, {materialPvc, 0, true, "0.000"},
        {materialDuctileIron, 0, false, "0.000"}, {materialDuctileIron, 1, true, "0.000"},
        {materialPe, 3, true, "0.400"},
    };
    for (const Case& c : cases) {
        materials->setCurrentIndex(c.material);
        air->setCurrentIndex(c.airPosition);
        // isVisible can only be true here because Dialog showed the window.
        EXPECT_EQ(label->isVisible(), c.shown) << c.material << " " << c.airPosition;
        EXPECT_EQ(value->isVisible(), c.shown) << c.material << " " << c.airPosition;
        EXPECT_EQ(value->text(), c.value) << c.material;
    }
}

TEST_F(PipeTestDlgTest, OkRunsTheChosenTestAndKeepsItsReport)
{
    // Knots at 6, 48 and 120 minutes after the reached sample 16 put the last knot on sample 136,
    // the final one of 137 samples.
    Install(TestCurve(137, 10, 16, {{6, 100}, {48, 88}, {120, 82}}));
    auto dlg = Dialog();
    dlg->findChild<QLineEdit*>("1124")->setText("Mill Lane, by the school");
    Click(dlg.get(), "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const auto taken = TakeReport(*dlg);
    ASSERT_TRUE(taken);
    const PipeTestReport& report = *taken;
    ASSERT_EQ(report.rows.size(), 21u);
    EXPECT_EQ(report.rows[0].label, "PASS");
    EXPECT_EQ(report.rows[2].value, "S0001");
    EXPECT_EQ(report.rows[3].value, "Mill Lane, by the school");
    // Row 5 joins the start time, the value there (50 at sample 10) and the unit "m" from the
    // channel. Row 2 holds the site code and row 3 the edited location.
    EXPECT_EQ(report.rows[5].value, "00:10:00  50.000000  m");
    EXPECT_EQ(report.rows[12].value, "TL * 20 (<4%)");
    // A passing run raises no prompt.
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(PipeTestDlgTest, RefusedMomentsKeepTheDialogOpen)
{
    Install(TestCurve(137, 10, 16, {{6, 100}, {48, 88}, {120, 82}}));
    auto dlg = Dialog();
    // A start at minute 20 falls after the reached minute 16, so OK is refused with a prompt. The
    // dialog stays open without a result.
    SetPicker(*dlg, "1062", "1065", MinuteTime(20));
    Click(dlg.get(), "1");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(TakeReport(*dlg));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The start of the test must lie before the time the pressure was reached.");

    // A start one day before the data.
    SetPicker(*dlg, "1062", "1065", MinuteTime(10) - 86400);
    // One day before minute 10 lies before the first sample; this second refusal adds a second
    // prompt.
    Click(dlg.get(), "1");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompts_.asked.size(), 2u);
}

TEST_F(PipeTestDlgTest, ThePredictionDialogOffersTheTwoConstraints)
{
    // Twenty times TL needs two hours; the data end one hour after the reached time.
    Install(Curve(77, {{0, 50}, {10, 50}, {16, 112}, {76, 90}}));
    auto dlg = Dialog();

    bool seen = false;
    // This is scheduled before the click below, because that click blocks in the prediction dialog
    // until the lambda presses Cancel. seen then proves the dialog opened during the click.
    WhenModal([&](QDialog& prediction) {
        seen = true;
        EXPECT_EQ(prediction.windowTitle(), "Pressure Prediction");
        EXPECT_EQ(Text(&prediction, "1153"), "Predicted Pressure");
        EXPECT_EQ(Text(&prediction, "1154"), "Constraint");
        EXPECT_EQ(Text(&prediction, "1"), "OK");
        EXPECT_EQ(Text(&prediction, "2"), "Cancel");
        auto* combo = prediction.findChild<QComboBox*>("1135");
        EXPECT_EQ(Items(combo), (QStringList{"Ductile pipe (0.1)", "Plastic pipe (0.04)"}));
        EXPECT_EQ(combo->currentIndex(), 0);
        SaveShot(prediction, "pipe-test-prediction.png");
        Click(&prediction, "2");
    });
    Click(dlg.get(), "1");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dlg->isVisible());
    // Cancelling the prediction stops the OK: no result is left, and the pipe-test dialog stays
    // open for another try.
    EXPECT_FALSE(TakeReport(*dlg));

    // The second round picks the plastic constraint, and the report carries that constraint in row
    // 5.
    WhenModal([&](QDialog& prediction) {
        prediction.findChild<QComboBox*>("1135")->setCurrentIndex(1);
        Click(&prediction, "1");
    });
    Click(dlg.get(), "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const auto report = TakeReport(*dlg);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->rows[5].value, "Plastic pipe (0.04)");
}

TEST_F(PipeTestDlgTest, TheReasonDialogWantsTwoLettersOrDigits)
{
    Install(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}));
    auto dlg = Dialog();
    // Position 3 is "TL * 15 ( - )" for the default material. With the start moved into the rise,
    // away from the valley and the peak, OK asks for a reason.
    Combo(*dlg, "1136")->setCurrentIndex(3);
    SetPicker(*dlg, "1062", "1065", MinuteTime(12));  // inside the rise: the valley is sample 10

    WhenModal([&](QDialog& reason) {
        EXPECT_EQ(reason.windowTitle(), "Pipe Test Reason");
        EXPECT_EQ(Text(&reason, "1282"), "Reason:");
        EXPECT_EQ(Text(&reason, "1280"), "The chosen times differ from the valley and the peak of the curve. Enter the reason. "
                                               "Write at least two letters or digits.");
        EXPECT_TRUE(reason.findChild<QPlainTextEdit*>("1280")->isReadOnly());
        EXPECT_EQ(Text(&reason, "1"), "OK");
        EXPECT_EQ(Text(&reason, "2"), "Cancel");
        auto* edit = reason.findChild<QPlainTextEdit*>("1281");
        // "a   " holds only one letter, so OK is refused with a prompt that carries the reason
        // dialog's caption, and that dialog stays open.
        QTest::keyClicks(edit, "a   ");
        Click(&reason, "1");
        EXPECT_TRUE(reason.isVisible());
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, "Write at least two letters or digits.");
        EXPECT_EQ(prompts_.asked[0].caption, "Pipe Test Reason");
        edit->clear();
        // The leading spaces, the line break and the trailing space are cleaned away, which gives
        // "Valve opened late" in report row 2, styled as a reason.
        QTest::keyClicks(edit, "  Valve opened");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "late ");
        SaveShot(reason, "pipe-test-reason.png");
        Click(&reason, "1");
    });
    Click(dlg.get(), "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const auto report = TakeReport(*dlg);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->fixedRows, 3);
    EXPECT_EQ(report->rows[2].value, "Valve opened late");
    EXPECT_EQ(report->rows[2].style, reportReason);
}

TEST_F(PipeTestDlgTest, ACancelledReasonEndsWithoutAReport)
{
    Install(TestCurve(107, 10, 16, {{6, 100}, {42, 89}, {90, 84.5f}}));
    auto dlg = Dialog();
    Combo(*dlg, "1136")->setCurrentIndex(3);
    SetPicker(*dlg, "1062", "1065", MinuteTime(12));
    // Cancelling the reason still leaves the pipe-test dialog accepted, but with no result and so
    // no report.
    WhenModal([&](QDialog& reason) { Click(&reason, "2"); });
    Click(dlg.get(), "1");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(TakeReport(*dlg));
}

TEST(PipeTestReason, IsCleanedAndCounted)
{
    // Outer blanks such as tab and CR are trimmed, and each inner line break, CRLF or LF, becomes
    // one space. A break at the end is trimmed instead.
    const std::pair<QString, QString> cleaned[] = {
        {"  ok  ", "ok"},
        {"first line\r\nsecond line", "first line second line"},
        {"a\nb\n", "a b"},
        {"\t x \r", "x"},
    };
    for (const auto& [typed, reason] : cleaned) EXPECT_EQ(CleanPipeTestReason(typed), reason) << typed.toStdString();
    // Only letters and digits count, from any script: "a - !" has one, "1 2" has two, "é" has one
    // and "ßé" has two. Empty text has none.
    const std::pair<QString, bool> counted[] = {
        {"ok", true}, {"a", false}, {"a - !", false}, {"1 2", true}, {"é", false}, {"ßé", true}, {"", false},
    };
    for (const auto& [reason, enough] : counted)
        EXPECT_EQ(IsPipeTestReasonLongEnough(reason), enough) << reason.toStdString();
}
