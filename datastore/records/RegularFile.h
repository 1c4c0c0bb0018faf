#pragma once
// The one open of a file that a user's folder or the program's folder holds. It never waits:
// the file is opened without blocking and kept only when it is a regular file, since a FIFO
// at its name would hold the open or the reads for good and a device would read as empty or
// without end.
#include <sys/types.h>

#include <string>

struct RegularFileOpen {
    int fd = -1;              // the regular file, in blocking mode; -1 when not opened
    int error = 0;            // the errno of a failed open, or of the refusal (EISDIR, EPERM)
    bool notRegular = false;  // a folder, FIFO, device or socket stands at the name
};

// Opens `path` with open(2)'s `flags` (and `mode` for a file it creates). Anything but a
// regular file is refused as CheckReplaceable refuses it: EISDIR for a folder, EPERM for the
// rest. The descriptor closes on exec and never becomes a controlling terminal.
RegularFileOpen OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);
