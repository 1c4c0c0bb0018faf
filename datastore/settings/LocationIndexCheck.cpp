/*
 * Opens the data folder's location database, reads its header into a LocationIndexState, and tells
 * the user through the prompts when the index is missing or its version is newer than the highest
 * one this program reads.
 */
#include "datastore/settings/LocationIndexCheck.h"

#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"

LocationIndexState ReadLocationIndex(const LocationIndexSettings& settings)
{
    const std::unique_ptr<CLocationDb> index = CLocationDb::OpenLocations(
        settings.dataFolder, false, settings.databaseName.c_str(), false, settings.source, settings.defaults);
    // Set before the header read, so these values come back for any field the read does not fill.
    int version = CLocationDb::kMissingVersion, highest = settings.highestVersion, width1 = 4, width2 = 3;
    index->ReadIndexHeader(version, highest, width1, width2);
    return {version, highest, int16_t(width1), int16_t(width2)};
}

void TellLocationIndexProblem(const LocationIndexState& state, const CWordTable& words, IPrompts& prompts)
{
    if (state.Understood()) return;
    if (state.Missing())
        ShowErrorMessage(prompts, words.GetText(545));
    else
        ShowErrorMessage(prompts, words.GetText(542), {state.version});
}
