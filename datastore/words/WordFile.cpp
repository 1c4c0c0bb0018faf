/*
 * Writes and reads the binary word file: a fixed header checked by its magic text and a signed
 * byte sum, then entries of an 8-byte head and two texts. EncodeWordFile builds the header and its
 * sum first, then appends the entries. DecodeWordFile rejects a bad header and otherwise walks the
 * entries while a whole head remains, keeping damaged ones but flagging them.
 */
#include "datastore/words/WordFile.h"

#include <cstring>

#include "datastore/records/LittleEndian.h"

uint16_t WordFileHeaderSum(const uint8_t* header)
{
    uint16_t sum = 0;
    // Bytes count as signed, so 0xFF adds -1 and 0x7F adds 127; the total wraps at 16 bits.
    for (size_t i = 0; i < kWordFileHeaderSumOffset; ++i) sum = uint16_t(sum + int8_t(header[i]));
    return sum;
}

uint8_t WordTextCheckByte(const std::string& text)
{
    uint8_t sum = 0;
    for (char c : text) sum = uint8_t(sum + uint8_t(c));
    return sum;
}

std::vector<uint8_t> EncodeWordFile(const std::vector<WordFileEntry>& entries)
{
    std::vector<uint8_t> image(kWordFileHeaderSize, 0);
    std::memcpy(image.data(), kWordFileMagic, kWordFileMagicSize);
    // Only bytes before offset 300 are summed: the magic and the zeros after it.
    le::PutU16(&image[kWordFileHeaderSumOffset], WordFileHeaderSum(image.data()));
    for (const WordFileEntry& entry : entries) {
        uint8_t head[kWordEntryHeadSize] = {};
        // Lengths go at head bytes 0 and 4, cut to their low 16 bits, and check bytes at 2 and 6;
        // bytes 3 and 7 stay zero.
        le::PutU16(head, uint16_t(entry.first.size()));
        head[2] = WordTextCheckByte(entry.first);
        le::PutU16(head + 4, uint16_t(entry.second.size()));
        head[6] = WordTextCheckByte(entry.second);
        image.insert(image.end(), head, head + kWordEntryHeadSize);
        image.insert(image.end(), entry.first.begin(), entry.first.end());
        image.insert(image.end(), entry.second.begin(), entry.second.end());
    }
    return image;
}

DecodedWordFile DecodeWordFile(const std::vector<uint8_t>& image)
{
    DecodedWordFile decoded;
    if (image.size() < kWordFileHeaderSize || std::memcmp(image.data(), kWordFileMagic, kWordFileMagicSize) != 0 ||
        WordFileHeaderSum(image.data()) != le::U16(&image[kWordFileHeaderSumOffset]))
        return decoded;
    decoded.headerValid = true;
    decoded.checksValid = true;
    size_t at = kWordFileHeaderSize;
    // The subtraction cannot wrap because at never passes the image size; fewer than 8 trailing
    // bytes end the loop without touching checksValid.
    while (image.size() - at >= kWordEntryHeadSize) {
        const uint8_t* head = &image[at];
        const size_t length1 = le::U16(head);
        const size_t length2 = le::U16(head + 4);
        at += kWordEntryHeadSize;
        if (image.size() - at < length1 + length2) {
            decoded.checksValid = false;
            break;
        }
        WordFileEntry entry;
        entry.first.assign(reinterpret_cast<const char*>(&image[at]), length1);
        entry.second.assign(reinterpret_cast<const char*>(&image[at + length1]), length2);
        at += length1 + length2;
        if (WordTextCheckByte(entry.first) != head[2] || WordTextCheckByte(entry.second) != head[6])
            decoded.checksValid = false;
        decoded.entries.push_back(std::move(entry));
    }
    return decoded;
}
