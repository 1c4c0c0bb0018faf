/*
 * Parses numbers typed by the user and formats floats for edit fields. Each parser trims the text
 * and checks its characters by hand. It then cuts the text to what it accepted, and only after
 * that converts with std::from_chars. Any failure returns a value one past the caller's limit, so
 * the caller's range test rejects it.
 */
#include "datastore/services/NumberText.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void TrimLeadingBlanks(std::string& text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    text.erase(0, start);
}

// The end of the number's characters when only blanks follow them, else npos.
size_t EndBeforeTrailingBlanks(const std::string& text, size_t end)
{
    for (size_t i = end; i < text.size(); ++i)
        if (!IsBlank(text[i])) return std::string::npos;
    return end;
}

// At LONG_MAX there is no value above it, so the maximum itself comes back.
long JustAbove(long maximum) { return maximum < LONG_MAX ? maximum + 1 : LONG_MAX; }

}  // namespace

long ParseIntText(std::string& text, long maximum)
{
    TrimLeadingBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // A bare sign, a text with no digits, or anything but blanks after the digits fails: "12a"
    // with maximum 100 gives 101.
    if (i == digitsStart || EndBeforeTrailingBlanks(text, i) == std::string::npos) return JustAbove(maximum);
    text.resize(i);

    long value = 0;
    // from_chars takes a leading '-' but not '+', so a plus sign is stepped over and "+7" gives 7;
    // a value beyond long's range fails the same way as text that is no number.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return JustAbove(maximum);
    return value;
}

char GetDecimalSeparator()
{
    char text[32];
    // In the C locale 1.1 prints as "1.100000", and the first character that is not a digit is the
    // separator.
    std::snprintf(text, sizeof text, "%f", 1.1);
    for (const char* p = text; *p; ++p)
        if (!IsDigit(*p)) return *p;
    return ' ';
}

double ParseDecimalTextWith(char separator, std::string& text, double fallback, int* error)
{
    TrimLeadingBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t numberStart = i;
    bool separatorSeen = false;
    bool ok = true;
    // The scan stops at the first blank; letters, exponents and a second separator all fail.
    for (; i < text.size() && !IsBlank(text[i]); ++i) {
        if (IsDigit(text[i])) continue;
        if (text[i] == separator && !separatorSeen) {
            separatorSeen = true;
            // from_chars reads only '.', so with ',' as the separator "3,5" becomes "3.5" and
            // gives 3.5; the text keeps this change even when parsing fails later.
            text[i] = '.';
            continue;
        }
        ok = false;
        break;
    }
    ok = ok && i > numberStart && EndBeforeTrailingBlanks(text, i) != std::string::npos;
    double value = 0.0;
    if (ok) {
        text.resize(i);
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        const auto [end, status] = std::from_chars(first, text.data() + text.size(), value);
        ok = status == std::errc() && end == text.data() + text.size();
    }
    if (ok) return value;
    if (error) *error = 1;
    // Fallback + 1 lies just past the caller's limit, as maximum + 1 does for ParseIntText.
    return fallback + 1;
}

double ParseDecimalText(std::string& text, double fallback, int* error)
{
    return ParseDecimalTextWith(GetDecimalSeparator(), text, fallback, error);
}

float ParseFloatText(std::string& text, float fallback, int* error)
{
    return float(ParseDecimalText(text, double(fallback), error));
}

double MeantValue(float value)
{
    char rounded[32];
    // Rounding to seven significant digits and reading the result back drops the float's binary
    // error: 98.6f prints as "98.6" and becomes the double 98.6.
    std::snprintf(rounded, sizeof rounded, "%.7g", double(value));
    return std::strtod(rounded, nullptr);
}

std::string FloatFieldText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", MeantValue(value));
    return text;
}
