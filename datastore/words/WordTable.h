#pragma once
// Every text the user sees, by number, loaded from the binary word files: English first,
// then the language that "default.lan" names over it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr const char* kMissingWordText = "*****";

// "default.lan": 100 unread bytes, the language name, the word-file extension and a sum.
constexpr size_t kLanguageFileSize = 206;
constexpr size_t kLanguageNameOffset = 100;
constexpr size_t kLanguageNameSize = 100;
constexpr size_t kLanguageExtensionOffset = 200;
constexpr size_t kLanguageExtensionSize = 4;
constexpr size_t kLanguageFileSumOffset = 204;

// The sum of bytes 0-203 of the language file's image, each a signed 8-bit value, kept to 16 bits.
uint16_t LanguageFileSum(const uint8_t* image);

// Load results of CWordTable::LoadWordFile.
enum WordFileLoadResult : uint8_t {
    wordFileLoaded = 0,
    wordFileNoLanguage = 254,  // English loaded; "default.lan" missing or its sum wrong
    wordFileFailed = 255,
};

class CWordTable {
public:
    struct LoadRequest {
        std::string baseName;
        int first = 0;
        int count = 0;
    };

    // An empty table. Folder-relative files are looked up in `folder` first when one is given.
    // The program's folder is `programFolder`, else the folder of the running executable.
    explicit CWordTable(std::optional<std::string> folder = std::nullopt,
                        std::optional<std::string> programFolder = std::nullopt);

    // Sizes the table for every request and loads each from the first of the table's folder,
    // the current folder and the program's folder that does not fail. Loading from the
    // program's folder makes it the current folder.
    void Load(const std::vector<LoadRequest>& requests);

    // Loads words first to first + count - 1 from "<folder>/<baseName>.eng" and then from the
    // language's file over them.
    uint8_t LoadWordFile(const std::optional<std::string>& folder, const std::string& baseName, int first, int count);

    // Reads "default.lan" whole; true when its sum matches and its extension is one to three
    // letters or digits.
    bool ReadLanguageFile(std::string& languageName, std::string& extension) const;
    std::string GetLanguageFilePath() const;

    // The text, or "*****" for a number outside the table or without a text.
    const char* GetText(int number) const;
    // The text with every backslash-t replaced by a tab.
    std::string GetTextString(int number) const;
    // Stores the text cleaned: its first '&' removed, "<TAB>" as a tab, "<CR>" as CR LF.
    void SetText(const char* text, size_t length, int number);

    int Count() const { return int(texts_.size()); }

private:
    uint8_t LoadEntries(const std::string& path, int first, int count);

    std::vector<std::optional<std::string>> texts_;
    std::optional<std::string> folder_;
    std::optional<std::string> programFolder_;
};
