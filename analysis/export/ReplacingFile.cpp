/*
 * Replaces a file through a hidden temporary in the same folder: the constructor creates it, Write
 * appends, Commit renames it over the target, and the destructor removes it when no commit
 * happened.
 */
#include "analysis/export/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/records/PathResolver.h"

namespace {

// The mode the new file takes: the old file's, else what a plain create gives.
mode_t ModeFor(const std::string& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    // umask can only be read by setting it, so the old mask is put back at once; with mask 022 the
    // mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CReplacingFile::CReplacingFile(const std::string& path, bool sync)
    : target_(ResolvePathForCreate(path)), sync_(sync)
{
    const std::filesystem::path target(target_);
    if (!target.has_filename()) return;
    const std::filesystem::path folder = target.parent_path();
    temporary_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) return;
    // mkstemp creates the file as 0600, so the mode is set to match the old file or a plain
    // create.
    if (::fchmod(fd_, ModeFor(target_)) != 0) failed_ = true;
}

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Write(std::string_view bytes)
{
    if (fd_ < 0 || failed_) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        // Interrupted writes retry, short writes loop on the rest, and a zero count fails rather
        // than looping forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (fd_ < 0) return false;
    bool ok = !failed_ && (!sync_ || ::fsync(fd_) == 0);
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temporary_.c_str());
    // Cleared after success too, so the destructor's Discard has nothing left to remove.
    temporary_.clear();
    return ok;
}

void CReplacingFile::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}
