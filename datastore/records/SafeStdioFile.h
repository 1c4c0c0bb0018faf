#pragma once
// The file class every open goes through: retried while the cause of a failure may pass,
// with the final failure logged to "FileErrors.txt". Only a regular file opens, and the open
// never waits (OpenRegularFile). Text mode writes CR LF line ends and reads with the CR
// before LF dropped.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/records/FileStamp.h"

enum FileOpenFlag : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    noErrorLog = 0x10000,  // the caller reports a failed open itself
};

// The framework's cause numbers, which the retry rules and the log line use.
enum FileErrorCause : int {
    causeNone = 0,
    causeGeneric = 1,
    causeFileNotFound = 2,
    causeBadPath = 3,
    causeTooManyOpenFiles = 4,
    causeAccessDenied = 5,
    causeInvalidFile = 6,  // also: no regular file stands at the name (a folder, FIFO, device, socket)
    causeRemoveCurrentDir = 7,
    causeDirectoryFull = 8,
    causeBadSeek = 9,
    causeHardIO = 10,
    causeSharingViolation = 11,
    causeLockViolation = 12,
    causeDiskFull = 13,
    causeEndOfFile = 14,
};

// The cause an open failure with this errno stands for.
int FileErrorCauseFromErrno(int error);

// Appends a line to "FileErrors.txt" in the current folder about a file that opened but
// could not be used: the local time, the program's path, the file's path and what is wrong
// with it in brackets. A log that cannot be opened is let go.
void LogFileFault(const std::string& path, const std::string& fault);

// One place a scattered read fills.
struct ScatterPart {
    void* at = nullptr;
    size_t bytes = 0;
};

class CSafeStdioFile {
public:
    // One open attempt: 0 on success with the open descriptor in `fd`, else a cause.
    using Opener = std::function<int(const std::string& path, unsigned flags, int& fd)>;
    using Sleeper = std::function<void(int milliseconds)>;
    // Tests replace the opener and the sleeper; an empty function restores the real one.
    static void SetOpener(Opener opener);
    static void SetSleeper(Sleeper sleeper);

    CSafeStdioFile() = default;
    CSafeStdioFile(const CSafeStdioFile&) = delete;
    CSafeStdioFile& operator=(const CSafeStdioFile&) = delete;
    virtual ~CSafeStdioFile();

    bool Open(const std::string& path, unsigned flags) { return OpenWithRetry(path, flags); }
    virtual bool OpenWithRetry(const std::string& path, unsigned flags);
    // False when buffered bytes could not be written or the close failed.
    bool Close();
    bool IsOpen() const;
    // The cause the last open failed with; causeNone after a successful open.
    int LastOpenCause() const { return lastOpenCause_; }

    size_t Read(void* buffer, size_t count);
    // The whole file's bytes as they stand, without translating line ends; the position
    // stays where it was. False when they could not all be read.
    bool ReadAll(std::vector<uint8_t>& bytes);
    // ReadAll for a file of at most `most` bytes: its length, with `bytes` holding it whole;
    // for a longer file its length, with `bytes` holding anything; -1 when it cannot be read.
    // A file that fits the room `bytes` already has (at least 4 KiB, at most 1 MiB) takes one
    // read and no question of its size.
    int64_t ReadAllUpTo(std::vector<uint8_t>& bytes, int64_t most);
    // Up to count bytes from offset, without translating line ends; the position stays where
    // it was. The number of bytes read.
    size_t ReadAt(int64_t offset, void* buffer, size_t count);
    // The file's bytes from offset on, laid out one part after another into the given places;
    // the position stays where it was. False when they could not all be read.
    bool ReadScattered(int64_t offset, std::span<const ScatterPart> parts);
    bool Write(const void* buffer, size_t count);
    // whence is SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1.
    int64_t Seek(int64_t offset, int whence);
    int64_t GetPosition() const;
    int64_t GetLength();
    // The open file's stamp; not Known() when its status cannot be read.
    FileStamp GetStamp();
    // False when any earlier write of the stream or this flush failed.
    bool Flush();

    // The next line without its line end; false at the end of the file.
    bool ReadString(std::string& line);
    // A text that ends in CR LF (or LF, in text mode) is written with exactly one CR LF.
    virtual bool WriteString(std::string_view text);

    const std::string& GetFilePath() const { return path_; }

private:
    enum class LastAccess { none, read, write };
    // The buffered stream over the descriptor, made on first use; null when that fails.
    FILE* Stream();
    // A stream must be repositioned between a read and a write.
    void SwitchTo(LastAccess access);

    int fd_ = -1;
    int lastOpenCause_ = causeNone;
    const char* streamMode_ = "r";
    FILE* file_ = nullptr;
    bool text_ = false;
    LastAccess lastAccess_ = LastAccess::none;
    std::string path_;
};
