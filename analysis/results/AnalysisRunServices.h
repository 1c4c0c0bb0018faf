#pragma once
// What the run of an analysis reports through and builds with, beside its source and request.
#include <cstdint>
#include <functional>

class CUnitTable;
class CWordTable;
class IPrompts;
struct SeriesSettings;

// Called now and then with the work done so far and the work to do.
using ProgressStep = std::function<void(int64_t done, int64_t total)>;

struct AnalysisRunServices {
    const CWordTable& words;
    IPrompts& prompts;
    const SeriesSettings& settings;
    const CUnitTable* units = nullptr;  // the active window's
    ProgressStep progress;              // none for a run that shows no progress
};
