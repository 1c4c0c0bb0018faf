// The check that tells what is wrong with a record file, on files written out byte by byte.
#include "datastore/records/RecordFileCheck.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "datastore/records/SafeStdioFile.h"
#include "support/RecordBytes.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempDir.h"

namespace {

// Two records after the 35-byte head: 35 + 8 + 6 = 49 bytes.
std::vector<uint8_t> SoundFile() { return RecordBytes().Record('A', 31, {0, 15, 0, 0}).Record('B', 0, {1, 2}).Bytes(); }

}  // namespace

// Each case gives the fault found, the file's real size and the length its header records; a file
// that is not a record file reports a recorded length of 0.
TEST(RecordFileCheck, TellsWhichCheckFailsFirst)
{
    std::vector<uint8_t> cut = SoundFile();
    cut.resize(30);
    std::vector<uint8_t> longer = SoundFile();
    longer.push_back(0);
    std::vector<uint8_t> badSum = SoundFile();
    // Byte 40 lies inside the first record's payload, so only the byte sum disagrees.
    badSum[40] ^= 1;
    std::vector<uint8_t> noHeader = SoundFile();
    // Byte 4 is the header record's type, so the file no longer begins with a header record.
    noHeader[4] = 'A';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        RecordFileFault fault;
        int64_t size, recorded;
    } cases[] = {
        {"sound", SoundFile(), RecordFileFault::none, 49, 49},
        {"cut to 30 bytes", cut, RecordFileFault::cutShort, 30, 49},
        {"one byte more than recorded", longer, RecordFileFault::longerThanRecorded, 50, 49},
        {"a byte changed", badSum, RecordFileFault::sumDiffers, 49, 49},
        {"no header record", noHeader, RecordFileFault::notRecordFile, 49, 0},
        {"shorter than the length field", {1, 2, 3, 4, 0x81, 0, 8}, RecordFileFault::notRecordFile, 7, 0},
        {"empty", {}, RecordFileFault::notRecordFile, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no file from an earlier case is left behind.
        TempDir dir;
        dir.WriteBytes("A0001001.01D", c.bytes);
        const RecordFileCheck check = CheckRecordFile(dir / "A0001001.01D");
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.size, c.size);
        EXPECT_EQ(check.recordedSize, c.recorded);
    }
}

TEST(RecordFileCheck, AFileThatCannotBeOpenedGivesItsCauseAndNoLogLine)
{
    TempDir dir;
    // The current folder is the temporary one, so a log file written to it would be found by the
    // last check.
    ScopedCurrentFolder current(dir.path());
    dir.WriteBytes("A0001001.01D", SoundFile());
    for (int error : {EACCES, EPERM, EROFS}) {
        // Every open fails with the given errno; all three are expected to give the access-denied
        // cause.
        CSafeStdioFile::SetOpener([error](const std::string&, unsigned, int& fd) {
            fd = -1;
            return FileErrorCauseFromErrno(error);
        });
        const RecordFileCheck check = CheckRecordFile(dir / "A0001001.01D");
        EXPECT_EQ(check.fault, RecordFileFault::cannotOpen) << error;
        EXPECT_EQ(check.openCause, causeAccessDenied) << error;
    }
    // With the real opener back, a name that does not exist gives the not-found cause.
    CSafeStdioFile::SetOpener(nullptr);
    const RecordFileCheck missing = CheckRecordFile(dir / "A0001001.02D");
    EXPECT_EQ(missing.fault, RecordFileFault::cannotOpen);
    EXPECT_EQ(missing.openCause, causeFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir / "FileErrors.txt")) << "the caller logs what it makes of it";
}
