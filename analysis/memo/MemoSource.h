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
// - a logger data file (a twelve-character name in a site folder 'R' and seven characters):
//   "<site folder>/R<code>.mmo"; the title word 1023 with the seven-character code.
// Nothing for any other shape.
std::optional<MemoSource> MemoSourceOf(const std::string& dataPath);
