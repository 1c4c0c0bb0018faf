#include "analysis/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeDialogButtons(QDialog& dialog, const QString& ok, const QString& cancel,
                                    std::function<void()> onOk)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    if (!cancel.isEmpty()) buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    if (onOk) QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(onOk));
    else QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
