// Compiles a word source file into a binary word file:
//   wordc <source.txt> <first word> <word count> <output file>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "datastore/words/WordSource.h"

namespace {

// Accepts only text that is wholly a base-10 int: "12x" leaves end short of the string, and empty
// or out-of-range text sets an error code.
bool ParseInt(const char* text, int& value)
{
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size();
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 0;
    int count = 0;
    // The first word may be 0 but the count must be at least 1; usage mistakes exit with 2 and
    // file or source problems with 1.
    if (argc != 5 || !ParseInt(argv[2], first) || !ParseInt(argv[3], count) || first < 0 || count <= 0) {
        std::cerr << "usage: wordc <source.txt> <first word> <word count> <output file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream content;
    // Reads the whole source into memory in binary mode, so its bytes reach ReadWordSource
    // unchanged.
    content << in.rdbuf();

    std::vector<std::string> errors;
    const std::vector<WordSourceText> words = ReadWordSource(content.str(), errors);
    // Compiling runs even when reading reported errors, since both add to the same list, and
    // everything collected is printed before giving up.
    const std::vector<WordFileEntry> entries = CompileWordSource(words, first, count, errors);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }

    const std::vector<uint8_t> image = EncodeWordFile(entries);
    // Writing to a side file first means a failed write leaves the named output untouched.
    const std::string temporary = std::string(argv[4]) + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    out.close();
    // Checking the stream after close covers failed writes as well as a failed close; the side
    // file is removed on any failure.
    if (!out || std::rename(temporary.c_str(), argv[4]) != 0) {
        std::cerr << argv[4] << ": cannot be written\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
