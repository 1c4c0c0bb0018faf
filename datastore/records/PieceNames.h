#pragma once
// Names of a channel's data pieces and of the logger files in a folder.
#include <cstdint>
#include <string>
#include <vector>

namespace records {

// The piece number of a data file: the three digits 7 characters before the end of its name.
bool PieceNumberOf(const std::string& path, int& piece);
std::string WithPiece(std::string path, int piece);
// The named piece and the pieces after it that exist, in order, each spelt as on disk; none
// when the named piece does not exist. One listing of the folder finds them all.
std::vector<std::string> ExistingPieces(const std::string& path);
// The bytes the pieces take on disk; a piece whose size cannot be read counts none.
int64_t BytesOfPieces(const std::vector<std::string>& pieces);
std::string InFolder(const std::string& folder, const std::string& name);
std::string PieceName(const std::string& folder, char fileLetter, int fileNumber, int piece, int channel, char kindLetter);
bool TwoDigits(const std::string& text, size_t at, int& value);

}  // namespace records
