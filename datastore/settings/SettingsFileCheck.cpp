/*
 * Judges a settings file as missing, unreadable, damaged or loaded, in that order, and moves a
 * damaged file aside. SettingsFileMessage turns a report into a sentence from the word table,
 * naming the file by its absolute path. StartupSettingsMessages gathers the sentences for the
 * system and display files.
 */
#include "datastore/settings/SettingsFileCheck.h"

#include <cerrno>
#include <filesystem>

#include "datastore/records/FileUtil.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/services/ErrorMessage.h"
#include "datastore/services/KeptAside.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr int kWordDamaged = 704;
constexpr int kWordMissing = 705;
constexpr int kWordUnreadable = 708;
constexpr int kWordNotKept = 709;

// Returns the given path unchanged when it cannot be made absolute. lexically_normal drops "." and
// ".." parts.
std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

SettingsFileReport CheckSettingsFile(const std::string& path)
{
    SettingsFileReport report;
    report.path = ResolveExistingPath(path);
    if (!FileExists(report.path)) {
        report.state = SettingsFileState::missing;
        return report;
    }
    std::vector<uint8_t> bytes;
    // Cleared so that a load which fails without setting errno reports EIO rather than an older
    // value.
    errno = 0;
    if (!records::LoadFile(report.path, bytes)) {
        report.state = SettingsFileState::unreadable;
        report.error = errno != 0 ? errno : EIO;
        return report;
    }
    // A file shorter than 5 bytes counts as damaged even though it read, so an empty file is moved
    // aside too.
    if (bytes.size() >= 5 && records::VerifyBytes(bytes) == 0) return report;

    report.state = SettingsFileState::damaged;
    // An empty keptAs means the move failed, and error holds why.
    const KeptAside kept = KeepAside(report.path);
    report.keptAs = kept.keptAs;
    report.error = kept.error;
    return report;
}

std::string SettingsFileMessage(const SettingsFileReport& report, const CWordTable& words)
{
    const std::string path = AbsolutePath(report.path);
    switch (report.state) {
    // Empty, which StartupSettingsMessages leaves out.
    case SettingsFileState::loaded: return {};
    case SettingsFileState::missing: return FormatText(words.GetText(kWordMissing), {path});
    case SettingsFileState::unreadable:
        return FormatText(words.GetText(kWordUnreadable), {path, FileErrorText(report.error, report.path, words)});
    case SettingsFileState::damaged:
        // The sentence depends on whether the move aside succeeded.
        if (report.keptAs.empty())
            return FormatText(words.GetText(kWordNotKept), {path, FileErrorText(report.error, report.path, words)});
        return FormatText(words.GetText(kWordDamaged), {path, AbsolutePath(report.keptAs)});
    }
    // Reached only for a state outside the listed values.
    return {};
}

std::vector<std::string> StartupSettingsMessages(const SettingsFileReport& system, const SettingsFileReport& display,
                                                 const CWordTable& words)
{
    std::vector<std::string> messages;
    // The system file's report is always passed on, whatever its state.
    if (std::string text = SettingsFileMessage(system, words); !text.empty()) messages.push_back(std::move(text));
    if (display.state != SettingsFileState::missing)
        if (std::string text = SettingsFileMessage(display, words); !text.empty()) messages.push_back(std::move(text));
    return messages;
}
