// A logger file set as a graph window opens it: the header files found by their names and the
// header records each channel's load reads. Input: a choice byte, two header files (each a
// channel byte, a u16 length and the bytes), then a base path text. Bit 7 of the choice
// leaves the files' sums and lengths as given; bit 0 gives a mask of the odd channels.
#include <cstdio>

#include "fuzz/support/FuzzFiles.h"
#include "graphs/series/ChannelFileSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t choice = in.Byte();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    for (int file = 0; file < 2; ++file) {
        char name[16];
        std::snprintf(name, sizeof name, "A0001001.%02uH", unsigned(in.Byte() % 100));
        std::vector<uint8_t> bytes = in.Part();
        if (!(choice & 0x80)) FixRecordFile(bytes);
        folder.Write(name, bytes);
    }
    uint8_t mask[kFileSetChannels];
    for (int n = 0; n < kFileSetChannels; ++n) mask[n] = uint8_t(n % 2 == 0);
    const std::string base = folder / "A0001001";
    const ChannelPresence present = FindPresentChannels(base, (choice & 1) ? mask : nullptr);
    for (int n = 1; n <= kFileSetChannels; ++n) {
        if (!present[size_t(n - 1)]) continue;
        const ChannelHeaderInfo header = ReadChannelHeaderInfo(ChannelFilePath(base, n, 'H'), 4, 3);
        FUZZ_CHECK(header.siteCode.size() <= 7 || header.siteCode == "???????");
        FUZZ_CHECK(header.text.size() <= 40);
        const ReadingWindow w = ChooseReadingWindow(header, [&in](int32_t, int32_t, int32_t, int32_t& first, int32_t& count) {
            first = int32_t(in.U32());
            count = int32_t(in.U32());
        });
        FUZZ_CHECK(w.empty || w.count < 0 || int64_t(w.first) + w.count <= header.readingCount);
    }
    const std::string path = in.RestText();
    HeaderChannelNumber(path);
    FUZZ_CHECK(FileIdentity(path).size() == 0 || FileIdentity(path).size() == 5);
    return 0;
}
