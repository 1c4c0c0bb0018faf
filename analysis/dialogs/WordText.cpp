/*
 * Converts between the word table's code-page bytes and QString text, going through UTF-8 in both
 * directions.
 */
#include "analysis/dialogs/WordText.h"

#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

QString WordText(const CWordTable& words, int number) { return CodePageText(words.GetText(number)); }

QString CodePageText(std::string_view bytes) { return QString::fromStdString(ToUtf8(bytes)); }

std::string CodePageBytes(const QString& text) { return FromUtf8(text.toStdString()); }
