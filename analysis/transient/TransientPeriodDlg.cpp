/*
 * Lists the calendar periods that BuildTransientPeriods makes for a high-rate file. The dialog
 * keeps the first reading and reading count of the current row in chosenFirst_ and chosenCount_.
 * They update whenever the current row changes, and GetSelectedPeriod hands them out after the
 * dialog closes.
 */
#include "analysis/transient/TransientPeriodDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

namespace {
// The word table gives code-page bytes; they are turned into UTF-8 for Qt.
QString Shown(const std::string& bytes)
{
    return QString::fromStdString(ToUtf8(bytes));
}
}  // namespace

CTransientDataFilePeriodSelectDlg::CTransientDataFilePeriodSelectDlg(int32_t firstTime, int32_t interval,
                                                                     int32_t readingCount, int dateOrder,
                                                                     const CWordTable& words, QWidget* parent)
    : QDialog(parent), readingCount_(readingCount), periods_(BuildTransientPeriods(firstTime, interval, readingCount)),
      list_(new QTreeWidget(this))
{
    auto Word = [&words](int number) { return Shown(words.GetTextString(number)); };
    setWindowTitle(Word(1447));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Word(1448), this));
    layout->addWidget(new QLabel(Word(1449), this));
    list_->setColumnCount(1);
    list_->setHeaderLabels({Word(1447)});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setDefaultAlignment(Qt::AlignLeft);
    // Each row stores its period's index, so TakeChosenPeriod can find the period again.
    for (size_t i = 0; i < periods_.size(); ++i) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, Shown(PeriodText(periods_, i, firstTime, interval, readingCount, dateOrder)));
        row->setData(0, Qt::UserRole, int(i));
    }
    layout->addWidget(list_);
    // An empty second word leaves the dialog with no Cancel button.
    layout->addWidget(MakeDialogButtons(*this, Word(0), {}));
    // The choice follows the current row, so OK gives whichever period was last made current.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { TakeChosenPeriod(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        TakeChosenPeriod();
        accept();
    });
    resize(360, 300);
    // The single column fills 23/24 of the viewport as it is after the resize.
    list_->setColumnWidth(0, list_->viewport()->width() * 23 / 24);
    // Making the first row current fires currentItemChanged, so the first period is taken before
    // the user acts.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
    // With no periods, the count is 0 in place of the default, and the first reading stays 0.
    if (periods_.empty()) chosenCount_ = 0;
    TakeChosenPeriod();
}

void CTransientDataFilePeriodSelectDlg::TakeChosenPeriod()
{
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row) return;
    const size_t i = size_t(row->data(0, Qt::UserRole).toInt());
    chosenFirst_ = periods_[i].firstReading;
    chosenCount_ = PeriodReadingCount(periods_, i, readingCount_);
}

void CTransientDataFilePeriodSelectDlg::GetSelectedPeriod(int32_t& firstReading, int32_t& readingCount) const
{
    firstReading = chosenFirst_;
    readingCount = chosenCount_;
}
