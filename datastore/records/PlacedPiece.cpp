/*
 * Reads a data piece so that its sample bytes land straight in the caller's buffer. Open works out
 * from the file length alone how many records the piece must hold and how many sample bytes they
 * carry. PlaceSamples needs those counts, so it must follow Open; it makes one scattered read that
 * sends the heads to headBytes_ and the payloads to the caller, then checks the heads and the byte
 * sum.
 */
#include "datastore/records/PlacedPiece.h"

#include "datastore/records/LittleEndian.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SampleCode.h"

namespace records {

namespace {

constexpr int64_t kHeaderBytes = CRecordFile::kFreshFileLength;  // the byte sum and the header record
constexpr int kHeaderRecordLength = CRecordFile::kFreshFileLength - 4;

}  // namespace

bool CPlacedPiece::Open(const std::string& path, int code, int elementSize)
{
    code_ = code;
    sampleBytes_ = 0;
    if (!file_.OpenWithRetry(path, kReadMode)) return false;
    size_ = file_.GetLength();
    // The largest whole number of elements a record holds, for example 63,999 bytes for 3-byte
    // elements.
    recordPayload_ = CRecordFile::kMaxDataPayload / elementSize * elementSize;
    const int64_t room = size_ - kHeaderBytes;
    const int64_t recordBytes = kHeadSize + recordPayload_;
    // Rounded up so that a shorter last record still counts: with 2-byte elements, a file of 35
    // bytes plus two heads plus 64,100 bytes gives 2 records, a last payload of 100 bytes and
    // 64,100 sample bytes.
    const int64_t records = (room + recordBytes - 1) / recordBytes;
    const int64_t most = SampleCode(code).IsMultiBlock() ? kRecordsPerMultiPiece : 1;
    // A layout that needs more records than the code allows leaves sampleBytes_ at 0, which marks
    // the piece as not placed, yet Open still reports success.
    if (room <= 0 || records > most) return true;
    const int64_t lastPayload = room - (records - 1) * recordBytes - kHeadSize;
    if (lastPayload <= 0 || lastPayload % elementSize != 0) return true;
    sampleBytes_ = room - records * kHeadSize;
    heads_.resize(size_t(records));
    return true;
}

bool CPlacedPiece::PlaceSamples(uint8_t* samples)
{
    if (sampleBytes_ <= 0) return false;
    const size_t records = heads_.size();
    headBytes_.resize(size_t(kHeaderBytes) + kHeadSize * records);
    payloads_.resize(records);
    std::vector<ScatterPart> parts;
    parts.reserve(2 * records);
    int64_t position = kHeaderBytes, placed = 0;
    for (size_t k = 0; k < records; ++k) {
        const int64_t payload = k + 1 < records ? recordPayload_ : sampleBytes_ - placed;
        uint8_t* head = headBytes_.data() + kHeaderBytes + kHeadSize * int64_t(k);
        // The first head follows the header record in one part.
        if (k == 0) parts.push_back({headBytes_.data(), size_t(kHeaderBytes + kHeadSize)});
        else parts.push_back({head, size_t(kHeadSize)});
        parts.push_back({samples + placed, size_t(payload)});
        heads_[k] = RecordHead{position, CRecordFile::kDataType, uint8_t(code_), int(kHeadSize + payload)};
        payloads_[k] = samples + placed;
        position += kHeadSize + payload;
        placed += payload;
    }
    if (!file_.ReadScattered(0, parts) || !HeadsAsForeseen()) return false;
    // Byte sums add up over parts, so the heads plus the samples give the sum of every byte after
    // the first 4, and the file stores that sum at its start.
    const uint32_t sum = ByteSum(headBytes_.data() + 4, headBytes_.size() - 4) + ByteSum(samples, size_t(sampleBytes_));
    return le::U32(headBytes_.data()) == sum;
}

bool CPlacedPiece::HeadsAsForeseen() const
{
    const uint8_t* header = headBytes_.data();
    if (header[4] != CRecordFile::kHeaderType || header[5] != 0 || le::U16(header + 6) != kHeaderRecordLength ||
        int64_t(le::U32(header + 8)) != size_)
        return false;
    for (size_t k = 0; k < heads_.size(); ++k) {
        const uint8_t* head = header + kHeaderBytes + kHeadSize * int64_t(k);
        if (head[0] != heads_[k].type || head[1] != heads_[k].tag || le::U16(head + 2) != heads_[k].length) return false;
    }
    return true;
}

}  // namespace records
