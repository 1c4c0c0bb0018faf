#pragma once
// Technical Support: the maker's support text from "techsprt.txt", the web and mail contacts
// as links and the splash picture.
#include <QDialog>
#include <QFont>
#include <string>

#include "graphs/bitmaps/DibBitmap.h"

class CLinkLabel;
class CWordTable;
class IPrompts;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The support text of a file: each line (pieces of at most 253 characters) ends in CR LF; the
// whole holds at most kSupportTextLimit bytes. Empty when the file is missing.
std::string ReadSupportText(const std::string& path);
constexpr size_t kSupportTextLimit = 2000;

class CSupportDlg : public QDialog {
    Q_OBJECT
public:
    // Words: title, the three labels, the web address and the two mail addresses. A link that
    // does not open is reported through the prompts.
    CSupportDlg(int titleWord, int webLabelWord, int supportLabelWord, int salesLabelWord, int webWord,
                int supportMailWord, int salesMailWord, const CWordTable& words, IPrompts& prompts,
                QWidget* parent = nullptr);

    void SetTextLine(const QString& text);
    CLinkLabel* Link(int index) const { return links_[index]; }
    QPlainTextEdit* TextBox() const { return textBox_; }
    QLabel* TextLine() const { return textLine_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::string supportText_;
    QFont titleFont_;
    CDibBitmap picture_;
    QLabel* textLine_;
    QPlainTextEdit* textBox_;
    CLinkLabel* links_[3];
    QFrame* pictureFrame_;
    QPushButton* cancel_;
};
