#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cstring>

#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/records/SampleCode.h"

using namespace records;

namespace {

constexpr unsigned kCreateMode = modeCreate | modeReadWrite | shareDenyNone | typeBinary;

constexpr char kIdentification[] = "QUIBEL FOR WINDOWS V1.0";
constexpr int kIdentificationLength = int(sizeof kIdentification) - 1;
static_assert(12 + kIdentificationLength == CRecordFile::kFreshFileLength);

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

bool CRecordFile::IsMultiBlockCode(int code) { return SampleCode(code).IsMultiBlock(); }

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
                                int count, void (*callback)(void* buffer, int payloadLength))
{
    std::vector<uint8_t> bytes;
    if (!LoadFile(path, bytes) || VerifyBytes(bytes) != 0) return;
    int64_t room = int64_t(elementSize) * count;
    RecordCursor cursor(bytes);
    RecordHead head;
    while (cursor.Next(head)) {
        if (!Matches(head, type, tag) || head.PayloadLength() > room) continue;
        std::memcpy(buffer, cursor.Payload(head), size_t(head.PayloadLength()));
        if (callback) callback(buffer, head.PayloadLength());
        else OnRecord(static_cast<const uint8_t*>(buffer), head.PayloadLength(), head.position);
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
            OnRecord(static_cast<const uint8_t*>(buffer), head.PayloadLength(), head.position);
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
    if (!OpenForUpdate(file, path) || !HeaderRecordIsSound(file)) return false;
    bool written = PutRecord(file, type, tag, payload, int(bytes), replace);
    Finalise(file);
    return written && file.Flush();
}

bool CRecordFile::WriteRecordSet(const std::string& path, RecordSetEntry* entries, bool replace)
{
    for (RecordSetEntry* entry = entries; entry; entry = entry->next)
        if (!PayloadIsWritable(int64_t(entry->elementSize) * entry->count)) return false;
    CSafeStdioFile file;
    if (!OpenForUpdate(file, path) || !HeaderRecordIsSound(file)) return false;
    bool written = true;
    for (RecordSetEntry* entry = entries; entry && written; entry = entry->next)
        written = PutRecord(file, entry->type, entry->tag, entry->buffer, entry->elementSize * entry->count, replace);
    Finalise(file);
    return written && file.Flush();
}
