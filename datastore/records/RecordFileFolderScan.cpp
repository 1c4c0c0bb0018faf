/*
 * Finds record-file pieces in a folder by name pattern: a letter, a four-digit file number, a
 * three-digit piece number, then a two-digit channel and a kind letter after the dot. The header
 * scan picks the highest file number, optionally below a limit, and marks the channels that number
 * has. The piece scan finds the highest piece of one channel, and the delete removes a file
 * number's data pieces.
 */
#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/PieceNames.h"

using namespace records;

// The file number is the four characters standing 11 to 8 places from the end of the name, so
// "A0001002.03H" gives 1. Any non-digit there, or a name of 11 characters or fewer, gives -1.
int ParseFileNumber(const std::string& fileNameOrPath)
{
    size_t slash = fileNameOrPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? fileNameOrPath : fileNameOrPath.substr(slash + 1);
    if (name.size() <= 11) return -1;
    int number = 0;
    for (size_t i = name.size() - 11; i < name.size() - 7; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

void CRecordFile::ScanHeaderNumbers(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size)
{
    if (size > 0) std::memset(flags, 0, size_t(size));
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%c???????.??H", fileLetter);
    // A fileNumber above zero on entry is an exclusive limit; zero means no limit.
    const int limit = fileNumber;
    int best = 0;
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) {
        int number = ParseFileNumber(path);
        if (number < 0 || (limit > 0 && number >= limit) || number < best) continue;
        // A higher number starts afresh, so flags end up holding only the channels of the highest
        // number found.
        if (number > best) {
            best = number;
            if (size > 0) std::memset(flags, 0, size_t(size));
        }
        int channel = 0;
        // The channel is the two digits before the kind letter: channel 1 goes to flags[0], and
        // channels above size are ignored.
        if (TwoDigits(path, path.size() - 3, channel) && channel >= 1 && channel <= size) flags[channel - 1] = 1;
    }
    fileNumber = best;
}

void CRecordFile::ScanChannels(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size)
{
    // Zeroing the number removes the limit, so the highest file number in the whole folder is
    // taken.
    fileNumber = 0;
    ScanHeaderNumbers(fileLetter, folder, fileNumber, flags, size);
}

int CRecordFile::FindLastPiece(char fileLetter, char kindLetter, const std::string& folder, int fileNumber, int channel)
{
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%c%04d???.%02d%c", fileLetter, fileNumber, channel, kindLetter);
    int last = 0;
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) {
        int piece = 0;
        // The result stays 0 when no piece of that channel yields a piece number.
        if (PieceNumberOf(path, piece)) last = std::max(last, piece);
    }
    return last;
}

void CRecordFile::DeleteDataPieces(char fileLetter, const std::string& folder, int fileNumber)
{
    char pattern[32];
    // The channel digits are left as wildcards, so the data pieces of every channel of the file
    // number match.
    std::snprintf(pattern, sizeof pattern, "%c%04d???.??D", fileLetter, fileNumber);
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) RemoveFile(path, false);
}
