/*
 * Wraps POSIX calls for finding, copying, removing and reading files and for making folder paths,
 * with most paths resolved first through ResolveExistingPath or ResolvePathForCreate.
 * CNamedFileFind holds the paths of one search and walks them with a one-based cursor.
 * CreateDirectoryPath makes an absolute folder path one component at a time and writes back its
 * canonical form. CopyFileWritable copies bytes and last-write time, then makes the target
 * owner-writable.
 */
#include "datastore/records/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/records/FilePath.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/records/RegularFile.h"

namespace {

bool StatResolved(const std::string& path, struct stat& st)
{
    return ::stat(ResolveExistingPath(path).c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 ends in failure instead of looping for ever.
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool CopyContents(int from, int to)
{
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, size_t(n))) return false;
    }
}

// Copies the bytes and the last-write time of an open regular file into a new or emptied
// regular file at `target`. 0, or the errno of the step that failed.
int CopyInto(int from, const std::string& target)
{
    struct stat st {};
    if (::fstat(from, &st) != 0) return errno;
    // The target takes the source's permission bits, without set-id or sticky bits.
    const RegularFileOpen to = OpenRegularFile(target, O_WRONLY | O_CREAT | O_TRUNC, st.st_mode & 0777);
    if (to.fd < 0) return to.error;
    errno = 0;
    // A failed copy that left errno at 0 reports EIO.
    int error = CopyContents(from, to.fd) ? 0 : (errno != 0 ? errno : EIO);
    if (error == 0) {
        // futimens takes the access time and then the modification time; a failure to set them is
        // not reported.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(to.fd, times);
    }
    if (::close(to.fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

bool CNamedFileFind::FindFile(const std::string& pattern)
{
    found_ = FindFiles(pattern);
    next_ = 0;
    name_.clear();
    return !found_.empty();
}

// With two found paths, the first two calls give true and point at each path in turn; the third
// gives false and moves past the end, so GetFilePath gives an empty path.
bool CNamedFileFind::FindNextFile()
{
    if (next_ >= found_.size()) {
        next_ = found_.size() + 1;
        return false;
    }
    ++next_;
    return true;
}

void CNamedFileFind::Close()
{
    found_.clear();
    next_ = 0;
}

const std::string& CNamedFileFind::GetFilePath() const
{
    static const std::string none;
    return next_ >= 1 && next_ <= found_.size() ? found_[next_ - 1] : none;
}

const char* CNamedFileFind::GetFoundName(bool upperCase)
{
    name_ = CFilePath::GetName(GetFilePath());
    if (upperCase)
        std::transform(name_.begin(), name_.end(), name_.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return name_.c_str();
}

int64_t CNamedFileFind::GetLength() const
{
    struct stat st;
    return ::stat(GetFilePath().c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

bool CNamedFileFind::GetLastWriteTime(int32_t& time, int32_t& second) const
{
    second = 0;
    struct stat st;
    if (::stat(GetFilePath().c_str(), &st) != 0) return false;
    // Only whole seconds are kept, cut to 32 bits; the second output stays 0.
    time = int32_t(st.st_mtime);
    return true;
}

int CreateDirectoryPath(std::string& path)
{
    std::string wanted = WithoutTrailingSeparators(NormaliseSeparators(path));
    // An existing folder is accepted without rewriting path.
    if (IsFolder(ResolveExistingPath(wanted))) return createDirectoryOk;
    // A last component with a dot is taken as a file name, not a folder.
    if (CFilePath::GetName(wanted).find('.') != std::string::npos) return createDirectoryNotAFolderPath;
    if (wanted.empty() || wanted[0] != '/') return createDirectoryNotAFolderPath;

    // For "/a//b", "/a" and then "/a/b" are made; the empty part between the slashes is passed
    // over.
    std::string made = "/";
    size_t pos = 1;
    while (pos < wanted.size()) {
        size_t slash = wanted.find('/', pos);
        std::string component = wanted.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? wanted.size() : slash + 1;
        if (component.empty()) continue;
        made = ResolvePathForCreate(made == "/" ? "/" + component : made + "/" + component);
        // An existing folder, or one we may not create in, counts as made when it can be entered.
        if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST && errno != EACCES) return createDirectoryFailed;
        // Whatever mkdir reported, each prefix must now be a folder for the walk to go on.
        if (!IsFolder(made)) return createDirectoryFailed;
    }
    char full[PATH_MAX];
    if (!::realpath(made.c_str(), full)) return createDirectoryFailed;
    path = full;
    return createDirectoryOk;
}

bool ChangeDirectory(const std::string& path) { return ::chdir(ResolveExistingPath(path).c_str()) == 0; }

bool ClearReadOnly(const std::string& path)
{
    std::string resolved = ResolveExistingPath(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0) return false;
    // Only the owner's write bit is added; the call gives true once the status is read.
    if (!(st.st_mode & S_IWUSR)) ::chmod(resolved.c_str(), (st.st_mode & 07777) | S_IWUSR);
    return true;
}

int RemoveFile(const std::string& path, bool checkExists)
{
    std::string resolved = ResolveExistingPath(path);
    // With the check, a missing file counts as removed (1).
    if (checkExists && !FileExists(resolved)) return 1;
    return ::unlink(resolved.c_str()) == 0 ? 1 : 0;
}

int CopyFileWritable(const std::string& source, const std::string& target)
{
    constexpr int kFailed = 255;
    const RegularFileOpen from = OpenRegularFile(ResolveExistingPath(source), O_RDONLY);
    if (from.fd < 0) {
        errno = from.error;
        return kFailed;
    }
    const std::string targetPath = ResolvePathForCreate(target);
    const int error = CopyInto(from.fd, targetPath);
    ::close(from.fd);
    if (error != 0) {
        errno = error;
        return kFailed;
    }
    // Its result is not checked, so a copy that stays read-only still gives 0.
    ClearReadOnly(targetPath);
    return 0;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return StatResolved(path, st);
}

WholeFile ReadWholeFile(const std::string& path)
{
    WholeFile file;
    // A missing file gives the default WholeFile, with no error recorded.
    if (!FileExists(path)) return file;
    errno = 0;
    if (records::LoadFile(path, file.bytes)) {
        file.state = WholeFile::State::read;
        return file;
    }
    file.state = WholeFile::State::unreadable;
    // A failed load is reported as unreadable, with EIO when errno says nothing, and any partial
    // bytes are dropped.
    file.error = errno != 0 ? errno : EIO;
    file.bytes.clear();
    return file;
}
