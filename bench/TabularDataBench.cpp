// Tabular Data over 10,000,000 samples beside a bare table view over a model of as many empty
// rows: building the table, showing it and scrolling to its last row. Goal: at most 1.2 times
// the bare view.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableGraphWindow.h"
#include "graphs/tables/TableGridCtrl.h"
#include "graphs/tables/TablePane.h"

namespace {

// The same count sizes both the series and the bare model, so both views have as many rows.
constexpr int kSamples = 10000000;

// QApplication keeps a reference to argc and to argv, so they are statics that live as long as the
// application. The application is never deleted.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "tarnel-bench";
    static char* argv[] = {name, nullptr};
    // The platform must be set before the QApplication is constructed. A caller's own setting is
    // kept, and otherwise the benchmark runs offscreen without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Gives the table pane one unmasked slot holding the long series.
class OneSeriesWindow : public ITableGraphWindow {
public:
    explicit OneSeriesWindow(CGraphSeries& series) : series_(series) {}
    int XAxisMode() const override { return 0; }
    int TableDateMode() const override { return 1; }
    int FormatXText(int32_t x, std::string& timeText, std::string& dateText) const override
    {
        char text[16];
        // Prints x as a time of day. For example, x = 86460 gives "00:01:00".
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", x / 3600 % 24, x / 60 % 60, x % 60);
        timeText = text;
        dateText = "27/09/1972";
        return 3;
    }
    int SlotCount() const override { return 1; }
    CGraphSeries* SlotSeries(int) const override { return &series_; }
    bool SlotMasked(int) const override { return false; }
    int SlotIcon(int) const override { return 85; }
    std::string SlotUnitsText(int) const override { return "l/s"; }
    int ActiveSlot() const override { return 0; }
    std::vector<int> SlotOrder() const override { return {0}; }
    void ResetYZoom() override {}

private:
    CGraphSeries& series_;
};

CGraphSeries& LongSeries()
{
    // Built once and kept for the program's life: kSamples values of 1.5 at 60 s intervals,
    // starting at 1000 × 86400 + 60 = 86,400,060 s.
    static CGraphSeries* series = [] {
        auto* s = new CGraphSeries(seriesTime, SeriesSettings{});
        SeriesValues& v = s->Values();
        v.values.assign(kSamples, 1.5f);
        v.count = kSamples;
        v.start = 1000 * 86400 + 60;
        v.interval = 60;
        return s;
    }();
    return *series;
}

// A flat model with kSamples rows and one column. Every cell is empty, and valid parents have no
// children.
class EmptyRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kSamples; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

// Both views go through the same steps, so the timings differ only in what the views themselves
// do. The first processEvents lets show and layout settle before scrolling. repaint() paints
// synchronously, and the last processEvents flushes anything still pending.
void ShowAndScroll(QTableView& view)
{
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    view.scrollToBottom();
    view.repaint();
    QApplication::processEvents();
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The "ratio" counter is the table's time over the bare view's, timed side by side.
void BM_TabularData(benchmark::State& state)
{
    App();
    OneSeriesWindow window(LongSeries());
    EmptyRows model;
    const CWordTable words;
    StderrPrompts prompts;
    double tableSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            CTableGridCtrl grid;
            CTablePane pane(grid, window, words, prompts);
            pane.Show(tableTabularData, false, 0, 0);
            // The grid is passed as a QTableView, so it is shown and scrolled exactly like the
            // bare view.
            ShowAndScroll(grid);
        }
        const auto middle = std::chrono::steady_clock::now();
        {
            // The bare view is also built, shown and destroyed inside its timed span.
            QTableView view;
            view.setModel(&model);
            ShowAndScroll(view);
        }
        const auto end = std::chrono::steady_clock::now();
        tableSeconds += Seconds(middle - start);
        bareSeconds += Seconds(end - middle);
        // Only the table's time is reported. The bare view feeds only the ratio.
        state.SetIterationTime(Seconds(middle - start));
    }
    // The guard avoids dividing by zero when no bare-view time accumulated.
    state.counters["ratio"] = bareSeconds > 0 ? tableSeconds / bareSeconds : 0;
}
BENCHMARK(BM_TabularData)->Unit(benchmark::kMillisecond)->UseManualTime();

// The bare view alone, with automatic timing, as an absolute reference.
void BM_BareTableView(benchmark::State& state)
{
    App();
    EmptyRows model;
    for (auto _ : state) {
        QTableView view;
        view.setModel(&model);
        ShowAndScroll(view);
    }
}
BENCHMARK(BM_BareTableView)->Unit(benchmark::kMillisecond);

}  // namespace
