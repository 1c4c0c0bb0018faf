/*
 * Builds a one-column checklist from ListMaskRows, one item for each slot that holds a series,
 * with the slot number kept in the item's user data and the tick set while the series is drawn. OK
 * reads every item back into MaskRow values and hands them to ApplyMaskRows before accepting. The
 * text field is left empty because ApplyMaskRows reads only the slot and the tick.
 */
#include "analysis/mask/MaskGraphsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/mask/MaskList.h"
#include "datastore/words/WordTable.h"
#include "graphs/window/plot/PlotState.h"

CMaskGraphsDlg::CMaskGraphsDlg(PlotState& plot, const CWordTable& words, QWidget* parent)
    : QDialog(parent), plot_(plot)
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(852));

    list_ = new QTreeWidget(this);
    list_->setColumnCount(1);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({word(853)});
    // Repainting is held off while the items are added and turned back on afterwards, so the list
    // redraws once rather than once per item.
    list_->setUpdatesEnabled(false);
    for (const MaskRow& row : ListMaskRows(plot)) {
        auto* item = new QTreeWidgetItem(list_, {CodePageText(row.text)});
        // The slot is kept rather than the row index because empty slots are skipped: with series
        // in slots 0 and 2, the second item holds 2.
        item->setData(0, Qt::UserRole, row.slot);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.shown ? Qt::Checked : Qt::Unchecked);
    }
    list_->setUpdatesEnabled(true);

    auto* explanation = new QLabel(word(1378), this);
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(explanation);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); }));
    setMinimumWidth(340);
}

void CMaskGraphsDlg::OnOK()
{
    std::vector<MaskRow> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        rows.push_back({item->data(0, Qt::UserRole).toInt(), std::string(), item->checkState(0) == Qt::Checked});
    }
    ApplyMaskRows(plot_, rows);
    accept();
}
