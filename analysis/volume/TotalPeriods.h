#pragma once
// The periods the flow-to-volume and rainfall dialogs offer for a source interval, with the
// one chosen at first.
#include <cstdint>
#include <string>
#include <vector>

class CWordTable;

struct TotalPeriodItem {
    int code = 0;
    int32_t seconds = 0;
    std::string text;
};

struct TotalPeriodList {
    std::vector<TotalPeriodItem> items;
    int selected = -1;  // index into the items
};

// Volume periods: every fixed period not shorter than the interval (the year always), then the
// interval itself (code 9) when no period equals it. The period equal to the interval is
// chosen, else the interval itself.
TotalPeriodList FlowVolumePeriods(int32_t interval, const CWordTable& words);
// Rainfall periods: the interval itself first (code 0), then the fixed periods not shorter
// than the interval as codes 1 to 9. The period equal to the interval is chosen, else the
// interval itself.
TotalPeriodList RainfallPeriods(int32_t interval, const CWordTable& words);
