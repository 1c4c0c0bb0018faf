/*
 * Shows the daily overlay dialog with the English word files loaded. It checks the title, the
 * read-only explanation, a Days column listing the seven weekdays from Sunday with each ticked at
 * first, and the OK and Cancel buttons. Two days are then unticked from the keyboard: Days() keeps
 * the old ticks until OK and holds the new ones after it. Cancel on a second dialog rejects it.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "analysis/overlays/DailyOverlayConfigDlg.h"
#include "datastore/words/WordTable.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

TEST(DailyOverlayConfigDlg, ListsTheWeekdaysTickedAndOKTakesTheTicks)
{
    TestApp();
    CWordTable words(ScopedEnglishWords::BinFolder());
    words.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 698}});
    CDailyOverlayConfigDlg dialog(words);
    dialog.show();
    // The keyboard and mouse events below need the dialog exposed on screen, so the test stops
    // here if it never is.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Daily Overlay");
    EXPECT_EQ(dialog.Explanation()->toPlainText(), "Tick the days to overlay.");
    EXPECT_TRUE(dialog.Explanation()->isReadOnly());
    QTreeWidget* list = dialog.DayList();
    EXPECT_EQ(list->headerItem()->text(0), "Days");
    EXPECT_EQ(list->columnWidth(0) % 12, 0);
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    ASSERT_EQ(list->topLevelItemCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0), names[i]);
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    const QList<QAbstractButton*> buttons = dialog.findChild<QDialogButtonBox*>()->buttons();
    EXPECT_EQ(buttons.at(0)->text(), "OK");
    EXPECT_EQ(buttons.at(1)->text(), "Cancel");

    // Untick Sunday and Wednesday by the keyboard, then OK.
    for (int row : {0, 3}) {
        // Space toggles the tick of the current item, so each row must be made current before its
        // key press.
        list->setCurrentItem(list->topLevelItem(row));
        QTest::keyClick(list, Qt::Key_Space);
    }
    if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(folder) + "/overlay-days.png");
    EXPECT_TRUE(dialog.Days()[0]) << "the ticks count only on OK";
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The days are ordered from Sunday like the list, so indexes 0 and 3 are the two unticked
    // days.
    const OverlayDays expected = {false, true, true, false, true, true, true};
    EXPECT_EQ(dialog.Days(), expected);

    CDailyOverlayConfigDlg cancelled(words);
    cancelled.show();
    QTest::mouseClick(cancelled.findChild<QDialogButtonBox*>()->buttons().at(1), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

}  // namespace
