#include "shell/app/MessageBoxPrompts.h"

#include <QApplication>
#include <QMessageBox>

#include "libraries/GuiText.h"

namespace {

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text, const std::string& caption,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, BytesToQString(caption), BytesToQString(text), buttons, QApplication::activeWindow());
    return QMessageBox::StandardButton(box.exec());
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
