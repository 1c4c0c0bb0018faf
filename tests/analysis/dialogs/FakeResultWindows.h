/*
 * Answers IResultWindows queries from three public vectors that the test fills. Graph rows and
 * graphs come back only for resultDataWindow. Open windows are filtered by type in the order they
 * were pushed. Each new window title is "Window" plus the type number.
 */
#pragma once
// The main frame's windows as the tools' dialogs see them, set up by the test.
#include <QObject>

#include "analysis/dialogs/ResultWindows.h"

class FakeResultWindows : public IResultWindows {
public:
    std::vector<GraphRow> GraphRowsOfType(int32_t type) const override
    {
        return type == resultDataWindow ? rows : std::vector<GraphRow>{};
    }
    std::vector<ResultWindow> OpenWindowsOfType(int32_t type) const override
    {
        std::vector<ResultWindow> found;
        for (const auto& [t, window] : open)
            if (t == type) found.push_back(window);
        return found;
    }
    QString NextWindowTitle(int32_t type) const override { return QStringLiteral("Window %1").arg(type); }
    std::vector<OpenGraph> GraphsOfType(int32_t type) const override
    {
        return type == resultDataWindow ? graphs : std::vector<OpenGraph>{};
    }

    std::vector<std::pair<int32_t, ResultWindow>> open;
    std::vector<OpenGraph> graphs;
    std::vector<GraphRow> rows;
};
