#pragma once
// A small graph window for export tests: six 900-second samples from 23:15 on 14 June 2005
// across midnight with a negative, a zero and a hidden flagged sample, read from the files
// of site ZONE123 (zone ZONE "North Zone", location "High Street"); and a high-rate series
// of five samples 25 hundredths apart across the same midnight.
#include <memory>
#include <optional>
#include <string>

#include "analysis/export/ExportWindow.h"
#include "analysis/export/ExportWriters.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/channels/Units.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/series/SeriesTitles.h"

constexpr int32_t k2315 = 1118790900;      // 14/06/05 23:15:00
constexpr int32_t k2300 = 1118790000;      // 14/06/05 23:00:00
constexpr int32_t k1000 = 1118743200;      // 14/06/05 10:00:00
constexpr int32_t k235959 = 1118793599;    // 14/06/05 23:59:59

class FakeSiteNames : public ISiteTitleSource {
public:
    std::optional<std::string> ZoneName(const std::string& code) override
    {
        if (code == "ZONE") return std::string("North Zone");
        return std::nullopt;
    }
    std::optional<std::string> LocationName(const std::string& code) override
    {
        if (code == "ZONE123") return std::string("High Street");
        return std::nullopt;
    }
    std::optional<std::string> ChannelText(const std::string&, int) override { return std::nullopt; }
};

inline std::unique_ptr<CGraphSeries> MakeSeries(int32_t start, int32_t interval, std::vector<float> values,
                                                const char* format = "%.1f")
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.values = std::move(values);
    v.count = int32_t(v.values.size());
    v.start = start;
    v.interval = interval;
    v.end = start + interval * v.count;
    v.valueFormat = format;
    series->Channel().sampleKind = 3;
    return series;
}

// The six samples of the site's flow channel 02, shown at twice their value plus 0.5.
inline std::unique_ptr<CGraphSeries> MakeSiteSeries()
{
    auto series = MakeSeries(k2315, 900, {12.5f, -1.5f, 0.0f, 3.25f, 7.0f, 10.0f}, "%.2f");
    SeriesValues& v = series->Values();
    v.name = "Inlet main";
    v.status = {0, 0, 0, 0, statusFlaggedBad, 0};
    ChannelSetup& c = series->Channel();
    c.sampleKind = 0;
    c.dataPath = "/data/RZONE123/L0001001.02D";
    c.siteCode = "ZONE123";
    c.unitFactor = 2.0f;
    c.unitOffset = 0.5f;
    c.category.SetCode(categoryFlow);
    c.rawI16 = {125, -15, 0, 32, 70, 100};
    c.rawCount = 6;
    c.rawInterval = 900;
    return series;
}

inline std::unique_ptr<CGraphSeries> MakeHighRateSeries()
{
    auto series = std::make_unique<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.values = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    v.count = 5;
    v.start = 0;
    v.interval = 25;
    v.end = 125;
    return series;
}

inline CExportWindowValues WindowOf(std::initializer_list<const CGraphSeries*> series, int32_t visibleStart,
                                    int32_t visibleEnd)
{
    CExportWindowValues window;
    for (const CGraphSeries* s : series) window.graphSlots.push_back({s, false});
    window.activeSlot = 0;
    window.visibleStart = visibleStart;
    window.visibleEnd = visibleEnd;
    window.dateOrder = 0;
    window.hideFlagged = true;
    return window;
}

inline std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
