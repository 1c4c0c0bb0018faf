/*
 * Tests CheckLocationDatabase against a loggerdb.idx in the data folder. Without the file the
 * check fails, prompts, and leaves index version -100 and widths 4 and 3. A 3.10 index is accepted
 * and its header widths taken. A 3.20 index is read but refused.
 */
#include "shell/settings/ConfigLocationIndex.h"

#include <gtest/gtest.h>

#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "support/RecordBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using recordbytes::Bytes;

class ConfigLocationIndexTest : public ::testing::Test {
protected:
    TempDir dir;
    CWordTable words;
    ScriptedPrompts prompts;
    CAppConfig config{words, prompts};
};

// The 132-byte header of a location index: widths at 122 and 123, the f32 version at 124.
Bytes IndexHeader(uint8_t width1, uint8_t width2, Bytes version)
{
    Bytes header(132, 0);
    header[122] = width1;
    header[123] = width2;
    std::copy(version.begin(), version.end(), header.begin() + 124);
    return header;
}

TEST_F(ConfigLocationIndexTest, LocationIndexGivesTheSiteCodeWidthsAndItsVersion)
{
    words.Load({{"none", 0, 600}});
    words.SetText("No location index", 17, 545);
    config.GetSystemSettings().SetDataFolder(dir.path());
    EXPECT_FALSE(CheckLocationDatabase(config, words, prompts, true));
    EXPECT_FALSE(config.GetLocationCheck());
    // These values are what the configuration holds after a check that found no index.
    EXPECT_EQ(config.GetIndexVersion(), -100);
    EXPECT_EQ(config.GetSiteCodeWidth1(), 4);
    EXPECT_EQ(config.GetSiteCodeWidth2(), 3);

    dir.WriteBytes("loggerdb.idx", IndexHeader(5, 2, {0x66, 0x66, 0x46, 0x40}));  // 3.10
    EXPECT_TRUE(CheckLocationDatabase(config, words, prompts, true));
    EXPECT_TRUE(config.GetLocationCheck());
    // The f32 3.10 is kept as 310, the version times 100, and becomes the highest version seen as
    // well.
    EXPECT_EQ(config.GetIndexVersion(), 310);
    EXPECT_EQ(config.GetHighestIndexVersion(), 310);
    EXPECT_EQ(config.GetSiteCodeWidth1(), 5);
    EXPECT_EQ(config.GetSiteCodeWidth2(), 2);

    dir.WriteBytes("loggerdb.idx", IndexHeader(5, 2, {0xCD, 0xCC, 0x4C, 0x40}));  // 3.20
    // Only a failing call with true adds a prompt. The false call here records none, which is why
    // exactly two prompts are counted below.
    EXPECT_FALSE(CheckLocationDatabase(config, words, prompts, false));
    EXPECT_FALSE(CheckLocationDatabase(config, words, prompts, true));
    EXPECT_FALSE(config.GetLocationCheck());
    EXPECT_EQ(config.GetIndexVersion(), 320);

    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, "No location index");
    EXPECT_NE(prompts.asked[1].text.find("320"), std::string::npos);
}

}  // namespace
