#pragma once
// The files an opening had to leave out in whole or in part, each with what is wrong with it:
// gathered while loading, logged in "FileErrors.txt" as they are met and told to the user in
// one message when the opening ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/records/RecordFileCheck.h"

class CWordTable;
class IPrompts;

enum class FileDamage : uint8_t {
    accessDenied,        // no permission, or a read-only place where writing was asked
    cannotOpen,
    notRecordFile,
    cutShort,            // found of expected bytes are there
    longerThanRecorded,  // found bytes where expected were recorded
    sumDiffers,
    noInterval,
    noStart,
    fewerSamples,        // found samples where the header counts expected
    locationRecordFails,  // the record of `key` fails its check
    locationDatabaseCutShort,  // the record of `key` runs past the file's end
    notRegularFile,      // a folder, FIFO, device or socket stands at the name
};

struct DamagedFile {
    std::string path;
    FileDamage damage = FileDamage::cannotOpen;
    int64_t found = 0;
    int64_t expected = 0;
    std::string key{};

    bool operator==(const DamagedFile&) const = default;
};

// The damage a failed check stands for; the check must have found a fault.
DamagedFile DamageOf(const std::string& path, const RecordFileCheck& check);
// What is wrong with the record file at a path; none when it is sound or nothing is there.
std::optional<DamagedFile> RecordFileDamage(const std::string& path);

class CDamagedFiles {
public:
    // Lists a file's damage once and logs it the first time.
    void Add(const DamagedFile& file);
    bool Empty() const { return files_.empty(); }
    // The files listed since the last Take; the list is empty from then on.
    std::vector<DamagedFile> Take();

private:
    std::vector<DamagedFile> files_;
};

// How the error log names a damage.
std::string DamageLogText(const DamagedFile& file);
// The line that names a damaged file and what is wrong with it.
std::string DamagedFileLine(const DamagedFile& file, const CWordTable& words);
// The message that lists the files left out, a line each.
std::string DamagedFilesMessage(const std::vector<DamagedFile>& files, const CWordTable& words);
// Tells the files listed since the last Take, if any, in that one message.
void TellDamagedFiles(CDamagedFiles& damaged, const CWordTable& words, IPrompts& prompts);
