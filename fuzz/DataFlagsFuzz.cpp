// The data-flags write: flags changed over sample ranges and the channel's status file
// rewritten through a staged set, over any header and status file. What was read whole is
// carried over and only the ranges change; a status file that is damaged or of another count
// stays byte for byte as it was, the count told being the one it holds, and nothing staged is
// left behind.
// Input: a choice byte (bit 7 leaves the files' sums and lengths as given, bit 6 splits the
// status file into two pieces, bit 0 sets rather than clears, bit 1 picks the flag value),
// the header and status files (each a u16 length and the bytes), a u16 sample count, a
// range count byte and the ranges (u16 first, u16 last each).
#include <filesystem>

#include "analysis/flags/DataFlags.h"
#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/services/StagedFileSet.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> header = in.Part(), status = in.Part(), secondPiece;
    if (choice & 0x40) {
        const size_t half = status.size() / 2;
        secondPiece.assign(status.begin() + long(half), status.end());
        status.resize(half);
    }
    if (!(choice & 0x80)) {
        FixRecordFile(header);
        FixRecordFile(status);
        FixRecordFile(secondPiece);
    }
    const int64_t sampleCount = int64_t(in.U16()) + 1;
    std::vector<SampleIndexRange> ranges(in.Byte() % 4);
    for (SampleIndexRange& range : ranges) {
        range.first = in.U16() % sampleCount;
        range.last = in.U16() % sampleCount;
    }
    const bool set = choice & 1;
    const uint16_t flagValue = (choice & 2) ? dataFlagHighlight : dataFlagBad;

    const FuzzFolder& folder = FuzzFolder::Fresh();
    folder.Write("A0001001.01H", header);
    const std::string dataPath = folder / "A0001001.01D";
    std::vector<std::string> pieces;
    if (!status.empty() || !secondPiece.empty()) pieces.push_back(folder.Write("A0001001.01S", status));
    if (!secondPiece.empty()) pieces.push_back(folder.Write("A0001002.01S", secondPiece));
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& piece : pieces) before.push_back(ReadBytes(piece));

    const ChannelFiles files = ChannelFiles::Resolve(dataPath);
    const StatusFileRead old = ReadStatusFile(files, sampleCount + 1);
    FlagWriteResult result;
    bool committed = false;
    {
        CStagedFileSet staged(folder.Path());
        result = ApplyFlags(dataPath, sampleCount, ranges, flagValue, set, staged);
        committed = result.result == FlagWriteResult::staged && staged.Commit();
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;

    const bool damaged = old.state == StatusFileRead::State::damaged;
    const bool otherCount = !damaged && !old.flags.empty() && int64_t(old.flags.size()) != sampleCount;
    FUZZ_CHECK(damaged == (result.result == FlagWriteResult::statusUnreadable));
    FUZZ_CHECK(otherCount == (result.result == FlagWriteResult::countMismatch));
    FUZZ_CHECK(old.heldFlags >= int64_t(old.flags.size()));
    if (otherCount) FUZZ_CHECK(result.statusCount == old.heldFlags && result.statusCount != sampleCount);
    if (result.result != FlagWriteResult::staged) {
        for (size_t i = 0; i < pieces.size(); ++i) FUZZ_CHECK(ReadBytes(pieces[i]) == before[i]);
        FUZZ_CHECK(entries == 1 + pieces.size());
        return 0;
    }
    FUZZ_CHECK(committed);
    const StatusFileRead now = ReadStatusFile(ChannelFiles::Resolve(dataPath), sampleCount + 1);
    FUZZ_CHECK(now.state == StatusFileRead::State::read);
    FUZZ_CHECK(old.tag == 0 || now.tag == old.tag);
    FUZZ_CHECK(int64_t(now.flags.size()) == sampleCount);
    for (int64_t i = 0; i < sampleCount; ++i) {
        bool inRange = false;
        for (const SampleIndexRange& range : ranges) inRange = inRange || (i >= range.first && i <= range.last);
        const uint16_t was = old.flags.empty() ? 0 : old.flags[size_t(i)];
        const uint16_t expected = inRange ? uint16_t((was & ~flagValue) | (set ? flagValue : 0)) : was;
        FUZZ_CHECK(now.flags[size_t(i)] == expected);
    }
    return 0;
}
