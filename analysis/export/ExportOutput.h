#pragma once
// The text of an export file as the writers build it, handed on to its sink in large pieces.
// Lines end in CR LF.
#include <functional>
#include <string>
#include <string_view>

class CExportOutput {
public:
    // The sink takes each piece; false from it stops further output.
    using Sink = std::function<bool(std::string_view)>;
    explicit CExportOutput(Sink sink);

    void Text(std::string_view text)
    {
        buffer_ += text;
        FlushIfFull();
    }
    void Line(std::string_view text)
    {
        buffer_ += text;
        EndLine();
    }
    void EndLine()
    {
        buffer_ += "\r\n";
        FlushIfFull();
    }
    // The text being built, for writers that append in place; call FlushIfFull after.
    std::string& Buffer() { return buffer_; }
    void FlushIfFull()
    {
        if (buffer_.size() >= kPieceSize) Flush();
    }
    // Hands the rest to the sink; false when the sink refused any piece.
    bool Finish();

private:
    static constexpr size_t kPieceSize = 1 << 18;
    void Flush();

    Sink sink_;
    std::string buffer_;
    bool ok_ = true;
};

// A series' value format, checked once: formats with a single floating conversion print
// the value in the C locale; any other format shows the format and the value plainly.
class CValueFormatter {
public:
    explicit CValueFormatter(std::string format);
    void Append(std::string& out, double value) const;
    std::string Text(double value) const;

private:
    std::string format_;
    int precision_ = -1;  // "%.Nf" (and "%f" as 6): printed directly
};

// Removes CR and LF, and the quote character when one is given, from a name written into a
// line of an export.
std::string CleanExportName(std::string_view name, char quote = 0);

// Appends a number of at least two digits, with a leading zero below 10.
void AppendTwoDigits(std::string& out, int value);
