// The add-text dialog's text library: its file read into entries, an entry taken out of it,
// a text added and taken out again. Input: a length byte and the text to add, then the file's
// bytes.
#include <algorithm>

#include "analysis/texts/TextLibrary.h"
#include "fuzz/support/FuzzFiles.h"

namespace {

// Whether `kept` is `bytes` with some bytes taken out and none changed or added.
bool TakenOutOf(std::string_view kept, std::string_view bytes)
{
    size_t at = 0;
    for (const char c : bytes)
        if (at < kept.size() && kept[at] == c) ++at;
    return at == kept.size();
}

// Taking a text out leaves the other entries as they were, in order, from bytes of the file.
void CheckRemoval(std::string_view bytes, const std::vector<std::string>& entries, const std::string& removed)
{
    const std::string kept = LibraryBytesWithout(bytes, removed);
    FUZZ_CHECK(TakenOutOf(kept, bytes));
    std::vector<std::string> others = entries;
    std::erase(others, removed);
    FUZZ_CHECK(SplitLibraryEntries(kept) == others);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const std::string text = TrimmedText(in.Text(in.Byte()));
    const std::vector<uint8_t> file = in.Rest();
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    const FuzzFolder& folder = FuzzFolder::Fresh();
    CTextLibrary library(folder.Write("graphtxt.dat", file));

    const std::optional<std::vector<std::string>> entries = library.ReadEntries();
    FUZZ_CHECK(entries && *entries == SplitLibraryEntries(bytes));
    for (const std::string& entry : *entries) {
        FUZZ_CHECK(!entry.empty() && entry.size() <= CTextLibrary::kPieceLength);
        FUZZ_CHECK(static_cast<unsigned char>(entry.back()) >= 32);
        FUZZ_CHECK(entry.find('\0') == std::string::npos);
    }
    if (!entries->empty()) CheckRemoval(bytes, *entries, (*entries)[text.size() % entries->size()]);
    CheckRemoval(bytes, *entries, text);

    // A text the library gives back as one entry as it stands.
    if (SplitLibraryEntries(text) != std::vector<std::string>{text}) return 0;
    const CTextLibrary::AddResult added = library.Add(text);
    FUZZ_CHECK(added != CTextLibrary::AddResult::failed);
    if (added == CTextLibrary::AddResult::alreadyStored) return 0;
    const std::optional<std::vector<std::string>> after = library.ReadEntries();
    FUZZ_CHECK(after && after->size() >= entries->size());
    std::vector<std::string> others = *after;
    std::erase(others, text);
    FUZZ_CHECK(library.Remove(text) == CTextLibrary::RemoveResult::removed);
    FUZZ_CHECK(library.ReadEntries() == others);
    return 0;
}
