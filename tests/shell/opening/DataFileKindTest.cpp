/*
 * Tests DetectDataFileKind, which takes a path without an extension, looks for a matching header
 * file and returns the file's kind. When it finds the header, it rewrites the path in place to the
 * header's full name. The header's first letter and its tagged records choose the kind. With no
 * header, an empty path or a header whose byte sum fails, the kind is 0x13, which the tests call
 * logger data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/opening/DataFileKind.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

const std::vector<uint8_t> kInterval15Minutes = {0, 15, 0};  // seconds, minutes, hours
// The payload of record 32; a header with only this record gives 0x15.
const std::vector<uint8_t> kHighRate = {10, 0};

// In the cases, a 'B' name gives 0x13 and an 'A' name in either letter case gives 0x14. Record 32
// alone gives 0x15, but alongside record 31 the result stays 0x14.
TEST(DataFileKindTest, KindFromTheHeaderRecords)
{
    struct Case {
        const char* name;  // header file
        std::vector<std::pair<uint8_t, std::vector<uint8_t>>> records;
        int32_t kind;
    } cases[] = {
        {"B0010001001.01H", {{31, kInterval15Minutes}}, 0x13},
        {"A0010001001.01H", {{31, kInterval15Minutes}}, 0x14},
        {"a0010001001.01H", {{31, kInterval15Minutes}}, 0x14},
        {"A0010001001.01H", {{32, kHighRate}}, 0x15},
        {"A0010001001.01H", {{31, kInterval15Minutes}, {32, kHighRate}}, 0x14},
        {"B0010001001.01H", {{16, {1, 2, 3, 4, 5, 6}}}, 0x13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RecordBytes file;
        // RecordBytes frames each record; a later test flips a byte to break the byte sum.
        for (const auto& [tag, payload] : c.records) file.Record('A', tag, payload);
        dir.WriteBytes(c.name, file.Bytes());
        // The path passed in is the 11-character stem; after detection it must equal the
        // 15-character header name.
        std::string path = dir / std::string(c.name).substr(0, 11);
        EXPECT_EQ(DetectDataFileKind(path), c.kind);
        EXPECT_EQ(path, dir / std::string(c.name).substr(0, 15));
    }
}

TEST(DataFileKindTest, WithoutAHeaderTheKindIsLoggerDataAndThePathStays)
{
    TempDir dir;
    dir.WriteBytes("B0010001001.01D", {1, 2, 3});
    std::string path = dir / "B0010001001";
    // Only a ".01D" data file exists, so there is no header, and the path is left untouched.
    EXPECT_EQ(DetectDataFileKind(path), 0x13);
    EXPECT_EQ(path, dir / "B0010001001");
    std::string empty;
    EXPECT_EQ(DetectDataFileKind(empty), 0x13);
}

TEST(DataFileKindTest, TheExtensionComesFromTheFileName)
{
    TempDir dir;
    // The dot in the folder name must not be taken for the file's extension.
    std::filesystem::create_directory(dir / "site.old");
    RecordBytes file;
    file.Record('A', 32, kHighRate);
    dir.WriteBytes("site.old/H0010001001.02H", file.Bytes());
    std::string path = dir / "site.old/H0010001001";
    EXPECT_EQ(DetectDataFileKind(path), 0x15);
    EXPECT_EQ(path, dir / "site.old/H0010001001.02H");
}

TEST(DataFileKindTest, ADamagedHeaderIsLoggerData)
{
    TempDir dir;
    std::vector<uint8_t> bytes = RecordBytes().Record('A', 32, kHighRate).Bytes();
    // Damage makes the header unreadable, so detection falls back to logger data.
    bytes[40] ^= 0xFF;  // the byte sum no longer agrees
    dir.WriteBytes("H0010001001.02H", bytes);
    std::string path = dir / "H0010001001";
    EXPECT_EQ(DetectDataFileKind(path), 0x13);
}

}  // namespace
