/*
 * Lets the user pick the weekdays a daily overlay shows, from seven checkable rows that each keep
 * their weekday index. days_ starts with every day set and changes only when OK copies the ticks
 * back, so a cancelled dialog leaves all days on.
 */
#include "analysis/overlays/DailyOverlayConfigDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/time/DateText.h"
#include "datastore/words/WordTable.h"

CDailyOverlayConfigDlg::CDailyOverlayConfigDlg(const CWordTable& words, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), explanation_(new QPlainTextEdit(this))
{
    // Every day is set until OK, matching the rows' initial ticks.
    days_.fill(true);
    setWindowTitle(CodePageText(words.GetText(1271)));
    explanation_->setPlainText(CodePageText(words.GetText(1388)));
    explanation_->setReadOnly(true);
    explanation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The explanation is fixed at two lines plus 12 pixels of margin.
    explanation_->setFixedHeight(explanation_->fontMetrics().lineSpacing() * 2 + 12);
    list_->setRootIsDecorated(false);
    list_->setColumnCount(1);
    list_->setHeaderLabels({CodePageText(words.GetText(1343))});
    list_->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    list_->header()->setSectionsClickable(false);
    // Stretching is off so the single column keeps the width that showEvent gives it.
    list_->header()->setStretchLastSection(false);
    FillDayList(words);

    auto* buttons =
        MakeDialogButtons(*this, CodePageText(words.GetText(0)), CodePageText(words.GetText(1)), [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(280, 320);
}

void CDailyOverlayConfigDlg::FillDayList(const CWordTable& words)
{
    list_->setUpdatesEnabled(false);
    for (int weekday = 0; weekday < 7; ++weekday) {
        // Rows follow the weekday index 0 to 6, and DayNameWord supplies each row's name.
        auto* row = new QTreeWidgetItem(list_, {CodePageText(words.GetText(DayNameWord(weekday)))});
        row->setData(0, Qt::UserRole, weekday);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
    }
    list_->setUpdatesEnabled(true);
}

void CDailyOverlayConfigDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const int width = list_->viewport()->width();
    // The viewport has its final width only once shown; the width is rounded down to a multiple of
    // 12, so 250 becomes 240.
    list_->setColumnWidth(0, width - width % 12);
}

void CDailyOverlayConfigDlg::OnOK()
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        const int weekday = row->data(0, Qt::UserRole).toInt();
        // The index is range-checked before it indexes the seven-entry array; a row outside that
        // range is ignored.
        if (weekday >= 0 && weekday < 7) days_[size_t(weekday)] = row->checkState(0) == Qt::Checked;
    }
    accept();
}
