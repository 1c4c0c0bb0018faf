#pragma once
// The row of buttons that closes a dialog.
#include <QString>
#include <functional>

class QDialog;
class QDialogButtonBox;

// OK, the default button, and Cancel unless its text is empty. OK runs onOk, or accepts the
// dialog when there is none; Cancel rejects it. The buttons are named "1" and "2" after the
// dialog ids of OK and Cancel. The row is the dialog's child, for its layout.
QDialogButtonBox* MakeDialogButtons(QDialog& dialog, const QString& ok, const QString& cancel,
                                    std::function<void()> onOk = {});
