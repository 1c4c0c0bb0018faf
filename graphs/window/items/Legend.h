#pragma once
// The legend over the plot: one row for each Y axis (the active series, then the second), a
// box in the slot's colour, the slot's number and its legend text.
#include <QFont>
#include <functional>
#include <string>

class CGraphDC;
class PlotState;

class Legend {
public:
    // Clears the legend area and writes its rows; textOf gives a slot's legend text. The box of
    // a masked series is outlined in grey.
    static void Draw(CGraphDC& dc, const PlotState& plot, const QFont& font, int charW, int charH,
                     const std::function<std::string(int slot)>& textOf);
};
