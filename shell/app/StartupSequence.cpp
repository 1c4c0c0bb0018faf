/*
 * Runs the start-up once the main window is up: the logon, then the data-choice database, then
 * either the menu update or the start mode's command line, then the upload check, marking each
 * phase's end in the optional start-up times. A failed logon skips every later step, and Run's
 * false result tells the application to end. The mode is asked of the frame each time it is
 * needed, and the rights table is fetched from the user store at each library call, so it reflects
 * whatever LoadRights set during the logon.
 */
#include "shell/app/StartupSequence.h"

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "shell/app/Libraries.h"
#include "shell/app/LogonCheck.h"
#include "shell/app/StartupDlg.h"
#include "shell/app/StartupFrame.h"
#include "shell/app/StartupTimes.h"
#include "shell/help/ProgramVersion.h"
#include "shell/settings/ConfigLocationIndex.h"
#include "shell/settings/LibrarySettingsFromConfig.h"

namespace {

constexpr int kWordProgramName = 788;
constexpr int kWordVersion = 88;
constexpr int kWordNoRights = 747;
constexpr int kWordNoRightsCaption = 746;
constexpr int kShortSplashDelay = 400;
constexpr int kModeInteractive = 0;
constexpr int kModeEditData = 7;
constexpr int kModeProfileExport = 12;
// In this mode a command line that shows no series is not counted as having loaded nothing, though
// Run still returns false.
constexpr int kModeProduction = 0xFF;
constexpr int kThisProgram = 3;

}  // namespace

bool IsInteractiveMode(int mode)
{
    return mode == kModeInteractive || mode == kModeEditData || mode == kModeProfileExport;
}

CStartupSequence::CStartupSequence(StartupContext context) : context_(std::move(context)) {}

// The table's size is written into a local and dropped; callers get only the pointer.
const uint8_t* CStartupSequence::Rights() const
{
    int size = 0;
    return context_.users.GetRightsTable(size);
}

bool CStartupSequence::Run()
{
    loggedOn_ = LogOn();
    EndPhase("logon");
    bool result = loggedOn_;
    if (result) {
        OpenDataChoiceDatabase();
        EndPhase("data choice");
        const int mode = context_.frame.GetCommandLineMode();
        if (IsInteractiveMode(mode)) {
            context_.frame.UpdateFrameMenus();
            EndPhase("menu state");
        } else {
            result = context_.frame.RunCommandLine(mode, context_.arguments);
            // For example mode 3 whose load shows no series gives result false and loadedNothing_
            // true, while mode 0xFF with the same outcome leaves loadedNothing_ false.
            loadedNothing_ = !result && mode != kModeProduction;
            EndPhase("first file");
        }
        // Only after a logon that succeeded or was not needed: the rights are known then.
        context_.libraries.LoggerParams().CheckPromptPerformFTP2ToVellquayUpload(
            context_.frame.Window(), context_.libraryContext, Rights(),
            LoggerParamSettingsFrom(context_.config, context_.words, context_.prompts), context_.frame.Icons());
        EndPhase("upload check");
    }
    return result;
}

void CStartupSequence::EndPhase(const char* phase)
{
    if (context_.startupTimes) context_.startupTimes->Mark(phase);
}

bool CStartupSequence::LogOn()
{
    CAppConfig& config = context_.config;
    CUserAccounts& users = context_.users;
    const std::string folder = LogonFolder(config);
    // Outside interactive mode the dialog is skipped when the store needs no logon for the folder;
    // in interactive mode it is always shown.
    if (context_.frame.GetCommandLineMode() != kModeInteractive && !IsLogonRequired(&users, folder)) return true;

    CStartupDlg dialog(&users, context_.arguments, folder, context_.words, context_.prompts, context_.frame.Window());
    const CWordTable& words = context_.words;
    dialog.setWindowTitle(QString::fromStdString(words.GetText(kWordProgramName)));
    dialog.SetTitleLines(words.GetText(kWordProgramName), words.GetText(kWordProgramName),
                         std::string(words.GetText(kWordVersion)) + "   " + GetProgramVersion());
    if (!context_.picturePath.empty()) dialog.SetPicturePath(context_.picturePath);
    // A nonzero start-up option sets the dialog's close delay to kShortSplashDelay.
    if (config.GetSystemSettings().U8(SystemSettings::kStartupOption) != 0) dialog.SetCloseDelay(kShortSplashDelay);
    // Set before the dialog runs, so LogonShown is true even when the dialog is cancelled.
    logonShown_ = true;
    if (dialog.DoModalAtStartup() != QDialog::Accepted) return false;
    // Accepted without asking for a logon counts as a logon that was not needed.
    if (!dialog.IsLogonRequested()) return true;

    // The folder is saved and the library's user database path set only when the rights load
    // returns 1 and right 0 of kThisProgram is granted.
    if (users.LoadRights(dialog.GetLogonFolder(), dialog.GetRightsTag()) == 1 && users.HasRight(kThisProgram, 0)) {
        config.SaveLogonFolder(dialog.GetLogonFolder());
        context_.libraries.Configuration().AmbrelDLLInitialiseUserDatabasePath(users, config);
        return true;
    }
    context_.prompts.Error(words.GetText(kWordNoRights), words.GetText(kWordNoRightsCaption));
    return false;
}

void CStartupSequence::OpenDataChoiceDatabase()
{
    CAppConfig& config = context_.config;
    CLibraries& libraries = context_.libraries;
    const DataChoiceSettings settings = DataChoiceSettingsFrom(config, context_.words, context_.prompts);
    // A nonzero result from the database's start leaves the site code form and the database path
    // alone; only on zero is the form reset to 0 and saved and the path shown, and a nonzero
    // answer there reloads the configuration and checks the location database again.
    if (libraries.DataChoice().PyxorDLLInitialiseDatabase(context_.libraryContext, Rights(), settings) != 0) return;
    config.GetSystemSettings().SetU8(SystemSettings::kSiteCodeForm, 0);
    config.SaveSystemSettings();
    if (libraries.Configuration().AmbrelDLLDisplayDatabasePath(config, context_.libraryContext, Rights(), 0) != 0) {
        config.Initialise();
        CheckLocationDatabase(config, context_.words, context_.prompts, false);
    }
}
