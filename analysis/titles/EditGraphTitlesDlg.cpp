/*
 * Builds the dialog that edits one graph's title beside its read-only label, and hands back the
 * edited text through Title.
 */
#include "analysis/titles/EditGraphTitlesDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

CEditGraphTitlesDlg::CEditGraphTitlesDlg(const QString& graphLabel, const QString& title, const CWordTable& words,
                                         QWidget* parent)
    : QDialog(parent), title_(new QLineEdit(title, this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(word(1318));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(word(895), this), 0, 0);
    auto* label = new QLabel(graphLabel, this);
    label->setObjectName("graphLabel");
    fields->addWidget(label, 0, 1);
    fields->addWidget(new QLabel(word(944), this), 1, 0);
    title_->setObjectName("graphTitle");
    // The field is at least 24 widths of 'M' wide, so a typical title shows whole.
    title_->setMinimumWidth(title_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    fields->addWidget(title_, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    // Words 0 and 1 label the OK and Cancel buttons.
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1)));
    // The title starts focused and selected, so typing replaces it at once.
    title_->setFocus();
    title_->selectAll();
}

QString CEditGraphTitlesDlg::Title() const { return title_->text(); }
