/*
 * Tests the builders that copy the configuration into settings: the time-value settings, the
 * database source with its go-offline callback and plain-FTP switch, and the site loader's date
 * and units file. Each builder reads the values in force at the call, and a result already built
 * keeps its copy.
 */
#include "shell/settings/SettingsFromConfig.h"

#include <gtest/gtest.h>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/time/TimeStamp.h"
#include "datastore/words/WordTable.h"
#include "support/ScopedTimeZone.h"

namespace {

TEST(SettingsFromConfig, TakeTheValuesInForceWhenBuilt)
{
    ScopedTimeZone utc("UTC0");
    const CWordTable words;
    StderrPrompts prompts;
    CAppConfig config(words, prompts);
    // A fixed clock makes now a known value, 1319977845, which the settings must carry.
    config.SetClock([] { return int64_t(1319977845); });
    SystemSettings& s = config.GetSystemSettings();
    s.SetDataFolder("/data/one");
    config.SetSiteCodeWidths(5, 2);

    const TimeValueSettings first = TimeValueSettingsFromConfig(config);
    EXPECT_EQ(first.dataFolder, "/data/one");
    EXPECT_EQ(first.widths.width1, 5);
    EXPECT_EQ(first.widths.width2, 2);
    EXPECT_EQ(first.now, 1319977845);

    s.SetDataFolder("/data/two");
    config.SetSiteCodeWidths(3, 4);
    const TimeValueSettings second = TimeValueSettingsFromConfig(config);
    EXPECT_EQ(second.dataFolder, "/data/two");
    EXPECT_EQ(second.widths.width1, 3);
    EXPECT_EQ(first.dataFolder, "/data/one") << "settings already built keep their values";
}

TEST(SettingsFromConfig, GoingOfflineWritesTheConfiguration)
{
    CWordTable words;
    words.Load({{"none", 0, 800}});
    words.SetText("Work offline?", 13, 737);
    StderrPrompts prompts;
    CAppConfig config(words, prompts);
    SystemSettings& s = config.GetSystemSettings();
    s.SetU8(SystemSettings::kFtpOn, 1);
    s.SetU8(SystemSettings::kFtpOffline, 0);
    s.SetDataFolder("/mirror");
    // goOffline acts on config itself, so calling it after the build still changes the
    // configuration, as IsFtpOnline shows below.
    const DatabaseSourceSettings source = DatabaseSourceFromConfig(config, words, prompts);
    EXPECT_EQ(source.goOfflineText, "Work offline?");
    EXPECT_EQ(source.prompts, &prompts);
    EXPECT_TRUE(source.ftpEnabled);
    // ftpOnline is true because kFtpOffline is 0 while FTP is on.
    EXPECT_TRUE(source.ftpOnline);
    EXPECT_EQ(source.dataFolder, "/mirror");
    ASSERT_TRUE(source.goOffline);
    source.goOffline();
    EXPECT_FALSE(config.IsFtpOnline());
}

// Plain FTP reaches the fetch only when the server settings' switch allows it.
TEST(SettingsFromConfig, PlainFtpIsAllowedOnlyByTheServerSwitch)
{
    const CWordTable words;
    StderrPrompts prompts;
    CAppConfig config(words, prompts);
    EXPECT_FALSE(DatabaseSourceFromConfig(config, words, prompts).server.allowPlainFtp);
    config.GetSystemSettings().SetU8(SystemSettings::kFtpAllowPlain, 1);
    EXPECT_TRUE(DatabaseSourceFromConfig(config, words, prompts).server.allowPlainFtp);
}

TEST(SettingsFromConfig, SiteLoaderSettings)
{
    ScopedTimeZone utc("UTC");
    const CWordTable words;
    StderrPrompts prompts;
    CAppConfig config(words, prompts);
    // A two-digit year goes in, and the loader reports the same 26 back as todayYear. 10:00 UTC
    // lies on 15 March in the fixed zone.
    const int32_t moment = DateToSeconds(26, 3, 15) + 3600 * 10;
    config.SetClock([moment] { return int64_t(moment); });
    config.GetSystemSettings().SetU8(SystemSettings::kUnitsSystem, 1);
    config.GetSystemSettings().SetU8(SystemSettings::kDefaultLoggerType, 42);
    const SiteLoaderSettings settings = MakeSiteLoaderSettings(config);
    EXPECT_EQ(settings.now, config.GetNow(nullptr));
    EXPECT_EQ(settings.todayDay, 15);
    EXPECT_EQ(settings.todayMonth, 3);
    EXPECT_EQ(settings.todayYear, 26);
    EXPECT_EQ(settings.defaultLoggerType, 42);
    // Units system 1 selects units.usg; only the last 9 characters of the path are compared.
    EXPECT_EQ(settings.unitsFilePath.substr(settings.unitsFilePath.size() - 9), "units.usg");
    ASSERT_TRUE(settings.dayStartOffset);
    // dayStartOffset is a callback onto the configuration, checked by giving it and the
    // configuration the same 900.
    EXPECT_EQ(settings.dayStartOffset(900), config.GetDayStartOffset(900));
}

}  // namespace
