/*
 * Builds the missing-data dialog: a four-column tree showing site code, start, end and location
 * name for each gap, with the rows filled once from the passed gaps. The column widths are
 * twelfths of the list's viewport. They are set again when the dialog is shown, because only then
 * does the viewport have its laid-out width.
 */
#include "analysis/dialogs/MissingDataListDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/TypeIcons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/time/DateText.h"
#include "datastore/words/WordTable.h"

CMissingDataListDlg::CMissingDataListDlg(const GapList& gaps, IconSource icons, int dateOrder, const CWordTable& words,
                                         QWidget* parent)
    : QDialog(parent)
{
    auto word = [&words](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(word(1047));
    resize(560, 300);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    list_->setHeaderLabels({word(119), word(910), word(911), word(117)});
    for (int c = 0; c < 4; ++c) list_->headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    auto* buttons = MakeDialogButtons(*this, word(0), {});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    // This first call uses the viewport before layout, so showEvent sets the widths again.
    SetupColumns();
    FillList(gaps, icons, dateOrder);
}

// Formats the same seconds value as a date in the given order and as a time of day, joins them
// with one space and converts the bytes for display.
QString CMissingDataListDlg::DateTimeText(int32_t seconds, int dateOrder)
{
    std::string date, time;
    FormatDateText(seconds, date, dateOrder);
    FormatTimeOfDay(seconds, time);
    return CodePageText(date + " " + time);
}

void CMissingDataListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetupColumns();
}

void CMissingDataListDlg::SetupColumns()
{
    // Column 0 gets 2.8 twelfths and the others 3 each, 11.8 in all. For example, a 480-pixel
    // viewport gives 112 and 120 pixels.
    const double twelfth = list_->viewport()->width() / 12.0;
    list_->setColumnWidth(0, int(2.8 * twelfth));
    for (int c = 1; c < 4; ++c) list_->setColumnWidth(c, int(3 * twelfth));
}

void CMissingDataListDlg::FillList(const GapList& gaps, const IconSource& icons, int dateOrder)
{
    list_->clear();
    for (const GapEntry& gap : gaps) {
        auto* row = new QTreeWidgetItem(list_, {CodePageText(gap.siteCode), DateTimeText(gap.start, dateOrder),
                                                DateTimeText(gap.end, dateOrder), CodePageText(gap.locationName)});
        // Without an icon source the rows have no icons. The type icon comes from the first icon
        // set.
        if (icons) row->setIcon(0, icons(GetTypeIconIndex(gap.loggerType, true)));
    }
}
