// A channel's files as the series loader reads them: header, data, status and annotation
// file. Input: a choice byte, then the four files (each a u16 length and the bytes), then the
// loader's arguments. Bit 0 of the choice reads the annotation file alone, adds a text and
// saves: with bit 1 as a logger set's window saves (the texts' times shifted by the next
// byte), without as a site's window rewrites the file's texts. Bit 7 leaves the files' sums
// and lengths as given. A damaged annotation file is never replaced silently: after the save
// its bytes stand at its name, or whole under the name the save reports it moved them to.
#include <fstream>
#include <iterator>

#include "datastore/records/RecordLayout.h"
#include "graphs/series/AnnotationFile.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    const char* names[] = {"M0001001.03H", "M0001001.03D", "M0001001.03S", "M0001001.03T"};
    std::vector<uint8_t> annotationBytes;  // as they stand at the annotation file's name
    for (const char* name : names) {
        std::vector<uint8_t> bytes = in.Part();
        if (!(choice & 0x80)) FixRecordFile(bytes);
        if (!bytes.empty()) folder.Write(name, bytes);
        if (name == names[3]) annotationBytes = bytes;
    }
    const std::string dataPath = folder / names[1];
    if (choice & 1) {
        SeriesValues values;
        ReadAnnotationFile(values, dataPath);
        values.InsertAnnotation({.sampleTime = 7, .text = "fuzz", .textTime = 7});
        const ChannelFiles files = ChannelFiles::Resolve(dataPath);
        std::string keptAs;
        if (choice & 2) {
            AnnotationFileWrite write{.textTimeShift = int8_t(in.Byte())};
            WriteAnnotationFile(values, files, write);
            keptAs = write.keptAs;
        } else {
            ReplaceAnnotationTexts(files, [](int32_t time) { return time % 2 == 0; }, values.annotations);
        }
        if (!annotationBytes.empty() && records::VerifyBytes(annotationBytes) != 0)
            FUZZ_CHECK(FileBytes(folder / names[3]) == annotationBytes ||
                       (!keptAs.empty() && FileBytes(keptAs) == annotationBytes));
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
