/*
 * Adapts a graph window's labels, presentation and word table to the pipe-test text interface.
 * Every value is read for the slot given at construction, at the moment it is asked for. Times
 * below 0 give empty texts too.
 */
#include "analysis/pipetest/GraphPipeTestTexts.h"

#include <limits>

#include "datastore/words/WordTable.h"
#include "graphs/window/plot/SeriesPresentation.h"

CGraphPipeTestTexts::CGraphPipeTestTexts(const PlotTexts& labels, const ISeriesPresentation& presentation, int slot,
                                         const CWordTable& words)
    : labels_(labels), presentation_(presentation), slot_(slot), words_(words)
{
}

// The time and date texts of the window; none for a time past what a window time holds.
std::pair<std::string, std::string> CGraphPipeTestTexts::XTexts(int64_t time) const
{
    std::pair<std::string, std::string> texts;
    if (time < 0 || time > std::numeric_limits<int32_t>::max()) return texts;
    // One call fills both the time of day and the date; each public method keeps one part.
    labels_.FormatXText(int32_t(time), texts.first, texts.second);
    return texts;
}

std::string CGraphPipeTestTexts::TimeOfDayText(int64_t time) const { return XTexts(time).first; }

std::string CGraphPipeTestTexts::DateText(int64_t time) const { return XTexts(time).second; }

// The stored value is converted as the window shows the slot, through the presentation.
float CGraphPipeTestTexts::DisplayValue(float stored) const { return presentation_.ToDisplayValue(stored, slot_); }

std::string CGraphPipeTestTexts::UnitsText() const { return presentation_.GetUnitsText(slot_); }

std::string CGraphPipeTestTexts::Word(int number) const { return words_.GetText(number); }
