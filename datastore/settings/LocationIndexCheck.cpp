#include "datastore/settings/LocationIndexCheck.h"

#include "datastore/locations/LocationDb.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFromConfig.h"
#include "datastore/words/WordTable.h"

bool CheckLocationDatabase(CAppConfig& config, const CWordTable& words, IPrompts& prompts, bool showMessages)
{
    const std::unique_ptr<CLocationDb> index =
        CLocationDb::OpenLocations(config.GetDataFolder(), false, CAppConfig::GetLocationDbName(), false,
                                   DatabaseSourceFromConfig(config, words, prompts),
                                   LocationDefaultsFromConfig(config, words));
    int version = CLocationDb::kMissingVersion, highest = CAppConfig::kHighestIndexVersion, width1 = 4, width2 = 3;
    index->ReadIndexHeader(version, highest, width1, width2);
    const bool missing = version == CLocationDb::kMissingVersion;
    const bool understood = !missing && version <= highest;
    config.SetLocationIndex(version, highest, int16_t(width1), int16_t(width2), understood);
    if (!understood && showMessages) {
        if (missing)
            ShowErrorMessage(prompts, words.GetText(545));
        else
            ShowErrorMessage(prompts, words.GetText(542), {version});
    }
    return understood;
}
