/*
 * Builds series and statistic titles by walking a 20-entry array of part codes and appending each
 * part that is found, followed by " : ", then cutting the trailing separator once at the end. A
 * part the caller passes as null is asked of the ISiteTitleSource when one is given, and a part
 * found neither way is left out. ComposeStatisticTitle puts a quoted statistic word in front, then
 * either hands a channel's title to ComposeSeriesTitle or adds its own function parts.
 */
#include "graphs/series/SeriesTitles.h"

#include "datastore/words/WordTable.h"

namespace {

constexpr const char* kSeparator = " : ";
constexpr size_t kSeparatorLength = 3;

void CutLastSeparator(std::string& title)
{
    // Every added part ends in the separator, so cutting three characters removes only the last
    // one; a title of three characters or fewer, such as an empty one, is left as it is.
    if (title.size() > kSeparatorLength) title.resize(title.size() - kSeparatorLength);
}

void AddPart(std::string& title, const std::optional<std::string>& part)
{
    // An absent part adds neither text nor separator, so skipped parts never leave a doubled " :
    // ".
    if (part) title += *part + kSeparator;
}

std::optional<std::string> Given(const char* text)
{
    // A null pointer becomes nullopt, which AddPart then skips.
    return text ? std::optional<std::string>(text) : std::nullopt;
}

int StatisticWord(int kind)
{
    // Maps a statistic kind to a word table index; any kind not listed gets the default word.
    switch (kind) {
    case 1: return 1040;
    case 2: return 1041;
    case 4: return 1042;
    case 16: return 1043;
    case 32: return 1044;
    case 64: return 1045;
    case 128: return 937;
    default: return 1046;
    }
}

}  // namespace

std::string ComposeSeriesTitle(const CWordTable& words, const TitleParts& parts, const std::string& siteCode,
                               const char* zoneName, const char* locationName, const char* text4, int channelIndex,
                               const char* channelText, const char* text7, ISiteTitleSource* source,
                               int siteCodeWidth1)
{
    std::string title;
    // Codes are read in array order, so the array order is the title order; 0 and codes above 7
    // add nothing, so unused entries can stay 0.
    for (uint8_t code : parts) {
        switch (code) {
        case 1:
            AddPart(title, siteCode);
            break;
        case 2:
            // A given zone name wins; otherwise the source looks the zone up by the first
            // siteCodeWidth1 characters of the site code, e.g. "ABC123" with width 3 gives "ABC".
            // Without a source or with a width of 0 or less, nothing is added.
            if (zoneName)
                AddPart(title, zoneName);
            else if (source && siteCodeWidth1 > 0)
                AddPart(title, source->ZoneName(siteCode.substr(0, size_t(siteCodeWidth1))));
            break;
        case 3:
            AddPart(title, locationName ? Given(locationName) : source ? source->LocationName(siteCode) : std::nullopt);
            break;
        case 4:
            AddPart(title, Given(text4));
            break;
        case 5:
            // The channel number is 1-based, so channelIndex 0 shows as "<word> 1"; this part is
            // always added.
            AddPart(title, std::string(words.GetText(386)) + " " + std::to_string(channelIndex + 1));
            break;
        case 6:
            AddPart(title, channelText ? Given(channelText)
                           : source    ? source->ChannelText(siteCode, channelIndex)
                                       : std::nullopt);
            break;
        case 7:
            AddPart(title, Given(text7));
            break;
        default:
            break;
        }
    }
    CutLastSeparator(title);
    return title;
}

std::string ComposeStatisticTitle(const CWordTable& words, const TitleParts& siteParts,
                                  const TitleParts& functionParts, const std::string& name, const char* secondName,
                                  int channelIndex, const char* channelText, int kind, ISiteTitleSource* source,
                                  int siteCodeWidth1)
{
    std::string title;
    // Kind 8 gets no prefix; every other kind gets its word in single quotes followed by three
    // spaces.
    if (kind != 8) title = "'" + std::string(words.GetText(StatisticWord(kind))) + "'   ";
    // A channel of 0 or more gives the site title from siteParts, with name standing as the site
    // code and secondName as the location name; zone, text 4 and text 7 are passed as null.
    if (channelIndex >= 0)
        return title + ComposeSeriesTitle(words, siteParts, name, nullptr, secondName, nullptr, channelIndex,
                                          channelText, nullptr, source, siteCodeWidth1);
    for (uint8_t code : functionParts) {
        // Code 1 adds the name prefixed with "Fn", code 2 adds the second name when it is not
        // null; other codes add nothing.
        if (code == 1) AddPart(title, "Fn" + name);
        if (code == 2) AddPart(title, Given(secondName));
    }
    CutLastSeparator(title);
    return title;
}
