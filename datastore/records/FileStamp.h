#pragma once
// What tells one state of a file from another without reading it: which file it is, its size
// and when its contents and its status last changed. A file rewritten in place, replaced or
// given back an older last-write time gets a different stamp.
#include <cstdint>
#include <string>

struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;  // -1: the file's status could not be read
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
    bool Known() const { return size >= 0; }
    // Whether any change made to the file after `clockNs` (a reading of ClockNow) would give it
    // another stamp: its last change lies further back than the coarsest step of file times
    // in use (two seconds, on FAT), so a later change cannot be stamped with the same time.
    bool SettledBy(int64_t clockNs) const;

    static FileStamp OfDescriptor(int fd);
    static FileStamp OfPath(const std::string& path);
    // The clock file times are taken from, in nanoseconds.
    static int64_t ClockNow();
};
