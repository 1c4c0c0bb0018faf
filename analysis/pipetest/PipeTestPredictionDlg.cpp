/*
 * Offers the two decay constraints of the prediction in a combo box. accept() copies the current
 * position into constraint_, and Constraint() returns it. The positions match the item data 0 and
 * 1, so the index is the constraint itself. A cancelled dialog leaves constraint_ at its default
 * 0.
 */
#include "analysis/pipetest/PipeTestPredictionDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kOkWord = 0;
constexpr int kCancelWord = 1;
constexpr int kCaptionWord = 1137;
constexpr int kConstraintWord = 1138;
constexpr int kConstraint0Word = 1139;
constexpr int kConstraint1Word = 1140;
constexpr int kGroupWord = 1472;

}  // namespace

CPipeTestPredictionDlg::CPipeTestPredictionDlg(const CWordTable& words, QWidget* parent)
    : QDialog(parent), constraints_(new QComboBox(this))
{
    auto word = [&](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(kCaptionWord));
    auto* group = new QGroupBox(word(kGroupWord), this);
    group->setObjectName("1153");
    auto* label = new QLabel(word(kConstraintWord), group);
    label->setObjectName("1154");
    constraints_->setObjectName("1135");
    constraints_->addItem(word(kConstraint0Word), 0);
    constraints_->addItem(word(kConstraint1Word), 1);
    // Preselects from constraint_, so the first item (constraint 0) is shown on opening.
    constraints_->setCurrentIndex(constraint_);
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(constraints_, 1);

    QDialogButtonBox* buttons = MakeDialogButtons(*this, word(kOkWord), word(kCancelWord));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(340, sizeHint().height());
}

void CPipeTestPredictionDlg::accept()
{
    // Reads the position, not the data, and relies on the items being added in the order 0, 1.
    constraint_ = constraints_->currentIndex();
    QDialog::accept();
}
