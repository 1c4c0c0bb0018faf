#pragma once
// The rows of the statistics table of one series over a time range: range, interval,
// minimum, maximum, mean and sum, and for flow and energy channels the figures derived
// from them. Each row goes to EmitRow; the base class drops them.
#include <array>
#include <cstdint>
#include <string>

#include "graphs/series/SeriesScaling.h"
#include "graphs/tables/TableBuilder.h"
#include "graphs/tables/TableSettings.h"

class CWordTable;

class CGraphSeries;
class ITableGraphWindow;

// A label and five texts; an empty text is an empty cell.
using StatisticsRow = std::array<std::string, 6>;

class CStatisticsTable : public CTableBuilder {
public:
    CStatisticsTable(const ITableGraphWindow& window, const CGraphSeries& series, int slot, int32_t rangeStart,
                     int32_t rangeEnd, bool sumWanted, const TableSettings& settings, const CWordTable& words);

    void SetSeries(const CGraphSeries& series, int slot);
    // true when the range differed from the stored one, which it then replaces.
    bool SetRange(int32_t start, int32_t end);
    void Build() override;

    float Total() const { return total_; }

protected:
    virtual void EmitRow(const StatisticsRow& row) {}

private:
    void EmitCommonRows();
    void EmitFlowRows();
    void EmitEnergyRow(double factor, const char* unit);
    // The time text of t with the date and weekday cells the table date mode asks for.
    std::array<std::string, 3> TimeCells(int32_t t) const;
    // The sample rate as a length of time: hh:mm:ss, with hundredths in a high-rate window.
    std::string IntervalText() const;
    std::string Value(double v) const;
    std::string UnitWord(int gallonsWord, int litresWord) const;

    const ITableGraphWindow& window_;
    const CGraphSeries* series_ = nullptr;
    int slot_ = 0;
    int32_t rangeStart_ = 0;
    int32_t rangeEnd_ = 0;
    int32_t interval_ = 0;
    float total_ = 0.0f;
    SeriesScaling scaling_;
    bool sumWanted_ = true;
    bool showDates_ = false;
    bool showWeekdays_ = false;
    TableSettings settings_;
    const CWordTable& words_;
};
