#pragma once
// Watches for a modal dialog from the next turn of the event loop: the first one open then is
// rejected, and Shown() tells whether there was one.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>

class ModalDialogWatch {
public:
    ModalDialogWatch()
    {
        QTimer::singleShot(0, [shown = shown_] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *shown = true;
                dialog->reject();
            }
        });
    }
    bool Shown() const { return *shown_; }

private:
    std::shared_ptr<bool> shown_ = std::make_shared<bool>(false);
};
