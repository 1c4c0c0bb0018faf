#pragma once
// The main window's status bar: the message pane, the label pane and the clock pane with its
// once-a-second change, and the times the tables last wrote to it.
#include <QStatusBar>
#include <memory>

#include "graphs/tables/PaneTable.h"

class CAppConfig;
class CStatusClock;
class CWordTable;
class QLabel;

class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CFrameStatusBar(const CWordTable& words, const CAppConfig& config, QWidget* parent);
    ~CFrameStatusBar() override;

    // Pane 0: word 1015 and the text; null empties it.
    void SetStatusText(const char* text);
    // The clock pane shows the wall-clock time whenever the local second changed.
    void Tick();
    QString ClockText() const;
    CStatusTimes& Times() { return times_; }

private:
    const CWordTable& words_;
    const CAppConfig& config_;
    std::unique_ptr<CStatusClock> clock_;
    QLabel* clockPane_ = nullptr;
    CStatusTimes times_;
};
