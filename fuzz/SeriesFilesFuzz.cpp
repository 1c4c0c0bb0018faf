// A channel's files as the series loader reads them: header, data, status and annotation
// file. Input: a choice byte, then the four files (each a u16 length and the bytes), then the
// loader's arguments. Bit 0 of the choice reads the annotation file alone and rewrites its
// texts; bit 7 leaves the files' sums and lengths as given.
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    const char* names[] = {"M0001001.03H", "M0001001.03D", "M0001001.03S", "M0001001.03T"};
    for (const char* name : names) {
        std::vector<uint8_t> bytes = in.Part();
        if (!(choice & 0x80)) FixRecordFile(bytes);
        if (!bytes.empty()) folder.Write(name, bytes);
    }
    const std::string dataPath = folder / names[1];
    if (choice & 1) {
        SeriesValues values;
        ReadAnnotationFile(values, dataPath);
        // A site channel's texts rewritten into the file: its records are read, kept and written.
        const std::vector<TextAnnotation> texts = {{.sampleTime = 7, .text = "fuzz", .textTime = 7}};
        ReplaceAnnotationTexts(ChannelFiles::Resolve(dataPath), [](int32_t time) { return time % 2 == 0; }, texts);
        return 0;
    }
    const SeriesSettings settings;
    CGraphSeries series(seriesTime, settings);
    series.Channel().dataPath = dataPath;
    const int32_t first = int32_t(in.U32() % 100000);
    const int32_t count = int32_t(in.U32() % 100000) - 1;
    series.LoadFromFiles(settings, choice & 2, nullptr, (choice >> 2) & 1, first, count);
    return 0;
}
