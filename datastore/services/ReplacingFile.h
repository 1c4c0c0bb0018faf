#pragma once
// Every write of a user's file: the bytes go to a new file beside the target, which replaces
// the target only once every byte is written and on disk. Until then, and whenever anything
// fails, the old file stays as it was and no temporary file is left behind. Only a regular
// file the user may write is ever replaced (see CheckReplaceable).
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The system calls that can fail after the new file is made; tests hand in ones that do.
struct ReplacingFileCalls {
    std::function<ssize_t(int fd, const void* bytes, size_t count)> write;
    std::function<int(int fd)> sync;
    std::function<int(const char* from, const char* to)> rename;
};

struct ReplacingFileOptions {
    // The new file's permission bits; without them it keeps the old file's, and a new file
    // gets what a plain create would give.
    std::optional<unsigned> mode;
    // The file and its folder reach the disk before Commit returns.
    bool sync = true;
    ReplacingFileCalls calls;
};

// Whether a write may put a new file at `path`: 0 when nothing stands there or a regular file
// the user may write does, else the errno of the refusal: EISDIR for a folder, EPERM for
// anything else that is not a regular file (a symbolic link, a device, a pipe), EACCES or EROFS
// for a file the user may not write. The effective ids decide, as for an open for writing,
// except that a file nobody may write (r--r--r--) is refused to the superuser too: it is marked
// read-only, and neither an open for writing nor a rename would stop the superuser.
int CheckReplaceable(const std::string& path);

// Removes the file at `path` where a replacing write could replace it (CheckReplaceable): a
// file whose content is now nothing. 0 when it is gone or was never there, else the errno;
// anything else at the name stays.
int RemoveReplaceableFile(const std::string& path);

class CReplacingFile {
public:
    // Makes the new file in the target's folder (the target's spelling on disk when a file
    // differing only in case exists); IsOpen tells whether that worked. Nothing is made when
    // CheckReplaceable refuses the target.
    explicit CReplacingFile(const std::string& path, ReplacingFileOptions options = {});
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False once any step failed; later writes then do nothing.
    bool Write(std::string_view bytes);
    bool Write(const void* bytes, size_t count);
    // Puts the new file in the target's place. False, with the target untouched and the new
    // file gone, when a write, the sync or the close failed, when the target is no longer
    // replaceable, or when the rename failed.
    bool Commit();
    // Drops the new file; the target stays as it was.
    void Rollback();

    // The errno of the first failure, 0 while none.
    int Error() const { return error_; }

private:
    bool Fail(int error);

    std::string target_;
    std::string temporary_;
    ReplacingFileOptions options_;
    int fd_ = -1;
    int error_ = 0;
};

// Writes the whole content in one replacing write. False, with `error` (when given) set to
// the errno, when the old file could not be replaced.
bool ReplaceFileContent(const std::string& path, std::string_view content, ReplacingFileOptions options = {},
                        int* error = nullptr);
