#pragma once
// The dialog through which a text annotation is entered or edited: the text, picked from a
// library of stock texts or typed, and the date, time and (high-rate) hundredths it stands at.
#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/texts/TextLibrary.h"
#include "analysis/texts/TextPosition.h"

class CWordTable;
class IPrompts;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

class CAddTextDlg : public QDialog {
    Q_OBJECT
public:
    // The most bytes of the code page a text keeps, as an annotation record stores it.
    static constexpr int kMaxTextLength = 29;

    // Without a text the dialog enters a new one; with one it edits that text. The value is
    // carried through for the caller.
    CAddTextDlg(const TextPositionFrame& frame, int32_t position, float value, const std::optional<std::string>& text,
                const CTextLibrary& library, const CWordTable& words, IPrompts& prompts, QWidget* parent = nullptr);

    // After OK: the text (trimmed, code-page bytes), the accepted position and the value.
    const std::string& Text() const { return text_; }
    int32_t Position() const { return position_; }
    float Value() const { return value_; }

    // The library's texts as the list shows them: the current text first, then the file's.
    std::vector<std::string> LibraryEntries() const;

    // Lists the current text and the library's entries; false when the library is there but
    // cannot be read (only the current text is listed then).
    bool FillTextLibrary();
    void OnAddToLibrary();
    void OnRemoveFromLibrary();
    void accept() override;

private:
    void OnLibrarySelChange(int index);
    std::string TypedText() const;
    void ShowLibraryError();
    QString Word(int number) const;

    TextPositionFrame frame_;
    int32_t position_;
    float value_;
    bool newText_;
    std::string text_;
    std::string currentText_;
    const CTextLibrary& library_;
    const CWordTable& words_;
    IPrompts& prompts_;

    QDateTimeEdit* timePicker_;
    QDateTimeEdit* datePicker_;
    QLabel* colon_;
    QLineEdit* hundredths_;
    QComboBox* libraryList_;
};
