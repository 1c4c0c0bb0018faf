#pragma once
// The report texts of a pipe test as the tested slot's graph window shows them.
#include "analysis/pipetest/PipeTestTexts.h"
#include "graphs/window/plot/PlotTexts.h"

class CWordTable;
class ISeriesPresentation;

class CGraphPipeTestTexts : public IPipeTestTexts {
public:
    // The window's texts and presentation, which outlive this.
    CGraphPipeTestTexts(const PlotTexts& labels, const ISeriesPresentation& presentation, int slot,
                        const CWordTable& words);

    std::string TimeOfDayText(int64_t time) const override;
    std::string DateText(int64_t time) const override;
    float DisplayValue(float stored) const override;
    std::string UnitsText() const override;
    std::string Word(int number) const override;

private:
    std::pair<std::string, std::string> XTexts(int64_t time) const;

    PlotTexts labels_;
    const ISeriesPresentation& presentation_;
    int slot_;
    const CWordTable& words_;
};
