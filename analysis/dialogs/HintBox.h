#pragma once
// The read-only box at the top of a dialog that tells the user what to do there.
#include <QString>

class QPlainTextEdit;
class QWidget;

// Tall enough for `lines` wrapped lines of the text, without scroll bars or focus.
QPlainTextEdit* MakeHintBox(QWidget* parent, const QString& text, int lines);
