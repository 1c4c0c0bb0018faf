#pragma once
// The texts a plot writes: the time and date under an X position with its day name, a value
// label and a series' legend text. Made for one use from the window's state.
#include <cstdint>
#include <string>

class CWordTable;
class ISeriesPresentation;
class PlotState;

class PlotTexts {
public:
    // words may be null: no day names.
    PlotTexts(const PlotState& plot, int dateOrder, const ISeriesPresentation& presentation, const CWordTable* words)
        : plot_(plot), dateOrder_(dateOrder), presentation_(presentation), words_(words)
    {
    }

    // The time and date texts of an X position; returns the weekday or -1.
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const;
    int FormatDateText(int32_t time, std::string& text) const;
    std::string DayName(int weekday) const;
    // "%.3f".
    static std::string ValueText(float value);
    // The series label, four blanks and the series name (left out when masked).
    std::string LegendText(int slot) const;

private:
    const PlotState& plot_;
    int dateOrder_;
    const ISeriesPresentation& presentation_;
    const CWordTable* words_;
};
