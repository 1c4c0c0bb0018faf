/*
 * Splits the view's client area into graph and table panes, and shrinks the table when the space
 * is too small for both. CTableLayoutCopy keeps a private copy of one block of display settings
 * and maps each table mode to its byte there. TableTitleWord maps a table mode to a title word.
 */
#include "graphs/view/PaneLayout.h"

#include <algorithm>
#include <cstring>

#include "datastore/settings/DisplaySettings.h"

PaneRects ComputePaneRects(const GraphRect& client, bool tableBelow, bool graphHalfHeight, int tableWidthBeside)
{
    PaneRects r;
    if (tableBelow) {
        const int32_t h = client.Height();
        // A client height of 600 gives the graph its top 300 pixels at half height, otherwise the
        // top 400.
        r.graph = {client.left, client.top, client.right, client.bottom - (graphHalfHeight ? h / 2 : h / 3)};
        r.table = {client.left, r.graph.bottom + 1, client.right, client.bottom};
    } else {
        r.graph = {client.left, client.top, client.right - tableWidthBeside, client.bottom};
        r.table = {r.graph.right, client.top - 3, client.right, client.bottom};
    }
    return r;
}

PaneRects GiveTableWay(PaneRects panes, const GraphRect& client, bool tableBelow)
{
    const int32_t extent = tableBelow ? client.Height() : client.Width();
    // This is a reference into the local copy, so the assignment below moves the graph's returned
    // edge.
    int32_t& graphEdge = tableBelow ? panes.graph.bottom : panes.graph.right;
    const int32_t clientEdge = tableBelow ? client.bottom : client.right;
    const int32_t asked = clientEdge - graphEdge;
    // For example, with an extent of 500 and a table that asks 300, the rest is 200. That is at
    // least half of 300, so the table gets 200 and the graph keeps 300. With an extent of 350, the
    // rest of 50 is below 150, so the table gets nothing.
    if (asked <= 0 || extent - asked >= asked) return panes;
    int32_t share = std::max(extent - asked, 0);
    if (share < asked / 2) share = 0;
    graphEdge = clientEdge - share;
    if (tableBelow)
        panes.table.top = std::min(graphEdge + 1, client.bottom);
    else
        panes.table.left = graphEdge;
    return panes;
}

CTableLayoutCopy::CTableLayoutCopy(const DisplaySettings& display)
{
    static_assert(kSize == DisplaySettings::kTableLayoutSize);
    // The static_assert guarantees that the copy takes exactly the settings block's size, starting
    // at its offset.
    std::memcpy(bytes_.data(), display.data() + DisplaySettings::kTableLayout, kSize);
}

int CTableLayoutCopy::ByteOfMode(int mode)
{
    // This table is indexed by table mode. Modes 5 and 6 both read byte 4, and mode 4 reads byte
    // 56.
    static constexpr int kBytes[] = {0, 1, 2, 3, 56, 4, 4, 5};
    return (mode >= 0 && mode < 8) ? kBytes[mode] : -1;
}

bool CTableLayoutCopy::TableBeside(int mode) const
{
    const int at = ByteOfMode(mode);
    return at >= 0 && bytes_[size_t(at)] != 0;
}

void CTableLayoutCopy::SetTableBeside(int mode, bool beside)
{
    const int at = ByteOfMode(mode);
    if (at >= 0) bytes_[size_t(at)] = beside ? 1 : 0;
}

int TableTitleWord(int mode)
{
    static constexpr int kWords[] = {1235, 890, 1269, 863, 1407, 1060, 1444, 1281};
    return (mode >= 0 && mode < 8) ? kWords[mode] : 0;
}
