#include "analysis/texts/TextLibrary.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "datastore/services/ReplacingFile.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The bytes of a regular file; nothing for a folder or device in its place.
std::optional<std::string> ReadWhole(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A text-mode read drops the CR of every CR LF.
std::string DropLineEndCarriageReturns(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

bool HoldsLine(std::string_view bytes, std::string_view text)
{
    const std::string lines = DropLineEndCarriageReturns(bytes);
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        if (std::string_view(lines).substr(at, end - at) == text) return true;
        at = end + 1;
    }
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<std::string> SplitLibraryEntries(std::string_view bytes)
{
    const std::string text = DropLineEndCarriageReturns(bytes);
    std::vector<std::string> entries;
    size_t at = 0;
    while (at < text.size()) {
        // One read takes up to the line end, or kPieceLength bytes of a longer line.
        size_t length = std::min(CTextLibrary::kPieceLength, text.size() - at);
        if (const size_t lineEnd = text.find('\n', at); lineEnd != std::string::npos && lineEnd - at < length)
            length = lineEnd - at + 1;
        std::string_view piece = std::string_view(text).substr(at, length);
        at += length;
        piece = piece.substr(0, piece.find('\0'));
        while (!piece.empty() && static_cast<unsigned char>(piece.back()) < 32) piece.remove_suffix(1);
        if (!piece.empty()) entries.emplace_back(piece);
    }
    return entries;
}

std::vector<std::string> EntriesWithout(const std::vector<std::string>& entries, std::string_view removed)
{
    std::vector<std::string> kept;
    for (const std::string& entry : entries)
        if (entry != removed) kept.push_back(entry);
    return kept;
}

std::string TrimmedText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> CTextLibrary::ReadEntries() const
{
    const std::optional<std::string> bytes = ReadWhole(path_);
    return bytes ? SplitLibraryEntries(*bytes) : std::vector<std::string>{};
}

CTextLibrary::AddResult CTextLibrary::Add(std::string_view text) const
{
    std::error_code error;
    std::string bytes;
    if (std::filesystem::exists(path_, error)) {
        std::optional<std::string> old = ReadWhole(path_);
        if (!old) return AddResult::failed;
        if (HoldsLine(*old, text)) return AddResult::alreadyStored;
        bytes = std::move(*old);
        // A last line without its line end keeps its own line.
        if (!bytes.empty() && bytes.back() != '\n') bytes += kLineEnd;
    } else if (error) {
        return AddResult::failed;
    }
    bytes += text;
    bytes += kLineEnd;
    CReplacingFile file(path_);
    return file.IsOpen() && file.Write(bytes) && file.Commit() ? AddResult::added : AddResult::failed;
}

bool CTextLibrary::Rewrite(const std::vector<std::string>& lines) const
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += kLineEnd;
    }
    CReplacingFile file(path_);
    return file.IsOpen() && file.Write(bytes) && file.Commit();
}
