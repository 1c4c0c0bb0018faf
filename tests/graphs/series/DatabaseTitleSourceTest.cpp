/*
 * Builds a small index-and-record database pair on disk, opens it as zone and location databases,
 * and checks that CDatabaseTitleSource feeds ComposeSeriesTitle the zone name, site name and
 * channel text. WriteDatabase lays out an index whose one key points at record file 1, then that
 * record file with a short header before the record bytes. Site fills one LocationRecord that both
 * tests read: the title test through the database, and the scaling test directly through
 * SeriesScaling::TakeFromLocation, which sums three of its divisor fields into one.
 */
#include "graphs/series/DatabaseTitleSource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "datastore/locations/LocationDb.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/SeriesScaling.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The caller must size b so that at + size fits, since memcpy checks nothing.
void Put(Bytes& b, size_t at, const void* value, size_t size) { std::memcpy(&b[at], value, size); }

// An index of one entry for record file 1 at position 0, and that file.
void WriteDatabase(const TempDir& dir, const std::string& name, const std::string& key, const Bytes& record)
{
    // A 132-byte index header followed by one 24-byte entry; the entry holds the key at its start
    // and, at its byte 12, the number of the record file, 1.
    Bytes index(132 + 24, 0);
    index[122] = 4;
    index[123] = 3;
    float version = 3.10f;
    Put(index, 124, &version, 4);
    Put(index, 132, key.data(), key.size());
    index[132 + 12] = 1;
    dir.WriteBytes(name + ".idx", index);

    // Each stored record has a 20-byte header with the record's length at offset 4 and, at offset
    // 18, a checksum worked over the record bytes alone.
    Bytes stored(20, 0);
    uint32_t length = uint32_t(record.size());
    uint16_t checksum = CLocationDb::RecordChecksum(record.data(), int(record.size()));
    Put(stored, 4, &length, 4);
    Put(stored, 18, &checksum, 2);
    stored.insert(stored.end(), record.begin(), record.end());
    dir.WriteBytes(name + ".001", stored);
}

LocationRecord Site()
{
    LocationRecord site;
    site.SetText(LocationRecord::kSiteCode, 8, "1234567");
    site.SetText(LocationRecord::kName, 51, "Mill Lane");
    // Fills the third channel-text slot, the one the titles below show as the channel text for
    // channel 2.
    site.SetText(LocationRecord::kChannelTexts + 2 * LocationRecord::kChannelTextSize, 41, "Outlet");
    // Distinct values make the sum checked later, 3 + 4 + 5 = 12, show that count 1 and both
    // additions are added, while count 2 stays alone at 6.
    site.SetI32(LocationRecord::kDivisorCount1, 3);
    site.SetI32(LocationRecord::kDivisorAddition1, 4);
    site.SetI32(LocationRecord::kDivisorAddition2, 5);
    site.SetI32(LocationRecord::kDivisorCount2, 6);
    site.SetF32(LocationRecord::kHourlyAllowance, 7.5f);
    site.SetF32(LocationRecord::kLengthDivisor, 2.0f);
    site.SetF32(LocationRecord::kPipeDiameter, 150.0f);
    return site;
}

}  // namespace

TEST(DatabaseTitleSource, PartsFromTheZoneAndLocationDatabases)
{
    TempDir dir;
    LocationRecord site = Site();
    WriteDatabase(dir, "loggerdb", "1234567", Bytes(site.data(), site.data() + site.size()));
    // A zone record holds the four-character key at its start and the name at offset 8; both site
    // codes used below begin with 1234, and both titles show North.
    Bytes zone(49, 0);
    std::memcpy(zone.data(), "1234", 4);
    std::memcpy(zone.data() + 8, "North", 5);
    WriteDatabase(dir, "zonedb", "1234", zone);

    const auto zones = CLocationDb::OpenZones(dir.path(), false, nullptr, {}, {});
    const auto locations = CLocationDb::OpenLocations(dir.path(), false, nullptr, false, {}, {});
    CDatabaseTitleSource source(zones.get(), locations.get());
    TitleParts parts{2, 3, 6};
    EXPECT_EQ(ComposeSeriesTitle(CWordTable(), parts, "1234567", nullptr, nullptr, nullptr, 2, nullptr, nullptr, &source, 4),
              "North : Mill Lane : Outlet");
    // A site the database does not hold leaves its parts out.
    EXPECT_EQ(ComposeSeriesTitle(CWordTable(), parts, "1234999", nullptr, nullptr, nullptr, 2, nullptr, nullptr, &source, 4),
              "North");
    // Index 16 holds no channel text, so the source reports none.
    EXPECT_FALSE(source.ChannelText("1234567", 16));

    // A directory that does not exist gives a zone database with nothing in it, and no location
    // database is passed, so every part of the title is empty.
    const auto noZones = CLocationDb::OpenZones(dir / "nothing", false, nullptr, {}, {});
    CDatabaseTitleSource empty(noZones.get(), nullptr);
    EXPECT_EQ(ComposeSeriesTitle(CWordTable(), parts, "1234567", nullptr, nullptr, nullptr, 2, nullptr, nullptr, &empty, 4), "");
}

TEST(DatabaseTitleSource, ScalingFromTheSite)
{
    SeriesScaling scaling;
    scaling.totalFactor = 2.0f;
    scaling.TakeFromLocation(Site());
    EXPECT_EQ(scaling.divisorCount1, 3 + 4 + 5);
    EXPECT_EQ(scaling.divisorCount2, 6);
    EXPECT_FLOAT_EQ(scaling.hourlyAllowance, 7.5f);
    EXPECT_FLOAT_EQ(scaling.lengthDivisor, 2.0f);
    EXPECT_FLOAT_EQ(scaling.pipeDiameter, 150.0f);
    EXPECT_FLOAT_EQ(scaling.totalFactor, 2.0f);
}
