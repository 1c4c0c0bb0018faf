#pragma once
// How a settings file stood when it was read at start, so that the user hears when the
// defaults are used. A damaged file is moved aside before anything writes over it.
#include <string>
#include <vector>

class CWordTable;

enum class SettingsFileState {
    loaded,      // read and sound
    missing,     // not there: the defaults are used
    unreadable,  // there but not readable (error tells why): the defaults are used
    damaged,     // read but failing its check: kept under keptAs, the defaults are used
};

struct SettingsFileReport {
    std::string path;
    SettingsFileState state = SettingsFileState::loaded;
    std::string keptAs{};  // the damaged file's new name beside it; empty when it could not move
    int error = 0;       // errno of an unreadable file, or of a damaged one that could not move
};

// Looks at the file before it is read. A file that reads but fails the record-file check is
// renamed beside itself to "<name>.damaged" (or "<name>.damaged-2" and on, when that is
// taken), so that its bytes stay for whoever looks into it and the next save starts afresh.
SettingsFileReport CheckSettingsFile(const std::string& path);

// The sentence that tells the user about a report; empty for a file that loaded.
std::string SettingsFileMessage(const SettingsFileReport& report, const CWordTable& words);

// What to tell at start about the two settings files, in order. A missing display settings
// file is not told: it is the usual state of a workstation that has kept nothing yet.
std::vector<std::string> StartupSettingsMessages(const SettingsFileReport& system, const SettingsFileReport& display,
                                                 const CWordTable& words);
