#pragma once
// Texts at the widgets' edge: word-table texts and data texts are bytes in the word table's
// code page, widgets hold Unicode.
#include <QString>
#include <initializer_list>
#include <string>

#include "datastore/words/TextFormat.h"

class CWordTable;

QString BytesToQString(const std::string& bytes);
std::string QStringToBytes(const QString& text);
// A word of the table as the widgets show it.
QString LibraryWord(const CWordTable& words, int number);
// A word used as a format, through the checked formatter.
QString FormatWord(const CWordTable& words, int number, std::initializer_list<FormatArg> args);
