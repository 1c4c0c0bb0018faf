/*
 * Tests BuildRecentCommand, which turns a data request of a given kind, or a file path, into a
 * fixed-size recent-command entry together with the request it records. EntryBytes lays out the
 * expected 572-byte entry by hand, so each case compares byte for byte. The fixture supplies a
 * site lookup that knows only code 1001001, a title rule for function sets, and English words for
 * the period texts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell/commands/RecentCommandBuilder.h"
#include "support/EnglishWords.h"

namespace {

// An entry laid out by hand.
std::vector<uint8_t> EntryBytes(const std::string& command, const std::string& display, uint8_t site,
                                uint8_t loggerType, const std::string& name, const std::string& code,
                                const std::string& period)
{
    // Zero-filled, so every text ends in a terminator and unused space stays zero. Offsets:
    // command at 0, display at 350, site byte at 400, logger type at 401, name at 402, code at 452
    // and period at 472, which leaves the code 20 bytes.
    std::vector<uint8_t> b(572, 0);
    std::memcpy(b.data(), command.data(), command.size());
    std::memcpy(b.data() + 350, display.data(), display.size());
    b[400] = site;
    b[401] = loggerType;
    std::memcpy(b.data() + 402, name.data(), name.size());
    std::memcpy(b.data() + 452, code.data(), code.size());
    std::memcpy(b.data() + 472, period.data(), period.size());
    return b;
}

// Copies the entry's bytes into a vector so they compare directly with EntryBytes output.
std::vector<uint8_t> Bytes(const RecentCommandEntry& e) { return {e.data(), e.data() + e.size()}; }

class RecentCommandBuilderTest : public ::testing::Test {
protected:
    RecentCommandBuilderTest()
    {
        sources_.dateOrder = 3;
        // Only 1001001 is known, with logger type 71 and name Hill Reservoir; any other code
        // yields nothing, which the file-alike case uses to get logger type 255 and an empty name.
        sources_.findSite = [](const std::string& code) -> std::optional<std::pair<uint8_t, std::string>> {
            if (code == "1001001") return std::make_pair(uint8_t(71), std::string("Hill Reservoir"));
            return std::nullopt;
        };
        // An empty group gives "Zone ZONE1"; a group gives "NORTH zone ZONE1", as the function-set
        // cases expect.
        sources_.setTitle = [](const std::string& group, const std::string& set) {
            return group.empty() ? "Zone " + set : group + " zone " + set;
        };
    }
    // Channel defaults to 0; only the site case sets it.
    DataRequest Request(int periodType, int count, int32_t date, const std::string& first, const std::string& second,
                        int channel = 0)
    {
        DataRequest r;
        r.SetPeriodType(periodType);
        r.SetCount(count);
        r.SetReferenceDate(date);
        r.SetFirstText(first);
        r.SetSecondText(second);
        r.SetChannel(channel);
        return r;
    }
    ScopedEnglishWords words_;
    RecentEntrySources sources_;
};

constexpr int32_t kFeb1 = 1738368000;  // 1 February 2025

TEST_F(RecentCommandBuilderTest, EntriesOfEachKind)
{
    struct Case {
        DataRequestKind kind;
        DataRequest request;
        std::string path;
        std::optional<int> channel;
        std::vector<uint8_t> bytes;
    };
    // The site case joins first and second text into code 1001001 and records type 1 with count 3
    // as "1 1", the count forced to 1 for a relative period. The file case takes code 1001001 and
    // file D0000002 from the path, and the file-alike case's channel 3 shows as "Channel 4".
    // Function-set entries carry site 0 and logger type 255.
    const Case cases[] = {
        {kKindFunctionSet, Request(6, 7, kFeb1, "", "ZONE1"), "", std::nullopt,
         EntryBytes("8 ZONE1 6 7 01/02/2025", "(Fx) ZONE1 7 days to 01/02/2025", 0, 255, "Zone ZONE1", "ZONE1",
                    "7 days to 01/02/2025")},
        {kKindFunctionGroupSet, Request(7, 30, kFeb1, "NORTH", "ZONE1"), "", std::nullopt,
         EntryBytes("9 NORTH ZONE1 7 30 11/01/1970", "(Fx) NORTH ZONE1 Last 30 days", 0, 255, "NORTH zone ZONE1",
                    "NORTH ZONE1", "Last 30 days")},
        {kKindSite, Request(1, 3, kFeb1, "10", "01001", 2), "", std::nullopt,
         EntryBytes("7 10 01001 2 1 1 11/01/1970", "1001001 Last week", 1, 71, "Hill Reservoir", "1001001",
                    "Last week")},
        {kKindFile, DataRequest(), "/data/R10_____/R1001001/D0000002", std::nullopt,
         EntryBytes("15 1001001 D0000002", "1001001 D0000 All channels", 1, 71, "Hill Reservoir", "1001001",
                    "D0000 All channels")},
        {kKindFileAlike, DataRequest(), "/data/R20_____/R2002002/D0000005", 3,
         EntryBytes("15 2002002 D0000005 3", "2002002 D0000 Channel 4", 1, 255, "", "2002002", "D0000 Channel 4")},
    };
    for (const Case& c : cases) {
        // Names the failing kind in any failure message.
        SCOPED_TRACE(c.kind);
        auto record = BuildRecentCommand(c.kind, c.request, c.path, c.channel, sources_, words_.Table());
        ASSERT_TRUE(record);
        EXPECT_EQ(Bytes(record->entry), c.bytes);
    }
}

TEST_F(RecentCommandBuilderTest, RelativePeriodsAreRecordedWithoutTheirDate)
{
    const char* words[6] = {"Last day", "Last week", "Last month", "Last 3 months", "Last 6 months", "Last 12 months"};
    // Types 0 to 5 are relative periods: whatever count and date are asked for, the record keeps
    // count 1 and kRelativePeriodDate, and the command text carries that date's text in place of
    // the reference date.
    for (int type = 0; type <= 5; ++type) {
        auto record = BuildRecentCommand(kKindFunctionSet, Request(type, 9, kFeb1, "", "Z"), "", std::nullopt,
                                         sources_, words_.Table());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->request.Count(), 1);
        EXPECT_EQ(record->request.ReferenceDate(), kRelativePeriodDate);
        EXPECT_EQ(record->entry.Period(), words[type]);
        EXPECT_EQ(record->entry.Command(), "8 Z " + std::to_string(type) + " 1 11/01/1970");
    }
}

TEST_F(RecentCommandBuilderTest, RefusesWhatItCannotRecord)
{
    // A path without the site-folder layout of the file cases is refused, as is the kind 0x900.
    EXPECT_FALSE(BuildRecentCommand(kKindFile, DataRequest(), "/data/R1/D2", std::nullopt, sources_, words_.Table()));
    EXPECT_FALSE(BuildRecentCommand(0x900, DataRequest(), "", std::nullopt, sources_, words_.Table()));
    // A long group and set code cut to the code text's 19 characters.
    auto record = BuildRecentCommand(kKindFunctionGroupSet, Request(6, 1, kFeb1, "GROUPNAMELONG", "SETCODELONG"), "",
                                     std::nullopt, sources_, words_.Table());
    ASSERT_TRUE(record);
    // The 13 letters of the group, a space and 5 letters of the set make 19, the code field's 20
    // bytes less its terminator.
    EXPECT_EQ(record->entry.Code(), "GROUPNAMELONG SETCO");
}

}  // namespace
