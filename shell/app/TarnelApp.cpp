/*
 * Builds the application's services in dependency order, has the injected factory make the main
 * window from them, and hands window and services to a CStartupSequence. Prompts pass through a
 * noting wrapper, so after the sequence the application can tell whether an error was already
 * shown and only then report on its own that nothing was loaded. The destructor tears the objects
 * down with the window first, since it was made from the context, which refers to the
 * configuration, users, words, prompts and libraries.
 */
#include "shell/app/TarnelApp.h"

#include <QDate>
#include <QLocale>

#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFileCheck.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/ProgramWordFiles.h"
#include "shell/app/AppContext.h"
#include "shell/app/MessageBoxPrompts.h"
#include "shell/app/NotingPrompts.h"
#include "shell/app/StartupDlg.h"
#include "shell/app/StartupFrame.h"
#include "shell/app/StartupSequence.h"
#include "shell/app/StartupTimes.h"
#include "shell/help/ProgramVersion.h"
#include "shell/settings/ConfigLocationIndex.h"

namespace {

constexpr int kWordProgramName = 788;
constexpr int kWordVersion = 88;
constexpr int kAboutLabelWords[] = {89, 90, 91};
constexpr int kWordSettingsCaption = 451;
constexpr int kWordLoadedNothing = 1499;

// Formats with the default QLocale's short date form; the configuration calls it for its short
// dates.
std::string QtShortDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat).toStdString();
}

}  // namespace

std::vector<AboutLine> AboutLines(const std::string& programFolder, CLibraries& libraries)
{
    return {{programFolder},
            {" "},
            {"Ambrel.DLL", true, libraries.Configuration().AmbrelDLLGetVersion()},
            {"Kelvory.DLL", true, libraries.Transducers().KelvoryDLLGetVersion()},
            {"Pyxor.DLL", true, libraries.DataChoice().PyxorDLLGetVersion()},
            {"Quillet.DLL", true, libraries.LoggerParams().QuilletDLLGetVersion()}};
}

CTarnelApp::CTarnelApp(std::vector<std::string> arguments, FrameFactory makeFrame, IPrompts* prompts,
                       LibraryStandIns standIns, CStartupTimes* startupTimes)
    : arguments_(std::move(arguments)),
      makeFrame_(std::move(makeFrame)),
      prompts_(prompts),
      standIns_(standIns),
      startupTimes_(startupTimes)
{
}

// Explicit resets fix the order: the frame and context go before the objects they hold references
// to, and the configuration before the word table it was built with.
CTarnelApp::~CTarnelApp()
{
    frame_.reset();
    context_.reset();
    libraries_.reset();
    config_.reset();
    words_.reset();
    users_.reset();
}

void CTarnelApp::CreateServices()
{
    // Message boxes are made only when no prompts were passed in; either way the noting wrapper
    // then stands in front, and every later service gets the wrapper.
    if (!prompts_) {
        messageBoxes_ = std::make_unique<CMessageBoxPrompts>();
        prompts_ = messageBoxes_.get();
    }
    noting_ = std::make_unique<CNotingPrompts>(*prompts_);
    prompts_ = noting_.get();

    words_ = std::make_unique<CWordTable>();
    // The word table is loaded first because the configuration and the library wrapper are built
    // on it.
    words_->Load(ProgramWordFiles());
    EndPhase("word table");

    config_ = std::make_unique<CAppConfig>(*words_, *prompts_);
    config_->SetShortDateFormatter(QtShortDate);
    config_->Initialise();
    CheckLocationDatabase(*config_, *words_, *prompts_, false);
    config_->ResetDisplaySettings();
    // Each message from the settings reports is shown as its own error under the same caption.
    for (const std::string& text :
         StartupSettingsMessages(config_->SystemSettingsReport(), config_->DisplaySettingsReport(), *words_))
        prompts_->Error(text, words_->GetText(kWordSettingsCaption));
    EndPhase("configuration");

    users_ = std::make_unique<CUserAccounts>();
    libraries_ = std::make_unique<CLibraries>(*words_, *prompts_, standIns_);
    EndPhase("libraries");

    context_ = std::make_unique<AppContext>(*config_, *users_, *words_, *prompts_, *libraries_);
    EndPhase("context");
}

void CTarnelApp::EndPhase(const char* phase)
{
    if (startupTimes_) startupTimes_->Mark(phase);
}

bool CTarnelApp::InitInstance()
{
    CreateServices();
    frame_ = makeFrame_({*context_, arguments_, [this] { OnAppAbout(); }, startupTimes_});
    // A factory that returns null counts the same as a frame that could not be created.
    if (!frame_ || !frame_->CreateFrame()) return false;
    if (!frame_->OpenFirstWindow()) return false;
    EndPhase("first view");
    frame_->ShowAndArrange();
    EndPhase("show");
    CStartupSequence sequence({*config_, *words_, *prompts_, *users_, *libraries_, *frame_, arguments_,
                               libraries_->Block(), config_->GetProgramFolder() + "/splash.bmp", startupTimes_});
    // Errors shown while the services and frame were built are forgotten, so ErrorShown below
    // reflects only the start-up sequence.
    noting_->ForgetShownErrors();
    if (sequence.Run()) return true;
    if (sequence.LoadedNothing()) exitCode_ = kExitLoadedNothing;
    // The loaders name what they could not read; a start that loaded nothing without a word
    // from them says so itself.
    if (sequence.LoadedNothing() && !noting_->ErrorShown()) {
        std::string command;
        // Arguments after the program's name joined by single spaces, e.g. {"prog", "A", "B"}
        // gives "A B"; with the name alone the text stays empty.
        for (size_t i = 1; i < arguments_.size(); ++i) command += (i > 1 ? " " : "") + arguments_[i];
        prompts_->Error(FormatText(words_->GetText(kWordLoadedNothing), {command}), words_->GetText(kWordProgramName));
    }
    return false;
}

void CTarnelApp::OnAppAbout()
{
    // The About box can be opened before the configuration exists, and then gets an empty folder.
    const std::string folder = config_ ? config_->GetProgramFolder() : std::string();
    CStartupDlg about(users_.get(), {}, folder, *words_, *prompts_, frame_ ? frame_->Window() : nullptr);
    const CWordTable& words = *words_;
    about.setWindowTitle(QString::fromStdString(words.GetText(kWordProgramName)));
    about.SetTitleLines(words.GetText(kWordProgramName), words.GetText(kWordProgramName),
                        std::string(words.GetText(kWordVersion)) + "   " + GetProgramVersion());
    about.SetLabelTexts(words.GetText(kAboutLabelWords[0]), words.GetText(kAboutLabelWords[1]),
                        words.GetText(kAboutLabelWords[2]));
    about.SetPicturePath(folder + "/splash.bmp");
    about.SetAboutMode();
    // Library lines appear only once the libraries exist; the folder and blank lines carry no
    // value.
    if (libraries_)
        for (const AboutLine& line : AboutLines(folder, *libraries_))
            about.AddAboutLine(line.name, line.hasValue ? &line.value : nullptr);
    about.exec();
}
