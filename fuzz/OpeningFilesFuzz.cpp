// The files the opening of data reads: a function data set's member list and header, and the
// header that tells a data file's kind. Input: a choice byte, then the file (a u16 length and
// the bytes). Bit 7 of the choice leaves the file's sum and length as given.
#include "datastore/loading/SiteDataLoader.h"
#include "fuzz/support/FuzzFiles.h"
#include "shell/opening/DataFileKind.h"
#include "shell/opening/FunctionSetHeader.h"
#include "shell/opening/FunctionSetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    std::vector<uint8_t> file = in.Part();
    if (!(choice & 0x80)) FixRecordFile(file);
    const FuzzFolder& folder = FuzzFolder::Fresh();
    switch (choice % 3) {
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
    }
    return 0;
}
