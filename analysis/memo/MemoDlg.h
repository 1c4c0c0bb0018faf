#pragma once
// The memo of a data source, read, edited and saved after a question.
#include <QDialog>
#include <string>

class CWordTable;
class IPrompts;
class QPlainTextEdit;

class CMemoDlg : public QDialog {
    Q_OBJECT
public:
    // title: code-page bytes, the caption and the question's subject.
    CMemoDlg(const std::string& memoPath, const std::string& title, const CWordTable& words, IPrompts& prompts,
             QWidget* parent = nullptr);

    QPlainTextEdit* MemoEdit() const { return memo_; }

    // Asks whether to save; OK writes the memo and closes, Cancel leaves the dialog open. A
    // memo that cannot be written is reported and the dialog stays open; so is a damaged memo,
    // whose text the edit never showed, before anything is asked.
    void OnOK();

private:
    std::string path_;
    std::string title_;
    const CWordTable& words_;
    IPrompts& prompts_;
    QPlainTextEdit* memo_;
    // What is wrong with a damaged memo file, which is never saved over; empty for a sound one.
    std::string damage_;
};
