// Both settings files ("tessik.cfg" with its older port records, "tarnel.cfg" with the recent
// commands), the user file "tessik.pwd" with the logon check, the rights files and the rights
// database.
// Input: a choice byte, then the file (a u16 length and the bytes) and the arguments. Bit 7 of
// the choice leaves the file's sum and length as given.
#include <unistd.h>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/DisplaySettings.h"
#include "datastore/settings/RecentCommandList.h"
#include "datastore/users/UserAccounts.h"
#include "datastore/words/WordTable.h"
#include "fuzz/support/FuzzFiles.h"
#include "shell/app/LogonCheck.h"

namespace {

void ReadSystemSettings(const FuzzFolder& folder, const std::vector<uint8_t>& bytes)
{
    folder.Write(CAppConfig::kSettingsFileName, bytes);
    const ScopedCurrentFolder current(folder.Path());
    if (!current.Entered()) return;
    const CWordTable words;
    StderrPrompts prompts;
    auto config = std::make_unique<CAppConfig>(words, prompts);
    config->SetClock([] { return int32_t(1797120000); });
    config->Initialise(folder.Path());
    config->LoadOldPortRecords(folder / CAppConfig::kSettingsFileName);
}

void ReadDisplaySettings(const FuzzFolder& folder, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder.Write(CAppConfig::kDisplayFileName, bytes);
    auto display = std::make_unique<DisplaySettings>();
    auto options = std::make_unique<GraphOptions>();
    ResetDisplayDefaults(*display);
    ResetGraphOptions(*options);
    LoadDisplaySettings(path, *display, *options);
    auto list = std::make_unique<RecentCommandList>();
    LoadRecentCommandList(path, *list);
}

void ReadUsers(const FuzzFolder& folder, const std::vector<uint8_t>& bytes, FuzzInput& in)
{
    const uint8_t group = in.Byte();
    const int row = in.Byte() % 10;
    const std::string name = in.Text(in.Byte() % 24);
    folder.Write(CUserAccounts::GetUserFileName(), bytes);
    folder.Write(CUserAccounts::GetRightsDatabaseName(), bytes);
    if (const char* rights = CUserAccounts::RightsFileName(row)) folder.Write(rights, bytes);
    CUserAccounts accounts;
    IsLogonRequired(&accounts, folder.Path());
    UserRecord record;
    UserFileRecord second;
    accounts.VerifyUser(folder.Path(), name, record, second);
    accounts.LoadRights(folder.Path(), group);
    for (int right = 0; right < 50; ++right) accounts.HasRight(row, right);
    accounts.LoadRightsDatabase(folder.Path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> bytes = in.Part();
    if (!(choice & 0x80)) FixRecordFile(bytes);
    const FuzzFolder& folder = FuzzFolder::Fresh();
    switch (choice % 3) {
    case 0: ReadSystemSettings(folder, bytes); break;
    case 1: ReadDisplaySettings(folder, bytes); break;
    case 2: ReadUsers(folder, bytes, in); break;
    }
    return 0;
}
