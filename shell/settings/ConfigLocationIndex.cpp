/*
 * Reads the data folder's location index and stores its version, highest version, both code widths
 * and whether it is understood in the configuration. Any message comes after this.
 */
#include "shell/settings/ConfigLocationIndex.h"

#include "datastore/settings/AppConfig.h"
#include "datastore/settings/LocationIndexCheck.h"
#include "shell/settings/SettingsFromConfig.h"

bool CheckLocationDatabase(CAppConfig& config, const CWordTable& words, IPrompts& prompts, bool showMessages)
{
    const LocationIndexState state =
        ReadLocationIndex({config.GetDataFolder(), CAppConfig::GetLocationDbName(), CAppConfig::kHighestIndexVersion,
                           DatabaseSourceFromConfig(config, words, prompts), LocationDefaultsFromConfig(config, words)});
    // Stored even when the index is not understood, before the user hears of any problem.
    config.SetLocationIndex(state.version, state.highestVersion, state.width1, state.width2, state.Understood());
    if (showMessages) TellLocationIndexProblem(state, words, prompts);
    return state.Understood();
}
