#pragma once
// A window with one message that stays on screen while a long file is read; it has no buttons
// and goes when the object is deleted.
#include <QDialog>

class QLabel;

class CWaitDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the message centred on the parent at once.
    explicit CWaitDialog(const QString& message, QWidget* parent = nullptr);

    QString Message() const;

private:
    QLabel* text_;
};
