#pragma once
// Word texts and other code-page texts as the widgets show them.
#include <QString>
#include <string_view>

class CWordTable;

// The word's text in the word table's code page, converted for display.
QString WordText(const CWordTable& words, int number);
// Code-page bytes converted for display.
QString CodePageText(std::string_view bytes);
// A text the user typed, as code-page bytes.
std::string CodePageBytes(const QString& text);
