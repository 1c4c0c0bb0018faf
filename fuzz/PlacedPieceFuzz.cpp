// A float channel's piece laid out as the writers lay one out, then changed by the input, is
// read straight into place where it still passes for that layout and whole where it does not;
// both must give what the same piece gives when it is not laid out so (a deleted record put in
// after its header record): the same result, values and range, to the bit.
// Input: a shape byte giving the records (low four bits + 1), the samples in the last record
// (u16), the number of edits (a byte, up to 64), then each edit's u32 position (from offset 12
// on) and byte; with bit 7 of the shape set the first edit cuts the piece there instead.
#include <bit>
#include <cstring>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/ChannelSampleReader.h"
#include "datastore/records/RecordLayout.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

constexpr int kCode = 113;
constexpr size_t kHeaderBytes = 35;
constexpr int64_t kFullRecord = 16000;

void PutU16(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, value);
    PutU16(bytes, at + 2, value >> 16);
}

std::vector<uint8_t> LaidOutPiece(int records, int64_t lastSamples)
{
    std::vector<uint8_t> bytes(kHeaderBytes, 0);
    bytes[4] = 0x81;
    PutU16(bytes, 6, uint32_t(kHeaderBytes - 4));
    std::memcpy(bytes.data() + 12, "QUIBEL FOR WINDOWS V1.0", 23);
    int64_t sample = 0;
    for (int r = 0; r < records; ++r) {
        const int64_t count = r + 1 < records ? kFullRecord : lastSamples;
        const size_t at = bytes.size();
        bytes.resize(at + 4 + size_t(count) * 4);
        bytes[at] = 0x22;
        bytes[at + 1] = kCode;
        PutU16(bytes, at + 2, uint32_t(4 + count * 4));
        for (int64_t i = 0; i < count; ++i, ++sample)
            PutU32(bytes, at + 4 + size_t(i) * 4, std::bit_cast<uint32_t>(float(sample % 977) * 0.5f - 7.0f));
    }
    PutU32(bytes, 8, uint32_t(bytes.size()));
    PutU32(bytes, 0, records::ByteSum(bytes.data() + 4, bytes.size() - 4));
    return bytes;
}

// The same records with a deleted one after the header record; its sum and length differ from
// the true ones exactly as the piece's do.
std::vector<uint8_t> NotLaidOut(const std::vector<uint8_t>& piece)
{
    std::vector<uint8_t> bytes(piece.begin(), piece.begin() + std::ptrdiff_t(std::min(piece.size(), kHeaderBytes)));
    if (bytes.size() < kHeaderBytes) return bytes;
    bytes.insert(bytes.end(), {0xFF, 0, 8, 0, 1, 2, 3, 4});
    bytes.insert(bytes.end(), piece.begin() + kHeaderBytes, piece.end());
    const uint32_t trueSum = records::ByteSum(piece.data() + 4, piece.size() - 4);
    PutU32(bytes, 8, uint32_t(uint32_t(piece[8] | piece[9] << 8 | piece[10] << 16) | uint32_t(piece[11]) << 24) + 8);
    const uint32_t stored = uint32_t(piece[0] | piece[1] << 8 | piece[2] << 16) | uint32_t(piece[3]) << 24;
    PutU32(bytes, 0, stored - trueSum + records::ByteSum(bytes.data() + 4, bytes.size() - 4));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t shape = in.Byte();
    const int records = (shape & 15) + 1;
    const int64_t lastSamples = in.U16() % kFullRecord + 1;
    std::vector<uint8_t> piece = LaidOutPiece(records, lastSamples);
    const int edits = in.Byte() % 65;
    for (int edit = 0; edit < edits; ++edit) {
        const size_t at = 12 + in.U32() % (piece.size() - 12);
        const uint8_t value = in.Byte();
        if (edit == 0 && (shape & 0x80)) {
            piece.resize(at);
            break;
        }
        piece[at] = value;
    }
    const FuzzFolder& folder = FuzzFolder::Fresh();
    const std::string laid = folder.Write("a/A0001001.01D", piece);
    const std::string other = folder.Write("b/A0001001.01D", NotLaidOut(piece));
    ChannelConfig config;
    const RawSampleConverter convert(config, 1.0f, 0.0f);
    ChannelSamples fromLaid, fromOther;
    const bool readLaid = ReadChannelSamples(laid, kCode, convert, 0, 1 << 24, fromLaid);
    const bool readOther = ReadChannelSamples(other, kCode, convert, 0, 1 << 24, fromOther);
    if (readLaid != readOther || fromLaid.values.size() != fromOther.values.size() ||
        (!fromLaid.values.empty() &&
         std::memcmp(fromLaid.values.data(), fromOther.values.data(), fromLaid.values.size() * 4) != 0) ||
        std::bit_cast<uint32_t>(fromLaid.minimum) != std::bit_cast<uint32_t>(fromOther.minimum) ||
        std::bit_cast<uint32_t>(fromLaid.maximum) != std::bit_cast<uint32_t>(fromOther.maximum))
        __builtin_trap();
    return 0;
}
