/*
 * Tests split a high-rate data file into calendar periods and test the dialog that lists them. The
 * periods are worked out from the file's first second, its interval in hundredths and its reading
 * count. BuildTransientPeriods gives each period's start second and first reading index.
 * PeriodLastSecond, PeriodReadingCount and PeriodText work out each period's end, size and label
 * from that list plus the same file totals. The dialog is built from those same inputs and returns
 * the chosen period as a first reading and a count through GetSelectedPeriod.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QtTest/QTest>

#include "analysis/transient/TransientPeriodDlg.h"
#include "analysis/transient/TransientPeriods.h"
#include "analysis/transient/WaitDialog.h"
#include "datastore/time/TimeStamp.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

const int32_t kMarch20 = DateToSeconds(2019, 3, 20) + 12 * 3600;  // 2019-03-20 12:00

// An interval of 100 hundredths is one reading a second, so firstReading equals seconds after the
// file start. MonthsPerPeriod(100) is 12, so periods after the first begin on 1 March. Three
// 366-day years then give 4 periods, the first being partial.
TEST(TransientPeriods, YearPeriodsAtOneSecondRunFromMarchToFebruary)
{
    // Three years of readings a second.
    const int32_t readings = 3 * 366 * 86400;
    const auto periods = BuildTransientPeriods(kMarch20, 100, readings);
    ASSERT_EQ(periods.size(), 4u);
    EXPECT_EQ(periods[0].firstReading, 0);
    EXPECT_EQ(periods[0].start, kMarch20);
    EXPECT_EQ(periods[1].start, DateToSeconds(2020, 3, 1));
    EXPECT_EQ(periods[1].firstReading, DateToSeconds(2020, 3, 1) - kMarch20);
    EXPECT_EQ(periods[2].start, DateToSeconds(2021, 3, 1));
    EXPECT_EQ(PeriodLastSecond(periods, 0, kMarch20, 100, readings), DateToSeconds(2020, 3, 1) - 1);  // 29 Feb 2020
    EXPECT_EQ(PeriodLastSecond(periods, 3, kMarch20, 100, readings), kMarch20 + readings - 1);
    EXPECT_EQ(PeriodReadingCount(periods, 1, readings), DateToSeconds(2021, 3, 1) - DateToSeconds(2020, 3, 1));
    EXPECT_EQ(PeriodReadingCount(periods, 3, readings), readings - periods[3].firstReading);
    // The label is two 8-character dates joined by " - ", as in "10/02/26 - 28/02/26".
    EXPECT_EQ(PeriodText(periods, 0, kMarch20, 100, readings, 0).find(" - "), 8u);
}

TEST(TransientPeriods, MonthsByIntervalAndShortFiles)
{
    const std::pair<int32_t, int> months[] = {{10, 2}, {20, 4}, {100, 12}, {50, 1}, {1, 1}};
    // Months per period by interval in hundredths: 10 gives 2, 20 gives 4, 100 gives 12, and 50 or
    // 1 gives 1.
    for (const auto& [interval, m] : months) EXPECT_EQ(MonthsPerPeriod(interval), m) << interval;

    // 10 hundredths: two-month periods, the second from 1 May.
    const auto two = BuildTransientPeriods(kMarch20, 10, 90 * 864000);  // 90 days
    ASSERT_GE(two.size(), 2u);
    EXPECT_EQ(two[1].start, DateToSeconds(2019, 5, 1));
    // Ten readings a second, so a first reading is the seconds since the file start times 10.
    EXPECT_EQ(two[1].firstReading, (DateToSeconds(2019, 5, 1) - kMarch20) * 10);
    // 50 hundredths: one-month periods.
    const auto one = BuildTransientPeriods(kMarch20, 50, 2 * 40 * 86400);
    ASSERT_GE(one.size(), 2u);
    EXPECT_EQ(one[1].start, DateToSeconds(2019, 4, 1));
    // Readings that end inside the first month give one period.
    EXPECT_EQ(BuildTransientPeriods(kMarch20, 100, 86400).size(), 1u);
    // An interval of 0 gives no periods.
    EXPECT_TRUE(BuildTransientPeriods(kMarch20, 0, 86400).empty());
}

TEST(TransientPeriods, AFileEndingOnAPeriodBoundaryListsNoEmptyPeriodAfterIt)
{
    // Half-second readings from 10 Feb 2026 to 1 Mar 2026 00:00 exactly: one monthly period.
    const int32_t first = DateToSeconds(2026, 2, 10);
    const int32_t end = DateToSeconds(2026, 3, 1);
    // Two readings a second up to 1 March 00:00, so the last reading falls on 28 February.
    const int32_t readings = (end - first) * 2;
    const auto periods = BuildTransientPeriods(first, 50, readings);
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(PeriodText(periods, 0, first, 50, readings, 0), "10/02/26 - 28/02/26");
    EXPECT_EQ(PeriodReadingCount(periods, 0, readings), readings);
    // A second more opens March.
    const auto longer = BuildTransientPeriods(first, 50, readings + 2);
    ASSERT_EQ(longer.size(), 2u);
    // Two more readings, one second, open a March period holding just those 2.
    EXPECT_EQ(PeriodReadingCount(longer, 1, readings + 2), 2);
}

TEST(TransientPeriodDialog, ARowChosenByKeysOrClickIsTakenAndNoPeriodsGiveNoReadings)
{
    TestApp();
    ScopedEnglishWords words;
    const int32_t readings = 3 * 366 * 86400;
    {
        CTransientDataFilePeriodSelectDlg dialog(kMarch20, 100, readings, 0, words.Table());
        EXPECT_EQ(dialog.windowTitle(), "High-Rate Data Period");
        EXPECT_EQ(dialog.List()->topLevelItemCount(), 4);
        dialog.show();
        int32_t first = -1, count = -1;
        // Before any choice, the first period is reported.
        dialog.GetSelectedPeriod(first, count);
        EXPECT_EQ(first, 0) << "the first period until another is chosen";
        EXPECT_EQ(count, DateToSeconds(2020, 3, 1) - kMarch20);
        // Down moves to row 1 and Return accepts it.
        QTest::keyClick(dialog.List(), Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        dialog.GetSelectedPeriod(first, count);
        EXPECT_EQ(first, DateToSeconds(2020, 3, 1) - kMarch20) << "the row chosen by the arrow key";
        EXPECT_EQ(count, DateToSeconds(2021, 3, 1) - DateToSeconds(2020, 3, 1));
        if (const char* folder = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(folder) + "/period-dialog.png");
    }
    {
        CTransientDataFilePeriodSelectDlg dialog(kMarch20, 100, readings, 0, words.Table());
        dialog.show();
        // Waits until the dialog is on screen, so the row rectangle gives real click points.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget* list = dialog.List();
        const QRect third = list->visualItemRect(list->topLevelItem(2));
        // A click and then a double-click on the third row accept the period from 1 March 2021.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        int32_t first = -1, count = -1;
        dialog.GetSelectedPeriod(first, count);
        EXPECT_EQ(first, DateToSeconds(2021, 3, 1) - kMarch20);
        EXPECT_EQ(count, DateToSeconds(2022, 3, 1) - DateToSeconds(2021, 3, 1));
    }
    {
        // An interval of 0 lists nothing and gives no readings, so the caller loads nothing.
        CTransientDataFilePeriodSelectDlg dialog(kMarch20, 0, readings, 0, words.Table());
        EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
        int32_t first = -1, count = -1;
        dialog.GetSelectedPeriod(first, count);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(count, 0);
    }
}

TEST(WaitDialog, ShowsItsMessageAtOnceAndGoesWhenDeleted)
{
    TestApp();
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    auto* wait = new CWaitDialog("Loading data, please wait...", &parent);
    // The wait dialog is visible as soon as it is constructed.
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->Message(), "Loading data, please wait...");
    delete wait;
    // Deleting it removes it from the parent's children.
    EXPECT_TRUE(parent.findChildren<CWaitDialog*>().isEmpty());
}

}  // namespace
