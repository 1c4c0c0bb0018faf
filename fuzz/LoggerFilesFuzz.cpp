// Logger file sets: headers with their data files and what is found wrong with them, status
// flags with the header's missing periods, lookup tables and time/value files.
// Input: a choice byte, two files (each a u16 length and the bytes), then the arguments.
// Bit 7 of the choice leaves the files' sums and lengths as given; the rest picks the reader.
#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/LookupTable.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/channels/TimeValueFile.h"
#include "datastore/loading/ChannelFileDiagnosis.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

constexpr int64_t kMostSamplesHeld = 1 << 20;

void ReadHeader(const std::string& headerPath, char fileLetter)
{
    LoggerHeader header;
    if (!ReadLoggerHeader(headerPath, header)) return;
    for (const TimingRules& rules : {kSiteLoaderTiming, kSeriesLoaderTiming})
        for (bool highRate : {false, true}) {
            HeaderTiming timing;
            ComputeHeaderTiming(header, fileLetter, rules, highRate, timing);
        }
    CompleteChannelRecords(header);
}

void ReadStatus(const std::string& headerPath, FuzzInput& in)
{
    const int32_t interval = int32_t(in.U32());
    const int32_t start = int32_t(in.U32());
    // The samples the data hold, up to a year of samples every 30 s: whatever the status file
    // and the header's missing periods claim, no more flags than these.
    const int64_t held = in.U32() % (kMostSamplesHeld + 1);
    CSampleStatus status(ChannelFiles::Resolve(headerPath), interval, start, held);
    FUZZ_CHECK(int64_t(status.Flags().size()) <= held);
    const MissingPeriodList& periods = status.Periods();
    for (const MissingPeriod& period : periods) FUZZ_CHECK(period.endTime >= period.startTime);
}

void ReadLookup(const FuzzFolder& folder, FuzzInput& in)
{
    LookupTable table;
    float d4 = 0, d3 = 0;
    ReadLookupTable(table, folder.Path(), "FUZ", d4, d3);
    FUZZ_CHECK(table.points.size() <= kMaxLookupPoints);
    for (size_t i = 1; i < table.points.size(); ++i) FUZZ_CHECK(!(table.points[i].x < table.points[i - 1].x));
    for (int i = 0; i < 4; ++i) {
        float x = 0, y = 0;
        const uint32_t bits = in.U32();
        __builtin_memcpy(&x, &bits, 4);
        InterpolateLookup(&table, x, y);
    }
    std::string name;
    ReadLookupTableName(folder.Path(), "FUZ", name);
}

void ReadTimeValues(const FuzzFolder& folder, FuzzInput& in)
{
    TimeValueSettings settings;
    settings.dataFolder = folder.Path();
    settings.now = 1319977845;
    std::string path;
    uint8_t wide = 0;
    const std::vector<TimeValuePoint> points = ReadTimeValueSeries(settings, "0012005", "PUMP", path, in.Byte() & 1, &wide);
    for (size_t i = 1; i < points.size(); ++i) FUZZ_CHECK(points[i - 1].time <= points[i].time);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> first = in.Part(), second = in.Part();
    if (!(choice & 0x80)) {
        FixRecordFile(first);
        FixRecordFile(second);
    }
    const FuzzFolder& folder = FuzzFolder::Fresh();
    switch (choice % 4) {
    case 0: {
        const char letter = (choice & 0x40) ? 'A' : 'M';
        const std::string headerPath = folder.Write(std::string(1, letter) + "0001001.01H", first);
        const std::string dataPath = folder.Write(std::string(1, letter) + "0001001.01D", second);
        ReadHeader(headerPath, letter);
        for (const DamagedFile& damaged : DiagnoseChannelFiles(headerPath))
            FUZZ_CHECK(damaged.path == headerPath || damaged.path == dataPath);
        break;
    }
    case 1:
        folder.Write("M0001001.01S", second);
        ReadStatus(folder.Write("M0001001.01H", first), in);
        break;
    case 2:
        folder.Write("LOOKUP/LFUZ001.00H", first);
        folder.Write("LOOKUP/LFUZ001.00D", second);
        ReadLookup(folder, in);
        break;
    case 3:
        folder.Write("R0012___/R0012005/V0001001.01H", first);
        folder.Write("R0012___/R0012005/V0001001.01D", second);
        ReadTimeValues(folder, in);
        break;
    }
    return 0;
}
