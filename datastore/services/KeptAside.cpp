#include "datastore/services/KeptAside.h"

#include <cerrno>
#include <cstdio>

#include "datastore/records/FileUtil.h"

namespace {

constexpr int kMaxKeptCopies = 99;

// The first of "<path>.damaged", "<path>.damaged-2", ... that no file takes.
std::string FreeDamagedName(const std::string& path)
{
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (!FileExists(name)) return name;
    }
    return {};
}

}  // namespace

KeptAside KeepAside(const std::string& path)
{
    KeptAside kept;
    const std::string name = FreeDamagedName(path);
    if (name.empty()) kept.error = EEXIST;
    else if (std::rename(path.c_str(), name.c_str()) != 0) kept.error = errno;
    else kept.keptAs = name;
    return kept;
}
