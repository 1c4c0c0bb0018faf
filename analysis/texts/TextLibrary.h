#pragma once
// The stock texts a user picks for a text annotation: a text file of one text a line, each
// line ending CR LF, bytes in the language's code page. The file is read and written whole
// on every use; nothing of it is kept between uses.
#include <string>
#include <string_view>
#include <vector>

class CTextLibrary {
public:
    // The longest piece of a line one entry takes; a longer line gives several entries.
    static constexpr size_t kPieceLength = 254;

    enum class AddResult { added, alreadyStored, failed };

    explicit CTextLibrary(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The entries of the file in order: each line cut into pieces of kPieceLength bytes, every
    // byte below 32 cut from a piece's end, empty pieces left out. A file that cannot be read
    // gives none.
    std::vector<std::string> ReadEntries() const;

    // Appends the text as a line unless a line of the file equals it byte for byte; creates
    // the file when there is none. The old file stays as it was when the write fails.
    AddResult Add(std::string_view text) const;

    // Replaces the file by these lines; false, and the old file as it was, when that fails.
    bool Rewrite(const std::vector<std::string>& lines) const;

private:
    std::string path_;
};

// The pieces a file's bytes give as entries (see ReadEntries).
std::vector<std::string> SplitLibraryEntries(std::string_view bytes);

// The entries a removal keeps: every one that differs from the removed text, in order.
std::vector<std::string> EntriesWithout(const std::vector<std::string>& entries, std::string_view removed);

// The text without the blanks, tabs and line ends around it.
std::string TrimmedText(std::string_view text);
