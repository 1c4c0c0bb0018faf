/*
 * Checks the text of number fields against a range and shows the messages that refuse an entry.
 * The messages are built with FormatText and cut to a fixed length before they are shown.
 */
#include "analysis/graphoptions/FieldChecks.h"

#include "datastore/services/NumberText.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"

namespace {

// Width of the text read from a decimal field; longer input is cut to this before parsing.
constexpr size_t kFloatTextWidth = 29;
constexpr size_t kMessageLimit = 1023;

// The field's name stands in the message as text: its '%' signs are doubled.
std::string Literal(const std::string& text)
{
    // For example a field named "Rate %" becomes "Rate %%" before it is joined to the format.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

void ShowError(IPrompts& prompts, std::string text)
{
    // Long messages are cut to 1023 bytes before they are shown.
    if (text.size() > kMessageLimit) text.resize(kMessageLimit);
    prompts.Error(text, "Error");
}

}  // namespace

std::optional<float> CheckFloatText(const std::string& text, float lower, float upper, bool zeroAllowed)
{
    std::string entered = text.substr(0, kFloatTextWidth);
    int error = 0;
    const float value = ParseFloatText(entered, upper, &error);
    // Written as a negated range test, so a NaN value is refused as well. Zero is refused unless
    // allowed, even when it lies inside the range.
    if (error || !(value >= lower && value <= upper) || (value == 0.0f && !zeroAllowed)) return std::nullopt;
    return value;
}

std::optional<long> CheckIntText(const std::string& text, size_t width, long minimum, long maximum)
{
    std::string entered = text.substr(0, width);
    const long value = ParseIntText(entered, maximum);
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

void RefuseFloatText(IPrompts& prompts, const std::string& field, const std::string& format, const std::string& text,
                     float lower, float upper)
{
    // With an empty field name only the range message is shown, without the blank line.
    const std::string message = field.empty() ? format : Literal(field) + "\n\n" + format;
    ShowError(prompts, FormatText(message, {text, double(lower), double(upper)}));
}

void RefuseIntText(IPrompts& prompts, const std::string& format, const std::string& text, long minimum, long maximum)
{
    ShowError(prompts, FormatText(format, {text, minimum, maximum}));
}
