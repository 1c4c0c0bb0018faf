/*
 * Opens a path in non-blocking mode so that a FIFO or device cannot stall the open. It then checks
 * with fstat that a regular file stands there and switches the descriptor back to blocking mode.
 * Anything else is closed, and the refusal is reported through the error and notRegular fields.
 */
#include "datastore/records/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

RegularFileOpen Refused(int error, bool notRegular)
{
    RegularFileOpen refused;
    refused.error = error;
    refused.notRegular = notRegular;
    return refused;
}

RegularFileOpen ClosedAfter(int fd, int error, bool notRegular)
{
    ::close(fd);
    return Refused(error, notRegular);
}

}  // namespace

RegularFileOpen OpenRegularFile(const std::string& path, int flags, mode_t mode)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // A folder opened for writing, a FIFO opened for writing with no reader, a socket, a
        // device without its driver.
        if (errno == EISDIR) return Refused(EISDIR, true);
        // ENXIO on a non-blocking open comes from a FIFO with no reader or a device without its
        // driver, so it is refused as not regular.
        if (errno == ENXIO) return Refused(EPERM, true);
        return Refused(errno, false);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ClosedAfter(fd, errno, false);
    // The descriptor opened, so it is closed before the refusal: EISDIR for a folder, EPERM for a
    // FIFO, device or socket.
    if (!S_ISREG(st.st_mode)) return ClosedAfter(fd, S_ISDIR(st.st_mode) ? EISDIR : EPERM, true);
    const int status = ::fcntl(fd, F_GETFL);
    // Blocking mode is restored so that later reads and writes wait as usual.
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) return ClosedAfter(fd, errno, false);
    RegularFileOpen opened;
    opened.fd = fd;
    return opened;
}
