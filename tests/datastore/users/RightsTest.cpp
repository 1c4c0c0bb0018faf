// Named rights over the accounts' rights tables.
#include "datastore/users/Rights.h"

#include <gtest/gtest.h>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// Rights of row 3 from a rights file: item n allowed where allowed[n] is 1.
void LoadProgramRights(CUserAccounts& accounts, const TempDir& folder, std::vector<uint8_t> allowed)
{
    // The rights text field fills the first 200 payload bytes, so the allowed flags start at
    // offset 200. The file is then read as group 1 into row 3, taking 22 items.
    std::vector<uint8_t> payload(200, 0);
    payload.insert(payload.end(), allowed.begin(), allowed.end());
    folder.WriteBytes("tarnel.prf", RecordBytes().Record('R', 1, payload).Bytes());
    ASSERT_TRUE(accounts.ReadRightsFile(folder.path(), "tarnel.prf", 1, 3, 22));
}

TEST(Rights, WithoutAccountsOrLoadedTablesEveryRightIsAllowed)
{
    const CUserAccounts accounts;
    // A default Rights and one built over accounts with no table loaded behave alike.
    for (const Rights& rights : {Rights(), Rights(accounts)}) {
        for (Rights::Right right : {Rights::Print, Rights::Export, Rights::Download, Rights::SummaryGraph})
            EXPECT_TRUE(rights.Allows(right)) << right.program << "," << right.item;
        EXPECT_TRUE(rights.AllowsAdvancedDownload());
        EXPECT_EQ(rights.Table(), nullptr);
    }
}

TEST(Rights, LoadedTablesDecideEachRightByItsRowAndItem)
{
    TempDir folder;
    CUserAccounts accounts;
    std::vector<uint8_t> allowed(22, 1);
    allowed[3] = 0;   // print
    allowed[12] = 0;  // export
    LoadProgramRights(accounts, folder, allowed);
    const Rights rights(accounts);

    // Once a table is loaded, items in rows that were never read are refused, unlike the
    // all-allowed answer before loading. Print and Export fall on the cleared items 3 and 12 of
    // row 3.
    const std::pair<Rights::Right, bool> cases[] = {
        {Rights::Print, false},      {Rights::Export, false},        {Rights::Transducers, true},
        {Rights::Texts, true},       {Rights::SummaryGraph, true},   {Rights::RunProgram, true},
        {Rights::Download, false},   {Rights::Configuration, false},  // row 2 was not loaded
    };
    for (const auto& [right, expected] : cases)
        EXPECT_EQ(rights.Allows(right), expected) << right.program << "," << right.item;
    // Its rights sit in row 2, which this test never loads.
    EXPECT_FALSE(rights.AllowsAdvancedDownload());
    EXPECT_NE(rights.Table(), nullptr);
}

TEST(Rights, AdvancedDownloadTakesEitherOfItsTwoRights)
{
    struct Case {
        uint8_t advanced, utilities;
        bool allowed;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{0, 0, false}, Case{1, 1, true}}) {
        TempDir folder;
        CUserAccounts accounts;
        std::vector<uint8_t> payload(200, 0);
        // Items 0 to 11 of row 2 start allowed, matching the count of 12 read below. Items 2 and
        // 11 then carry the case's two flags, and either flag alone allows advanced download.
        payload.resize(212, 1);
        payload[200 + 2] = c.advanced;
        payload[200 + 11] = c.utilities;
        folder.WriteBytes("logger.prf", RecordBytes().Record('R', 1, payload).Bytes());
        ASSERT_TRUE(accounts.ReadRightsFile(folder.path(), "logger.prf", 1, 2, 12));
        EXPECT_EQ(Rights(accounts).AllowsAdvancedDownload(), c.allowed) << int(c.advanced) << int(c.utilities);
    }
}

}  // namespace
