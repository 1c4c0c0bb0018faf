/*
 * Turns the tab-separated UTF-8 source of word texts into word-file entries in two passes:
 * ReadWordSource splits the lines and parses the numbers, and CompileWordSource checks each word
 * and places it by number. Both keep going after an error, adding one message per bad line or
 * word, so one run reports every problem.
 */
#include "datastore/words/WordSource.h"

#include <charconv>
#include <cstdint>
#include <set>

#include "datastore/words/CodePage.h"
#include "datastore/words/TextFormat.h"

namespace {

constexpr size_t kMaxTextLength = UINT16_MAX;

std::string LineError(int line, const std::string& message) { return "line " + std::to_string(line) + ": " + message; }

std::string WordError(int number, const std::string& message)
{
    return "word " + std::to_string(number) + ": " + message;
}

}  // namespace

std::vector<WordSourceText> ReadWordSource(std::string_view content, std::vector<std::string>& errors)
{
    std::vector<WordSourceText> words;
    // Blank and '#' lines are counted too, so the line numbers in errors match the file.
    int lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const size_t tab = line.find('\t');
        WordSourceText word;
        const std::string_view digits = line.substr(0, tab);
        // from_chars refuses a leading '+' or blank and a number too large for int, and the rest
        // check refuses trailing characters as in "12a"; a leading '-' is accepted.
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), word.number);
        if (tab == std::string_view::npos || digits.empty() || error != std::errc() ||
            rest != digits.data() + digits.size()) {
            errors.push_back(LineError(lineNumber, "expected a word number, a tab and the text"));
            continue;
        }
        // Everything after the first tab is kept, further tabs and trailing blanks included.
        word.text = std::string(line.substr(tab + 1));
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<WordFileEntry> CompileWordSource(const std::vector<WordSourceText>& words, int first, int count,
                                             std::vector<std::string>& errors)
{
    std::vector<WordFileEntry> entries;
    std::set<int> seen;
    for (const WordSourceText& word : words) {
        // With first 788 and count 24, numbers 788 to 811 pass and any other is reported as
        // "outside 788 to 811".
        if (word.number < first || word.number - first >= count) {
            errors.push_back(WordError(word.number, "outside " + std::to_string(first) + " to " +
                                                        std::to_string(first + count - 1)));
            continue;
        }
        // The number is marked seen before its text is checked, so a repeat is reported even when
        // the earlier text was refused.
        if (!seen.insert(word.number).second) {
            errors.push_back(WordError(word.number, "given twice"));
            continue;
        }
        const std::string bytes = FromUtf8(word.text, "CP1252");
        // FromUtf8 turns a character CP1252 cannot hold into '?', so such a text does not survive
        // the round trip.
        if (ToUtf8(bytes, "CP1252") != word.text) {
            errors.push_back(WordError(word.number, "holds characters that CP1252 cannot"));
            continue;
        }
        std::string kinds;
        // Only whether the conversions parse is checked; the kinds themselves are not used here.
        if (!ParseFormatKinds(bytes, kinds)) {
            errors.push_back(WordError(word.number, "malformed % conversion (write %% for a percent sign)"));
            continue;
        }
        if (bytes.size() > kMaxTextLength) {
            errors.push_back(WordError(word.number, "text too long"));
            continue;
        }
        const size_t index = size_t(word.number - first);
        // The list grows to the highest number given, whatever the line order; skipped numbers
        // stay empty entries.
        if (entries.size() <= index) entries.resize(index + 1);
        entries[index].first = bytes;
        entries[index].second = bytes;
    }
    return entries;
}
