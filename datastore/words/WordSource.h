#pragma once
// The word texts as they are kept in the source tree: UTF-8 text, one word a line, the word
// number, a tab and the text ("1257\tNew Window"). Blank lines and lines starting with '#'
// are ignored. The text runs to the end of the line and is kept exactly as written.
#include <string>
#include <string_view>
#include <vector>

#include "datastore/words/WordFile.h"

struct WordSourceText {
    int number = 0;
    std::string text;  // UTF-8
};

// Reads the lines of a source file; every line that is not a word is reported in `errors`
// as "line N: ...". The words come back in file order.
std::vector<WordSourceText> ReadWordSource(std::string_view content, std::vector<std::string>& errors);

// The entries of the word file for words first to first + count - 1: texts in CP1252, entry n
// holding word first + n, numbers without a text as empty entries, up to the highest number
// given; both texts of an entry hold the text. A number outside the range or given twice, a text that CP1252 cannot hold or whose
// printf conversions are malformed, is reported in `errors`.
std::vector<WordFileEntry> CompileWordSource(const std::vector<WordSourceText>& words, int first, int count,
                                             std::vector<std::string>& errors);
