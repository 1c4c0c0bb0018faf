#pragma once
// Asks why the chosen moments of a pipe test differ from the valley and peak of the curve.
#include <QDialog>
#include <string>

class CWordTable;
class IPrompts;
class QPlainTextEdit;

// The reason trimmed, without carriage returns, each line feed a blank.
QString CleanPipeTestReason(const QString& typed);
// At least two letters or digits in the whole text.
bool IsPipeTestReasonLongEnough(const QString& reason);

class CPipeTestCommentDlg : public QDialog {
    Q_OBJECT
public:
    CPipeTestCommentDlg(const CWordTable& words, IPrompts& prompts, QWidget* parent = nullptr);

    // The cleaned reason in the word table's code page.
    const std::string& Reason() const { return reason_; }
    // Closes only with a reason long enough; otherwise says so and stays open.
    void accept() override;

private:
    const CWordTable& words_;
    IPrompts& prompts_;
    std::string reason_;
    QPlainTextEdit* edit_;
};
