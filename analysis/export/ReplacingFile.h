#pragma once
// A file written whole before it replaces another: the bytes go to a new file beside the
// target, which is renamed over the target only when every write succeeded. Until then, and
// whenever anything fails, the old file stays as it was.
#include <cstddef>
#include <string>
#include <string_view>

class CReplacingFile {
public:
    // Creates the new file in the target's folder; IsOpen tells whether that worked. With
    // `sync` the bytes reach the disk before the rename.
    explicit CReplacingFile(const std::string& path, bool sync = true);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False once any write failed.
    bool Write(std::string_view bytes);
    // Renames the new file over the target; false (and the target untouched) when any write,
    // the close or the rename failed.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool sync_ = true;
};
