/*
 * Decides from the user file's header whether users must log on, and picks the folder that file is
 * read from.
 */
#include "shell/app/LogonCheck.h"

#include <cstring>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/users/UserAccounts.h"

namespace {
constexpr size_t kNoLogonFlag = 50;
}

bool IsLogonRequired(const CUserAccounts* users, const std::string& logonFolder)
{
    if (!users) return false;
    const std::string name = CUserAccounts::GetUserFileName();
    CSafeStdioFile file;
    uint8_t header[CUserAccounts::kHeaderSize] = {};
    // A file that is missing or shorter than the header demands logon; an empty folder reads the
    // bare file name.
    if (!file.Open(ResolveExistingPath(logonFolder.empty() ? name : logonFolder + "/" + name),
                   modeRead | shareDenyNone | typeBinary) ||
        file.Read(header, sizeof header) != sizeof header)
        return true;
    const char* text = reinterpret_cast<const char*>(header);
    // The text must end within the first 50 bytes at exactly the expected length and match it, so
    // a longer text sharing the prefix does not count.
    const bool ownHeader = strnlen(text, kNoLogonFlag) == std::strlen(CUserAccounts::GetUserFileHeader()) &&
                           std::strncmp(text, CUserAccounts::GetUserFileHeader(), kNoLogonFlag) == 0;
    // The four bytes after the text area are read little-endian; any non-zero value keeps logon
    // required.
    return !(ownHeader && le::U32(header + kNoLogonFlag) == 0);
}

std::string LogonFolder(const CAppConfig& config)
{
    const std::string folder =
        config.GetSystemSettings().Text(SystemSettings::kLogonFolder, SystemSettings::kLogonFolderWidth);
    // A configured folder gets its separators normalised; the program folder is used as given.
    return folder.empty() ? config.GetProgramFolder() : NormaliseSeparators(folder);
}
