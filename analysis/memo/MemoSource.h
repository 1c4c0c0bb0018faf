#pragma once
// Where the memo of a series' data source lies and what its dialog is called.
#include <optional>
#include <string>

struct MemoSource {
    std::string path;
    int titleWord = 0;      // a format with one %s
    std::string titleText;  // what the format takes
};

// From the data file a series was read from:
// - a function data file (name beginning with 'F', extension of three characters): the path
//   with "mmo" for its extension; the title word 1024 with the name's identifier (its
//   characters after the 'F' and before the three-digit piece);
// - any other data file: the memo of its folder, "<folder>/<folder name>.mmo"; the title word
//   1023 with the seven-character code of a site folder ('R' and seven characters), or with
//   the name of any other folder (a folder a set was imported from).
// Nothing for a function file name without its parts, or a file that lies in no folder.
std::optional<MemoSource> MemoSourceOf(const std::string& dataPath);
