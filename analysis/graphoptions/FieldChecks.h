#pragma once
// The checks of the number fields of the graph option dialogs, apart from the widgets, and
// the messages that refuse an entry.
#include <optional>
#include <string>

class IPrompts;

// A decimal number from lower to upper (0 only when allowed) in the first 29 characters.
std::optional<float> CheckFloatText(const std::string& text, float lower, float upper, bool zeroAllowed);
// A whole number from minimum to maximum in the first `width` characters.
std::optional<long> CheckIntText(const std::string& text, size_t width, long minimum, long maximum);

// The refusal of a number field: the field's name, a blank line and the range message
// (a format taking the text and the two limits), shown with the caption "Error".
void RefuseFloatText(IPrompts& prompts, const std::string& field, const std::string& format, const std::string& text,
                     float lower, float upper);
// The refusal of a whole-number field: the range message with the text and the two limits.
void RefuseIntText(IPrompts& prompts, const std::string& format, const std::string& text, long minimum,
                   long maximum);
