#include "graphs/view/PaneLayout.h"

#include <cstring>

#include "datastore/settings/DisplaySettings.h"

PaneRects ComputePaneRects(const GraphRect& client, bool tableBelow, bool graphHalfHeight, int tableColumnWidth)
{
    PaneRects r;
    if (tableBelow) {
        const int32_t h = client.Height();
        r.graph = {client.left, client.top, client.right, client.bottom - (graphHalfHeight ? h / 2 : h / 3)};
        r.table = {client.left, r.graph.bottom + 1, client.right, client.bottom};
    } else {
        r.graph = {client.left, client.top, client.right - 2 * tableColumnWidth, client.bottom};
        r.table = {r.graph.right, client.top - 3, client.right, client.bottom};
    }
    return r;
}

CTableLayoutCopy::CTableLayoutCopy(const DisplaySettings& display)
{
    static_assert(kSize == DisplaySettings::kTableLayoutSize);
    std::memcpy(bytes_.data(), display.data() + DisplaySettings::kTableLayout, kSize);
}

int CTableLayoutCopy::ByteOfMode(int mode)
{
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
