#pragma once
// Texts at the widgets' edge: word-table texts and data texts are bytes in the word table's
// code page, widgets hold Unicode.
#include <QString>
#include <initializer_list>
#include <string>

#include "datastore/words/TextFormat.h"

QString BytesToQString(const std::string& bytes);
std::string QStringToBytes(const QString& text);
QString LibraryWordText(int number);
// A word used as a format, through the checked formatter.
QString FormatWord(int number, std::initializer_list<FormatArg> args);
