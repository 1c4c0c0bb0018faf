#include "analysis/pipetest/PipeTestPredictionDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    constraints_->setCurrentIndex(constraint_);
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(constraints_, 1);

    auto* ok = new QPushButton(word(kOkWord), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(word(kCancelWord), this);
    cancel->setObjectName("2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(340, sizeHint().height());
    connect(ok, &QPushButton::clicked, this, &CPipeTestPredictionDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPipeTestPredictionDlg::accept()
{
    constraint_ = constraints_->currentIndex();
    QDialog::accept();
}
