#pragma once
// The styles a graph window draws its series in.

enum GraphType : int {
    graphLine = 0,
    graph3DRibbon = 2,
    graphFilledLine = 3,
    graphBar = 4,
    graph3DBar = 5,
    graphBarGaps = 6,
    graph3DBarGaps = 7,
    graphPoints = 8,
    graph3DLine = 9,
    graph3DFilledLine = 10,
};
constexpr bool IsGraphType3D(int type)
{
    return type == graph3DRibbon || type == graph3DBar || type == graph3DBarGaps || type == graph3DLine ||
           type == graph3DFilledLine;
}
