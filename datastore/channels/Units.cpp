/*
 * Builds unit file paths and reads unit data: the units text file of a units system, user category
 * files named by a four-digit code, and category names taken from the word table or those files.
 * It also reads a category's conversion unit and fill rule. ReadUnitConversion combines the
 * sources: it takes the user file's chosen unit, checks it against the text file's lines and the
 * user file's unit records, and falls back to the category's first text unit.
 */
#include "datastore/channels/Units.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/channels/UnitsFileLine.h"
#include "datastore/words/WordTable.h"

CUnitFilePaths::CUnitFilePaths(const std::string& unitsFolder)
    : litres_(unitsFolder + "/units.ltr"),
      usGallons_(unitsFolder + "/units.usg"),
      imperialGallons_(unitsFolder + "/units.img")
{
}

const std::string& CUnitFilePaths::GetPath(int unitsSystem) const
{
    // Any system other than 1 or 2, negatives included, uses the litres file.
    if (unitsSystem == 1) return usGallons_;
    if (unitsSystem == 2) return imperialGallons_;
    return litres_;
}

std::string UnitsFolderOf(const std::string& unitsFilePath)
{
    std::string folder = std::filesystem::path(unitsFilePath).parent_path().string();
    // A bare file name has no parent, so the current folder "." is used.
    return folder.empty() ? "." : folder;
}

std::string UserCategoryFilePath(const std::string& unitsFolder, int code)
{
    // The code fills four zero-padded digits: 7 gives "S0007001.SOR", and -1 or 10000 give an
    // empty path.
    if (code < 0 || code > 9999) return {};
    char name[16];
    std::snprintf(name, sizeof name, "S%04d001.SOR", code);
    return unitsFolder + "/" + name;
}

double ParseUnitNumber(std::string& text)
{
    // Only the first comma becomes a decimal point, and the caller's text is changed in place.
    if (size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    bool hasPoint = text.find('.') != std::string::npos;
    if (hasPoint) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
            hasPoint = false;
        }
    }
    if (text.empty()) return 0.0;
    if (!hasPoint) return double(std::atol(text.c_str()));
    // These exact texts return the float constant widened to double instead of a ParseDecimal
    // result.
    static const struct { const char* text; float value; } kExact[] = {
        {"0.1", 0.1f}, {"0.01", 0.01f}, {"0.001", 0.001f}, {"0.0001", 0.0001f}, {"0.00001", 0.00001f}, {"0.000001", 0.000001f},
    };
    for (const auto& exact : kExact)
        if (text == exact.text) return exact.value;
    return ParseDecimal(text);
}

int UnitCategoryWord(int code)
{
    // Codes 1-25 give words 60-84 and codes 26-28 give words 764-766. Codes above 100 give 0,
    // which sends GetUnitName to the user category file, and every other code gives word 86.
    if (code >= 1 && code <= 25) return 59 + code;
    if (code >= 26 && code <= 28) return 738 + code;
    if (code > 100) return 0;
    return 86;
}

std::string GetUnitName(const CWordTable& words, int code, const std::string& unitsFolder)
{
    // Word 86 is also used when a user category file is absent or holds no name record.
    if (int word = UnitCategoryWord(code)) return words.GetText(word);
    const std::string path = ResolveExistingPath(UserCategoryFilePath(unitsFolder, code));
    UnitCategoryRecord record;
    CRecordFile records;
    if (!path.empty() && std::filesystem::exists(path) &&
        records.ReadRecord(path, kUnitRecordType, kCategoryNameTag, record.data(), 1, int(record.size()), false) > 0)
        return record.Text(UnitCategoryRecord::kName, 29);
    return words.GetText(86);
}

namespace {

// A unit as a units text file line gives it.
struct TextUnit {
    std::string name;
    double factor = 1.0;
    double offset = 0.0;
};

UnitRecord ToRecord(const TextUnit& unit)
{
    UnitRecord record;
    record.SetName(unit.name);
    record.SetFactor(float(unit.factor));
    record.SetOffset(float(unit.offset));
    return record;
}

// The chosen unit (6/130) and the fill rule (6/131) of a category's user file; the path of
// the file as on disk, empty when there is none. What the file lacks stays as given.
std::string ReadUserCategoryRecords(int code, const std::string& unitsFilePath, UnitRecord& chosen, bool& chosenRead,
                                    UnitFillRule& extra)
{
    chosenRead = false;
    const std::string userFile = ResolveExistingPath(UserCategoryFilePath(UnitsFolderOf(unitsFilePath), code));
    // On an absent file nothing is read, so chosen and extra keep the caller's values and
    // chosenRead stays false.
    if (userFile.empty() || !std::filesystem::exists(userFile)) return std::string();
    RecordSetEntry fillEntry{kUnitRecordType, kFillRuleTag, extra.data(), int(extra.size()), 1};
    RecordSetEntry chosenEntry{kUnitRecordType, kChosenUnitTag, chosen.data(), int(chosen.size()), 1};
    chosenEntry.next = &fillEntry;
    CRecordFile records;
    if (records.ReadRecordSet(userFile, &chosenEntry) == 0) {
        // A chosen unit with a zero factor counts as not read, although its bytes were already
        // copied into chosen.
        chosenRead = chosenEntry.bytesRead > 0 && chosen.Factor() != 0.0f;
        if (fillEntry.bytesRead == 0) extra = UnitFillRule();
    } else {
        extra = UnitFillRule();
    }
    return userFile;
}

}  // namespace

void ReadUnitFillRule(int code, const std::string& unitsFilePath, UnitFillRule& extra)
{
    extra = UnitFillRule();
    UnitRecord chosen;
    bool chosenRead = false;
    ReadUserCategoryRecords(code, unitsFilePath, chosen, chosenRead, extra);
}

void ReadUnitConversion(int code, const std::string& unitsFilePath, UnitRecord& unit, UnitFillRule& extra)
{
    unit = UnitRecord();
    unit.SetFactor(1.0f);
    extra = UnitFillRule();

    UnitRecord chosen;
    bool chosenRead = false;
    const std::string userFile = ReadUserCategoryRecords(code, unitsFilePath, chosen, chosenRead, extra);
    if (chosenRead) unit = chosen;

    bool found = false;
    TextUnit fallback;
    bool haveFallback = false;
    CSafeStdioFile file;
    // Only codes 0-99 consult the text file; user codes go straight to the keyed lookup below.
    if (code >= 0 && code < 100 && file.Open(ResolveExistingPath(unitsFilePath), modeRead | shareDenyNone | typeText)) {
        std::string line;
        while (!found && file.ReadString(line)) {
            UnitsFileLine fields;
            if (!ScanUnitsFileLine(line, fields) || fields.category != code) continue;
            TextUnit lineUnit{BlanksForUnderscores(fields.name), ParseUnitNumber(fields.factor),
                              fields.hasOffset ? ParseUnitNumber(fields.offset) : 0.0};
            if (lineUnit.factor == 0.0) continue;
            // Without a chosen unit, the category's first usable line becomes the result. With
            // one, the first usable line is kept as the fallback, and later lines are compared
            // with the chosen unit by float factor, float offset and name. A match leaves the
            // chosen unit in place.
            if (!chosenRead) {
                unit = ToRecord(lineUnit);
                found = true;
            } else if (!haveFallback) {
                fallback = lineUnit;
                haveFallback = true;
            } else if (float(lineUnit.factor) == chosen.Factor() && float(lineUnit.offset) == chosen.Offset() &&
                       lineUnit.name == chosen.Name()) {
                found = true;
            }
        }
        file.Close();
    }
    if (found) return;
    // A chosen unit not matched in the text file is kept when the user file holds a kUserUnitTag
    // record keyed by its name; the key length includes the terminating NUL.
    if (chosenRead) {
        const std::string key = chosen.Name();
        CRecordFile records;
        if (records.FindKeyedRecord(userFile, kUnitRecordType, kUserUnitTag, key.c_str(), int(UnitRecord::kSize),
                                    int(key.size()) + 1, 1))
            return;
    }
    // Otherwise the category's first text unit replaces the chosen one. With no such line, the
    // chosen unit stays, or the default factor 1 when nothing was chosen.
    if (haveFallback) unit = ToRecord(fallback);
}
