#pragma once
// Small file services: a finder that hands out copies of found names, folder creation,
// delete, copy, clearing the read-only state, existence and the current drive. Every path
// is looked up without regard to letter case.
#include <cstdint>
#include <string>
#include <vector>

// Walks the files (not folders) that match a wildcard pattern, sorted by name. FindFile
// starts a search; each FindNextFile moves onto the next found file and is false when none
// is left.
class CNamedFileFind {
public:
    CNamedFileFind() = default;
    virtual ~CNamedFileFind() = default;

    // True when at least one file matches.
    bool FindFile(const std::string& pattern);
    bool FindNextFile();
    void Close();

    // The found file's name, upper-cased on request; owned here until the next call.
    const char* GetFoundName(bool upperCase = false);
    const std::string& GetFilePath() const;
    // -1 when the file's status cannot be read.
    int64_t GetLength() const;
    // The last-write time in seconds since 1970 (UTC); `second` always receives 0.
    bool GetLastWriteTime(int32_t& time, int32_t& second) const;

private:
    std::vector<std::string> found_;
    size_t next_ = 0;
    std::string name_;
};

// Results of CreateDirectoryPath.
enum CreateDirectoryResult : int {
    createDirectoryOk = 0,
    createDirectoryFailed = 253,
    createDirectoryNoDrive = 254,
    createDirectoryNotAFolderPath = 255,
};

// Creates a folder and the folders above it. 0 when it exists or was made; the buffer then
// receives the folder's full path without a trailing '/' (left as it was when the folder
// existed). 253 when a folder could not be made; 255 for a relative path or a last part with
// an extension. An absolute path stands for a drive path, so 254 never comes back.
int CreateDirectoryPath(std::string& path);

// Makes the folder the current directory; false when that fails.
bool ChangeDirectory(const std::string& path);

// Gives the owner write permission when it lacks it, leaving the file's times as they were.
// True when the file's status could be read.
bool ClearReadOnly(const std::string& path);

// 1 when the file was deleted (or, with `checkExists`, was not there); 0 when the delete failed.
int RemoveFile(const std::string& path, bool checkExists);

// 0 when copied (an existing target is overwritten; the target takes the source's last-write
// time and is left writable); 255 when the copy failed, with errno saying why. Both files
// must be regular ones (OpenRegularFile): anything else at either name fails the copy.
int CopyFileWritable(const std::string& source, const std::string& target);

// True when the file's status can be read.
bool FileExists(const std::string& path);

// A file read whole through the file class, telling a file that is not there from one that
// is there but cannot be read.
struct WholeFile {
    enum class State { missing, read, unreadable };
    State state = State::missing;
    std::vector<uint8_t> bytes;  // what a read file holds
    int error = 0;               // the errno of an unreadable file
};
WholeFile ReadWholeFile(const std::string& path);
