#pragma once
// The stock texts a user picks for a text annotation: a text file of one text a line, each
// line ending CR LF, bytes in the language's code page. The file is read whole on every use;
// nothing of it is kept between uses, and a change leaves the bytes it does not touch as
// they stood.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTextLibrary {
public:
    // The longest piece of a line one entry takes; a longer line gives several entries.
    static constexpr size_t kPieceLength = 254;

    enum class AddResult { added, alreadyStored, failed };
    enum class RemoveResult { removed, notStored, failed };

    explicit CTextLibrary(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The entries of the file in order: each line cut into pieces of kPieceLength bytes, every
    // byte below 32 cut from a piece's end, empty pieces left out. None when there is no file;
    // nothing when a file (or anything else) is there but cannot be read.
    std::optional<std::vector<std::string>> ReadEntries() const;

    // Appends the text as a line unless a line of the file equals it byte for byte; creates
    // the file when there is none. The old file stays as it was when the write fails.
    AddResult Add(std::string_view text) const;

    // Takes every entry that equals the text out of the file (see LibraryBytesWithout).
    // notStored, with the file untouched, when none does; failed, with the old file as it
    // was, when it cannot be read or replaced.
    RemoveResult Remove(std::string_view text) const;

private:
    std::string path_;
};

// The pieces a file's bytes give as entries (see ReadEntries).
std::vector<std::string> SplitLibraryEntries(std::string_view bytes);

// The file's bytes without those of every piece whose entry equals the text, and without the
// end of a line once nothing else of it is left; every other byte stays as it stood.
std::string LibraryBytesWithout(std::string_view bytes, std::string_view removed);

// The text without the blanks, tabs and line ends around it.
std::string TrimmedText(std::string_view text);
