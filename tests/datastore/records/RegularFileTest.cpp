#include "datastore/records/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/FifoWatch.h"
#include "support/TempDir.h"

namespace {

// A regular file opens for reads and writes that wait as usual; anything else at the name is
// refused without waiting, as a replacing write refuses it, and only a failed open of nothing
// at all counts as no refusal.
TEST(OpenRegularFileTest, ARegularFileOpensInBlockingModeAndAnythingElseIsRefused)
{
    TempDir dir;
    dir.WriteBytes("plain", {1, 2});
    ASSERT_TRUE(MakeFifo(dir / "fifo"));
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_directory(dir / "folder");

    const RegularFileOpen plain = OpenRegularFile(dir / "plain", O_RDWR);
    ASSERT_GE(plain.fd, 0);
    EXPECT_EQ(::fcntl(plain.fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(plain.fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(plain.fd);

    struct Case {
        const char* name;
        int flags;
        int error;
        bool notRegular;
    };
    const Case cases[] = {
        {"fifo", O_RDONLY, EPERM, true},          {"fifo", O_WRONLY, EPERM, true},
        {"fifo", O_RDWR | O_CREAT, EPERM, true},  {"zero", O_RDONLY, EPERM, true},
        {"folder", O_RDONLY, EISDIR, true},       {"folder", O_WRONLY, EISDIR, true},
        {"missing", O_RDONLY, ENOENT, false},     {"missing/inner", O_WRONLY | O_CREAT, ENOENT, false},
    };
    FifoWatch watch({dir / "fifo"});
    for (const Case& c : cases) {
        const RegularFileOpen opened = OpenRegularFile(dir / c.name, c.flags);
        EXPECT_EQ(opened.fd, -1) << c.name << " " << c.flags;
        EXPECT_EQ(opened.error, c.error) << c.name << " " << c.flags;
        EXPECT_EQ(opened.notRegular, c.notRegular) << c.name << " " << c.flags;
    }
    EXPECT_FALSE(watch.WaitedOn()) << "an open waited on the FIFO";
}

}  // namespace
