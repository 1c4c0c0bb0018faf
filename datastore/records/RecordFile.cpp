#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datastore/records/FileUtil.h"
#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"

namespace {

constexpr unsigned kReadMode = modeRead | shareDenyNone | typeBinary;
constexpr unsigned kUpdateMode = modeReadWrite | shareDenyNone | typeBinary;
constexpr unsigned kCreateMode = modeCreate | modeReadWrite | shareDenyNone | typeBinary;

constexpr char kIdentification[] = "QUIBEL FOR WINDOWS V1.0";
constexpr int kIdentificationLength = int(sizeof kIdentification) - 1;
static_assert(12 + kIdentificationLength == CRecordFile::kFreshFileLength);

constexpr int kHeadSize = 4;
constexpr int kFillRecordLength = 10;
constexpr int kRecordsPerMultiPiece = 16;
constexpr int kLastPiece = 999;

// The head of one record as the scans see it.
struct RecordHead {
    int64_t position = 0;
    uint8_t type = 0;
    uint8_t tag = 0;
    int length = 0;
    int PayloadLength() const { return length - kHeadSize; }
};

// A record head is trusted only when its length is above 4 and the record lies inside the
// file; anything else ends the scan.
bool HeadIsSound(int64_t position, int length, int64_t fileLength)
{
    return length > kHeadSize && position + length <= fileLength;
}

// Walks the records of a file held in memory, from offset 4.
class RecordCursor {
public:
    explicit RecordCursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool Next(RecordHead& head)
    {
        if (position_ + kHeadSize > int64_t(bytes_.size())) return false;
        const uint8_t* p = bytes_.data() + position_;
        int length = le::U16(p + 2);
        if (!HeadIsSound(position_, length, int64_t(bytes_.size()))) return false;
        head = {position_, p[0], p[1], length};
        position_ += length;
        return true;
    }
    const uint8_t* Payload(const RecordHead& head) const { return bytes_.data() + head.position + kHeadSize; }

private:
    const std::vector<uint8_t>& bytes_;
    int64_t position_ = 4;
};

// The head of the record at `position` of an open file; false when the scan ends there.
bool ReadHeadAt(CSafeStdioFile& file, int64_t position, int64_t fileLength, RecordHead& head)
{
    uint8_t raw[kHeadSize];
    if (position + kHeadSize > fileLength || file.Seek(position, SEEK_SET) != position ||
        file.Read(raw, kHeadSize) != size_t(kHeadSize))
        return false;
    int length = le::U16(raw + 2);
    if (!HeadIsSound(position, length, fileLength)) return false;
    head = {position, raw[0], raw[1], length};
    return true;
}

// Record heads of an open file, read through a small window so that a scan passing over
// large payloads reads little more than the heads.
class HeadWindow {
public:
    HeadWindow(CSafeStdioFile& file, int64_t fileLength) : file_(file), fileLength_(fileLength) {}

    // Reads the start of the file; false when it cannot be read.
    bool ReadStart()
    {
        start_ = 0;
        filled_ = int64_t(file_.ReadAt(0, buffer_, sizeof buffer_));
        return filled_ == std::min<int64_t>(fileLength_, sizeof buffer_);
    }
    // The head at `position`; false when the scan ends there.
    bool HeadAt(int64_t position, RecordHead& head)
    {
        const uint8_t* raw = At(position, kHeadSize);
        if (!raw) return false;
        int length = le::U16(raw + 2);
        if (!HeadIsSound(position, length, fileLength_)) return false;
        head = {position, raw[0], raw[1], length};
        return true;
    }
    // The `count` bytes at `position` (count at most the window's size), or null.
    const uint8_t* At(int64_t position, int count)
    {
        if (position + count > fileLength_) return nullptr;
        if (position < start_ || position + count > start_ + filled_) {
            start_ = position;
            filled_ = int64_t(file_.ReadAt(position, buffer_, sizeof buffer_));
        }
        return position + count <= start_ + filled_ ? buffer_ + (position - start_) : nullptr;
    }

private:
    CSafeStdioFile& file_;
    int64_t fileLength_;
    int64_t start_ = 0;
    int64_t filled_ = 0;
    uint8_t buffer_[4096];
};

bool LoadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    CSafeStdioFile file;
    return file.OpenWithRetry(path, kReadMode) && file.ReadAll(bytes);
}

// The sum of the bytes, each taken unsigned, wrapping at 32 bits.
uint32_t ByteSum(const uint8_t* bytes, size_t count)
{
    uint64_t total = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // psadbw adds sixteen bytes into two 64-bit lanes at a time.
    __m128i lanes = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (; count - i >= 16; i += 16)
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), zero));
    uint64_t halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), lanes);
    total = halves[0] + halves[1];
#endif
    for (; i < count; ++i) total += bytes[i];
    return uint32_t(total);
}

int VerifyBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4) return 2;
    uint32_t computed = bytes.size() > 4 ? ByteSum(bytes.data() + 4, bytes.size() - 4) : 0;
    if (le::U32(bytes.data()) != computed) return 2;
    if (bytes.size() < 5 || bytes[4] != CRecordFile::kHeaderType) return 3;
    if (bytes.size() < 12 || le::U32(bytes.data() + 8) != uint32_t(bytes.size())) return 1;
    return 0;
}

// Deleted records match no reader.
bool Matches(const RecordHead& head, uint8_t type, uint8_t tag)
{
    return head.type == type && head.tag == tag && type != CRecordFile::kDeletedType;
}

bool IsFillOfCode(const RecordHead& head, const uint8_t* payload, int code)
{
    return head.type == CRecordFile::kDataType && head.tag == CRecordFile::kFillTag &&
           head.length == kFillRecordLength && payload[0] == uint8_t(code);
}

bool IsDataOfCode(const RecordHead& head, int code)
{
    return head.type == CRecordFile::kDataType && head.tag == uint8_t(code) && head.tag != CRecordFile::kFillTag;
}

int64_t FillByteCount(const uint8_t* payload) { return int64_t(le::U32(payload + 2)); }

// A window of a channel's elements being copied out of its pieces in order.
struct ChannelWindow {
    int code;
    uint8_t* out;
    int elementSize;
    int64_t skip;
    int64_t count;
    uint8_t fill;
    int64_t stored = 0;

    bool Full() const { return stored >= count; }

    // Data records of the code before the window are passed over by their element counts,
    // fill records of the code count the same way and give fill bytes.
    void TakeFrom(const std::vector<uint8_t>& piece)
    {
        RecordCursor cursor(piece);
        RecordHead head;
        while (stored < count && cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            bool isData = IsDataOfCode(head, code);
            if (!isData && !IsFillOfCode(head, payload, code)) continue;
            int64_t elements = (isData ? head.PayloadLength() : FillByteCount(payload)) / elementSize;
            if (skip >= elements) {
                skip -= elements;
                continue;
            }
            int64_t take = std::min(elements - skip, count - stored);
            uint8_t* to = out + stored * elementSize;
            if (isData) std::memcpy(to, payload + skip * elementSize, size_t(take * elementSize));
            else std::memset(to, fill, size_t(take * elementSize));
            stored += take;
            skip = 0;
        }
    }
};

bool ElementSizeIsUsable(int elementSize) { return elementSize > 0 && elementSize <= CRecordFile::kMaxDataPayload; }

// The piece number of a data file: the three digits 7 characters before the end of its name.
bool PieceNumberOf(const std::string& path, int& piece)
{
    size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    if (path.size() - nameStart < 7) return false;
    size_t at = path.size() - 7;
    piece = 0;
    for (size_t i = at; i < at + 3; ++i) {
        if (path[i] < '0' || path[i] > '9') return false;
        piece = piece * 10 + (path[i] - '0');
    }
    return true;
}

std::string WithPiece(std::string path, int piece)
{
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", piece);
    path.replace(path.size() - 7, 3, digits, 3);
    return path;
}

// The size of an existing file, looked up without regard to case; -1 when there is none.
int64_t ExistingFileSize(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_size;
    const std::string onDisk = ResolveExistingPath(path);
    if (onDisk != path && ::stat(onDisk.c_str(), &st) == 0) return st.st_size;
    return -1;
}

// The named piece and the pieces after it that exist, in order, with the sum of their sizes
// when asked for; none when the named piece does not exist.
std::vector<std::string> ExistingPieces(const std::string& path, int64_t* totalSize = nullptr)
{
    int64_t total = 0;
    // Without sizes, a folder listing of the load in hand can answer in place of the disk.
    const auto exists = [&total, totalSize](const std::string& piece) {
        if (!totalSize) return RegularFileExists(piece);
        const int64_t size = ExistingFileSize(piece);
        total += std::max<int64_t>(size, 0);
        return size >= 0;
    };
    std::vector<std::string> pieces;
    int piece = 0;
    if (exists(path)) {
        pieces.push_back(path);
        if (PieceNumberOf(path, piece)) {
            while (++piece <= kLastPiece) {
                std::string next = WithPiece(path, piece);
                if (!exists(next)) break;
                pieces.push_back(std::move(next));
            }
        }
    }
    if (totalSize) *totalSize = total;
    return pieces;
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string PieceName(const std::string& folder, char fileLetter, int fileNumber, int piece, int channel, char kindLetter)
{
    char name[64];
    std::snprintf(name, sizeof name, "%c%04d%03d.%02d%c", fileLetter, fileNumber, piece, channel, kindLetter);
    return InFolder(folder, name);
}

bool TwoDigits(const std::string& text, size_t at, int& value)
{
    if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

bool WriteHead(CSafeStdioFile& file, uint8_t type, uint8_t tag, int payloadLength)
{
    uint8_t head[kHeadSize] = {type, tag};
    le::PutU16(head + 2, uint16_t(payloadLength + kHeadSize));
    return file.Write(head, kHeadSize);
}

bool AppendDataRecord(CSafeStdioFile& file, int code, const uint8_t* samples, int bytes)
{
    return file.Seek(0, SEEK_END) >= 0 && WriteHead(file, CRecordFile::kDataType, uint8_t(code), bytes) &&
           file.Write(samples, size_t(bytes));
}

bool AppendFillRecord(CSafeStdioFile& file, int code, int64_t byteCount)
{
    uint8_t payload[kFillRecordLength - kHeadSize] = {uint8_t(code), 0};
    le::PutU32(payload + 2, uint32_t(byteCount));
    return file.Seek(0, SEEK_END) >= 0 && WriteHead(file, CRecordFile::kDataType, CRecordFile::kFillTag, sizeof payload) &&
           file.Write(payload, sizeof payload);
}

// Writes one record at the end, or under the replace rule over an old record of the same
// type, tag and size, marking older ones of other sizes deleted.
bool PutRecord(CSafeStdioFile& file, uint8_t type, uint8_t tag, const void* payload, int payloadLength, bool replace)
{
    int64_t fileLength = file.GetLength();
    if (fileLength < 0) return false;
    int64_t at = fileLength;
    if (replace) {
        RecordHead head;
        int64_t position = 4;
        while (ReadHeadAt(file, position, fileLength, head)) {
            if (Matches(head, type, tag)) {
                if (head.PayloadLength() == payloadLength) break;
                const uint8_t deleted = CRecordFile::kDeletedType;
                if (file.Seek(position, SEEK_SET) != position || !file.Write(&deleted, 1)) return false;
            }
            position += head.length;
        }
        at = position;
    }
    return file.Seek(at, SEEK_SET) == at && WriteHead(file, type, tag, payloadLength) &&
           file.Write(payload, size_t(payloadLength));
}

bool PayloadIsWritable(int64_t bytes) { return bytes > 0 && bytes <= CRecordFile::kMaxRecordPayload; }

// Opens a record file for update; a file that does not exist yet is created with its header.
bool OpenForUpdate(CSafeStdioFile& file, const std::string& path)
{
    if (file.OpenWithRetry(path, kUpdateMode)) return true;
    if (FileExists(path)) return false;
    return CRecordFile::WriteFileHeader(file, path);
}

}  // namespace

bool CRecordFile::IsMultiBlockCode(int code) { return (code >= 81 && code <= 88) || (code >= 113 && code <= 117); }

int CRecordFile::ElementSizeOfCode(int code) { return code == 5 || code == 85 || code == 33 || code == 113 ? 4 : 2; }

int ParseFileNumber(const std::string& fileNameOrPath)
{
    size_t slash = fileNameOrPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? fileNameOrPath : fileNameOrPath.substr(slash + 1);
    if (name.size() <= 11) return -1;
    int number = 0;
    for (size_t i = name.size() - 11; i < name.size() - 7; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

uint32_t CRecordFile::ComputeSum(CSafeStdioFile& file, int64_t& length)
{
    length = file.GetLength();
    if (length <= 4 || file.Seek(4, SEEK_SET) != 4) return 0;
    uint8_t buffer[65536];
    uint32_t sum = 0;
    int64_t left = length - 4;
    while (left > 0) {
        size_t want = size_t(std::min<int64_t>(left, sizeof buffer));
        if (file.Read(buffer, want) != want) return 0;
        sum += ByteSum(buffer, want);
        left -= int64_t(want);
    }
    return sum;
}

void CRecordFile::Finalise(CSafeStdioFile& file)
{
    int64_t position = file.GetPosition();
    int64_t length = file.GetLength();
    uint8_t type = 0;
    if (length >= 12 && file.Seek(4, SEEK_SET) == 4 && file.Read(&type, 1) == 1 && type == kHeaderType) {
        uint8_t raw[4];
        le::PutU32(raw, uint32_t(length));
        file.Seek(8, SEEK_SET);
        file.Write(raw, 4);
    }
    uint32_t sum = ComputeSum(file, length);
    uint8_t raw[4];
    le::PutU32(raw, sum);
    file.Seek(0, SEEK_SET);
    file.Write(raw, 4);
    file.Seek(position, SEEK_SET);
}

int CRecordFile::Verify(CSafeStdioFile& file)
{
    std::vector<uint8_t> bytes;
    return file.ReadAll(bytes) ? VerifyBytes(bytes) : 2;
}

bool CRecordFile::WriteFileHeader(CSafeStdioFile& file, const std::string& path)
{
    if (!file.OpenWithRetry(path, kCreateMode)) return false;
    uint8_t header[kFreshFileLength] = {0, 0, 0, 0, kHeaderType, 0};
    le::PutU16(header + 6, uint16_t(8 + kIdentificationLength));
    std::memcpy(header + 12, kIdentification, kIdentificationLength);
    if (!file.Write(header, sizeof header)) return false;
    Finalise(file);
    return true;
}

int CRecordFile::FindRecord(CSafeStdioFile& file, uint8_t type, uint8_t tag)
{
    int64_t fileLength = file.GetLength();
    int64_t position = file.GetPosition();
    RecordHead head;
    while (ReadHeadAt(file, position, fileLength, head)) {
        if (Matches(head, type, tag)) {
            file.Seek(position, SEEK_SET);
            return head.PayloadLength();
        }
        position += head.length;
    }
    return 0;
}

bool CRecordFile::FindKeyedRecord(const std::string& path, uint8_t type, uint8_t tag, const void* key, int elementSize,
                                  int keyLength, int count)
{
    std::vector<uint8_t> bytes;
    if (!LoadFile(path, bytes)) return false;
    int64_t wanted = int64_t(elementSize) * count;
    RecordCursor cursor(bytes);
    RecordHead head;
    while (cursor.Next(head)) {
        if (!Matches(head, type, tag) || head.PayloadLength() != wanted) continue;
        if (keyLength <= 0 || (keyLength <= head.PayloadLength() && std::memcmp(cursor.Payload(head), key, size_t(keyLength)) == 0))
            return true;
    }
    return false;
}

int CRecordFile::ReadRecord(const std::string& path, uint8_t type, uint8_t tag, void* buffer, int elementSize, int count,
                            bool verify)
{
    std::vector<uint8_t> bytes;
    if (!LoadFile(path, bytes) || (verify && VerifyBytes(bytes) != 0)) return 0;
    int64_t room = int64_t(elementSize) * count;
    RecordCursor cursor(bytes);
    RecordHead head;
    while (cursor.Next(head)) {
        if (!Matches(head, type, tag) || head.PayloadLength() > room) continue;
        std::memcpy(buffer, cursor.Payload(head), size_t(head.PayloadLength()));
        return head.PayloadLength();
    }
    return 0;
}

void CRecordFile::ForEachRecord(const std::string& path, uint8_t type, uint8_t tag, void* buffer, int elementSize,
                                int count, void (*callback)(void* buffer))
{
    std::vector<uint8_t> bytes;
    if (!LoadFile(path, bytes) || VerifyBytes(bytes) != 0) return;
    int64_t room = int64_t(elementSize) * count;
    RecordCursor cursor(bytes);
    RecordHead head;
    while (cursor.Next(head)) {
        if (!Matches(head, type, tag) || head.PayloadLength() > room) continue;
        std::memcpy(buffer, cursor.Payload(head), size_t(head.PayloadLength()));
        if (callback) callback(buffer);
        else OnRecord(static_cast<const uint8_t*>(buffer), head.position);
    }
}

int CRecordFile::ReadRecordSet(const std::string& path, RecordSetEntry* entries)
{
    return ReadRecordSetAndEach(path, entries, kDeletedType, 0, nullptr, 0, 0);
}

int CRecordFile::ReadRecordSetAndEach(const std::string& path, RecordSetEntry* entries, uint8_t type, uint8_t tag,
                                      void* buffer, int elementSize, int count)
{
    std::vector<uint8_t> bytes;
    if (!LoadFile(path, bytes) || bytes.size() < 5 || VerifyBytes(bytes) != 0) return -1;
    int unfilled = 0;
    for (RecordSetEntry* entry = entries; entry; entry = entry->next) {
        entry->bytesRead = 0;
        ++unfilled;
    }
    // Deleted records match nothing, so that type asks for no visits.
    const bool visiting = type != kDeletedType;
    const int64_t room = int64_t(elementSize) * count;
    RecordCursor cursor(bytes);
    RecordHead head;
    while ((unfilled > 0 || visiting) && cursor.Next(head)) {
        if (visiting && Matches(head, type, tag) && head.PayloadLength() <= room) {
            std::memcpy(buffer, cursor.Payload(head), size_t(head.PayloadLength()));
            OnRecord(static_cast<const uint8_t*>(buffer), head.position);
        }
        for (RecordSetEntry* entry = entries; entry; entry = entry->next) {
            if (entry->bytesRead != 0 || !Matches(head, entry->type, entry->tag) ||
                int64_t(entry->elementSize) * entry->count < head.PayloadLength())
                continue;
            std::memcpy(entry->buffer, cursor.Payload(head), size_t(head.PayloadLength()));
            entry->bytesRead = head.PayloadLength();
            --unfilled;
            break;
        }
    }
    return 0;
}

bool CRecordFile::WriteRecord(const std::string& path, uint8_t type, uint8_t tag, const void* payload, int elementSize,
                              int count, bool replace)
{
    int64_t bytes = int64_t(elementSize) * count;
    if (!PayloadIsWritable(bytes)) return false;
    CSafeStdioFile file;
    if (!OpenForUpdate(file, path)) return false;
    bool written = PutRecord(file, type, tag, payload, int(bytes), replace);
    Finalise(file);
    return written && file.Flush();
}

bool CRecordFile::WriteRecordSet(const std::string& path, RecordSetEntry* entries, bool replace)
{
    for (RecordSetEntry* entry = entries; entry; entry = entry->next)
        if (!PayloadIsWritable(int64_t(entry->elementSize) * entry->count)) return false;
    CSafeStdioFile file;
    if (!OpenForUpdate(file, path)) return false;
    bool written = true;
    for (RecordSetEntry* entry = entries; entry && written; entry = entry->next)
        written = PutRecord(file, entry->type, entry->tag, entry->buffer, entry->elementSize * entry->count, replace);
    Finalise(file);
    return written && file.Flush();
}

uint8_t CRecordFile::GetChannelDataSize(const std::string& dataPath, int code, int64_t& totalBytes)
{
    return CChannelPieces(0).Measure(dataPath, code, totalBytes);
}

CChannelPieces::CChannelPieces(int64_t holdLimit) : holdLimit_(holdLimit) {}
CChannelPieces::~CChannelPieces() = default;

namespace {

// The channel bytes one record stands for: a data record's payload, or what a fill record fills.
int64_t ChannelBytesOf(const RecordHead& head, const uint8_t* fillPayload, int code)
{
    if (IsDataOfCode(head, code)) return head.PayloadLength();
    return fillPayload && IsFillOfCode(head, fillPayload, code) ? FillByteCount(fillPayload) : 0;
}

int64_t MeasureHeld(const std::vector<uint8_t>& bytes, int code)
{
    int64_t total = 0;
    RecordCursor cursor(bytes);
    RecordHead head;
    while (cursor.Next(head))
        total += ChannelBytesOf(head, head.length == kFillRecordLength ? cursor.Payload(head) : nullptr, code);
    return total;
}

// Only the record heads and the fill payloads are read; data payloads are passed over.
bool MeasureByHeads(CSafeStdioFile& file, int64_t fileLength, int code, int64_t& total)
{
    HeadWindow window(file, fileLength);
    if (!window.ReadStart()) return false;
    RecordHead head;
    for (int64_t position = 4; window.HeadAt(position, head); position += head.length) {
        const uint8_t* fill = head.length == kFillRecordLength
                                  ? window.At(position + kHeadSize, kFillRecordLength - kHeadSize)
                                  : nullptr;
        total += ChannelBytesOf(head, fill, code);
    }
    return true;
}

}  // namespace

uint8_t CChannelPieces::Measure(const std::string& dataPath, int code, int64_t& totalBytes)
{
    pieces_.clear();
    totalBytes = 0;
    int64_t held = 0;
    for (const std::string& path : ExistingPieces(dataPath)) {
        auto file = std::make_unique<CSafeStdioFile>();
        if (!file->OpenWithRetry(path, kReadMode)) break;
        Piece piece{nullptr, file->GetLength(), {}};
        if (piece.length < 0) break;
        if (held + piece.length <= holdLimit_) {
            piece.held.resize(size_t(piece.length));
            if (file->ReadAt(0, piece.held.data(), piece.held.size()) != piece.held.size()) break;
            held += piece.length;
            totalBytes += MeasureHeld(piece.held, code);
        } else {
            if (!MeasureByHeads(*file, piece.length, code, totalBytes)) break;
            piece.file = std::move(file);
        }
        pieces_.push_back(std::move(piece));
    }
    if (pieces_.empty()) return 255;
    return totalBytes > 0 ? 1 : 0;
}

int CChannelPieces::ReadWindow(int code, void* output, int elementSize, int64_t skip, int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0 || skip < 0) return 0;
    ChannelWindow window{code, static_cast<uint8_t*>(output), elementSize, skip, count, fill};
    std::vector<uint8_t> bytes;
    for (const Piece& piece : pieces_) {
        if (window.Full()) break;
        const std::vector<uint8_t>* source = &piece.held;
        if (piece.file) {
            bytes.resize(size_t(piece.length));
            if (piece.file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) break;
            source = &bytes;
        }
        if (VerifyBytes(*source) != 0) break;
        window.TakeFrom(*source);
    }
    return int(window.stored);
}

int CRecordFile::ReadChannel(const std::string& dataPath, int code, void* output, int elementSize, int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(output);
    bool singleRecord = !IsMultiBlockCode(code);
    int64_t index = 0;
    int result = 0;
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        if (!LoadFile(piece, bytes) || VerifyBytes(bytes) != 0) return 0;
        RecordCursor cursor(bytes);
        RecordHead head;
        while (index < count && cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            if (IsDataOfCode(head, code)) {
                int64_t elements = head.PayloadLength() / elementSize;
                if (index + elements > count) {
                    result = 0;
                    continue;
                }
                std::memcpy(out + index * elementSize, payload, size_t(elements * elementSize));
                index += elements;
                result = 1;
                if (singleRecord) break;
            } else if (IsFillOfCode(head, payload, code)) {
                int64_t elements = std::min<int64_t>(FillByteCount(payload) / elementSize, count - index);
                std::memset(out + index * elementSize, fill, size_t(elements * elementSize));
                index += elements;
                result = 0;
            }
        }
        if (index >= count) break;
    }
    return result;
}

int CRecordFile::ReadChannelWindow(const std::string& dataPath, int code, void* output, int elementSize, int64_t skip,
                                   int count, uint8_t fill)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0 || skip < 0) return 0;
    ChannelWindow window{code, static_cast<uint8_t*>(output), elementSize, skip, count, fill};
    std::vector<uint8_t> bytes;
    for (const std::string& piece : ExistingPieces(dataPath)) {
        if (window.Full() || !LoadFile(piece, bytes) || VerifyBytes(bytes) != 0) break;
        window.TakeFrom(bytes);
    }
    return int(window.stored);
}

int CRecordFile::ReadChannelAll(const std::string& dataPath, int code, std::vector<uint8_t>& data)
{
    data.clear();
    int64_t upperBound = 0;
    std::vector<std::string> pieces = ExistingPieces(dataPath, &upperBound);
    data.reserve(size_t(upperBound));
    std::vector<uint8_t> bytes;
    bool allVerified = true;
    for (const std::string& piece : pieces) {
        if (!LoadFile(piece, bytes) || VerifyBytes(bytes) != 0) {
            allVerified = false;
            break;
        }
        RecordCursor cursor(bytes);
        RecordHead head;
        while (cursor.Next(head)) {
            const uint8_t* payload = cursor.Payload(head);
            if (IsDataOfCode(head, code)) data.insert(data.end(), payload, payload + head.PayloadLength());
            else if (IsFillOfCode(head, payload, code)) data.resize(data.size() + size_t(FillByteCount(payload)), 0);
        }
    }
    return allVerified && !data.empty() ? 1 : 0;
}

bool CRecordFile::WritePieces(const std::string& dataPath, int code, const void* samples, int elementSize, int count,
                              int leadingFill)
{
    if (!ElementSizeIsUsable(elementSize) || count < 0) return false;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    const int64_t perRecord = kMaxDataPayload / elementSize;
    const int quota = IsMultiBlockCode(code) ? kRecordsPerMultiPiece : 1;
    int piece = 0;
    bool numbered = PieceNumberOf(dataPath, piece);

    CSafeStdioFile file;
    if (!WriteFileHeader(file, dataPath)) return false;
    bool written = true;
    int64_t index = 0;
    if (leadingFill > 0) {
        written = AppendFillRecord(file, code, int64_t(leadingFill) * elementSize);
        index = leadingFill;
    }
    int records = 0;
    while (written && index < count) {
        if (records == quota) {
            Finalise(file);
            file.Close();
            if (!numbered || ++piece > kLastPiece) return false;
            if (!WriteFileHeader(file, WithPiece(dataPath, piece))) return false;
            records = 0;
        }
        int64_t n = std::min(perRecord, count - index);
        written = AppendDataRecord(file, code, in + index * elementSize, int(n * elementSize));
        index += n;
        ++records;
    }
    Finalise(file);
    return written && file.Flush();
}

int CRecordFile::AppendChannel(const std::string& folder, char fileLetter, char kindLetter, int channel, int fileNumber,
                               int code, const void* samples, int elementSize, int count)
{
    if (!ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    if (fileNumber == 0) fileNumber = 1;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    int lastPiece = FindLastPiece(fileLetter, kindLetter, folder, fileNumber, channel);
    if (lastPiece == 0) {
        std::string first = PieceName(folder, fileLetter, fileNumber, 1, channel, kindLetter);
        return WritePieces(first, code, samples, elementSize, count, 0) ? count : 0;
    }

    const int64_t perRecord = kMaxDataPayload / elementSize;
    const int quota = IsMultiBlockCode(code) ? kRecordsPerMultiPiece : 1;
    int64_t written = 0;
    CSafeStdioFile file;
    if (file.OpenWithRetry(PieceName(folder, fileLetter, fileNumber, lastPiece, channel, kindLetter), kUpdateMode)) {
        int64_t fileLength = file.GetLength();
        RecordHead last;
        bool found = false;
        int records = 0;
        RecordHead head;
        for (int64_t position = 4; ReadHeadAt(file, position, fileLength, head); position += head.length) {
            if (!IsDataOfCode(head, code)) continue;
            last = head;
            found = true;
            ++records;
            if (quota == 1) break;
        }
        bool ok = true;
        // The last record grows only when nothing follows it in the piece.
        if (found && last.position + last.length == fileLength) {
            int64_t room = (kMaxDataPayload - last.PayloadLength()) / elementSize;
            int64_t n = std::min<int64_t>(room, count);
            if (n > 0) {
                ok = file.Seek(fileLength, SEEK_SET) == fileLength && file.Write(in, size_t(n * elementSize)) &&
                     file.Seek(last.position, SEEK_SET) == last.position &&
                     WriteHead(file, last.type, last.tag, last.PayloadLength() + int(n * elementSize));
                if (ok) written = n;
            }
        }
        while (ok && records < quota && written < count) {
            int64_t n = std::min(perRecord, count - written);
            ok = AppendDataRecord(file, code, in + written * elementSize, int(n * elementSize));
            if (ok) written += n;
            ++records;
        }
        Finalise(file);
        ok = file.Flush() && ok;
        file.Close();
        if (!ok) return int(written);
    }
    if (written < count) {
        if (lastPiece >= kLastPiece) return int(written);
        std::string next = PieceName(folder, fileLetter, fileNumber, lastPiece + 1, channel, kindLetter);
        if (WritePieces(next, code, in + written * elementSize, elementSize, int(count - written), 0)) written = count;
    }
    return int(written);
}

int CRecordFile::WriteChannelWindow(const std::string& folder, char fileLetter, char kindLetter, int channel,
                                    int fileNumber, int code, int64_t startIndex, const void* samples, int elementSize,
                                    int count)
{
    if (startIndex < 0 || !ElementSizeIsUsable(elementSize) || count <= 0) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(samples);
    int64_t done = 0;
    for (int piece = 1; piece <= kLastPiece && done < count; ++piece) {
        std::string path = PieceName(folder, fileLetter, fileNumber, piece, channel, kindLetter);
        if (!FileExists(path)) break;
        CSafeStdioFile file;
        if (!file.OpenWithRetry(path, kUpdateMode)) return int(done);
        int64_t fileLength = file.GetLength();
        bool changed = false;
        RecordHead head;
        for (int64_t position = 4; done < count && ReadHeadAt(file, position, fileLength, head); position += head.length) {
            bool isData = IsDataOfCode(head, code);
            int64_t elements = 0;
            if (isData) {
                elements = head.PayloadLength() / elementSize;
            } else if (head.type == kDataType && head.tag == kFillTag && head.length == kFillRecordLength) {
                uint8_t payload[kFillRecordLength - kHeadSize];
                if (file.Read(payload, sizeof payload) != sizeof payload || payload[0] != uint8_t(code)) continue;
                elements = FillByteCount(payload) / elementSize;
            } else {
                continue;
            }
            if (startIndex >= elements) {
                startIndex -= elements;
                continue;
            }
            int64_t n = std::min(elements - startIndex, count - done);
            if (isData) {
                int64_t at = position + kHeadSize + startIndex * elementSize;
                if (file.Seek(at, SEEK_SET) != at || !file.Write(in + done * elementSize, size_t(n * elementSize))) {
                    Finalise(file);
                    return int(done);
                }
                changed = true;
            }
            done += n;
            startIndex = 0;
        }
        if (changed) {
            Finalise(file);
            if (!file.Flush()) return int(done);
        }
    }
    // What lies beyond the stored samples is appended, but only when it follows on from them.
    if (done < count && startIndex == 0)
        done += AppendChannel(folder, fileLetter, kindLetter, channel, fileNumber, code, in + done * elementSize,
                              elementSize, int(count - done));
    return int(done);
}

void CRecordFile::ScanHeaderNumbers(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size)
{
    if (size > 0) std::memset(flags, 0, size_t(size));
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%c???????.??H", fileLetter);
    const int limit = fileNumber;
    int best = 0;
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) {
        int number = ParseFileNumber(path);
        if (number < 0 || (limit > 0 && number >= limit) || number < best) continue;
        if (number > best) {
            best = number;
            if (size > 0) std::memset(flags, 0, size_t(size));
        }
        int channel = 0;
        if (TwoDigits(path, path.size() - 3, channel) && channel >= 1 && channel <= size) flags[channel - 1] = 1;
    }
    fileNumber = best;
}

void CRecordFile::ScanChannels(char fileLetter, const std::string& folder, int& fileNumber, uint8_t* flags, int size)
{
    fileNumber = 0;
    ScanHeaderNumbers(fileLetter, folder, fileNumber, flags, size);
}

int CRecordFile::FindLastPiece(char fileLetter, char kindLetter, const std::string& folder, int fileNumber, int channel)
{
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%c%04d???.%02d%c", fileLetter, fileNumber, channel, kindLetter);
    int last = 0;
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) {
        int piece = 0;
        if (PieceNumberOf(path, piece)) last = std::max(last, piece);
    }
    return last;
}

void CRecordFile::DeleteDataPieces(char fileLetter, const std::string& folder, int fileNumber)
{
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%c%04d???.??D", fileLetter, fileNumber);
    for (const std::string& path : FindFiles(InFolder(folder, pattern))) RemoveFile(path, false);
}
