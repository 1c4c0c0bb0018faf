/*
 * Tests CUserAccounts against files built byte by byte in a temporary folder: the account lookup,
 * password scrambling, the rights tables, the rights database and command-line logon parsing. An
 * account file is a 54-byte header text followed by 206-byte user records, and rights files and
 * the database are record files made with FileOf. The fixture shares one folder, one accounts
 * object and the two output records that Verify fills, so each test writes its files before it
 * verifies.
 */
#include "datastore/users/UserAccounts.h"

#include <gtest/gtest.h>

#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace recordbytes;

Bytes Header(const std::string& text = "Quibel For Windows") { return Text(text, 54); }

// A file record: kind, name at 1, details at 52 and 103, scrambled password at 154, byte 205.
Bytes UserBytes(uint8_t kind, const std::string& name, const std::string& password, const std::string& detail1 = "",
                uint8_t extra = 0)
{
    // Kind 2 records keep their name at offset 7 instead of 1. The scrambled password fits between
    // offset 154 and the byte at 205 because scrambling keeps at most 50 characters.
    Bytes r(206, 0);
    r[0] = kind;
    std::copy(name.begin(), name.end(), r.begin() + (kind == 2 ? 7 : 1));
    std::copy(detail1.begin(), detail1.end(), r.begin() + 52);
    const std::string scrambled = ScramblePassword(password);
    std::copy(scrambled.begin(), scrambled.end(), r.begin() + 154);
    r[205] = extra;
    return r;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class UserAccountsTest : public ::testing::Test {
protected:
    // Returns VerifyUser's result code and leaves the matched records in record and second.
    uint8_t Verify(const std::string& name)
    {
        return accounts.VerifyUser(dir.path(), name, record, second);
    }
    TempDir dir;
    CUserAccounts accounts;
    UserRecord record;
    UserFileRecord second;
};

TEST(PasswordScrambling, ChangesEveryCharacterAndReversesTheOrder)
{
    // "abc" stored: 'c' shifted by 4, 'b' by 11, 'a' by 18.
    EXPECT_EQ(ScramblePassword("abc"), std::string({'g', 'm', 's'}));
    EXPECT_EQ(UnscramblePassword(std::string({'g', 'm', 's'})), "abc");
    // Covers empty text, a single character, a long run of one character and bytes at both ends of
    // the char range. Each scrambled character must differ from the character that reversal brings
    // to its place and must not be NUL, and unscrambling must give the text back.
    const std::string texts[] = {"", "x", "pa55word", std::string(50, 'z'), "\x01\xff\x7f"};
    for (const std::string& text : texts) {
        const std::string scrambled = ScramblePassword(text);
        ASSERT_EQ(scrambled.size(), text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            EXPECT_NE(scrambled[i], text[text.size() - 1 - i]);
            EXPECT_NE(scrambled[i], '\0');
        }
        EXPECT_EQ(UnscramblePassword(scrambled), text);
    }
    EXPECT_EQ(ScramblePassword(std::string(60, 'q')).size(), 50u);
}

TEST(PasswordsEqual, WholeTextsOnly)
{
    EXPECT_TRUE(PasswordsEqual("Secret1", "Secret1"));
    EXPECT_TRUE(PasswordsEqual("", ""));
    EXPECT_FALSE(PasswordsEqual("Secret1", "secret1"));
    EXPECT_FALSE(PasswordsEqual("Secret1", "Secret12"));
    EXPECT_FALSE(PasswordsEqual("", "a"));
    // Texts are compared over their full length, so an embedded NUL still makes them differ.
    EXPECT_FALSE(PasswordsEqual(std::string("a\0", 2), "a"));
}

TEST_F(UserAccountsTest, VerifyUserResultsForHandBuiltFiles)
{
    EXPECT_EQ(Verify("anna"), CUserAccounts::kNoUserFile);
    const Bytes header = Header();
    struct Case {
        Bytes file;
        uint8_t result;
    };
    // A header is accepted only at its full 54 bytes and with exactly the expected text, so a
    // longer text is wrong too. Names match case-sensitively and kind 2 records are never the
    // match. A match may follow other users' records, and trailing bytes shorter than a record are
    // ignored.
    const Case cases[] = {
        {Bytes{}, CUserAccounts::kShortHeader},
        {Bytes(header.begin(), header.begin() + 53), CUserAccounts::kShortHeader},
        {Header("Tarnel For Windows") + UserBytes(0, "anna", "pw"), CUserAccounts::kWrongHeader},
        {Header("Quibel For Windows 2") + UserBytes(0, "anna", "pw"), CUserAccounts::kWrongHeader},
        {Header(), CUserAccounts::kNoSuchUser},
        {Header() + UserBytes(0, "Anna", "pw"), CUserAccounts::kNoSuchUser},
        {Header() + UserBytes(2, "anna", "pw"), CUserAccounts::kNoSuchUser},
        {Header() + UserBytes(0, "bob", "x") + UserBytes(0, "anna", "pw"), CUserAccounts::kUserFound},
        {Header() + UserBytes(0, "anna", "pw") + Bytes(100, 1), CUserAccounts::kUserFound},
    };
    for (const Case& c : cases) {
        dir.WriteBytes("tessik.pwd", c.file);
        EXPECT_EQ(Verify("anna"), c.result) << c.file.size();
    }
}

TEST_F(UserAccountsTest, FoundRecordsInMemoryForm)
{
    // Two kind 0 records carry the name, and the later one is the one returned. The kind 2 record
    // of the same name goes to second, and the nameless record shows that an empty name never
    // matches.
    dir.WriteBytes("tessik.pwd", Header() + UserBytes(0, "anna", "first", "Leak team", 7) + UserBytes(2, "anna", "") +
                                     UserBytes(0, "anna", "Second-Pass", "Night shift", 9) + UserBytes(0, "", "orphan"));
    ASSERT_EQ(Verify("anna"), CUserAccounts::kUserFound);
    // The in-memory record holds the password unscrambled and reads the extra byte as a 16-bit
    // value.
    EXPECT_EQ(record.U8(0), 0);
    EXPECT_EQ(record.Name(), "anna");
    EXPECT_EQ(record.Password(), "Second-Pass");
    EXPECT_EQ(record.Text(UserRecord::kDetail1, 51), "Night shift");
    EXPECT_EQ(record.U16(UserRecord::kExtra), 9);
    EXPECT_EQ(second.U8(0), 2);
    EXPECT_EQ(second.Text(7, 45), "anna");
    EXPECT_EQ(Verify(""), CUserAccounts::kNoSuchUser);
}

TEST_F(UserAccountsTest, NamesFillingTheirFieldAreReadWithinIt)
{
    Bytes r = UserBytes(0, std::string(42, 'n'), "pw");
    for (size_t i = 43; i < 52; ++i) r[i] = 'X';  // no NUL until the details
    dir.WriteBytes("tessik.pwd", Header() + r);
    // In the file, the bytes after the 42 characters are 'X' up to the details at 52. The loaded
    // name is still cut at 42 characters and ends with a NUL at kName + 42.
    ASSERT_EQ(Verify(std::string(42, 'n')), CUserAccounts::kUserFound);
    EXPECT_EQ(record.Name(), std::string(42, 'n'));
    EXPECT_EQ(record.U8(UserRecord::kName + 42), 0);
    EXPECT_EQ(record.Password(), "pw");
}

// A rights file holding record 'R'/group: the text, then the rights from offset 200.
void WriteRights(const TempDir& dir, const std::string& name, uint8_t group, const std::string& text, const Bytes& rights)
{
    // A record for group + 1 with every right allowed comes first. Only a loader that picks the
    // record by its group gives the expected rights.
    Bytes payload = Text(text, 200) + rights;
    dir.WriteBytes(name, FileOf({{'R', uint8_t(group + 1), Bytes(210, 1)}, {'R', group, payload}}));
}

TEST_F(UserAccountsTest, RightsFromHandBuiltRightsFiles)
{
    // Before loading, any row 0 to 11 and item 0 to 999 reads as allowed, and there is no table.
    EXPECT_EQ(accounts.HasRight(3, 0), 1);  // nothing loaded: allowed
    EXPECT_EQ(accounts.HasRight(11, 999), 1);
    int size = -1;
    EXPECT_EQ(accounts.GetRightsTable(size), nullptr);
    EXPECT_EQ(size, 0);

    Bytes tarnel(30, 0);
    tarnel[0] = 1;
    tarnel[5] = 1;
    tarnel[21] = 1;
    tarnel[22] = 1;  // beyond the 22 rights taken from this file
    WriteRights(dir, "TARNEL.PRF", 4, "Engineers", tarnel);
    WriteRights(dir, "suite01.prf", 4, std::string(200, 'T'), Bytes(45, 1));
    WriteRights(dir, "suite02.prf", 4, "short", {1});  // fewer rights than the file's count
    EXPECT_EQ(accounts.LoadRights(dir.path(), 4), 1);

    // By these cases, the first file fills row 3 with 22 items and the second fills row 1 with 45.
    // The third fills row 2 with only the one byte it holds. Rows that no file fills read 0, and
    // rows outside 0 to 11 or items outside 0 to 999 are refused.
    const std::tuple<int, int, int> cases[] = {
        {3, 0, 1},  {3, 1, 0},   {3, 5, 1},  {3, 21, 1}, {3, 22, 0},  {1, 0, 1},   {1, 44, 1},  {1, 45, 0},
        {2, 0, 1},  {2, 1, 0},   {0, 0, 0},  {4, 0, 0},  {11, 0, 0},  {12, 0, 0},  {-1, 0, 0},  {3, 1000, 0},
        {3, -1, 0},
    };
    for (const auto& [row, right, value] : cases) EXPECT_EQ(accounts.HasRight(row, right), value) << row << "," << right;
    EXPECT_NE(accounts.GetRightsTable(size), nullptr);
    // 12 rows of 1000 items give the size 12000.
    EXPECT_EQ(size, 12000);

    // After this failed load row 3 is refused, so the earlier table is not kept.
    EXPECT_EQ(accounts.LoadRights(dir.path(), 9), 0);  // a group no file holds
    EXPECT_EQ(accounts.HasRight(3, 0), 0);
}

TEST_F(UserAccountsTest, RightsRowsOutsideTheTableAreRefusedEvenBeforeLoading)
{
    // Row and item bounds are checked even when no table exists.
    EXPECT_EQ(accounts.HasRight(12, 0), 0);
    EXPECT_EQ(accounts.HasRight(-1, 0), 0);
    EXPECT_EQ(accounts.HasRight(0, 1000), 0);
    EXPECT_FALSE(accounts.ReadRightsFile(dir.path(), "x.prf", 1, 12, 1));
}

TEST_F(UserAccountsTest, NoRightsFilesRefuseEveryRight)
{
    // After a load that finds no files, rows refuse instead of giving the all-allowed answer seen
    // before any load.
    EXPECT_EQ(accounts.LoadRights(dir.path(), 1), 0);
    for (int row = 0; row < 12; ++row) EXPECT_EQ(accounts.HasRight(row, 0), 0) << row;
}

TEST_F(UserAccountsTest, RightsTextIsReadWithinItsField)
{
    WriteRights(dir, "tarnel.prf", 2, std::string(200, 'G'), Bytes(22, 1));
    EXPECT_TRUE(accounts.ReadRightsFile(dir.path(), "tarnel.prf", 2, 3, 22));
    // The 200-character text fills its whole field with no NUL and is still read back whole.
    EXPECT_EQ(accounts.GetRightsText(), std::string(200, 'G'));
}

TEST_F(UserAccountsTest, RightsDatabase)
{
    // Without the database file the result is -1, yet the buffer exists and is zero at its start.
    // A 19296-byte 'W' record is then copied in full, as its first and last bytes show.
    EXPECT_EQ(accounts.LoadRightsDatabase(dir.path()), -1);
    ASSERT_NE(accounts.GetRightsDatabase(), nullptr);
    EXPECT_EQ(accounts.GetRightsDatabase()[0], 0);
    Bytes db(19296, 0);
    db[0] = 7;
    db[19295] = 8;
    dir.WriteBytes("tessik.dbs", FileOf({{'W', 1, db}}));
    EXPECT_EQ(accounts.LoadRightsDatabase(dir.path()), 0);
    EXPECT_EQ(accounts.GetRightsDatabase()[0], 7);
    EXPECT_EQ(accounts.GetRightsDatabase()[19295], 8);
}

TEST(ParseLogonArguments, NamesAndPasswordsFromTheCommandLine)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string name;
        std::string password;
    };
    // The first argument is skipped, and only arguments that start with the exact lower-case
    // prefixes count. The value runs from the first '=' to the end. A later argument overrides an
    // earlier one even when it is empty, and anything absent leaves the value empty, replacing
    // what was set before.
    const Case cases[] = {
        {{"tarnel", "username=anna", "password=pw"}, "anna", "pw"},
        {{"username=skipped", "password=x"}, "", "x"},
        {{"tarnel", "username=", "password="}, "", ""},
        {{"tarnel", "username=a", "username=b", "username="}, "b", ""},
        {{"tarnel", "UserName=anna", "password", "xusername=y"}, "", ""},
        {{"tarnel", "password=p=q"}, "", "p=q"},
    };
    for (const Case& c : cases) {
        CUserAccounts accounts;
        accounts.SetUserName("earlier");
        accounts.SetPassword("earlier");
        std::string name = "?", password = "?";
        accounts.ParseLogonArguments(c.arguments, name, password);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(password, c.password);
        EXPECT_EQ(accounts.GetUserName(), c.name);
        EXPECT_EQ(accounts.GetPassword(), c.password);
    }
}

}  // namespace
