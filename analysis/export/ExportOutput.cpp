/*
 * Gathers export text into pieces of about 256 KiB before handing them to a sink. It also prints
 * values directly when a series' format is a plain fixed-point one, and cleans names and two-digit
 * fields for export lines.
 */
#include "analysis/export/ExportOutput.h"

#include <charconv>

#include "datastore/words/TextFormat.h"

// The buffer is flushed only after it reaches the piece size, so reserving a piece plus slack
// keeps most appends from reallocating.
CExportOutput::CExportOutput(Sink sink) : sink_(std::move(sink)) { buffer_.reserve(kPieceSize + 4096); }

void CExportOutput::Flush()
{
    // After one refusal ok_ stays false and later pieces are dropped. The buffer is still cleared
    // so it cannot keep growing.
    if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
    buffer_.clear();
}

bool CExportOutput::Finish()
{
    Flush();
    return ok_;
}

namespace {

// The precision of a plain "%.Nf" or "%f", else -1.
int PlainPrecision(const std::string& format)
{
    if (format == "%f") return 6;
    if (format.size() < 4 || format.compare(0, 2, "%.") != 0 || format.back() != 'f') return -1;
    int precision = 0;
    for (size_t i = 2; i + 1 < format.size(); ++i) {
        // At most three precision digits are read (indexes 2 to 4). "%.123f" is printed directly,
        // while "%.1234f" goes to FormatText.
        if (format[i] < '0' || format[i] > '9' || i > 4) return -1;
        precision = precision * 10 + (format[i] - '0');
    }
    return precision;
}

}  // namespace

CValueFormatter::CValueFormatter(std::string format) : format_(std::move(format))
{
    precision_ = PlainPrecision(format_);
}

void CValueFormatter::Append(std::string& out, double value) const
{
    if (precision_ >= 0) {
        char text[400];
        // to_chars prints in the C locale whatever the process locale is. If the buffer is too
        // small, the general formatter is used instead.
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision_);
        if (result.ec == std::errc()) {
            out.append(text, result.ptr);
            return;
        }
    }
    out += FormatText(format_, {value});
}

std::string CValueFormatter::Text(double value) const
{
    std::string out;
    Append(out, value);
    return out;
}

std::string CleanExportName(std::string_view name, char quote)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != '\r' && c != '\n' && (quote == 0 || c != quote)) out += c;
    return out;
}

void AppendTwoDigits(std::string& out, int value)
{
    // Only 0 to 9 get a leading zero: 7 gives "07", 123 gives "123" and -3 gives "-3".
    if (value >= 0 && value < 10) {
        out += '0';
        out += char('0' + value);
        return;
    }
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}
