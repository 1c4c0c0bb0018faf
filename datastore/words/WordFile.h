#pragma once
// The binary word file: a 302-byte header (magic text, unread bytes, header sum) and then
// entries of two texts, each with its length and check byte, to the end of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char kWordFileMagic[] = "Morvex Binary Word File";
constexpr size_t kWordFileMagicSize = sizeof kWordFileMagic;  // with its NUL
constexpr size_t kWordFileHeaderSumOffset = 300;
constexpr size_t kWordFileHeaderSize = 302;
constexpr size_t kWordEntryHeadSize = 8;

// The sum of bytes 0-299, each taken as a signed 8-bit value, kept to 16 bits.
uint16_t WordFileHeaderSum(const uint8_t* header);

// The 8-bit sum of the text's bytes.
uint8_t WordTextCheckByte(const std::string& text);

struct WordFileEntry {
    std::string first;   // read and checked, never shown
    std::string second;  // the word's text
};

// A word file's image with the given entries (header bytes 24-299 and the unread entry bytes 0).
std::vector<uint8_t> EncodeWordFile(const std::vector<WordFileEntry>& entries);

struct DecodedWordFile {
    bool headerValid = false;  // magic and header sum
    bool checksValid = false;  // every check byte, and no entry cut short by the end of the file
    std::vector<WordFileEntry> entries;
};

// The entries of a word file's image, while a whole entry head remains. A damaged entry is
// still returned; an entry whose texts run past the end of the image ends the list.
DecodedWordFile DecodeWordFile(const std::vector<uint8_t>& image);
