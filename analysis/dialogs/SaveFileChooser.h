#pragma once
// The save step of the export dialogs: a file dialog that asks before overwriting, behind an
// interface that tests replace.
#include <QString>

class QWidget;

class ISaveFileChooser {
public:
    virtual ~ISaveFileChooser() = default;
    // The chosen path, or an empty text when the user cancelled. filter is in Qt's form
    // ("Name (*.ext);;..."); suffix is added to a name typed without one.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& suffix, const QString& filter,
                                   const QString& proposedName) = 0;
};

class CSaveFileDialog : public ISaveFileChooser {
public:
    QString ChooseSaveFile(QWidget* parent, const QString& suffix, const QString& filter,
                           const QString& proposedName) override;
};
