/*
 * Fetches files from an FTP server over one libcurl handle. Connect tests the login with a
 * bodiless request, then enters the remote folder, making it when missing; a failed connect leaves
 * an XML report with the password masked. FetchNewFiles lists by MLSD, or by NLST with a time and
 * size query per file, and downloads each matching name into a CReplacingFile that is committed
 * only when the byte count agrees. An 8-byte stamp file beside each download lets an unchanged
 * file be skipped, and each request starts with ResetRequest because options stay on the shared
 * handle.
 */
#include "datastore/server/ServerFetch.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/server/CurlLibrary.h"
#include "datastore/services/ReplacingFile.h"

namespace {

constexpr int64_t kFileTimeEpochOffset = 11644473600;  // seconds from 1601 to 1970
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kResponseTimeoutSeconds = 60;
constexpr long kStallSeconds = 60;

// A null target discards what arrives.
size_t AppendToString(char* data, size_t size, size_t count, void* target)
{
    // Returning the full count tells libcurl that every byte was taken; ResetRequest installs this
    // with a null target, so bodies of probing requests are dropped.
    if (target) static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A download arrives in the replacing file; a failed write makes curl stop the transfer.
size_t WriteToFile(char* data, size_t size, size_t count, void* target)
{
    return static_cast<CReplacingFile*>(target)->Write(data, size * count) ? size * count : 0;
}

// Server replies of the control connection arrive here; the last one is kept.
size_t KeepLastReply(char* data, size_t size, size_t count, void* target)
{
    // Trailing CR and LF are cut, and a blank line does not overwrite the kept reply that
    // WriteConnectError reports.
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) *static_cast<std::string*>(target) = line;
    return size * count;
}

bool IsValidHost(const std::string& host)
{
    if (host.empty()) return false;
    // BaseUrl puts the host into the URL unescaped, so characters such as '/', '@' or a space,
    // which would change how the URL is split, are refused.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return false;
    return true;
}

std::string Escape(const CurlFunctions& curl, CURL* handle, const std::string& text)
{
    char* escaped = curl.easy_escape(handle, text.c_str(), int(text.size()));
    std::string result = escaped ? escaped : "";
    curl.free(escaped);
    return result;
}

// "YYYYMMDDHHMMSS[.fff]" in UTC, as MLSD gives it.
int64_t ParseMlsdTime(const std::string& text)
{
    // Fixed widths 4,2,2,2,2,2 from the start; a non-digit gives -1, and a fraction after 14
    // characters is ignored.
    if (text.size() < 14) return -1;
    int fields[6];
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        for (int d = 0; d < widths[i]; ++d, ++at) {
            if (!std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
            value = value * 10 + (text[at] - '0');
        }
        fields[i] = value;
    }
    std::tm tm{};
    tm.tm_year = fields[0] - 1900;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    // timegm reads the fields as UTC and normalises out-of-range values instead of failing.
    return int64_t(timegm(&tm));
}

// One MLSD line: "fact=value;fact=value; name".
bool ParseMlsdLine(const std::string& line, RemoteEntry& entry)
{
    // Only the first space splits facts from the name, so a name containing spaces stays whole.
    size_t space = line.find(' ');
    if (space == std::string::npos || space + 1 >= line.size()) return false;
    entry = RemoteEntry();
    entry.name = line.substr(space + 1);
    std::string facts = line.substr(0, space);
    size_t start = 0;
    while (start < facts.size()) {
        size_t end = facts.find(';', start);
        if (end == std::string::npos) end = facts.size();
        std::string fact = facts.substr(start, end - start);
        start = end + 1;
        size_t eq = fact.find('=');
        if (eq == std::string::npos) continue;
        std::string key = fact.substr(0, eq), value = fact.substr(eq + 1);
        for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (key == "type") {
            for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
            // Any type other than "file", such as cdir, pdir or dir, counts as a folder and is
            // never downloaded.
            entry.isFolder = value != "file";
        } else if (key == "size") {
            char* endPtr = nullptr;
            long long size = std::strtoll(value.c_str(), &endPtr, 10);
            // Kept only when the whole value is a non-negative decimal number; otherwise the entry
            // keeps its default size.
            if (endPtr && *endPtr == '\0' && size >= 0) entry.size = size;
        } else if (key == "modify") {
            entry.modified = ParseMlsdTime(value);
        }
    }
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string WithoutSecret(std::string text, const std::string& secret)
{
    if (secret.empty()) return text;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "****");
    return text;
}

bool ReadStamp(const std::string& path, std::array<uint8_t, 8>& stamp)
{
    CSafeStdioFile in;
    // True only when all 8 bytes were read; a missing or shorter stamp file counts as no stamp.
    return in.Open(ResolveExistingPath(path), modeRead | shareDenyNone | typeBinary) &&
           in.Read(stamp.data(), stamp.size()) == stamp.size();
}

bool WriteStamp(const std::string& path, const std::array<uint8_t, 8>& stamp)
{
    return ReplaceFileContent(path, std::string_view(reinterpret_cast<const char*>(stamp.data()), stamp.size()));
}

void RemoveIfPresent(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(ResolveExistingPath(path), ignored);
}

}  // namespace

CServerFetch::CServerFetch(const ServerSettings& settings) : settings_(settings) {}

CServerFetch::~CServerFetch() { Disconnect(); }

std::array<uint8_t, 8> CServerFetch::StampBytes(int64_t modifiedUtcSeconds)
{
    // Seconds since 1970 become 100-nanosecond ticks since 1601, stored high half first, each half
    // low byte first: a time of 0 gives ticks 0x019DB1DED53E8000 and bytes DE B1 9D 01 00 80 3E
    // D5.
    uint64_t ticks = uint64_t(modifiedUtcSeconds + kFileTimeEpochOffset) * 10000000ull;
    std::array<uint8_t, 8> bytes{};
    uint32_t high = uint32_t(ticks >> 32), low = uint32_t(ticks);
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(i)] = uint8_t(high >> (8 * i));
        bytes[size_t(4 + i)] = uint8_t(low >> (8 * i));
    }
    return bytes;
}

bool CServerFetch::IsFetchableName(const std::string& name, const std::string& pattern)
{
    // The name is appended to the local folder path, so any name that could leave that folder or
    // hold control characters is refused before the pattern is tried.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return WildcardMatch(pattern, name);
}

std::string CServerFetch::BaseUrl() const
{
    return "ftp://" + settings_.host + ":" + std::to_string(settings_.port) + "/";
}

std::string CServerFetch::FolderUrl() const
{
    std::string url = BaseUrl();
    size_t start = 0;
    if (!folder_.empty() && folder_[0] == '/') {
        // A leading '/' becomes "%2F", which libcurl takes as a path from the server's root rather
        // than the login folder; "/a/b" gives a URL ending in "%2Fa/b/".
        url += "%2F";
        start = 1;
    }
    while (start < folder_.size()) {
        size_t end = folder_.find('/', start);
        if (end == std::string::npos) end = folder_.size();
        // Each segment is encoded on its own and ends in '/', so the URL names a folder; empty
        // segments from "//" are dropped.
        if (end > start) url += Escape(*api_, curl_, folder_.substr(start, end - start)) + "/";
        start = end + 1;
    }
    return url;
}

void CServerFetch::ResetRequest()
{
    // Puts back every option some request here sets, so a bodiless, MLSD, NLST, time-query or
    // create-folder setting does not carry into the next request.
    api_->easy_setopt(curl_, CURLOPT_NOBODY, 0L);
    api_->easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
    api_->easy_setopt(curl_, CURLOPT_DIRLISTONLY, 0L);
    api_->easy_setopt(curl_, CURLOPT_FILETIME, 0L);
    api_->easy_setopt(curl_, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    api_->easy_setopt(curl_, CURLOPT_WRITEFUNCTION, AppendToString);
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    api_->easy_setopt(curl_, CURLOPT_FTPPORT, settings_.passive ? nullptr : "-");
    errorBuffer_[0] = '\0';
}

bool CServerFetch::Perform(const std::string& url)
{
    api_->easy_setopt(curl_, CURLOPT_URL, url.c_str());
    return api_->easy_perform(curl_) == CURLE_OK;
}

bool CServerFetch::Connect()
{
    if (curl_) Disconnect();
    std::string loadError;
    api_ = LoadCurl(loadError);
    if (!api_) {
        WriteConnectError(loadError);
        return false;
    }
    curl_ = api_->easy_init();
    if (!curl_) return false;
    lastReply_.clear();
    offeredNoTls_ = false;

    if (!IsValidHost(settings_.host) || settings_.port <= 0 || settings_.port > 65535) {
        WriteConnectError("Invalid host name or port");
        Disconnect();
        return false;
    }
    api_->easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
    api_->easy_setopt(curl_, CURLOPT_PASSWORD, settings_.password.c_str());
    api_->easy_setopt(curl_, CURLOPT_USERNAME, settings_.user.c_str());
    // With plain FTP allowed, TLS is tried and dropped when the server lacks it; otherwise it is
    // required and the connect fails with CURLE_USE_SSL_FAILED.
    api_->easy_setopt(curl_, CURLOPT_USE_SSL, long(settings_.allowPlainFtp ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!settings_.certificateFile.empty()) api_->easy_setopt(curl_, CURLOPT_CAINFO, settings_.certificateFile.c_str());
    api_->easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    api_->easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
    api_->easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api_->easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    api_->easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    api_->easy_setopt(curl_, CURLOPT_HEADERFUNCTION, KeepLastReply);
    api_->easy_setopt(curl_, CURLOPT_HEADERDATA, &lastReply_);

    const auto& c = settings_.connection;
    // When the first connection byte is 2, an HTTP proxy is tunnelled through: address from bytes
    // 8 down to 5, port from bytes 1 to 4 read low byte first.
    if (c[0] == 2) {
        char proxy[64];
        std::snprintf(proxy, sizeof proxy, "http://%d.%d.%d.%d:%d", c[8], c[7], c[6], c[5],
                      int(uint32_t(c[1]) | uint32_t(c[2]) << 8 | uint32_t(c[3]) << 16 | uint32_t(c[4]) << 24));
        api_->easy_setopt(curl_, CURLOPT_PROXY, proxy);
        api_->easy_setopt(curl_, CURLOPT_HTTPPROXYTUNNEL, 1L);
        // A nonzero byte 9 adds proxy credentials: a user of up to 51 bytes from byte 10 and a
        // password from byte 61 to the end, each cut at its first zero byte.
        if (c[9]) {
            std::string user(reinterpret_cast<const char*>(&c[10]), strnlen(reinterpret_cast<const char*>(&c[10]), 51));
            std::string password(reinterpret_cast<const char*>(&c[61]),
                                 strnlen(reinterpret_cast<const char*>(&c[61]), c.size() - 61));
            api_->easy_setopt(curl_, CURLOPT_PROXYUSERNAME, user.c_str());
            api_->easy_setopt(curl_, CURLOPT_PROXYPASSWORD, password.c_str());
        }
    }

    ResetRequest();
    // A bodiless request on the base URL makes libcurl connect and log in without transferring a
    // file, which is the whole test of the settings.
    api_->easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    folder_.clear();
    CURLcode code = (api_->easy_setopt(curl_, CURLOPT_URL, BaseUrl().c_str()), api_->easy_perform(curl_));
    if (code != CURLE_OK) {
        // offeredNoTls_ records a CURLE_USE_SSL_FAILED result, and the message then says why the
        // credentials were not sent.
        offeredNoTls_ = code == CURLE_USE_SSL_FAILED;
        std::string error = api_->easy_strerror(code);
        if (errorBuffer_[0]) error += std::string(": ") + errorBuffer_;
        if (offeredNoTls_)
            error = "The server offered no TLS, so the user name and password were not sent (" + error +
                    "). Plain FTP is used only when the server settings allow it.";
        WriteConnectError(error);
        Disconnect();
        return false;
    }
    // connected_ is set before the folder change, so a folder that can be neither entered nor made
    // returns false with the handle still open.
    connected_ = true;
    return ChangeToRemoteFolder(settings_.remoteFolder);
}

void CServerFetch::WriteConnectError(const std::string& errorText) const
{
    const std::string& secret = settings_.password;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<FtpConnectError>\r\n";
    // Each field is masked before it is XML-escaped, since escaping a password that holds '&',
    // '<', '>' or '"' would change it and let it pass unmasked.
    text += "  <Host>" + XmlEscaped(WithoutSecret(settings_.host, secret)) + "</Host>\r\n";
    text += "  <Port>" + std::to_string(settings_.port) + "</Port>\r\n";
    text += "  <Error>" + XmlEscaped(WithoutSecret(errorText, secret)) + "</Error>\r\n";
    text += "  <LastReply>" + XmlEscaped(WithoutSecret(lastReply_, secret)) + "</LastReply>\r\n";
    text += "</FtpConnectError>\r\n";
    ReplaceFileContent(kConnectErrorFile, text);
}

void CServerFetch::Disconnect()
{
    if (curl_) api_->easy_cleanup(curl_);
    curl_ = nullptr;
    connected_ = false;
}

bool CServerFetch::ChangeToRemoteFolder(const std::string& folder)
{
    if (!curl_) return false;
    if (folder.empty()) {
        folder_.clear();
        return true;
    }
    if (folder.find("..") != std::string::npos || folder.find('\\') != std::string::npos) return false;
    std::string previous = folder_;
    // folder_ is set first because FolderUrl reads it, and it is restored when the folder can be
    // neither entered nor made.
    folder_ = folder;
    ResetRequest();
    api_->easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    if (Perform(FolderUrl())) return true;
    if (MakeRemoteFolder(folder)) return true;
    folder_ = previous;
    return false;
}

bool CServerFetch::MakeRemoteFolder(const std::string& folder)
{
    ResetRequest();
    api_->easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    // CREATE_DIR_RETRY has libcurl create each missing folder on the path and then try entering it
    // again.
    api_->easy_setopt(curl_, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    return Perform(FolderUrl());
}

bool CServerFetch::ListMlsd(std::vector<RemoteEntry>& entries)
{
    std::string listing;
    ResetRequest();
    // A server without MLSD fails this request, and List then falls back to NLST; lines that do
    // not parse are skipped.
    api_->easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "MLSD");
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, &listing);
    if (!Perform(FolderUrl())) return false;
    for (const std::string& line : SplitLines(listing)) {
        RemoteEntry entry;
        if (ParseMlsdLine(line, entry)) entries.push_back(entry);
    }
    return true;
}

bool CServerFetch::ListNlst(std::vector<RemoteEntry>& entries)
{
    std::string listing;
    ResetRequest();
    // DIRLISTONLY sends NLST, which yields names only; a name given with a path keeps only its
    // part after the last '/'.
    api_->easy_setopt(curl_, CURLOPT_DIRLISTONLY, 1L);
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, &listing);
    if (!Perform(FolderUrl())) return false;
    for (const std::string& line : SplitLines(listing)) {
        RemoteEntry entry;
        size_t slash = line.find_last_of('/');
        entry.name = slash == std::string::npos ? line : line.substr(slash + 1);
        entries.push_back(entry);
    }
    return true;
}

bool CServerFetch::List(std::vector<RemoteEntry>& entries)
{
    entries.clear();
    // A failed MLSD may have added entries, so the list is cleared again before NLST.
    if (ListMlsd(entries)) return true;
    entries.clear();
    return ListNlst(entries);
}

bool CServerFetch::Download(const RemoteEntry& entry, const std::string& localPath)
{
    // The file is committed only when the transfer succeeded and, for a known size, exactly that
    // many bytes arrived.
    CReplacingFile file(localPath);
    if (!file.IsOpen()) return false;
    ResetRequest();
    api_->easy_setopt(curl_, CURLOPT_WRITEFUNCTION, WriteToFile);
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, &file);
    int64_t written = 0;
    bool ok = Perform(FolderUrl() + Escape(*api_, curl_, entry.name));
    api_->easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    curl_off_t received = 0;
    // When the received size cannot be read, written stays 0, so an entry with a positive size
    // fails the check.
    if (api_->easy_getinfo(curl_, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK) written = int64_t(received);
    if (ok && entry.size >= 0 && written != entry.size) ok = false;
    return ok && file.Commit();
}

bool CServerFetch::FetchNewFiles(const std::string& pattern, const std::string& localFolder, bool stamps)
{
    if (!curl_) return false;
    std::error_code error;
    std::filesystem::create_directories(ResolveExistingPath(localFolder), error);
    std::string folder = ResolveExistingPath(localFolder);
    if (!std::filesystem::is_directory(folder, error)) return false;

    // failed starts true to enter the loop; each pass lists the folder afresh and is repeated only
    // while a listing or download failed, up to kPasses passes.
    bool failed = true;
    for (int pass = 0; pass < kPasses && failed; ++pass) {
        failed = false;
        std::vector<RemoteEntry> entries;
        if (!List(entries)) {
            failed = true;
            continue;
        }
        for (RemoteEntry& entry : entries) {
            if (entry.isFolder || !IsFetchableName(entry.name, pattern)) continue;
            std::string localPath = ResolvePathForCreate(folder + "/" + entry.name);
            std::string stampPath = ResolvePathForCreate(folder + "/" + kStampPrefix + entry.name);
            if (entry.modified < 0 || entry.size < 0) {
                // NLST gives names only: MDTM and SIZE give the rest; a folder answers neither.
                ResetRequest();
                api_->easy_setopt(curl_, CURLOPT_NOBODY, 1L);
                api_->easy_setopt(curl_, CURLOPT_FILETIME, 1L);
                // A failed query skips the entry without marking the pass failed.
                if (!Perform(FolderUrl() + Escape(*api_, curl_, entry.name))) continue;
                curl_off_t time = -1, size = -1;
                api_->easy_getinfo(curl_, CURLINFO_FILETIME_T, &time);
                api_->easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
                entry.modified = time;
                entry.size = size;
            }
            bool stampable = stamps && entry.modified >= 0;
            std::array<uint8_t, 8> stamp = StampBytes(entry.modified);
            if (stampable) {
                std::array<uint8_t, 8> stored{};
                std::error_code sizeError;
                auto localSize = std::filesystem::file_size(localPath, sizeError);
                // Skipped only when the stored stamp matches the remote time and the local size
                // equals the known remote size.
                if (ReadStamp(stampPath, stored) && stored == stamp && !sizeError && entry.size >= 0 &&
                    localSize == uint64_t(entry.size))
                    continue;
            }
            // The stamp is removed before downloading and written back only after a committed
            // download, so a failed one leaves no stamp to match next time.
            if (stamps) RemoveIfPresent(stampPath);
            bool fetched = false;
            // A file still missing after kTriesPerFile downloads marks the pass failed; the next
            // pass skips files already stamped.
            for (int attempt = 0; attempt < kTriesPerFile && !fetched; ++attempt) fetched = Download(entry, localPath);
            if (!fetched) {
                failed = true;
                continue;
            }
            if (stampable) WriteStamp(stampPath, stamp);
        }
    }
    return !failed;
}

bool CServerFetch::Fetch(const std::string& localFolder, const std::string& baseName)
{
    // Each FetchNewFiles call runs up to kPasses passes, so Fetch may list the folder up to
    // kPasses times kPasses times, always with stamps.
    std::string pattern = baseName + ".???";
    for (int attempt = 0; attempt < kPasses; ++attempt)
        if (FetchNewFiles(pattern, localFolder, true)) return true;
    return false;
}
