/*
 * Turns a help file's bytes into one text with byte positions, a paragraph per line with the
 * format its tag picks, and a title list, then searches that text without regard to letter case.
 * Load tries the language file, then the English one; LoadFile reads the raw bytes; LoadBytes
 * checks the header line and hands each later line to AddLine, which keeps text_, paragraphs_ and
 * titles_ in step. TitleAt needs titles_ sorted by position, which AddLine gives because positions
 * only grow; Search and HitText then read the built text.
 */
#include "shell/help/HelpText.h"

#include <algorithm>
#include <cctype>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

// Lines as a text-mode read of at most kLineLimit characters gives them: CR before LF
// dropped, a longer line handed on in pieces, only the last piece with the line break.
struct Line {
    std::string text;
    bool hasBreak = false;
};

// Example: a 2000-character line ending in LF gives pieces of 998, 998 and 4 characters, and only
// the last piece has hasBreak. A trailing LF adds no empty line, because the loop stops at the
// end, and empty input gives no lines.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        bool hasBreak = end != std::string_view::npos;
        std::string text(bytes.substr(start, (hasBreak ? end : bytes.size()) - start));
        // A CR is dropped only before an LF, so a last line ending in a bare CR keeps it.
        if (hasBreak && !text.empty() && text.back() == '\r') text.pop_back();
        while (text.size() > CHelpText::kLineLimit) {
            lines.push_back({text.substr(0, CHelpText::kLineLimit), false});
            text.erase(0, CHelpText::kLineLimit);
        }
        lines.push_back({std::move(text), hasBreak});
        start = hasBreak ? end + 1 : bytes.size();
    }
    return lines;
}

// Removes the first occurrence of a tag; true when there was one.
bool TakeTag(std::string& line, bool hasBreak, std::string_view tag)
{
    size_t at = line.find(tag);
    if (at == std::string::npos) return false;
    // A tag that ends a line with no break after it leaves nothing of the line.
    if (!hasBreak && at + tag.size() == line.size())
        line.clear();
    else
        line.erase(at, tag.size());
    return true;
}

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool CHelpText::Load(const std::string& baseName, const std::string& extension)
{
    // An empty extension means English. When the extension already is "eng", the fallback is
    // skipped so the same file is not read twice.
    std::string ext = extension.empty() ? "eng" : extension;
    if (LoadFile(baseName + "." + ext)) return true;
    if (ext != "eng" && LoadFile(baseName + ".eng")) return true;
    text_.clear();
    paragraphs_.clear();
    titles_.clear();
    return false;
}

bool CHelpText::LoadFile(const std::string& path)
{
    std::string resolved = ResolveExistingPath(path);
    if (!RegularFileExists(resolved)) return false;
    CSafeStdioFile file;
    // The file is read in binary mode, so SplitLines does the line splitting, not the stream.
    if (!file.Open(resolved, modeRead | shareDenyNone | typeBinary)) return false;
    std::vector<uint8_t> bytes;
    if (!file.ReadAll(bytes)) return false;
    return LoadBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool CHelpText::LoadBytes(std::string_view bytes)
{
    text_.clear();
    paragraphs_.clear();
    titles_.clear();
    std::vector<Line> lines = SplitLines(bytes);
    if (lines.empty()) return true;  // an empty file serves, empty
    // The header may stand anywhere in the first line; that line itself is never added to the
    // text.
    if (lines.front().text.find(kHeader) == std::string::npos) return false;
    for (size_t i = 1; i < lines.size(); ++i) AddLine(std::move(lines[i].text), lines[i].hasBreak);
    return true;
}

void CHelpText::AddLine(std::string line, bool hasBreak)
{
    // Each tag is removed once, wherever it stands. When a line carries several, the first in this
    // order sets the format.
    bool title = TakeTag(line, hasBreak, "<T>");
    bool bold = TakeTag(line, hasBreak, "<B>");
    bool italic = TakeTag(line, hasBreak, "<I>");
    bool boldItalic = TakeTag(line, hasBreak, "<BI>");
    HelpFormat format = title        ? HelpFormat::title
                        : bold       ? HelpFormat::bold
                        : italic     ? HelpFormat::italic
                        : boldItalic ? HelpFormat::boldItalic
                                     : HelpFormat::plain;
    // The paragraph's position is the byte offset where its text starts, taken before its own
    // break is appended.
    int position = int(text_.size());
    if (hasBreak) line += '\n';
    if (title) {
        std::string name = line;
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        titles_.push_back({position, std::move(name)});
    }
    text_ += line;
    paragraphs_.push_back({position, std::move(line), format});
}

const HelpTitle* CHelpText::TitleAt(int position) const
{
    // upper_bound finds the first title after the position, and the one before it is the last at
    // or before. Example: with titles at 0 and 40, positions 0 to 39 give the title at 0; the
    // result is null when the first title starts later.
    auto after = std::upper_bound(titles_.begin(), titles_.end(), position,
                                  [](int p, const HelpTitle& t) { return p < t.position; });
    return after == titles_.begin() ? nullptr : &*(after - 1);
}

std::vector<HelpSearchItem> CHelpText::Search(std::string_view needle) const
{
    std::vector<HelpSearchItem> items;
    if (needle.empty()) return items;
    std::string lowerText(text_.size(), '\0');
    std::transform(text_.begin(), text_.end(), lowerText.begin(), Lower);
    std::string lowerNeedle(needle.size(), '\0');
    std::transform(needle.begin(), needle.end(), lowerNeedle.begin(), Lower);

    const HelpTitle* previousTitle = nullptr;
    for (size_t at = lowerText.find(lowerNeedle); at != std::string::npos;
         at = lowerText.find(lowerNeedle, at + lowerNeedle.size())) {
        const HelpTitle* title = TitleAt(int(at));
        // A title item's data is the complement of its position, which is always negative (a title
        // at 0 gives -1), so it cannot be taken for a hit position.
        if (title && title != previousTitle) items.push_back({title->text, ~title->position, true});
        previousTitle = title;
        items.push_back({HitText(int(at), int(needle.size())), int(at), false});
    }
    return items;
}

std::string CHelpText::HitText(int position, int length) const
{
    // Six spaces indent each hit under its title item.
    std::string item(6, ' ');
    int beforeStart = std::max(0, position - kContext);
    std::string before = text_.substr(beforeStart, position - beforeStart);
    // The context before the hit starts after the last CR, LF or full stop in the kContext bytes
    // before it. With none, "..." marks that text is cut off.
    size_t cut = before.find_last_of("\r\n.");
    if (cut == std::string::npos) {
        item += "...";
    } else {
        before.erase(0, cut + 1);
    }
    before.erase(0, before.find_first_not_of(' ') == std::string::npos ? before.size() : before.find_first_not_of(' '));
    item += before;

    int end = std::min<int>(int(text_.size()), position + length + kContext);
    std::string hitAndAfter = text_.substr(position, end - position);
    // The search for a break starts after the hit itself. A break ends the context; otherwise
    // "..." marks it cut. Example: a hit at 50 of length 4 takes bytes 30 to 49 before it and the
    // hit with bytes up to 73.
    size_t lineBreak = hitAndAfter.find_first_of("\r\n", size_t(length));
    if (lineBreak != std::string::npos)
        hitAndAfter.erase(lineBreak);
    else
        hitAndAfter += "...";
    item += hitAndAfter;
    // Any CR or LF left, such as one inside the hit, becomes a space so the item stays on one
    // line.
    std::replace_if(item.begin(), item.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return item;
}
