/*
 * Builds the program's configuration as it would be built in the current folder, and saves its
 * default system settings only when no settings file is already found there.
 */
#include "tools/demodata/DemoSettings.h"

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/settings/AppConfig.h"

namespace demo {

bool WriteDefaultSettings(const CWordTable& words, IPrompts& prompts, std::string& error)
{
    CAppConfig config(words, prompts);
    const std::string folder = config.GetProgramFolder();
    const std::string path = (folder.empty() ? std::string() : folder + "/") + CAppConfig::kSettingsFileName;
    // An existing file is kept untouched, and Initialise runs only when a new file is to be
    // written.
    if (FileExists(ResolveExistingPath(path))) return true;
    config.Initialise();
    if (config.SaveSystemSettings()) return true;
    error = "could not write " + path;
    return false;
}

}  // namespace demo
