/*
 * Checks how titles are assembled from a list of part codes, taken in code order and joined by " :
 * ". Names are either passed in or looked up through an ISiteTitleSource. FakeSource answers only
 * zone code "1234" and channel 2, so every other lookup adds nothing.
 */
#include "graphs/series/SeriesTitles.h"

#include <gtest/gtest.h>

#include <map>

#include "datastore/words/WordTable.h"

namespace {

class FakeSource : public ISiteTitleSource {
public:
    std::optional<std::string> ZoneName(const std::string& zoneCode) override
    {
        return zoneCode == "1234" ? std::optional<std::string>("North") : std::nullopt;
    }
    std::optional<std::string> LocationName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChannelText(const std::string&, int channel) override
    {
        return channel == 2 ? std::optional<std::string>("Outlet") : std::nullopt;
    }
};

// Codes fill the leading slots, and the zeros left in the rest add nothing to the title.
TitleParts Parts(std::initializer_list<uint8_t> codes)
{
    TitleParts parts{};
    size_t i = 0;
    for (uint8_t c : codes) parts[i++] = c;
    return parts;
}

// The channel word and the words of the first two statistics.
CWordTable TitleWords()
{
    CWordTable words;
    words.Load({{"none", 0, 1100}});
    words.SetText("Channel", 7, 386);
    words.SetText("Minimum", 7, 1040);
    words.SetText("Maximum", 7, 1041);
    return words;
}

}  // namespace

TEST(SeriesTitles, PartsInTheOrderOfTheCodes)
{
    const CWordTable words = TitleWords();
    const std::string channelWord = "Channel";
    // Code 1 gives the site code and code 5 the channel word followed by channel + 1. Code 6 gives
    // the channel text, and codes 4 and 7 give the two trailing texts. The channel passed to the
    // source is the channel itself, so 2 finds "Outlet".
    struct Case {
        const char* name;
        TitleParts parts;
        const char* zone;
        const char* location;
        const char* channelText;
        int channel;
        std::string expected;
    } cases[] = {
        {"no parts", Parts({}), nullptr, nullptr, nullptr, 1, ""},
        {"one part has no separator", Parts({1}), nullptr, nullptr, nullptr, 1, "1234567"},
        {"given texts", Parts({1, 5, 6, 4, 7}), nullptr, nullptr, "Inlet", 1,
         "1234567 : " + channelWord + " 2 : Inlet : four : seven"},
        // The zone code is the site code cut to the first width; the location is not found.
        {"zone and channel text from the source", Parts({2, 3, 6}), nullptr, nullptr, nullptr, 2, "North : Outlet"},
        {"given names win", Parts({3, 2}), "Zone", "Mill Lane", nullptr, 1, "Mill Lane : Zone"},
        {"unknown codes add nothing", Parts({9, 0, 1, 200}), nullptr, nullptr, nullptr, 1, "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSource source;
        EXPECT_EQ(ComposeSeriesTitle(words, c.parts, "1234567", c.zone, c.location, "four", c.channel,
                                     c.channelText, "seven", &source, 4),
                  c.expected);
    }
}

TEST(SeriesTitles, StatisticTitles)
{
    const CWordTable words = TitleWords();
    const std::string word = "'Minimum'   ";
    FakeSource source;
    // Kinds 1 and 2 prefix the quoted word for Minimum and Maximum, and kind 8 adds none. Channel
    // −1 switches to the function parts, where code 1 gives "Fn" followed by the site code and
    // code 2 gives the second name. Without function parts the whole title, prefix included, is
    // empty.
    struct Case {
        const char* name;
        int channel;
        int kind;
        TitleParts functionParts;
        std::string expected;
    } cases[] = {
        {"site", 0, 1, Parts({}), word + "1234567 : Channel 1"},
        {"kind 8 has no word", 0, 8, Parts({}), "1234567 : Channel 1"},
        {"function", -1, 2, Parts({1, 2}), "'Maximum'   Fn1234567 : Second"},
        {"function without parts", -1, 8, Parts({}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComposeStatisticTitle(words, Parts({1, 5}), c.functionParts, "1234567", "Second", c.channel,
                                        nullptr, c.kind, &source, 4),
                  c.expected);
    }
}
