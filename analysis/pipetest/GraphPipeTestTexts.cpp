#include "analysis/pipetest/GraphPipeTestTexts.h"

#include <limits>

#include "datastore/words/WordTable.h"
#include "graphs/window/GraphWnd.h"

namespace {

// The time and date texts of the window; none for a time past what a window time holds.
std::pair<std::string, std::string> XTexts(CGraphWnd& window, int64_t time)
{
    std::pair<std::string, std::string> texts;
    if (time < 0 || time > std::numeric_limits<int32_t>::max()) return texts;
    window.Labels().FormatXText(int32_t(time), texts.first, texts.second);
    return texts;
}

}  // namespace

CGraphPipeTestTexts::CGraphPipeTestTexts(CGraphWnd& window, int slot, const CWordTable& words)
    : window_(window), slot_(slot), words_(words)
{
}

std::string CGraphPipeTestTexts::TimeOfDayText(int64_t time) const { return XTexts(window_, time).first; }

std::string CGraphPipeTestTexts::DateText(int64_t time) const { return XTexts(window_, time).second; }

float CGraphPipeTestTexts::DisplayValue(float stored) const
{
    return window_.Presentation().ToDisplayValue(stored, slot_);
}

std::string CGraphPipeTestTexts::UnitsText() const { return window_.Presentation().GetUnitsText(slot_); }

std::string CGraphPipeTestTexts::Word(int number) const { return words_.GetText(number); }
