#pragma once
// What the dialogs of the analyses that make graphs work with besides their source: the open
// windows a result may go to and what their runs work with.
#include "analysis/results/AnalysisRunServices.h"

class IResultWindows;

struct AnalysisDialogServices {
    const IResultWindows& windows;
    AnalysisRunServices run;
};
