/*
 * Tests CSafeStdioFile, a wrapper around stdio-style file access. The opener and the sleeper are
 * scripted, so the tests can count open attempts and recorded waits without real delays. Failures
 * that give up are logged to "FileErrors.txt" in the current folder, and the fixture moves into a
 * temporary folder so each test reads only its own log. Later tests cover the rest of the wrapper:
 * the case-insensitive lookup, refusing anything but a regular file, text-mode line ends, mixed
 * reads and writes on one handle, and whole-file reads.
 */
#include "datastore/records/SafeStdioFile.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/FifoWatch.h"
#include "support/TempDir.h"

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs the test inside a temporary current folder, where "FileErrors.txt" goes, with the
// opener and sleeper scripted and the zone fixed.
class SafeStdioFileTest : public ::testing::Test {
protected:
    // The order matters: the old folder is saved before the chdir so TearDown can return to it.
    // The sleeper is replaced, so a case that retries 60 times records its 60 waits instead of
    // sleeping through them.
    void SetUp() override
    {
        char cwd[PATH_MAX];
        // getcwd returns null on failure, so the assert stops the setup before a garbage folder
        // could be restored later.
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        previousDir_ = cwd;
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (tz) previousTz_ = tz;
        ::setenv("TZ", "EST5", 1);
        ::tzset();
        CSafeStdioFile::SetSleeper([this](int ms) { sleeps.push_back(ms); });
    }
    void TearDown() override
    {
        // Resetting the opener and sleeper to null matters: RealOpenFailuresTakeTheirCauses
        // installs no opener and relies on this reset to reach the real file system.
        CSafeStdioFile::SetOpener(nullptr);
        CSafeStdioFile::SetSleeper(nullptr);
        // TZ is restored exactly as it was, including unsetting it when it was absent, so later
        // tests see the host's zone again.
        if (hadTz_) ::setenv("TZ", previousTz_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
        ASSERT_EQ(::chdir(previousDir_.c_str()), 0);
    }
    // Every open attempt fails with `cause`.
    void FailEveryAttemptWith(int cause)
    {
        // The fd is set to -1 on every attempt, so no attempt can look like a success; `attempts`
        // counts the calls the wrapper made.
        CSafeStdioFile::SetOpener([this, cause](const std::string&, unsigned, int& fd) {
            ++attempts;
            fd = -1;
            return cause;
        });
    }
    std::string ErrorLog() const { return AsText(dir.ReadBytes("FileErrors.txt")); }

    TempDir dir;
    int attempts = 0;
    std::vector<int> sleeps;

private:
    std::string previousDir_;
    std::string previousTz_;
    bool hadTz_ = false;
};

// Builds the exact log line the wrapper is expected to write: a day/month/year time in local time,
// the program's own path, the file path, the tries and the cause, ending in CR LF.
std::string ExpectedLogLine(std::time_t when, const std::string& path, int tries, int cause)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char exe[PATH_MAX] = {};
    // readlink does not NUL-terminate, so one byte is held back and the terminator is written by
    // hand; on failure exe stays empty.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) exe[n] = 0;
    char line[PATH_MAX * 2];
    std::snprintf(line, sizeof line, "%02d/%02d/%04d %02d:%02d:%02d %s: %s (tries:%d cause:%d)\r\n", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, exe, path.c_str(),
                  tries, cause);
    return line;
}

// Binds a local socket at the path; the descriptor, which the caller closes, or -1.
int BindSocketAt(const std::string& path)
{
    // SOCK_CLOEXEC keeps the descriptor from leaking into any child the code under test might
    // start.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for a terminating NUL, hence the >= test; the zeroed address supplies
    // that NUL after the copy.
    if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
    path.copy(address.sun_path, path.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

TEST_F(SafeStdioFileTest, RetriesByCause)
{
    struct Case {
        int cause;
        int attempts;
        bool logged;
    };
    // Each row holds one cause's policy: not-found gives up at once and is not logged, bad path
    // and none get 6 tries, transient causes get 60, and access, invalid-file, disk-full and
    // end-of-file fail after one logged try.
    const Case cases[] = {
        {causeFileNotFound, 1, false},   {causeBadPath, 6, true},          {causeNone, 6, true},
        {causeSharingViolation, 60, true}, {causeAccessDenied, 1, true},  {causeGeneric, 60, true},
        {causeTooManyOpenFiles, 60, true}, {causeHardIO, 60, true},        {causeLockViolation, 60, true},
        {causeInvalidFile, 1, true},     {causeDiskFull, 1, true},         {causeEndOfFile, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        attempts = 0;
        sleeps.clear();
        std::filesystem::remove(dir / "FileErrors.txt");
        FailEveryAttemptWith(c.cause);
        CSafeStdioFile file;
        EXPECT_FALSE(file.OpenWithRetry("busy.dat", modeRead | shareDenyNone | typeBinary));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(attempts, c.attempts);
        // Every failed attempt that is retried is followed by its wait, the last one too.
        int waits = c.attempts > 1 ? c.attempts : 0;
        EXPECT_EQ(sleeps, std::vector<int>(size_t(waits), 500));
        std::string log = ErrorLog();
        if (c.logged) {
            std::string tail = "busy.dat (tries:" + std::to_string(c.attempts) + " cause:" + std::to_string(c.cause) + ")\r\n";
            ASSERT_GE(log.size(), tail.size());
            EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
            // The log is removed before each case, so a single newline proves that one failure
            // writes exactly one line.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// A file without permission or on a read-only mount fails at once: no half-minute of waits
// on the window's thread. Errors that can clear keep their retries.
TEST_F(SafeStdioFileTest, PermissionAndReadOnlyErrorsFailAtOnce)
{
    struct Case {
        int error;
        int attempts;
    } cases[] = {{EACCES, 1}, {EPERM, 1}, {EROFS, 1}, {EBUSY, 60}, {EIO, 60}, {EAGAIN, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        attempts = 0;
        sleeps.clear();
        std::filesystem::remove(dir / "FileErrors.txt");
        // The opener goes through FileErrorCauseFromErrno, so this covers the whole chain from
        // errno to retry count. For example, EACCES maps to 5 (access denied) and gets one try,
        // while EBUSY maps to 11 and gets 60.
        CSafeStdioFile::SetOpener([this, &c](const std::string&, unsigned, int& fd) {
            ++attempts;
            fd = -1;
            return FileErrorCauseFromErrno(c.error);
        });
        CSafeStdioFile file;
        // Plain Open is expected to follow the same retry policy as OpenWithRetry.
        EXPECT_FALSE(file.Open("A0001001.01D", modeRead | shareDenyNone | typeBinary));
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(sleeps.size(), size_t(c.attempts > 1 ? c.attempts : 0));
        EXPECT_NE(ErrorLog().find("A0001001.01D (tries:" + std::to_string(c.attempts)), std::string::npos) << ErrorLog();
    }
}

TEST_F(SafeStdioFileTest, LogLineCarriesLocalTimeAndProgramPathAndAppends)
{
    FailEveryAttemptWith(causeSharingViolation);
    CSafeStdioFile file;
    std::time_t before = std::time(nullptr);
    EXPECT_FALSE(file.Open("locked.dat", modeRead | typeBinary));
    std::time_t after = std::time(nullptr);
    std::string first = ErrorLog();
    // The clock may cross a second boundary during the open, so either timestamp is accepted. The
    // literal 11 must match the value of the scripted causeSharingViolation.
    EXPECT_TRUE(first == ExpectedLogLine(before, "locked.dat", 60, 11) || first == ExpectedLogLine(after, "locked.dat", 60, 11))
        << first;

    // A second failure must be appended after the first line, not overwrite it; its cause 3 is the
    // bad-path value from the mapping table.
    FailEveryAttemptWith(causeBadPath);
    EXPECT_FALSE(file.Open("bad/path.dat", modeRead | typeBinary));
    std::string both = ErrorLog();
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_NE(both.find("bad/path.dat (tries:6 cause:3)\r\n", first.size()), std::string::npos);
}

TEST_F(SafeStdioFileTest, OpensOnceTheCausePasses)
{
    dir.WriteBytes("held.dat", {7});
    CSafeStdioFile::SetOpener([this](const std::string& path, unsigned flags, int& fd) {
        // The first two attempts fail, and the third opens the file for real and reports success.
        // So two waits come before the open succeeds, and a success is never logged.
        if (++attempts < 3) return int(causeSharingViolation);
        fd = ::open(path.c_str(), O_RDONLY);
        return int(causeNone);
    });
    CSafeStdioFile file;
    ASSERT_TRUE(file.Open("held.dat", modeRead | typeBinary));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(sleeps.size(), 2u);
    uint8_t byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SafeStdioFileTest, RealOpenFailuresTakeTheirCauses)
{
    CSafeStdioFile file;
    // With the real opener, a missing file maps to not-found: there is no wait, and no log file is
    // created at all.
    EXPECT_FALSE(file.Open("missing.dat", modeRead | typeBinary));
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "FileErrors.txt"));

    dir.WriteBytes("plain.dat", {1});
    // A path through a regular file fails with ENOTDIR, which maps to cause 3 and six tries.
    EXPECT_FALSE(file.Open("plain.dat/inner.dat", modeRead | typeBinary));
    EXPECT_EQ(sleeps.size(), 6u);
    std::string log = ErrorLog();
    EXPECT_NE(log.find(" plain.dat/inner.dat (tries:6 cause:3)\r\n"), std::string::npos) << log;
}

TEST(FileErrorCauseTest, MapsErrnoToCause)
{
    struct Case {
        int error;
        int cause;
    };
    const Case cases[] = {
        {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EINVAL, 3}, {ELOOP, 3},   {EACCES, 5},
        {EPERM, 5},   {EROFS, 5},   {EISDIR, 5},       {EMFILE, 4}, {ENFILE, 4},  {EIO, 10},
        {ETXTBSY, 11}, {EBUSY, 11}, {EAGAIN, 12},      {ENOLCK, 12}, {ENOSPC, 13}, {EDQUOT, 13},
        {EEXIST, 1},  {ENOMEM, 1},
    };
    // The cases pin the numeric cause values that other tests compare with literals, such as 3, 6
    // and 11.
    for (const Case& c : cases) EXPECT_EQ(FileErrorCauseFromErrno(c.error), c.cause) << c.error;
}

// Only a regular file opens. A FIFO would hold the open or the reads for good, a device reads
// as empty or without end and a folder fails only later: each is refused at once in every
// mode, without a retry, and the log tells the cause that stands for "not a regular file".
TEST_F(SafeStdioFileTest, AnythingButARegularFileIsRefusedAtOnceInEveryMode)
{
    ASSERT_TRUE(MakeFifo(dir / "fifo"));
    std::filesystem::create_symlink("/dev/null", dir / "null");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_directory(dir / "folder");
    // The socket stays bound until the loops end, so it exists as a socket entry for every mode
    // tried.
    const int socket = BindSocketAt(dir / "socket");
    ASSERT_GE(socket, 0);
    const unsigned modes[] = {modeRead, modeWrite, modeReadWrite, modeCreate | modeWrite,
                              modeCreate | modeReadWrite | modeNoTruncate};
    // The watch starts before any open, so a blocking open on the FIFO in any mode would be seen.
    FifoWatch watch({dir / "fifo"});
    for (const char* name : {"fifo", "null", "zero", "folder", "socket"}) {
        for (const unsigned mode : modes) {
            SCOPED_TRACE(testing::Message() << name << ", mode " << mode);
            std::filesystem::remove(dir / "FileErrors.txt");
            sleeps.clear();
            CSafeStdioFile file;
            EXPECT_FALSE(file.Open(dir / name, mode | shareDenyNone | typeBinary));
            EXPECT_FALSE(file.IsOpen());
            EXPECT_EQ(file.LastOpenCause(), causeInvalidFile);
            EXPECT_TRUE(sleeps.empty());
            // The tail starts with "/" because the full path is passed in; 6 is how the log writes
            // causeInvalidFile.
            const std::string tail = "/" + std::string(name) + " (tries:1 cause:6)\r\n";
            const std::string log = ErrorLog();
            EXPECT_TRUE(log.size() > tail.size() && log.substr(log.size() - tail.size()) == tail) << log;
        }
    }
    ::close(socket);
    EXPECT_FALSE(watch.WaitedOn()) << "an open waited on the FIFO";
    EXPECT_EQ(std::filesystem::status(dir / "fifo").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(dir / "folder").type(), std::filesystem::file_type::directory);
}

// The error log itself may be a FIFO: the failure it would tell is let go unlogged.
TEST_F(SafeStdioFileTest, AFifoInPlaceOfTheErrorLogIsLeftAlone)
{
    // The log itself is a FIFO with no reader; access denied fails after one try, so only the log
    // write could block here.
    ASSERT_TRUE(MakeFifo(dir / "FileErrors.txt"));
    FifoWatch watch({dir / "FileErrors.txt"});
    FailEveryAttemptWith(causeAccessDenied);
    CSafeStdioFile file;
    EXPECT_FALSE(file.Open("held.dat", modeRead | typeBinary));
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(watch.WaitedOn()) << "the log line waited for a reader of the FIFO";
    EXPECT_EQ(std::filesystem::status(dir / "FileErrors.txt").type(), std::filesystem::file_type::fifo);
}

TEST_F(SafeStdioFileTest, OpensWithoutRegardToCaseAndCreatesOverAnExistingSpelling)
{
    dir.WriteBytes("DATA.BIN", {1, 2, 3});
    CSafeStdioFile file;
    // The lookup ignores letter case, and GetFilePath reports the spelling actually on disk, not
    // the one asked for.
    ASSERT_TRUE(file.Open(dir / "data.bin", modeRead | typeBinary));
    EXPECT_EQ(file.GetFilePath(), dir / "DATA.BIN");
    EXPECT_EQ(file.GetLength(), 3);
    file.Close();

    // Creating with a third spelling truncates and reuses the existing file, so no second file
    // with a different case appears.
    ASSERT_TRUE(file.Open(dir / "Data.Bin", modeCreate | modeWrite | typeBinary));
    EXPECT_TRUE(file.Write("xy", 2));
    file.Close();
    EXPECT_EQ(dir.ReadBytes("DATA.BIN"), (std::vector<uint8_t>{'x', 'y'}));
    EXPECT_FALSE(std::filesystem::exists(dir / "Data.Bin"));
}

TEST_F(SafeStdioFileTest, WriteStringGivesOneLineEnd)
{
    struct Case {
        unsigned type;
        const char* text;
        const char* bytes;
    };
    // In text mode a lone "\n" becomes "\r\n" and an existing "\r\n" is kept as is; in binary mode
    // the expected output drops the CR from "\r\n".
    const Case cases[] = {
        {typeText, "A\r\n", "A\r\n"}, {typeText, "A\n", "A\r\n"}, {typeText, "A", "A"},
        {typeText, "\r\n", "\r\n"},   {typeText, "", ""},         {typeText, "\n", "\r\n"},
        {typeBinary, "A\r\n", "A\n"}, {typeBinary, "A\n", "A\n"}, {typeBinary, "A", "A"},
    };
    for (const Case& c : cases) {
        CSafeStdioFile file;
        ASSERT_TRUE(file.Open(dir / "out.txt", modeCreate | modeWrite | c.type));
        EXPECT_TRUE(file.WriteString(c.text));
        file.Close();
        EXPECT_EQ(AsText(dir.ReadBytes("out.txt")), c.bytes) << c.type << " " << c.text;
    }
}

TEST_F(SafeStdioFileTest, TextReadsDropTheCarriageReturnBeforeLineFeed)
{
    // The input holds 20 bytes. Only the three CRs that come right before an LF are dropped; the
    // lone CR in "a\rb" survives.
    const std::string bytes = "one\r\ntwo\na\rb\r\n\r\nlast";
    dir.WriteBytes("in.txt", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    CSafeStdioFile file;
    ASSERT_TRUE(file.Open(dir / "in.txt", modeRead | typeText));
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadString(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "a\rb", "", "last"}));

    file.Seek(0, SEEK_SET);
    char buffer[64] = {};
    size_t n = file.Read(buffer, sizeof buffer);
    // A raw Read in text mode drops the same CRs, so 17 bytes come back.
    EXPECT_EQ(std::string(buffer, n), "one\ntwo\na\rb\n\nlast");
}

TEST_F(SafeStdioFileTest, ReadsAndWritesInTurnOnOneUpdateFile)
{
    dir.WriteBytes("rw.bin", {1, 2, 3, 4, 5});
    CSafeStdioFile file;
    ASSERT_TRUE(file.Open(dir / "rw.bin", modeReadWrite | typeBinary));
    uint8_t two[2];
    ASSERT_EQ(file.Read(two, 2), 2u);
    // The write follows a read directly and lands at position 2, which overwrites bytes 3 and 4
    // with 9s.
    EXPECT_TRUE(file.Write("\x09\x09", 2));
    uint8_t last = 0;
    // The next read continues at position 4 and gets the 5, so the position is shared across the
    // switch from writing to reading.
    EXPECT_EQ(file.Read(&last, 1), 1u);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(file.Seek(0, SEEK_END), 5);
    // A write at the end extends the file: the position becomes 6 and the length 6.
    EXPECT_TRUE(file.Write("\x06", 1));
    EXPECT_EQ(file.GetPosition(), 6);
    EXPECT_EQ(file.GetLength(), 6);
    file.Close();
    EXPECT_EQ(dir.ReadBytes("rw.bin"), (std::vector<uint8_t>{1, 2, 9, 9, 5, 6}));
}

// A file read whole comes out the same whatever room the buffer brought, at the sizes around
// the first read's room and its bounds; one longer than asked for gives its length only.
TEST_F(SafeStdioFileTest, ReadsAFileWholeWhateverRoomTheBufferBrings)
{
    constexpr int64_t kUnbounded = INT64_MAX;
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(70001),
                        (size_t(1) << 20) + 3}) {
        std::vector<uint8_t> content(size);
        for (size_t i = 0; i < size; ++i) content[i] = uint8_t(i * 7 + 3);
        dir.WriteBytes("whole.bin", content);
        // Capacities below, at and above the file size check that the buffer is resized to fit,
        // whatever room it had and whatever its 0xEE fill.
        for (size_t capacity : {size_t(0), size, size + 1, size_t(100000), size_t(2) << 20}) {
            for (int64_t most : {kUnbounded, int64_t(size), int64_t(4096), int64_t(0)}) {
                SCOPED_TRACE(testing::Message() << size << " bytes, room " << capacity << ", at most " << most);
                CSafeStdioFile file;
                ASSERT_TRUE(file.Open(dir / "whole.bin", modeRead | typeBinary));
                std::vector<uint8_t> bytes(capacity, 0xEE);
                // The return value is always the file's full size, even when `most` is smaller;
                // the content is compared only when the whole file was allowed.
                EXPECT_EQ(file.ReadAllUpTo(bytes, most), int64_t(size));
                if (int64_t(size) <= most) {
                    EXPECT_EQ(bytes, content);
                }
            }
        }
        CSafeStdioFile file;
        ASSERT_TRUE(file.Open(dir / "whole.bin", modeRead | typeBinary));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(file.ReadAll(bytes));
        EXPECT_EQ(bytes, content);
        uint8_t first = 0;
        // ReadAll leaves the position at the start, so the following Read gets the first byte, or
        // nothing for an empty file.
        EXPECT_EQ(file.Read(&first, 1), size > 0 ? 1u : 0u) << "the position stays at the start";
        if (size > 0) {
            EXPECT_EQ(first, content[0]);
        }
    }
    CSafeStdioFile closed;
    std::vector<uint8_t> bytes;
    // A handle that was never opened reports -1 and false rather than an empty read.
    EXPECT_EQ(closed.ReadAllUpTo(bytes, kUnbounded), -1);
    EXPECT_FALSE(closed.ReadAll(bytes));
}
