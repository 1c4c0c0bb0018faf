#pragma once
// Brings files of a folder on an FTP server into a local folder. A stamp file per downloaded
// file ("FTPTIME-" and the name, the remote modification time as a FILETIME) lets unchanged
// files be skipped. Each file is downloaded to a temporary file and replaces the old copy only
// when complete. The login goes over TLS; only a server set up as having none is spoken to in
// plain FTP.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

typedef void CURL;
struct CurlFunctions;

// The server settings of the system settings.
struct ServerSettings {
    static constexpr size_t kConnectionSize = 118;

    std::string host;
    std::string user;
    std::string password;
    std::string remoteFolder;
    bool passive = false;
    int port = 21;
    // Plain FTP, with the password readable on the way, for a server that offers no TLS.
    bool allowPlainFtp = false;
    // A file of certificates to trust in place of the system's, for a server whose
    // certificate comes from an authority of its own; empty trusts the system's.
    std::string certificateFile;
    // +0 kind (2: through a proxy), +1 i32 proxy port, +5..+8 proxy IPv4 address (bytes 8, 7,
    // 6, 5 in text order), +9 proxy login required, +10 proxy user, +61 proxy password.
    std::array<uint8_t, kConnectionSize> connection{};
};

// One entry of a remote listing.
struct RemoteEntry {
    std::string name;
    bool isFolder = false;
    int64_t modified = -1;  // seconds since 1970 UTC, -1 when unknown
    int64_t size = -1;      // -1 when unknown
};

class CServerFetch {
public:
    static constexpr const char* kConnectErrorFile = "FTPConnectError.xml";
    static constexpr const char* kStampPrefix = "FTPTIME-";
    static constexpr int kTriesPerFile = 10;
    static constexpr int kPasses = 5;

    explicit CServerFetch(const ServerSettings& settings);
    ~CServerFetch();
    CServerFetch(const CServerFetch&) = delete;
    CServerFetch& operator=(const CServerFetch&) = delete;

    // Logs in and makes the remote folder current (creating it when missing). A failed login
    // leaves "FTPConnectError.xml" in the current folder.
    bool Connect();
    // Every file named `baseName` + ".???", fetched or found unchanged.
    bool Fetch(const std::string& localFolder, const std::string& baseName);
    // true when no file failed in the last of up to five passes.
    bool FetchNewFiles(const std::string& pattern, const std::string& localFolder, bool stamps);
    bool ChangeToRemoteFolder(const std::string& folder);
    void Disconnect();
    bool IsConnected() const { return connected_; }
    // The last Connect failed because the server offered no TLS while TLS was required.
    bool OfferedNoTls() const { return offeredNoTls_; }

    // The stamp bytes of a modification time: the FILETIME's high word, then its low word.
    static std::array<uint8_t, 8> StampBytes(int64_t modifiedUtcSeconds);
    // A listing name that may be fetched for a pattern: it matches and holds no separator or "..".
    static bool IsFetchableName(const std::string& name, const std::string& pattern);

private:
    std::string BaseUrl() const;
    std::string FolderUrl() const;
    bool Perform(const std::string& url);
    bool List(std::vector<RemoteEntry>& entries);
    bool ListMlsd(std::vector<RemoteEntry>& entries);
    bool ListNlst(std::vector<RemoteEntry>& entries);
    bool Download(const RemoteEntry& entry, const std::string& localPath);
    bool MakeRemoteFolder(const std::string& folder);
    void ResetRequest();
    void WriteConnectError(const std::string& errorText) const;

    ServerSettings settings_;
    const CurlFunctions* api_ = nullptr;  // set by Connect
    CURL* curl_ = nullptr;
    bool connected_ = false;
    bool offeredNoTls_ = false;
    std::string folder_;  // the current remote folder, relative to the login folder
    std::string lastReply_;
    char errorBuffer_[256] = {};
};
