// Memo files and the memo path of a data file. Input: a choice byte; 0 reads the rest as a
// memo file (a buffer size of the next u16 first), 1 takes the rest as a data file path.
#include <vector>

#include "analysis/memo/MemoFile.h"
#include "analysis/memo/MemoSource.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    if (input.Byte() % 2 == 0) {
        const size_t bufferSize = size_t(input.U16()) + 1;
        const std::string path = FuzzFolder::Fresh().Write("R1234567.mmo", input.Rest());
        std::vector<char> buffer(bufferSize, 'x');
        const int64_t read = ReadMemoFile(path, buffer.data(), int64_t(buffer.size()));
        if (read < 0 || read > int64_t(bufferSize) || buffer.back() != '\0') __builtin_trap();
        (void)GetMemoTextLength(path);
        (void)ReadMemoText(path);
    } else {
        (void)MemoSourceOf(input.RestText());
    }
    return 0;
}
