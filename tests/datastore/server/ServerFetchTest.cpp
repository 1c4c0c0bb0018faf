/*
 * Tests CServerFetch against a local FTP test server. Connect logs in, may switch to TLS, and
 * creates the remote folder. Fetch downloads files named after a base name and writes an 8-byte
 * "FTPTIME-" stamp per file, so a later fetch skips files whose stamp still matches. The slow
 * suite runs once with MLSD listings and once with NLST, MDTM and SIZE. Marker files in a control
 * folder steer and report the server, and connect errors go to "FTPConnectError.xml" in the
 * current folder.
 */
#include "datastore/server/ServerFetch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "support/FifoWatch.h"
#include "support/FtpServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "fetcher";
constexpr const char* kPassword = "pw-Zq81-secret";
constexpr int64_t kJan2 = 1767323045;  // 2026-01-02 03:04:05 UTC

void WriteFile(const std::string& path, const std::string& text, int64_t modified)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // The file time is set explicitly so the server reports a known modification time, and the
    // tests can change the time alone.
    utimbuf times{time_t(modified), time_t(modified)};
    ::utime(path.c_str(), &times);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ino_t Inode(const std::string& path)
{
    struct stat st {};
    // 0 stands for a file that could not be read, so comparing inodes shows whether a fetch
    // replaced a file.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ServerFetchSlow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        root_ = dir_ / "server";
        control_ = dir_ / "control";
        local_ = dir_ / "local";
        fs::create_directories(root_);
        fs::create_directories(control_);
        WriteFile(root_ + "/loggerdb.idx", "index bytes", kJan2);
        WriteFile(root_ + "/loggerdb.001", "record bytes", kJan2);
        WriteFile(root_ + "/other.txt", "not ours", kJan2);
        fs::create_directories(root_ + "/loggerdb.dir");
        // GetParam chooses the listing style the server offers, and the fixture runs every test
        // with both styles.
        server_ = std::make_unique<FtpServer>(root_, control_, GetParam(), kUser, kPassword);
        ASSERT_GT(server_->port(), 0);
    }

    // The password parameter lets the login-failure test log in with a wrong one while sharing
    // everything else.
    ServerSettings Settings(const std::string& folder = "", const std::string& password = kPassword) const
    {
        ServerSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server_->port();
        settings.user = kUser;
        settings.password = password;
        settings.remoteFolder = folder;
        settings.passive = true;
        // The test server speaks plain FTP; TLS has tests of its own below.
        settings.allowPlainFtp = true;
        return settings;
    }

    TempDir dir_;
    std::string root_, control_, local_;
    std::unique_ptr<FtpServer> server_;
};

TEST_P(ServerFetchSlow, FetchesNewFilesOnceAndChangedFilesAgain)
{
    CServerFetch fetch(Settings());
    ASSERT_TRUE(fetch.Connect());
    // Only files named "loggerdb." followed by a plain extension are fetched; other.txt and the
    // loggerdb.dir folder are skipped.
    ASSERT_TRUE(fetch.Fetch(local_, "loggerdb"));

    EXPECT_EQ(ReadFile(local_ + "/loggerdb.idx"), "index bytes");
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.001"), "record bytes");
    EXPECT_FALSE(fs::exists(local_ + "/other.txt"));
    EXPECT_FALSE(fs::exists(local_ + "/loggerdb.dir"));
    const std::string stamp = ReadFile(local_ + "/FTPTIME-loggerdb.idx");
    EXPECT_EQ(stamp, std::string("\x94\x7B\xDC\x01\x80\x00\x40\x74", 8));

    // Nothing changed: nothing is downloaded again.
    ino_t index = Inode(local_ + "/loggerdb.idx"), record = Inode(local_ + "/loggerdb.001");
    // Unchanged inodes show that the second fetch rewrote nothing.
    ASSERT_TRUE(fetch.Fetch(local_, "loggerdb"));
    EXPECT_EQ(Inode(local_ + "/loggerdb.idx"), index);
    EXPECT_EQ(Inode(local_ + "/loggerdb.001"), record);

    // A new size with the old time, and a new time with the old size, are both fetched.
    WriteFile(root_ + "/loggerdb.idx", "index bytes, longer", kJan2);
    // The index changes only in size and the record only in time; each alone must trigger a new
    // download and a new stamp.
    WriteFile(root_ + "/loggerdb.001", "RECORD BYTES", kJan2 + 60);
    ASSERT_TRUE(fetch.Fetch(local_, "loggerdb"));
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.idx"), "index bytes, longer");
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.001"), "RECORD BYTES");
    EXPECT_EQ(ReadFile(local_ + "/FTPTIME-loggerdb.001"), std::string("\x94\x7B\xDC\x01\x80\x46\x03\x98", 8));
    fetch.Disconnect();
}

// A FIFO in place of a stamp file is not waited on: it is no stamp, so the file is fetched
// again and stamped.
TEST_P(ServerFetchSlow, AFifoInPlaceOfAStampIsNotWaitedOn)
{
    CServerFetch fetch(Settings());
    ASSERT_TRUE(fetch.Connect());
    fs::create_directories(local_);
    const std::string stamp = local_ + "/FTPTIME-loggerdb.idx";
    // The stamp is a FIFO with no writer, and the watch shows whether the fetch tried to read it.
    ASSERT_TRUE(MakeFifo(stamp));
    {
        FifoWatch watch({stamp});
        EXPECT_TRUE(fetch.Fetch(local_, "loggerdb"));
        EXPECT_FALSE(watch.WaitedOn()) << "the fetch waited on the FIFO";
    }
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.idx"), "index bytes");
    EXPECT_EQ(ReadFile(stamp), std::string("\x94\x7B\xDC\x01\x80\x00\x40\x74", 8));
    fetch.Disconnect();
}

TEST_P(ServerFetchSlow, CreatesAMissingRemoteFolder)
{
    CServerFetch fetch(Settings("base/sub"));
    ASSERT_TRUE(fetch.Connect());
    // Connect alone must create the nested remote folder.
    EXPECT_TRUE(fs::is_directory(root_ + "/base/sub"));
    WriteFile(root_ + "/base/sub/zonedb.idx", "zones", kJan2);
    ASSERT_TRUE(fetch.Fetch(local_, "zonedb"));
    EXPECT_EQ(ReadFile(local_ + "/zonedb.idx"), "zones");
    // The base name "zonedb" limits the fetch, so the loggerdb files in the server root are not
    // downloaded.
    EXPECT_FALSE(fs::exists(local_ + "/loggerdb.idx"));
}

TEST_P(ServerFetchSlow, DroppedConnectionKeepsTheLastGoodCopy)
{
    CServerFetch fetch(Settings());
    ASSERT_TRUE(fetch.Connect());
    ASSERT_TRUE(fetch.Fetch(local_, "loggerdb"));
    WriteFile(root_ + "/loggerdb.idx", "new index", kJan2 + 3600);
    // The "drop" marker makes the test server drop the connection during the next transfer.
    std::ofstream(control_ + "/drop") << "";

    EXPECT_FALSE(fetch.FetchNewFiles("loggerdb.???", local_, true));
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.idx"), "index bytes");
    // After the failure the old index is kept, its stamp is gone, and no dot-named partial file is
    // left in the folder.
    EXPECT_FALSE(fs::exists(local_ + "/FTPTIME-loggerdb.idx"));
    for (const auto& entry : fs::directory_iterator(local_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left behind";

    fs::remove(control_ + "/drop");
    // With the marker removed, the same object fetches again without a new Connect.
    ASSERT_TRUE(fetch.Fetch(local_, "loggerdb"));
    EXPECT_EQ(ReadFile(local_ + "/loggerdb.idx"), "new index");
}

INSTANTIATE_TEST_SUITE_P(Listing, ServerFetchSlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Mlsd" : "NlstMdtmSize"; });

class ServerConnectErrorSlow : public ServerFetchSlow {
protected:
    // The error file goes to the current folder, so the suite moves into the temporary folder and
    // moves back in TearDown.
    void SetUp() override
    {
        ServerFetchSlow::SetUp();
        previous_ = fs::current_path();
        fs::current_path(dir_.path());
    }
    void TearDown() override { fs::current_path(previous_); }
    fs::path previous_;
};

TEST_P(ServerConnectErrorSlow, FailedLoginWritesTheErrorFileWithoutThePassword)
{
    const std::string wrong = "wrong-Pw-77x";
    CServerFetch fetch(Settings("", wrong));
    EXPECT_FALSE(fetch.Connect());
    EXPECT_FALSE(fetch.IsConnected());
    std::string error = ReadFile(dir_ / "FTPConnectError.xml");
    EXPECT_NE(error.find("<Host>127.0.0.1</Host>"), std::string::npos) << error;
    // 530 is the FTP reply code for a failed login; the error file must quote the server's reply,
    // but neither password.
    EXPECT_NE(error.find("530"), std::string::npos) << error;
    EXPECT_EQ(error.find(wrong), std::string::npos) << error;
    EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
}

TEST_P(ServerConnectErrorSlow, ServerThatIsGoneWritesTheErrorFile)
{
    ServerSettings settings = Settings();
    // The server stops before Connect, so the connection itself fails, not the login.
    server_->Stop();
    CServerFetch fetch(settings);
    EXPECT_FALSE(fetch.Connect());
    std::string error = ReadFile(dir_ / "FTPConnectError.xml");
    EXPECT_NE(error.find("<Error>"), std::string::npos) << error;
    EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
}

// The listing style does not matter for connect errors, so one instance is enough.
INSTANTIATE_TEST_SUITE_P(Server, ServerConnectErrorSlow, ::testing::Values(true));

TEST(ServerFetchTlsSlow, ACertificateThatDoesNotVerifyIsRefusedAndNeverRetriedInPlainText)
{
    TempDir dir;
    const std::string root = dir / "server", control = dir / "control";
    fs::create_directories(root);
    fs::create_directories(control);
    WriteFile(root + "/loggerdb.idx", "index bytes", kJan2);
    // The last argument starts the server with TLS. The settings name no certificate file, so the
    // server's certificate cannot be verified.
    FtpServer server(root, control, true, kUser, kPassword, true);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(fs::exists(control + "/server.pem"));

    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    ServerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = kUser;
    settings.password = kPassword;
    settings.passive = true;
    CServerFetch fetch(settings);
    const bool connected = fetch.Connect();
    // Fetch after a failed Connect must fail and leave no local file.
    const bool fetched = fetch.Fetch(dir / "local", "loggerdb");
    const std::string error = ReadFile(dir / "FTPConnectError.xml");
    fs::current_path(previous);

    EXPECT_FALSE(connected);
    EXPECT_FALSE(fetched);
    EXPECT_FALSE(fs::exists(dir / "local/loggerdb.idx"));
    // The "plain-login" marker would show that a login was tried without TLS after the TLS
    // failure.
    EXPECT_FALSE(fs::exists(control + "/plain-login"));
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}

// The login goes over TLS unless the settings allow plain FTP: a server with TLS takes the
// login and makes the remote folder current, one without is refused before the user name is
// sent, and is spoken to in plain FTP only with the switch on. (The test server resets TLS on
// its data connections, so the TLS case stops at what the control connection does.)
TEST(ServerFetchTls, TheLoginNeedsTlsUnlessPlainFtpIsAllowed)
{
    struct Case {
        const char* name;
        bool serverTls;
        bool allowPlain;
        bool connects;
        bool plainLogin;
    };
    const Case cases[] = {
        {"TLS server", true, false, true, false},
        {"plain server, TLS required", false, false, false, false},
        {"plain server, plain FTP allowed", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string root = dir / "server", control = dir / "control";
        fs::create_directories(root);
        fs::create_directories(control);
        WriteFile(root + "/mirror/loggerdb.idx", "index bytes", kJan2);
        FtpServer server(root, control, true, kUser, kPassword, c.serverTls);
        ASSERT_GT(server.port(), 0);

        const fs::path previous = fs::current_path();
        fs::current_path(dir.path());
        ServerSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server.port();
        settings.user = kUser;
        settings.password = kPassword;
        settings.remoteFolder = "mirror/sub";
        settings.passive = true;
        settings.allowPlainFtp = c.allowPlain;
        // Only the TLS server's case gets a certificate file, the control folder's server.pem, so
        // verification can succeed there.
        if (c.serverTls) settings.certificateFile = control + "/server.pem";
        CServerFetch fetch(settings);
        const bool connected = fetch.Connect();
        const bool offeredNoTls = fetch.OfferedNoTls();
        fetch.Disconnect();
        fs::current_path(previous);

        EXPECT_EQ(connected, c.connects);
        // The remote folder exists exactly when the login worked, because Connect creates it after
        // logging in.
        EXPECT_EQ(fs::is_directory(root + "/mirror/sub"), c.connects);
        EXPECT_EQ(fs::exists(control + "/plain-login"), c.plainLogin);
        // OfferedNoTls is true only when the server lacks TLS and plain FTP is not allowed.
        EXPECT_EQ(offeredNoTls, !c.serverTls && !c.allowPlain);
        if (!connected) {
            const std::string error = ReadFile(dir / "FTPConnectError.xml");
            EXPECT_NE(error.find("offered no TLS"), std::string::npos) << error;
            EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
        }
    }
}

TEST(ServerFetchNames, OnlyPlainNamesMatchingThePatternAreFetched)
{
    const struct {
        const char* name;
        bool fetchable;
    } cases[] = {
        {"loggerdb.idx", true},  {"LOGGERDB.NMX", true},      {"loggerdb.001", true}, {"loggerdb.idxx", false},
        {"loggerdb.id", false},  {"zonedb.idx", false},       {"..", false},          {"loggerdb..xy", false},
        {"loggerdb.a/b", false}, {"loggerdb.a\\b", false}, {"loggerdb.\x01" "ab", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CServerFetch::IsFetchableName(c.name, "loggerdb.???"), c.fetchable) << c.name;
}

}  // namespace
