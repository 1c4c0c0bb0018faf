/*
 * Converts between the word table's code-page bytes and QString by way of UTF-8, and fetches or
 * formats word-table texts for widgets.
 */
#include "libraries/GuiText.h"

#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

QString BytesToQString(const std::string& bytes) { return QString::fromStdString(ToUtf8(bytes)); }

std::string QStringToBytes(const QString& text) { return FromUtf8(text.toStdString()); }

QString LibraryWord(const CWordTable& words, int number) { return BytesToQString(words.GetText(number)); }

QString FormatWord(const CWordTable& words, int number, std::initializer_list<FormatArg> args)
{
    return BytesToQString(FormatText(words.GetText(number), args));
}
