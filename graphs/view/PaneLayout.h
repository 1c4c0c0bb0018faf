#pragma once
// Where the view puts its graph and table panes, which table modes stand beside the graph,
// and the table titles: plain arithmetic the view and its tests share.
#include <array>
#include <cstdint>

#include "graphs/window/plot/GraphRect.h"

class DisplaySettings;

struct PaneRects {
    GraphRect graph;
    GraphRect table;
};

// Below: the graph keeps 1/2 (half height) or 2/3 of the height and the table starts one pixel
// under it. Beside: the table takes its width at the right, starting 3 pixels above the view so
// that its top border lies outside.
PaneRects ComputePaneRects(const GraphRect& client, bool tableBelow, bool graphHalfHeight, int tableWidthBeside);

// The panes of a view too narrow (table beside) or too short (table below) for both: the
// table gives way first. The graph keeps at least as much as the table asks for, the table
// takes the rest, and a table left with less than half of what it asks for gives all of it
// to the graph. Panes with room are returned as they are.
PaneRects GiveTableWay(PaneRects panes, const GraphRect& client, bool tableBelow);

// The view's own copy of the display settings' table layout block: one byte per table mode,
// 1 when that mode's table stands beside the graph. The copy is never written back.
class CTableLayoutCopy {
public:
    static constexpr int kSize = 106;

    explicit CTableLayoutCopy(const DisplaySettings& display);

    // The byte of a table mode; the two statistics modes share one. -1 for other modes.
    static int ByteOfMode(int mode);
    bool TableBeside(int mode) const;
    void SetTableBeside(int mode, bool beside);
    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

private:
    std::array<uint8_t, kSize> bytes_{};
};

// The word of a table mode's title, 0 for a mode outside 0 to 7.
int TableTitleWord(int mode);
