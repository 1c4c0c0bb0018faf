/*
 * Runs a body in a forked child, which first drops to kUnprivilegedId when running as root, and
 * returns the child's exit code.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool DropRights()
{
    if (::geteuid() != 0) return true;
    // Groups are changed before setuid, since setuid would take away the right to change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedId) == 0 && ::setuid(kUnprivilegedId) == 0 &&
           ::geteuid() == kUnprivilegedId;
}

}  // namespace

int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!DropRights()) ::_exit(255);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // Exit code 255 also marks a failure to drop rights, so a body that returns 255 reads as -1
    // too.
    return code == 255 ? -1 : code;
}

bool OpenFolderToEveryone(const std::string& folder) { return ::chmod(folder.c_str(), 0777) == 0; }

bool RunningAsRoot() { return ::geteuid() == 0; }
