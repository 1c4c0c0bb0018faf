/*
 * Keeps the texts by word number, filled from word files found by trying folders in turn. Load
 * sizes and clears the table, then for each request calls LoadWordFile, which reads the English
 * file through LoadEntries and then the file whose extension "default.lan" names over it. SetText
 * cleans every stored text. The language file is always looked for in the table's folder or the
 * current folder, which is why a load from the program's folder is repeated after changing into
 * it.
 */
#include "datastore/words/WordTable.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "datastore/records/LittleEndian.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/words/WordFile.h"

namespace {

constexpr const char* kLanguageFileName = "default.lan";

std::string ExecutableFolder()
{
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable; an error gives an empty folder,
    // which Load treats as having no program folder.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string InFolder(const std::optional<std::string>& folder, const std::string& name)
{
    return folder ? *folder + "/" + name : name;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& image)
{
    CSafeStdioFile file;
    if (!file.Open(ResolveExistingPath(path), modeRead | shareDenyNone | typeBinary)) return false;
    const int64_t length = file.GetLength();
    if (length < 0) return false;
    image.resize(size_t(length));
    // A short read counts as a failure, so a partly read file is never decoded.
    return file.Read(image.data(), image.size()) == image.size();
}

// One to three ASCII letters or digits, so that the extension names a file and nothing more.
bool IsSafeExtension(const std::string& extension)
{
    if (extension.empty() || extension.size() > 3) return false;
    for (char c : extension)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string NulTerminated(const uint8_t* bytes, size_t size)
{
    // A field with no NUL is taken whole, so a 4-byte extension is then refused by
    // IsSafeExtension.
    const void* nul = std::memchr(bytes, 0, size);
    return std::string(reinterpret_cast<const char*>(bytes),
                       nul ? size_t(static_cast<const uint8_t*>(nul) - bytes) : size);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement is never searched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

uint16_t LanguageFileSum(const uint8_t* image)
{
    uint16_t sum = 0;
    for (size_t i = 0; i < kLanguageFileSumOffset; ++i) sum = uint16_t(sum + int8_t(image[i]));
    return sum;
}

CWordTable::CWordTable(std::optional<std::string> folder, std::optional<std::string> programFolder)
    : folder_(std::move(folder)), programFolder_(std::move(programFolder))
{
}

void CWordTable::Load(const std::vector<LoadRequest>& requests)
{
    // Summed in 64 bits so first + count cannot overflow; ProgramWordFiles gives 788 + 812 and 0 +
    // 788, a table of 1600.
    int64_t count = Count();
    for (const LoadRequest& request : requests)
        count = std::max<int64_t>(count, int64_t(request.first) + request.count);
    // Texts from any earlier Load are dropped.
    texts_.assign(size_t(count), std::nullopt);

    for (const LoadRequest& request : requests) {
        // Both wordFileLoaded and wordFileNoLanguage end the search; only wordFileFailed tries the
        // next folder.
        if (folder_ && LoadWordFile(folder_, request.baseName, request.first, request.count) != wordFileFailed)
            continue;
        if (LoadWordFile(std::nullopt, request.baseName, request.first, request.count) != wordFileFailed) continue;
        const std::string programFolder = programFolder_ ? *programFolder_ : ExecutableFolder();
        if (programFolder.empty() ||
            LoadWordFile(programFolder, request.baseName, request.first, request.count) == wordFileFailed)
            continue;
        // Loading again with the program's folder as the current one makes "default.lan" come from
        // there when the table has no folder.
        if (::chdir(programFolder.c_str()) == 0)
            LoadWordFile(std::nullopt, request.baseName, request.first, request.count);
    }
}

uint8_t CWordTable::LoadWordFile(const std::optional<std::string>& folder, const std::string& baseName, int first,
                                 int count)
{
    const std::string path = InFolder(folder, baseName);
    uint8_t result = LoadEntries(path + ".eng", first, count);
    if (result != wordFileLoaded) return result;

    std::string languageName;
    std::string extension;
    // A missing or bad language file leaves the English texts and reports wordFileNoLanguage.
    if (!ReadLanguageFile(languageName, extension)) return wordFileNoLanguage;
    return LoadEntries(path + "." + extension, first, count);
}

uint8_t CWordTable::LoadEntries(const std::string& path, int first, int count)
{
    std::vector<uint8_t> image;
    if (!ReadWholeFile(path, image)) return wordFileFailed;
    const DecodedWordFile decoded = DecodeWordFile(image);
    if (!decoded.headerValid) return wordFileFailed;
    // Entries past count are ignored, so first + n stays inside the table Load sized.
    const int stored = std::min<int64_t>(count, int64_t(decoded.entries.size()));
    for (int n = 0; n < stored; ++n) {
        // An empty entry stands for a number the file has no text for: the English text stays,
        // or "*****" shows, never a blank.
        const std::string& text = decoded.entries[size_t(n)].second;
        if (!text.empty()) SetText(text.data(), text.size(), first + n);
    }
    // Texts from a file with bad check bytes are still stored; the failure makes Load try the next
    // folder, whose file loads over them.
    return decoded.checksValid ? wordFileLoaded : wordFileFailed;
}

bool CWordTable::ReadLanguageFile(std::string& languageName, std::string& extension) const
{
    std::vector<uint8_t> image;
    if (!ReadWholeFile(GetLanguageFilePath(), image) || image.size() < kLanguageFileSize) return false;
    languageName = NulTerminated(&image[kLanguageNameOffset], kLanguageNameSize);
    extension = NulTerminated(&image[kLanguageExtensionOffset], kLanguageExtensionSize);
    return LanguageFileSum(image.data()) == le::U16(&image[kLanguageFileSumOffset]) && IsSafeExtension(extension);
}

std::string CWordTable::GetLanguageFilePath() const { return InFolder(folder_, kLanguageFileName); }

const char* CWordTable::GetText(int number) const
{
    if (number < 0 || number >= Count() || !texts_[size_t(number)]) return kMissingWordText;
    // The pointer stays valid until this number's text is set again or the table is reloaded.
    return texts_[size_t(number)]->c_str();
}

std::string CWordTable::GetTextString(int number) const
{
    std::string text = GetText(number);
    ReplaceAll(text, "\\t", "\t");
    return text;
}

void CWordTable::SetText(const char* text, size_t length, int number)
{
    // Numbers outside the table are ignored, so texts can only be set after Load has sized it.
    if (number < 0 || number >= Count()) return;
    std::string cleaned(text, length);
    // Only the first '&' goes: "&Save" becomes "Save" and "A && B" becomes "A & B".
    if (const size_t ampersand = cleaned.find('&'); ampersand != std::string::npos) cleaned.erase(ampersand, 1);
    ReplaceAll(cleaned, "<TAB>", "\t");
    ReplaceAll(cleaned, "<CR>", "\r\n");
    texts_[size_t(number)] = std::move(cleaned);
}
