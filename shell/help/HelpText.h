#pragma once
// The help text: a text file whose first line carries "<MORVEX HELP FILE>" and whose every
// further line is one paragraph, formatted by the tag it carries. Texts are bytes in the word
// table's code page; positions count bytes, one per character, each line break one position,
// as the text box counts them.
#include <string>
#include <string_view>
#include <vector>

enum class HelpFormat { plain, title, bold, italic, boldItalic };

struct HelpParagraph {
    int position = 0;
    std::string text;  // with its line break, when it had one
    HelpFormat format = HelpFormat::plain;
};

struct HelpTitle {
    int position = 0;
    std::string text;  // without trailing white space
};

// One item of the search results: a title (data is the complement of its position) or a hit.
struct HelpSearchItem {
    std::string text;
    int data = 0;
    bool isTitle = false;
};

class CHelpText {
public:
    static constexpr const char* kHeader = "<MORVEX HELP FILE>";
    static constexpr size_t kLineLimit = 998;
    static constexpr int kContext = 20;

    // Reads "<baseName>.<extension>", or "<baseName>.eng" when that is missing or no help file.
    // False, with the text left empty, when neither serves.
    bool Load(const std::string& baseName, const std::string& extension);
    // The paragraphs of a help file's bytes (after its first line); false without the header.
    bool LoadBytes(std::string_view bytes);

    const std::string& Text() const { return text_; }
    const std::vector<HelpParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<HelpTitle>& Titles() const { return titles_; }

    // Every occurrence of `needle`, letter case ignored, each below a title item when its title
    // differs from the previous hit's. An empty needle finds nothing.
    std::vector<HelpSearchItem> Search(std::string_view needle) const;
    // The last title at or before a position, or null.
    const HelpTitle* TitleAt(int position) const;

private:
    bool LoadFile(const std::string& path);
    void AddLine(std::string line, bool hasBreak);
    std::string HitText(int position, int length) const;

    std::string text_;
    std::vector<HelpParagraph> paragraphs_;
    std::vector<HelpTitle> titles_;
};
