// The text list: copies of a series' texts edited and deleted in the dialog, reaching the
// series only with OK, with one repaint.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "analysis/dialogs/ListColumnsCheck.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/texts/AddTextDlg.h"
#include "analysis/texts/TextListDlg.h"
#include "graphs/series/GraphSeries.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "TextWindows.h"
#include "graphs/window/interaction/GraphAnnotations.h"
#include "graphs/window/plot/PlotState.h"
#include "graphs/window/plot/PlotTexts.h"

using namespace graphoptions_test;
using namespace texts_test;

namespace {

// Gathers the annotation texts in series order, so a whole series can be checked against one
// vector.
std::vector<std::string> Texts(const SeriesValues& values)
{
    std::vector<std::string> texts;
    for (const TextAnnotation& a : values.annotations) texts.push_back(a.text);
    return texts;
}

// Five texts A to E: clearing a copy's text marks it for deletion, and E's copy is edited. The
// callback gets positions counted from 1. They come highest first (4 for D, then 2 for B), so
// removing D cannot shift B. The edited E still lands as E2.
TEST(TextListItems, CopiesAreWrittenFirstThenDeletionsFromTheLastDown)
{
    SeriesValues values;
    for (const char* text : {"A", "B", "C", "D", "E"}) values.annotations.push_back({0, text});
    std::vector<TextListItem> items = CopyTextItems(values);
    items[1].copy.text.clear();
    items[3].copy.text.clear();
    items[4].copy.text = "E2";
    std::vector<int> deletedAt;
    ApplyTextItems(items, values, [&](int position) {
        deletedAt.push_back(position);
        // position - 1 turns the 1-based position into a vector index.
        values.annotations.erase(values.annotations.begin() + (position - 1));
    });
    EXPECT_EQ(deletedAt, (std::vector<int>{4, 2}));
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"A", "C", "E2"}));
}

// MoveAnnotation sets the sample time and shifts the text time by the same amount. The offset 1300
// - 1000 = 300 gives 4300 at 4000, and INT32_MIN + 300 at INT32_MIN. A shift past INT32_MAX stops
// at INT32_MAX instead of wrapping.
TEST(TextListItems, AMovedTextKeepsItsOffsetFromItsSample)
{
    TextAnnotation a{1000, "Burst", 3.0f, 1300};
    MoveAnnotation(a, 4000);
    EXPECT_EQ(a.sampleTime, 4000);
    EXPECT_EQ(a.textTime, 4300);
    MoveAnnotation(a, INT32_MIN);
    EXPECT_EQ(a.textTime, INT32_MIN + 300);
    TextAnnotation far{0, "x", 0, INT32_MAX};
    MoveAnnotation(far, 10);
    EXPECT_EQ(far.textTime, INT32_MAX) << "held at the end of the range";
}

class TextListDlgTest : public ::testing::Test {
protected:
    // Adds the four names to series 0 at 9000-second steps from its start. It then clears the
    // modified count and the paint count, so the tests see only what the dialog does.
    void SetUp() override
    {
        const int32_t start = wnd->Plot().GetSeriesValues(0)->start;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(wnd->Annotations().AddTextAnnotation(names[i], start + 900 * 10 * i, 20, -1), 0);
        // Adding the texts raised annotationsModified. Resetting it lets Cancel expect 0 and OK
        // expect 1.
        wnd->Plot().GetSeries(0)->Channel().annotationsModified = 0;
        // Draws the repaint still pending from the added texts before paints is cleared; otherwise
        // Repaints() would count it.
        wnd->BackingImage();
        wnd->paints = 0;
    }
    // The whole repaints, once the window drew what the dialog left stale, as its next paint does.
    int Repaints()
    {
        wnd->BackingImage();
        return wnd->paints;
    }
    // Replaces the selection with the given rows. The order given does not set which row is first
    // in the list.
    void Select(CTextListDlg& d, std::initializer_list<int> rows)
    {
        d.List()->clearSelection();
        for (int row : rows) d.List()->topLevelItem(row)->setSelected(true);
    }
    std::vector<QString> Rows(CTextListDlg& d)
    {
        std::vector<QString> rows;
        // Column 2 is the Text column.
        for (int i = 0; i < d.List()->topLevelItemCount(); ++i) rows.push_back(d.List()->topLevelItem(i)->text(2));
        return rows;
    }
    // Reads series 0 live, so a check sees only what has reached the series.
    const SeriesValues& Values() { return *wnd->Plot().GetSeriesValues(0); }
    int Modified() { return wnd->Plot().GetSeries(0)->Channel().annotationsModified; }

    QApplication& app = TestApp();
    ScopedEnglishWords words;
    ScriptedPrompts prompts;
    // dir is declared before library, and members are built in that order. So the temporary folder
    // exists before the library file path is taken from it.
    TempDir dir;
    CTextLibrary library{dir / "graphtxt.dat"};
    std::unique_ptr<CountingWnd> wnd = FlowWindow();
    const char* names[4] = {"Valve shut", "50% open", "Burst", "Pump on"};
};

TEST_F(TextListDlgTest, ListsTheTextsWithTheirTimesAndDates)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Edit Text");
    ASSERT_EQ(d.List()->topLevelItemCount(), 4);
    EXPECT_EQ(d.List()->headerItem()->text(0), "Time");
    EXPECT_EQ(d.List()->headerItem()->text(1), "Date");
    EXPECT_EQ(d.List()->headerItem()->text(2), "Text");
    std::string time, date;
    // The expected time and date come from the window's own X formatter for the sample time, so
    // the columns match the axis labels.
    wnd->Labels().FormatXText(Values().annotations[1].sampleTime, time, date);
    EXPECT_EQ(d.List()->topLevelItem(1)->text(0).toStdString(), time);
    EXPECT_EQ(d.List()->topLevelItem(1)->text(1).toStdString(), date);
    EXPECT_EQ(d.List()->topLevelItem(1)->text(2), "50% open");
    Select(d, {1});
    Shoot(d, "text-list");

    ExpectColumnsFitInTwelfths(d.List(), {3, 3, 10});
}

TEST_F(TextListDlgTest, DeletingTwoRowsApartRemovesThoseTextsOnOkWithOneRepaint)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    Select(d, {0, 2});
    // The list loses the rows at once, but the series keeps all four texts until OK.
    QTest::mouseClick(d.findChild<QPushButton*>("deleteText"), Qt::LeftButton);
    EXPECT_EQ(Rows(d), (std::vector<QString>{"50% open", "Pump on"}));
    EXPECT_EQ(Values().annotations.size(), 4u) << "nothing reaches the series before OK";
    Press(d, "OK");
    EXPECT_EQ(Texts(Values()), (std::vector<std::string>{"50% open", "Pump on"}));
    // Deleting two rows still costs a single repaint and a single modified mark.
    EXPECT_EQ(Repaints(), 1);
    EXPECT_EQ(Modified(), 1);
}

TEST_F(TextListDlgTest, CancelKeepsTheSeriesAsItWas)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    Select(d, {1});
    QTest::mouseClick(d.findChild<QPushButton*>("deleteText"), Qt::LeftButton);
    // Cancel drops the dialog's copies: no text removed, no modified mark, no repaint.
    Press(d, "Cancel");
    EXPECT_EQ(Values().annotations.size(), 4u);
    EXPECT_EQ(Modified(), 0);
    EXPECT_EQ(Repaints(), 0);
}

TEST_F(TextListDlgTest, OkWithoutChangesStillMarksTheTextsChanged)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    // accept() marks the texts modified even when every copy is unchanged.
    d.accept();
    EXPECT_EQ(Modified(), 1);
    EXPECT_EQ(Texts(Values()), (std::vector<std::string>{names, names + 4}));
}

TEST_F(TextListDlgTest, EditWorksOnTheFirstSelectedRowAndMovesItsText)
{
    // Moves the text 1800 seconds away from its sample before the dialog copies it.
    wnd->Plot().GetSeriesValues(0)->annotations[2].textTime += 1800;
    const int32_t before = Values().annotations[2].sampleTime;
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    // Rows 3 and 2 are selected with 3 first, yet the edit opens on "Burst" in row 2. "First" is
    // therefore by place in the list.
    Select(d, {3, 2});
    // The edit dialog runs modally from inside OnEdit, so the handler is queued beforehand and
    // runs in that modal loop.
    OnNextModal<CAddTextDlg>([&](CAddTextDlg& edit) {
        EXPECT_EQ(edit.findChild<QComboBox*>("textLibrary")->currentText(), "Burst");
        edit.findChild<QComboBox*>("textLibrary")->setEditText("Burst main");
        edit.accept();
    });
    d.OnEdit();
    EXPECT_EQ(Rows(d)[2], "Burst main");
    d.accept();
    EXPECT_EQ(Values().annotations[2].text, "Burst main");
    EXPECT_EQ(Values().annotations[2].sampleTime, before);
    EXPECT_EQ(Values().annotations[2].textTime, before + 1800) << "the dragged text keeps its offset";
}

TEST_F(TextListDlgTest, EditingToAnEmptyTextDeletesEverySelectedRow)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    Select(d, {1, 3});
    OnNextModal<CAddTextDlg>([](CAddTextDlg& edit) {
        // An empty text in the edit dialog removes every selected row, not only the first.
        edit.findChild<QComboBox*>("textLibrary")->setEditText("");
        edit.accept();
    });
    d.OnEdit();
    EXPECT_EQ(Rows(d), (std::vector<QString>{"Valve shut", "Burst"})) << "the rows go at once";
    d.accept();
    EXPECT_EQ(Texts(Values()), (std::vector<std::string>{"Valve shut", "Burst"}));
    // The rows are removed without a confirming prompt.
    EXPECT_TRUE(prompts.asked.empty()) << "no question";
}

// With nothing selected, OnEdit and OnDelete leave all four rows.
TEST_F(TextListDlgTest, WithoutASelectionEditAndDeleteDoNothing)
{
    CTextListDlg d(*wnd, library, words.Table(), prompts);
    d.List()->clearSelection();
    d.OnEdit();
    d.OnDelete();
    EXPECT_EQ(d.List()->topLevelItemCount(), 4);
}

}  // namespace
