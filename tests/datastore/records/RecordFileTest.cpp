/*
 * Tests of CRecordFile and its companions on files built byte by byte. A record file starts with a
 * little-endian 32-bit sum of every byte after it, then a header record (type 0x81, tag 0, length
 * 31) whose payload begins with the 32-bit file length. Each further record is a type, a tag, a
 * 16-bit length that counts its own 4 head bytes, and the payload. Channel samples are type 0x22
 * records tagged with the channel code, spread over numbered piece files, with fill records (type
 * 0x22, tag 0xFF) standing for runs of unwritten samples. The helpers below build such files with
 * exact lengths and sums, so every expectation can be compared byte for byte.
 */
#include "datastore/records/RecordFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <thread>

#include "datastore/records/ChannelPieces.h"
#include "datastore/records/DatedRecordFile.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/records/SafeStdioFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// The 35 bytes of a fresh file: sum 0x06DC, header record {0x81, 0, 31}, length 35, text.
const Bytes kFreshFile = {0xDC, 0x06, 0x00, 0x00, 0x81, 0x00, 0x1F, 0x00, 0x23, 0x00, 0x00, 0x00, 'Q', 'U', 'I', 'B', 'E', 'L',
                          ' ', 'F', 'O', 'R', ' ', 'W', 'I', 'N', 'D', 'O', 'W', 'S', ' ', 'V', '1', '.', '0'};

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A record file of the given records, its length and byte sum filled in.
Bytes FileOf(const Bytes& records)
{
    // The length goes into bytes 8 to 11 before the sum is taken, because the sum covers those
    // bytes; the sum itself covers bytes 4 onward, little-endian at 0 to 3.
    Bytes bytes = kFreshFile + records;
    uint32_t length = uint32_t(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[8 + i] = uint8_t(length >> (8 * i));
    uint32_t sum = std::accumulate(bytes.begin() + 4, bytes.end(), uint32_t(0));
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(sum >> (8 * i));
    return bytes;
}

Bytes Record(uint8_t type, uint8_t tag, const Bytes& payload)
{
    // The record length counts the 4 head bytes, so a 3-byte payload gives a length of 7.
    uint16_t length = uint16_t(payload.size() + 4);
    return Bytes{type, tag, uint8_t(length), uint8_t(length >> 8)} + payload;
}

Bytes Fill(uint8_t code, uint32_t byteCount)
{
    // The payload is the channel code, a zero, then the 32-bit count of bytes the run stands for;
    // Fill(4, 6) stands for three 2-byte samples of channel 4.
    return Record(0x22, 0xFF, {code, 0, uint8_t(byteCount), uint8_t(byteCount >> 8), uint8_t(byteCount >> 16),
                               uint8_t(byteCount >> 24)});
}

// i16 samples first, first + 1, ... as little-endian bytes.
Bytes Samples16(int first, int count)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        uint16_t v = uint16_t(first + i);
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    }
    return bytes;
}

std::vector<int16_t> Values(int first, int count)
{
    std::vector<int16_t> values(static_cast<size_t>(count));
    // iota counts up from first in int16_t steps, matching what Samples16 encodes.
    std::iota(values.begin(), values.end(), int16_t(first));
    return values;
}

std::vector<int16_t> ReadAll(const std::string& path, int code)
{
    CRecordFile reader;
    Bytes data;
    reader.ReadChannelAll(path, code, data);
    std::vector<int16_t> values(data.size() / 2);
    // Pairs of bytes are read back as little-endian signed samples; an odd last byte is dropped.
    for (size_t i = 0; i < values.size(); ++i) values[i] = int16_t(data[2 * i] | (data[2 * i + 1] << 8));
    return values;
}

int VerifyFile(const std::string& path)
{
    CSafeStdioFile file;
    // -1 marks a file that cannot be opened, apart from Verify's own codes.
    if (!file.Open(path, modeRead | typeBinary)) return -1;
    return CRecordFile::Verify(file);
}

// The records of a file as (type, tag, payload length), from offset 35.
std::vector<std::tuple<int, int, int>> Layout(const Bytes& bytes)
{
    std::vector<std::tuple<int, int, int>> records;
    // The walk starts after the 35-byte head and stops when fewer than 4 bytes are left for a
    // record head.
    for (size_t at = 35; at + 4 <= bytes.size();) {
        int length = bytes[at + 2] | (bytes[at + 3] << 8);
        records.emplace_back(bytes[at], bytes[at + 1], length - 4);
        at += size_t(length);
    }
    return records;
}

class RecordFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The injected opener and sleeper are static, so they are reset here so that no later test
        // inherits them.
        CSafeStdioFile::SetOpener(nullptr);
        CSafeStdioFile::SetSleeper(nullptr);
    }
    TempDir dir;
    // A single object serves each test, so the methods are also checked when one object is called
    // several times.
    CRecordFile records;
};

}  // namespace

TEST_F(RecordFileTest, FreshFileIsTheThirtyFiveHeaderBytes)
{
    CSafeStdioFile file;
    // The header is written and left open, positioned at 35, ready for records to follow.
    ASSERT_TRUE(CRecordFile::WriteFileHeader(file, dir / "fresh.cfg"));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetPosition(), 35);
    EXPECT_EQ(CRecordFile::Verify(file), 0);
    file.Close();
    EXPECT_EQ(dir.ReadBytes("fresh.cfg"), kFreshFile);

    int64_t length = 0;
    ASSERT_TRUE(file.Open(dir / "fresh.cfg", modeRead | typeBinary));
    // ComputeSum returns the sum of bytes 4 onward and reports the file's size through length.
    EXPECT_EQ(CRecordFile::ComputeSum(file, length), 0x06DCu);
    EXPECT_EQ(length, 35);
}

TEST_F(RecordFileTest, WriteRecordCreatesAMissingFile)
{
    const uint8_t payload[] = {1, 2, 3};
    ASSERT_TRUE(records.WriteRecord(dir / "new.cfg", 'A', 7, payload, 1, 3, true));
    // Sum 0x06DC + 'A' (65) + 7 + 7 + 1 + 2 + 3 and the 7 added to the length byte: 0x0738.
    Bytes expected = {0x38, 0x07, 0x00, 0x00, 0x81, 0x00, 0x1F, 0x00, 0x2A, 0x00, 0x00, 0x00};
    expected = expected + Bytes(kFreshFile.begin() + 12, kFreshFile.end()) + Bytes{'A', 7, 7, 0, 1, 2, 3};
    EXPECT_EQ(dir.ReadBytes("new.cfg"), expected);
}

TEST_F(RecordFileTest, VerifyTellsTheFaultsApart)
{
    Bytes good = FileOf(Record('A', 1, {1, 2}));
    Bytes wrongLength = good;
    wrongLength[8] = 99;
    // Byte 8 rises from 41 to 99 and byte 0 rises by the same 58, so the sum still verifies and
    // only the length check fails.
    wrongLength[0] += 99 - good[8];  // sum still right
    Bytes notHeader = good;
    notHeader[4] = 0x80;
    notHeader[0] -= 1;
    Bytes badSum = good;
    badSum[20] ^= 1;
    struct Case {
        const char* name;
        Bytes bytes;
        int result;
    };
    // The codes show the order of the checks: a file too short for a sum gives 2, a wrong sum
    // gives 2, a sum that holds over a file that does not start with a header record gives 3 (even
    // four zero bytes, whose empty sum is 0), and a wrong length gives 1.
    const Case cases[] = {
        {"good", good, 0},           {"empty", {}, 2},          {"three bytes", {0, 0, 0}, 2},
        {"bad sum", badSum, 2},      {"not header", notHeader, 3}, {"wrong length", wrongLength, 1},
        {"four zero bytes", {0, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        dir.WriteBytes("v.dat", c.bytes);
        EXPECT_EQ(VerifyFile(dir / "v.dat"), c.result) << c.name;
    }
}

TEST_F(RecordFileTest, FinaliseWritesLengthAndSumAndKeepsThePosition)
{
    Bytes stale = kFreshFile + Record('A', 1, {5});
    dir.WriteBytes("f.dat", stale);
    CSafeStdioFile file;
    ASSERT_TRUE(file.Open(dir / "f.dat", modeReadWrite | typeBinary));
    // The position is moved away from the end to show that Finalise puts it back.
    file.Seek(20, SEEK_SET);
    CRecordFile::Finalise(file);
    EXPECT_EQ(file.GetPosition(), 20);
    file.Close();
    // The stale file kept the fresh file's length and sum; afterwards both agree with the added
    // record.
    EXPECT_EQ(dir.ReadBytes("f.dat"), FileOf(Record('A', 1, {5})));
}

TEST_F(RecordFileTest, ReplaceOverwritesInPlaceDeletesOtherSizesOrAppends)
{
    const std::string path = dir / "r.cfg";
    dir.WriteBytes("r.cfg", FileOf(Record('A', 1, {1, 1}) + Record('B', 0, {9}) + Record('A', 1, {2, 2, 2, 2})));

    const uint8_t four[] = {7, 7, 7, 7};
    // Replacing overwrites the same-size A/1 record in place and marks the 2-byte one with type
    // 0xFF.
    ASSERT_TRUE(records.WriteRecord(path, 'A', 1, four, 2, 2, true));
    EXPECT_EQ(dir.ReadBytes("r.cfg"), FileOf(Record(0xFF, 1, {1, 1}) + Record('B', 0, {9}) + Record('A', 1, {7, 7, 7, 7})));

    const uint8_t three[] = {3, 3, 3};
    // No A/1 record of 3 bytes exists, so the 4-byte one is marked 0xFF and the new record is
    // appended.
    ASSERT_TRUE(records.WriteRecord(path, 'A', 1, three, 1, 3, true));
    EXPECT_EQ(dir.ReadBytes("r.cfg"), FileOf(Record(0xFF, 1, {1, 1}) + Record('B', 0, {9}) + Record(0xFF, 1, {7, 7, 7, 7}) +
                                             Record('A', 1, {3, 3, 3})));

    // Without replace the record is appended even though a same-size one exists.
    ASSERT_TRUE(records.WriteRecord(path, 'A', 1, three, 1, 3, false));
    EXPECT_EQ(dir.ReadBytes("r.cfg"), FileOf(Record(0xFF, 1, {1, 1}) + Record('B', 0, {9}) + Record(0xFF, 1, {7, 7, 7, 7}) +
                                             Record('A', 1, {3, 3, 3}) + Record('A', 1, {3, 3, 3})));
}

TEST_F(RecordFileTest, WriteRecordSetWritesInListOrderWithOneFinalise)
{
    dir.WriteBytes("Set.Cfg", FileOf(Record('C', 1, {1})));
    uint8_t a[] = {0xAA, 0xAA}, c[] = {0xCC};
    RecordSetEntry second{'C', 1, c, 1, 1};
    RecordSetEntry first{'A', 2, a, 2, 1, 0, &second};
    // The file is reached through another spelling; the one-byte C/1 record is overwritten in
    // place, the A/2 record is appended, and no second file is made.
    ASSERT_TRUE(records.WriteRecordSet(dir / "SET.CFG", &first, true));
    EXPECT_EQ(dir.ReadBytes("Set.Cfg"), FileOf(Record('C', 1, {0xCC}) + Record('A', 2, {0xAA, 0xAA})));
    EXPECT_FALSE(fs::exists(dir / "SET.CFG"));
}

TEST_F(RecordFileTest, WritesThatCannotBeMadeLeaveTheFileAsItWas)
{
    const Bytes original = FileOf(Record('A', 1, {1}));
    dir.WriteBytes("held.cfg", original);
    std::vector<uint8_t> big(65532, 1);
    uint8_t one = 1;
    // Too large for the record length, or nothing at all.
    EXPECT_FALSE(records.WriteRecord(dir / "held.cfg", 'A', 2, big.data(), 1, 65532, false));
    EXPECT_FALSE(records.WriteRecord(dir / "held.cfg", 'A', 2, big.data(), 4, 16383, false));
    EXPECT_FALSE(records.WriteRecord(dir / "held.cfg", 'A', 2, &one, 1, 0, false));
    RecordSetEntry tooBig{'A', 3, big.data(), 1, 65532};
    RecordSetEntry fine{'A', 2, &one, 1, 1, 0, &tooBig};
    // The too-large entry makes the whole set fail, so the fine entry before it is not written
    // either.
    EXPECT_FALSE(records.WriteRecordSet(dir / "held.cfg", &fine, false));
    EXPECT_EQ(dir.ReadBytes("held.cfg"), original);

    // A file held by another program is neither recreated nor touched.
    ScriptedPrompts prompts;
    // The sleeper returns at once, so the test does not wait on any pause between open attempts.
    CSafeStdioFile::SetSleeper([](int) {});
    CSafeStdioFile::SetOpener([](const std::string&, unsigned, int& fd) {
        fd = -1;
        return int(causeSharingViolation);
    });
    EXPECT_FALSE(records.WriteRecord(dir / "held.cfg", 'A', 2, &one, 1, 1, false));
    EXPECT_FALSE(records.WriteRecordSet(dir / "held.cfg", &fine, true));
    CSafeStdioFile::SetOpener(nullptr);
    EXPECT_EQ(dir.ReadBytes("held.cfg"), original);

    // The largest payload the length can hold is taken.
    ASSERT_TRUE(records.WriteRecord(dir / "held.cfg", 'A', 2, big.data(), 1, 65531, false));
    // 65531 payload bytes plus 4 head bytes give a record of exactly 65535, the largest length.
    EXPECT_EQ(dir.ReadBytes("held.cfg").size(), original.size() + 65535);
    EXPECT_EQ(VerifyFile(dir / "held.cfg"), 0);
}

TEST_F(RecordFileTest, AFileWhoseFirstRecordIsShorterThanTheHeaderRecordIsNotWritten)
{
    const uint8_t payload[] = {1, 2, 3};
    RecordSetEntry entry{'A', 1, const_cast<uint8_t*>(payload), 1, 3};
    // Sum, then a first record of 5, 6 or 7 bytes (its length where the file length would
    // stand), then a record the replace scan would reach.
    for (uint8_t length : {5, 6, 7}) {
        SCOPED_TRACE(int(length));
        Bytes bytes = {0, 0, 0, 0, 0x81, 0, length, 0};
        // The header record is padded to its stated length, so the next record starts right after
        // it and the sum is correct.
        bytes.resize(4 + length, 0);
        bytes = bytes + Record('A', 1, {9, 9});
        uint32_t sum = std::accumulate(bytes.begin() + 4, bytes.end(), uint32_t(0));
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(sum >> (8 * i));
        for (bool replace : {true, false}) {
            dir.WriteBytes("d.cfg", bytes);
            // Both writers refuse the file, with and without replace, and leave it as it was.
            EXPECT_FALSE(records.WriteRecord(dir / "d.cfg", 'A', 1, payload, 1, 3, replace));
            EXPECT_FALSE(records.WriteRecordSet(dir / "d.cfg", &entry, replace));
            EXPECT_EQ(dir.ReadBytes("d.cfg"), bytes);
        }
    }
    // An empty file and one whose first record is cut short.
    for (const Bytes& bytes : {Bytes{}, Bytes{0, 0, 0, 0, 0x81, 0, 31, 0, 35, 0}}) {
        dir.WriteBytes("d.cfg", bytes);
        EXPECT_FALSE(records.WriteRecord(dir / "d.cfg", 'A', 1, payload, 1, 3, true));
        EXPECT_EQ(dir.ReadBytes("d.cfg"), bytes);
    }
    // Channel writers leave such a piece alone too.
    Bytes piece = {0, 0, 0, 0, 0x81, 0, 6, 0, 0, 0};
    piece = piece + Record(0x22, 4, Samples16(1, 2));
    dir.WriteBytes("A0001001.01D", piece);
    const int16_t samples[] = {7, 8};
    // Both channel writers return 0 samples written and leave the piece untouched.
    EXPECT_EQ(records.AppendChannel(dir.path(), 'A', 'D', 1, 1, 4, samples, 2, 2), 0);
    EXPECT_EQ(records.WriteChannelWindow(dir.path(), 'A', 'D', 1, 1, 4, 0, samples, 2, 2), 0);
    EXPECT_EQ(dir.ReadBytes("A0001001.01D"), piece);
}

TEST_F(RecordFileTest, ReadRecordTakesTheFirstThatFits)
{
    dir.WriteBytes("r.cfg", FileOf(Record('A', 1, {1, 2, 3, 4}) + Record(0xFF, 2, {5}) + Record('A', 1, {5, 6})));
    uint8_t buffer[4] = {};
    // The file is found case-blind; the room is 2 by 2 bytes, so the first record of 4 bytes fits.
    EXPECT_EQ(records.ReadRecord(dir / "R.CFG", 'A', 1, buffer, 2, 2, true), 4);
    EXPECT_EQ(buffer[3], 4);
    // With room for 3, the 4-byte record is passed over and the later 2-byte one is taken.
    EXPECT_EQ(records.ReadRecord(dir / "r.cfg", 'A', 1, buffer, 1, 3, true), 2);
    EXPECT_EQ(buffer[0], 5);
    // A record of type 0xFF is not returned even when asked for.
    EXPECT_EQ(records.ReadRecord(dir / "r.cfg", 0xFF, 2, buffer, 1, 4, true), 0);
    EXPECT_EQ(records.ReadRecord(dir / "r.cfg", 'B', 1, buffer, 1, 4, true), 0);
    EXPECT_EQ(records.ReadRecord(dir / "missing.cfg", 'A', 1, buffer, 1, 4, false), 0);

    Bytes damaged = FileOf(Record('A', 1, {1}));
    damaged[0] ^= 1;
    dir.WriteBytes("d.cfg", damaged);
    EXPECT_EQ(records.ReadRecord(dir / "d.cfg", 'A', 1, buffer, 1, 4, true), 0);
    // With the verify flag off, the record is read although the sum no longer matches.
    EXPECT_EQ(records.ReadRecord(dir / "d.cfg", 'A', 1, buffer, 1, 4, false), 1);
}

TEST_F(RecordFileTest, ScansEndAtALengthOfFourOrARecordPastTheEnd)
{
    Bytes stopper = {'A', 1, 4, 0};
    // The 4-byte record has no payload and ends the scan, so the A/1 record after it is never
    // reached.
    dir.WriteBytes("s.cfg", FileOf(Record('B', 1, {1}) + stopper + Record('A', 1, {2})));
    uint8_t buffer[8] = {};
    EXPECT_EQ(records.ReadRecord(dir / "s.cfg", 'B', 1, buffer, 1, 8, true), 1);
    EXPECT_EQ(records.ReadRecord(dir / "s.cfg", 'A', 1, buffer, 1, 8, true), 0);

    // The record claims 40 bytes but only 6 follow in the file, so it reads as nothing.
    Bytes cutShort = {'A', 1, 40, 0, 1, 2};
    dir.WriteBytes("c.cfg", FileOf(cutShort));
    EXPECT_EQ(records.ReadRecord(dir / "c.cfg", 'A', 1, buffer, 1, 8, true), 0);
}

TEST_F(RecordFileTest, ReadRecordSetFillsRepeatedEntriesInTurn)
{
    dir.WriteBytes("set.cfg", FileOf(Record('A', 48, {1, 1}) + Record('A', 1, {9}) + Record('A', 48, {2, 2, 2}) +
                                     Record('A', 48, {3, 3})));
    uint8_t first[2], small[2], second[4], other[4];
    RecordSetEntry e4{'A', 1, other, 1, 4};
    RecordSetEntry e3{'A', 48, second, 1, 4, 0, &e4};
    RecordSetEntry e2{'A', 48, small, 1, 2, 0, &e3};
    RecordSetEntry e1{'A', 48, first, 1, 2, 77, &e2};
    // The file is found through another spelling; 0 means the whole set was read.
    ASSERT_EQ(records.ReadRecordSet(dir / "SET.cfg", &e1), 0);
    EXPECT_EQ(e1.bytesRead, 2);
    EXPECT_EQ(first[0], 1);
    // The three-byte record has no room in the second entry, so it goes to the third.
    EXPECT_EQ(e3.bytesRead, 3);
    EXPECT_EQ(second[2], 2);
    EXPECT_EQ(e2.bytesRead, 2);
    EXPECT_EQ(small[0], 3);
    EXPECT_EQ(e4.bytesRead, 1);

    EXPECT_EQ(records.ReadRecordSet(dir / "missing.cfg", &e1), -1);
    dir.WriteBytes("short.cfg", {0x81, 0, 0, 0});
    // Four bytes are too few for a record file, so the set read fails like a missing file.
    EXPECT_EQ(records.ReadRecordSet(dir / "short.cfg", &e1), -1);
    Bytes damaged = FileOf(Record('A', 48, {1, 1}));
    damaged[36] ^= 1;
    dir.WriteBytes("bad.cfg", damaged);
    EXPECT_EQ(records.ReadRecordSet(dir / "bad.cfg", &e1), -1);
}

namespace {

class PositionRecorder : public CRecordFile {
public:
    // Keeps the first payload byte and the position handed over; the tests show the position is
    // where the record's head starts.
    void OnRecord(const uint8_t* payload, int, int64_t position) override { seen.emplace_back(payload[0], position); }
    std::vector<std::pair<int, int64_t>> seen;
};


}  // namespace

TEST_F(RecordFileTest, ForEachRecordVisitsEveryRecordThatFits)
{
    dir.WriteBytes("e.cfg", FileOf(Record('G', 24, {1}) + Record('G', 25, {0}) + Record('G', 24, {2, 2, 2}) +
                                   Record('G', 24, {3, 3})));
    PositionRecorder recorder;
    uint8_t buffer[2];
    recorder.ForEachRecord(dir / "E.CFG", 'G', 24, buffer, 1, 2);
    // Record heads sit at 35, 40, 45 and 52; the 3-byte record at 45 does not fit the 2-byte
    // buffer, so only those at 35 and 52 are seen.
    EXPECT_EQ(recorder.seen, (std::vector<std::pair<int, int64_t>>{{1, 35}, {3, 52}}));

    std::vector<std::pair<int, int>> called;  // first byte, payload length
    const auto collect = [&](void* payload, int length) { called.emplace_back(static_cast<uint8_t*>(payload)[0], length); };
    // When a callback is given, it receives the payload and its length, here 1 and 2 bytes.
    recorder.ForEachRecord(dir / "e.cfg", 'G', 24, buffer, 2, 1, collect);
    EXPECT_EQ(called, (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}}));

    Bytes damaged = dir.ReadBytes("e.cfg");
    // Zeroing the low byte of the file length makes the file fail its checks, so no record is
    // visited.
    damaged[8] = 0;
    dir.WriteBytes("e.cfg", damaged);
    called.clear();
    recorder.ForEachRecord(dir / "e.cfg", 'G', 24, buffer, 2, 1, collect);
    EXPECT_TRUE(called.empty());
}

TEST_F(RecordFileTest, FindRecordAndFindKeyedRecord)
{
    dir.WriteBytes("k.cfg", FileOf(Record('p', 1, {'A', 'B', 1}) + Record('p', 1, {'C', 'D', 2}) + Record('p', 1, {'C', 'D'})));
    // The key CD matches the second record, whose payload has the asked-for 3 bytes.
    EXPECT_TRUE(records.FindKeyedRecord(dir / "k.cfg", 'p', 1, "CD", 1, 2, 3));
    EXPECT_FALSE(records.FindKeyedRecord(dir / "k.cfg", 'p', 1, "EF", 1, 2, 3));
    // The AB record holds 3 bytes, so asking for 4 finds nothing; asking for 2 below finds the
    // third record.
    EXPECT_FALSE(records.FindKeyedRecord(dir / "k.cfg", 'p', 1, "AB", 1, 2, 4));
    EXPECT_TRUE(records.FindKeyedRecord(dir / "k.cfg", 'p', 1, "CD", 1, 2, 2));

    CSafeStdioFile file;
    ASSERT_TRUE(file.Open(dir / "k.cfg", modeRead | typeBinary));
    // The scan starts at the header record, passes over it, returns the payload length and leaves
    // the file at the found record's head.
    file.Seek(4, SEEK_SET);
    EXPECT_EQ(CRecordFile::FindRecord(file, 'p', 1), 3);
    EXPECT_EQ(file.GetPosition(), 35);
    file.Seek(42, SEEK_SET);
    // Started on a matching record's head, the scan finds that record itself and the position
    // stays at 42.
    EXPECT_EQ(CRecordFile::FindRecord(file, 'p', 1), 3);
    EXPECT_EQ(file.GetPosition(), 42);
    file.Seek(49, SEEK_SET);
    EXPECT_EQ(CRecordFile::FindRecord(file, 'p', 1), 2);
    // No record of type q follows the last one, so the result is 0.
    EXPECT_EQ(CRecordFile::FindRecord(file, 'q', 1), 0);
}

TEST(RecordFileNamesTest, FileNumbersAndCodes)
{
    struct Case {
        const char* path;
        int number;
    };
    const Case cases[] = {
        {"A0012001.01H", 12}, {"/data/site/a9999003.64d", 9999}, {"data\\A0007001.00H", 7},
        {"0001001.01H", -1},  {"Ax012001.01H", -1},              {"/long/folder/x.H", -1},
    };
    // The number is the four digits after the leading letter of the file name; a missing letter, a
    // non-digit or a short name gives -1.
    for (const Case& c : cases) EXPECT_EQ(ParseFileNumber(c.path), c.number) << c.path;

    for (int code = 0; code < 256; ++code) {
        bool multi = (code >= 81 && code <= 88) || (code >= 113 && code <= 117);
        // All 256 codes are checked, so exactly 81 to 88 and 113 to 117 count as multi-block.
        EXPECT_EQ(CRecordFile::IsMultiBlockCode(code), multi) << code;
    }
}

TEST_F(RecordFileTest, WritePiecesPutsTheLeadingFillFirst)
{
    std::vector<int16_t> values = Values(1, 5);
    // The last argument makes the first 2 values a fill run: they become a fill record of 4 bytes,
    // and only 3, 4 and 5 are stored.
    ASSERT_TRUE(records.WritePieces(dir / "A0001001.01D", 4, values.data(), 2, 5, 2));
    EXPECT_EQ(dir.ReadBytes("A0001001.01D"),
              FileOf(Bytes{0x22, 0xFF, 0x0A, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00} +
                     Bytes{0x22, 0x04, 0x0A, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00}));
    EXPECT_FALSE(fs::exists(dir / "A0001002.01D"));
}

TEST_F(RecordFileTest, WritePiecesFillsRecordsAndPiecesToTheirQuota)
{
    // Code 4: one record of 32,000 elements a piece.
    std::vector<int16_t> values = Values(0, 32000 * 2 + 10);
    // 64010 samples at 32000 per piece give two full pieces and a third with 10 samples, or 20
    // bytes.
    ASSERT_TRUE(records.WritePieces(dir / "A0001001.01D", 4, values.data(), 2, int(values.size()), 0));
    using L = std::vector<std::tuple<int, int, int>>;
    EXPECT_EQ(Layout(dir.ReadBytes("A0001001.01D")), (L{{0x22, 4, 64000}}));
    EXPECT_EQ(Layout(dir.ReadBytes("A0001002.01D")), (L{{0x22, 4, 64000}}));
    EXPECT_EQ(Layout(dir.ReadBytes("A0001003.01D")), (L{{0x22, 4, 20}}));
    EXPECT_EQ(VerifyFile(dir / "A0001002.01D"), 0);

    // Code 81: sixteen records a piece.
    std::vector<int16_t> many = Values(0, 32000 * 16 + 1);
    // 512001 samples at 16 records of 32000 per piece leave one sample for a second piece.
    ASSERT_TRUE(records.WritePieces(dir / "M0001001.01D", 81, many.data(), 2, int(many.size()), 0));
    EXPECT_EQ(Layout(dir.ReadBytes("M0001001.01D")), L(16, {0x22, 81, 64000}));
    EXPECT_EQ(Layout(dir.ReadBytes("M0001002.01D")), (L{{0x22, 81, 2}}));
    // The lower-case spelling reaches the pieces and the whole channel reads back unchanged.
    EXPECT_EQ(ReadAll(dir / "m0001001.01d", 81), many);
}

namespace {

// A channel of code 4 over three pieces with mixed-case names and fill runs:
// [fill x3][10 11 12 13] [20 21 22] [fill x2][30 31], with records of other kinds between.
class ChannelTest : public RecordFileTest {
protected:
    void SetUp() override
    {
        // The code 84 records belong to another channel and are passed over when channel 4 is
        // read.
        dir.WriteBytes("A0001001.01D", FileOf(Fill(4, 6) + Record(0x22, 84, Samples16(90, 2)) + Fill(84, 40) +
                                              Record(0x22, 4, Samples16(10, 4))));
        // The 0xFF record in the second piece is tagged 4 but does not count toward the channel.
        dir.WriteBytes("a0001002.01d", FileOf(Record(0xFF, 4, Samples16(80, 2)) + Record(0x22, 4, Samples16(20, 3))));
        dir.WriteBytes("A0001003.01d", FileOf(Fill(4, 4) + Record(0x22, 4, Samples16(30, 2))));
        first = dir / "A0001001.01D";
    }
    std::string first;
};

// The fill value 0xEE is written into both bytes of each 2-byte sample, giving 0xEEEE.
constexpr int16_t F = int16_t(0xEEEE);

}  // namespace

TEST_F(ChannelTest, SizeAndWholeReadSpanEveryPiece)
{
    int64_t total = -1;
    // Fills of 6 and 4 bytes plus 14 sample bytes over three pieces give 28; 1 means data was
    // found.
    EXPECT_EQ(records.GetChannelDataSize(dir / "a0001001.01d", 4, total), 1);
    EXPECT_EQ(total, 28);
    // No piece holds channel 5, which gives 0 and a total of 0, while a missing first piece gives
    // 255.
    EXPECT_EQ(records.GetChannelDataSize(first, 5, total), 0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(records.GetChannelDataSize(dir / "A0002001.01D", 4, total), 255);

    Bytes data;
    EXPECT_EQ(records.ReadChannelAll(first, 4, data), 1);
    // Fill runs come back as zero bytes in ReadChannelAll.
    EXPECT_EQ(data, Bytes(6, 0) + Samples16(10, 4) + Samples16(20, 3) + Bytes(4, 0) + Samples16(30, 2));
    // Reading may start at a later piece.
    EXPECT_EQ(records.ReadChannelAll(dir / "A0001002.01D", 4, data), 1);
    EXPECT_EQ(data, Samples16(20, 3) + Bytes(4, 0) + Samples16(30, 2));
    EXPECT_EQ(records.ReadChannelAll(dir / "A0009001.01D", 4, data), 0);
    EXPECT_TRUE(data.empty());
}

TEST(ByteSumTest, EveryByteCountsAtAnyLengthAndAlignmentAndTheSumWraps)
{
    // Lengths around the 16- and 128-byte blocks, from an odd address.
    Bytes bytes(1 + 17'000'000, 0xFF);
    for (size_t length : {0, 1, 15, 16, 17, 127, 128, 129, 255, 300}) {
        // The pointer is one past an aligned start and every byte is 0xFF, so each length must
        // give exactly 255 per byte.
        EXPECT_EQ(records::ByteSum(bytes.data() + 1, length), uint32_t(255 * length)) << length;
    }
    bytes[1 + 200] = 0x01;
    EXPECT_EQ(records::ByteSum(bytes.data() + 1, 300), uint32_t(255 * 299 + 1));
    // 255 times 16,999,999 plus 1 is 4,334,999,746, which wraps modulo 2^32 to 40,032,450.
    EXPECT_EQ(records::ByteSum(bytes.data() + 1, 17'000'000), uint32_t(uint64_t(255) * 16'999'999 + 1));
}

TEST_F(ChannelTest, PiecesTakeTheGivenSpellingFirstAndEndAtAFolder)
{
    // Piece 002 in two spellings; a folder stands where piece 004 would be, a piece after it.
    dir.WriteBytes("A0001002.01D", FileOf(Record(0x22, 4, Samples16(60, 1))));
    // A folder where piece 004 would be ends the channel, so piece 005 is never read.
    fs::create_directory(dir / "A0001004.01D");
    dir.WriteBytes("A0001005.01D", FileOf(Record(0x22, 4, Samples16(50, 1))));
    const Bytes before = Bytes(6, 0) + Samples16(10, 4);
    const Bytes after = Bytes(4, 0) + Samples16(30, 2);
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"A0001001.01D", before + Samples16(60, 1) + after},
        {"a0001001.01d", before + Samples16(20, 3) + after},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Bytes data;
        EXPECT_EQ(records.ReadChannelAll(dir / test.name, 4, data), 1);
        EXPECT_EQ(data, test.data);
        int64_t total = 0;
        EXPECT_EQ(records.GetChannelDataSize(dir / test.name, 4, total), 1);
        EXPECT_EQ(total, int64_t(test.data.size()));
    }
}

TEST_F(RecordFileTest, ReadChannelAllRefusesWhatItMayNotHold)
{
    // 45 bytes: the head and one fill record asking for 4 GiB.
    dir.WriteBytes("A0001001.01D", FileOf(Fill(4, 0xFFFFFFFF)));
    dir.WriteBytes("B0001001.01D", FileOf(Record(0x22, 4, Samples16(1, 2)) + Fill(4, 6) + Record(0x22, 4, Samples16(5, 1))));
    const struct {
        const char* name;
        const char* file;
        int64_t maxBytes;
        int result;
        Bytes data;
    } cases[] = {
        {"a 4 GiB fill", "A0001001.01D", CRecordFile::kMaxChannelBytes, 0, {}},
        {"exactly the bound", "B0001001.01D", 12, 1, Samples16(1, 2) + Bytes(6, 0) + Samples16(5, 1)},
        {"the fill passes the bound", "B0001001.01D", 9, 0, Samples16(1, 2)},
        {"the last record passes the bound", "B0001001.01D", 11, 0, Samples16(1, 2) + Bytes(6, 0)},
    };
    CRecordFile records;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Bytes data;
        EXPECT_EQ(records.ReadChannelAll(dir / test.file, 4, data, test.maxBytes), test.result);
        EXPECT_EQ(data, test.data);
    }
}

TEST_F(RecordFileTest, ReadChannelUpToClipsWhatReachesPastTheBound)
{
    dir.WriteBytes("A0001001.01D", FileOf(Fill(4, 0xFFFFFFFF)));
    dir.WriteBytes("B0001001.01D", FileOf(Record(0x22, 4, Samples16(1, 2)) + Fill(4, 6) + Record(0x22, 4, Samples16(5, 1))));
    const struct {
        const char* name;
        const char* file;
        int64_t maxBytes;
        int result;
        Bytes data;
    } cases[] = {
        {"a 4 GiB fill gives the bound", "A0001001.01D", 10, 1, Bytes(10, 0)},
        {"exactly the bound", "B0001001.01D", 12, 1, Samples16(1, 2) + Bytes(6, 0) + Samples16(5, 1)},
        {"the fill is cut", "B0001001.01D", 7, 1, Samples16(1, 2) + Bytes(3, 0)},
        {"the last record is cut", "B0001001.01D", 11, 1, Samples16(1, 2) + Bytes(6, 0) + Bytes{5}},
        {"no room", "B0001001.01D", 0, 0, {}},
    };
    CRecordFile records;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Bytes data;
        EXPECT_EQ(records.ReadChannelUpTo(dir / test.file, 4, data, test.maxBytes), test.result);
        EXPECT_EQ(data, test.data);
    }
}

TEST_F(ChannelTest, ReadChannelFillsRunsAndTellsHowItEnded)
{
    std::vector<int16_t> out(14, 0);
    // All 14 samples fit, fills given as 0xEEEE.
    EXPECT_EQ(records.ReadChannel(first, 4, out.data(), 2, 14, 0xEE), 1);
    EXPECT_EQ(out, (std::vector<int16_t>{F, F, F, 10, 11, 12, 13, 20, 21, 22, F, F, 30, 31}));

    std::vector<int16_t> seven(8, 0);
    // The 7 slots are filled exactly, so the result is still 1 and the eighth slot is untouched.
    EXPECT_EQ(records.ReadChannel(first, 4, seven.data(), 2, 7, 0xEE), 1);
    EXPECT_EQ(seven, (std::vector<int16_t>{F, F, F, 10, 11, 12, 13, 0}));

    // Reading stops at a record with no room left; the output never gets more than asked for.
    std::vector<int16_t> five(6, 0);
    // After the 3 fill samples only 2 slots are left, the next record holds 4, so reading stops
    // with 0.
    EXPECT_EQ(records.ReadChannel(first, 4, five.data(), 2, 5, 0xEE), 0);
    EXPECT_EQ(five, (std::vector<int16_t>{F, F, F, 0, 0, 0}));
}

TEST_F(RecordFileTest, ReadChannelStopsAtARecordLargerThanTheRoomLeft)
{
    // Code 81 keeps several records in a piece: [1 2 3][4 5 6 7][8], then a piece with [9].
    dir.WriteBytes("M0001001.01D", FileOf(Record(0x22, 81, Samples16(1, 3)) + Record(0x22, 81, Samples16(4, 4)) +
                                          Record(0x22, 81, Samples16(8, 1))));
    dir.WriteBytes("M0001002.01D", FileOf(Record(0x22, 81, Samples16(9, 1))));
    CRecordFile records;
    std::vector<int16_t> out(5, 0);
    // With room for 5, the 3-sample record fits, but the 4-sample one does not, so the result is
    // 0.
    EXPECT_EQ(records.ReadChannel(dir / "M0001001.01D", 81, out.data(), 2, 5, 0), 0);
    EXPECT_EQ(out, (std::vector<int16_t>{1, 2, 3, 0, 0}));
}

TEST_F(ChannelTest, ReadChannelWindowStartsAnywhere)
{
    struct Case {
        int64_t skip;
        int count;
        std::vector<int16_t> values;
    };
    // Elements 0 to 2 are fill, 3 to 6 the first piece's samples, 7 to 9 the second piece's, 10
    // and 11 fill, and 12 and 13 the last samples; a window past 14 stores nothing.
    const Case cases[] = {
        {0, 4, {F, F, F, 10}},
        {1, 5, {F, F, 10, 11, 12}},
        {5, 4, {12, 13, 20, 21}},
        {9, 10, {22, F, F, 30, 31}},
        {11, 3, {F, 30, 31}},
        {14, 2, {}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> out(size_t(c.count), 0);
        int stored = records.ReadChannelWindow(first, 4, out.data(), 2, c.skip, c.count, 0xEE);
        ASSERT_EQ(stored, int(c.values.size())) << c.skip;
        out.resize(size_t(stored));
        EXPECT_EQ(out, c.values) << c.skip;
    }
}

// However many pieces are held from measuring, whether or not the folder's listing is kept
// and whether or not the pieces are stamped for a later measure, the pieces measure and read
// as the file-by-file readers do.
TEST_F(ChannelTest, ChannelPiecesMeasureAndReadAlikeWhateverTheyHold)
{
    using Serving = CChannelPieces::Serving;
    const int64_t firstPiece = int64_t(dir.ReadBytes("A0001001.01D").size());
    // The limits are 0, the first piece's file size and one byte less, and 4 MiB.
    for (int64_t holdLimit : {int64_t(0), firstPiece - 1, firstPiece, int64_t(4) << 20}) {
        for (bool scoped : {false, true}) {
            for (Serving serving : {Serving::read, Serving::laterMeasure}) {
                std::optional<ScopedFolderListings> listings;
                if (scoped) listings.emplace();
                CChannelPieces pieces(holdLimit);
                int64_t total = -1;
                ASSERT_EQ(pieces.Measure(first, 4, total, serving), 1);
                EXPECT_EQ(total, 28);
                for (const auto& [skip, count] : {std::pair{0, 14}, {5, 4}, {9, 10}}) {
                    std::vector<int16_t> got(size_t(count), 0), want(size_t(count), 0);
                    // The count returned and the samples stored must equal those of the
                    // file-by-file reader for the same window.
                    EXPECT_EQ(pieces.ReadWindow(4, got.data(), 2, skip, count, 0xEE),
                              records.ReadChannelWindow(first, 4, want.data(), 2, skip, count, 0xEE));
                    EXPECT_EQ(got, want) << holdLimit << " " << scoped << " " << int(serving) << " " << skip;
                }
            }
        }
    }

    Bytes damaged = dir.ReadBytes("a0001002.01d");
    // Flipping the last byte breaks the second piece's sum.
    damaged.back() ^= 1;
    dir.WriteBytes("a0001002.01d", damaged);
    for (int64_t holdLimit : {int64_t(0), int64_t(4) << 20}) {
        for (Serving serving : {Serving::read, Serving::laterMeasure}) {
            CChannelPieces pieces(holdLimit);
            int64_t total = 0;
            // Measuring does not verify, so it still succeeds.
            EXPECT_EQ(pieces.Measure(first, 4, total, serving), 1);
            std::vector<int16_t> out(10, 0);
            // Elements 2 to 6 lie in the first piece; the damaged second piece ends the window
            // with 5.
            EXPECT_EQ(pieces.ReadWindow(4, out.data(), 2, 2, 10, 0), 5) << holdLimit << " " << int(serving);
        }
    }
}

// Walking a window of the held pieces hands out its runs, fill runs as null, which put together
// are what ReadWindow copies; a window not there whole, a damaged piece or pieces too large to
// hold hand out nothing.
TEST_F(ChannelTest, WalkingHeldPiecesGivesWhatTheReadCopies)
{
    CChannelPieces pieces;
    int64_t total = 0;
    ASSERT_EQ(pieces.Measure(first, 4, total), 1);
    const auto walk = [&](CChannelPieces& from, int64_t skip, int64_t count, std::vector<int16_t>& got) {
        got.clear();
        // Fill runs come as a null pointer, counted here as zeros, so the result can be compared
        // with ReadWindow with fill 0.
        return from.WalkHeldWindow(4, 2, skip, count, [&](const uint8_t* bytes, int64_t elements) {
            for (int64_t k = 0; k < elements; ++k)
                got.push_back(bytes ? int16_t(bytes[2 * k] | (bytes[2 * k + 1] << 8)) : int16_t(0));
        });
    };
    for (const auto& [skip, count] : {std::pair{0, 14}, {2, 5}, {3, 8}, {9, 5}, {13, 1}}) {
        std::vector<int16_t> got, want(size_t(count), -1);
        ASSERT_TRUE(walk(pieces, skip, count, got)) << skip;
        EXPECT_EQ(pieces.ReadWindow(4, want.data(), 2, skip, count, 0), count);
        EXPECT_EQ(got, want) << skip;
    }
    std::vector<int16_t> got;
    // Elements 10 to 14 reach past the 14 that exist, so the window is not there whole and nothing
    // is handed out.
    EXPECT_FALSE(walk(pieces, 10, 5, got));
    EXPECT_TRUE(got.empty());

    // A hold limit of 0 keeps no piece, so no window can be walked.
    CChannelPieces unheld(0);
    ASSERT_EQ(unheld.Measure(first, 4, total), 1);
    EXPECT_FALSE(walk(unheld, 0, 3, got));

    Bytes damaged = dir.ReadBytes("a0001002.01d");
    damaged.back() ^= 1;
    dir.WriteBytes("a0001002.01d", damaged);
    CChannelPieces withDamage;
    ASSERT_EQ(withDamage.Measure(first, 4, total), 1);
    // The first 7 elements all lie in the first piece.
    EXPECT_TRUE(walk(withDamage, 0, 7, got)) << "the window ends before the damaged piece";
    // Nine elements reach into the damaged piece, so the walk fails and hands out nothing.
    EXPECT_FALSE(walk(withDamage, 0, 9, got));
    EXPECT_TRUE(got.empty());
}

// One object measures channel after channel, as a loader does: the buffers one measure kept
// serve the next without their old bytes showing through.
TEST_F(ChannelTest, ChannelPiecesServeOneChannelAfterAnother)
{
    dir.WriteBytes("B0001001.01D", FileOf(Record(0x22, 4, Samples16(70, 9))));
    const std::string other = dir / "B0001001.01D";
    CChannelPieces pieces;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& path : {first, other, first}) {
            int64_t total = 0;
            ASSERT_EQ(pieces.Measure(path, 4, total), 1);
            // Channel B has 9 samples and the first channel 14, so the buffers change size from
            // one measure to the next.
            const int count = int(total / 2);
            std::vector<int16_t> got(size_t(count), 0), want(size_t(count), 0);
            EXPECT_EQ(pieces.ReadWindow(4, got.data(), 2, 0, count, 0xEE),
                      records.ReadChannelWindow(path, 4, want.data(), 2, 0, count, 0xEE));
            EXPECT_EQ(got, want) << path;
        }
        // The second round starts from a cleared object.
        pieces.Clear();
    }
}

// A second measure of a channel takes what the first found while every piece is as it was
// then, opening none; a piece rewritten, grown, added or taken away since, or one changed too
// recently for its file time to tell a later change, is measured and read again.
TEST_F(ChannelTest, ChannelPiecesMeasureAgainOnlyWhatMayHaveChanged)
{
    struct Case {
        const char* name;
        char letter;
        std::function<void(const TempDir&, char)> change;  // none: the pieces stay as they were
    };
    // piece('B', 2) gives B0001002.01D.
    const auto piece = [](char letter, int number) { return std::string(1, letter) + "000100" + char('0' + number) + ".01D"; };
    const std::vector<Case> cases = {
        {"unchanged", 'B', nullptr},
        {"rewritten at the same size", 'C',
         [&](const TempDir& d, char l) { d.WriteBytes(piece(l, 2), FileOf(Record(0x22, 4, Samples16(700, 20)))); }},
        {"grown", 'D',
         [&](const TempDir& d, char l) { d.WriteBytes(piece(l, 2), FileOf(Record(0x22, 4, Samples16(700, 25)))); }},
        {"piece added", 'E',
         [&](const TempDir& d, char l) { d.WriteBytes(piece(l, 3), FileOf(Record(0x22, 4, Samples16(900, 5)))); }},
        {"piece taken away", 'F', [&](const TempDir& d, char l) { std::filesystem::remove(d / piece(l, 2)); }},
    };
    for (const Case& c : cases) {
        // Each case letter gets a channel of 30 plus 20 samples, 100 bytes in all.
        dir.WriteBytes(piece(c.letter, 1), FileOf(Record(0x22, 4, Samples16(10, 30))));
        dir.WriteBytes(piece(c.letter, 2), FileOf(Record(0x22, 4, Samples16(100, 20))));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step
    const std::string recent = dir / piece('G', 1);
    // G is written after the wait, so its file time is too recent to vouch for a later change.
    dir.WriteBytes(piece('G', 1), FileOf(Record(0x22, 4, Samples16(10, 30))));

    // With every open refused, only a measure that reuses what it holds succeeds.
    const auto refuseOpens = [] {
        CSafeStdioFile::SetSleeper([](int) {});
        // Every open reports the file as missing, so a measure that opens any piece fails.
        CSafeStdioFile::SetOpener([](const std::string&, unsigned, int& fd) {
            fd = -1;
            return int(causeFileNotFound);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / piece(c.letter, 1);
        CChannelPieces pieces;
        int64_t total = 0;
        ASSERT_EQ(pieces.Measure(path, 4, total), 1);
        if (!c.change) {
            refuseOpens();
            // The second measure opens nothing and still finds 60 plus 40 bytes.
            EXPECT_EQ(pieces.Measure(path, 4, total), 1);
            EXPECT_EQ(total, 100);
            CSafeStdioFile::SetOpener(nullptr);
            continue;
        }
        c.change(dir, c.letter);
        int64_t want = 0;
        // The file-by-file reader gives the size the second measure must find after the change.
        ASSERT_EQ(records.GetChannelDataSize(path, 4, want), 1);
        ASSERT_EQ(pieces.Measure(path, 4, total), 1);
        EXPECT_EQ(total, want);
        const int count = int(want / 2);
        std::vector<int16_t> got(static_cast<size_t>(count)), fresh(static_cast<size_t>(count));
        EXPECT_EQ(pieces.ReadWindow(4, got.data(), 2, 0, count, 0), count);
        records.ReadChannelWindow(path, 4, fresh.data(), 2, 0, count, 0);
        EXPECT_EQ(got, fresh);
    }

    CChannelPieces pieces;
    int64_t total = 0;
    ASSERT_EQ(pieces.Measure(recent, 4, total), 1);
    refuseOpens();
    // The recent piece must be opened again, which the refused open turns into 255.
    EXPECT_EQ(pieces.Measure(recent, 4, total), 255);

    // Pieces measured for the read alone are not stamped: a later measure opens them again.
    CSafeStdioFile::SetOpener(nullptr);
    const std::string settled = dir / piece('B', 1);
    // Measured with Serving::read, the pieces are not stamped, so the next measure must open them.
    ASSERT_EQ(pieces.Measure(settled, 4, total, CChannelPieces::Serving::read), 1);
    refuseOpens();
    EXPECT_EQ(pieces.Measure(settled, 4, total), 255);
}

TEST_F(ChannelTest, ADamagedPieceEndsTheVerifyingReaders)
{
    Bytes damaged = dir.ReadBytes("a0001002.01d");
    damaged.back() ^= 1;
    dir.WriteBytes("a0001002.01d", damaged);

    Bytes data;
    // The read stops at the damaged piece and returns 0 with the 6 fill bytes and the first
    // piece's 4 samples.
    EXPECT_EQ(records.ReadChannelAll(first, 4, data), 0);
    EXPECT_EQ(data, Bytes(6, 0) + Samples16(10, 4));
    std::vector<int16_t> out(14, 0);
    EXPECT_EQ(records.ReadChannel(first, 4, out.data(), 2, 14, 0), 0);
    // The window starts at element 2 and stops at the damaged piece, leaving elements 2 to 6.
    EXPECT_EQ(records.ReadChannelWindow(first, 4, out.data(), 2, 2, 10, 0), 5);
    // The size does not verify.
    int64_t total = 0;
    EXPECT_EQ(records.GetChannelDataSize(first, 4, total), 1);
    EXPECT_EQ(total, 28);
}

// A piece cut short by a copy that stopped still holds what was written before the cut: its
// whole records and the whole samples of the record the cut runs through. The channel ends
// there, since samples of later pieces would stand where the lost ones belong.
TEST_F(ChannelTest, ACutPieceEndsTheChannelWithTheSamplesBeforeTheCut)
{
    struct Case {
        const char* what;
        size_t cutBy;
        int64_t bytes;  // of the channel up to the cut, the first piece's 14 among them
        std::vector<int16_t> read;
    };
    const Case cases[] = {
        {"one sample of the last record lost", 2, 22, {10, 11, 12, 13, 20, 21, 22, 25}},
        {"one byte of the last record lost", 1, 23, {10, 11, 12, 13, 20, 21, 22, 25}},
        {"every sample of the last record lost", 4, 20, {10, 11, 12, 13, 20, 21, 22}},
        {"the cut inside the first record", 10, 18, {10, 11, 12, 13, 20, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The piece is 53 bytes long and ends with the second record's 4 payload bytes; cuts of 1,
        // 2 and 4 bytes eat into them, while a cut of 10 also takes 2 bytes of the first record,
        // leaving 20 and 21.
        Bytes second = FileOf(Record(0x22, 4, Samples16(20, 3)) + Record(0x22, 4, Samples16(25, 2)));
        second.resize(second.size() - c.cutBy);
        dir.WriteBytes("a0001002.01d", second);
        // Three leading fill elements of the first piece come before the samples listed.
        const int count = int(c.read.size()) + 3;

        int64_t total = 0;
        EXPECT_EQ(records.GetChannelDataSize(first, 4, total), 1);
        EXPECT_EQ(total, c.bytes);
        Bytes data;
        EXPECT_EQ(records.ReadChannelAll(first, 4, data), 1);
        EXPECT_EQ(data.size(), size_t(c.bytes));
        std::vector<int16_t> out(size_t(count) + 1, F);
        // The window asks for one element more than there is; getting count back shows the channel
        // ends at the cut and the third piece is not read.
        EXPECT_EQ(records.ReadChannelWindow(first, 4, out.data(), 2, 0, count + 1, 0), count);
        // An odd byte left by a one-byte cut counts in the size but gives no element.
        EXPECT_EQ(std::vector<int16_t>(out.begin() + 3, out.begin() + count), c.read);
        for (int64_t holdLimit : {int64_t(0), int64_t(4) << 20}) {
            CChannelPieces pieces(holdLimit);
            ASSERT_EQ(pieces.Measure(first, 4, total), 1);
            EXPECT_EQ(total, c.bytes) << holdLimit;
            std::vector<int16_t> got(size_t(count) + 1, F);
            EXPECT_EQ(pieces.ReadWindow(4, got.data(), 2, 0, count + 1, 0), count) << holdLimit;
            EXPECT_EQ(got, out) << holdLimit;
        }
    }

    // A fill record cut short stands for nothing, nor does a record of a file that is damaged
    // without being cut short.
    Bytes cutFill = FileOf(Record(0x22, 4, Samples16(20, 1)) + Fill(4, 40));
    // Losing 2 bytes of the fill record leaves only the one sample before it: 14 plus 2 gives 16.
    cutFill.resize(cutFill.size() - 2);
    dir.WriteBytes("a0001002.01d", cutFill);
    int64_t total = 0;
    EXPECT_EQ(records.GetChannelDataSize(first, 4, total), 1);
    EXPECT_EQ(total, 16);
    Bytes wrongSum = FileOf(Record(0x22, 4, Samples16(20, 3)));
    wrongSum.back() ^= 1;
    dir.WriteBytes("a0001002.01d", wrongSum);
    std::vector<int16_t> out(4, F);
    // A file with a wrong sum and no cut yields no samples.
    EXPECT_EQ(records.ReadChannelWindow(dir / "a0001002.01d", 4, out.data(), 2, 0, 4, 0), 0);

    // The first piece cut inside its head record's text is no channel at all.
    Bytes head = dir.ReadBytes("A0001001.01D");
    // The head is 35 bytes, so 30 ends inside the header record's text.
    head.resize(30);
    dir.WriteBytes("A0001001.01D", head);
    Bytes data;
    EXPECT_EQ(records.ReadChannelAll(first, 4, data), 0);
    EXPECT_EQ(records.GetChannelDataSize(first, 4, total), 0);
}

TEST_F(ChannelTest, WriteChannelWindowPassesOverFillRuns)
{
    std::vector<int16_t> values = Values(100, 7);
    // Elements 1 and 2 are fill and are passed over, so 100 and 101 are not stored; 102 to 105
    // overwrite the first piece's samples and 106 goes to the second piece.
    EXPECT_EQ(records.WriteChannelWindow(dir.path(), 'A', 'D', 1, 1, 4, 1, values.data(), 2, 7), 7);
    EXPECT_EQ(ReadAll(first, 4), (std::vector<int16_t>{0, 0, 0, 102, 103, 104, 105, 106, 21, 22, 0, 0, 30, 31}));
    // The fill record keeps its 6 bytes.
    EXPECT_EQ(Layout(dir.ReadBytes("A0001001.01D"))[0], std::make_tuple(0x22, 0xFF, 6));
    EXPECT_EQ(VerifyFile(first), 0);
    EXPECT_EQ(VerifyFile(dir / "a0001002.01d"), 0);
    // The lower-case second piece is written where it is, not under a new spelling.
    EXPECT_FALSE(fs::exists(dir / "A0001002.01D"));
}

TEST_F(ChannelTest, WriteChannelWindowAppendsWhatFollowsOnFromTheEnd)
{
    std::vector<int16_t> values = Values(200, 3);
    // Element 13 is overwritten with 200 and the two values after it are appended.
    EXPECT_EQ(records.WriteChannelWindow(dir.path(), 'A', 'D', 1, 1, 4, 13, values.data(), 2, 3), 3);
    EXPECT_EQ(ReadAll(first, 4), (std::vector<int16_t>{0, 0, 0, 10, 11, 12, 13, 20, 21, 22, 0, 0, 30, 200, 201, 202}));

    // A window that starts beyond the stored samples writes nothing.
    const Bytes before = dir.ReadBytes("A0001003.01d");
    EXPECT_EQ(records.WriteChannelWindow(dir.path(), 'A', 'D', 1, 1, 4, 20, values.data(), 2, 3), 0);
    // A window starting past the 14 stored elements, or before the first, writes nothing.
    EXPECT_EQ(records.WriteChannelWindow(dir.path(), 'A', 'D', 1, 1, 4, -1, values.data(), 2, 3), 0);
    EXPECT_EQ(dir.ReadBytes("A0001003.01d"), before);
}

TEST_F(RecordFileTest, AppendChannelTopsUpTheLastRecordThenAddsRecordsOrPieces)
{
    struct Case {
        int code;
        std::vector<std::string> files;
        std::vector<std::vector<std::tuple<int, int, int>>> layouts;
    };
    const Case cases[] = {
        {81, {"a0001001.01d"}, {{{0x22, 81, 64000}, {0x22, 81, 4}}}},
        {4, {"a0001001.01d", "A0001002.01D"}, {{{0x22, 4, 64000}}, {{0x22, 4, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TempDir folder;
        // The piece holds 31999 samples in one record, one short of the 32000 a record takes.
        folder.WriteBytes("a0001001.01d", FileOf(Record(0x22, uint8_t(c.code), Samples16(0, 31999))));
        std::vector<int16_t> more = Values(31999, 3);
        // The first new sample tops up the record to 64000 bytes; the other two go into a new
        // record for code 81 and into a new piece for code 4.
        EXPECT_EQ(records.AppendChannel(folder.path(), 'A', 'D', 1, 0, c.code, more.data(), 2, 3), 3);
        for (size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(Layout(folder.ReadBytes(c.files[i])), c.layouts[i]);
            EXPECT_EQ(VerifyFile(folder / c.files[i]), 0);
        }
        EXPECT_EQ(ReadAll(folder / "A0001001.01D", c.code), Values(0, 32002));
    }
}

TEST_F(RecordFileTest, AppendChannelStartsTheFirstPiece)
{
    std::vector<int16_t> values = Values(5, 2);
    // With no piece present, the first one is created and holds just the two samples.
    EXPECT_EQ(records.AppendChannel(dir.path(), 'S', 'D', 3, 0, 4, values.data(), 2, 2), 2);
    EXPECT_EQ(dir.ReadBytes("S0001001.03D"), FileOf(Record(0x22, 4, Samples16(5, 2))));
}

TEST_F(RecordFileTest, ScansFindFileNumbersChannelsAndPieces)
{
    for (const char* name : {"A0001001.01H", "A0001001.02H", "a0002001.01h", "A0002001.03H", "A0002001.00H",
                             "A0002001.07H", "B0003001.02H", "A0002001.01D", "A0002002.01D", "a0002003.01d",
                             "A0002001.02D", "A0001001.01D", "A0002001.01S"})
        dir.WriteBytes(name, {0});

    int fileNumber = 99;
    uint8_t flags[4] = {9, 9, 9, 9};
    records.ScanChannels('A', dir.path(), fileNumber, flags, 4);
    EXPECT_EQ(fileNumber, 2);
    EXPECT_EQ(Bytes(flags, flags + 4), (Bytes{1, 0, 1, 0}));

    fileNumber = 2;
    records.ScanHeaderNumbers('a', dir.path(), fileNumber, flags, 4);
    EXPECT_EQ(fileNumber, 1);
    EXPECT_EQ(Bytes(flags, flags + 4), (Bytes{1, 1, 0, 0}));

    fileNumber = 0;
    // No name starts with C, so the file number stays 0 and every flag is cleared.
    records.ScanHeaderNumbers('C', dir.path(), fileNumber, flags, 4);
    EXPECT_EQ(fileNumber, 0);
    EXPECT_EQ(Bytes(flags, flags + 4), (Bytes{0, 0, 0, 0}));

    // File 2 has pieces 001 to 003 of .01D, one of them spelt in lower case, so the last is 3;
    // .02D has only piece 001, and file 3 has none.
    EXPECT_EQ(records.FindLastPiece('A', 'D', dir.path(), 2, 1), 3);
    EXPECT_EQ(records.FindLastPiece('A', 'D', dir.path(), 2, 2), 1);
    EXPECT_EQ(records.FindLastPiece('A', 'D', dir.path(), 3, 1), 0);

    // Every .D piece of file 2 goes, in either spelling and under any number; other files and
    // kinds stay.
    records.DeleteDataPieces('A', dir.path(), 2);
    for (const char* gone : {"A0002001.01D", "A0002002.01D", "a0002003.01d", "A0002001.02D"})
        EXPECT_FALSE(fs::exists(dir / gone)) << gone;
    for (const char* kept : {"A0001001.01D", "A0002001.01S", "a0002001.01h"}) EXPECT_TRUE(fs::exists(dir / kept)) << kept;
}

TEST_F(RecordFileTest, DatedRecordFileReadsStampsIntoSeconds)
{
    // 2 January 2001, 01:00:30 as a logger stamp.
    dir.WriteBytes("A0001001.01H", FileOf(Record('A', 16, {30, 0, 1, 2, 1, 1})));
    CDatedRecordFile reader;
    uint8_t raw[LoggerTimeStamp::kSize] = {};
    // The stamp record is found through a lower-case spelling, and its 6 payload bytes are read.
    ASSERT_EQ(reader.ReadRecord(dir / "a0001001.01h", 'A', 16, raw, 1, sizeof raw, true), 6);
    EXPECT_EQ(reader.Converter().ToSeconds(LoggerTimeStamp::FromBytes(raw)), 978397230);
}
