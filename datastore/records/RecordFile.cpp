/*
 * Carries out the CRecordFile operations on a single record file: the byte sum at its start,
 * creating the file with a header, finding records, and reading or writing them by type and tag.
 * The readers that take a path load the whole file and walk it with RecordCursor, while FindRecord
 * reads heads one at a time from an open file. Writers load the file into a CRecordFileImage,
 * change it there and commit the copy.
 */
#include "datastore/records/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordFileImage.h"
#include "datastore/records/RecordLayout.h"
#include "datastore/records/SampleCode.h"

using namespace records;

namespace {

constexpr unsigned kCreateMode = modeCreate | modeReadWrite | shareDenyNone | typeBinary;

}  // namespace

bool CRecordFile::IsMultiBlockCode(int code) { return SampleCode(code).IsMultiBlock(); }

uint32_t CRecordFile::ComputeSum(CSafeStdioFile& file, int64_t& length)
{
    length = file.GetLength();
    // A failed seek or read, or a file of 4 bytes or fewer, gives 0, which is the same value as a
    // file whose bytes sum to 0 modulo 2^32.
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

bool CRecordFile::Finalise(CSafeStdioFile& file)
{
    const int64_t position = file.GetPosition();
    int64_t length = file.GetLength();
    uint8_t type = 0;
    bool ok = position >= 0 && length >= 0;
    // The length goes in only when offset 4 holds a header record, and it must go in before the
    // sum is taken, because the sum covers bytes 8 to 11.
    if (ok && length >= 12 && file.Seek(4, SEEK_SET) == 4 && file.Read(&type, 1) == 1 && type == kHeaderType) {
        uint8_t raw[4];
        le::PutU32(raw, uint32_t(length));
        ok = file.Seek(8, SEEK_SET) == 8 && file.Write(raw, 4);
    }
    const uint32_t sum = ComputeSum(file, length);
    uint8_t raw[4];
    le::PutU32(raw, sum);
    // The sum is written even when storing the length failed; ok carries that failure into the
    // result.
    ok = file.Seek(0, SEEK_SET) == 0 && file.Write(raw, 4) && ok;
    return file.Seek(position, SEEK_SET) == position && file.Flush() && ok;
}

int CRecordFile::Verify(CSafeStdioFile& file)
{
    std::vector<uint8_t> bytes;
    // 2 means the file could not be read; any other result comes from VerifyBytes.
    return file.ReadAll(bytes) ? VerifyBytes(bytes) : 2;
}

bool CRecordFile::WriteFileHeader(CSafeStdioFile& file, const std::string& path)
{
    const CRecordFileImage fresh;
    return file.OpenWithRetry(path, kCreateMode) && file.Write(fresh.Bytes().data(), fresh.Bytes().size()) &&
           file.Flush();
}

int CRecordFile::FindRecord(CSafeStdioFile& file, uint8_t type, uint8_t tag)
{
    int64_t fileLength = file.GetLength();
    // The scan starts at the current position, so the caller must leave the file at the start of a
    // record. On a match the file is left at that record's head and its payload length is
    // returned; 0 means nothing matched.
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
        // Only a payload of exactly elementSize * count bytes qualifies. A keyLength of 0 or less
        // takes the first such record; otherwise the record's first keyLength bytes must equal the
        // key.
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
        // A record larger than the buffer is skipped rather than cut, so a later record of the
        // same type and tag may be the one returned.
        if (!Matches(head, type, tag) || head.PayloadLength() > room) continue;
        std::memcpy(buffer, cursor.Payload(head), size_t(head.PayloadLength()));
        return head.PayloadLength();
    }
    return 0;
}

void CRecordFile::ForEachRecord(const std::string& path, uint8_t type, uint8_t tag, void* buffer, int elementSize,
                                int count, const std::function<void(void* buffer, int payloadLength)>& callback)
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
    // With no visits asked for, the scan ends as soon as every entry has been filled.
    return ReadRecordSetAndEach(path, entries, kDeletedType, 0, nullptr, 0, 0);
}

int CRecordFile::ReadRecordSetAndEach(const std::string& path, RecordSetEntry* entries, uint8_t type, uint8_t tag,
                                      void* buffer, int elementSize, int count)
{
    std::vector<uint8_t> bytes;
    // -1 covers a file that cannot be loaded, is under 5 bytes or fails verification. Otherwise
    // the result is 0 even when entries stay unfilled, so callers must check bytesRead.
    if (!LoadFile(path, bytes) || bytes.size() < 5 || VerifyBytes(bytes) != 0) return -1;
    int unfilled = 0;
    // Clearing bytesRead first matters, because further down a nonzero value is what marks an
    // entry as already filled.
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
        // A record fills at most one entry: the first unfilled one of its type and tag that has
        // room enough. Two entries of the same type and tag therefore take two successive records.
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
    RecordSetEntry entry{type, tag, const_cast<void*>(payload), elementSize, count};
    return WriteRecordSet(path, &entry, replace);
}

bool CRecordFile::WriteRecordSet(const std::string& path, RecordSetEntry* entries, bool replace)
{
    if (!PayloadsAreWritable(entries)) {
        errno = EINVAL;
        return false;
    }
    CRecordFileImage image;
    if (!image.Load(path)) {
        errno = image.Error();
        return false;
    }
    // Entries are applied in list order to the copy in memory, and nothing reaches the file before
    // Commit.
    for (RecordSetEntry* entry = entries; entry; entry = entry->next)
        image.Put(entry->type, entry->tag, entry->buffer, entry->elementSize * entry->count, replace);
    if (image.Commit(path)) return true;
    errno = image.Error();
    return false;
}
