// The files the opening of data reads: a function data set's member list and header, the
// header that tells a data file's kind, and the time/value data of a site channel. Input: a
// choice byte, then the file (a u16 length and the bytes). Bit 7 of the choice leaves the
// file's sum and length as given.
#include "datastore/loading/SiteDataLoader.h"
#include "fuzz/support/FuzzFiles.h"
#include "shell/opening/DataFileKind.h"
#include "shell/opening/FunctionSetHeader.h"
#include "shell/opening/FunctionSetLoader.h"
#include "shell/opening/SiteChannelSeries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> file = in.Part();
    if (!(choice & 0x80)) FixRecordFile(file);
    const FuzzFolder& folder = FuzzFolder::Fresh();
    switch (choice % 4) {
    case 0: {
        folder.Write("FFUZ001.00D", file);
        CSiteDataLoader loader(kDataKindA);
        CFunctionSetLoader sets(loader, folder.Path(), folder.Path());
        if (const auto members = sets.ReadMemberList("FUZ")) FUZZ_CHECK(members->size() <= file.size() / 24);
        break;
    }
    case 1: {
        folder.Write((choice & 0x40) ? "A0001001.01H" : "M0001001.01H", file);
        std::string path = folder / ((choice & 0x40) ? "A0001001" : "M0001001");
        const int32_t kind = DetectDataFileKind(path);
        FUZZ_CHECK(kind == 0x13 || kind == 0x14 || kind == 0x15);
        break;
    }
    case 2: {
        const FunctionSetHeader header = ReadFunctionSetHeader(folder.Write("FFUZ001.00H", file), 100.0f);
        FUZZ_CHECK(header.showSet != 0);
        FUZZ_CHECK(header.title.size() <= 60);
        break;
    }
    case 3: {
        // The V-file of channel 0's key; bit 6 of the choice stores {time, f64} points.
        LocationRecord site;
        site.SetText(1, 8, "1001001");
        site.SetText(LocationRecord::kKeyEntries + 63, 11, "FUZ");
        std::vector<uint8_t> header = {0, 0, 0, 0, 0x81, 0, 31, 0, 0, 0, 0, 0};
        const std::string id = "QUIBEL FOR WINDOWS V1.0";
        header.insert(header.end(), id.begin(), id.end());
        header.insert(header.end(), {'F', 1, 15, 0, 'F', 'U', 'Z', 0, 0, 0, 0, 0, 0, 0, 0,  //
                                     'F', 2, 5, 0, uint8_t((choice & 0x40) ? 1 : 0)});
        FixRecordFile(header);
        folder.Write("R1001___/R1001001/V0001001.01H", header);
        folder.Write("R1001___/R1001001/V0001001.01D", file);
        TimeValueSettings settings;
        settings.dataFolder = folder.Path();
        const std::vector<MeterReading> readings = ReadChannelTimeValues(settings, site, 0);
        FUZZ_CHECK(readings.size() <= file.size() / 8);
        break;
    }
    }
    return 0;
}
