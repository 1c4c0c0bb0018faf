#pragma once
// Our configuration library: dialogs over the system settings the program reads, saved to
// "tessik.cfg" when the user presses OK.
#include <functional>
#include <string>
#include <vector>

#include "libraries/ConfigDialog.h"
#include "libraries/ConfigLibrary.h"

class CWordTable;

class CSettingsConfigLibrary : public IConfigLibrary {
public:
    // Whether the configured data folder holds a location index this program reads.
    using LocationIndexCheck = std::function<bool(CAppConfig& config)>;

    // Shows the words; the data-folder dialog says why it opened when the check finds no index.
    // Without a chooser the user picks folders in a dialog.
    CSettingsConfigLibrary(const CWordTable& words, LocationIndexCheck hasLocationIndex,
                           CConfigDialog::FolderChooser chooser = {});

    const char* AmbrelDLLGetVersion() override { return "1.0.0"; }
    int AmbrelDLLInitialiseUserDatabasePath(CUserAccounts& users, CAppConfig& config) override;
    int AmbrelDLLDisplayDatabasePath(CAppConfig& config, void* context, const uint8_t* rights, int reserved) override;
    int AmbrelDLLDisplayViewSimple(CAppConfig& config, void* context, const uint8_t* rights, int reserved) override;
    int AmbrelDLLDisplayViewAdvanced(CAppConfig& config, void* context, const uint8_t* rights, int reserved) override;

    // Where the user database is, as the start-up told it.
    const std::string& UserDatabasePath() const { return userDatabasePath_; }

private:
    // 1 when the user pressed OK and the settings were saved; the settings stay as they were otherwise.
    // `reason`, when not empty, says above the fields why the dialog opened.
    int Edit(CAppConfig& config, int captionWord, const std::vector<ConfigField>& fields, const QString& reason);

    const CWordTable& words_;
    LocationIndexCheck hasLocationIndex_;
    CConfigDialog::FolderChooser chooser_;
    std::string userDatabasePath_;
};
