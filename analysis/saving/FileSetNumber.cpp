/*
 * Proposes the number for a new logger file set. It scans the folder listing for names of the
 * given letter and keeps the highest number among set files. Then a second pass refuses that
 * number when any name already starts with the letter and the number.
 */
#include "analysis/saving/FileSetNumber.h"

#include <algorithm>
#include <cctype>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/PathResolver.h"

namespace {

constexpr int kLastFileNumber = 9999;

bool SameLetter(char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b)); }

bool IsSetFile(char lastLetter)
{
    const char upper = char(std::toupper(static_cast<unsigned char>(lastLetter)));
    return upper == 'H' || upper == 'D' || upper == 'S' || upper == 'T';
}

}  // namespace

NewFileSetNumber FindNewFileSetNumber(const std::string& folder, char fileLetter)
{
    ScopedFolderListings::Listing storage;
    const ScopedFolderListings::Listing& listing = FolderEntries(ResolveExistingPath(folder), storage);
    int newest = 0;
    for (const std::string& name : listing.names) {
        LoggerFileName parts;
        if (name.size() != 12 || !ParseLoggerFileName(name, parts) || !SameLetter(parts.fileLetter, fileLetter) ||
            !IsSetFile(parts.lastLetter))
            continue;
        newest = std::max(newest, parts.fileNumber);
    }
    NewFileSetNumber found;
    found.number = newest + 1;
    // An empty folder gives number 1, and a newest of 9999 gives 10000, which is refused as used
    // up.
    if (found.number > kLastFileNumber) {
        found.result = NewFileSetNumber::usedUp;
        return found;
    }
    // For letter 'A' and number 7, 10007 becomes "10007", which is cut to "0007", so the prefix is
    // "A0007".
    const std::string prefix = std::string(1, fileLetter) + std::to_string(10000 + found.number).substr(1);
    // This pass checks every name in the listing, of any length or last letter, so a stray file of
    // that letter and number also blocks the set.
    for (const std::string& name : listing.names) {
        if (name.size() >= prefix.size() && EqualFolded(name.substr(0, prefix.size()), prefix)) {
            found.result = NewFileSetNumber::taken;
            found.takenPath = folder + "/" + name;
            return found;
        }
    }
    return found;
}
