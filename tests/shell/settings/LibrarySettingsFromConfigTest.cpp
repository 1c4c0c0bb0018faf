#include "shell/settings/LibrarySettingsFromConfig.h"

#include <gtest/gtest.h>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"

namespace {

// The data choice takes the folders, the server and the default period the configuration holds
// when the settings are built; a backslash in a configured folder reads as a separator.
TEST(LibrarySettingsFromConfig, TheDataChoiceTakesTheFoldersAndTheDefaultPeriodInForce)
{
    const CWordTable words;
    StderrPrompts prompts;
    CAppConfig config(words, prompts);
    SystemSettings& s = config.GetSystemSettings();
    s.SetDataFolder("/srv/data");
    s.SetText(SystemSettings::kFunctionFolder, SystemSettings::kFolderWidth, "/srv\\groups");
    s.SetI16(48062, 1);  // last week
    s.SetI32(48064, 5);
    s.SetI32(48068, 1740787200);
    s.SetU16(SystemSettings::kDataKinds, 3);
    s.SetU8(SystemSettings::kFtpOn, 1);

    const DataChoiceSettings settings = DataChoiceSettingsFrom(config, words, prompts);
    EXPECT_EQ(settings.folders.dataFolder, "/srv/data");
    EXPECT_EQ(settings.folders.functionFolder, "/srv/groups");
    EXPECT_TRUE(settings.folders.source.ftpEnabled);
    EXPECT_EQ(settings.folders.source.prompts, &prompts);
    EXPECT_EQ(settings.defaultRequest.PeriodType(), 1);
    EXPECT_EQ(settings.defaultRequest.Count(), 5);
    EXPECT_EQ(settings.defaultRequest.ReferenceDate(), 1740787200);
    EXPECT_EQ(settings.defaultRequest.DataKinds(), 3);
    EXPECT_EQ(settings.defaultRequest.Channel(), DataRequest::kAllChannels);

    s.SetDataFolder("/srv/other");
    EXPECT_EQ(DataChoiceSettingsFrom(config, words, prompts).folders.dataFolder, "/srv/other");
    EXPECT_EQ(settings.folders.dataFolder, "/srv/data") << "settings already built keep their values";
}

}  // namespace
