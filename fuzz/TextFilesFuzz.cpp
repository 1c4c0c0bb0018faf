// Word and language files, units files and unit choices, farsi.csv, and the date, number and
// format parsers. Input: a choice byte picking the reader, then its bytes (files as a u16
// length and the bytes). Bit 7 of the choice leaves the word files' sums as given.
#include <unistd.h>

#include "datastore/channels/UnitTable.h"
#include "datastore/channels/Units.h"
#include "datastore/channels/UnitsFileLine.h"
#include "datastore/services/NumberText.h"
#include "datastore/time/DateText.h"
#include "datastore/time/FarsiDates.h"
#include "datastore/time/ShortDateFormat.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordFile.h"
#include "datastore/words/WordSource.h"
#include "datastore/words/WordTable.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

// Writes the header sum and every entry's check bytes, as the word file writer does.
void FixWordFile(std::vector<uint8_t>& image)
{
    // An image shorter than the header gets no sum and reaches the reader as given.
    if (image.size() < kWordFileHeaderSize) return;
    const uint16_t sum = WordFileHeaderSum(image.data());
    image[kWordFileHeaderSumOffset] = uint8_t(sum);
    image[kWordFileHeaderSumOffset + 1] = uint8_t(sum >> 8);
    // Each entry is a head of kWordEntryHeadSize bytes, holding its two u16 text lengths at 0 and
    // 4 and their check bytes at 2 and 6, followed by the two texts; the loop stops once a whole
    // head no longer fits.
    for (size_t at = kWordFileHeaderSize; image.size() - at >= kWordEntryHeadSize;) {
        const size_t first = size_t(image[at] | image[at + 1] << 8), second = size_t(image[at + 4] | image[at + 5] << 8);
        const size_t text = at + kWordEntryHeadSize;
        // An entry whose texts run past the end stops the fixing, so it and anything after it keep
        // their bytes.
        if (image.size() - text < first + second) break;
        image[at + 2] = WordTextCheckByte(std::string(image.begin() + std::ptrdiff_t(text), image.begin() + std::ptrdiff_t(text + first)));
        image[at + 6] = WordTextCheckByte(
            std::string(image.begin() + std::ptrdiff_t(text + first), image.begin() + std::ptrdiff_t(text + first + second)));
        // With lengths 3 and 2, the next head starts kWordEntryHeadSize + 5 bytes after this one.
        at = text + first + second;
    }
}

void FixLanguageFile(std::vector<uint8_t>& image)
{
    if (image.size() < kLanguageFileSize) return;
    const uint16_t sum = LanguageFileSum(image.data());
    image[kLanguageFileSumOffset] = uint8_t(sum);
    image[kLanguageFileSumOffset + 1] = uint8_t(sum >> 8);
}

void ReadWordFiles(const FuzzFolder& folder, bool fix, FuzzInput& in)
{
    std::vector<uint8_t> english = in.Part();
    std::vector<uint8_t> language = in.Part();
    std::vector<uint8_t> translated = in.Rest();
    // With bit 7 of the choice clear all three files are fixed, and the English one is fixed
    // before DecodeWordFile runs on it.
    if (fix) {
        FixWordFile(english);
        FixLanguageFile(language);
        FixWordFile(translated);
    }
    DecodeWordFile(english);
    folder.Write("gnrlword.eng", english);
    folder.Write("default.lan", language);
    folder.Write("gnrlword.deu", translated);
    CWordTable table(folder.Path());
    // The last argument runs from 1 to 2041 in steps of 8: a byte of 3 gives 25.
    table.LoadWordFile(folder.Path(), "gnrlword", 1, 1 + int(in.Byte()) * 8);
    for (int number = 0; number < table.Count(); ++number) table.GetTextString(number);
    std::string name, extension;
    table.ReadLanguageFile(name, extension);
}

void ReadUnits(const FuzzFolder& folder, FuzzInput& in)
{
    const int category = in.Byte();
    const std::string choose = in.Text(in.Byte() % 32);
    std::vector<uint8_t> userFile = in.Part();
    FixRecordFile(userFile);
    char userName[32];
    // Category 7 names "S0007001.SOR"; 255, the largest, still gives 12 characters, well within
    // the buffer; this user file is fixed whatever bit 7 holds.
    std::snprintf(userName, sizeof userName, "S%04d001.SOR", category);
    folder.Write(userName, userFile);
    const std::string unitsPath = folder.Write("units.ltr", in.Rest());
    CUnitTable table(unitsPath);
    const UnitChoiceList list = table.ListCategory(category, choose, "extra");
    // The chosen index must lie below the item count; no lower bound is checked.
    FUZZ_CHECK(list.chosen < int(list.items.size()));
    table.IndexOf(choose, category);
    UnitRecord unit;
    UnitFillRule extra;
    ReadUnitConversion(category, unitsPath, unit, extra);
    GetUnitName(CWordTable(), category, folder.Path());
}

void ParseUnitsLines(FuzzInput& in)
{
    const std::string line = in.RestText();
    UnitsFileLine fields;
    ScanUnitsFileLine(line, fields);
    ParseDecimal(line);
    std::string text = line;
    ParseUnitNumber(text);
}

void ParseDatesAndTimes(FuzzInput& in)
{
    const int order = in.Byte() % 8;
    const std::string text = in.RestText();
    ParseTimeText(text);
    const int32_t seconds = ParseDateText(text, order);
    std::string formatted;
    // The parsed seconds are formatted back in the same order; the text formed is not compared
    // with the input.
    FormatDateText(seconds, formatted, order);
    DateOrderFromSample(text);
}

void ParseNumbers(FuzzInput& in)
{
    const char separator = char(in.Byte());
    // Any u32 becomes the limit: bytes FF FF FF FF give 4294967295 where long is 64 bits.
    const long maximum = long(in.U32());
    const std::string text = in.RestText();
    int error = 0;
    std::string copy = text;
    ParseIntText(copy, maximum);
    // copy is reset before each parser so each starts from the input text, whatever the previous
    // call left in it.
    copy = text;
    ParseDecimalText(copy, 1.5, &error);
    copy = text;
    ParseFloatText(copy, 1.5f, &error);
    copy = text;
    ParseDecimalTextWith(separator, copy, 1.5, &error);
}

void Format(FuzzInput& in)
{
    const std::string format = in.RestText();
    std::string kinds;
    ParseFormatKinds(format, kinds);
    // The format runs with no arguments, with an int, a double and a text, and with a text before
    // an int.
    FormatText(format, {});
    FormatText(format, {42, 2.5, "text"});
    FormatText(format, {"text", -1});
}

void ReadFarsiDates(const FuzzFolder& folder, FuzzInput& in)
{
    const int32_t seconds = int32_t(in.U32());
    folder.Write("farsi.csv", in.Rest());
    // farsi.csv is written by name alone and the table is loaded with no path, so the folder is
    // entered first; if that fails nothing is loaded.
    const ScopedCurrentFolder current(folder.Path());
    if (!current.Entered()) return;
    LoadFarsiTable();
    EnableFarsiDates();
    std::string text;
    FormatFarsiDate(seconds, text);
    // Dates are turned off and the table released in the reverse order of setting up, before the
    // folder is left.
    DisableFarsiDates();
    ReleaseFarsiTable();
}

void ReadWordSourceText(FuzzInput& in)
{
    std::vector<std::string> errors;
    const std::vector<WordSourceText> words = ReadWordSource(in.RestText(), errors);
    CompileWordSource(words, 1, 4000, errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    // choice % 8 picks the reader and bit 7 never changes it: 0x00 and 0x80 both read word files,
    // fixed and unfixed.
    switch (choice % 8) {
    case 0: ReadWordFiles(folder, !(choice & 0x80), in); break;
    case 1: ReadUnits(folder, in); break;
    case 2: ParseUnitsLines(in); break;
    case 3: ParseDatesAndTimes(in); break;
    case 4: ParseNumbers(in); break;
    case 5: Format(in); break;
    case 6: ReadFarsiDates(folder, in); break;
    case 7: ReadWordSourceText(in); break;
    }
    return 0;
}
