#pragma once
// The one checked formatter for texts used as formats (word texts above all). It accepts
// only the conversions the caller expects, in order; any other text is shown plainly,
// followed by the arguments. Outside text is never passed to printf as a format.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class FormatArg {
public:
    FormatArg(int v) : value_(int64_t(v)) {}
    FormatArg(unsigned v) : value_(int64_t(v)) {}
    FormatArg(long v) : value_(int64_t(v)) {}
    FormatArg(long long v) : value_(int64_t(v)) {}
    FormatArg(unsigned long v) : value_(int64_t(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(double(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}

    const std::variant<int64_t, double, std::string>& value() const { return value_; }

private:
    std::variant<int64_t, double, std::string> value_;
};

// The kinds of the conversions in a format, in order: 'd' for an integer conversion
// (d i u x X o c, with h l ll length modifiers), 'f' for a floating one (f F e E g G),
// 's' for a text; "%%" is no conversion. Returns false for a malformed or other
// conversion ('*' widths, %n, %p, a lone '%' at the end, a width or precision of more
// than three digits).
bool ParseFormatKinds(std::string_view format, std::string& kinds);

// printf-style formatting in the C locale when the format's kinds equal the arguments'
// kinds; otherwise the format followed by each argument, separated by blanks.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);
