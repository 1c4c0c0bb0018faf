/*
 * Lists each used slot of the recent-command list with its code, period and name. On OK or a
 * double click it records the chosen slot. Each row keeps its slot index as data, so the chosen
 * index is the slot even when unused slots were skipped.
 */
#include "analysis/dialogs/RecentFileListDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/TypeIcons.h"
#include "analysis/dialogs/WordText.h"

CRecentFileListDlg::CRecentFileListDlg(const RecentCommandList& list, IconSource icons, const CWordTable& words,
                                       QWidget* parent)
    : QDialog(parent), entries_(list)
{
    auto word = [&words](int number) { return WordText(words, number); };
    setWindowTitle(word(1426));
    resize(600, 380);
    auto* explanation = new QPlainTextEdit(word(1428), this);
    explanation->setReadOnly(true);
    explanation->setMaximumHeight(48);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({word(119), word(1427), word(117)});
    auto* buttons = MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CRecentFileListDlg::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(list_);
    layout->addWidget(buttons);

    // The columns take shares of the list as the dialog lays it out, not of its unplaced size.
    layout->activate();
    // The columns take 3, 5.5 and 10.5 twelfths, 19 in all, which is more than the list's width.
    // For example, a 480-pixel contents width gives w 40 and widths of 120, 220 and 420.
    const int w = list_->contentsRect().width() / 12;
    list_->setColumnWidth(0, 3 * w);
    list_->setColumnWidth(1, int(5.5 * w));
    list_->setColumnWidth(2, int(10.5 * w));
    for (int i = 0; i < RecentCommandList::kEntries; ++i) {
        RecentCommandEntry entry = entries_.Entry(i);
        if (!entry.IsUsed()) continue;
        auto* row = new QTreeWidgetItem(list_, {CodePageText(entry.Code()), CodePageText(entry.Period()),
                                                CodePageText(entry.Name())});
        // Site entries take their logger type's icon from the second icon set; every other entry
        // takes kFunctionSetIcon.
        int icon = entry.IsSite() ? GetTypeIconIndex(entry.LoggerType(), false) : kFunctionSetIcon;
        if (icons) row->setIcon(0, icons(icon));
        row->setData(0, Qt::UserRole, i);
    }
}

void CRecentFileListDlg::OnOK()
{
    QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    // With nothing selected, OK neither closes the dialog nor changes chosen_.
    if (chosen.isEmpty()) return;
    chosen_ = chosen.front()->data(0, Qt::UserRole).toInt();
    accept();
}
