/*
 * Builds index and record files byte by byte in a temporary folder and checks how CLocationDb
 * reads them: key lookup without regard to case, checksum and length checks on each stored record,
 * faults that tell damage from absence, upgrades of older layouts, and the header's version and
 * site-code widths. Further tests fetch the files from a local FTP server, drive the retry and
 * go-offline prompts through scripted answers, and make a local copy that is refreshed only for
 * changed files. Tests that move the working folder put it back afterwards.
 */
#include "datastore/locations/LocationDb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "datastore/locations/LocationVersions.h"
#include "datastore/records/SafeStdioFile.h"
#include "support/FifoWatch.h"
#include "support/FtpServer.h"
#include "support/ScriptedPrompts.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using recordbytes::PutF32;
using recordbytes::PutText;
using recordbytes::PutU16;
using recordbytes::PutU32;

// A 132-byte index header: layout version at 124, site-code widths at 122 and 123.
Bytes IndexHeader(float version, uint8_t width1 = 4, uint8_t width2 = 3)
{
    Bytes header(132, 0xEE);  // the fields the reader skips may hold anything
    header[122] = width1;
    header[123] = width2;
    PutF32(header, 124, version);
    return header;
}

// One 24-byte index entry.
Bytes IndexEntry(const std::string& key, int16_t number, int32_t position, bool deleted)
{
    // Key at 0, cut to 12 bytes so a 12-character key has no NUL; file number at 12, record
    // position at 14, deleted flag at 22. The number picks the record file, 7 naming zonedb.007.
    Bytes entry(24, 0);
    PutText(entry, 0, key.substr(0, 12));
    PutU16(entry, 12, uint16_t(number));
    PutU32(entry, 14, uint32_t(position));
    entry[22] = deleted ? 1 : 0;
    return entry;
}

// A 20-byte record head followed by the record bytes.
Bytes StoredRecord(const Bytes& record, uint16_t checksum, int32_t length = -1)
{
    Bytes out(20, 0);
    // The length at 4 defaults to the record's size; passing a larger one lets a test claim more
    // bytes than the reader's buffer holds.
    PutU32(out, 4, uint32_t(length < 0 ? int32_t(record.size()) : length));
    PutU16(out, 18, checksum);
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Zone "Z1", "Caf\xE9": the sum of the bytes taken as signed is 67 + 97 + 102 - 23 + 90 + 49.
Bytes CafeZone()
{
    Bytes zone(49, 0);
    PutText(zone, 0, "Z1");
    PutText(zone, 8, "Caf\xE9");
    return zone;
}
// 0x017E is 382, the sum in the comment above with 0xE9 counted as -23.
constexpr uint16_t kCafeChecksum = 0x017E;

uint16_t SumOf(const Bytes& bytes) { return CLocationDb::RecordChecksum(bytes.data(), int(bytes.size())); }

class LocationDbTest : public ::testing::Test {
protected:
    std::unique_ptr<CLocationDb> Open(const char* name = "zonedb")
    {
        // Each call opens afresh, so a test can rewrite the files between calls and read the new
        // bytes.
        return CLocationDb::OpenZones(dir_.path(), false, name, DatabaseSourceSettings{}, defaults_);
    }
    std::unique_ptr<CLocationDb> OpenLocations()
    {
        return CLocationDb::OpenLocations(dir_.path(), false, nullptr, false, DatabaseSourceSettings{}, defaults_);
    }

    TempDir dir_;
    LocationDefaults defaults_;
};

TEST_F(LocationDbTest, FindsTheLiveEntryWithoutRegardToCaseAndChecksSignedSums)
{
    const Bytes garbage(89, 0x41);
    // Entries sit at 132 and 156. The deleted lowercase entry points at the garbage at position 0
    // and is passed over; the live one points 89 bytes in, just past the garbage.
    dir_.WriteBytes("zonedb.idx", Join({IndexHeader(3.10f), IndexEntry("z1", 7, 0, true), IndexEntry("Z1", 7, 89, false)}));
    dir_.WriteBytes("zonedb.007", Join({garbage, StoredRecord(CafeZone(), kCafeChecksum)}));

    ZoneRecord zone;
    ASSERT_EQ(Open()->ReadZoneRecord("z1", zone), 0);
    EXPECT_EQ(zone.Code(), "Z1");
    EXPECT_EQ(zone.ZoneName(), "Caf\xE9");
    // The sum matches only if 0xE9 counts as -23; taken as unsigned it would add 233 and give 638
    // instead of 382.
    EXPECT_EQ(SumOf(CafeZone()), kCafeChecksum);
}

TEST_F(LocationDbTest, AbsentRecordsGiveMinusOne)
{
    const Bytes good = StoredRecord(CafeZone(), kCafeChecksum);
    const struct {
        const char* what;
        Bytes index;
        Bytes records;
        const char* code;
    } cases[] = {
        {"no such key", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}), good, "Z2"},
        {"only a deleted entry", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, true)}), good, "Z1"},
        {"checksum off by one", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}),
         StoredRecord(CafeZone(), kCafeChecksum + 1), "Z1"},
        {"stored length beyond the buffer", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}),
         StoredRecord(Join({CafeZone(), Bytes{0}}), kCafeChecksum), "Z1"},
        {"record file missing", Join({IndexHeader(3.10f), IndexEntry("Z1", 2, 0, false)}), good, "Z1"},
        {"position past the end", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 500, false)}), good, "Z1"},
        {"record cut short", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}), Bytes(good.begin(), good.end() - 1), "Z1"},
        {"negative file number", Join({IndexHeader(3.10f), IndexEntry("Z1", -1, 0, false)}), good, "Z1"},
        {"layout version not known", Join({IndexHeader(3.05f), IndexEntry("Z1", 1, 0, false)}), good, "Z1"},
        {"index header short", Bytes(100, 0), good, "Z1"},
    };
    // In the length case the extra zero byte leaves the sum unchanged, so only the length, one
    // byte more than the zone buffer, rejects it. File number 2 names zonedb.002, which is never
    // written, and 3.05 is a layout the reader does not know.
    for (const auto& c : cases) {
        dir_.WriteBytes("zonedb.idx", c.index);
        dir_.WriteBytes("zonedb.001", c.records);
        ZoneRecord zone;
        EXPECT_EQ(Open()->ReadZoneRecord(c.code, zone), -1) << c.what;
    }
    // Without any index the lookup still ends in -1.
    fs::remove(dir_ / "zonedb.idx");
    ZoneRecord zone;
    EXPECT_EQ(Open()->ReadZoneRecord("Z1", zone), -1) << "index missing";
}

TEST_F(LocationDbTest, KeysCompareWithinTheirTwelveBytes)
{
    Bytes entry = IndexEntry("ABCDEFGHIJKL", 1, 0, false);  // no NUL inside the key
    dir_.WriteBytes("zonedb.idx", Join({IndexHeader(3.10f), entry, IndexEntry("Z1", 1, 0, false)}));
    dir_.WriteBytes("zonedb.001", StoredRecord(CafeZone(), kCafeChecksum));
    auto db = Open();
    ZoneRecord zone;
    // A 12-character key matches without regard to case, but a longer lookup is not cut to 12
    // characters and a shorter one is no prefix match.
    EXPECT_EQ(db->ReadZoneRecord("abcdefghijkl", zone), 0);
    EXPECT_EQ(db->ReadZoneRecord("ABCDEFGHIJKLZ", zone), -1);
    EXPECT_EQ(db->ReadZoneRecord("ABCDEFGHIJK", zone), -1);
}

TEST_F(LocationDbTest, ListsTheLiveKeysInIndexOrder)
{
    dir_.WriteBytes("zonedb.idx", Join({IndexHeader(3.10f), IndexEntry("B", 1, 0, false), IndexEntry("A", 1, 0, true),
                                        IndexEntry("C", 1, 0, false), Bytes(10, 0)}));
    // The trailing 10 bytes are less than one 24-byte entry and are ignored, and the deleted "A"
    // is left out.
    EXPECT_EQ(Open()->ListKeys(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(LocationDbTest, FindKeyReportsTheLastDeletedEntryAndKeepsTheFilePosition)
{
    dir_.WriteBytes("zonedb.idx", Join({IndexHeader(3.10f), IndexEntry("A", 1, 0, true), IndexEntry("B", 1, 0, true),
                                        IndexEntry("c", 1, 0, false)}));
    CSafeStdioFile index;
    ASSERT_TRUE(index.Open(dir_ / "zonedb.idx", modeRead | typeBinary));
    // The index is moved off its start to show that FindKey puts the position back after its scan.
    index.Seek(5, SEEK_SET);
    int64_t lastDeleted = 0;
    // Entries start at 132, 24 bytes each: "c" is the third, at 132 + 48, and matches "C"; the
    // deleted "B" at 132 + 24 is the last deleted entry seen before it.
    EXPECT_EQ(CLocationDb::FindKey(index, "C", lastDeleted), 132 + 48);
    EXPECT_EQ(lastDeleted, 132 + 24);
    EXPECT_EQ(index.GetPosition(), 5);
    EXPECT_EQ(CLocationDb::FindKey(index, "D", lastDeleted), -1);
}

TEST_F(LocationDbTest, IndexHeaderVersionAndWidths)
{
    const struct {
        Bytes header;
        int read, version, width1, width2;
    } cases[] = {
        {IndexHeader(3.10f, 5, 2), 1, 310, 5, 2},
        {IndexHeader(3.00f, 3, 4), 1, 300, 3, 4},
        {IndexHeader(2.10f, 5, 2), 1, 210, 4, 3},   // stored widths count from 2.20 on
        {IndexHeader(3.10f, 6, 3), 1, 310, 4, 3},   // more than seven characters
        {IndexHeader(3.10f, 0, 3), 1, 310, 4, 3},
        {IndexHeader(3.10f, 200, 200), 1, 310, 4, 3},
        {Bytes(131, 0), 0, -100, 4, 3},
    };
    // Versions come back times 100, 3.10 as 310, and current is 310 in every case. Stored widths
    // count only from layout 2.20 on, only when nonzero and adding to at most seven: 5+2 and 3+4
    // pass, while 6+3, 0 and 200 fall back to 4 and 3. A header one byte short reads as 0 with
    // version -100.
    for (const auto& c : cases) {
        dir_.WriteBytes("loggerdb.idx", c.header);
        int version = 0, current = 0, width1 = 0, width2 = 0;
        EXPECT_EQ(OpenLocations()->ReadIndexHeader(version, current, width1, width2), c.read);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(current, 310);
        EXPECT_EQ(width1, c.width1) << version;
        EXPECT_EQ(width2, c.width2) << version;
    }
}

// A FIFO in place of the index, as anyone who may write into a shared data folder could put
// there, is no index: the database reads as missing instead of waiting for good.
TEST_F(LocationDbTest, AFifoInPlaceOfTheIndexIsNoIndex)
{
    // WaitedOn tells whether the reader blocked on the FIFO.
    ASSERT_TRUE(MakeFifo(dir_ / "loggerdb.idx"));
    FifoWatch watch({dir_ / "loggerdb.idx"});
    int version = 0, current = 0, width1 = 0, width2 = 0;
    EXPECT_EQ(OpenLocations()->ReadIndexHeader(version, current, width1, width2), 0);
    // The FIFO reads like a missing or short index: 0 and version -100.
    EXPECT_EQ(version, -100);
    EXPECT_FALSE(watch.WaitedOn()) << "the database waited on the FIFO";
}

// A record that is listed but damaged is told apart from one that is not there, with the file
// it lies in, so the user can be told once.
TEST_F(LocationDbTest, ADamagedRecordIsToldFromAnAbsentOne)
{
    const Bytes good = StoredRecord(CafeZone(), kCafeChecksum);
    const Bytes index = Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)});
    const struct {
        const char* what;
        Bytes index;
        Bytes records;
        const char* code;
        LocationRecordFault::Kind kind;
        const char* file;
    } cases[] = {
        {"sound", index, good, "Z1", LocationRecordFault::none, ""},
        {"no such key", index, good, "Z2", LocationRecordFault::notFound, ""},
        {"record file missing", Join({IndexHeader(3.10f), IndexEntry("Z1", 2, 0, false)}), good, "Z1",
         LocationRecordFault::notFound, ""},
        {"checksum off by one", index, StoredRecord(CafeZone(), kCafeChecksum + 1), "Z1",
         LocationRecordFault::sumDiffers, "zonedb.001"},
        {"stored length beyond the buffer", index, StoredRecord(Join({CafeZone(), Bytes{0}}), kCafeChecksum), "Z1",
         LocationRecordFault::sumDiffers, "zonedb.001"},
        {"record cut short", index, Bytes(good.begin(), good.end() - 1), "Z1", LocationRecordFault::cutShort,
         "zonedb.001"},
        {"head cut short", index, Bytes(good.begin(), good.begin() + 10), "Z1", LocationRecordFault::cutShort,
         "zonedb.001"},
        {"position past the end", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 500, false)}), good, "Z1",
         LocationRecordFault::cutShort, "zonedb.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.WriteBytes("zonedb.idx", c.index);
        dir_.WriteBytes("zonedb.001", c.records);
        ZoneRecord zone;
        // The fault starts with a stale kind and path, so each case shows that ReadRecordRaw
        // overwrites both, leaving the path empty when nothing was found.
        LocationRecordFault fault{LocationRecordFault::sumDiffers, "stale"};
        const int result = Open()->ReadRecordRaw(c.code, zone.data(), int(zone.size()), &fault);
        EXPECT_EQ(result, c.kind == LocationRecordFault::none ? 0 : -1);
        EXPECT_EQ(fault.kind, c.kind);
        // A path is named only for damage, and it is the record file, not the index.
        EXPECT_EQ(fault.path, *c.file ? dir_ / c.file : std::string());
    }
}

TEST_F(LocationDbTest, CurrentLocationRecordIsReadAndFinished)
{
    // A stored pipe diameter of zero is expected to come back as this limit.
    defaults_.defaultScaleLimit = 4.0f;
    Bytes record(12476, 0);
    record[0] = 56;
    PutText(record, 1, "__12__5");
    PutText(record, 9, "Reservoir outlet");
    // Sixteen 41-byte channel texts start at 10340, all 'x' with no NUL; reading keeps 40
    // characters and zeroes the 41st, as the check on text 3 shows.
    std::memset(&record[10340], 'x', 41 * 16);  // channel texts without a NUL
    PutF32(record, 12460, 0.0f);                  // pipe diameter
    dir_.WriteBytes("loggerdb.idx", Join({IndexHeader(3.10f), IndexEntry("__12__5", 0, 0, false)}));
    dir_.WriteBytes("loggerdb.000", StoredRecord(record, SumOf(record)));

    LocationRecord location;
    ASSERT_EQ(OpenLocations()->ReadLocationRecord("__12__5", location), 0);
    EXPECT_EQ(location.SiteCode(), "__12__5");
    EXPECT_EQ(location.Name(), "Reservoir outlet");
    EXPECT_EQ(location.ChannelText(15), std::string(40, 'x'));
    EXPECT_EQ(location.U8(10340 + 41 * 3 + 40), 0);
    EXPECT_EQ(location.PipeDiameter(), 4.0f);
    // These bytes are zero in the stored record, so their values are set when the record is
    // finished after reading.
    EXPECT_EQ(location.I16(11578), 1);
    EXPECT_EQ(location.U8(12470), '0');
    EXPECT_EQ(location.U8(12471), '1');
}

TEST_F(LocationDbTest, OlderLayoutsAreUpgradedOnRead)
{
    Bytes old(46, 0);
    // A layout 2.10 zone has its five-character code at 0 and its name at 5; it is read into the
    // current zone record, and the index key "zone9" still matches "ZONE9".
    PutText(old, 0, "ZONE9");         // five characters, no NUL
    PutText(old, 5, "Hill top");
    dir_.WriteBytes("zonedb.idx", Join({IndexHeader(2.10f), IndexEntry("zone9", 1, 0, false)}));
    dir_.WriteBytes("zonedb.001", StoredRecord(old, SumOf(old)));
    ZoneRecord zone;
    ASSERT_EQ(Open()->ReadZoneRecord("ZONE9", zone), 0);
    EXPECT_EQ(zone.Code(), "ZONE9");
    EXPECT_EQ(zone.ZoneName(), "Hill top");

    Bytes location(844, 0);  // layout 1.00
    location[0] = 12;
    PutText(location, 9, "Old site");
    // File number 3 sends the read to loggerdb.003, and the 844-byte record, once upgraded,
    // reports a pipe diameter of 100.
    dir_.WriteBytes("loggerdb.idx", Join({IndexHeader(1.00f), IndexEntry("S1", 3, 0, false)}));
    dir_.WriteBytes("loggerdb.003", StoredRecord(location, SumOf(location)));
    LocationRecord record;
    ASSERT_EQ(OpenLocations()->ReadLocationRecord("s1", record), 0);
    EXPECT_EQ(record.LoggerType(), 12);
    EXPECT_EQ(record.Name(), "Old site");
    EXPECT_EQ(record.PipeDiameter(), 100.0f);
}

// The data folder mirrors an FTP server: the database files are fetched before they are read.
TEST_F(LocationDbTest, FtpDataFolderIsFetchedFirst)
{
    TempDir server;
    fs::create_directories(server / "control");
    fs::create_directories(server / "root/dbs");
    server.WriteBytes("root/dbs/zonedb.idx", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}));
    server.WriteBytes("root/dbs/zonedb.001", StoredRecord(CafeZone(), kCafeChecksum));
    // The server serves root and keeps its own state in control, accepting the user and password
    // that source.server gives below.
    FtpServer ftp(server / "root", server / "control", true, "reader", "pw-81x");
    ASSERT_GT(ftp.port(), 0);

    DatabaseSourceSettings source;
    source.ftpEnabled = source.ftpOnline = true;
    source.dataFolder = dir_.path();
    source.server.host = "127.0.0.1";
    source.server.user = "reader";
    source.server.password = "pw-81x";
    source.server.remoteFolder = "dbs";
    source.server.passive = true;
    source.server.port = ftp.port();
    source.server.allowPlainFtp = true;  // the test server has no TLS
    ScriptedPrompts prompts;
    source.prompts = &prompts;
    CLocationDb db(dir_.path(), "zonedb", defaults_);
    ZoneRecord zone;
    // Before Open the data folder is still empty, so the read fails.
    EXPECT_NE(db.ReadZoneRecord("Z1", zone), 0) << "nothing is fetched before Open";
    // Fetching asks nothing, and the fetched files land in the data folder, which is then the
    // folder in use.
    EXPECT_EQ(db.Open(source, true, false), DbOpenResult::fetched);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(db.FolderInUse(), dir_.path());
    EXPECT_EQ(db.ReadZoneRecord("Z1", zone), 0);
}

TEST_F(LocationDbTest, FailedConnectAsksRetryThenOffersToGoOffline)
{
    fs::path previous = fs::current_path();
    // The working folder moves to the temporary folder and is put back after Open, so anything
    // Open writes relative to it stays inside the temporary folder.
    fs::current_path(dir_.path());
    bool offline = false;
    DatabaseSourceSettings source;
    source.ftpEnabled = source.ftpOnline = true;
    source.dataFolder = dir_.path();
    source.server.host = "127.0.0.1";
    source.server.port = 1;  // nothing listens there
    source.connectFailedText = "connect failed";
    source.goOfflineText = "go offline?";
    source.goOffline = [&] { offline = true; };
    ScriptedPrompts prompts;
    source.prompts = &prompts;
    // The retry fails again, Cancel ends the retries, then Yes accepts going offline and calls
    // goOffline.
    prompts.Answer(true);   // Retry
    prompts.Answer(false);  // Cancel
    prompts.Answer(true);   // Yes, offline
    CLocationDb db(dir_.path(), "zonedb", defaults_);
    EXPECT_TRUE(prompts.asked.empty()) << "constructing asks nothing";
    const DbOpenResult result = db.Open(source, false, false);
    fs::current_path(previous);

    EXPECT_EQ(result, DbOpenResult::wentOffline);
    // Three prompts: the first retry-or-cancel, a second carrying connectFailedText, then the
    // yes-or-no offline question.
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[0].kind, "retrycancel");
    EXPECT_EQ(prompts.asked[1].text, "connect failed");
    EXPECT_EQ(prompts.asked[2].kind, "yesno");
    EXPECT_EQ(prompts.asked[2].text, "go offline?");
    EXPECT_TRUE(offline);
    EXPECT_TRUE(fs::exists(dir_ / "FTPConnectError.xml"));
}

// A server that offers no TLS is refused while plain FTP is not allowed, and the question
// that follows says why.
TEST_F(LocationDbTest, AServerWithoutTlsIsRefusedWithItsOwnQuestion)
{
    TempDir server;
    fs::create_directories(server / "control");
    fs::create_directories(server / "root/dbs");
    FtpServer ftp(server / "root", server / "control", true, "reader", "pw-81x");
    ASSERT_GT(ftp.port(), 0);
    fs::path previous = fs::current_path();
    fs::current_path(dir_.path());
    DatabaseSourceSettings source;
    source.ftpEnabled = source.ftpOnline = true;
    source.dataFolder = dir_.path();
    source.server.host = "127.0.0.1";
    source.server.user = "reader";
    source.server.password = "pw-81x";
    source.server.passive = true;
    source.server.port = ftp.port();
    source.connectFailedText = "connect failed";
    source.noTlsText = "no TLS";
    ScriptedPrompts prompts;  // Cancel, then No to going offline
    source.prompts = &prompts;
    CLocationDb db(dir_.path(), "zonedb", defaults_);
    // No answers are scripted, so each prompt takes the refusing choice.
    const DbOpenResult result = db.Open(source, false, false);
    fs::current_path(previous);

    EXPECT_EQ(result, DbOpenResult::notFetched);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, "no TLS");
    // The server marks a plain login by creating control/plain-login; its absence shows the login
    // was never sent without TLS.
    EXPECT_FALSE(fs::exists(server / "control/plain-login"));
}

class LocalCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::create_directories(work_ / "program");
        // The program runs from work_/program, so the local copy goes to localdbs beneath it.
        fs::current_path(work_ / "program");
        fs::create_directories(work_ / "data");
        // Each file gets a fixed modification time, so the copy's times can be compared and a
        // later change detected.
        WriteAt("zonedb.idx", Join({IndexHeader(3.10f), IndexEntry("Z1", 1, 0, false)}), 1700000000);
        WriteAt("zonedb.001", StoredRecord(CafeZone(), kCafeChecksum), 1700000100);
        WriteAt("loggerdb.idx", IndexHeader(3.10f), 1700000200);
    }
    void TearDown() override { fs::current_path(previous_); }

    void WriteAt(const std::string& name, const Bytes& bytes, int64_t time)
    {
        work_.WriteBytes("data/" + name, bytes);
        fs::last_write_time(work_ / ("data/" + name),
                            fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(time))));
    }
    ino_t Inode(const std::string& path) const
    {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    std::unique_ptr<CLocationDb> OpenForced()
    {
        auto db = std::make_unique<CLocationDb>(work_ / "data", "zonedb", LocationDefaults{});
        // The last argument forces a local copy where, as the last test shows, the given folder
        // would otherwise be read.
        EXPECT_EQ(db->Open(DatabaseSourceSettings{}, true, true), DbOpenResult::localCopy);
        return db;
    }

    TempDir work_;
    fs::path previous_;
};

TEST_F(LocalCopyTest, CopiesChangedFilesKeepingTheirTimesAndReadsTheCopy)
{
    const std::string local = work_ / "program/localdbs";
    auto db = OpenForced();
    EXPECT_EQ(db->FolderInUse(), local);
    EXPECT_EQ(db->GivenFolder(), work_ / "data");
    // Only the opened zonedb's files are copied, and each copy keeps its source's modification
    // time.
    EXPECT_FALSE(fs::exists(local + "/loggerdb.idx")) << "only the database's own files";
    struct stat st {};
    ASSERT_EQ(::stat((local + "/zonedb.001").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000100);
    ZoneRecord zone;
    EXPECT_EQ(db->ReadZoneRecord("Z1", zone), 0);

    // Unchanged files are not copied again; a changed one is.
    const ino_t index = Inode(local + "/zonedb.idx");
    WriteAt("zonedb.001", StoredRecord(CafeZone(), kCafeChecksum), 1700000999);
    db = OpenForced();
    // The same inode shows the unchanged index was not copied again, while the newer record file
    // was, carrying its new time.
    EXPECT_EQ(Inode(local + "/zonedb.idx"), index);
    ASSERT_EQ(::stat((local + "/zonedb.001").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000999);
}

TEST_F(LocalCopyTest, SameDeviceWithoutForceReadsTheGivenFolder)
{
    CLocationDb db(work_ / "data", "zonedb", LocationDefaults{});
    // Without force, and with data and program on one device, Open reads the given folder and
    // makes no copy.
    EXPECT_EQ(db.Open(DatabaseSourceSettings{}, true, false), DbOpenResult::givenFolder);
    EXPECT_EQ(db.FolderInUse(), work_ / "data");
    EXPECT_FALSE(fs::exists(work_ / "program/localdbs"));
}

}  // namespace
