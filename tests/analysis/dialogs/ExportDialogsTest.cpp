/*
 * Drives the data export dialog, its preview and the grid span dialog through real clicks. A
 * scripted save-file chooser and scripted prompts record every question the dialogs ask. The
 * fixture builds a word table, a temporary folder and a window over one site series. Each test
 * adjusts that window or the chooser's answer before calling Dialog, then checks the recorded
 * questions and the bytes of the written file. The free functions that pick export types, rows and
 * preview lines are checked first, without any widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "../export/ExportFixture.h"
#include "analysis/dialogs/ExportDataDlg.h"
#include "analysis/dialogs/ExportGridDialog.h"
#include "analysis/dialogs/ExportPreviewDlg.h"
#include "analysis/dialogs/SaveFileChooser.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/export/ExportSeries.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

// Records every save-file question it gets, in call order, and answers each with the same preset
// text; tests that leave answer empty see the export stop as if the user cancelled.
class ScriptedChooser : public ISaveFileChooser {
public:
    QString ChooseSaveFile(QWidget*, const QString& suffix, const QString& filter, const QString& proposed) override
    {
        asked.push_back({suffix, filter, proposed});
        return answer;
    }
    struct Asked {
        QString suffix, filter, proposed;
    };
    std::vector<Asked> asked;
    QString answer;
};

class ExportDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application from TestApp has to exist before any dialog is built.
        TestApp();
        words.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    }

    std::unique_ptr<CExportDataDlg> Dialog(const IExportWindow& w)
    {
        // The dialog is shown so that child lookups, clicks and isVisible behave as they do for a
        // user; it is destroyed when the returned pointer goes out of scope.
        auto dialog =
            std::make_unique<CExportDataDlg>(w, nullptr, QIcon(), settings, 'A', 'W', chooser, words, prompts);
        dialog->show();
        return dialog;
    }
    static void Click(QWidget& dialog, const char* name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static void ChooseType(QWidget& dialog, int type)
    {
        // Items are matched by the type number kept in their UserRole data, not by row, so this
        // works whatever set of types the dialog offers; if no item holds the type, nothing is
        // clicked.
        auto* list = dialog.findChild<QListWidget*>("1037");
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() != type) continue;
            const QRect rect = list->visualItemRect(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        }
    }
    // Pictures go to TARNEL_SCREENSHOTS when it names a folder, else into the test's own folder.
    QString ShotPath(const std::string& name) const
    {
        const char* shots = std::getenv("TARNEL_SCREENSHOTS");
        return QString::fromStdString(shots ? std::string(shots) + "/" + name : dir / name);
    }
    // Returns the written file's raw bytes as a string, so line ends such as \r\n are compared
    // exactly.
    std::string Written(const std::string& name)
    {
        const std::vector<uint8_t> bytes = dir.ReadBytes(name);
        return std::string(bytes.begin(), bytes.end());
    }

    CWordTable words;
    TempDir dir;
    FakeSiteNames names;
    ExportSettings settings{0, 4, 3, &names};
    ScriptedChooser chooser;
    ScriptedPrompts prompts;
    std::unique_ptr<CGraphSeries> site = MakeSiteSeries();
    // The window runs from k2300 for 12 steps of 900 s; the span texts below show that the series
    // itself covers k2315 to k2315 + 5400.
    CExportWindowValues window = WindowOf({site.get()}, k2300, k2300 + 12 * 900);
};

TEST(ExportChoices, OfferTypesByIntervalAndWindow)
{
    // At 900 s all ten types are offered; at 60 s type 1 drops out; with a second argument of 1
    // only types 0, 7 and 9 remain.
    EXPECT_EQ(OfferedExportTypes(900, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(OfferedExportTypes(60, 0), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(OfferedExportTypes(900, 1), (std::vector<int>{0, 7, 9}));
}

TEST(ExportChoices, RowsOfASpanStartAtASampleAndStayInsideTheSeries)
{
    auto series = MakeSeries(k2315, 900, {1, 2, 3, 4, 5, 6});
    struct Case {
        int32_t start, end, max;
        int32_t firstTime, firstIndex, count;
    };
    // Samples lie at k2315 + 900 n for n = 0 to 5. A start of +1000 begins at the sample of +900
    // (index 1). A span running past the series keeps its last four samples. A max of 4 caps the
    // count, where -1 gives all six.
    const Case cases[] = {
        {k2315, k2315 + 5400, -1, k2315, 0, 6},
        {k2315 + 1000, k2315 + 2000, -1, k2315 + 900, 1, 2},
        {k2315 + 1800, k2315 + 99999, -1, k2315 + 1800, 2, 4},
        {k2315, k2315 + 5400, 4, k2315, 0, 4},
    };
    for (const Case& c : cases) {
        const ExportRows rows = ExportRowsOf(*series, c.start, c.end, c.max);
        EXPECT_EQ(rows.firstTime, c.firstTime);
        EXPECT_EQ(rows.firstIndex, c.firstIndex);
        EXPECT_EQ(rows.count, c.count);
    }
}

TEST(ExportPreviewItems, SplitLongLinesAndEndWithDots)
{
    const std::string longLine(300, 'x');
    // Lines split at \r\n, and the 300-character line becomes pieces of 253 and 47. The text after
    // the lone \r in "b\rhidden" is not shown, and both expected lists end with an empty item and
    // three "..." items.
    const std::vector<std::string> items = PreviewItemsOf("a\r\n" + longLine + "\r\nb\rhidden\r\n\r\n");
    EXPECT_EQ(items, (std::vector<std::string>{"a", std::string(253, 'x'), std::string(47, 'x'), "b", "", "", "...",
                                               "...", "..."}));
    EXPECT_EQ(PreviewItemsOf("#R"), (std::vector<std::string>{"#R", "", "...", "...", "..."}));
}

TEST_F(ExportDialogs, ListTenTypesAt900SecondsNineOtherwiseAndThreeForHighRate)
{
    auto dialog = Dialog(window);
    auto* list = dialog->findChild<QListWidget*>("1037");
    // Ten types at 900 s, as OfferedExportTypes(900, 0) gives; while no type is chosen, the label
    // shows word 898.
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(1)->text(), WordText(words, 899));
    EXPECT_EQ(list->item(9)->text(), "CSV");
    EXPECT_EQ(dialog->findChild<QLabel*>("1041")->text(), WordText(words, 898));

    auto minutes = MakeSeries(k2315, 60, {1, 2});
    CExportWindowValues other = WindowOf({minutes.get()}, k2315, k2315 + 120);
    EXPECT_EQ(Dialog(other)->findChild<QListWidget*>("1037")->count(), 9);

    auto fast = MakeHighRateSeries();
    CExportWindowValues highRate = WindowOf({fast.get()}, 0, 125);
    // With xAxisMode 1 the high-rate series gets the three types that OfferedExportTypes returns
    // for a second argument of 1.
    highRate.xAxisMode = 1;
    highRate.baseTime = k235959;
    EXPECT_EQ(Dialog(highRate)->findChild<QListWidget*>("1037")->count(), 3);
}

TEST_F(ExportDialogs, SpanItemsClipTheVisibleRangeIntoTheSeries)
{
    auto dialog = Dialog(window);
    auto* span = dialog->findChild<QComboBox*>("1135");
    ASSERT_EQ(span->count(), 2);
    EXPECT_EQ(span->currentIndex(), 0);
    // At first both items show the series bounds, 23:15 to 00:45, clipped from the wider window.
    // Only item 1 follows the visible range: +1500 s and +3000 s from 23:15 give 23:40 and 00:05.
    EXPECT_EQ(span->itemText(0), WordText(words, 1403) + ": 23:15:00 14/06/05 - 00:45:00 15/06/05");
    EXPECT_EQ(span->itemText(1), WordText(words, 1404) + ": 23:15:00 14/06/05 - 00:45:00 15/06/05");
    window.visibleStart = k2315 + 1500;
    window.visibleEnd = k2315 + 3000;
    EXPECT_EQ(Dialog(window)->findChild<QComboBox*>("1135")->itemText(1),
              WordText(words, 1404) + ": 23:40:00 14/06/05 - 00:05:00 15/06/05");
}

TEST_F(ExportDialogs, OkWithoutAChosenTypeExportsTheColumnsAndCloses)
{
    chooser.answer = QString::fromStdString(dir / "whole.txt");
    auto dialog = Dialog(window);
    // Button "1" exports even with no type chosen. The chooser is asked for a .txt name with no
    // proposal, the file is written, and the dialog accepts and hides.
    Click(*dialog, "1");
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].suffix, "txt");
    EXPECT_EQ(chooser.asked[0].filter, "All Files (*.*)");
    EXPECT_EQ(chooser.asked[0].proposed, "");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The 84 characters are three lines of 28 each: two header lines and the first sample row,
    // each ending in \r\n.
    EXPECT_EQ(Written("whole.txt").substr(0, 84),
              "DATE     TIME         DATA\r\n----     ----         ----\r\n14/06/05 23:15:00    25.50\r\n");
}

TEST_F(ExportDialogs, TheVisibleSpanExportsFromTheSampleAtOrBeforeItsStart)
{
    window.visibleStart = k2315 + 1500;
    window.visibleEnd = k2315 + 3000;
    chooser.answer = QString::fromStdString(dir / "part.csv");
    auto dialog = Dialog(window);
    // Index 1 of the span combo picks the visible range, +1500 to +3000 s past k2315.
    dialog->findChild<QComboBox*>("1135")->setCurrentIndex(1);
    ChooseType(*dialog, exportCsv);
    EXPECT_EQ(dialog->findChild<QLabel*>("1041")->text(), "CSV");
    Click(*dialog, "1");
    EXPECT_EQ(chooser.asked.at(0).suffix, "csv");
    EXPECT_EQ(chooser.asked.at(0).filter, "CSV Files (*.csv);;All Files (*.*)");
    // 23:40 to 00:05: two rows from the sample of 23:30, shown at its own time.
    EXPECT_EQ(Written("part.csv"), "14/06/05,23:30:00,-2.50\r\n14/06/05,23:45:00,0.50\r\n");
}

TEST_F(ExportDialogs, SliProposesItsFileNameAndPrnTypesTheirFilter)
{
    auto dialog = Dialog(window);
    // Each click on "1" asks the chooser once. Because answer stays empty, both exports stop
    // there; only the SLI type proposes a name.
    ChooseType(*dialog, exportSli);
    Click(*dialog, "1");
    ChooseType(*dialog, exportF2);
    Click(*dialog, "1");
    ASSERT_EQ(chooser.asked.size(), 2u);
    EXPECT_EQ(chooser.asked[0].proposed, "AW123150.605");
    EXPECT_EQ(chooser.asked[1].suffix, "prn");
    EXPECT_EQ(chooser.asked[1].filter, "PRN Files (*.prn);;All Files (*.*)");
    EXPECT_EQ(chooser.asked[1].proposed, "");
    // Cancelled both times: the dialog stays open.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ExportDialogs, DayBlocksOfShortIntervalsAreRefusedAndTheDialogStaysOpen)
{
    auto minutes = MakeSeries(k2315, 30, {1, 2});
    CExportWindowValues other = WindowOf({minutes.get()}, k2315, k2315 + 60);
    chooser.answer = QString::fromStdString(dir / "blocks.txt");
    auto dialog = Dialog(other);
    // Day blocks are refused at a 30 s interval. Buttons "1" and "1042" each raise a prompt, and
    // the refusal comes before any save-file question.
    ChooseType(*dialog, exportDayBlocks);
    Click(*dialog, "1");
    Click(*dialog, "1042");
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, words.GetText(1173));
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDialogs, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    // The folder "missing" is never created, so the file cannot be opened; the prompt carries word
    // 1174 formatted with the path.
    const std::string path = dir / "missing/out.txt";
    chooser.answer = QString::fromStdString(path);
    auto dialog = Dialog(window);
    Click(*dialog, "1");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, FormatText(words.GetText(1174), {path}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDialogs, ADoubleClickOnATypeExportsIt)
{
    chooser.answer = QString::fromStdString(dir / "f2.prn");
    auto dialog = Dialog(window);
    auto* list = dialog->findChild<QListWidget*>("1037");
    // Row 3 holds the F2 type. The first click selects it, and the double-click then exports at
    // once and accepts the dialog.
    const QRect rect = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(dialog->ChosenType(), exportF2);
    EXPECT_EQ(Written("f2.prn").substr(0, 5), "#F2\r\n");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The same fixture under another suite name, so a gtest filter can run or skip these slower tests
// by name.
class ExportDialogsSlow : public ExportDialogs {};

TEST_F(ExportDialogsSlow, ThePreviewShowsAtMostFiveDaysOfSamples)
{
    // 10,000 one-minute samples span about 6.9 days, more than the preview shows.
    std::vector<float> values(10000, 1.0f);
    auto minutes = MakeSeries(k1000, 60, values);
    CExportWindowValues other = WindowOf({minutes.get()}, k1000, k1000 + 600000);
    auto dialog = Dialog(other);
    ChooseType(*dialog, exportCsv);
    int items = 0;
    QString title, first;
    // Button "1042" opens the preview modally, and Click does not return until the preview closes.
    // This zero-delay timer runs inside that modal loop, reads the preview and clicks its button
    // "1" to close it.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<CExportPreviewDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        items = preview->List()->count();
        title = preview->windowTitle();
        first = preview->List()->item(0)->text();
        preview->grab().save(ShotPath("export-preview.png"));
        Click(*preview, "1");
    });
    Click(*dialog, "1042");
    // 7200 = 5 × 86400 / 60 sample rows, plus 4 for the empty item and three "..." items that end
    // every preview list.
    EXPECT_EQ(items, 7200 + 4);
    EXPECT_EQ(title, WordText(words, 1236) + " CSV");
    EXPECT_EQ(first, "14/06/05,10:00:00,1.0");
    // Closing the preview leaves the export dialog open.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDialogs, ScreenshotOfTheExportDialog)
{
    auto dialog = Dialog(window);
    ChooseType(*dialog, exportWesnet);
    EXPECT_TRUE(dialog->grab().save(ShotPath("export-data.png")));
    // The grid dialog is built with no series here and still shows for the picture.
    CExportGridDialog grid(window, nullptr, words);
    grid.show();
    EXPECT_TRUE(grid.grab().save(ShotPath("export-grid.png")));
}

TEST_F(ExportDialogs, TheGridDialogReportsTheChosenSpan)
{
    window.visibleStart = k2315 + 1500;
    window.visibleEnd = k2315 + 3000;
    CExportGridDialog grid(window, nullptr, words);
    grid.show();
    EXPECT_EQ(grid.windowTitle(), WordText(words, 1405));
    Click(grid, "1");
    // With no series and the default span item, OK reports the whole series span, k2315 to k2315 +
    // 5400, not the visible range.
    EXPECT_FALSE(grid.VisibleChosen());
    EXPECT_EQ(grid.ChosenStart(), k2315);
    EXPECT_EQ(grid.ChosenEnd(), k2315 + 5400);

    CExportGridDialog visible(window, site.get(), words);
    visible.show();
    // Index 1 chooses the visible range, which is reported unchanged as k2315 + 1500 to k2315 +
    // 3000.
    visible.findChild<QComboBox*>("1135")->setCurrentIndex(1);
    Click(visible, "1");
    EXPECT_EQ(visible.result(), QDialog::Accepted);
    EXPECT_TRUE(visible.VisibleChosen());
    EXPECT_EQ(visible.ChosenStart(), k2315 + 1500);
    EXPECT_EQ(visible.ChosenEnd(), k2315 + 3000);
}

}  // namespace
