/*
 * The constructor makes a hidden staging folder inside the resolved target folder, and writers
 * fill it. Commit lists the staged regular files in name order, checks each target and syncs each
 * staged file. It then moves each existing target into a ".replaced" subfolder and renames the
 * staged file in, and on failure Undo reverses those moves newest first. SetFailure keeps only the
 * first failure, and once one is set, IsReady is false and Commit's later steps stop.
 * RemoveStaging runs at the end of Commit and again from the destructor, where it does nothing
 * once staging_ is empty.
 */
#include "datastore/services/StagedFileSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ReplacingFile.h"

namespace {

constexpr const char* kAsideFolder = ".replaced";

// Any call a test leaves unset falls back to the real one, so a test overrides only the call it
// needs to fail.
StagedWriteCalls WithDefaults(StagedWriteCalls calls)
{
    if (!calls.makeFolder) calls.makeFolder = [](char* nameTemplate) { return ::mkdtemp(nameTemplate); };
    if (!calls.open) calls.open = [](const char* path, int flags) { return ::open(path, flags); };
    if (!calls.rename) calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    return calls;
}

// lstat, so a symbolic link counts as present even when it points nowhere.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

CStagedFileSet::CStagedFileSet(const std::string& folder, StagedWriteCalls calls, StagedLanding landing)
    : folder_(ResolveExistingPath(folder)), calls_(WithDefaults(std::move(calls))), landing_(landing)
{
    // mkdtemp replaces the X's in place, so the buffer then holds the made folder's name; on
    // failure staging_ stays empty and IsReady stays false.
    std::string nameTemplate = folder_ + "/.staged-XXXXXX";
    if (!calls_.makeFolder(nameTemplate.data())) {
        SetFailure(folder_, errno);
        return;
    }
    staging_ = nameTemplate;
}

CStagedFileSet::~CStagedFileSet() { RemoveStaging(); }

bool CStagedFileSet::SetFailure(const std::string& path, int error)
{
    // Only the first failure is kept; an errno of 0 becomes EIO so that error_ still marks the set
    // as failed. Returning false lets callers return this call directly.
    if (error_ == 0) {
        error_ = error != 0 ? error : EIO;
        failedPath_ = path;
    }
    return false;
}

int CStagedFileSet::LandingRefusal(const std::string& target) const
{
    if (landing_ == StagedLanding::newFilesOnly && Exists(target)) return EEXIST;
    return CheckReplaceable(target);
}

void CStagedFileSet::Fail(const std::string& name, int error) { SetFailure(folder_ + "/" + name, error); }

bool CStagedFileSet::StageCopy(const std::string& name)
{
    if (!IsReady()) return false;
    const std::string source = folder_ + "/" + name;
    if (CopyFileWritable(source, StagedPath(name)) == 0) return true;
    return SetFailure(source, errno);
}

bool CStagedFileSet::SyncStagedFile(const std::string& staged)
{
    // Opened through calls_ so a test can make the sync fail; a failed close fails it too.
    const int fd = calls_.open(staged.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

bool CStagedFileSet::Commit()
{
    if (!IsReady()) {
        RemoveStaging();
        return false;
    }
    // Only regular files land. Sorting fixes the order of the renames and so the order of the
    // undo.
    std::vector<std::string> names;
    std::error_code listError;
    for (const auto& entry : std::filesystem::directory_iterator(staging_, listError))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    if (listError) SetFailure(staging_, listError.value());
    std::sort(names.begin(), names.end());

    std::vector<Landing> landings;
    for (const std::string& name : names) {
        Landing landing;
        landing.staged = StagedPath(name);
        landing.target = ResolvePathForCreate(folder_ + "/" + name);
        // Every target is checked and every staged file synced before anything moves. A refusal
        // stops the later syncs, but the landings are still built.
        if (const int refusal = LandingRefusal(landing.target); refusal != 0) SetFailure(landing.target, refusal);
        if (Exists(landing.target))
            landing.aside = staging_ + "/" + kAsideFolder + "/" + std::filesystem::path(landing.target).filename().string();
        if (error_ == 0 && !SyncStagedFile(landing.staged)) SetFailure(landing.target, errno);
        landings.push_back(std::move(landing));
    }
    const bool replacing = std::any_of(landings.begin(), landings.end(), [](const Landing& l) { return !l.aside.empty(); });
    // The .replaced folder is made only when some target exists, and only its owner may enter it.
    if (error_ == 0 && replacing && ::mkdir((staging_ + "/" + kAsideFolder).c_str(), 0700) != 0)
        SetFailure(staging_, errno);

    for (Landing& landing : landings) {
        if (error_ != 0) break;
        // Each existing target goes aside before its staged file comes in; the two flags record
        // each step done, so Undo reverses exactly those.
        if (!landing.aside.empty()) {
            if (calls_.rename(landing.target.c_str(), landing.aside.c_str()) != 0) {
                SetFailure(landing.target, errno);
                break;
            }
            landing.movedAside = true;
        }
        // A new file checks its name again at the last moment: one may have appeared since.
        if (landing_ == StagedLanding::newFilesOnly && Exists(landing.target)) {
            SetFailure(landing.target, EEXIST);
            break;
        }
        if (calls_.rename(landing.staged.c_str(), landing.target.c_str()) != 0) {
            SetFailure(landing.target, errno);
            break;
        }
        landing.movedIn = true;
    }
    // The folder is synced after an undo too, so the restored state also reaches the disk.
    if (error_ != 0) Undo(landings);
    SyncFolder(folder_);
    RemoveStaging();
    return error_ == 0;
}

void CStagedFileSet::Undo(std::vector<Landing>& landings)
{
    // Newest landing first: the new file is unlinked before the old one is renamed back to its
    // name. A replaced file that cannot go back sets keepReplaced_.
    for (auto landing = landings.rbegin(); landing != landings.rend(); ++landing) {
        if (landing->movedIn) ::unlink(landing->target.c_str());
        if (landing->movedAside && std::rename(landing->aside.c_str(), landing->target.c_str()) != 0)
            keepReplaced_ = true;
    }
}

void CStagedFileSet::RemoveStaging()
{
    if (staging_.empty()) return;
    // With keepReplaced_ set, the .replaced folder stays, so the rmdir of staging_ fails and the
    // old file survives inside it.
    if (!keepReplaced_) RemoveFilesAndFolder(staging_ + "/" + kAsideFolder);
    RemoveFilesAndFolder(staging_);
    staging_.clear();
}

void CStagedFileSet::RemoveFilesAndFolder(const std::string& folder)
{
    // Only regular files that are not symbolic links are unlinked (is_regular_file follows links).
    // The rmdir fails and the folder stays when anything else is left. Listing errors are ignored.
    std::error_code listError;
    for (const auto& entry : std::filesystem::directory_iterator(folder, listError))
        if (entry.is_regular_file() && !entry.is_symlink()) ::unlink(entry.path().c_str());
    ::rmdir(folder.c_str());
}
