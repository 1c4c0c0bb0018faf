#include "datastore/services/KeptAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int kMaxKeptCopies = 99;

std::string DamagedName(const std::string& path, int n)
{
    return path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
}

}  // namespace

KeptAside KeepAside(const std::string& path)
{
    KeptAside kept;
    // The rename itself refuses a taken name, so nothing that stands there, even a link that
    // leads nowhere or a file made a moment ago, is ever replaced.
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string name = DamagedName(path, n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            kept.keptAs = name;
            return kept;
        }
        if (errno != EEXIST) {
            kept.error = errno;
            return kept;
        }
    }
    kept.error = EEXIST;
    return kept;
}
