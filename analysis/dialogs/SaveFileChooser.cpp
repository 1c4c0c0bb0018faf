/*
 * Runs a modal Qt save dialog with the filter, default suffix and proposed name. It returns the
 * first selected path, or an empty text when the dialog is not accepted or returns no file.
 */
#include "analysis/dialogs/SaveFileChooser.h"

#include <QFileDialog>

QString CSaveFileDialog::ChooseSaveFile(QWidget* parent, const QString& suffix, const QString& filter,
                                        const QString& proposedName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
}
