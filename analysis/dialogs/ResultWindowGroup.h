#pragma once
// The "result window" group of the tools' dialogs: New Window with the new window's title, or
// Existing Window chosen among the open windows of the result's type. Without such a window
// New Window is forced and Existing Window disabled.
#include <QGroupBox>

#include "analysis/dialogs/ResultWindows.h"

class CWordTable;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CResultWindowGroup : public QGroupBox {
    Q_OBJECT
public:
    CResultWindowGroup(const CWordTable& words, const IResultWindows& windows, int32_t type, QWidget* parent = nullptr);

    // Offers the open windows of a further type after those offered so far (the data windows
    // beside high-rate ones), each once.
    void AppendWindowsOfType(int32_t type);
    // Offers the open empty windows after those offered so far: a result may fill one.
    void AppendEmptyWindows() { AppendWindowsOfType(resultEmptyWindow); }

    bool NewWindow() const;
    // The chosen open window and its window type; null and -1 for a new window.
    QObject* TargetWindow() const;
    int32_t TargetWindowType() const;
    QString WindowName() const;

    QRadioButton* NewWindowRadio() const { return newRadio_; }
    QRadioButton* ExistingWindowRadio() const { return existingRadio_; }
    QComboBox* WindowCombo() const { return combo_; }
    QLineEdit* NameEdit() const { return name_; }

private:
    void ChooseNewWindow(bool on);

    const IResultWindows& windows_;
    QRadioButton* newRadio_;
    QRadioButton* existingRadio_;
    QComboBox* combo_;
    QLineEdit* name_;
};
