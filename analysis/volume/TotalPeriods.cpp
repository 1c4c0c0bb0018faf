/*
 * Builds both period lists from one table of fixed periods through AddFixed. The two lists differ
 * only in where the interval's own item goes: rainfall always puts it first, while the flow list
 * adds it last and only when no fixed period equals the interval.
 */
#include "analysis/volume/TotalPeriods.h"

#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"

namespace {

struct FixedPeriod {
    int number;
    int word;
    int32_t seconds;
};

constexpr FixedPeriod kFixed[] = {
    {15, 1299, 900},       {30, 1299, 1'800},      {1, 1437, 3'600},
    {6, 1300, 21'600},     {12, 1300, 43'200},     {1, 1301, 86'400},
    {1, 1438, 604'800},    {4, 1302, 2'419'200},   {1, 1303, 31'449'600},
};
// The last entry's index, offered whatever the interval.
constexpr int kYear = 8;

std::string FixedText(const FixedPeriod& p, const CWordTable& words)
{
    return std::to_string(p.number) + " " + words.GetText(p.word);
}

TotalPeriodItem OwnInterval(int code, int32_t interval, const CWordTable& words)
{
    return {code, interval, FormatText("%s (%d %s)", {words.GetText(1304), interval, words.GetText(1298)})};
}

// The fixed periods offered, numbered from the first code, and the index of the one equal to
// the interval (-1 when none is).
int AddFixed(TotalPeriodList& list, int32_t interval, int firstCode, const CWordTable& words)
{
    int equal = -1;
    for (int i = 0; i < int(std::size(kFixed)); ++i) {
        // Codes count skipped entries too, so each code keeps naming one fixed period: at 3,600 s
        // the first two entries are skipped and flow codes start at 2.
        if (interval > kFixed[i].seconds && i != kYear) continue;
        // The size before the push also counts rainfall's own item at index 0.
        if (kFixed[i].seconds == interval) equal = int(list.items.size());
        list.items.push_back({firstCode + i, kFixed[i].seconds, FixedText(kFixed[i], words)});
    }
    return equal;
}

}  // namespace

TotalPeriodList FlowVolumePeriods(int32_t interval, const CWordTable& words)
{
    TotalPeriodList list;
    list.selected = AddFixed(list, interval, 0, words);
    // At 7,200 s nothing equals the interval: six entries from 21,600 s up are offered, and the
    // own interval becomes item 6 and is selected.
    if (list.selected < 0) {
        list.items.push_back(OwnInterval(9, interval, words));
        list.selected = int(list.items.size()) - 1;
    }
    return list;
}

TotalPeriodList RainfallPeriods(int32_t interval, const CWordTable& words)
{
    TotalPeriodList list;
    list.items.push_back(OwnInterval(0, interval, words));
    const int equal = AddFixed(list, interval, 1, words);
    list.selected = equal < 0 ? 0 : equal;
    return list;
}
