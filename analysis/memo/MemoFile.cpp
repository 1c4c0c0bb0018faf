#include "analysis/memo/MemoFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ReplacingFile.h"

int WriteMemoFile(const std::string& path, const std::string* text, int* error)
{
    const std::string body = text ? *text : std::string();
    std::string bytes(size_t(kMemoHeadSize), '\0');
    le::PutU32(reinterpret_cast<uint8_t*>(bytes.data()) + kMemoLengthOffset,
               uint32_t(kMemoHeadSize + body.size() + 1));
    bytes += body;
    bytes.push_back('\0');
    return ReplaceFileContent(path, bytes, {}, error) ? memoWritten : memoNotWritten;
}

int64_t GetMemoTextLength(const std::string& path)
{
    std::error_code failed;
    const uintmax_t size = std::filesystem::file_size(ResolveExistingPath(path), failed);
    if (failed || size <= uintmax_t(kMemoHeadSize)) return 0;
    return int64_t(size) - kMemoHeadSize;
}

int64_t ReadMemoFile(const std::string& path, char* buffer, int64_t bufferSize)
{
    if (!buffer || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    buffer[bufferSize - 1] = '\0';
    std::ifstream in(ResolveExistingPath(path), std::ios::binary);
    uint8_t head[kMemoHeadSize];
    if (!in.read(reinterpret_cast<char*>(head), kMemoHeadSize)) return 0;
    const uint32_t stored = le::U32(head + kMemoLengthOffset);
    const int64_t textLength = stored < uint32_t(kMemoHeadSize) ? 0 : int64_t(stored) - kMemoHeadSize;
    const int64_t wanted = std::min(bufferSize, textLength);
    in.read(buffer, std::streamsize(wanted));
    const int64_t read = int64_t(in.gcount());
    buffer[bufferSize - 1] = '\0';
    return read;
}

std::string ReadMemoText(const std::string& path)
{
    const int64_t length = GetMemoTextLength(path);
    if (length <= 0) return {};
    std::vector<char> buffer(size_t(length) + 1, '\0');
    const int64_t read = ReadMemoFile(path, buffer.data(), int64_t(buffer.size()));
    const size_t end = std::find(buffer.begin(), buffer.begin() + read, '\0') - buffer.begin();
    return ToMemoEditLineEnds(std::string(buffer.data(), end));
}

std::string ToMemoFileLineEnds(const std::string& editText)
{
    std::string out;
    out.reserve(editText.size() + editText.size() / 16);
    for (char c : editText) {
        if (c == '\r') continue;
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

std::string ToMemoEditLineEnds(const std::string& fileText)
{
    std::string out;
    out.reserve(fileText.size());
    for (size_t i = 0; i < fileText.size(); ++i)
        if (!(fileText[i] == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n')) out.push_back(fileText[i]);
    return out;
}
