/*
 * Gives the table tests an English CWordTable loaded from the source tree's word files, a
 * FakeTableWindow that answers the ITableGraphWindow queries from public fields a test sets
 * directly, and helpers that build evenly spaced series of given values. The fake holds raw
 * pointers to series the test owns and counts how often the Y zoom is reset. It formats X as time
 * of day in seconds or, in X mode 1, as hundredths counted from highRateBaseTime.
 */
#pragma once
// Shared pieces of the table tests: the program's English words, a graph window of plain
// values, and series built by hand.
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datastore/time/DateText.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableGraphWindow.h"
#include "support/EvenSamples.h"

constexpr int32_t kDay = 86400;
constexpr int32_t kMidnight = 1000 * kDay;  // Wednesday 27/09/1972

// Loads the English word texts of resources/words into a table for the test's life.
class EnglishWords {
public:
    EnglishWords()
    {
        table_.Load({{"none", 0, 1486}});
        // The word files are read from TARNEL_SOURCE_DIR when it is set, else from the working
        // directory. A file that cannot be opened adds no words and raises no error.
        const std::string root = std::getenv("TARNEL_SOURCE_DIR") ? std::getenv("TARNEL_SOURCE_DIR") : ".";
        for (const char* file : {"gnrlword.txt", "tarnelword.txt"}) {
            std::ifstream in(root + "/resources/words/" + file);
            std::string line;
            while (std::getline(in, line)) {
                // Each line is "<number>\t<text>": the text after the first tab is stored under
                // that number, and lines without a tab are skipped. std::stoi throws if the part
                // before the tab does not start with a number.
                const size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                const std::string text = line.substr(tab + 1);
                table_.SetText(text.c_str(), text.size(), std::stoi(line.substr(0, tab)));
            }
        }
    }
    // Lets an EnglishWords be passed wherever a const CWordTable& is taken.
    operator const CWordTable&() const { return table_; }

private:
    CWordTable table_;
};

// A graph window of eight seriesInSlots with times as "hh:mm:ss" and dates as "dd/mm/yyyy".
class FakeTableWindow : public ITableGraphWindow {
public:
    int xAxisMode = 0;
    int32_t highRateBaseTime = 0;  // the second from which high-rate X counts hundredths
    int tableDateMode = 1;
    std::vector<CGraphSeries*> seriesInSlots = std::vector<CGraphSeries*>(8, nullptr);
    std::vector<bool> masked = std::vector<bool>(8, false);
    std::map<int, std::string> units;
    int activeSlot = -1;
    std::vector<int> order;
    int yZooms = 0;

    int XAxisMode() const override { return xAxisMode; }
    int TableDateMode() const override { return tableDateMode; }
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override
    {
        if (xAxisMode == 1) {
            // For example, x = 12345 gives highRateBaseTime + 123 seconds. The fraction is 100 +
            // 45 = 145 without its first digit, so ".45", and a remainder of 5 gives ".05".
            const int32_t seconds = x / 100 + highRateBaseTime;
            FormatTimeOfDay(seconds, timeText);
            timeText += "." + std::to_string(100 + x % 100).substr(1);
            return FormatDateText(seconds, dateText, dateOrderDmy4);
        }
        FormatTimeOfDay(x, timeText);
        return FormatDateText(x, dateText, dateOrderDmy4);
    }
    int SlotCount() const override { return int(seriesInSlots.size()); }
    // at() throws std::out_of_range for a slot outside the eight.
    CGraphSeries* SlotSeries(int slot) const override { return seriesInSlots.at(size_t(slot)); }
    bool SlotMasked(int slot) const override { return masked.at(size_t(slot)); }
    int SlotIcon(int slot) const override { return 85 + slot; }
    std::string SlotUnitsText(int slot) const override
    {
        auto it = units.find(slot);
        return it == units.end() ? std::string() : it->second;
    }
    int ActiveSlot() const override { return activeSlot; }
    std::vector<int> SlotOrder() const override
    {
        // An order set by the test wins. Otherwise the active slot comes first and the other
        // filled slots follow in slot order, so active 2 with series in slots 0 and 2 gives {2,
        // 0}.
        if (!order.empty()) return order;
        std::vector<int> out;
        if (activeSlot >= 0) out.push_back(activeSlot);
        for (int s = 0; s < SlotCount(); ++s)
            if (seriesInSlots[size_t(s)] && s != activeSlot) out.push_back(s);
        return out;
    }
    // Counted so tests can check whether an edit reset the Y zoom.
    void ResetYZoom() override { ++yZooms; }

    void Put(int slot, CGraphSeries& series, const std::string& unitText = "")
    {
        // Only a pointer is kept, so the caller must keep the series alive while the window uses
        // it. A later Put to the same slot replaces its units text, and the first slot put becomes
        // the active one.
        seriesInSlots.at(size_t(slot)) = &series;
        units[slot] = unitText;
        if (activeSlot < 0) activeSlot = slot;
    }
};

// A time series of the values with its first sample at `first`.
inline std::unique_ptr<CGraphSeries> MakeSeries(std::vector<float> values, int32_t first, int32_t interval = 900,
                                                int16_t category = 0, const std::string& name = "Series")
{
    // The values are spaced interval seconds apart from first; the name and the channel's category
    // code are set afterwards.
    auto s = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = s->Values();
    SetEvenSamples(v, std::move(values), first, interval);
    v.name = name;
    s->Channel().category.SetCode(category);
    return s;
}

inline std::vector<float> Ramp(int n, float step = 1.0f)
{
    std::vector<float> v;
    // For example, Ramp(3, 0.5f) gives {0, 0.5, 1}.
    for (int i = 0; i < n; ++i) v.push_back(float(i) * step);
    return v;
}
