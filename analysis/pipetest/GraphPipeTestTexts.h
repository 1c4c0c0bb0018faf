#pragma once
// The report texts of a pipe test as the tested slot's graph window shows them.
#include "analysis/pipetest/PipeTestTexts.h"

class CGraphWnd;
class CWordTable;

class CGraphPipeTestTexts : public IPipeTestTexts {
public:
    CGraphPipeTestTexts(CGraphWnd& window, int slot, const CWordTable& words);

    std::string TimeOfDayText(int64_t time) const override;
    std::string DateText(int64_t time) const override;
    float DisplayValue(float stored) const override;
    std::string UnitsText() const override;
    std::string Word(int number) const override;

private:
    CGraphWnd& window_;
    int slot_;
    const CWordTable& words_;
};
