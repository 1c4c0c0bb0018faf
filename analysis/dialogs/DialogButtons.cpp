/*
 * Builds a dialog's OK and Cancel row and wires its signals. accepted goes to onOk when one is
 * given, and otherwise to QDialog::accept. rejected always goes to reject.
 */
#include "analysis/dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeDialogButtons(QDialog& dialog, const QString& ok, const QString& cancel,
                                    std::function<void()> onOk)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    okButton->setDefault(true);
    okButton->setObjectName("1");
    if (!cancel.isEmpty()) buttons->addButton(cancel, QDialogButtonBox::RejectRole)->setObjectName("2");
    // A given onOk replaces accept, so the dialog stays open unless onOk closes it.
    if (onOk) QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(onOk));
    else QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
