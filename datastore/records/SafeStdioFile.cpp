/*
 * Wraps one file descriptor for the record readers and writers. OpenWithRetry opens through
 * OpenRegularFile, retries causes that may clear, and logs final failures to an error file.
 * Sequential reads and writes go through a stdio stream made on first use, with CR LF handling in
 * text mode. ReadAt, ReadAllUpTo and ReadScattered read by offset with pread after flushing that
 * stream. The opener and sleeper can be replaced process-wide, and once the stream exists it owns
 * the descriptor until Close.
 */
#include "datastore/records/SafeStdioFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <cstdint>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RegularFile.h"

namespace {

// With 500 ms between tries, a cause that keeps failing is given about 30 seconds.
constexpr int kTries = 60;
constexpr int kBadPathTries = 5;
constexpr int kRetryWaitMs = 500;

struct ErrnoCause {
    int error;
    int cause;
};

// How an open failure's errno maps to the cause that decides the retries. Anything not
// listed is a generic failure, retried in full.
constexpr ErrnoCause kErrnoCauses[] = {
    {ENOENT, causeFileNotFound},
    {ENOTDIR, causeBadPath},
    {ENAMETOOLONG, causeBadPath},
    {EINVAL, causeBadPath},
    {ELOOP, causeBadPath},
    {EACCES, causeAccessDenied},
    {EPERM, causeAccessDenied},
    {EROFS, causeAccessDenied},
    {EISDIR, causeAccessDenied},
    {EMFILE, causeTooManyOpenFiles},
    {ENFILE, causeTooManyOpenFiles},
    {EIO, causeHardIO},
    {ETXTBSY, causeSharingViolation},
    {EBUSY, causeSharingViolation},
    {EAGAIN, causeLockViolation},
    {ENOLCK, causeLockViolation},
    {ENOSPC, causeDiskFull},
    {EDQUOT, causeDiskFull},
};

int OpenFlagsOf(unsigned flags)
{
    int open = (flags & modeReadWrite) ? O_RDWR : (flags & modeWrite) ? O_WRONLY : O_RDONLY;
    // For example, modeWrite | modeCreate gives O_WRONLY | O_CREAT | O_TRUNC, and adding
    // modeNoTruncate leaves out O_TRUNC.
    if (flags & modeCreate) open |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);
    return open;
}

const char* StreamModeOf(unsigned flags)
{
    if (flags & modeReadWrite) return "r+";
    // fdopen with "w" does not truncate, so this only sets the stream's direction; any truncation
    // comes from the open flags.
    if (flags & modeWrite) return "w";
    return "r";
}

int RealOpen(const std::string& path, unsigned flags, int& fd)
{
    const RegularFileOpen opened = OpenRegularFile(path, OpenFlagsOf(flags));
    fd = opened.fd;
    // errno is left as the open's error, including a refusal's EISDIR or EPERM, so the caller can
    // read it.
    errno = opened.error;
    // A non-regular file reports causeInvalidFile whatever its errno, which ends the retries at
    // once.
    if (opened.notRegular) return causeInvalidFile;
    return fd >= 0 ? causeNone : FileErrorCauseFromErrno(opened.error);
}

void RealSleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Process-wide because a test's fault must reach the files opened deep inside the readers it
// drives; the program itself never replaces the real open and sleep.
CSafeStdioFile::Opener& InstalledOpener()
{
    // An empty opener means none is installed, and OpenWithRetry then uses the real one.
    static CSafeStdioFile::Opener opener;
    return opener;
}

CSafeStdioFile::Sleeper& InstalledSleeper()
{
    static CSafeStdioFile::Sleeper sleeper;
    return sleeper;
}

std::string ModulePath()
{
    char buffer[4096];
    // readlink adds no terminator, so the returned length bounds the string; a failure gives an
    // empty path.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

void AppendErrorLine(const std::string& path, const std::string& detail)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char line[8192];
    // Lines end in CR LF; snprintf cuts a line longer than the buffer rather than overflowing it.
    std::snprintf(line, sizeof line, "%02d/%02d/%04d %02d:%02d:%02d %s: %s (%s)\r\n", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, ModulePath().c_str(), path.c_str(),
                  detail.c_str());
    // The log is itself opened through OpenRegularFile, so a FIFO at its name cannot block the
    // write.
    const RegularFileOpen opened = OpenRegularFile(ResolvePathForCreate("FileErrors.txt"), O_WRONLY | O_CREAT | O_APPEND);
    if (opened.fd < 0) return;
    // Once fdopen succeeds, fclose closes the descriptor; otherwise the descriptor is closed
    // directly.
    if (FILE* log = ::fdopen(opened.fd, "ab")) {
        std::fputs(line, log);
        std::fclose(log);
    } else {
        ::close(opened.fd);
    }
}

// Appends the final failure of an open to "FileErrors.txt".
void LogOpenFailure(const std::string& path, int attempts, int cause)
{
    AppendErrorLine(path, "tries:" + std::to_string(attempts) + " cause:" + std::to_string(cause));
}

}  // namespace

int FileErrorCauseFromErrno(int error)
{
    // For example, ENOENT gives causeFileNotFound, while an errno missing from the table, such as
    // ENODEV, gives causeGeneric.
    for (const ErrnoCause& entry : kErrnoCauses)
        if (entry.error == error) return entry.cause;
    return causeGeneric;
}

void LogFileFault(const std::string& path, const std::string& fault) { AppendErrorLine(path, fault); }

void CSafeStdioFile::SetOpener(Opener opener) { InstalledOpener() = std::move(opener); }
void CSafeStdioFile::SetSleeper(Sleeper sleeper) { InstalledSleeper() = std::move(sleeper); }

CSafeStdioFile::~CSafeStdioFile() { Close(); }

bool CSafeStdioFile::OpenWithRetry(const std::string& path, unsigned flags)
{
    // Any file already open is closed first, so one object can be reopened.
    Close();
    static const Opener realOpener(RealOpen);
    static const Sleeper realSleeper(RealSleep);
    const Opener& opener = InstalledOpener() ? InstalledOpener() : realOpener;
    const Sleeper& sleeper = InstalledSleeper() ? InstalledSleeper() : realSleeper;
    int triesLeft = kTries;
    int attempts = 0;
    int cause = causeNone;
    while (triesLeft > 0) {
        // An existing file is tried by the name given first, then by its spelling on disk.
        std::string resolved = (flags & modeCreate) ? ResolvePathForCreate(path) : path;
        int fd = -1;
        cause = opener(resolved, flags, fd);
        // Only when not creating is a not-found name retried by its spelling on disk. `resolved`
        // takes that spelling, so path_ holds the name that actually opened.
        if (cause == causeFileNotFound && !(flags & modeCreate)) {
            std::string onDisk = ResolveExistingPath(path);
            if (onDisk != path) cause = opener(resolved = onDisk, flags, fd);
        }
        ++attempts;
        // causeNone without a descriptor is not success; it falls through to the bad-path retry
        // below.
        if (cause == causeNone && fd >= 0) {
            fd_ = fd;
            lastOpenCause_ = causeNone;
            streamMode_ = StreamModeOf(flags);
            // Without typeBinary the file is in text mode, which changes how Read, Write and
            // ReadString treat CR and LF.
            text_ = !(flags & typeBinary);
            lastAccess_ = LastAccess::none;
            path_ = std::move(resolved);
            return true;
        }
        switch (cause) {
        case causeNone:
        case causeBadPath:
            sleeper(kRetryWaitMs);
            // The first bad-path failure with more than 10 tries left cuts them to 5, so a bad
            // path alone gets six attempts, each followed by a wait. After that, each failure
            // counts down by one.
            triesLeft = triesLeft > 10 ? kBadPathTries : triesLeft - 1;
            break;
        // Permission and read-only errors do not pass here, so only causes that can clear
        // are waited for.
        case causeGeneric:
        case causeTooManyOpenFiles:
        case causeHardIO:
        case causeSharingViolation:
        case causeLockViolation:
            sleeper(kRetryWaitMs);
            --triesLeft;
            break;
        // File not found, access denied, disk full, an invalid file and any other unlisted cause
        // end the loop after this attempt.
        default:
            triesLeft = 0;
            break;
        }
    }
    lastOpenCause_ = cause;
    // A missing file is never logged, and noErrorLog silences every other cause.
    if (cause != causeFileNotFound && !(flags & noErrorLog)) {
        // The caller may tell the last attempt's error; the log line must not change it.
        const int error = errno;
        LogOpenFailure(path, attempts, cause);
        errno = error;
    }
    return false;
}

bool CSafeStdioFile::Close()
{
    bool ok = true;
    if (file_) {
        const bool failedBefore = std::ferror(file_) != 0;
        // An earlier stream error, such as a failed buffered write, makes Close report failure
        // even when fclose succeeds. fclose also closes the descriptor.
        ok = std::fclose(file_) == 0 && !failedBefore;
    }
    else if (fd_ >= 0) ok = ::close(fd_) == 0;
    file_ = nullptr;
    fd_ = -1;
    path_.clear();
    return ok;
}

bool CSafeStdioFile::IsOpen() const { return fd_ >= 0; }

FILE* CSafeStdioFile::Stream()
{
    // The stream is made on first use and from then on owns the descriptor. A failed fdopen leaves
    // it null, and stream operations then fail.
    if (!file_ && fd_ >= 0) file_ = ::fdopen(fd_, streamMode_);
    return file_;
}

void CSafeStdioFile::SwitchTo(LastAccess access)
{
    // The C library requires a positioning call between a read and a write on one stream; seeking
    // by zero from the current position satisfies this without moving.
    if (lastAccess_ != LastAccess::none && lastAccess_ != access) std::fseek(file_, 0, SEEK_CUR);
    lastAccess_ = access;
}

size_t CSafeStdioFile::Read(void* buffer, size_t count)
{
    if (!Stream() || count == 0) return 0;
    SwitchTo(LastAccess::read);
    // Binary reads pass bytes through unchanged; the count limits the bytes delivered, not the
    // bytes taken from the file.
    if (!text_) return std::fread(buffer, 1, count, file_);
    // Text mode: a CR that stands before an LF is dropped.
    char* out = static_cast<char*>(buffer);
    size_t n = 0;
    while (n < count) {
        int c = getc_unlocked(file_);
        if (c == EOF) break;
        // For example, "a\r\nb" reads as "a\nb". A lone CR, or a CR at the very end of the file,
        // is kept.
        if (c == '\r') {
            int next = getc_unlocked(file_);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, file_);
        }
        out[n++] = char(c);
    }
    return n;
}

bool CSafeStdioFile::ReadAll(std::vector<uint8_t>& bytes)
{
    return ReadAllUpTo(bytes, std::numeric_limits<int64_t>::max()) >= 0;
}

int64_t CSafeStdioFile::ReadAllUpTo(std::vector<uint8_t>& bytes, int64_t most)
{
    // The first read takes the room the buffer has, from 4 KiB up to 1 MiB: clearing more
    // unused room would cost more than asking the file's size.
    constexpr size_t kLeastRoom = 4096, kMostRoom = size_t(1) << 20;
    // Buffered stream writes are flushed first so the offset reads see them. A closed file or a
    // negative limit gives -1.
    if (fd_ < 0 || most < 0 || (file_ && std::fflush(file_) != 0)) return -1;
    // For example, an empty vector gives 4096 bytes of room and one with 8 MiB capacity gives 1
    // MiB; a smaller limit lowers either.
    const size_t room = size_t(std::min<int64_t>(int64_t(std::clamp(bytes.capacity(), kLeastRoom, kMostRoom)), most));
    bytes.resize(room);
    if (room > 0) {
        ssize_t first;
        while ((first = ::pread(fd_, bytes.data(), room, 0)) < 0 && errno == EINTR) {}
        if (first < 0) return -1;
        // A read of a regular file comes back short only at the file's end.
        if (size_t(first) < room) {
            // For example, a 100-byte file fills 100 of the 4096 bytes and is done without asking
            // for its size.
            bytes.resize(size_t(first));
            return int64_t(first);
        }
    }
    struct stat st;
    // A size below what was already read means the file shrank between the read and fstat.
    if (::fstat(fd_, &st) != 0 || int64_t(st.st_size) < int64_t(room)) return -1;
    const int64_t length = int64_t(st.st_size);
    // Over the limit, the length is returned while bytes holds only the first `room` bytes, so
    // callers compare the result with `most` to recognise this case.
    if (length > most) return length;
    bytes.resize(size_t(length));
    // For example, a 10,000-byte file with 4096 bytes of room reads its remaining 5,904 bytes from
    // offset 4096; a short read gives -1.
    return ReadAt(int64_t(room), bytes.data() + room, bytes.size() - room) == bytes.size() - room ? length : -1;
}

size_t CSafeStdioFile::ReadAt(int64_t offset, void* buffer, size_t count)
{
    if (fd_ < 0 || offset < 0 || (file_ && std::fflush(file_) != 0)) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // pread leaves the descriptor's position, and so the stream's, untouched.
        ssize_t n = ::pread(fd_, out + done, count - done, off_t(offset + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        // End of file or an error stops the loop, and the count returned is then below `count`.
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool CSafeStdioFile::Write(const void* buffer, size_t count)
{
    if (!Stream()) return false;
    if (count == 0) return true;
    SwitchTo(LastAccess::write);
    // In text mode, "a\nb" goes out as "a\r\nb". A failed put returns false, with the bytes before
    // it already buffered.
    if (!text_) return std::fwrite(buffer, 1, count, file_) == count;
    // Text mode: every LF goes out as CR LF.
    const char* in = static_cast<const char*>(buffer);
    for (size_t i = 0; i < count; ++i) {
        if (in[i] == '\n' && putc_unlocked('\r', file_) == EOF) return false;
        if (putc_unlocked(in[i], file_) == EOF) return false;
    }
    return true;
}

int64_t CSafeStdioFile::Seek(int64_t offset, int whence)
{
    if (!Stream()) return -1;
    if (::fseeko(file_, off_t(offset), whence) != 0) return -1;
    // The seek itself counts as the positioning call, so the next read or write needs none.
    lastAccess_ = LastAccess::none;
    return ::ftello(file_);
}

int64_t CSafeStdioFile::GetPosition() const
{
    // With a stream, ftello includes what is buffered, which the descriptor's position alone would
    // miss.
    if (file_) return int64_t(::ftello(file_));
    return fd_ >= 0 ? int64_t(::lseek(fd_, 0, SEEK_CUR)) : -1;
}

bool CSafeStdioFile::ReadScattered(int64_t offset, std::span<const ScatterPart> parts)
{
    if (fd_ < 0 || offset < 0 || (file_ && std::fflush(file_) != 0)) return false;
    std::vector<iovec> left(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) left[k] = iovec{parts[k].at, parts[k].bytes};
    size_t first = 0;
    while (first < left.size()) {
        // One call takes at most IOV_MAX parts; the rest go in the next round.
        const int count = int(std::min<size_t>(left.size() - first, IOV_MAX));
        const ssize_t n = ::preadv(fd_, left.data() + first, count, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        // An error, or end of file before every part is full, gives false.
        if (n <= 0) return false;
        offset += n;
        // Parts read whole are done; a part read in part goes on from where the read stopped.
        for (size_t done = size_t(n); done > 0 && first < left.size();) {
            // For example, parts of 4 and 6 bytes and a read of 7 finish the first part and leave
            // the second 3 bytes in, with 3 still to read.
            const size_t taken = std::min(done, left[first].iov_len);
            left[first].iov_base = static_cast<uint8_t*>(left[first].iov_base) + taken;
            left[first].iov_len -= taken;
            done -= taken;
            if (left[first].iov_len == 0) ++first;
        }
        while (first < left.size() && left[first].iov_len == 0) ++first;
    }
    return true;
}

int64_t CSafeStdioFile::GetLength()
{
    struct stat st;
    // Flushing first makes the size include bytes written through the stream.
    if (fd_ < 0 || (file_ && std::fflush(file_) != 0) || ::fstat(fd_, &st) != 0) return -1;
    return int64_t(st.st_size);
}

FileStamp CSafeStdioFile::GetStamp()
{
    // An empty stamp stands for a closed file or a failed flush.
    if (fd_ < 0 || (file_ && std::fflush(file_) != 0)) return FileStamp{};
    return FileStamp::OfDescriptor(fd_);
}

// A closed file gives false. An open one with no stream has nothing buffered and gives true.
// ferror catches a write that failed earlier.
bool CSafeStdioFile::Flush() { return fd_ >= 0 && (!file_ || (std::fflush(file_) == 0 && !std::ferror(file_))); }

// Reads up to, but not including, the next LF; false only when end of file comes before any byte.
bool CSafeStdioFile::ReadString(std::string& line)
{
    line.clear();
    if (!Stream()) return false;
    SwitchTo(LastAccess::read);
    int c = EOF;
    bool any = false;
    while ((c = getc_unlocked(file_)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += char(c);
    }
    // For example, "ab\r\n" gives "ab", while a last line with no LF keeps a trailing CR.
    if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

bool CSafeStdioFile::WriteString(std::string_view text)
{
    // A line ending in CR LF is passed on ending in LF alone, so text mode writes one CR LF rather
    // than CR CR LF. In binary mode such a line is written ending in LF.
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") {
        std::string line(text.substr(0, text.size() - 2));
        line += '\n';
        return Write(line.data(), line.size());
    }
    return Write(text.data(), text.size());
}
