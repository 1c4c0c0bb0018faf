/*
 * Fills a recent-command list at slots 0, 3 and 31 and checks that the dialog lists just those
 * three. Each row keeps its slot number in its UserRole data. The non-site entry gets a
 * function-set icon and the sites get type icons. A slot is returned only once a row is current.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "analysis/dialogs/RecentFileListDlg.h"
#include "analysis/dialogs/TypeIcons.h"
#include "support/EnglishWords.h"
#include "support/QtApp.h"

namespace {

// Builds a filled entry whose command is "8 " followed by its code.
RecentCommandEntry Entry(const std::string& code, const std::string& period, const std::string& name, bool site,
                         uint8_t type)
{
    RecentCommandEntry entry;
    entry.SetCommand("8 " + code);
    entry.SetCode(code);
    entry.SetPeriod(period);
    entry.SetName(name);
    entry.SetSite(site);
    entry.SetLoggerType(type);
    return entry;
}

TEST(RecentFileListDlgTest, ListsUsedEntriesWithTheirIndexAndRunsTheChosenOne)
{
    TestApp();
    ScopedEnglishWords words;
    RecentCommandList list;
    list.SetEntry(0, Entry("ZONE1", "Last week", "North zone", false, 255));
    list.SetEntry(3, Entry("1001001", "7 days to 01/02/2025", "Hill Reservoir", true, 71));
    list.SetEntry(31, Entry("2002002", "Last day", "Valley", true, 255));
    std::vector<int> iconsAsked;
    CRecentFileListDlg dialog(
        list,
        [&](int index) {
            iconsAsked.push_back(index);
            return QIcon();
        },
        words.Table());
    EXPECT_EQ(dialog.windowTitle(), "Recent Files");
    QTreeWidget* rows = dialog.List();
    ASSERT_EQ(rows->topLevelItemCount(), 3);  // no gaps
    EXPECT_EQ(rows->headerItem()->text(0), "Site");
    EXPECT_EQ(rows->headerItem()->text(1), "Period");
    EXPECT_EQ(rows->headerItem()->text(2), "Location");
    // The contents width is divided by 12 before the multiplication, so the expected width is
    // three times a whole number.
    EXPECT_EQ(rows->columnWidth(0), 3 * (rows->contentsRect().width() / 12));  // of the laid-out list
    EXPECT_GT(rows->columnWidth(0), 100);
    EXPECT_EQ(rows->topLevelItem(1)->text(0), "1001001");
    EXPECT_EQ(rows->topLevelItem(1)->text(2), "Hill Reservoir");
    EXPECT_EQ(rows->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_EQ(rows->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 31);
    EXPECT_EQ(iconsAsked, (std::vector<int>{CRecentFileListDlg::kFunctionSetIcon, GetTypeIconIndex(71, false),
                                            GetTypeIconIndex(255, false)}));

    dialog.OnOK();  // nothing chosen: stays open
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.ChosenIndex(), -1);
    // Making row 2 current picks slot 31, which OnOK then reports.
    rows->setCurrentItem(rows->topLevelItem(2));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenIndex(), 31);
    if (const char* shots = std::getenv("TARNEL_SCREENSHOTS")) dialog.grab().save(QString(shots) + "/recent-files.png");
}

}  // namespace
