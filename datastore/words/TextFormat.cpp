/*
 * Parses printf-style formats into conversions, checks their kinds against the arguments and
 * prints each one through snprintf with a directive rebuilt from its parsed parts.
 * ParseFormatKinds and FormatText share ParseConversions, so a format the word compiler accepts
 * also parses when formatted. Integers other than %c are narrowed to the width their length names
 * and handed to snprintf as 64-bit values. The whole call runs under the C locale, so decimal
 * points do not follow the user's locale.
 */
#include "datastore/words/TextFormat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

// One conversion of a format: where it stands and how to print it.
struct Conversion {
    size_t begin = 0;       // the '%'
    size_t end = 0;         // one past the conversion letter
    std::string flagsWidthPrecision;
    std::string length;     // "", "hh", "h", "l", "ll"
    char letter = 0;
    char kind = 0;          // 'd', 'f' or 's'
};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Passes over a width or precision; false when it has more than three digits.
bool SkipNumber(std::string_view format, size_t& i)
{
    size_t start = i;
    while (i < format.size() && IsDigit(format[i])) ++i;
    // No digits is allowed, so "%d" and "%.f" pass while "%1234d" fails.
    return i - start <= 3;
}

char KindOf(char letter)
{
    switch (letter) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': return 'd';
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': return 'f';
    case 's': return 's';
    default: return 0;
    }
}

// Parses every conversion; false for anything the formatter does not accept.
bool ParseConversions(std::string_view format, std::vector<Conversion>& conversions)
{
    conversions.clear();
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        Conversion c;
        c.begin = i++;
        if (i < format.size() && format[i] == '%') {
            ++i;
            continue;
        }
        size_t flagsStart = i;
        while (i < format.size() && IsFlag(format[i])) ++i;
        if (!SkipNumber(format, i)) return false;
        // The ++i inside the condition runs only after a '.', so the precision is skipped past the
        // dot; an empty precision is accepted.
        if (i < format.size() && format[i] == '.' && !SkipNumber(format, ++i)) return false;
        c.flagsWidthPrecision = std::string(format.substr(flagsStart, i - flagsStart));
        size_t lengthStart = i;
        while (i < format.size() && (format[i] == 'h' || format[i] == 'l') && i - lengthStart < 2) ++i;
        c.length = std::string(format.substr(lengthStart, i - lengthStart));
        if (c.length.size() == 2 && c.length[0] != c.length[1]) return false;
        // A '%' or modifier at the very end, as in "50%", leaves no letter and fails the whole
        // format.
        if (i >= format.size()) return false;
        c.letter = format[i++];
        c.kind = KindOf(c.letter);
        if (c.kind == 0) return false;
        if (c.kind == 's' && !c.length.empty()) return false;
        if (c.kind == 'f' && !c.length.empty() && c.length != "l") return false;
        c.end = i;
        conversions.push_back(std::move(c));
    }
    return true;
}

char KindOfArg(const FormatArg& arg)
{
    switch (arg.value().index()) {
    case 0: return 'd';
    case 1: return 'f';
    default: return 's';
    }
}

// Makes the C locale the thread's numeric locale while it lives.
class CNumericLocale {
public:
    CNumericLocale()
    {
        // If newlocale fails nothing is switched and the destructor does nothing, so formatting
        // goes on in the thread's current locale.
        c_ = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumericLocale()
    {
        if (!c_) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_ = locale_t(0);
    locale_t previous_ = locale_t(0);
};

template <typename T>
std::string Formatted(const std::string& directive, T value)
{
    // With a null buffer and size 0, snprintf writes nothing and returns the length it would
    // write.
    int n = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (n <= 0) return std::string();
    // One more byte for the NUL snprintf writes, dropped again by the resize.
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), directive.c_str(), value);
    out.resize(size_t(n));
    return out;
}

// Integers are taken at the width the conversion names: plain and "l" are 32 bits, as in
// the home platform of the word texts, "ll" 64, "h" 16 and "hh" 8.
std::string PrintInteger(const Conversion& c, int64_t value)
{
    std::string directive = "%" + c.flagsWidthPrecision;
    if (c.letter == 'c') return Formatted(directive + "c", int(uint8_t(value)));
    bool isSigned = c.letter == 'd' || c.letter == 'i';
    // Each value is cast to its conversion's width and then printed through an ll directive, so
    // snprintf always reads a 64-bit argument; "%hd" with 70000 prints int16_t(70000) = 4464.
    if (c.length == "ll") {
        if (isSigned) return Formatted(directive + "lld", static_cast<long long>(value));
        return Formatted(directive + "ll" + c.letter, static_cast<unsigned long long>(value));
    }
    if (c.length == "h") {
        if (isSigned) return Formatted(directive + "lld", static_cast<long long>(int16_t(value)));
        return Formatted(directive + "ll" + c.letter, static_cast<unsigned long long>(uint16_t(value)));
    }
    if (c.length == "hh") {
        if (isSigned) return Formatted(directive + "lld", static_cast<long long>(int8_t(value)));
        return Formatted(directive + "ll" + c.letter, static_cast<unsigned long long>(uint8_t(value)));
    }
    // Plain and "l" mean 32 bits: "%u" with -1 prints uint32_t(-1) = 4294967295.
    if (isSigned) return Formatted(directive + "lld", static_cast<long long>(int32_t(value)));
    return Formatted(directive + "ll" + c.letter, static_cast<unsigned long long>(uint32_t(value)));
}

// Fallback only; it runs inside FormatText, so "%g" here also uses the C locale.
std::string PrintArgPlainly(const FormatArg& arg)
{
    const auto& value = arg.value();
    if (const int64_t* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) return Formatted(std::string("%g"), *d);
    return std::get<std::string>(value);
}

}  // namespace

bool ParseFormatKinds(std::string_view format, std::string& kinds)
{
    std::vector<Conversion> conversions;
    kinds.clear();
    if (!ParseConversions(format, conversions)) return false;
    for (const Conversion& c : conversions) kinds.push_back(c.kind);
    return true;
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    CNumericLocale cLocale;
    std::vector<Conversion> conversions;
    bool matches = ParseConversions(format, conversions) && conversions.size() == args.size();
    for (size_t i = 0; matches && i < conversions.size(); ++i)
        matches = conversions[i].kind == KindOfArg(args.begin()[i]);
    // A format that fails to parse, a different argument count or any kind mismatch ends here: "%d
    // files" with the text "x" gives "%d files x".
    if (!matches) {
        std::string plain(format);
        for (const FormatArg& arg : args) {
            plain += ' ';
            plain += PrintArgPlainly(arg);
        }
        return plain;
    }
    std::string out;
    size_t at = 0;
    // Literal spans still hold "%%" pairs, since ParseConversions records no conversion for them;
    // one '%' is copied and the second skipped, so "50%% of %d" with 7 gives "50% of 7".
    auto appendLiteral = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            out += format[i];
            if (format[i] == '%') ++i;  // "%%"
        }
    };
    for (size_t i = 0; i < conversions.size(); ++i) {
        const Conversion& c = conversions[i];
        appendLiteral(at, c.begin);
        const auto& value = args.begin()[i].value();
        switch (c.kind) {
        case 'd': out += PrintInteger(c, std::get<int64_t>(value)); break;
        // A floating conversion's "l" is left out of the rebuilt directive, and the double is
        // passed as stored.
        case 'f': out += Formatted("%" + c.flagsWidthPrecision + c.letter, std::get<double>(value)); break;
        default: out += Formatted("%" + c.flagsWidthPrecision + "s", std::get<std::string>(value).c_str()); break;
        }
        at = c.end;
    }
    appendLiteral(at, format.size());
    return out;
}
