#pragma once
// A tmpfs of a few kilobytes mounted on a fresh folder for one test, so that writes run out
// of room, or meet a read-only file system, for real. Mounting needs root: a test checks
// Mounted() and skips with SkipReason() when it is false.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    std::string SkipReason() const;
    const std::string& path() const { return dir_.path(); }
    std::string operator/(const std::string& name) const { return dir_ / name; }

    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const { dir_.WriteBytes(name, bytes); }
    std::vector<uint8_t> ReadBytes(const std::string& name) const { return dir_.ReadBytes(name); }
    // Takes every free byte with the file "filler" (and gives back the last `spare` bytes
    // of it), so that any write that needs more room fails.
    void Fill(size_t spare = 0);
    // The names in the folder, sorted; a temporary left behind shows here.
    std::vector<std::string> Names() const;
    bool RemountReadOnly();

private:
    TempDir dir_;
    bool mounted_ = false;
    int mountError_ = 0;
};
