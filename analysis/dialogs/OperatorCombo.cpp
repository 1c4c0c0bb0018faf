/*
 * Fills an operator combo whose item data is the operator code. Selection goes by that code and
 * not by position, because optional entries shift the positions of later items.
 */
#include "analysis/dialogs/OperatorCombo.h"

#include <QComboBox>

#include "analysis/dialogs/WordText.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kNoneWord = 0;
constexpr int kChangeWord = 950;
constexpr int kPowerWord = 925;

}  // namespace

void FillOperatorCombo(QComboBox* combo, const CWordTable& words, int currentCode, bool withNone, bool withChange,
                       bool withPower)
{
    auto word = [&words](int number) { return CodePageText(words.GetText(number)); };
    combo->clear();
    const QString change = word(kChangeWord);
    const char* signs[] = {"+", "-", "x", "/"};
    // Codes 0-3 show the signs + - x /. Codes 5-8 repeat these signs followed by the change word,
    // so code 5+k uses signs[k].
    for (int code = 0; code < 4; ++code) combo->addItem(QString(" ' %1 '").arg(signs[code]), code);
    if (withNone) combo->addItem(word(kNoneWord), 4);
    if (withChange)
        for (int code = 5; code < 9; ++code) combo->addItem(QString(" ' %1 %2 '").arg(signs[code - 5], change), code);
    if (withChange && withNone) combo->addItem(word(kNoneWord) + " " + change, 9);
    if (withPower) combo->addItem(QString(" ' %1 '").arg(word(kPowerWord)), 10);
    // A code that is not offered makes findData return -1, which leaves no item selected.
    combo->setCurrentIndex(combo->findData(currentCode));
}
