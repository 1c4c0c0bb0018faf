/*
 * Builds our four libraries over the words and prompts; the configuration library's check holds
 * both by reference, so they must outlive this object.
 */
#include "shell/app/Libraries.h"

#include "libraries/DataChoiceCatalog.h"
#include "shell/settings/LibrarySettingsFromConfig.h"

CLibraries::CLibraries(const CWordTable& words, IPrompts& prompts, LibraryStandIns standIns)
    : standIns_(standIns),
      dataChoice_(words),
      configuration_(words,
                     [&words, &prompts](CAppConfig& config) {
                         // Each call builds a fresh data-choice catalogue from the configuration's
                         // folders and asks whether it has a location index.
                         return CDataChoiceCatalog(DataChoiceSettingsFrom(config, words, prompts).folders)
                             .HasLocationIndex();
                     }),
      transducers_(words),
      loggerParams_(words, prompts)
{
}
