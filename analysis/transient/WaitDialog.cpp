#include "analysis/transient/WaitDialog.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a modeless, buttonless message window that is shown and painted from its constructor and
// lives as long as the object does.
CWaitDialog::CWaitDialog(const QString& message, QWidget* parent) : QDialog(parent), text_(new QLabel(message, this))
{
    // The custom hint with only a title hint leaves the title bar without close or other buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    text_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    setMinimumWidth(280);
    adjustSize();
    // This centres the window on the parent's centre in screen coordinates.
    if (parent) move(parent->mapToGlobal(parent->rect().center()) - rect().center());
    show();
    // repaint draws the message at once, without waiting for the event loop.
    repaint();
}

QString CWaitDialog::Message() const
{
    return text_->text();
}
