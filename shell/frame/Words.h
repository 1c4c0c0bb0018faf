#pragma once
// Word texts as the widgets show them: the word table's code-page bytes in UTF-8.
#include <QString>
#include <string>

QString ToQString(const std::string& codePageText);
// The text of word `number`.
QString WordText(int number);
