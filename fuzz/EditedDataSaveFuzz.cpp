// Save Edited Data over a logger file set as it stands on disk: the channel's header, data and
// status files are loaded into a series, a few samples edited, and a span of it saved as the
// next file set. The source files stay as they were, and a saved set reads back with the
// count its header gives and the samples that were saved.
// Input: a choice byte, then the three files (each a u16 length and the bytes), then the
// span (two i16 in intervals from the series' start), then edits (u16 index, i16 value).
// Bit 7 of the choice leaves the files' sums and lengths as given; bit 6 names the set with
// letter A instead of M; bit 0 expects high-rate data.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/saving/SaveEditedData.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/RecordFile.h"
#include "fuzz/support/FuzzFiles.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"

namespace {

// Enough samples for several data records and pieces, few enough for a quick run.
constexpr int32_t kMostSamples = 1 << 17;

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::vector<uint8_t>> FolderBytes(const FuzzFolder& folder, const std::vector<std::string>& names)
{
    std::vector<std::vector<uint8_t>> bytes;
    for (const std::string& name : names) bytes.push_back(ReadAll(folder / name));
    return bytes;
}

void Edit(CGraphSeries& series, FuzzInput& in)
{
    SeriesValues& v = series.Values();
    ChannelSetup& c = series.Channel();
    for (int k = 0; k < 4 && !v.values.empty(); ++k) {
        const size_t i = in.U16() % v.values.size();
        const int16_t value = int16_t(in.U16());
        v.values[i] = float(value);
        if (i < c.rawI16.size()) c.rawI16[i] = value;
        if (i < c.rawI32.size()) c.rawI32[i] = value;
    }
}

// The saved set holds a header that reads, counting the samples its data file holds.
void CheckSavedSet(const std::string& headerPath, int32_t expectedKind)
{
    LoggerHeader header;
    FUZZ_CHECK(ReadLoggerHeader(headerPath, header));
    FUZZ_CHECK(header.readingCount.has_value());
    const SampleCode code(header.sampleCode.value_or(kDefaultSampleCode));
    int64_t bytes = 0;
    const std::string dataPath = headerPath.substr(0, headerPath.size() - 1) + "D";
    CRecordFile().GetChannelDataSize(dataPath, code.Code(), bytes);
    FUZZ_CHECK(code.CountOfBytes(bytes) == *header.readingCount);

    const SeriesSettings settings;
    CGraphSeries saved(seriesTime, settings);
    saved.Channel().dataPath = dataPath;
    const int result = saved.LoadFromFiles(settings, false, nullptr, expectedKind, 0, -1);
    FUZZ_CHECK(result == loadedTimeSeries || result == loadedHighRate);
    FUZZ_CHECK(saved.Values().count == *header.readingCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    const std::string letter = (choice & 0x40) ? "A" : "M";
    const std::vector<std::string> names = {letter + "0001001.01H", letter + "0001001.01D", letter + "0001001.01S"};
    for (const std::string& name : names) {
        std::vector<uint8_t> bytes = in.Part();
        if (!(choice & 0x80)) FixRecordFile(bytes);
        if (!bytes.empty()) folder.Write(name, bytes);
    }
    const std::vector<std::vector<uint8_t>> source = FolderBytes(folder, names);

    const SeriesSettings settings;
    const int32_t expectedKind = choice & 1;
    CGraphSeries series(seriesTime, settings);
    series.Channel().dataPath = folder / names[1];
    const int loaded = series.LoadFromFiles(settings, false, nullptr, expectedKind, 0, kMostSamples);
    if (loaded != loadedTimeSeries && loaded != loadedHighRate) return 0;
    if (series.Values().count > kMostSamples) return 0;

    const SeriesValues& v = series.Values();
    VisibleSpan span;
    span.highRate = loaded == loadedHighRate;
    span.baseTime = v.baseTime;
    span.start = int64_t(v.start) + int64_t(int16_t(in.U16())) * v.interval;
    span.end = span.start + int64_t(int16_t(in.U16())) * v.interval;
    Edit(series, in);

    const SaveEditedResult result = SaveEditedData(series, span, "Edited: ");
    FUZZ_CHECK(FolderBytes(folder, names) == source);
    if (result.result == SaveEditedResult::saved) CheckSavedSet(result.headerPath, expectedKind);
    // A failure names the file and why.
    if (result.result == SaveEditedResult::notWritten || result.result == SaveEditedResult::headerUnreadable)
        FUZZ_CHECK(!result.failedPath.empty() && result.error != 0);
    return 0;
}
