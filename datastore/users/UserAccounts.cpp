/*
 * Keeps the logon state. It checks a user name against the records of the user file and decodes
 * stored passwords. It reads the rights rows of twelve program files into one table of 12 × 1000
 * bytes, and reads one record of the rights database. It also holds the logged-on user's name,
 * password and record. Password text is overwritten with explicit_bzero when it is replaced or
 * destroyed. HasRight reports 1 until LoadRights, or a ReadRightsFile that reads a record, creates
 * the table.
 */
#include "datastore/users/UserAccounts.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

constexpr size_t kMaxPassword = 50;
constexpr int kRightsRecordRoom = 1200;
constexpr int kRightsTextWidth = 200;
constexpr uint8_t kRightsType = 'R';
constexpr uint8_t kRightsDatabaseType = 'W';

// The index of each name is its row in the rights table.
constexpr std::array<const char*, CUserAccounts::kPrograms> kRightsFiles{
    "suite00.prf", "suite01.prf", "suite02.prf", "tarnel.prf", "suite04.prf",  "suite05.prf",
    "suite06.prf", "suite07.prf", "suite08.prf", "suite09.prf", "suite10.prf", "suite11.prf",
};

// Shift of the character at position i: 1-254, so no character maps to itself or to NUL.
int ScrambleShift(size_t i) { return 1 + int((i * 7 + 3) % 254); }

// Keeps values cycling within 1-255. For example, Rotate(255, 1) is 1 and Rotate(1, -1) is 255.
// Adding 255*2 keeps the sum non-negative for any shift down to -254.
uint8_t Rotate(uint8_t c, int shift) { return uint8_t((int(c) - 1 + shift + 255 * 2) % 255 + 1); }

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

void Wipe(std::string& secret)
{
    // explicit_bzero overwrites the bytes in a way the compiler may not drop, whereas clear()
    // alone leaves them in the buffer.
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

std::string ScramblePassword(std::string_view plain)
{
    const size_t n = std::min(plain.size(), kMaxPassword);
    std::string out(n, '\0');
    // Output position i takes the input in reverse with shift i. For example, "ab" becomes
    // Rotate('b', 4) followed by Rotate('a', 11).
    for (size_t i = 0; i < n; ++i) out[i] = char(Rotate(uint8_t(plain[n - 1 - i]), ScrambleShift(i)));
    return out;
}

std::string UnscramblePassword(std::string_view scrambled)
{
    const size_t n = std::min(scrambled.size(), kMaxPassword);
    std::string out(n, '\0');
    // Undoes ScramblePassword: the same shift for each position, taken back, with the result
    // written in reverse order.
    for (size_t i = 0; i < n; ++i) out[n - 1 - i] = char(Rotate(uint8_t(scrambled[i]), -ScrambleShift(i)));
    return out;
}

UserRecord RebuildUserRecord(const UserFileRecord& f)
{
    UserRecord r;
    // The file layout and the memory layout put the same fields at different offsets. Each field
    // is copied on its own, and the one-byte extra field is widened to u16.
    r.SetU8(UserRecord::kKind, f.U8(UserFileRecord::kKind));
    r.SetText(UserRecord::kName, UserRecord::kNameWidth, f.Text(UserFileRecord::kName, UserFileRecord::kNameWidth));
    r.SetText(UserRecord::kDetail1, UserRecord::kTextWidth, f.Text(UserFileRecord::kDetail1, UserFileRecord::kTextWidth));
    r.SetText(UserRecord::kDetail2, UserRecord::kTextWidth, f.Text(UserFileRecord::kDetail2, UserFileRecord::kTextWidth));
    std::string password = UnscramblePassword(f.Text(UserFileRecord::kPassword, UserFileRecord::kTextWidth));
    r.SetText(UserRecord::kPassword, UserRecord::kTextWidth, password);
    // The plain-text copy is wiped once it is in the record.
    Wipe(password);
    r.SetU16(UserRecord::kExtra, f.U8(UserFileRecord::kExtra));
    return r;
}

bool PasswordsEqual(std::string_view a, std::string_view b)
{
    const size_t n = std::max(a.size(), b.size());
    // Folding in the lengths makes a zero-padded prefix such as "a" against "a\0" unequal. The
    // loop always runs over the longer length with no early exit.
    unsigned difference = unsigned(a.size() ^ b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = i < a.size() ? uint8_t(a[i]) : 0;
        const uint8_t y = i < b.size() ? uint8_t(b[i]) : 0;
        difference |= unsigned(x ^ y);
    }
    return difference == 0;
}

CUserAccounts::~CUserAccounts()
{
    Wipe(password_);
    // userRecord_ holds a plain-text password.
    explicit_bzero(userRecord_.data(), userRecord_.size());
}

uint8_t CUserAccounts::VerifyUser(const std::string& folder, std::string_view userName, UserRecord& record,
                                  UserFileRecord& second) const
{
    // The outputs are reset first, so every early return leaves them at their defaults.
    record = UserRecord();
    second = UserFileRecord();
    const std::string path = ResolveExistingPath(InFolder(folder, GetUserFileName()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return kNoUserFile;
    CSafeStdioFile file;
    if (!file.Open(path, modeRead | shareDenyNone | typeBinary)) return kCannotOpen;
    char header[kHeaderSize];
    if (file.Read(header, sizeof header) < sizeof header) return kShortHeader;
    // The header is compared only up to its first NUL within the 54 bytes.
    if (std::string_view(header, strnlen(header, sizeof header)) != GetUserFileHeader()) return kWrongHeader;

    uint8_t result = kNoSuchUser;
    UserFileRecord stored;
    // Reads whole 206-byte records until a short read, so a partial record at the end is ignored.
    while (file.Read(stored.data(), stored.size()) == stored.size()) {
        const uint8_t kind = stored.U8(UserFileRecord::kKind);
        // Every kind-0 record is decoded and compared, and a later match overwrites an earlier
        // one, so the last one wins.
        if (kind == 0 && !stored.Text(UserFileRecord::kName, UserFileRecord::kNameWidth).empty()) {
            UserRecord rebuilt = RebuildUserRecord(stored);
            if (rebuilt.Name() == userName) {
                record = rebuilt;
                result = kUserFound;
            }
            explicit_bzero(rebuilt.data(), rebuilt.size());
        } else if (kind == 2 &&
                   stored.Text(UserFileRecord::kSecondKindName, UserFileRecord::kSecondKindNameWidth) == userName) {
            second = stored;
        }
    }
    explicit_bzero(stored.data(), stored.size());
    return result;
}

int CUserAccounts::LoadRights(const std::string& folder, uint8_t group)
{
    if (!rights_) rights_ = std::make_unique<uint8_t[]>(size_t(kPrograms) * kRightsPerProgram);
    std::memset(rights_.get(), 0, size_t(kPrograms) * kRightsPerProgram);
    int found = 0;
    for (int row = 0; row < kPrograms; ++row)
        if (ReadRightsFile(folder, kRightsFiles[size_t(row)], group, row, RightsCount(row))) found = 1;
    return found;
}

bool CUserAccounts::ReadRightsFile(const std::string& folder, const std::string& fileName, uint8_t group, int row,
                                   int count)
{
    if (row < 0 || row >= kPrograms) return false;
    std::array<uint8_t, kRightsRecordRoom> buffer{};
    const int read = CRecordFile().ReadRecord(ResolveExistingPath(InFolder(folder, fileName)), kRightsType, group,
                                              buffer.data(), 1, kRightsRecordRoom, true);
    if (read <= 0) return false;
    if (!rights_) rights_ = std::make_unique<uint8_t[]>(size_t(kPrograms) * kRightsPerProgram);
    // The first 200 bytes of a record are text and the rest are rights bytes. For example, read
    // 222 with count 22 copies 22 bytes, while read 150 copies none but still takes the text.
    const int available = std::max(0, std::min(read, kRightsRecordRoom) - kRightsTextWidth);
    const int taken = std::clamp(std::min(count, available), 0, kRightsPerProgram);
    std::memcpy(rights_.get() + size_t(row) * kRightsPerProgram, buffer.data() + kRightsTextWidth, size_t(taken));
    const char* text = reinterpret_cast<const char*>(buffer.data());
    // Each file that is read replaces this text, so after LoadRights it holds the text of the last
    // row that had a record.
    rightsText_.assign(text, strnlen(text, size_t(std::min(read, kRightsTextWidth))));
    return true;
}

uint8_t CUserAccounts::HasRight(int row, int right) const
{
    // A row or right out of range gives 0, even when no table has been loaded.
    if (row < 0 || row >= kPrograms || right < 0 || right >= kRightsPerProgram) return 0;
    if (!rights_) return 1;
    return rights_[size_t(row) * kRightsPerProgram + size_t(right)];
}

const uint8_t* CUserAccounts::GetRightsTable(int& size) const
{
    size = rights_ ? kPrograms * kRightsPerProgram : 0;
    return rights_.get();
}

int CUserAccounts::LoadRightsDatabase(const std::string& folder)
{
    if (!rightsDatabase_) rightsDatabase_ = std::make_unique<uint8_t[]>(kRightsDatabaseSize);
    // The buffer is zeroed first, so a failed read leaves zeros rather than an older database.
    std::memset(rightsDatabase_.get(), 0, kRightsDatabaseSize);
    const std::string path = ResolveExistingPath(InFolder(folder, GetRightsDatabaseName()));
    const int read =
        CRecordFile().ReadRecord(path, kRightsDatabaseType, 1, rightsDatabase_.get(), 1, kRightsDatabaseSize, true);
    return read > 0 ? 0 : -1;
}

void CUserAccounts::ParseLogonArguments(const std::vector<std::string>& arguments, std::string& userName,
                                        std::string& password)
{
    // The stored name and password are cleared even when no matching argument follows.
    Wipe(password_);
    userName_.clear();
    static constexpr std::string_view kUser = "username=";
    static constexpr std::string_view kPassword = "password=";
    // Starting at 1 skips the program name.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The strict > means a bare "username=" is ignored and any earlier value is kept.
        if (argument.size() > kUser.size() && argument.substr(0, kUser.size()) == kUser)
            userName_ = argument.substr(kUser.size());
        else if (argument.size() > kPassword.size() && argument.substr(0, kPassword.size()) == kPassword)
            SetPassword(argument.substr(kPassword.size()));
    }
    userName = userName_;
    // The copy handed out is not wiped here; the caller owns it.
    password = password_;
}

void CUserAccounts::SetPassword(std::string_view password)
{
    Wipe(password_);
    password_ = password;
}

void CUserAccounts::SetUserRecord(uint8_t kind, int value, const UserRecord& record)
{
    userKind_ = kind;
    userValue_ = value;
    userRecord_ = record;
}

const char* CUserAccounts::RightsFileName(int row)
{
    return row >= 0 && row < kPrograms ? kRightsFiles[size_t(row)] : nullptr;
}

int CUserAccounts::RightsCount(int row)
{
    // The counts match the items Rights names: row 3 has 22 (0-21), and row 2 covers items up to
    // 11 with 12. Rows not listed take 1 byte.
    switch (row) {
    case 1: return 45;
    case 2: return 12;
    case 3: return 22;
    case 4: return 10;
    case 5: return 5;
    case 8: return 4;
    default: return 1;
    }
}
