#pragma once
// A number field checked against its range.
#include <string>

class IPrompts;
class QLineEdit;

// Reads the field's text (at most 29 characters) as a decimal number with the locale's
// separator. Accepted when it is a number from lower to upper and not 0 unless zero is
// allowed: the value is stored and true returned. Otherwise the field shows the stored value
// again when asked, and the message (prefix, a blank line and the format, or the format
// alone) is shown through the prompts with the entered text and the two limits; false.
bool ValidateFloatEdit(QLineEdit* edit, float upper, float lower, bool zeroAllowed, bool restore, float& value,
                       const std::string& format, const char* prefix, IPrompts& prompts);
