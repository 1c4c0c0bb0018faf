#pragma once
// What the tools that put their results in a window ask of the main frame: the open windows
// of a type to offer as the target, the title the next window of a type would get, and the
// graphs of the open data windows.
#include <QIcon>
#include <QString>
#include <cstdint>
#include <vector>

#include "analysis/results/AnalysisResult.h"

class CGraphSeries;
class PlotState;
class QObject;

struct ResultWindow {
    QString title;
    QIcon icon;
    QObject* window = nullptr;  // handed back to the main frame as the target
};

// One graph of an open window, as the graph combos offer it.
struct OpenGraph {
    QString text;
    QIcon icon;
    const CGraphSeries* series = nullptr;
    const PlotState* plot = nullptr;  // of its window
};

// One graph of an open window as the graph lists show it: the window's title, the slot with
// its units ("%d - %s") and the graph's name.
struct GraphRow {
    QString windowTitle;
    QString slotText;
    QString name;
    QIcon icon;
    int slot = -1;
    const CGraphSeries* series = nullptr;
    QObject* window = nullptr;  // handed back to the main frame
};

class IResultWindows {
public:
    virtual ~IResultWindows() = default;
    virtual std::vector<ResultWindow> OpenWindowsOfType(int32_t type) const = 0;
    virtual QString NextWindowTitle(int32_t type) const = 0;
    virtual std::vector<OpenGraph> GraphsOfType(int32_t type) const = 0;
    // The same graphs as the graph lists show them, for graph select.
    virtual std::vector<GraphRow> GraphRowsOfType(int32_t type) const = 0;
};
