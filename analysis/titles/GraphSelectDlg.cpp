#include "analysis/titles/GraphSelectDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kCaptionWord = 691;

// A menu text as a caption: its access-key marks dropped, a doubled one kept as itself.
QString WithoutAccessKeys(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

}  // namespace

CGraphSelectDlg::CGraphSelectDlg(const std::vector<GraphRow>& rows, const CWordTable& words, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(WithoutAccessKeys(word(kCaptionWord)));
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    list_->setObjectName("graphList");
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    list_->setHeaderLabels({word(893), word(952), word(894)});
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_, {rows[i].windowTitle, rows[i].slotText, rows[i].name});
        item->setIcon(0, rows[i].icon);
        item->setData(0, Qt::UserRole, qulonglong(i));
    }
    layout->addWidget(list_);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1)));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    SetupColumns();
}

void CGraphSelectDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetupColumns();
}

void CGraphSelectDlg::SetupColumns()
{
    const double twelfth = list_->viewport()->width() / 12.0;
    list_->setColumnWidth(0, int(2.5 * twelfth));
    list_->setColumnWidth(1, int(2.5 * twelfth));
    list_->setColumnWidth(2, int(15 * twelfth));
}

void CGraphSelectDlg::accept()
{
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (!list_->topLevelItem(i)->isSelected()) continue;
        chosen_ = size_t(list_->topLevelItem(i)->data(0, Qt::UserRole).toULongLong());
        QDialog::accept();
        return;
    }
}
