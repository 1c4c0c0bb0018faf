// What a load is told about a channel it passed over: hand-made headers and data files, each
// damaged in one way.
#include "datastore/loading/ChannelFileDiagnosis.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "datastore/records/SafeStdioFile.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// 2019-06-01 00:00 in the B/0 stamp: seconds, minutes, hours, day, month, year.
const std::vector<uint8_t> kStartStamp = {0, 0, 0, 1, 6, 19};

// A header of 15-minute 16-bit samples counting `count` readings; the interval as given.
RecordBytes Header(int32_t count, std::vector<uint8_t> interval = {0, 15, 0})
{
    // Records go in this order: interval, start stamp, a record carrying 4, then the count as four
    // bytes, least significant first, with only the low two taken from `count`. Every count used
    // below is under 65536.
    return RecordBytes()
        .Record('A', 31, interval)
        .Record('B', 0, kStartStamp)
        .Record('A', 64, {4})
        .Record('A', 0, {uint8_t(count), uint8_t(count >> 8), 0, 0});
}

// `count` 16-bit samples in one data record.
std::vector<uint8_t> Data(int count) { return RecordBytes().Record(0x22, 4, std::vector<uint8_t>(size_t(2 * count), 7)).Bytes(); }

// Takes the bytes by value and shortens the copy with resize, so the caller's vector stays whole.
// The tests pass only sizes below the length, giving a file that ends partway through a record.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

}  // namespace

// Each row writes a header and a data file into a fresh directory and diagnoses from the header
// path. It then checks either that nothing is named or that exactly one file is named, with its
// damage and both numbers.
TEST(ChannelFileDiagnosis, NamesTheFileAndHowItIsDamaged)
{
    const std::vector<uint8_t> header = Header(96).Bytes();
    const std::vector<uint8_t> data = Data(96);  // 35 + 4 + 192 = 231 bytes
    // Rows with letter '\0' are checked only for an empty result. The last of them shows that a
    // data file holding more samples than the header counts is not reported.
    struct Case {
        const char* name;
        std::vector<uint8_t> header, data;
        char letter;  // of the file named, '\0' for none
        FileDamage damage;
        // For cutShort these are byte lengths, the size on disk against the full size (30 of the
        // whole header, 115 of 231). For fewerSamples they are sample counts, 48 present against
        // 96 counted.
        int64_t found, expected;
    } cases[] = {
        {"sound", header, data, '\0', FileDamage::cannotOpen, 0, 0},
        {"header cut to 30 bytes", Cut(header, 30), data, 'H', FileDamage::cutShort, 30, int64_t(header.size())},
        {"interval 0", Header(96, {0, 0, 0}).Bytes(), data, 'H', FileDamage::noInterval, 0, 0},
        {"no interval record", RecordBytes().Record('B', 0, kStartStamp).Bytes(), data, 'H', FileDamage::noInterval, 0, 0},
        {"no start", RecordBytes().Record('A', 31, {0, 15, 0}).Bytes(), data, 'H', FileDamage::noStart, 0, 0},
        {"data cut in half", header, Cut(data, 115), 'D', FileDamage::cutShort, 115, 231},
        {"data sound but short of samples", header, Data(48), 'D', FileDamage::fewerSamples, 48, 96},
        {"more samples than counted: a logger still writing", Header(48).Bytes(), data, '\0', FileDamage::cannotOpen, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.WriteBytes("M0001001.01H", c.header);
        dir.WriteBytes("M0001001.01D", c.data);
        // Only the header path is passed; the data file named in the results has the same stem
        // ending in D.
        const std::vector<DamagedFile> found = DiagnoseChannelFiles(dir / "M0001001.01H");
        if (c.letter == '\0') {
            EXPECT_TRUE(found.empty());
            continue;
        }
        // ASSERT guards the found[0] reads below; a mismatch ends the whole test, not just this
        // row.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, dir / (std::string("M0001001.01") + c.letter));
        EXPECT_EQ(found[0].damage, c.damage);
        EXPECT_EQ(found[0].found, c.found);
        EXPECT_EQ(found[0].expected, c.expected);
    }
}

// The opener hook refuses the data file with EACCES, and the sleeper hook fails the test if a wait
// is made before a retry.
TEST(ChannelFileDiagnosis, AnUnreadableDataFileIsNamedAtOnce)
{
    TempDir dir;
    dir.WriteBytes("M0001001.01H", Header(96).Bytes());
    dir.WriteBytes("M0001001.01D", Data(96));
    int attempts = 0;
    CSafeStdioFile::SetSleeper([](int) { FAIL() << "no wait for a file without permission"; });
    // Paths not ending in D are really opened so the header can still be read. The D file counts
    // each try and always reports EACCES with no descriptor.
    CSafeStdioFile::SetOpener([&attempts](const std::string& path, unsigned, int& fd) {
        if (path.back() != 'D') {
            fd = ::open(path.c_str(), O_RDONLY);
            return fd >= 0 ? int(causeNone) : FileErrorCauseFromErrno(errno);
        }
        ++attempts;
        fd = -1;
        return FileErrorCauseFromErrno(EACCES);
    });
    const std::vector<DamagedFile> found = DiagnoseChannelFiles(dir / "M0001001.01H");
    // Both hooks are reset before any ASSERT, since a failed ASSERT returns at once and would
    // leave them installed for later tests.
    CSafeStdioFile::SetOpener(nullptr);
    CSafeStdioFile::SetSleeper(nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (DamagedFile{dir / "M0001001.01D", FileDamage::accessDenied}));
    // One attempt: the denial is reported at the first refusal, with no second open.
    EXPECT_EQ(attempts, 1);
}

// The status and annotation files a load reads beside the data: each named when it is there
// and damaged, the annotation file only when the load reads it.
TEST(ChannelFileDiagnosis, NamesADamagedStatusOrAnnotationFile)
{
    // A single 0x22 record. wrongSum flips one bit at byte 36, so the file keeps its length, and
    // its row expects sumDiffers rather than cutShort.
    const std::vector<uint8_t> status = RecordBytes().Record(0x22, 4, {2, 0, 0, 0}).Bytes();
    std::vector<uint8_t> wrongSum = status;
    wrongSum[36] ^= 0x01;
    const std::vector<uint8_t> texts = RecordBytes().Record('G', 35, {1}).Bytes();
    struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> status, annotation;  // none: no such file
        // When false the T file is not examined, so the 50 bytes of 'x' go unreported in the
        // "annotation not read" row.
        bool readsAnnotation;
        std::vector<std::pair<char, FileDamage>> named;
    } cases[] = {
        {"sound", status, texts, true, {}},
        {"neither there", std::nullopt, std::nullopt, true, {}},
        {"status sum wrong", wrongSum, texts, true, {{'S', FileDamage::sumDiffers}}},
        {"status cut short", Cut(status, 38), std::nullopt, false, {{'S', FileDamage::cutShort}}},
        {"annotation not a record file", status, std::vector<uint8_t>(50, 'x'), true, {{'T', FileDamage::notRecordFile}}},
        {"annotation not read", status, std::vector<uint8_t>(50, 'x'), false, {}},
        {"both", Cut(status, 20), Cut(texts, 38), true, {{'S', FileDamage::cutShort}, {'T', FileDamage::cutShort}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.status) dir.WriteBytes("A0001001.01S", *c.status);
        if (c.annotation) dir.WriteBytes("A0001001.01T", *c.annotation);
        // No header file is written: Resolve works from the header name, and the S and T paths in
        // the results share its stem.
        const std::vector<DamagedFile> found =
            DiagnoseCompanionFiles(ChannelFiles::Resolve(dir / "A0001001.01H"), c.readsAnnotation);
        // Absent files add nothing, as the "neither there" row shows. Where both files are
        // damaged, S comes before T.
        ASSERT_EQ(found.size(), c.named.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].path, dir / (std::string("A0001001.01") + c.named[i].first));
            EXPECT_EQ(found[i].damage, c.named[i].second);
        }
    }
}
