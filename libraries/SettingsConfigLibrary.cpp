/*
 * Implements the configuration library's three dialogs (data folder, simple view and advanced
 * view). Each one passes a caption word and its list of fields to Edit, which runs a CConfigDialog
 * over the live system settings and saves them when the user presses OK. The data-folder dialog
 * adds a reason line when the injected check finds no location index. The start-up call records
 * the user database path. Folder picking goes through the injected chooser, or through a Qt
 * directory dialog when none is given.
 */
#include "libraries/SettingsConfigLibrary.h"

#include <QApplication>
#include <QFileDialog>
#include <memory>

#include "datastore/settings/AppConfig.h"
#include "libraries/GuiText.h"

namespace {

constexpr int kWordSimpleCaption = 451;
constexpr int kWordAdvancedCaption = 472;
constexpr int kWordChooseFolder = 487;
constexpr int kWordDataFolderCaption = 488;
constexpr int kWordNoLocationIndex = 710;

}  // namespace

CSettingsConfigLibrary::CSettingsConfigLibrary(const CWordTable& words, LocationIndexCheck hasLocationIndex,
                                               CConfigDialog::FolderChooser chooser)
    : words_(words), hasLocationIndex_(std::move(hasLocationIndex)), chooser_(std::move(chooser))
{
    // A chooser passed in, for example by a caller that must not open real dialogs, is kept as it
    // is.
    if (chooser_) return;
    // The default chooser captures this, so it reads words_ for its caption each time it runs.
    chooser_ = [this](QWidget* parent, const std::string& startFolder) {
        return QStringToBytes(QFileDialog::getExistingDirectory(parent, LibraryWord(words_, kWordChooseFolder),
                                                                BytesToQString(startFolder)));
    };
}

int CSettingsConfigLibrary::AmbrelDLLInitialiseUserDatabasePath(CUserAccounts&, CAppConfig& config)
{
    userDatabasePath_ = config.GetSystemSettings().Text(SystemSettings::kLogonFolder, SystemSettings::kLogonFolderWidth);
    // An empty logon-folder setting falls back to the program folder; the call reports 1 in every
    // case.
    if (userDatabasePath_.empty()) userDatabasePath_ = config.GetProgramFolder();
    return 1;
}

int CSettingsConfigLibrary::AmbrelDLLDisplayDatabasePath(CAppConfig& config, void*, const uint8_t*, int)
{
    QString reason;
    // The reason stays an empty QString when the index check passes, so the dialog then shows no
    // reason line.
    if (!hasLocationIndex_(config))
        reason = FormatWord(words_, kWordNoLocationIndex, {config.GetDataFolder()});
    return Edit(config, kWordDataFolderCaption, DatabasePathFields(), reason);
}

int CSettingsConfigLibrary::AmbrelDLLDisplayViewSimple(CAppConfig& config, void*, const uint8_t*, int)
{
    return Edit(config, kWordSimpleCaption, SimpleConfigFields(), {});
}

int CSettingsConfigLibrary::AmbrelDLLDisplayViewAdvanced(CAppConfig& config, void*, const uint8_t*, int)
{
    return Edit(config, kWordAdvancedCaption, AdvancedConfigFields(), {});
}

int CSettingsConfigLibrary::Edit(CAppConfig& config, int captionWord, const std::vector<ConfigField>& fields,
                                 const QString& reason)
{
    SystemSettings& settings = config.GetSystemSettings();
    // This snapshot is taken before the dialog sees the settings. It is written back only when
    // saving fails, so the in-memory settings never differ from what was last saved. Cancel
    // returns 0 without using it.
    auto before = std::make_unique<SystemSettings>(settings);
    CConfigDialog dialog(words_, LibraryWord(words_, captionWord), fields, settings, chooser_,
                         QApplication::activeWindow());
    dialog.SetReason(reason);
    if (dialog.exec() != QDialog::Accepted) return 0;
    if (config.SaveSystemSettings()) return 1;
    settings = *before;
    return 0;
}
