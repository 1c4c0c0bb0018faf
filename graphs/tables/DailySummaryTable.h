#pragma once
// One summary row per day of a series: minimum, maximum and mean with the times of the
// extremes, and the day's sum or flow figures. Rows go to EmitRow; the base class drops
// them. High-rate series are summarised per calendar date.
#include <array>
#include <cstdint>
#include <string>

#include "graphs/tables/DailySpan.h"
#include "graphs/tables/TableBuilder.h"
#include "graphs/tables/TableSettings.h"

class CWordTable;

class CGraphSeries;
class ITableGraphWindow;

using DailyRow = std::array<std::string, 9>;

// Which day a row covers: the time at which that day begins (for a partial first day the
// boundary one day before the first), or none for the header row.
struct DailyRowDay {
    bool header = false;
    int32_t dayStart = 0;
};

class CDailySummaryTable : public CTableBuilder {
public:
    static constexpr int32_t kDay = 86400;

    CDailySummaryTable(const ITableGraphWindow& window, const CGraphSeries& series, int slot, int32_t start,
                       int32_t end, bool partialDays, const TableSettings& settings, const CWordTable& words);

    // A start of 0 or less is one interval before the first sample; an end of 0 or less or
    // beyond the last sample is the last sample's time. Counts the days.
    void SetSeries(const CGraphSeries& series, int slot, int32_t start, int32_t end);
    int CountDays() const;
    // (t - first boundary) / 86400 + 1 for a time after the first boundary, else 0.
    int DayIndex(int32_t t) const;
    void Build() override;

    int32_t FirstBoundary() const { return span_.firstBoundary; }
    int32_t Start() const { return span_.start; }
    int32_t End() const { return span_.end; }

protected:
    virtual void EmitRow(const DailyRow& row, const DailyRowDay& day) {}

private:
    bool HighRate() const;
    int CountCalendarDays() const;
    void EmitHeader();
    void EmitDay(int32_t from, int32_t to, bool whole, int32_t dayStart);
    void BuildHighRate();
    // A figure in the series' value format, or "%.3e" when that is longer than 11 characters.
    std::string Figure(double v) const;

    const ITableGraphWindow& window_;
    const CGraphSeries* series_ = nullptr;
    int slot_ = 0;
    DailySpan span_;
    bool partialDays_ = true;
    TableSettings settings_;
    const CWordTable& words_;
};
