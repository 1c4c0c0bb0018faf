#pragma once
// A damaged file moved beside itself under a name of its own, so that its bytes stay for
// whoever looks into it and a new file can take its name.
#include <string>

struct KeptAside {
    std::string keptAs;  // the file's new name; empty when it could not move
    int error = 0;       // why it could not: EEXIST when every name is taken, else the rename's errno
};

// Renames the file at `path` to "<path>.damaged", or to "<path>.damaged-2" and on when that
// name is taken.
KeptAside KeepAside(const std::string& path);
