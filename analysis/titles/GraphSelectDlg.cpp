/*
 * Shows one row per graph: window title, slot and name, with an icon. It records which row is
 * chosen, by its index in the caller's rows. The dialog closes only when a row is selected,
 * through OK or a double-click.
 */
#include "analysis/titles/GraphSelectDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/ListColumns.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kCaptionWord = 691;
// The width, in average characters, of the list's client area that the column twelfths are taken of.
constexpr int kDesignedListChars = 74;

// A menu text as a caption: its access-key marks dropped, a doubled one kept as itself.
QString WithoutAccessKeys(QString text)
{
    // The doubled mark is parked as \x01, so that removing the single marks leaves it alone. "Save
    // &As" becomes "Save As", and "A && B" becomes "A & B".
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
    // The list's first column carries an icon.
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    list_->setObjectName("graphList");
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({word(893), word(952), word(894)});
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_, {rows[i].windowTitle, rows[i].slotText, rows[i].name});
        item->setIcon(0, rows[i].icon);
        // The row's index in the caller's vector is stored, so the choice maps back to that
        // vector.
        item->setData(0, Qt::UserRole, qulonglong(i));
    }
    layout->addWidget(list_);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1)));
    // A double-click goes through accept, so it takes the same path as OK.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    SetupColumns();
}

void CGraphSelectDlg::SetupColumns()
{
    // The columns are sized against a designed width of 74 average characters in the list's font,
    // not against the list's current width.
    SetColumnTwelfths(*list_, list_->fontMetrics().averageCharWidth() * kDesignedListChars, {2.5, 2.5, 15});
}

void CGraphSelectDlg::accept()
{
    // Only the first selected row counts. If none is selected, accept returns without closing and
    // chosen_ is unchanged.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (!list_->topLevelItem(i)->isSelected()) continue;
        chosen_ = size_t(list_->topLevelItem(i)->data(0, Qt::UserRole).toULongLong());
        QDialog::accept();
        return;
    }
}
