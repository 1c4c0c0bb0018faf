/*
 * Checks a typed number against its limits. The text is cut to 29 characters, converted to
 * code-page bytes and parsed. When the number is rejected, the field can get the stored value
 * back, and an error message shows the entered text and both limits.
 */
#include "analysis/dialogs/FloatEdit.h"

#include <QLineEdit>

#include "analysis/dialogs/WordText.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/NumberText.h"
#include "datastore/words/TextFormat.h"

namespace {

constexpr int kMaxText = 29;

// The prefix stands in the message as text: its '%' signs are doubled.
std::string Literal(std::string_view text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

}  // namespace

bool ValidateFloatEdit(QLineEdit* edit, float upper, float lower, bool zeroAllowed, bool restore, float& value,
                       const std::string& format, const char* prefix, IPrompts& prompts)
{
    const std::string entered = CodePageBytes(edit->text().left(kMaxText));
    std::string text = entered;
    int error = 0;
    const float parsed = ParseFloatText(text, upper, &error);
    // Zero fails unless zeroAllowed is set, even inside the range: lower -1, upper 1 and an entry
    // of 0 give false.
    if (!error && parsed >= lower && parsed <= upper && (parsed != 0.0f || zeroAllowed)) {
        value = parsed;
        return true;
    }
    if (restore) edit->setText(QString::fromStdString(FormatText("%f", {value})));
    const std::string message = prefix ? Literal(prefix) + "\n\n" + format : format;
    ShowErrorMessage(prompts, message, {entered, double(lower), double(upper)});
    return false;
}
