/*
 * Builds the missing-data dialog from two gap entries and checks its header words and one row per
 * gap, in entry order. It also checks the date text for several date orders, the icon asked for
 * each row, the column widths once the dialog is shown, and the single OK button that accepts and
 * closes it.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QtTest>

#include "analysis/dialogs/MissingDataListDlg.h"
#include "analysis/dialogs/TypeIcons.h"
#include "datastore/time/DateText.h"
#include "datastore/time/TimeStamp.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

// Year 25 appears written out as 2025 in the expected texts below.
const int32_t kFirstOfMarch = DateToSeconds(25, 3, 1);

GapList TwoGaps()
{
    GapList gaps;
    // A gap of type 71 from 06:15 on 1 March to 30 s past the next midnight; the second gap, of
    // type 255, lasts 900 s from midnight.
    CSiteDataLoader::AddFileEntry(gaps, "1001001", kFirstOfMarch + 6 * 3600 + 15 * 60, kFirstOfMarch + 86400 + 30,
                                  71, "Hill Reservoir", kGapMissing);
    CSiteDataLoader::AddFileEntry(gaps, "1002001", kFirstOfMarch, kFirstOfMarch + 900, 255, "Valley", kGapFlagged);
    return gaps;
}

TEST(MissingDataListDlgTest, OneRowPerPeriodWithDatesInTheConfiguredOrder)
{
    TestApp();
    ScopedEnglishWords words;
    std::vector<int> iconsAsked;
    // The icon callback records each index it is asked for, so the test can check one request per
    // row with GetTypeIconIndex(type, true).
    CMissingDataListDlg dialog(TwoGaps(), [&](int index) {
        iconsAsked.push_back(index);
        return QIcon();
    }, dateOrderDmy4, words.Table());
    EXPECT_EQ(dialog.windowTitle(), "Missing Data");
    QTreeWidget* rows = dialog.List();
    ASSERT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->headerItem()->text(0), "Site");
    EXPECT_EQ(rows->headerItem()->text(1), "Start");
    EXPECT_EQ(rows->headerItem()->text(2), "End");
    EXPECT_EQ(rows->headerItem()->text(3), "Location");
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    const QStringList first = {"1001001", "01/03/2025 06:15:00", "02/03/2025 00:00:30", "Hill Reservoir"};
    const QStringList second = {"1002001", "01/03/2025 00:00:00", "01/03/2025 00:15:00", "Valley"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(rows->topLevelItem(0)->text(c), first[c]);
        EXPECT_EQ(rows->topLevelItem(1)->text(c), second[c]);
    }
    EXPECT_EQ(iconsAsked, (std::vector<int>{GetTypeIconIndex(71, true), GetTypeIconIndex(255, true)}));
    EXPECT_EQ(rows->selectionBehavior(), QAbstractItemView::SelectRows);

    EXPECT_EQ(CMissingDataListDlg::DateTimeText(kFirstOfMarch + 61, dateOrderYmd4), "2025/03/01 00:01:01");
    EXPECT_EQ(CMissingDataListDlg::DateTimeText(kFirstOfMarch, dateOrderMdy2), "03/01/25 00:00:00");

    dialog.show();
    const int width = rows->viewport()->width();
    // Columns 0 and 3 take 2.8 and 3.0 twelfths of the viewport width, within a pixel.
    EXPECT_NEAR(rows->columnWidth(0), 2.8 * width / 12, 1.0);
    EXPECT_NEAR(rows->columnWidth(3), 3.0 * width / 12, 1.0);
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(shots) + "/missing-data.png");

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->buttons().size(), 1);
    EXPECT_EQ(buttons->buttons().front()->text(), "OK");
    QTest::mouseClick(buttons->buttons().front(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
