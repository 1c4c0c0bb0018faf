#pragma once
// The question before the program ends, with the logo "mainlogo.bmp" of the current folder.
#include <QDialog>

#include "graphs/bitmaps/DibBitmap.h"

class CWordTable;
class QLabel;

class CEndDialog : public QDialog {
    Q_OBJECT
public:
    CEndDialog(const CWordTable& words, QWidget* parent);
    // True when "mainlogo.bmp" loaded; otherwise the dialog shows its own picture.
    bool HasLogoFile() const { return logo_.IsLoaded(); }

private:
    CDibBitmap logo_;
};
