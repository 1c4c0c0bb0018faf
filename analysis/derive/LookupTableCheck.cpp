#include "analysis/derive/LookupTableCheck.h"

#include "datastore/channels/LookupTable.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"

bool ReadLookupDescription(const std::string& dataFolder, const std::string& name, std::string& description)
{
    description.clear();
    return IsValidLookupTableName(name) && ReadLookupTableName(dataFolder, name, description);
}

bool CheckLookupTable(const std::string& dataFolder, const std::string& name, const CWordTable& words,
                      IPrompts& prompts)
{
    std::string description;
    if (ReadLookupDescription(dataFolder, name, description)) return true;
    ShowErrorMessage(prompts, words.GetText(1177), {name});
    return false;
}
