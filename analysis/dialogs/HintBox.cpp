/*
 * Builds a read-only hint box that takes no focus and has no scroll bars. Its fixed height is
 * `lines` line spacings of its font plus 14 pixels.
 */
#include "analysis/dialogs/HintBox.h"

#include <QPlainTextEdit>

QPlainTextEdit* MakeHintBox(QWidget* parent, const QString& text, int lines)
{
    auto* hint = new QPlainTextEdit(text, parent);
    hint->setObjectName("hint");
    hint->setReadOnly(true);
    hint->setFocusPolicy(Qt::NoFocus);
    hint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint->setFixedHeight(hint->fontMetrics().lineSpacing() * lines + 14);
    return hint;
}
