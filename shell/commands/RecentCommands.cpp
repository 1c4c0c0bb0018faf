/*
 * Keeps the recent-command list. It is loaded from its file at construction, extended after each
 * successful opening, saved only when changed, and shown in the File menu. Register finds the menu
 * holding the first recent action, and the items are rebuilt each time that menu opens. The first
 * four used entries appear, followed by the recent-files list item; an empty list shows the first
 * action alone with its original text. Running an entry splits its stored command like a program
 * command line, hands it to the window area and moves the entry to the top.
 */
#include "shell/commands/RecentCommands.h"

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "analysis/dialogs/RecentFileListDlg.h"
#include "datastore/locations/FunctionNames.h"
#include "datastore/locations/LocationDb.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"
#include "shell/app/AppContext.h"
#include "shell/commands/CommandLine.h"
#include "shell/commands/FrameServices.h"
#include "shell/commands/RecentCommandBuilder.h"
#include "shell/commands/WindowArea.h"
#include "shell/frame/CommandActions.h"
#include "shell/frame/CommandIds.h"
#include "shell/frame/IconImageList.h"
#include "shell/frame/MenuTable.h"
#include "shell/settings/SettingsFromConfig.h"

namespace {

// Four entries appear in the menu, while sixteen ids are reserved and all of them lose their
// handlers on each rebuild.
constexpr int kShownEntries = 4;
constexpr int kMenuEntries = 16;
constexpr int kWordRecentFiles = 1425;
constexpr int kWordRecentNotSaved = 707;
constexpr int kWordRecentCannotRun = 711;

RecentEntrySources CurrentSources(const AppContext& context)
{
    const CAppConfig& config = context.Config();
    RecentEntrySources sources;
    sources.dateOrder = config.GetSystemSettings().U8(SystemSettings::kDateOrder);
    // Opens the location database on each lookup. A non-zero read result means the site is
    // unknown, so no type or name is set.
    sources.findSite = [&context](const std::string& code) -> std::optional<std::pair<uint8_t, std::string>> {
        const CAppConfig& config = context.Config();
        CLocationDb db(config.GetDataFolder(), CAppConfig::GetLocationDbName(),
                       LocationDefaultsFromConfig(config, context.Words()));
        LocationRecord record;
        if (db.ReadLocationRecord(code, record) != 0) return std::nullopt;
        return std::make_pair(record.LoggerType(), record.Name());
    };
    sources.setTitle = [&config](const std::string& group, const std::string& set) {
        return ReadFunctionName(FunctionNameSettingsFromConfig(config), set, group.empty() ? nullptr : &group);
    };
    return sources;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

CRecentCommands::CRecentCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context) : frame_(frame), windows_(windows), context_(context)
{
    // loadedRecent_ is what SaveRecentCommands compares against, so an unchanged list is never
    // written.
    LoadRecentCommandList(RecentCommandListFile(), recent_);
    loadedRecent_ = recent_;
}

void CRecentCommands::Register(CCommandActions& commands)
{
    commands_ = &commands;
    for (int index = 0; index < kMenuEntries; ++index)
        commands.Action(cmd::kRecentCommandFirst + index)->setData(cmd::kRecentCommandFirst + index);
    QAction* first = commands.Action(cmd::kRecentCommandFirst);
    for (QObject* holder : first->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (!menu) continue;
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(first);
        if (at < 0) continue;
        fileMenu_ = menu;
        // New items go before the action that followed the first recent action, or at the menu's
        // end when that action was last.
        recentAnchor_ = at + 1 < actions.size() ? actions[at + 1] : nullptr;
        // Rebuilt each time the menu opens, so the texts match the list.
        QObject::connect(menu, &QMenu::aboutToShow, frame_.DialogParent(), [this] { BuildRecentMenu(); });
    }
    BuildRecentMenu();
}

void CRecentCommands::SaveRecentCommands()
{
    if (recent_ == loadedRecent_) return;
    int error = 0;
    const std::string path = ResolvePathForCreate(RecentCommandListFile());
    if (!SaveRecentCommandList(path, recent_, &error))
        ShowErrorMessage(context_.Prompts(), context_.Words().GetText(kWordRecentNotSaved),
                         {AbsolutePath(path), FileErrorText(error, path, context_.Words())});
    // Told once: the list is not offered again at destruction.
    loadedRecent_ = recent_;
}

void CRecentCommands::AddRecentCommand(DataRequestKind kind, const DataRequest& request,
                                       const std::string& singleFilePath)
{
    std::optional<int> channel;
    // Only channels 0 to 63 go into a file entry's command; others are recorded without a channel.
    if (request.Channel() >= 0 && request.Channel() < 64) channel = request.Channel();
    const std::optional<RecentCommandRecord> record =
        BuildRecentCommand(kind, request, singleFilePath, channel, CurrentSources(context_), context_.Words());
    if (!record) return;
    recent_.Add(record->entry);
    BuildRecentMenu();
}

void CRecentCommands::RunRecentCommand(int index)
{
    if (index < 0 || index >= RecentCommandList::kEntries || !recent_.Entry(index).IsUsed()) return;
    // Taken as a copy because MoveToTop below reorders the list.
    const RecentCommandEntry entry = recent_.Entry(index);
    // A program name is put in front so the entry splits like a full command line, with that name
    // as its first argument.
    const std::vector<std::string> arguments = SplitCommandLine("tarnel32.exe " + entry.Command());
    const CommandLineMode mode = ParseCommandLineMode(arguments);
    // A command whose mode and argument count cannot run is reported with its display and command
    // text, and keeps its place in the list.
    if (!CommandCanRun(mode, arguments.size())) {
        ShowErrorMessage(context_.Prompts(), context_.Words().GetText(kWordRecentCannotRun),
                         {entry.Display(), entry.Command()});
        return;
    }
    windows_.RunCommandLine(mode, arguments);
    // Only a command that ran moves to the top, so menu numbering can change after each run.
    recent_.MoveToTop(index);
    BuildRecentMenu();
    frame_.UpdateFrameMenus();
    frame_.RefreshSeriesCombo();
}

void CRecentCommands::BuildRecentMenu()
{
    if (!fileMenu_) return;
    CCommandActions& commands = *commands_;
    QAction* first = commands.Action(cmd::kRecentCommandFirst);
    // The first action's original text is kept once, to show again whenever the list is empty.
    if (recentItemText_.isEmpty()) recentItemText_ = first->text();
    for (QAction* item : recentItems_) fileMenu_->removeAction(item);
    recentItems_.clear();
    // Handlers are dropped first, so an id whose entry is gone no longer runs anything.
    for (int index = 0; index < kMenuEntries; ++index) commands.RemoveHandler(cmd::kRecentCommandFirst + index);
    commands.RemoveHandler(cmd::kRecentCommandList);

    // An unused first entry means an empty list: the first action, with no handler, shows its
    // original text as a placeholder.
    if (!recent_.Entry(0).IsUsed()) {
        first->setText(recentItemText_);
        fileMenu_->insertAction(recentAnchor_, first);
        recentItems_.push_back(first);
        return;
    }
    for (int index = 0; index < kShownEntries; ++index) {
        const RecentCommandEntry entry = recent_.Entry(index);
        if (!entry.IsUsed()) continue;
        const int id = cmd::kRecentCommandFirst + index;
        QAction* item = commands.Action(id);
        // Entry 0 shows as EntryNumberText(1), two spaces and its display text.
        item->setText(QString::fromStdString(EntryNumberText(index + 1)) + QStringLiteral("  ") +
                      BytesToQString(entry.Display()));
        // The handler captures the index, not the entry, so it runs whatever holds that place when
        // it is chosen.
        commands.SetHandler(id, [this, index] { RunRecentCommand(index); });
        fileMenu_->insertAction(recentAnchor_, item);
        recentItems_.push_back(item);
    }
    QAction* more = commands.Action(cmd::kRecentCommandList);
    more->setText(BytesToQString(context_.Words().GetText(kWordRecentFiles)));
    commands.SetHandler(cmd::kRecentCommandList, [this] { OnRecentFileList(); });
    fileMenu_->insertAction(recentAnchor_, more);
    recentItems_.push_back(more);
}

void CRecentCommands::OnRecentFileList()
{
    CRecentFileListDlg dialog(recent_, [this](int index) { return frame_.GetIconList().Icon(index); },
                              context_.Words(), frame_.DialogParent());
    // A negative chosen index after OK runs nothing.
    if (dialog.exec() == QDialog::Accepted && dialog.ChosenIndex() >= 0) RunRecentCommand(dialog.ChosenIndex());
}
