/*
 * Forks a child that, when the process runs as root, gives up its groups and becomes user and
 * group 65534 before running the test body, and passes the body's exit byte back to the parent;
 * GiveToChildUser hands a folder tree to that same user beforehand.
 */
#include "support/WithoutRootOverride.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCouldNotDrop = 255;

}  // namespace

int RunWithoutRootOverride(const std::function<int()>& body)
{
    const bool root = ::geteuid() == 0;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The groups, group and user are dropped in that order, since setgroups and setgid need
        // root and would fail once setuid has run.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(kCouldNotDrop);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // 255 is reserved for a failed drop, so a body that returns 255 (or 511, after masking) also
    // reads as -1.
    return code == kCouldNotDrop ? -1 : code;
}

void GiveToChildUser(const std::string& folder)
{
    if (::geteuid() != 0) return;
    ::lchown(folder.c_str(), kNobody, kNobody);
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        ::lchown(entry.path().c_str(), kNobody, kNobody);
}
