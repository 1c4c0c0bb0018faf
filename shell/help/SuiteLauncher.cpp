/*
 * Finds and starts the suite's sibling programs from a table of fixed-width rows, each naming an
 * executable, its subfolder under the program folder and the word key of its menu text. RowOfKey
 * maps a key to a row, and FindProgram checks that the file exists and is executable.
 * LaunchSiblingProgram starts it detached through starter_, or with start false only reports
 * whether it could; SetSiblingMenuItem uses that check to enable a menu item.
 */
#include "shell/help/SuiteLauncher.h"

#include <QAction>
#include <QProcess>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "datastore/records/PathResolver.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

namespace {

std::string FieldText(const uint8_t* field, size_t width)
{
    // strnlen bounds a field that fills its whole width with no NUL.
    const auto* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, width));
}

void PutField(uint8_t* field, size_t width, const char* text)
{
    // Copies at most width - 1 bytes and writes no terminator itself; longer text is cut.
    std::memcpy(field, text, std::min(std::strlen(text), width - 1));
}

}  // namespace

SuiteProgramRow::SuiteProgramRow(const char* executable, const char* folder, uint16_t key, uint16_t secondWord)
{
    PutField(bytes_.data() + kExecutable, kExecutableWidth, executable);
    PutField(bytes_.data() + kFolder, kFolderWidth, folder);
    le::PutU16(bytes_.data() + kKey, key);
    le::PutU16(bytes_.data() + kSecondWord, secondWord);
}

std::string SuiteProgramRow::Executable() const { return FieldText(bytes_.data() + kExecutable, kExecutableWidth); }
std::string SuiteProgramRow::Folder() const { return FieldText(bytes_.data() + kFolder, kFolderWidth); }

std::span<const SuiteProgramRow> SuitePrograms()
{
    // Built once, on the first call. Rows with an empty folder live in the program folder itself,
    // and nine rows share key 0.
    static const SuiteProgramRow table[kSuiteProgramCount] = {
        {"tarnel-download", "Download", 136, 0},   {"tarnel-setup", "Setup", 137, 0},
        {"tarnel-sitedb", "SiteDb", 138, 0},       {"tarnel-report", "Report", 591, 0},
        {"tarnel-network", "Network", 593, 0},     {"tarnel-alarm", "Alarm", 146, 0},
        {"tarnel-transfer", "Transfer", 148, 0},   {"tarnel-office", "", 781, 0},
        {"tarnel-upload", "Upload", 0, 0},         {"tarnel-config", "", 0, 0},
        {"tarnel-transducer", "", 0, 0},           {"tarnel-datachoice", "", 0, 0},
        {"tarnel-logger", "", 0, 0},               {"tarnel-rights", "Rights", 0, 0},
        {"tarnel-users", "Rights", 0, 0},          {"tarnel-import", "Import", 0, 0},
        {"tarnel-archive", "Archive", 0, 0},
    };
    return table;
}

// The span is not copied, so the table it views must outlive the launcher.
CSuiteLauncher::CSuiteLauncher(std::string programFolder, const CUserAccounts* users,
                               std::span<const SuiteProgramRow> table)
    : programFolder_(std::move(programFolder)), users_(users), table_(table)
{
    // By default starter_ starts the program detached, so it runs on its own, and returns whether
    // it started.
    starter_ = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
}

std::string CSuiteLauncher::FindProgram(const std::string& executable, const std::string& folder) const
{
    // A name containing a slash is refused, so the executable can only sit directly in the working
    // folder. An empty name or ".." gives no path.
    if (executable.empty() || executable.find('/') != std::string::npos || executable == "..") return {};
    // Example: "tarnel-report" in "Report" resolves within the program folder's Report subfolder;
    // an empty folder means the program folder itself.
    std::string workingFolder = folder.empty() ? programFolder_ : programFolder_ + "/" + folder;
    std::string path = ResolveExistingPath(workingFolder + "/" + executable);
    std::error_code error;
    // The file must be a regular file that the process may execute. Any failure, including a
    // filesystem error, gives an empty path.
    if (!std::filesystem::is_regular_file(path, error) || ::access(path.c_str(), X_OK) != 0) return {};
    return path;
}

bool CSuiteLauncher::LaunchSiblingProgram(const std::string& executable, const std::string& folder, bool start) const
{
    std::string path = FindProgram(executable, folder);
    if (path.empty()) return false;
    // With start false, only the presence check runs.
    if (!start) return true;
    QStringList arguments{QString::fromStdString(path)};
    if (users_ && users_->IsLoggedOn() && !users_->GetUserName().empty() && !users_->GetPassword().empty()) {
        arguments << QString::fromStdString("username=" + ToUtf8(users_->GetUserName()))
                  << QString::fromStdString("password=" + ToUtf8(users_->GetPassword()));
    }
    // The program starts in its own folder.
    QString workingFolder = QString::fromStdString(std::filesystem::path(path).parent_path().string());
    return starter_(QString::fromStdString(path), arguments, workingFolder);
}

const SuiteProgramRow* CSuiteLauncher::RowOfKey(uint16_t key) const
{
    const SuiteProgramRow* found = nullptr;
    // The last row with the key wins: key 0, shared by nine rows, finds the archive row.
    for (const SuiteProgramRow& row : table_)
        if (row.Key() == key) found = &row;
    return found;
}

bool CSuiteLauncher::LaunchSiblingByKey(uint16_t key, bool start) const
{
    const SuiteProgramRow* row = RowOfKey(key);
    return row && LaunchSiblingProgram(row->Executable(), row->Folder(), start);
}

void CSuiteLauncher::SetSiblingMenuItem(QAction* item, uint16_t key, const CWordTable& words) const
{
    if (!item) return;
    item->setText(QString::fromStdString(ToUtf8(words.GetText(key))));
    // The item is enabled only when the program is found; nothing is started.
    item->setEnabled(LaunchSiblingByKey(key, false));
}
