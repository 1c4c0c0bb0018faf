/*
 * Reads and writes memo files made of a fixed head whose little-endian u32 at kMemoLengthOffset
 * counts the head, the text and its NUL, followed by the text. RecordedLength and RecordedText
 * read that count and clip it to what the file actually holds; LoadMemo and ReadMemoFile go
 * through them, while GetMemoTextLength uses only the file size. The two line-end converters
 * translate between the file's CR LF and the edit's LF.
 */
#include "analysis/memo/MemoFile.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "datastore/records/FileUtil.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/services/ReplacingFile.h"

namespace {

uint32_t RecordedLength(const std::vector<uint8_t>& bytes)
{
    // A file shorter than the head has no length field; returning 0 makes RecordedText empty for
    // it.
    return bytes.size() < size_t(kMemoHeadSize) ? 0 : le::U32(bytes.data() + kMemoLengthOffset);
}

// The bytes after the head that the recorded length covers and the file holds.
std::string_view RecordedText(const std::vector<uint8_t>& bytes)
{
    const uint32_t recorded = RecordedLength(bytes);
    // A recorded length that covers no more than the head leaves no text; for example, 132 gives
    // an empty view.
    if (recorded <= uint32_t(kMemoHeadSize)) return {};
    // The end is clipped to the file size: a recorded 200 in a 150-byte file gives 150 - 132 = 18
    // bytes.
    const size_t end = size_t(std::min<uint64_t>(recorded, bytes.size()));
    return {reinterpret_cast<const char*>(bytes.data()) + kMemoHeadSize, end - size_t(kMemoHeadSize)};
}

// A head recording no text in front of more than a terminating NUL, which would hide it.
bool LengthHidesText(const std::vector<uint8_t>& bytes)
{
    // A 140-byte file recording 0 counts as damaged, but a 133-byte one (head plus NUL) recording
    // 0 does not.
    return bytes.size() > size_t(kMemoHeadSize) + 1 && RecordedLength(bytes) <= uint32_t(kMemoHeadSize);
}

}  // namespace

int WriteMemoFile(const std::string& path, const std::string* text, int* error)
{
    const std::string body = text ? *text : std::string();
    std::string bytes(size_t(kMemoHeadSize), '\0');
    // The count covers head, body and NUL: a 5-byte body records 132 + 5 + 1 = 138, and the rest
    // of the head stays zero.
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
    // The result includes the terminating NUL, so a 138-byte file gives 6; a size error or a file
    // no larger than the head gives 0.
    if (failed || size <= uintmax_t(kMemoHeadSize)) return 0;
    return int64_t(size) - kMemoHeadSize;
}

int64_t ReadMemoFile(const std::string& path, char* buffer, int64_t bufferSize)
{
    if (!buffer || bufferSize <= 0) return 0;
    // The buffer starts empty, so a missing or unreadable file leaves an empty string.
    buffer[0] = '\0';
    const WholeFile file = ReadWholeFile(path);
    const std::string_view text = RecordedText(file.bytes);
    const size_t read = std::min(size_t(bufferSize), text.size());
    std::copy_n(text.data(), read, buffer);
    // When the text fills the buffer, the last copied byte is overwritten by the NUL: bufferSize 4
    // and text "abcdef" leave "abc" while 4 is returned.
    buffer[bufferSize - 1] = '\0';
    return int64_t(read);
}

MemoContent LoadMemo(const std::string& path)
{
    MemoContent memo;
    const WholeFile file = ReadWholeFile(path);
    switch (file.state) {
    case WholeFile::State::missing: return memo;
    case WholeFile::State::unreadable:
        memo.state = MemoContent::State::unreadable;
        memo.error = file.error;
        return memo;
    case WholeFile::State::read: break;
    }
    // Damage is checked before any text is taken, so text hidden by a short length is never shown
    // as empty and then saved over.
    if (LengthHidesText(file.bytes)) {
        memo.state = MemoContent::State::damaged;
        memo.size = int64_t(file.bytes.size());
        memo.recordedLength = RecordedLength(file.bytes);
        return memo;
    }
    memo.state = MemoContent::State::read;
    const std::string_view text = RecordedText(file.bytes);
    // The text is cut at its first NUL, which drops the terminator and anything after it, and then
    // CR LF pairs become LF.
    memo.text = ToMemoEditLineEnds(std::string(text.substr(0, text.find('\0'))));
    return memo;
}

std::string ToMemoFileLineEnds(const std::string& editText)
{
    std::string out;
    // Room for about one added CR per 16 characters is reserved up front.
    out.reserve(editText.size() + editText.size() / 16);
    for (char c : editText) {
        // Existing CRs are dropped and each LF gets a CR put before it, so "a\r\nb\nc" becomes
        // "a\r\nb\r\nc" without doubling the CR.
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
