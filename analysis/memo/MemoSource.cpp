/*
 * Derives a memo's path and title from the path of a data file. A name starting with F in either
 * case is treated as a function data file, whose memo swaps the extension. Any other file takes
 * the memo named after its folder, with a site folder's leading letter dropped from the title.
 */
#include "analysis/memo/MemoSource.h"

#include <filesystem>

namespace {

constexpr size_t kSiteFolderLength = 8;
constexpr size_t kPieceDigits = 3;

// Matches the given uppercase letter or its lowercase counterpart, found by letter offset.
bool IsLetter(char c, char upper) { return c == upper || c == char(upper - 'A' + 'a'); }

}  // namespace

std::optional<MemoSource> MemoSourceOf(const std::string& dataPath)
{
    const std::filesystem::path path(dataPath);
    const std::string name = path.filename().string();
    if (name.empty()) return std::nullopt;
    if (IsLetter(name[0], 'F')) {
        const std::string stem = path.stem().string();
        const std::string extension = path.extension().string();
        // The extension must be four characters including the dot, and the stem longer than the
        // 'F' plus three digits: "F12345001.dat" gives the title "12345".
        if (extension.size() != 4 || stem.size() <= 1 + kPieceDigits) return std::nullopt;
        MemoSource memo;
        // The last three characters of the given string are replaced, so the rest of the path
        // keeps its form.
        memo.path = dataPath.substr(0, dataPath.size() - 3) + "mmo";
        memo.titleWord = 1024;
        memo.titleText = stem.substr(1, stem.size() - 1 - kPieceDigits);
        return memo;
    }
    const std::filesystem::path folder = path.parent_path();
    const std::string folderName = folder.filename().string();
    if (folderName.empty()) return std::nullopt;
    MemoSource memo;
    memo.path = (folder / (folderName + ".mmo")).string();
    memo.titleWord = 1023;
    const bool siteFolder = folderName.size() == kSiteFolderLength && IsLetter(folderName[0], 'R');
    // A site folder is eight characters starting with R, and its title drops the R: "R1234567"
    // gives "1234567".
    memo.titleText = siteFolder ? folderName.substr(1) : folderName;
    return memo;
}
