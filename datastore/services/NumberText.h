#pragma once
// Numbers typed into edit fields. A text that is not a number gives a value just outside
// the caller's range, so the caller's range test fails.
#include <string>

// A whole number with an optional sign and blanks around it; maximum + 1 otherwise. The
// text loses its leading blanks, and a number is cut to its sign and digits.
long ParseIntText(std::string& text, long maximum);

// A float as the user meant it: the double of the seven significant digits a float holds, so
// that 98.6 prints "98.600000" with "%f" and not the "98.599998" of its nearest float.
double MeantValue(float value);
// "%f" of MeantValue.
std::string FloatFieldText(float value);

// The character the C library puts between the whole and the decimal part of "%f".
char GetDecimalSeparator();

// A decimal number written with the separator: an optional sign, digits and at most one
// separator, blanks around it. On error the flag (when given) becomes 1 and fallback + 1 is
// returned. The text loses its leading blanks and its separator becomes '.'.
double ParseDecimalText(std::string& text, double fallback, int* error);
float ParseFloatText(std::string& text, float fallback, int* error);
// ParseDecimalText with the separator given.
double ParseDecimalTextWith(char separator, std::string& text, double fallback, int* error);
