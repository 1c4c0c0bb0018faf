#pragma once
// Graph windows for the text dialogs' tests: a day of quarter-hour flows, and a high-rate
// pressure whose first sample stands 50 hundredths into its second, 10 hundredths apart.
// The windows count their repaints.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "graphs/datawindow/DataGraphWnd.h"
#include "graphs/datawindow/DataWindowTestSupport.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/window/GraphWnd.h"
#include "graphs/window/interaction/GraphSlots.h"
#include "graphs/window/plot/GraphTicks.h"

namespace texts_test {

using datawindow_test::kBase;

class CountingWnd : public CDataGraphWnd {
public:
    using CDataGraphWnd::CDataGraphWnd;
    void OnPaintDone() override { ++paints; }
    int paints = 0;
};

inline std::unique_ptr<CountingWnd> FlowWindow()
{
    auto wnd = std::make_unique<CountingWnd>();
    wnd->resize(700, 400);
    int slot = -1;
    wnd->Slots().AddSeries(datawindow_test::ChannelSeries(96, 20, 2, "Flow", "l/s"), slot);
    wnd->RescaleAxes();
    return wnd;
}

inline std::unique_ptr<CountingWnd> HighRateWindow(int32_t firstHundredths = 50)
{
    GraphWndSetup setup;
    setup.xAxisMode = xAxisHighRate;
    auto wnd = std::make_unique<CountingWnd>(setup);
    wnd->resize(700, 400);
    auto series = std::make_unique<CGraphSeries>(seriesHighRate, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = 1000;
    v.interval = 10;
    v.firstSampleSeconds = v.baseTime = kBase + 3600;
    v.firstSampleHundredths = firstHundredths;
    v.values.assign(1000, 5.0f);
    v.minimum = 0;
    v.maximum = 10;
    v.name = "Pressure";
    int slot = -1;
    wnd->Slots().AddSeries(std::move(series), slot);
    wnd->RescaleAxes();
    return wnd;
}

// Runs `act` on the modal dialog of that type once the event loop opens it.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

}  // namespace texts_test
