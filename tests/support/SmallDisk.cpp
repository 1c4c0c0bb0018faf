/*
 * Mounts a tmpfs of the asked size on the folder of its own TempDir and detaches it in the
 * destructor, which runs before the TempDir member removes the folder. Fill, Names and
 * RemountReadOnly all act on that mount; when mounting fails, errno is kept for SkipReason.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

SmallDisk::SmallDisk(size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) mountError_ = errno;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount away even while a file on it is still open.
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

std::string SmallDisk::SkipReason() const
{
    return std::string("a small tmpfs cannot be mounted here (") + std::strerror(mountError_) +
           "); the test needs root";
}

void SmallDisk::Fill(size_t spare)
{
    const std::string filler = dir_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // Sizes 4096, 2048 and so on down to 1 are each written until a write comes up short, so even
    // the last few free bytes get taken.
    for (size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == ssize_t(size)) {}
    const off_t length = ::lseek(fd, 0, SEEK_END);
    if (spare > 0 && ::ftruncate(fd, std::max<off_t>(0, length - off_t(spare))) != 0) {}
    ::close(fd);
}

std::vector<std::string> SmallDisk::Names() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path(), error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool SmallDisk::RemountReadOnly()
{
    return mounted_ && ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
