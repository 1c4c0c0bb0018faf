/*
 * Checks whether a named lookup table can be used, by validating the name and reading its name
 * record from the data folder. Failures are reported to the user through the prompts with
 * word-table texts.
 */
#include "analysis/derive/LookupTableCheck.h"

#include "datastore/channels/LookupTable.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kApplyLookupWord = 942;
constexpr int kNoTableChosenWord = 1560;

}  // namespace

bool ReadLookupDescription(const std::string& dataFolder, const std::string& name, std::string& description)
{
    // The description is cleared first, so on failure it is empty rather than left from an earlier
    // call.
    description.clear();
    // The name is validated before the folder is read, so an invalid name never reaches
    // ReadLookupTableName.
    return IsValidLookupTableName(name) && ReadLookupTableName(dataFolder, name, description);
}

bool CheckLookupTable(const std::string& dataFolder, const std::string& name, const CWordTable& words,
                      IPrompts& prompts)
{
    if (name.empty()) {
        // An empty name shows word 1560 with word 942 filled in as its argument.
        ShowErrorMessage(prompts, words.GetText(kNoTableChosenWord), {words.GetText(kApplyLookupWord)});
        return false;
    }
    std::string description;
    if (ReadLookupDescription(dataFolder, name, description)) return true;
    // A name that is invalid or whose record cannot be read shows word 1177 with the name.
    ShowErrorMessage(prompts, words.GetText(1177), {name});
    return false;
}
