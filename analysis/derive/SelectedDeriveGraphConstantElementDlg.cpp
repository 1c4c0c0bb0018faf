/*
 * Edits a constant element of Derive Graph in a small dialog with an operator combo and a value
 * field. Both widgets write into copy_, and the row passed in is overwritten only by accept.
 * Cancelling therefore leaves the caller's row as it was. The value field is re-read when editing
 * finishes and always redisplayed in the "%f" form.
 */
#include "analysis/derive/SelectedDeriveGraphConstantElementDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/OperatorCombo.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/NumberText.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

// Typed values are accepted only within plus or minus this bound.
constexpr float kLargestConstant = 999999.0f;

QString ValueText(float value) { return QString::fromStdString(FormatText("%f", {value})); }

}  // namespace

CSelectedDeriveGraphConstantElementDlg::CSelectedDeriveGraphConstantElementDlg(DeriveElementRow& element,
                                                                               const CWordTable& words,
                                                                               QWidget* parent)
    : QDialog(parent),
      element_(element),
      copy_(element),
      operators_(new QComboBox(this)),
      value_(new QLineEdit(ValueText(element.element.constant), this))
{
    auto word = [&words](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(922));
    setMinimumWidth(300);
    operators_->setObjectName("1135");
    value_->setObjectName("1125");
    // The combo is filled with the operator the element already has preselected.
    FillOperatorCombo(operators_, words, copy_.element.op, false, false, true);

    auto* operatorLabel = new QLabel(word(923), this);
    operatorLabel->setObjectName("1084");
    operatorLabel->setBuddy(operators_);
    auto* valueLabel = new QLabel(word(381), this);
    valueLabel->setObjectName("1208");
    valueLabel->setBuddy(value_);

    auto* fields = new QGridLayout;
    fields->addWidget(operatorLabel, 0, 0);
    fields->addWidget(operators_, 0, 1);
    fields->addWidget(valueLabel, 1, 0);
    fields->addWidget(value_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1)));

    // An index of -1 (an empty combo) leaves the operator unchanged.
    connect(operators_, &QComboBox::currentIndexChanged, this, [this] {
        if (operators_->currentIndex() >= 0) copy_.element.op = int8_t(operators_->currentData().toInt());
    });
    // editingFinished fires when Return is pressed or the field loses focus, so the value is read
    // then, not on each keystroke.
    connect(value_, &QLineEdit::editingFinished, this, [this] { ReadValue(); });
}

void CSelectedDeriveGraphConstantElementDlg::ReadValue()
{
    std::string text = CodePageBytes(value_->text());
    int error = 0;
    // The current constant is passed as the fallback, and error reports whether the text parsed.
    const float value = ParseFloatText(text, copy_.element.constant, &error);
    // For example, "12.5" becomes 12.5, while "abc" or "2000000" keeps the old constant.
    if (!error && value >= -kLargestConstant && value <= kLargestConstant) copy_.element.constant = value;
    // The field is rewritten in every case, so rejected text disappears and accepted text shows in
    // the "%f" form.
    value_->setText(ValueText(copy_.element.constant));
}

void CSelectedDeriveGraphConstantElementDlg::accept()
{
    // The whole row is copied back, operator and value together.
    element_ = copy_;
    QDialog::accept();
}
