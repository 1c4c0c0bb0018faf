/*
 * Replaces a file's content so that the target shows either the old bytes or all of the new ones.
 * The bytes go to a hidden temporary beside the target, and on Commit a rename puts it in place.
 * Calls run in the order construct, Write, then Commit; error_ keeps the first failure, and once
 * it is set later writes do nothing. The destructor removes the temporary of a file that was not
 * committed. The write, sync and rename calls may be handed in, and WithDefaults fills any missing
 * one with the system's.
 */
#include "datastore/services/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "datastore/records/PathResolver.h"

namespace {

// The mode the new file takes: the one asked for, the old file's, else a plain create's.
mode_t ModeFor(const std::string& target, const std::optional<unsigned>& asked)
{
    if (asked) return mode_t(*asked & 07777);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    // umask can only be read by setting it, so the old mask is put back at once; with a mask of
    // 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string FolderOf(const std::string& target)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A bare name such as "data.bin" has no parent, so its folder is ".".
    return folder.empty() ? std::string(".") : folder.string();
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

ReplacingFileCalls WithDefaults(ReplacingFileCalls calls)
{
    if (!calls.write) calls.write = [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); };
    if (!calls.sync) calls.sync = [](int fd) { return ::fsync(fd); };
    if (!calls.rename) calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    return calls;
}

}  // namespace

int CheckReplaceable(const std::string& path)
{
    struct stat st {};
    // A missing file counts as replaceable because it will simply be created.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // lstat does not follow links, so a link, FIFO, device or socket at the name is refused with
    // EPERM.
    if (!S_ISREG(st.st_mode)) return EPERM;
    // A file with no write bit is refused even for a user whom faccessat would let write.
    if ((st.st_mode & 0222) == 0) return EACCES;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

int RemoveReplaceableFile(const std::string& path)
{
    if (const int refusal = CheckReplaceable(path); refusal != 0) return refusal;
    // A file that is gone between the check and the unlink counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

CReplacingFile::CReplacingFile(const std::string& path, ReplacingFileOptions options)
    : target_(ResolvePathForCreate(path)), options_(std::move(options))
{
    options_.calls = WithDefaults(std::move(options_.calls));
    const std::filesystem::path target(target_);
    // A path that ends in a separator names no file.
    if (!target.has_filename()) {
        Fail(EISDIR);
        return;
    }
    if (const int refusal = CheckReplaceable(target_); refusal != 0) {
        Fail(refusal);
        return;
    }
    temporary_ = FolderOf(target_) + "/." + target.filename().string() + ".XXXXXX";
    // mkostemp fills in the X's of temporary_ in place and creates the file with mode 0600 in the
    // target's own folder, so the later rename stays on one file system.
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // Cleared so that Rollback does not unlink a name that was never created.
        temporary_.clear();
        Fail(errno);
        return;
    }
    // fchmod gives the temporary the mode the target should end with.
    if (::fchmod(fd_, ModeFor(target_, options_.mode)) != 0) Fail(errno);
}

CReplacingFile::~CReplacingFile() { Rollback(); }

bool CReplacingFile::Fail(int error)
{
    // Only the first error is kept, and 0 is stored as EIO, so a file that failed never reports 0.
    if (error_ == 0) error_ = error != 0 ? error : EIO;
    return false;
}

bool CReplacingFile::Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

bool CReplacingFile::Write(const void* bytes, size_t count)
{
    if (fd_ < 0) return Fail(EBADF);
    if (error_ != 0) return false;
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        // A short write goes on from where it stopped, and an interrupted one is tried again.
        const ssize_t n = options_.calls.write(fd_, at, count);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing would repeat for ever; the disk is as good as full.
        if (n <= 0) return Fail(n == 0 ? ENOSPC : errno);
        at += n;
        count -= size_t(n);
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (fd_ < 0) return Fail(EBADF);
    if (error_ == 0 && options_.sync && options_.calls.sync(fd_) != 0) Fail(errno);
    // The descriptor is closed even after an error, and fd_ becomes -1, so a second Commit fails
    // with EBADF.
    if (::close(fd_) != 0) Fail(errno);
    fd_ = -1;
    if (error_ == 0)
        if (const int refusal = CheckReplaceable(target_); refusal != 0) Fail(refusal);
    // With the default call, rename swaps the target for the temporary in one step, so readers
    // never see a partly written file.
    if (error_ == 0 && options_.calls.rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    if (error_ != 0) {
        Rollback();
        return false;
    }
    // The temporary's name is now the target's, so the destructor's Rollback must not unlink it;
    // if the folder sync below then fails, the new content already stands at the target.
    temporary_.clear();
    // The rename itself reaches the disk only with its folder.
    if (options_.sync && !SyncFolder(FolderOf(target_))) return Fail(errno);
    return true;
}

void CReplacingFile::Rollback()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplaceFileContent(const std::string& path, std::string_view content, ReplacingFileOptions options, int* error)
{
    CReplacingFile file(path, std::move(options));
    // A failed Write skips Commit, and the destructor then removes the temporary; error receives 0
    // on success.
    const bool ok = file.Write(content) && file.Commit();
    if (error) *error = file.Error();
    return ok;
}
