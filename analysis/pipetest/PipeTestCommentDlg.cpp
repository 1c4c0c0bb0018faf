/*
 * Asks in a modal dialog why the chosen moments differ from the curve, and keeps the typed reason
 * only when it passes the length check. The two free functions clean the text and then count its
 * letters and digits. accept runs them in that order, so a text of only blanks and line feeds is
 * refused. A reason that passes is stored as code-page bytes for Reason().
 */
#include "analysis/pipetest/PipeTestCommentDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kOkWord = 0;
constexpr int kCancelWord = 1;
constexpr int kCaptionWord = 1481;
constexpr int kCaptionReasonWord = 1482;
constexpr int kLabelWord = 1483;
constexpr int kExplanationWord = 1484;
constexpr int kTooShortWord = 1485;

}  // namespace

QString CleanPipeTestReason(const QString& typed)
{
    // Trimming comes first, so only inner line breaks become blanks: "a\r\nb" loses the '\r' and
    // then gives "a b".
    QString reason = typed.trimmed();
    reason.remove(QChar('\r'));
    reason.replace(QChar('\n'), QChar(' '));
    return reason;
}

bool IsPipeTestReasonLongEnough(const QString& reason)
{
    // Punctuation and blanks do not count, and the loop stops at the second hit: "a. " gives
    // false, "a1" gives true.
    int count = 0;
    for (QChar c : reason)
        if (c.isLetterOrNumber() && ++count >= 2) return true;
    return false;
}

CPipeTestCommentDlg::CPipeTestCommentDlg(const CWordTable& words, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), words_(words), prompts_(prompts), edit_(new QPlainTextEdit(this))
{
    auto word = [&](int n) { return CodePageText(words.GetText(n)); };
    setWindowTitle(word(kCaptionWord) + ' ' + word(kCaptionReasonWord));
    // The explanation also shows the too-short word, the same text the error in accept() uses, so
    // the user sees the rule before typing.
    auto* explanation = new QPlainTextEdit(word(kExplanationWord) + ' ' + word(kTooShortWord), this);
    explanation->setObjectName("1280");
    explanation->setReadOnly(true);
    explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is three text lines plus 12 pixels, with no horizontal scroll bar, so the
    // read-only text wraps inside a fixed box.
    explanation->setFixedHeight(explanation->fontMetrics().lineSpacing() * 3 + 12);
    auto* label = new QLabel(word(kLabelWord), this);
    label->setObjectName("1282");
    edit_->setObjectName("1281");
    edit_->setTabChangesFocus(true);

    QDialogButtonBox* buttons = MakeDialogButtons(*this, word(kOkWord), word(kCancelWord));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(label);
    layout->addWidget(edit_, 1);
    layout->addWidget(buttons);
    resize(420, 260);
    edit_->setFocus();
}

void CPipeTestCommentDlg::accept()
{
    const QString reason = CleanPipeTestReason(edit_->toPlainText());
    // On a short reason the error carries the dialog caption and the method returns before
    // QDialog::accept(). The dialog stays open and reason_ keeps its earlier value.
    if (!IsPipeTestReasonLongEnough(reason)) {
        prompts_.Error(words_.GetText(kTooShortWord), CodePageBytes(windowTitle()));
        return;
    }
    reason_ = CodePageBytes(reason);
    QDialog::accept();
}
