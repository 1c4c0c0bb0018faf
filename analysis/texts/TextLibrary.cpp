#include "analysis/texts/TextLibrary.h"

#include <algorithm>

#include "datastore/records/FileUtil.h"
#include "datastore/services/ReplacingFile.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// One read of the file: up to kPieceLength bytes of a line, and the line's end when it comes
// within them (a text-mode read takes CR LF as one line end, as it takes LF alone).
struct LibraryPiece {
    size_t begin = 0;
    size_t textEnd = 0;  // where the piece's bytes before its line end stop
    size_t end = 0;      // after its line end, when it takes one

    bool TakesLineEnd() const { return end != textEnd; }
};

size_t LineEndLength(std::string_view bytes, size_t at)
{
    if (bytes[at] == '\n') return 1;
    return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 0;
}

std::vector<LibraryPiece> LibraryPieces(std::string_view bytes)
{
    std::vector<LibraryPiece> pieces;
    for (size_t begin = 0; begin < bytes.size(); begin = pieces.back().end) {
        const size_t limit = std::min(bytes.size(), begin + CTextLibrary::kPieceLength);
        size_t at = begin;
        while (at < limit && LineEndLength(bytes, at) == 0) ++at;
        pieces.push_back({begin, at, at < limit ? at + LineEndLength(bytes, at) : at});
    }
    return pieces;
}

std::string_view PieceText(std::string_view bytes, const LibraryPiece& piece)
{
    return bytes.substr(piece.begin, piece.textEnd - piece.begin);
}

// The entry a piece gives: its bytes up to a NUL, every byte below 32 cut from their end;
// empty for no entry.
std::string_view EntryOf(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 32) text.remove_suffix(1);
    return text;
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

std::string_view BytesOf(const WholeFile& file)
{
    return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
}

}  // namespace

std::vector<std::string> SplitLibraryEntries(std::string_view bytes)
{
    std::vector<std::string> entries;
    for (const LibraryPiece& piece : LibraryPieces(bytes))
        if (const std::string_view entry = EntryOf(PieceText(bytes, piece)); !entry.empty()) entries.emplace_back(entry);
    return entries;
}

std::string LibraryBytesWithout(std::string_view bytes, std::string_view removed)
{
    std::string kept;
    kept.reserve(bytes.size());
    bool lineLostAPiece = false, lineKeepsText = false;
    for (const LibraryPiece& piece : LibraryPieces(bytes)) {
        const std::string_view text = PieceText(bytes, piece);
        const std::string_view entry = EntryOf(text);
        if (!entry.empty() && entry == removed) {
            lineLostAPiece = true;
        } else {
            kept += text;
            lineKeepsText = lineKeepsText || !text.empty();
        }
        if (piece.TakesLineEnd()) {
            if (lineKeepsText || !lineLostAPiece) kept += bytes.substr(piece.textEnd, piece.end - piece.textEnd);
            lineLostAPiece = lineKeepsText = false;
        }
    }
    return kept;
}

std::string TrimmedText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::vector<std::string>> CTextLibrary::ReadEntries() const
{
    const WholeFile file = ReadWholeFile(path_);
    if (file.state == WholeFile::State::unreadable) return std::nullopt;
    return SplitLibraryEntries(BytesOf(file));
}

CTextLibrary::AddResult CTextLibrary::Add(std::string_view text) const
{
    const WholeFile file = ReadWholeFile(path_);
    if (file.state == WholeFile::State::unreadable) return AddResult::failed;
    std::string bytes(BytesOf(file));
    if (HoldsLine(bytes, text)) return AddResult::alreadyStored;
    // A last line without its line end keeps its own line.
    if (!bytes.empty() && bytes.back() != '\n') bytes += kLineEnd;
    bytes += text;
    bytes += kLineEnd;
    return ReplaceFileContent(path_, bytes) ? AddResult::added : AddResult::failed;
}

CTextLibrary::RemoveResult CTextLibrary::Remove(std::string_view text) const
{
    const WholeFile file = ReadWholeFile(path_);
    if (file.state == WholeFile::State::unreadable) return RemoveResult::failed;
    const std::string kept = LibraryBytesWithout(BytesOf(file), text);
    if (kept.size() == file.bytes.size()) return RemoveResult::notStored;
    return ReplaceFileContent(path_, kept) ? RemoveResult::removed : RemoveResult::failed;
}
