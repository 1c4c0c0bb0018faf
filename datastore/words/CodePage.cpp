#include "datastore/words/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace {

// Language extensions (three letters, any case) whose texts are not in the western code page.
// Both the ISO 639-2 codes and the abbreviations Windows gives its languages are listed.
struct LanguageCodePage {
    const char* extension;
    const char* codePage;
};

constexpr LanguageCodePage kLanguageCodePages[] = {
    // Central European
    {"pol", "CP1250"}, {"plk", "CP1250"}, {"ces", "CP1250"}, {"cze", "CP1250"}, {"csy", "CP1250"},
    {"slk", "CP1250"}, {"slo", "CP1250"}, {"sky", "CP1250"}, {"hun", "CP1250"}, {"slv", "CP1250"},
    {"hrv", "CP1250"}, {"scr", "CP1250"}, {"ron", "CP1250"}, {"rum", "CP1250"}, {"rom", "CP1250"},
    {"sqi", "CP1250"}, {"alb", "CP1250"},
    // Cyrillic
    {"rus", "CP1251"}, {"ukr", "CP1251"}, {"bel", "CP1251"}, {"bul", "CP1251"}, {"bgr", "CP1251"},
    {"srp", "CP1251"}, {"mkd", "CP1251"}, {"mac", "CP1251"}, {"kaz", "CP1251"},
    // Greek
    {"ell", "CP1253"}, {"gre", "CP1253"},
    // Turkish
    {"tur", "CP1254"}, {"trk", "CP1254"}, {"aze", "CP1254"},
    // Hebrew
    {"heb", "CP1255"},
    // Arabic script
    {"ara", "CP1256"}, {"fas", "CP1256"}, {"per", "CP1256"}, {"far", "CP1256"}, {"urd", "CP1256"},
    // Baltic
    {"lit", "CP1257"}, {"lth", "CP1257"}, {"lav", "CP1257"}, {"lvi", "CP1257"}, {"est", "CP1257"},
    {"eti", "CP1257"},
    // Vietnamese
    {"vie", "CP1258"}, {"vit", "CP1258"},
    // Thai
    {"tha", "CP874"},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// Length of the UTF-8 sequence that starts with `lead`; 1 for a byte that starts none.
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts with iconv; on a byte sequence the target cannot take, `onInvalid` is appended in
// its place and `skip(bytes)` input bytes are passed over.
template <typename SkipFn>
std::string Convert(std::string_view input, const std::string& to, const std::string& from,
                    std::string_view onInvalid, SkipFn skip)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == iconv_t(-1)) return std::string(input);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (true) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = inLeft > 0 ? iconv(cd, &in, &inLeft, &outPtr, &outLeft) : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        int error = errno;
        out.append(buffer, size_t(outPtr - buffer));
        if (rc != size_t(-1)) {
            if (inLeft == 0) {
                // Flush any state the converter holds back, then stop.
                char* flushPtr = buffer;
                size_t flushLeft = sizeof buffer;
                iconv(cd, nullptr, nullptr, &flushPtr, &flushLeft);
                out.append(buffer, size_t(flushPtr - buffer));
                break;
            }
            continue;
        }
        if (error == E2BIG) continue;
        // EILSEQ or EINVAL: an undefined or cut-short sequence.
        out.append(onInvalid);
        size_t n = std::min(inLeft, skip(static_cast<unsigned char>(*in)));
        in += n;
        inLeft -= n;
        if (inLeft == 0) break;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string CodePageForLanguage(std::string_view languageExtension)
{
    std::string extension = Lower(languageExtension);
    for (const LanguageCodePage& entry : kLanguageCodePages)
        if (extension == entry.extension) return entry.codePage;
    return "CP1252";
}

std::string ToUtf8(std::string_view bytes, std::string_view codePage)
{
    return Convert(bytes, "UTF-8", std::string(codePage), "\xEF\xBF\xBD", [](unsigned char) { return size_t(1); });
}

std::string FromUtf8(std::string_view utf8, std::string_view codePage)
{
    return Convert(utf8, std::string(codePage), "UTF-8", "?", Utf8SequenceLength);
}
