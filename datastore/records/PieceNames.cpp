#include "datastore/records/PieceNames.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordLayout.h"

namespace records {

namespace {

// The size of an existing file, looked up without regard to case; -1 when there is none.
int64_t ExistingFileSize(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_size;
    const std::string onDisk = ResolveExistingPath(path);
    if (onDisk != path && ::stat(onDisk.c_str(), &st) == 0) return st.st_size;
    return -1;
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

std::vector<std::string> ExistingPieces(const std::string& path, int64_t* totalSize)
{
    int64_t total = 0;
    // Without sizes, a folder listing of the load in hand can answer in place of the disk.
    const auto exists = [&total, totalSize](const std::string& piece) {
        if (!totalSize) return RegularFileExists(piece);
        const int64_t size = ExistingFileSize(piece);
        total += std::max<int64_t>(size, 0);
        return size >= 0;
    };
    std::vector<std::string> pieces;
    int piece = 0;
    if (exists(path)) {
        pieces.push_back(path);
        if (PieceNumberOf(path, piece)) {
            while (++piece <= kLastPiece) {
                std::string next = WithPiece(path, piece);
                if (!exists(next)) break;
                pieces.push_back(std::move(next));
            }
        }
    }
    if (totalSize) *totalSize = total;
    return pieces;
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
