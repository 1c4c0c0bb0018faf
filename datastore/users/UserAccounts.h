#pragma once
// Users of "tessik.pwd", the rights tables of the suite's programs and the rights database.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/records/LittleEndian.h"

// A user record as "tessik.pwd" stores it.
class UserFileRecord : public ByteRecord<206> {
public:
    static constexpr size_t kKind = 0;
    static constexpr size_t kName = 1;
    static constexpr size_t kNameWidth = 42;
    static constexpr size_t kSecondKindName = 7;
    static constexpr size_t kSecondKindNameWidth = 45;
    static constexpr size_t kDetail1 = 52;
    static constexpr size_t kDetail2 = 103;
    static constexpr size_t kPassword = 154;
    static constexpr size_t kTextWidth = 51;
    static constexpr size_t kExtra = 205;
};

// A user record as the logon works with it: the password in plain text.
class UserRecord : public ByteRecord<206> {
public:
    static constexpr size_t kKind = 0;
    static constexpr size_t kName = 8;
    static constexpr size_t kNameWidth = 43;
    static constexpr size_t kDetail1 = 51;
    static constexpr size_t kDetail2 = 102;
    static constexpr size_t kPassword = 153;
    static constexpr size_t kTextWidth = 51;
    static constexpr size_t kExtra = 204;  // u16

    std::string Name() const { return Text(kName, kNameWidth); }
    std::string Password() const { return Text(kPassword, kTextWidth); }
};

// The reversible scrambling of stored passwords: same length, every character changed and
// the order reversed. Texts are cut to 50 characters.
std::string ScramblePassword(std::string_view plain);
std::string UnscramblePassword(std::string_view scrambled);
// The memory form of a kind-0 file record, password in plain text.
UserRecord RebuildUserRecord(const UserFileRecord& record);
// Compares two passwords in time that does not depend on where they differ.
bool PasswordsEqual(std::string_view a, std::string_view b);

class CUserAccounts {
public:
    static constexpr int kPrograms = 12;
    static constexpr int kRightsPerProgram = 1000;
    static constexpr int kRightsDatabaseSize = 19296;
    static constexpr int kHeaderSize = 54;

    enum VerifyResult : uint8_t {
        kUserFound = 0,
        kNoUserFile = 251,
        kWrongHeader = 252,
        kShortHeader = 253,
        kCannotOpen = 254,
        kNoSuchUser = 255,
    };

    CUserAccounts() = default;
    ~CUserAccounts();
    CUserAccounts(const CUserAccounts&) = delete;
    CUserAccounts& operator=(const CUserAccounts&) = delete;

    // Looks the user up in "tessik.pwd" of the folder (the current folder when empty). The
    // last kind-0 record of that name goes to `record`, the last kind-2 one to `second`.
    uint8_t VerifyUser(const std::string& folder, std::string_view userName, UserRecord& record,
                       UserFileRecord& second) const;

    // Reads record 'R'/group of every rights file of the folder; 1 when any held it.
    int LoadRights(const std::string& folder, uint8_t group);
    bool ReadRightsFile(const std::string& folder, const std::string& fileName, uint8_t group, int row, int count);
    // The rights byte; 1 while no rights are loaded; 0 for a row or right outside the table.
    uint8_t HasRight(int row, int right) const;
    // The 12,000-byte table, or null (size 0) while no rights are loaded.
    const uint8_t* GetRightsTable(int& size) const;
    // 0 when record 'W'/1 of "tessik.dbs" was read, else -1.
    int LoadRightsDatabase(const std::string& folder);
    const uint8_t* GetRightsDatabase() const { return rightsDatabase_.get(); }

    // "username=" and "password=" arguments after the program name; empty values ignored,
    // later ones win. They become the stored name and password.
    void ParseLogonArguments(const std::vector<std::string>& arguments, std::string& userName, std::string& password);

    void SetUserName(std::string_view name) { userName_ = name; }
    void SetPassword(std::string_view password);
    void SetUserDetail1(std::string_view text) { detail1_ = text; }
    void SetUserDetail2(std::string_view text) { detail2_ = text; }
    void SetUserRecord(uint8_t kind, int value, const UserRecord& record);
    const std::string& GetUserName() const { return userName_; }
    const std::string& GetPassword() const { return password_; }
    const std::string& GetUserDetail1() const { return detail1_; }
    const std::string& GetUserDetail2() const { return detail2_; }
    const std::string& GetRightsText() const { return rightsText_; }
    const UserRecord& GetUserRecord() const { return userRecord_; }
    uint8_t GetUserKind() const { return userKind_; }
    int GetUserValue() const { return userValue_; }
    void SetLoggedOn(bool loggedOn) { loggedOn_ = loggedOn; }
    bool IsLoggedOn() const { return loggedOn_; }

    static const char* GetUserFileName() { return "tessik.pwd"; }
    static const char* GetUserFileHeader() { return "Quibel For Windows"; }
    static const char* GetRightsDatabaseName() { return "tessik.dbs"; }
    static const char* RightsFileName(int row);
    static int RightsCount(int row);

private:
    std::string userName_;
    std::string password_;
    std::string detail1_;
    std::string detail2_;
    std::string rightsText_;
    bool loggedOn_ = true;
    uint8_t userKind_ = 0;
    int userValue_ = 0;
    UserRecord userRecord_;
    std::unique_ptr<uint8_t[]> rights_;
    std::unique_ptr<uint8_t[]> rightsDatabase_;
};

