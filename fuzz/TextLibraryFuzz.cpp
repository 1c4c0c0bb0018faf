// The add-text dialog's text library: its file read into entries, a text added and the file
// rewritten without one of them. Input: a length byte and the text to add, then the file's bytes.
#include "analysis/texts/TextLibrary.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const std::string text = TrimmedText(in.Text(in.Byte()));
    const std::vector<uint8_t> file = in.Rest();
    const FuzzFolder& folder = FuzzFolder::Fresh();
    CTextLibrary library(folder.Write("graphtxt.dat", file));

    const std::vector<std::string> entries = library.ReadEntries();
    for (const std::string& entry : entries) {
        FUZZ_CHECK(!entry.empty() && entry.size() <= CTextLibrary::kPieceLength);
        FUZZ_CHECK(static_cast<unsigned char>(entry.back()) >= 32);
        FUZZ_CHECK(entry.find('\0') == std::string::npos);
    }
    if (text.empty() || text.find('\n') != std::string::npos) return 0;
    const CTextLibrary::AddResult added = library.Add(text);
    FUZZ_CHECK(added != CTextLibrary::AddResult::failed);
    if (added == CTextLibrary::AddResult::alreadyStored) return 0;
    const std::vector<std::string> after = library.ReadEntries();
    FUZZ_CHECK(after.size() >= entries.size());
    FUZZ_CHECK(library.Rewrite(EntriesWithout(after, text)));
    return 0;
}
