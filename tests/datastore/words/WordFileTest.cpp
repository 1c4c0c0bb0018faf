/*
 * Tests the word file encoder and decoder against a file written out by hand. The layout is a
 * 300-byte header holding the NUL-terminated magic text, then a 16-bit little-endian header sum at
 * 300. Each entry follows as a head of four 16-bit fields, a length and a check for each of its
 * two texts, and then the texts themselves.
 */
#include "datastore/words/WordFile.h"

#include <gtest/gtest.h>

namespace {

// A word file with the entries {"File", "Open"} and {"", "Caf\xE9"}, written out byte by byte.
std::vector<uint8_t> HandWrittenFile()
{
    std::vector<uint8_t> bytes = {'M', 'o', 'r', 'v', 'e', 'x', ' ', 'B', 'i', 'n', 'a', 'r',
                                  'y', ' ', 'W', 'o', 'r', 'd', ' ', 'F', 'i', 'l', 'e', 0};
    bytes.resize(300, 0);
    bytes.insert(bytes.end(), {0x62, 0x08});  // 2146, the sum of the magic's letters
    // Each check is the low byte of its text's byte sum: "File" sums to 384, which is 0x180,
    // giving 0x80. An empty text has length 0 and check 0.
    bytes.insert(bytes.end(), {4, 0, 0x80, 0, 4, 0, 0x92, 0, 'F', 'i', 'l', 'e', 'O', 'p', 'e', 'n'});
    bytes.insert(bytes.end(), {0, 0, 0, 0, 4, 0, 0xF3, 0, 'C', 'a', 'f', 0xE9});
    return bytes;
}

TEST(WordFile, EncodesTheLayoutByteForByte)
{
    EXPECT_EQ(EncodeWordFile({{"File", "Open"}, {"", "Caf\xE9"}}), HandWrittenFile());
}

TEST(WordFile, DecodesWhatItEncodesAndBack)
{
    const DecodedWordFile decoded = DecodeWordFile(HandWrittenFile());
    ASSERT_TRUE(decoded.headerValid);
    EXPECT_TRUE(decoded.checksValid);
    ASSERT_EQ(decoded.entries.size(), 2u);
    EXPECT_EQ(decoded.entries[0].first, "File");
    EXPECT_EQ(decoded.entries[0].second, "Open");
    EXPECT_EQ(decoded.entries[1].second, "Caf\xE9");
    EXPECT_EQ(EncodeWordFile(decoded.entries), HandWrittenFile());
}

TEST(WordFile, HeaderSumTakesBytesAsSigned)
{
    std::vector<uint8_t> bytes = HandWrittenFile();
    // Header bytes count as signed, so 0xFF takes one from the sum. Rewriting the stored sum to
    // 2145 makes the header valid again.
    bytes[100] = 0xFF;  // -1
    EXPECT_FALSE(DecodeWordFile(bytes).headerValid);
    bytes[300] = 0x61;  // 2145
    EXPECT_TRUE(DecodeWordFile(bytes).headerValid);
    EXPECT_EQ(WordFileHeaderSum(bytes.data()), 2145);
}

TEST(WordFile, DamageIsReportedWithoutReadingPastTheEnd)
{
    struct Case {
        const char* what;
        size_t at;          // byte to change, or the new size when `truncate`
        uint8_t value;
        bool truncate;
        bool headerValid;
        bool checksValid;
        size_t entries;
    };
    // The second entry starts at 318, so its second check is at 324 and its text starts at 326.
    // Cutting the file to 328 leaves half that text and drops the entry. Cutting it to 322 leaves
    // a partial head, which is ignored without marking the checks bad.
    const Case cases[] = {
        {"magic", 3, 'X', false, false, false, 0},
        {"header shorter than 302 bytes", 301, 0, true, false, false, 0},
        {"check byte of a first text", 304, 0x81, false, true, false, 2},
        {"check byte of a second text", 324, 0xF4, false, true, false, 2},
        {"text cut short", 328, 0, true, true, false, 1},
        {"partial entry head is ignored", 322, 0, true, true, true, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = HandWrittenFile();
        if (c.truncate)
            bytes.resize(c.at);
        else
            bytes[c.at] = c.value;
        const DecodedWordFile decoded = DecodeWordFile(bytes);
        EXPECT_EQ(decoded.headerValid, c.headerValid) << c.what;
        EXPECT_EQ(decoded.checksValid, c.checksValid) << c.what;
        EXPECT_EQ(decoded.entries.size(), c.entries) << c.what;
    }
}

}  // namespace
