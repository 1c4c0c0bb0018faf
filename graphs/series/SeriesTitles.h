#pragma once
// Titles of series composed from the parts the display settings choose.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Where a title finds the parts its caller did not give: the zone and site databases.
class ISiteTitleSource {
public:
    virtual ~ISiteTitleSource() = default;
    virtual std::optional<std::string> ZoneName(const std::string& zoneCode) = 0;
    virtual std::optional<std::string> LocationName(const std::string& siteCode) = 0;
    virtual std::optional<std::string> ChannelText(const std::string& siteCode, int channel) = 0;
};

class CWordTable;

using TitleParts = std::array<uint8_t, 20>;

// The parts in the order of the codes: 1 site code, 2 zone name, 3 location name, 4 text 4,
// 5 the channel word and number, 6 channel text, 7 text 7; each followed by " : ", the last
// one without. Null texts are looked up where the source has them, else left out.
std::string ComposeSeriesTitle(const CWordTable& words, const TitleParts& parts, const std::string& siteCode,
                               const char* zoneName, const char* locationName, const char* text4, int channelIndex,
                               const char* channelText, const char* text7, ISiteTitleSource* source,
                               int siteCodeWidth1);

// A statistic series' title: the statistic's word in quotes (none for kind 8), then the
// function's parts (a channel below 0) or the site's title.
std::string ComposeStatisticTitle(const CWordTable& words, const TitleParts& siteParts,
                                  const TitleParts& functionParts, const std::string& name, const char* secondName,
                                  int channelIndex, const char* channelText, int kind, ISiteTitleSource* source,
                                  int siteCodeWidth1);
