/*
 * Lists one row per catalog entry and records the index of the row chosen on OK or by a
 * double-click. Rows are added in entry order, so a row index is also the index into the entries
 * the caller passed. The chosen index stays -1 until an accepted choice.
 */
#include "libraries/CodeChoiceDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "libraries/GuiText.h"

namespace {
constexpr int kWordOk = 0;
constexpr int kWordCancel = 1;
}

CCodeChoiceDialog::CCodeChoiceDialog(const CWordTable& words, const QString& caption,
                                     const std::vector<CatalogEntry>& entries, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    list_ = new QListWidget;
    list_->setObjectName("entries");
    for (const CatalogEntry& entry : entries)
        list_->addItem(BytesToQString(entry.code) + (entry.name.empty() ? "" : "  " + BytesToQString(entry.name)));
    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(LibraryWord(words, kWordOk), QDialogButtonBox::AcceptRole);
    ok_->setObjectName("ok");
    ok_->setEnabled(false);
    buttons->addButton(LibraryWord(words, kWordCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The row is -1 when nothing is current, so OK stays disabled until a row is picked.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ok_->setEnabled(row >= 0); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &CCodeChoiceDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void CCodeChoiceDialog::accept()
{
    // A double-click or OK with no current row returns without closing, which leaves the chosen
    // index at -1.
    if (list_->currentRow() < 0) return;
    chosen_ = list_->currentRow();
    QDialog::accept();
}
