#include "datastore/records/RecordFileRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

bool CopyInto(const std::string& from, int toFd)
{
    const int fromFd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fromFd < 0) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fromFd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(toFd, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    ::close(fromFd);
    return ok;
}

bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The records go into a temporary file in the same folder, which is renamed over the file:
// with `keepOthers` a copy of the old file under the replace rule, else a new file.
bool WriteThroughTemporary(const std::string& path, RecordSetEntry* entries, std::optional<unsigned> mode,
                           bool keepOthers)
{
    namespace fs = std::filesystem;
    const std::string target = ResolvePathForCreate(path);
    std::error_code error;
    const bool exists = fs::is_regular_file(target, error);

    unsigned fileMode = 0644;
    struct stat old{};
    if (exists && ::stat(target.c_str(), &old) == 0) fileMode = old.st_mode & 07777;
    if (mode) fileMode = *mode;

    const fs::path targetPath(target);
    const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + targetPath.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode_t(fileMode)) == 0;
    const bool copy = keepOthers && exists;
    if (ok && copy) ok = CopyInto(target, fd);
    ok = ::close(fd) == 0 && ok;
    if (ok && !copy) {
        CSafeStdioFile header;
        ok = CRecordFile::WriteFileHeader(header, temp);
        header.Close();
    }
    ok = ok && CRecordFile().WriteRecordSet(temp, entries, keepOthers) && SyncFile(temp);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool RewriteRecordFile(const std::string& path, RecordSetEntry* entries, std::optional<unsigned> mode)
{
    return WriteThroughTemporary(path, entries, mode, true);
}

bool ReplaceRecordFile(const std::string& path, RecordSetEntry* entries)
{
    return WriteThroughTemporary(path, entries, std::nullopt, false);
}
