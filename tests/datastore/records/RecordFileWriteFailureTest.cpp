// Every writer of record files on a disk with no room left, and over a damaged old file: the
// failure is reported, and the file keeps its old bytes, with no temporary left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "support/RecordBytes.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Samples16(int first, int count)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(first + i));
        bytes.push_back(uint8_t((first + i) >> 8));
    }
    return bytes;
}

int VerifyFile(const std::string& path)
{
    CSafeStdioFile file;
    if (!file.Open(path, modeRead | typeBinary)) return -1;
    return CRecordFile::Verify(file);
}

// A header and a data piece of channel 1 of site file U0001, as a logger would leave them;
// the data piece holds ten samples, 100 to 109.
const Bytes kHeader = RecordBytes().Record('A', 31, {0, 15, 0}).Record('B', 0, {0, 0, 6, 13, 12, 26}).Bytes();
const Bytes kData = RecordBytes().Record(0x22, 4, Samples16(100, 10)).Bytes();

struct WriterCase {
    const char* name;
    // Runs the writer on the folder; true when it reported success.
    std::function<bool(const std::string& folder)> write;
};

std::vector<WriterCase> Writers()
{
    // A record too large for the page the file has: the old code wrote part of it in place.
    static const std::vector<uint8_t> big(6000, 0x5A);
    static const std::vector<int16_t> samples(40000, 7);
    return {
        {"WriteRecord",
         [](const std::string& folder) {
             return CRecordFile().WriteRecord(folder + "/U0001001.01H", 'E', 8, big.data(), 1, int(big.size()), true);
         }},
        {"WriteRecordSet",
         [](const std::string& folder) {
             uint8_t interval[3] = {0, 30, 0};
             RecordSetEntry second{'E', 8, const_cast<uint8_t*>(big.data()), 1, int(big.size())};
             RecordSetEntry first{'A', 31, interval, 1, 3, 0, &second};
             return CRecordFile().WriteRecordSet(folder + "/U0001001.01H", &first, true);
         }},
        {"AppendChannel",
         [](const std::string& folder) {
             return CRecordFile().AppendChannel(folder, 'U', 'D', 1, 1, 4, samples.data(), 2, int(samples.size())) ==
                    int(samples.size());
         }},
        {"WriteChannelWindow",
         [](const std::string& folder) {
             return CRecordFile().WriteChannelWindow(folder, 'U', 'D', 1, 1, 4, 2, samples.data(), 2, 5) == 5;
         }},
        {"WriteLoggerHeader",
         [](const std::string& folder) {
             LoggerHeaderContent content;
             content.comment = std::string(40, 'c');
             content.intervalSeconds = 900;
             content.missingPeriod = MissingPeriodRecord{LoggerTimeStamp{0, 0, 6, 13, 12, 26}, 4};
             return WriteLoggerHeader(folder + "/U0001001.01H", content);
         }},
    };
}

TEST(RecordFileWriteFailureTest, AFullDiskIsReportedAndLeavesTheOldFilesReadable)
{
    for (const WriterCase& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        SmallDisk disk;
        if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
        disk.WriteBytes("U0001001.01H", kHeader);
        disk.WriteBytes("U0001001.01D", kData);
        disk.Fill();

        EXPECT_FALSE(writer.write(disk.path()));
        EXPECT_EQ(disk.ReadBytes("U0001001.01H"), kHeader);
        EXPECT_EQ(disk.ReadBytes("U0001001.01D"), kData);
        EXPECT_EQ(VerifyFile(disk / "U0001001.01H"), 0);
        EXPECT_EQ(VerifyFile(disk / "U0001001.01D"), 0);
        Bytes data;
        EXPECT_EQ(CRecordFile().ReadChannelAll(disk / "U0001001.01D", 4, data), 1);
        EXPECT_EQ(data, Samples16(100, 10));
        EXPECT_EQ(disk.Names(), (std::vector<std::string>{"U0001001.01D", "U0001001.01H", "filler"}));
    }
}

TEST(RecordFileWriteFailureTest, WithRoomTheSameWritersSucceedOnTheSameDisk)
{
    for (const WriterCase& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        SmallDisk disk(1 << 20);
        if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
        disk.WriteBytes("U0001001.01H", kHeader);
        disk.WriteBytes("U0001001.01D", kData);
        EXPECT_TRUE(writer.write(disk.path()));
        EXPECT_EQ(VerifyFile(disk / "U0001001.01H"), 0);
        EXPECT_EQ(VerifyFile(disk / "U0001001.01D"), 0);
    }
}

// A writer that rewrites a file it finds damaged would seal the damage in under a sum that
// matches again: every writer leaves a damaged header or data piece byte for byte as it is.
TEST(RecordFileWriteFailureTest, ADamagedOldFileIsLeftAsItIs)
{
    struct Damage {
        const char* what;
        Bytes (*make)(Bytes sound);
    };
    const Damage damages[] = {
        {"a byte changed in the middle",
         [](Bytes b) {
             b[b.size() / 2] ^= 0x10;
             return b;
         }},
        {"cut short",
         [](Bytes b) {
             b.resize(b.size() - 3);
             return b;
         }},
        {"longer than recorded",
         [](Bytes b) {
             b.insert(b.end(), {0x22, 4, 6, 0, 1, 0});
             return b;
         }},
    };
    for (const Damage& damage : damages) {
        for (const WriterCase& writer : Writers()) {
            SCOPED_TRACE(std::string(writer.name) + ", " + damage.what);
            TempDir dir;
            const Bytes header = damage.make(kHeader), data = damage.make(kData);
            dir.WriteBytes("U0001001.01H", header);
            dir.WriteBytes("U0001001.01D", data);
            EXPECT_FALSE(writer.write(dir.path()));
            EXPECT_EQ(dir.ReadBytes("U0001001.01H"), header);
            EXPECT_EQ(dir.ReadBytes("U0001001.01D"), data);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
        }
    }
}

TEST(RecordFileWriteFailureTest, ARecordWriteOverADamagedFileTellsWhy)
{
    TempDir dir;
    Bytes damaged = kHeader;
    damaged[20] ^= 1;
    dir.WriteBytes("U0001001.01H", damaged);
    uint8_t interval[3] = {0, 30, 0};
    errno = 0;
    EXPECT_FALSE(CRecordFile().WriteRecord(dir / "U0001001.01H", 'A', 31, interval, 1, 3, true));
    EXPECT_EQ(errno, EBADMSG);
}

// A multi-piece append whose second piece does not fit: the first piece is whole and new,
// the count tells how much was written, and no half piece is left.
TEST(RecordFileWriteFailureTest, AnAppendThatRunsOutOfRoomInItsNextPieceKeepsWhatItWroteWhole)
{
    SmallDisk disk(96 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    disk.WriteBytes("U0001001.01D", kData);
    disk.Fill(66 * 1024);
    const std::vector<int16_t> samples(40000, 7);
    const int written = CRecordFile().AppendChannel(disk.path(), 'U', 'D', 1, 1, 4, samples.data(), 2, 40000);
    EXPECT_EQ(written, 32000 - 10);
    EXPECT_EQ(VerifyFile(disk / "U0001001.01D"), 0);
    Bytes data;
    EXPECT_EQ(CRecordFile().ReadChannelAll(disk / "U0001001.01D", 4, data), 1);
    EXPECT_EQ(data.size(), size_t(64000));
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{"U0001001.01D", "filler"}));
}

}  // namespace
