/*
 * Builds a record file in memory and writes it out whole. An image starts either as a fresh header
 * or as a loaded file that passed its check. Put and AppendFill then add or overwrite records in
 * the byte vector. Finalise stamps the length at offset 8 and the byte sum at offset 0, and Commit
 * runs it before handing the bytes to a replacing file write.
 */
#include "datastore/records/RecordFileImage.h"

#include <cerrno>
#include <cstring>

#include "datastore/records/FileUtil.h"
#include "datastore/records/RecordLayout.h"

using namespace records;

namespace {

constexpr char kIdentification[] = "QUIBEL FOR WINDOWS V1.0";
constexpr int kIdentificationLength = int(sizeof kIdentification) - 1;
// The sum, the header record's head and its length field take offsets 0 to 11, so a fresh file is
// exactly that plus the identification text.
static_assert(12 + kIdentificationLength == CRecordFile::kFreshFileLength);

}  // namespace

CRecordFileImage::CRecordFileImage() : bytes_(CRecordFile::kFreshFileLength, 0)
{
    bytes_[4] = CRecordFile::kHeaderType;
    // The header record's length field, at offset 6, covers its 4-byte head, the 4-byte file
    // length and the text.
    le::PutU16(bytes_.data() + 6, uint16_t(8 + kIdentificationLength));
    std::memcpy(bytes_.data() + 12, kIdentification, kIdentificationLength);
    Finalise();
}

bool CRecordFileImage::Load(const std::string& path)
{
    // A missing file loads as a fresh image and counts as success.
    if (!FileExists(path)) {
        *this = CRecordFileImage();
        return true;
    }
    if (!LoadFile(path, bytes_)) {
        // A read failure that leaves errno at zero still reports EIO.
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    RecordCursor cursor(bytes_);
    RecordHead head;
    // The first record the cursor finds is the header record at offset 4, which must be long
    // enough to hold the file length.
    if (VerifyBytes(bytes_) != 0 || !cursor.Next(head) || head.length < kHeaderRecordMinLength) {
        error_ = EBADMSG;
        return false;
    }
    return true;
}

void CRecordFileImage::WriteAt(int64_t position, uint8_t type, uint8_t tag, const void* payload, int payloadLength)
{
    const size_t end = size_t(position) + kHeadSize + size_t(payloadLength);
    // The vector only grows, so a record written over existing bytes leaves whatever lies beyond
    // its end.
    if (bytes_.size() < end) bytes_.resize(end);
    uint8_t* at = bytes_.data() + position;
    at[0] = type;
    at[1] = tag;
    le::PutU16(at + 2, uint16_t(payloadLength + kHeadSize));
    std::memcpy(at + kHeadSize, payload, size_t(payloadLength));
}

void CRecordFileImage::Put(uint8_t type, uint8_t tag, const void* payload, int payloadLength, bool replace)
{
    int64_t at = int64_t(bytes_.size());
    if (replace) {
        RecordCursor cursor(bytes_);
        RecordHead head;
        // Scanning starts at the header record. `at` tracks the end of the last sound record,
        // which is where the new record goes when no match of the same length turns up.
        at = 4;
        while (cursor.Next(head)) {
            if (Matches(head, type, tag)) {
                if (head.PayloadLength() == payloadLength) {
                    at = head.position;
                    break;
                }
                // Only the type byte changes, so the old record keeps its place and length while
                // no reader matches it any more.
                bytes_[size_t(head.position)] = CRecordFile::kDeletedType;
            }
            at = head.position + head.length;
        }
    }
    WriteAt(at, type, tag, payload, payloadLength);
}

void CRecordFileImage::AppendFill(int code, int64_t byteCount)
{
    // The fill payload is the code, a zero byte, then the 32-bit byte count: 6 bytes, making a
    // 10-byte record.
    uint8_t payload[kFillRecordLength - kHeadSize] = {uint8_t(code), 0};
    le::PutU32(payload + 2, uint32_t(byteCount));
    Put(CRecordFile::kDataType, CRecordFile::kFillTag, payload, sizeof payload, false);
}

void CRecordFileImage::Finalise()
{
    // The length goes in before the sum, since the sum covers offset 8.
    if (bytes_.size() >= 12 && bytes_[4] == CRecordFile::kHeaderType)
        le::PutU32(bytes_.data() + 8, uint32_t(bytes_.size()));
    if (bytes_.size() >= 4)
        le::PutU32(bytes_.data(), bytes_.size() > 4 ? ByteSum(bytes_.data() + 4, bytes_.size() - 4) : 0);
}

bool CRecordFileImage::Commit(const std::string& path, ReplacingFileOptions options)
{
    Finalise();
    CReplacingFile file(path, std::move(options));
    // The replacing file is committed only when every byte was written.
    const bool ok = file.Write(bytes_.data(), bytes_.size()) && file.Commit();
    error_ = file.Error();
    return ok;
}
