// The frequency and bands dialogs driven as a user drives them, on a real graph window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "analysis/dialogs/FakeResultWindows.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/distributions/DistributionDialogs.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/ProgramWordFiles.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/PlotState.h"

namespace {

// Two dates two months apart, so a series starting at kMarch lies outside a view zoomed onto
// January.
const int32_t kJanuary = DateToSeconds(2026, 1, 5);
const int32_t kMarch = DateToSeconds(2026, 3, 2);

// Makes a flow series of 900 s samples; baseTime is one interval before start, and end is 900 s
// per sample past start, so four samples span one hour.
std::unique_ptr<CGraphSeries> Series(int32_t start, std::vector<float> samples)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{}, "l/s");
    SeriesValues& v = series->Values();
    v.count = int32_t(samples.size());
    v.values = std::move(samples);
    v.interval = 900;
    v.start = start;
    v.baseTime = start - 900;
    v.end = start + 900 * v.count;
    v.name = "Flow";
    return series;
}

// Returns button n of the dialog's button box; the text checks show that 0 is OK and 1 is Cancel.
QAbstractButton* Button(QDialog& dialog, int n)
{
    return dialog.findChild<QDialogButtonBox*>()->buttons().at(n);
}

void SaveShot(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) widget.grab().save(QString(folder) + "/" + name);
}

class DistributionDialogs : public ::testing::Test {
protected:
    // The window gets a fixed size and one January series of four values, with its axes rescaled
    // and zoomed full, so the visible span covers every sample.
    DistributionDialogs() : words_(ScopedEnglishWords::BinFolder())
    {
        words_.Load(ProgramWordFiles());
        window_.resize(600, 400);
        int slot = -1;
        window_.Slots().AddSeries(Series(kJanuary, {1.0f, 1.5f, 1.5f, 3.0f}), slot);
        window_.RescaleAxes();
        window_.Zoom().ZoomFull();
    }
    // Bundles the fake windows with the words, prompts and settings each dialog reads; prompts_
    // records every message a dialog shows.
    AnalysisDialogServices Services() { return {windows_, {words_, prompts_, settings_, nullptr, {}}}; }

    // Declared first, so TestApp's application exists before words_ and window_ are built, since
    // members are built in declaration order.
    QApplication& app_ = TestApp();
    CWordTable words_;
    ScriptedPrompts prompts_;
    FakeResultWindows windows_;
    SeriesSettings settings_;
    CGraphWnd window_;
    ClassCountLimit limit_;
};

TEST_F(DistributionDialogs, EveryControlShowsItsWordAndTheRadiosSwitchTheirFields)
{
    QObject openWindow;
    // One open bands window means only the bands dialog may offer the existing-window choice.
    windows_.open.push_back({resultBands, {"Bands 1", {}, &openWindow}});
    // The new-window names "Window 4" and "Window 5" come from the fake's NextWindowTitle, which
    // appends the type number it is asked for.
    const struct {
        bool bands;
        const char* caption;
        const char* explanation;
        const char* title;
        bool existing;
    } kinds[] = {{false, "Frequency Distribution", "Show how often each value occurs.", "Window 4", false},
                 {true, "Bands Distribution", "Divide the range of values into bands and show the time spent in each.",
                  "Window 5", true}};
    for (const auto& kind : kinds) {
        std::unique_ptr<CDistributionDlg> dialog;
        if (kind.bands)
            dialog = std::make_unique<CDataBandsDlg>(window_.Plot(), window_.Labels(), 0, Services());
        else
            dialog = std::make_unique<CDataFrequencyDlg>(window_.Plot(), window_.Labels(), 0, Services(), limit_);
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), kind.caption);
        EXPECT_EQ(dialog->VolumeCheck()->text(), "Volume distribution");
        EXPECT_EQ(dialog->ValueCheck()->text(), "Value distribution");
        EXPECT_TRUE(dialog->VolumeCheck()->isChecked());
        EXPECT_FALSE(dialog->ValueCheck()->isChecked());
        EXPECT_EQ(qobject_cast<QGroupBox*>(dialog->VolumeCheck()->parent())->title(), "Distributions");
        CResultWindowGroup* group = dialog->ResultGroup();
        EXPECT_EQ(group->title(), "Result window");
        EXPECT_EQ(group->NewWindowRadio()->text(), "New window");
        EXPECT_EQ(group->ExistingWindowRadio()->text(), "Existing window");
        EXPECT_EQ(group->NameEdit()->text(), kind.title);
        EXPECT_EQ(dialog->Explanation()->toPlainText(), kind.explanation);
        EXPECT_TRUE(dialog->Explanation()->isReadOnly());
        EXPECT_EQ(Button(*dialog, 0)->text(), "OK");
        EXPECT_EQ(Button(*dialog, 1)->text(), "Cancel");
        EXPECT_TRUE(dialog->Progress()->isVisible());

        // New window is the default, so the combo stays disabled and the name field enabled until
        // the existing radio is clicked.
        EXPECT_TRUE(group->NewWindowRadio()->isChecked());
        EXPECT_FALSE(group->WindowCombo()->isEnabled());
        EXPECT_TRUE(group->NameEdit()->isEnabled());
        EXPECT_EQ(group->ExistingWindowRadio()->isEnabled(), kind.existing) << "only windows of the result's type";
        if (kind.existing) {
            QTest::mouseClick(group->ExistingWindowRadio(), Qt::LeftButton);
            EXPECT_TRUE(group->WindowCombo()->isEnabled());
            EXPECT_FALSE(group->NameEdit()->isEnabled());
            EXPECT_EQ(group->WindowCombo()->currentText(), "Bands 1");
            EXPECT_FALSE(dialog->NewWindow());
            // TargetWindow gives the QObject of the chosen open window, and nullptr again once New
            // window is picked.
            EXPECT_EQ(dialog->TargetWindow(), &openWindow);
            SaveShot(*dialog, "bands-dialog.png");
            QTest::mouseClick(group->NewWindowRadio(), Qt::LeftButton);
            EXPECT_FALSE(group->WindowCombo()->isEnabled());
            EXPECT_TRUE(group->NameEdit()->isEnabled());
            EXPECT_EQ(dialog->TargetWindow(), nullptr);
        } else {
            SaveShot(*dialog, "frequency-dialog.png");
        }
    }
}

// The window combo offers the windows of the result's type, then the empty windows a result may
// fill, and no other.
TEST_F(DistributionDialogs, TheWindowComboOffersTheResultsTypeThenTheEmptyWindows)
{
    QObject bands, frequency, empty, data;
    // The empty window is pushed first yet offered last, and the data window is never offered.
    windows_.open = {{resultEmptyWindow, {"Window 3", {}, &empty}},
                     {resultBands, {"Bands 1", {}, &bands}},
                     {resultDataWindow, {"Window 1", {}, &data}},
                     {resultFrequency, {"Frequency 2", {}, &frequency}}};
    const struct {
        bool bands;
        QStringList offered;
    } cases[] = {{false, {"Frequency 2", "Window 3"}}, {true, {"Bands 1", "Window 3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bands ? "bands" : "frequency");
        std::unique_ptr<CDistributionDlg> dialog;
        if (c.bands)
            dialog = std::make_unique<CDataBandsDlg>(window_.Plot(), window_.Labels(), 0, Services());
        else
            dialog = std::make_unique<CDataFrequencyDlg>(window_.Plot(), window_.Labels(), 0, Services(), limit_);
        QComboBox* combo = dialog->ResultGroup()->WindowCombo();
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(dialog->ResultGroup()->ExistingWindowRadio()->isEnabled());
    }
    windows_.open = {{resultEmptyWindow, {"Window 3", {}, &empty}}};
    // With only an empty window open, the existing-window radio still leads to a target.
    CDataBandsDlg onlyEmpty(window_.Plot(), window_.Labels(), 0, Services());
    QTest::mouseClick(onlyEmpty.ResultGroup()->ExistingWindowRadio(), Qt::LeftButton);
    EXPECT_EQ(onlyEmpty.TargetWindow(), &empty) << "an empty window alone can take the result";
}

TEST_F(DistributionDialogs, OKBuildsTheTickedDistributionsOfTheVisibleSpan)
{
    CDataFrequencyDlg dialog(window_.Plot(), window_.Labels(), 0, Services(), limit_);
    dialog.show();
    // Space ticks Value distribution; Volume is already ticked, so both are built.
    QTest::keyClick(dialog.ValueCheck(), Qt::Key_Space);
    dialog.ResultGroup()->NameEdit()->clear();
    QTest::keyClicks(dialog.ResultGroup()->NameEdit(), "My histogram");
    QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts_.asked.empty());
    EXPECT_TRUE(dialog.NewWindow());
    EXPECT_EQ(dialog.WindowName(), "My histogram");
    EXPECT_EQ(dialog.Progress()->value(), 4);
    AnalysisResult result = dialog.TakeResult();
    EXPECT_EQ(result.window.type, resultFrequency);
    EXPECT_EQ(result.window.title, "My histogram");
    EXPECT_EQ(result.window.xAxisMode, 2);
    EXPECT_EQ(result.window.graphType, 4);
    ASSERT_EQ(result.series.size(), 2u);
    // The value series comes first and the volume series second.
    const auto& value = result.series[0];
    const auto& volume = result.series[1];
    ASSERT_TRUE(value && volume);
    // Values 1, 1.5, 1.5 and 3 fall into classes 0.5 apart from 1 to 3, giving counts 1, 2, 0, 0,
    // 1. Volume is value times 900 s per sample: 1 × 900 = 900, 1.5 × 900 × 2 = 2700, 3 × 900 =
    // 2700.
    EXPECT_EQ(value->Values().values, (std::vector<float>{1, 2, 0, 0, 1}));
    EXPECT_EQ(volume->Values().values, (std::vector<float>{900, 2700, 0, 0, 2700}));
    EXPECT_EQ(value->Values().name, "Value frequency");
    EXPECT_EQ(value->Titles().parts[0], "Flow");
    // parts[2] shows the 900 s interval as 00:15:00.
    EXPECT_EQ(value->Titles().parts[2], "00:15:00");
    EXPECT_NE(value->Titles().parts[1].find("  -  "), std::string::npos) << value->Titles().parts[1];

    CDataFrequencyDlg cancelled(window_.Plot(), window_.Labels(), 0, Services(), limit_);
    cancelled.show();
    QTest::mouseClick(Button(cancelled, 1), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(cancelled.HasResult());

    // Unticking Volume leaves nothing ticked: OK still accepts, but builds no result and shows no
    // message.
    CDataBandsDlg neither(window_.Plot(), window_.Labels(), 0, Services());
    neither.show();
    QTest::keyClick(neither.VolumeCheck(), Qt::Key_Space);
    QTest::mouseClick(Button(neither, 0), Qt::LeftButton);
    EXPECT_EQ(neither.result(), QDialog::Accepted);
    EXPECT_FALSE(neither.HasResult());
    EXPECT_TRUE(prompts_.asked.empty()) << "nothing asked, nothing built";
}

// Values 0.5 apart over a range of 600,000 need 1,200,001 classes: the distribution shows the
// 1,000,000 it may, and says so in the language of the word files.
TEST_F(DistributionDialogs, TooManyClassesAreCutWithAWord)
{
    // Only Volume is ticked by default, so a single series comes back, cut to 1,000,000 classes.
    window_.Plot().GetSeries(0)->Values().values = {0.0f, 0.5f, 600000.0f, 1.0f};
    for (const char* text : {"The values need more than 1000000 classes; the distribution shows 1000000.",
                             "Plus de 1000000 classes; 1000000 montrees."}) {
        prompts_.asked.clear();
        CDataFrequencyDlg dialog(window_.Plot(), window_.Labels(), 0, Services(), limit_);
        QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
        ASSERT_TRUE(dialog.HasResult());
        const AnalysisResult volume = dialog.TakeResult();
        ASSERT_EQ(volume.series.size(), 1u);
        EXPECT_EQ(volume.series[0]->Values().count, 1000000);
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, text);
        EXPECT_EQ(prompts_.asked[0].caption, "Frequency Distribution");
        // After the English pass, word 1562 is set to a French format, and the next pass shows it
        // with both %d filled.
        const std::string french = "Plus de %d classes; %d montrees.";
        words_.SetText(french.data(), french.size(), 1562);  // as a language file gives it
    }
}

TEST_F(DistributionDialogs, FailuresAreShownAndCloseWithoutResult)
{
    // Bands of a channel without a limit above 0.
    CDataBandsDlg noLimits(window_.Plot(), window_.Labels(), 0, Services());
    // Without a band limit, OK still accepts, shows the Error message and leaves no result.
    QTest::mouseClick(Button(noLimits, 0), Qt::LeftButton);
    EXPECT_EQ(noLimits.result(), QDialog::Accepted);
    EXPECT_FALSE(noLimits.HasResult());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Set at least one band limit above 0.");
    EXPECT_EQ(prompts_.asked[0].caption, "Error");

    // With limits the bands build.
    window_.Plot().GetSeries(0)->Channel().display.SetF32(0, 2.0f);
    // Once the channel's display value 0 is set to 2.0, the bands build.
    CDataBandsDlg bands(window_.Plot(), window_.Labels(), 0, Services());
    QTest::mouseClick(Button(bands, 0), Qt::LeftButton);
    ASSERT_TRUE(bands.HasResult());
    AnalysisResult volumeBands = bands.TakeResult();
    ASSERT_EQ(volumeBands.series.size(), 1u);
    EXPECT_EQ(volumeBands.window.graphType, 6);
    // 3600 = 900 × (1 + 1.5 + 1.5), the volume of the three samples up to the limit of 2.0.
    EXPECT_EQ(volumeBands.series[0]->Values().values, (std::vector<float>{3600}));  // 3.0 lies above

    // A second series in March while the window shows January: its span is not visible.
    int slot = -1;
    // AddSeries sets slot to the new series' slot, which both dialogs below are built on.
    window_.Slots().AddSeries(Series(kMarch, {5, 6}), slot);
    window_.RescaleAxes();
    // The zoom covers the four January samples, kJanuary to kJanuary + 3600 s, and nothing in
    // March.
    window_.Zoom().ZoomTo(kJanuary, kJanuary + 4 * 900, 0.0f, 1.0f);
    // Both dialog kinds fail the same way on a series outside the view: the dialog accepts, leaves
    // no result and shows one message.
    for (int bandsDialog = 0; bandsDialog < 2; ++bandsDialog) {
        prompts_.asked.clear();
        std::unique_ptr<CDistributionDlg> dialog;
        if (bandsDialog)
            dialog = std::make_unique<CDataBandsDlg>(window_.Plot(), window_.Labels(), slot, Services());
        else
            dialog = std::make_unique<CDataFrequencyDlg>(window_.Plot(), window_.Labels(), slot, Services(), limit_);
        QTest::mouseClick(Button(*dialog, 0), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->HasResult());
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, "The visible part of the window holds no data of the graph.");
    }
}

}  // namespace
