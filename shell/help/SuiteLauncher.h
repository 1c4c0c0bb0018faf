#pragma once
// Starts the suite's other programs, installed in folders below the program folder, handing
// them the logged-on user so that they need no second logon.
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "datastore/records/LittleEndian.h"

class CUserAccounts;
class CWordTable;
class QAction;

// One row of the suite program table: flag, executable name, folder below the program folder
// (empty: the program folder), the word number of its Start menu text, a second word number.
class SuiteProgramRow {
public:
    static constexpr size_t kSize = 136;
    static constexpr size_t kFlag = 0;
    static constexpr size_t kExecutable = 2;
    static constexpr size_t kExecutableWidth = 30;
    static constexpr size_t kFolder = 32;
    static constexpr size_t kFolderWidth = 100;
    static constexpr size_t kKey = 132;
    static constexpr size_t kSecondWord = 134;

    SuiteProgramRow(const char* executable, const char* folder, uint16_t key, uint16_t secondWord);

    std::string Executable() const;
    std::string Folder() const;
    uint16_t Key() const { return le::U16(bytes_.data() + kKey); }
    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

private:
    std::array<uint8_t, kSize> bytes_{};
};
static_assert(sizeof(std::array<uint8_t, SuiteProgramRow::kSize>) == 136);

// The suite's programs; the Start menu reaches them by key.
std::span<const SuiteProgramRow> SuitePrograms();
constexpr size_t kSuiteProgramCount = 17;

class CSuiteLauncher {
public:
    // Starts a program detached: path, arguments, working folder; true when it started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;

    CSuiteLauncher(std::string programFolder, const CUserAccounts* users,
                   std::span<const SuiteProgramRow> table = SuitePrograms());
    void SetStarter(Starter starter) { starter_ = std::move(starter); }

    // With `start` clear only whether the program is found: a regular executable file of that
    // name in its folder, whatever the letter case.
    bool LaunchSiblingProgram(const std::string& executable, const std::string& folder, bool start) const;
    // The last row with the key; false when none has it.
    bool LaunchSiblingByKey(uint16_t key, bool start) const;
    // The item takes the text of the word numbered `key` and is greyed when its program is not found.
    void SetSiblingMenuItem(QAction* item, uint16_t key, const CWordTable& words) const;

private:
    const SuiteProgramRow* RowOfKey(uint16_t key) const;
    std::string FindProgram(const std::string& executable, const std::string& folder) const;

    std::string programFolder_;
    const CUserAccounts* users_;
    std::span<const SuiteProgramRow> table_;
    Starter starter_;
};
