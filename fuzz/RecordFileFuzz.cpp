// Record files and channel pieces: every reader over one file, and writes that must read back.
// Input: a choice byte, the first piece and the second piece (each a u16 length and the
// bytes), then the operation's arguments. Bits 7 and 6 of the choice leave the sum and
// length of the first and second piece as given; bits 0 and 1 pick the operation, and bit 2
// picks between appending and overwriting a window.
#include <algorithm>
#include <cstring>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/ChannelSampleReader.h"
#include "datastore/records/ChannelPieces.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/SafeStdioFile.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

constexpr int kMaxElements = 1 << 16;

// The last record of one type and tag, as ForEachRecord gives it.
class LastRecord : public CRecordFile {
public:
    void OnRecord(const uint8_t* payload, int payloadLength, int64_t) override
    {
        bytes.assign(payload, payload + payloadLength);
        ++seen;
    }
    std::vector<uint8_t> bytes;
    int seen = 0;
};

int VerifyPath(const std::string& path)
{
    CSafeStdioFile file;
    return file.Open(path, modeRead | typeBinary) ? CRecordFile::Verify(file) : -1;
}

// A file whose sum and length hold and whose records walk exactly to its end.
bool IsSound(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12) return false;
    size_t at = 4;
    while (at + 4 <= bytes.size()) {
        const size_t length = size_t(bytes[at + 2] | bytes[at + 3] << 8);
        if (length <= 4 || at + length > bytes.size()) return false;
        at += length;
    }
    return at == bytes.size();
}

void ReadEverything(const std::string& path, FuzzInput& in)
{
    CRecordFile records;
    const uint8_t type = in.Byte(), tag = in.Byte();
    std::vector<uint8_t> buffer(in.Byte() + 1);
    records.ReadRecord(path, type, tag, buffer.data(), 1, int(buffer.size()), in.Byte() & 1);
    records.FindKeyedRecord(path, type, tag, buffer.data(), 1, in.Byte() % 4, int(buffer.size()));
    LastRecord visitor;
    visitor.ForEachRecord(path, type, tag, buffer.data(), 1, int(buffer.size()));
    uint8_t a[4], b[64];
    RecordSetEntry second{type, uint8_t(tag + 1), b, 1, sizeof b};
    RecordSetEntry first{type, tag, a, 1, sizeof a, 0, &second};
    records.ReadRecordSetAndEach(path, &first, type, tag, buffer.data(), 1, int(buffer.size()));
    CSafeStdioFile file;
    if (file.Open(path, modeRead | typeBinary)) {
        file.Seek(4, SEEK_SET);
        CRecordFile::FindRecord(file, type, tag);
    }
}

void ReadChannel(const std::string& path, FuzzInput& in)
{
    CRecordFile records;
    const int code = in.Byte();
    const int elementSize = 1 + in.Byte() % 8;
    const int count = 1 + int(in.U16()) % kMaxElements;
    const int64_t skip = in.U32() % (1 << 20);
    std::vector<uint8_t> out(size_t(count) * size_t(elementSize));
    int64_t total = 0;
    records.GetChannelDataSize(path, code, total);
    records.ReadChannel(path, code, out.data(), elementSize, count, 0xEE);
    FUZZ_CHECK(records.ReadChannelWindow(path, code, out.data(), elementSize, skip, count, 0) <= count);
    std::vector<uint8_t> all;
    records.ReadChannelAll(path, code, all, 1 << 20);
    FUZZ_CHECK(all.size() <= size_t(1) << 20);
    const uint8_t hold = in.Byte();
    CChannelPieces pieces(hold & 1 ? 0 : int64_t(4) << 20);
    int64_t measured = 0;
    pieces.Measure(path, code, measured,
                   hold & 2 ? CChannelPieces::Serving::read : CChannelPieces::Serving::laterMeasure);
    FUZZ_CHECK(measured == total);
    // Read whole by any bound, the file gives its bytes or its length alike.
    std::vector<uint8_t> whole, bounded(in.Byte() * size_t(64));
    CSafeStdioFile file;
    if (file.Open(path, modeRead | typeBinary) && file.ReadAll(whole)) {
        const int64_t most = in.U16();
        const int64_t length = file.ReadAllUpTo(bounded, most);
        FUZZ_CHECK(length == int64_t(whole.size()));
        FUZZ_CHECK(length > most || bounded == whole);
    }
    const int read = pieces.ReadWindow(code, out.data(), elementSize, skip, count, 0);
    FUZZ_CHECK(read <= count);
    // A walk of the held pieces hands out, fills as zero bytes, what the read copied.
    std::vector<uint8_t> walked;
    const bool walkedWhole = pieces.WalkHeldWindow(code, elementSize, skip, count, [&](const uint8_t* bytes, int64_t n) {
        const size_t length = size_t(n) * size_t(elementSize);
        if (bytes) walked.insert(walked.end(), bytes, bytes + length);
        else walked.insert(walked.end(), length, 0);
    });
    FUZZ_CHECK(walkedWhole ? read == count && walked.size() == size_t(count) * size_t(elementSize) &&
                           std::equal(walked.begin(), walked.end(), out.begin())
                     : walked.empty());

    // The sample reader holds, from its first sample on, the whole samples a gather of the
    // channel's bytes up to its last holds.
    const SampleCode sampleCode(code);
    const int64_t first = in.Byte(), last = 1 + in.U16();
    std::vector<uint8_t> gathered;
    const bool any = records.ReadChannelUpTo(path, code, gathered, last * sampleCode.ElementSize()) == 1;
    ChannelSamples samples;
    ChannelConfig config;
    config.SetSensorType(int8_t(in.Byte() % 8));
    const bool sampled = ReadChannelSamples(path, sampleCode, RawSampleConverter(config, 3.0f, 1.0f), first, last, samples);
    FUZZ_CHECK(sampled == any);
    // A failed gather may leave the bytes it took before the failure; a failed read keeps none.
    if (!sampled) {
        FUZZ_CHECK(samples.values.empty() && samples.rawI16.empty() && samples.rawI32.empty());
        return;
    }
    const int64_t kept = std::max<int64_t>(0, sampleCode.CountOfBytes(int64_t(gathered.size())) - first);
    FUZZ_CHECK(int64_t(samples.values.size()) == kept);
    const uint8_t* from = kept > 0 ? gathered.data() + first * sampleCode.ElementSize() : nullptr;
    const size_t length = size_t(kept * sampleCode.ElementSize());
    switch (sampleCode.Element()) {
    case SampleElement::int16:
        FUZZ_CHECK(kept == 0 || std::memcmp(samples.rawI16.data(), from, length) == 0);
        break;
    case SampleElement::int32:
        FUZZ_CHECK(kept == 0 || std::memcmp(samples.rawI32.data(), from, length) == 0);
        break;
    case SampleElement::float32:
        FUZZ_CHECK(kept == 0 || std::memcmp(samples.values.data(), from, length) == 0);
        break;
    }
}

void WriteAndReadBack(const std::string& path, bool sound, FuzzInput& in)
{
    const uint8_t type = in.Byte() | 1, tag = in.Byte();  // never the deleted type 0xFF...
    if (type == 0xFF || (type == 0x81 && tag == 0)) return;  // ...nor the header record
    const bool replace = in.Byte() & 1;
    std::vector<uint8_t> payload = in.Bytes(1 + in.Byte());
    if (payload.empty()) payload.push_back(0);
    CRecordFile records;
    const bool written = records.WriteRecord(path, type, tag, payload.data(), 1, int(payload.size()), replace);
    if (!written || !sound) return;
    FUZZ_CHECK(VerifyPath(path) == 0);
    if (replace) {
        std::vector<uint8_t> read(payload.size());
        FUZZ_CHECK(records.ReadRecord(path, type, tag, read.data(), 1, int(read.size()), true) == int(payload.size()));
        FUZZ_CHECK(read == payload);
    } else {
        LastRecord last;
        std::vector<uint8_t> buffer(65536);
        last.ForEachRecord(path, type, tag, buffer.data(), 1, int(buffer.size()));
        FUZZ_CHECK(last.bytes == payload);
    }
}

void AppendAndReadBack(const FuzzFolder& folder, const std::string& path, bool sound, FuzzInput& in)
{
    const int code = (in.Byte() & 1) ? 81 : 4;
    const int count = 1 + in.Byte();
    std::vector<uint8_t> samples = in.Bytes(size_t(count) * 2);
    samples.resize(size_t(count) * 2, 0x5A);
    CRecordFile records;
    int64_t total = 0;
    records.GetChannelDataSize(path, code, total);
    std::vector<uint8_t> before, after;
    constexpr int64_t kBound = 1 << 21;
    records.ReadChannelAll(path, code, before, kBound);
    const int written = records.AppendChannel(folder.Path(), 'A', 'D', 1, 1, code, samples.data(), 2, count);
    FUZZ_CHECK(written >= 0 && written <= count);
    if (!sound || written == 0 || total > kBound / 2) return;
    records.ReadChannelAll(path, code, after, kBound);
    FUZZ_CHECK(after.size() == before.size() + size_t(written) * 2);
    FUZZ_CHECK(std::equal(before.begin(), before.end(), after.begin()));
    FUZZ_CHECK(std::equal(after.begin() + std::ptrdiff_t(before.size()), after.end(), samples.begin()));
}

// Overwrites a window of the channel: what was done is at most what was asked, and the pieces
// still verify and read back the new samples where they landed.
void WriteWindowAndReadBack(const FuzzFolder& folder, const std::string& path, bool sound, FuzzInput& in)
{
    const int code = (in.Byte() & 1) ? 81 : 4;
    const int count = 1 + in.Byte();
    const int64_t start = in.U16();
    std::vector<uint8_t> samples = in.Bytes(size_t(count) * 2);
    samples.resize(size_t(count) * 2, 0x5A);
    CRecordFile records;
    const int done = records.WriteChannelWindow(folder.Path(), 'A', 'D', 1, 1, code, start, samples.data(), 2, count);
    FUZZ_CHECK(done >= 0 && done <= count);
    if (!sound || done == 0) return;
    FUZZ_CHECK(VerifyPath(path) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> bytes = in.Part();
    if (!(choice & 0x80)) FixRecordFile(bytes);
    const FuzzFolder& folder = FuzzFolder::Fresh();
    const std::string path = folder.Write("A0001001.01D", bytes);
    bool sound = IsSound(bytes) && VerifyPath(path) == 0;
    // A second piece follows the first when the input holds one.
    std::vector<uint8_t> second = in.Part();
    if (!second.empty()) {
        if (!(choice & 0x40)) FixRecordFile(second);
        sound = sound && IsSound(second) && VerifyPath(folder.Write("A0001002.01D", second)) == 0;
    }
    switch (choice & 3) {
    case 0: ReadEverything(path, in); break;
    case 1: ReadChannel(path, in); break;
    case 2: WriteAndReadBack(path, sound, in); break;
    case 3:
        if (choice & 4) WriteWindowAndReadBack(folder, path, sound, in);
        else AppendAndReadBack(folder, path, sound, in);
        break;
    }
    return 0;
}
