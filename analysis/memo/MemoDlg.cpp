/*
 * Shows a memo file in an editable box and saves it after a confirming question. The constructor
 * loads the file with LoadMemo, shows its text and reports an unreadable or damaged file at once
 * through the prompts. A damaged file's message is also kept in damage_, which makes OnOK refuse
 * to save over it. Otherwise OnOK turns the edit's line ends back into CR LF, asks, writes with
 * WriteMemoFile and stays open on a refusal or a failed write.
 */
#include "analysis/memo/MemoDlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/memo/MemoFile.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {
constexpr int kQuestionCaptionWord = 1320;
constexpr int kQuestionWord = 1321;
constexpr int kExplanationWord = 1381;
constexpr int kNotWrittenWord = 719;
constexpr int kDamagedWord = 1568;
constexpr int kUnreadableWord = 1569;

// What the user is told of a memo that opens without its text; empty for one that opens whole.
std::string MemoProblem(const std::string& path, const MemoContent& memo, const CWordTable& words)
{
    // A missing file yields no message, so a new memo opens empty without complaint.
    switch (memo.state) {
    case MemoContent::State::missing:
    case MemoContent::State::read: return {};
    case MemoContent::State::unreadable:
        return FormatText(words.GetText(kUnreadableWord), {path, FileErrorText(memo.error, path, words)});
    case MemoContent::State::damaged:
        return FormatText(words.GetText(kDamagedWord), {path, memo.size, memo.recordedLength});
    }
    return {};
}

}  // namespace

CMemoDlg::CMemoDlg(const std::string& memoPath, const std::string& title, const CWordTable& words, IPrompts& prompts,
                   QWidget* parent)
    : QDialog(parent), path_(memoPath), title_(title), words_(words), prompts_(prompts),
      memo_(new QPlainTextEdit(this))
{
    auto word = [&](int number) { return CodePageText(words.GetText(number)); };
    setWindowTitle(CodePageText(title));
    auto* layout = new QVBoxLayout(this);
    memo_->setObjectName("1124");
    const MemoContent memo = LoadMemo(memoPath);
    memo_->setPlainText(CodePageText(memo.text));
    // The minimum size is 36 widths of 'M' by 14 line spacings, so it follows the edit's font.
    const int em = memo_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    memo_->setMinimumSize(em * 36, memo_->fontMetrics().lineSpacing() * 14);
    layout->addWidget(memo_, 1);
    auto* explanation = new QLineEdit(word(kExplanationWord), this);
    explanation->setObjectName("1250");
    explanation->setReadOnly(true);
    explanation->setFrame(false);
    layout->addWidget(explanation);
    layout->addWidget(MakeDialogButtons(*this, word(0), word(1), [this] { OnOK(); }));
    memo_->setFocus();
    const std::string problem = MemoProblem(memoPath, memo, words);
    // Only a damaged memo is remembered; an unreadable one is reported here and is not stored, so
    // OnOK does not refuse to write it.
    if (memo.state == MemoContent::State::damaged) damage_ = problem;
    if (!problem.empty()) prompts_.Error(problem, "Error");
}

void CMemoDlg::OnOK()
{
    if (!damage_.empty()) {
        prompts_.Error(damage_, "Error");
        return;
    }
    // The text is converted to code-page bytes and CR LF line ends before the question is asked,
    // so what is written is what the edit held when OK was pressed.
    const std::string text = ToMemoFileLineEnds(CodePageBytes(memo_->toPlainText()));
    if (!prompts_.OkCancel(FormatText(words_.GetText(kQuestionWord), {title_}), words_.GetTextString(kQuestionCaptionWord)))
        return;
    int error = 0;
    // On failure WriteMemoFile leaves the errno in error, which FileErrorText turns into the
    // message's second argument.
    if (WriteMemoFile(path_, &text, &error) != memoWritten) {
        prompts_.Error(FormatText(words_.GetText(kNotWrittenWord), {path_, FileErrorText(error, path_, words_)}),
                       "Error");
        return;
    }
    accept();
}
