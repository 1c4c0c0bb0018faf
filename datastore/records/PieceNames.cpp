#include "datastore/records/PieceNames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordLayout.h"

namespace records {

namespace {

// A piece's name differs from the first piece's only in its number, and in letter case.
bool IsPieceSpelling(const std::string& candidate, const std::string& name, size_t numberAt)
{
    return candidate.size() == name.size() &&
           EqualFolded(std::string_view(candidate).substr(0, numberAt), std::string_view(name).substr(0, numberAt)) &&
           EqualFolded(std::string_view(candidate).substr(numberAt + 3), std::string_view(name).substr(numberAt + 3));
}

// Whether a piece spelling of the name spells it as given, whatever its number.
bool IsSpeltAsGiven(const std::string& candidate, const std::string& name, size_t numberAt)
{
    return std::string_view(candidate).substr(0, numberAt) == std::string_view(name).substr(0, numberAt) &&
           std::string_view(candidate).substr(numberAt + 3) == std::string_view(name).substr(numberAt + 3);
}

// The pieces from `first` on as the folder listing spells them (the name as given wins over
// another spelling, else the first in name order); nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> ListedPieces(const std::string& folder, const std::string& name, int first)
{
    ScopedFolderListings::Listing storage;
    const ScopedFolderListings::Listing& listing = FolderEntries(folder, storage);
    if (listing.names.empty()) return std::nullopt;
    std::vector<const std::string*> spelt(size_t(kLastPiece) + 1, nullptr);
    const size_t numberAt = name.size() - 7;
    for (size_t i = 0; i < listing.names.size(); ++i) {
        const std::string& candidate = listing.names[i];
        int number = 0;
        if (!IsPieceSpelling(candidate, name, numberAt) || !PieceNumberOf(candidate, number) || number < first) continue;
        const std::string*& best = spelt[size_t(number)];
        const bool asGiven = IsSpeltAsGiven(candidate, name, numberAt);
        if (best && (IsSpeltAsGiven(*best, name, numberAt) || (!asGiven && *best < candidate))) continue;
        // Links and entries the listing could not type are looked at; folders are no pieces.
        if (!listing.regular[i] && !RegularFileExists(InFolder(folder, candidate))) continue;
        best = &candidate;
    }
    std::vector<std::string> pieces;
    for (int number = first; number <= kLastPiece && spelt[size_t(number)]; ++number)
        pieces.push_back(InFolder(folder, *spelt[size_t(number)]));
    return pieces;
}

}  // namespace

bool PieceNumberOf(const std::string& path, int& piece)
{
    size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    if (path.size() - nameStart < 7) return false;
    size_t at = path.size() - 7;
    piece = 0;
    for (size_t i = at; i < at + 3; ++i) {
        if (path[i] < '0' || path[i] > '9') return false;
        piece = piece * 10 + (path[i] - '0');
    }
    return true;
}

std::string WithPiece(std::string path, int piece)
{
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", piece);
    path.replace(path.size() - 7, 3, digits, 3);
    return path;
}

std::vector<std::string> ExistingPieces(const std::string& path)
{
    int first = 0;
    const size_t slash = path.find_last_of('/');
    if (PieceNumberOf(path, first) && slash != std::string::npos) {
        auto listed = ListedPieces(path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1), first);
        if (listed) return std::move(*listed);
    }
    // A folder not spelt as on disk, or a name without a number: looked up name by name.
    std::vector<std::string> pieces;
    if (!RegularFileExists(path)) return pieces;
    pieces.push_back(path);
    if (PieceNumberOf(path, first)) {
        for (int piece = first + 1; piece <= kLastPiece; ++piece) {
            std::string next = WithPiece(path, piece);
            if (!RegularFileExists(next)) break;
            pieces.push_back(std::move(next));
        }
    }
    return pieces;
}

int64_t BytesOfPieces(const std::vector<std::string>& pieces)
{
    int64_t total = 0;
    for (const std::string& piece : pieces) {
        std::error_code error;
        const auto size = std::filesystem::file_size(piece, error);
        if (!error) total += int64_t(size);
    }
    return total;
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string PieceName(const std::string& folder, char fileLetter, int fileNumber, int piece, int channel, char kindLetter)
{
    char name[64];
    std::snprintf(name, sizeof name, "%c%04d%03d.%02d%c", fileLetter, fileNumber, piece, channel, kindLetter);
    return InFolder(folder, name);
}

bool TwoDigits(const std::string& text, size_t at, int& value)
{
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

}  // namespace records
