/*
 * Shows each prompt as a modal message box over the active window, with its own icon and buttons.
 * A question returns true only for its affirmative button (Retry, Yes or Ok), and any other result
 * counts as false.
 */
#include "shell/app/MessageBoxPrompts.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "libraries/GuiText.h"

namespace {

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text, const std::string& caption,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, BytesToQString(caption), BytesToQString(text), buttons, QApplication::activeWindow());
    // A question asked during long work is answered with the ordinary pointer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    // Only an existing override cursor is replaced. The arrow is pushed on top of it and popped
    // afterwards, so the waiting cursor returns once the box is answered.
    if (waiting) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto answer = QMessageBox::StandardButton(box.exec());
    if (waiting) QApplication::restoreOverrideCursor();
    return answer;
}

}  // namespace

void CMessageBoxPrompts::Error(const std::string& text, const std::string& caption)
{
    Ask(QMessageBox::Critical, text, caption, QMessageBox::Ok);
}

bool CMessageBoxPrompts::RetryCancel(const std::string& text, const std::string& caption)
{
    return Ask(QMessageBox::Warning, text, caption, QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
}

bool CMessageBoxPrompts::YesNo(const std::string& text, const std::string& caption)
{
    return Ask(QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool CMessageBoxPrompts::OkCancel(const std::string& text, const std::string& caption)
{
    return Ask(QMessageBox::Question, text, caption, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}
