/*
 * Turns the result of a record-file check into a DamagedFile, gathers such entries without
 * duplicates and logs each when it is first added, then builds one message from word-table texts
 * and hands it to the prompts. The usual path runs CheckRecordFile through RecordFileDamage and
 * DamageOf into CDamagedFiles::Add. When the opening ends, TellDamagedFiles takes the whole list,
 * which leaves it empty.
 */
#include "datastore/services/DamagedFiles.h"

#include <algorithm>

#include "datastore/records/SafeStdioFile.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kWordDamagedFiles = 1486;
// Each FileDamage value up to locationDatabaseCutShort finds its word by adding its number to this
// one: cutShort, the fourth value, gives 1487 + 3 = 1490.
constexpr int kFirstDamageWord = 1487;  // words 1487 to 1497 in the order of FileDamage
constexpr int kWordNotRegularFile = 1530;

int DamageWord(FileDamage damage)
{
    // notRegularFile lies outside that run of eleven words and has a word of its own.
    return damage == FileDamage::notRegularFile ? kWordNotRegularFile : kFirstDamageWord + int(damage);
}

}  // namespace

DamagedFile DamageOf(const std::string& path, const RecordFileCheck& check)
{
    DamagedFile file{path};
    switch (check.fault) {
    case RecordFileFault::cannotOpen:
        // An open failure is split by its cause; any cause other than denied access or an invalid
        // file stays a plain cannotOpen.
        file.damage = check.openCause == causeAccessDenied  ? FileDamage::accessDenied
                      : check.openCause == causeInvalidFile ? FileDamage::notRegularFile
                                                            : FileDamage::cannotOpen;
        break;
    case RecordFileFault::notRecordFile: file.damage = FileDamage::notRecordFile; break;
    case RecordFileFault::cutShort: file.damage = FileDamage::cutShort; break;
    case RecordFileFault::longerThanRecorded: file.damage = FileDamage::longerThanRecorded; break;
    case RecordFileFault::sumDiffers:
    case RecordFileFault::none: file.damage = FileDamage::sumDiffers; break;
    }
    // Only the two size faults carry numbers here; every other damage from a check keeps found and
    // expected at 0.
    if (check.fault == RecordFileFault::cutShort || check.fault == RecordFileFault::longerThanRecorded) {
        file.found = check.size;
        file.expected = check.recordedSize;
    }
    return file;
}

std::optional<DamagedFile> RecordFileDamage(const std::string& path)
{
    const RecordFileCheck check = CheckRecordFile(path);
    if (check.fault == RecordFileFault::none) return std::nullopt;
    // A missing file is not damage, so it is reported as nothing, just like a sound file.
    if (check.fault == RecordFileFault::cannotOpen && check.openCause == causeFileNotFound) return std::nullopt;
    return DamageOf(path, check);
}

void CDamagedFiles::Add(const DamagedFile& file)
{
    // Equality compares every field, so the same path with another damage, size or key is listed
    // and logged again.
    if (std::find(files_.begin(), files_.end(), file) != files_.end()) return;
    files_.push_back(file);
    LogFileFault(file.path, DamageLogText(file));
}

std::vector<DamagedFile> CDamagedFiles::Take()
{
    std::vector<DamagedFile> taken;
    // Swapping hands over the list and leaves files_ empty for the next opening.
    taken.swap(files_);
    return taken;
}

std::string DamageLogText(const DamagedFile& file)
{
    // These are fixed English texts for the log, apart from the word table; the numbers are
    // formatted even for kinds that never print them.
    const std::string found = std::to_string(file.found), expected = std::to_string(file.expected);
    switch (file.damage) {
    case FileDamage::accessDenied: return "left out: access denied";
    case FileDamage::cannotOpen: return "left out: cannot be opened";
    case FileDamage::notRecordFile: return "damaged: not a record file";
    case FileDamage::cutShort: return "damaged: cut short, " + found + " of " + expected + " bytes";
    case FileDamage::longerThanRecorded: return "damaged: " + found + " bytes, " + expected + " recorded";
    case FileDamage::sumDiffers: return "damaged: byte sum differs";
    case FileDamage::noInterval: return "damaged: no sampling interval";
    case FileDamage::noStart: return "damaged: no start time";
    case FileDamage::fewerSamples: return "damaged: " + found + " samples, header counts " + expected;
    case FileDamage::locationRecordFails: return "damaged: record " + file.key + " fails its check";
    case FileDamage::locationDatabaseCutShort: return "damaged: cut short in record " + file.key;
    case FileDamage::notRegularFile: return "left out: not a regular file";
    }
    // Reached only by a value that is none of the enumerators.
    return "damaged";
}

std::string DamagedFileLine(const DamagedFile& file, const CWordTable& words)
{
    const char* format = words.GetText(DamageWord(file.damage));
    switch (file.damage) {
    case FileDamage::cutShort:
    case FileDamage::longerThanRecorded:
    case FileDamage::fewerSamples:
        // The size and count kinds give the format the path, found and expected, in that order.
        return FormatText(format, {file.path, file.found, file.expected});
    case FileDamage::locationRecordFails:
    case FileDamage::locationDatabaseCutShort:
        // The location kinds give the key first, then the path.
        return FormatText(format, {file.key, file.path});
    default: return FormatText(format, {file.path});
    }
}

std::string DamagedFilesMessage(const std::vector<DamagedFile>& files, const CWordTable& words)
{
    std::string text = words.GetText(kWordDamagedFiles);
    // The heading from the word table comes first, and each file adds a line after a newline; an
    // empty list gives the heading alone.
    for (const DamagedFile& file : files) text += "\n" + DamagedFileLine(file, words);
    return text;
}

void TellDamagedFiles(CDamagedFiles& damaged, const CWordTable& words, IPrompts& prompts)
{
    // Nothing is shown when the list is empty, and Take empties it, so a second call shows nothing
    // until a new Add.
    if (!damaged.Empty()) prompts.Error(DamagedFilesMessage(damaged.Take(), words), "Error");
}
