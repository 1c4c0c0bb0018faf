// Memo files and the memo path of a data file. Input: a choice byte; 0 reads the rest as a
// memo file (a buffer size of the next u16 first), 1 takes the rest as a data file path.
#include <cstring>
#include <vector>

#include "analysis/memo/MemoFile.h"
#include "analysis/memo/MemoSource.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

// A memo opens whole, or as damaged when its head records no text of the more than a NUL it
// holds; a damaged memo shows no text, so nothing unseen is saved over.
void CheckOpened(const std::string& path, const std::vector<uint8_t>& file)
{
    const MemoContent memo = LoadMemo(path);
    const bool hidden = file.size() > size_t(kMemoHeadSize) + 1 &&
                        (file[128] | file[129] << 8 | file[130] << 16 | uint32_t(file[131]) << 24) <= uint32_t(kMemoHeadSize);
    FUZZ_CHECK(memo.state == (hidden ? MemoContent::State::damaged : MemoContent::State::read));
    if (hidden) {
        FUZZ_CHECK(memo.text.empty() && memo.size == int64_t(file.size()) && memo.recordedLength <= kMemoHeadSize);
        return;
    }
    std::vector<char> whole(file.size() + 1, '\0');
    (void)ReadMemoFile(path, whole.data(), int64_t(whole.size()));
    FUZZ_CHECK(memo.text == ToMemoEditLineEnds(std::string(whole.data(), std::strlen(whole.data()))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    if (input.Byte() % 2 == 0) {
        const size_t bufferSize = size_t(input.U16()) + 1;
        const std::vector<uint8_t> file = input.Rest();
        const std::string path = FuzzFolder::Fresh().Write("R1234567.mmo", file);
        std::vector<char> buffer(bufferSize, 'x');
        const int64_t read = ReadMemoFile(path, buffer.data(), int64_t(buffer.size()));
        if (read < 0 || read > int64_t(bufferSize) || buffer.back() != '\0') __builtin_trap();
        (void)GetMemoTextLength(path);
        CheckOpened(path, file);
    } else {
        (void)MemoSourceOf(input.RestText());
    }
    return 0;
}
