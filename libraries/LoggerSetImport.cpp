#include "libraries/LoggerSetImport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ReplacingFile.h"
#include "datastore/services/StagedFileSet.h"

namespace fs = std::filesystem;

namespace {

struct SourceSet {
    char letter = 'A';
    int number = 0;
    std::vector<std::pair<std::string, LoggerFileName>> files;  // path and parsed name
    std::string firstHeader;
    int firstPiece = 1;
};

// Letters, digits and the '_' that pads a short part, so the code names a folder and nothing else.
bool IsPlainSiteCode(const std::string& code)
{
    return code.size() == kSiteCodeSize && IsSafeCode(code, kSiteCodeSize) &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The zone part of a site code as the zone database keys it: without its padding.
std::string ZoneCode(const std::string& siteCode, int width1)
{
    std::string zone = siteCode.substr(0, size_t(std::clamp(width1, 1, 7)));
    zone.erase(0, zone.find_first_not_of('_'));
    return zone;
}

std::string SetKey(char letter, int number)
{
    char key[8];
    std::snprintf(key, sizeof key, "%c%04d", std::toupper(static_cast<unsigned char>(letter)), number);
    return key;
}

std::vector<SourceSet> FindSourceSets(const std::string& folder)
{
    std::map<std::string, SourceSet> sets;
    for (const std::string& path : FindFiles(folder + "/*.*")) {
        LoggerFileName name;
        const std::string fileName = fs::path(path).filename().string();
        if (fileName.size() != 12 || !ParseLoggerFileName(fileName, name)) continue;
        SourceSet& set = sets[SetKey(name.fileLetter, name.fileNumber)];
        set.letter = name.fileLetter;
        set.number = name.fileNumber;
        set.files.emplace_back(path, name);
        const bool header = std::toupper(static_cast<unsigned char>(name.lastLetter)) == 'H';
        if (header && (set.firstHeader.empty() || fileName < fs::path(set.firstHeader).filename().string())) {
            set.firstHeader = path;
            set.firstPiece = name.piece;
        }
    }
    std::vector<SourceSet> out;
    for (auto& [key, set] : sets)
        if (!set.firstHeader.empty()) out.push_back(std::move(set));
    return out;
}

// The highest file number of the letter among the site folder's files, 0 when none.
int HighestNumber(const std::string& siteFolder, char letter)
{
    int highest = 0;
    for (const std::string& path : FindFiles(siteFolder + "/" + std::string(1, letter) + "*.*")) {
        LoggerFileName name;
        const std::string fileName = fs::path(path).filename().string();
        if (fileName.size() == 12 && ParseLoggerFileName(fileName, name)) highest = std::max(highest, name.fileNumber);
    }
    return highest;
}

struct SetCopy {
    std::vector<std::string> landed;  // the set's files in the site folder
    std::string failedSource;         // the file whose copy failed; empty when the set landed
    int error = 0;
};

// Copies every file of the set into the site folder under the new number, all or none: the
// copies are made beside the folder's files and land together only where no file stands, so
// a copy that fails partway (a full disk) or a name already taken leaves the folder as it was.
SetCopy CopySet(const SourceSet& set, int number, const std::string& siteFolder)
{
    SetCopy copy;
    CStagedFileSet staged(siteFolder, {}, StagedLanding::newFilesOnly);
    std::vector<std::pair<std::string, std::string>> sources;  // the name in the site folder, the file it copies
    for (const auto& [path, name] : set.files) {
        LoggerFileName renamed = name;
        renamed.fileNumber = number;
        const std::string fileName = FormatLoggerFileName("", renamed);
        if (!staged.IsReady()) return {{}, path, staged.Error()};
        if (CopyFileWritable(path, staged.StagedPath(fileName)) != 0) return {{}, path, errno};
        sources.emplace_back(fileName, path);
        copy.landed.push_back(siteFolder + "/" + fileName);
    }
    if (staged.Commit()) return copy;
    const std::string failedName = fs::path(staged.FailedPath()).filename().string();
    for (const auto& [fileName, source] : sources)
        if (EqualFolded(fileName, failedName)) return {{}, source, staged.Error()};
    return {{}, staged.FailedPath(), staged.Error()};
}

}  // namespace

ImportReport ImportLoggerFileSets(const std::string& sourceFolder, const LoggerSetImportSettings& settings)
{
    ImportReport report;
    const std::vector<SourceSet> sets = FindSourceSets(sourceFolder);
    if (sets.empty()) return report;

    // Every set is checked before anything is copied.
    struct Target {
        const SourceSet* set;
        std::string siteCode;
        std::string siteFolder;
    };
    std::vector<Target> targets;
    auto fail = [&](ImportOutcome outcome, const std::string& name) {
        report.outcome = outcome;
        report.failedName = name;
        report.sets.clear();
        return report;
    };
    for (const SourceSet& set : sets) {
        const std::string setName = SetKey(set.letter, set.number);
        LoggerHeader header;
        if (!ReadLoggerHeader(set.firstHeader, header) || !header.siteCode)
            return fail(ImportOutcome::unreadableHeader, setName);
        const std::string code = *header.siteCode;
        if (!IsPlainSiteCode(code)) return fail(ImportOutcome::unsafeSiteCode, setName);
        std::string second = code, siteFolder;
        if (EnsureSiteFolder(ZoneCode(code, settings.widths.width1), nullptr, settings.dataFolder, settings.widths, settings.source, settings.defaults) != 0 ||
            !MakeSiteFilePath(settings.dataFolder, nullptr, second, code, siteFolder, settings.widths))
            return fail(ImportOutcome::noSiteFolder, code);
        std::error_code error;
        siteFolder = ResolveExistingPath(siteFolder);
        fs::create_directories(siteFolder, error);
        if (!fs::is_directory(siteFolder, error)) return fail(ImportOutcome::noSiteFolder, code);
        targets.push_back({&set, code, siteFolder});
    }

    // A failure removes every file this import wrote.
    std::vector<std::string> written;
    auto undo = [&](ImportOutcome outcome, const std::string& name) {
        std::error_code error;
        for (const std::string& done : written) fs::remove(done, error);
        return fail(outcome, name);
    };
    for (const Target& target : targets) {
        const SourceSet& set = *target.set;
        const int number = HighestNumber(target.siteFolder, set.letter) + 1;
        if (number > 9999) return undo(ImportOutcome::numbersUsedUp, target.siteCode);
        const SetCopy copy = CopySet(set, number, target.siteFolder);
        if (!copy.failedSource.empty()) {
            report.failedFolder = target.siteFolder;
            report.errorText = std::strerror(copy.error);
            return undo(ImportOutcome::copyFailed, copy.failedSource);
        }
        written.insert(written.end(), copy.landed.begin(), copy.landed.end());
        LoggerFileName base;
        base.fileLetter = set.letter;
        base.fileNumber = number;
        base.piece = set.firstPiece;
        std::string basePath = FormatLoggerFileName(target.siteFolder, base);
        basePath.resize(basePath.size() - 4);  // ".%02d%c"
        report.sets.push_back({target.siteCode, basePath, int(copy.landed.size())});
    }

    if (!ReplaceFileContent(settings.lastDownloadPath, report.sets.back().basePath))
        return undo(ImportOutcome::nameNotWritten, settings.lastDownloadPath);
    report.outcome = ImportOutcome::imported;
    return report;
}
