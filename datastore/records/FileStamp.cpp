/*
 * Builds stamps from stat or fstat, turning seconds and nanoseconds into one nanosecond count.
 */
#include "datastore/records/FileStamp.h"

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr int64_t kCoarsestFileTimeStepNs = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

FileStamp FromStatus(const struct stat& st)
{
    return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), Nanoseconds(st.st_mtim),
                     Nanoseconds(st.st_ctim)};
}

}  // namespace

FileStamp FileStamp::OfDescriptor(int fd)
{
    struct stat st;
    // A negative descriptor or a failed call gives the default stamp, whose size of -1 makes it
    // unknown.
    return fd >= 0 && ::fstat(fd, &st) == 0 ? FromStatus(st) : FileStamp{};
}

FileStamp FileStamp::OfPath(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? FromStatus(st) : FileStamp{};
}

// A file last changed at 10 s is settled only by a clock reading after 12 s.
bool FileStamp::SettledBy(int64_t clockNs) const { return Known() && changedNs + kCoarsestFileTimeStepNs < clockNs; }

int64_t FileStamp::ClockNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}
