#pragma once
// Whether users must log on, and where their user and rights files are.
#include <string>

class CAppConfig;
class CUserAccounts;

// True unless there is no user store, or the user file of the folder exists, its 54-byte header
// reads, holds the user file's header text and has 0 in its last four bytes (no logon).
bool IsLogonRequired(const CUserAccounts* users, const std::string& logonFolder);

// The configured logon folder, or the program folder when none is configured. Only this
// folder's user and rights files count: a folder typed at the logon could hold a user's own.
std::string LogonFolder(const CAppConfig& config);
