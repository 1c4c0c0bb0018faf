#pragma once
// The pieces of the record-file layout shared by the container, the channel readers and the
// folder scans: record heads, walking a file's records, its byte sum and check, and the
// records a channel is written as.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"

namespace records {

constexpr unsigned kReadMode = modeRead | shareDenyNone | typeBinary;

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
inline bool HeadIsSound(int64_t position, int length, int64_t fileLength)
{
    return length > kHeadSize && position + length <= fileLength;
}

// A file of `size` bytes whose first 12 bytes are `start`, cut short by a copy or a download
// that stopped: its header record is there and it records more bytes than it has. The bytes
// before the cut are still what the writer wrote.
bool IsCutShort(const uint8_t* start, int64_t size);
inline bool IsCutShort(const std::vector<uint8_t>& bytes) { return IsCutShort(bytes.data(), int64_t(bytes.size())); }

// How a scan meets a record that runs past the end of its file.
enum class PastEnd {
    endsScan,
    // In a file cut short, a data record the cut runs through stands for the payload bytes
    // before the cut: the samples of a channel written up to the cut are still there.
    givesDataBeforeCut,
};

// The record whose 4-byte head `raw` stands at `position`; false when the scan ends there.
inline bool HeadFor(int64_t position, const uint8_t* raw, int64_t fileLength, bool takeDataBeforeCut, RecordHead& head)
{
    const int length = le::U16(raw + 2);
    if (HeadIsSound(position, length, fileLength)) {
        head = {position, raw[0], raw[1], length};
        return true;
    }
    const int64_t there = fileLength - position;
    if (!takeDataBeforeCut || length <= kHeadSize || there <= kHeadSize || raw[0] != CRecordFile::kDataType ||
        raw[1] == CRecordFile::kFillTag)
        return false;
    head = {position, raw[0], raw[1], int(there)};
    return true;
}

// Walks the records of a file held in memory, from offset 4.
class RecordCursor {
public:
    explicit RecordCursor(const std::vector<uint8_t>& bytes, PastEnd pastEnd = PastEnd::endsScan)
        : bytes_(bytes), takeDataBeforeCut_(pastEnd == PastEnd::givesDataBeforeCut && IsCutShort(bytes))
    {
    }

    bool Next(RecordHead& head)
    {
        if (position_ + kHeadSize > int64_t(bytes_.size())) return false;
        if (!HeadFor(position_, bytes_.data() + position_, int64_t(bytes_.size()), takeDataBeforeCut_, head))
            return false;
        position_ += head.length;
        return true;
    }
    const uint8_t* Payload(const RecordHead& head) const { return bytes_.data() + head.position + kHeadSize; }

private:
    const std::vector<uint8_t>& bytes_;
    bool takeDataBeforeCut_;
    int64_t position_ = 4;
};

// The head of the record at `position` of an open file; false when the scan ends there.
bool ReadHeadAt(CSafeStdioFile& file, int64_t position, int64_t fileLength, RecordHead& head);

// The header record holds at least its head and the file length (offsets 4 to 11). A file
// whose first record is shorter is damaged: writers leave it alone, as a record placed after
// it would overlap the length.
constexpr int kHeaderRecordMinLength = 8;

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
    bool HeadAt(int64_t position, RecordHead& head, PastEnd pastEnd = PastEnd::endsScan)
    {
        const uint8_t* raw = At(position, kHeadSize);
        if (!raw) return false;
        if (HeadFor(position, raw, fileLength_, false, head)) return true;
        if (pastEnd != PastEnd::givesDataBeforeCut) return false;
        uint8_t cutHead[kHeadSize];
        std::copy_n(raw, kHeadSize, cutHead);
        const uint8_t* start = At(0, 12);
        return start && HeadFor(position, cutHead, fileLength_, IsCutShort(start, fileLength_), head);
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

bool LoadFile(const std::string& path, std::vector<uint8_t>& bytes);

// The sum of the bytes, each taken unsigned, wrapping at 32 bits.
uint32_t ByteSum(const uint8_t* bytes, size_t count);

// 0 when sound; 2 for a wrong sum, 3 for a missing header record, 1 for a wrong length.
int VerifyBytes(const std::vector<uint8_t>& bytes);

// Whether a channel reader takes the records of a piece: it passes its check, or it was cut
// short, and then the channel ends at the cut.
inline bool ChannelRecordsReadable(const std::vector<uint8_t>& bytes)
{
    return VerifyBytes(bytes) == 0 || IsCutShort(bytes);
}

// Deleted records match no reader.
inline bool Matches(const RecordHead& head, uint8_t type, uint8_t tag)
{
    return head.type == type && head.tag == tag && type != CRecordFile::kDeletedType;
}

inline bool IsFillOfCode(const RecordHead& head, const uint8_t* payload, int code)
{
    return head.type == CRecordFile::kDataType && head.tag == CRecordFile::kFillTag &&
           head.length == kFillRecordLength && payload[0] == uint8_t(code);
}

inline bool IsDataOfCode(const RecordHead& head, int code)
{
    return head.type == CRecordFile::kDataType && head.tag == uint8_t(code) && head.tag != CRecordFile::kFillTag;
}

inline int64_t FillByteCount(const uint8_t* payload) { return int64_t(le::U32(payload + 2)); }

// Every payload of the list has at least one byte and fits a record's length field.
inline bool PayloadsAreWritable(const RecordSetEntry* entries)
{
    for (const RecordSetEntry* entry = entries; entry; entry = entry->next) {
        const int64_t bytes = int64_t(entry->elementSize) * entry->count;
        if (bytes <= 0 || bytes > CRecordFile::kMaxRecordPayload) return false;
    }
    return true;
}

inline bool ElementSizeIsUsable(int elementSize) { return elementSize > 0 && elementSize <= CRecordFile::kMaxDataPayload; }

}  // namespace records
