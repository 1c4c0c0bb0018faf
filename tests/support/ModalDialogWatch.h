#pragma once
// Watches for a modal dialog from the next turn of the event loop: the first one open then is
// rejected, and Shown() tells whether there was one.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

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

// Watches for as long as it lives: every modal dialog or message box (rejected) and pop-up
// menu (closed) that is open at a turn of the event loop, noted by its class name.
class ModalWatch {
public:
    ModalWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                closed_.push_back(popup->metaObject()->className());
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                closed_.push_back(modal->metaObject()->className());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start(5);
    }
    const std::vector<std::string>& Closed() const { return closed_; }

private:
    QTimer timer_;
    std::vector<std::string> closed_;
};
