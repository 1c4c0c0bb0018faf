/*
 * Maps a command id to the word numbers of its tooltip. Two ids depend on the context and the rest
 * come from the fixed table. nullopt means the id has no entry; an empty vector means the id is
 * known but has no words now.
 */
#include "shell/frame/ToolTipText.h"

#include <map>

std::optional<std::vector<int>> ToolTipWords(int id, const ToolTipContext& context)
{
    static const std::map<int, int> table = {
        {1014, 726},   {1054, 728},   {1055, 730},   {1056, 727},   {32780, 1233}, {32781, 1232},
        {32782, 794},  {32783, 1224}, {32784, 832},  {32787, 837},  {32788, 838},  {32789, 839},
        {32790, 840},  {32791, 841},  {32794, 1225}, {32799, 14},   {32825, 1241}, {32888, 1322},
        {32908, 842},  {32909, 1327}, {32910, 1328}, {32914, 1330}, {32915, 1331}, {32916, 1332},
        {32935, 1371}, {57600, 829},  {57607, 833},
    };
    // This id has a tip only when there is a help pane. Its word follows the collapsed state.
    if (id == 257) {
        if (!context.hasHelpPane) return std::nullopt;
        return std::vector<int>{context.helpCollapsed ? 732 : 731};
    }
    if (id == 32913) {
        if (!context.hasActiveSeries) return std::vector<int>{};
        // Category codes 2 and 9 each pick their own second word; every other code shares one.
        const int second = context.categoryCode == 2 ? 1329 : context.categoryCode == 9 ? 1357 : 1359;
        return std::vector<int>{1356, second};
    }
    auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    return std::vector<int>{it->second};
}
