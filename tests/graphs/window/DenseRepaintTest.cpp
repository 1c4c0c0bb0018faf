// A dense series repaints from a summary of its samples kept between paints. Whatever changes
// the samples in place afterwards (a table edit, a fill, reprocessing, a plain write) shows on
// the next repaint exactly as in a window that never drew the old samples.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datastore/loading/SiteDataLoader.h"
#include "graphs/datawindow/SeriesReprocessing.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "graphs/tables/TableTestSupport.h"
#include "graphs/tables/TabularDataTable.h"
#include "graphs/window/plot/GraphType.h"
#include "graphs/window/GraphWnd.h"
#include "support/QtApp.h"
#include "support/ScriptedPrompts.h"
#include "graphs/window/interaction/GraphSlots.h"

namespace {

// With a 300-pixel window this gives the dense case, many samples per pixel column.
constexpr int kSamples = 150000;
constexpr int32_t kFirst = kMidnight + 60;

using Edit = std::function<void(CGraphSeries&)>;

// A window with one dense series on a fixed scale: about 750 samples a pixel column.
std::unique_ptr<CGraphWnd> DenseWindow(int graphType, CGraphSeries*& series)
{
    TestApp();
    std::vector<float> values(kSamples);
    // A slow sine of ±30 plus a sawtooth that climbs 0.1 per sample and restarts every 89 samples,
    // so every value stays within -30..38.8.
    for (int i = 0; i < kSamples; ++i) values[size_t(i)] = float(std::sin(i * 0.0001) * 30 + (i % 89) * 0.1);
    std::unique_ptr<CGraphSeries> made = MakeSeries(std::move(values), kFirst, 60);
    // The window takes ownership of the series. The raw pointer stays valid only while that window
    // lives.
    series = made.get();
    SeriesValues& v = series->Values();
    // The edits write 95, -90 and -80. These limits keep them inside the scale, so a change shows
    // as moved pixels and not as a rescale.
    v.minimum = -100;
    v.maximum = 100;
    auto wnd = std::make_unique<CGraphWnd>();
    wnd->SetGraphType(graphType);
    wnd->resize(300, 240);
    int slot = -1;
    wnd->Slots().AddSeries(std::move(made), slot);
    wnd->RescaleAxes();
    wnd->LayoutGraph();
    return wnd;
}

QImage Picture(CGraphWnd& wnd)
{
    // A repaint followed by a copy, because the next repaint overwrites the backing image.
    wnd.RepaintNow();
    return wnd.BackingImage().copy();
}

// Writes text into the table at row sample + 1, column 1, through a table built over this one
// series with editing on. The write must be reported as stored.
void EditInTable(CGraphSeries& series, int sample, const char* text)
{
    EnglishWords words;
    ScriptedPrompts prompts;
    FakeTableWindow window;
    CTableStore store;
    CStatusTimes statusTimes;
    window.Put(0, series);
    TableSettings settings;
    settings.editData = true;
    CTabularDataTable table({window, store, settings, words, prompts, false, nullptr, statusTimes});
    table.Build();
    ASSERT_EQ(table.WriteBack(sample + 1, 1, text), writeBackStored);
}

}  // namespace

TEST(DenseRepaint, AChangeInPlaceShowsOnTheNextRepaint)
{
    struct Case {
        const char* name;
        Edit edit;
    } cases[] = {
        {"a table edit", [](CGraphSeries& s) { EditInTable(s, 70000, "95"); }},
        {"a fill of flagged samples",
         [](CGraphSeries& s) {
             SeriesValues& v = s.Values();
             v.status.assign(size_t(kSamples), 0);
             // Flags the 900 samples from index 40000 with status 2. Fill rules read those flagged
             // runs, so the runs are rebuilt before the fill.
             std::fill(v.status.begin() + 40000, v.status.begin() + 40900, uint16_t(2));
             s.BuildFlagRuns();
             s.FillMissingRuns(SeriesSettings{}, FillRule{true, -80.0f});
         }},
        {"reprocessing that inverts the values",
         [](CGraphSeries& s) {
             // Reprocessing with inversion switched on recomputes the values in place.
             s.Channel().invertOn = 1;
             InvertAndMeasure(s.Values(), s.Channel());
         }},
        {"a write through the array", [](CGraphSeries& s) { s.Values().values[123456] = -90; }},
        {"samples that are no numbers",
         [](CGraphSeries& s) {
             SampleArray& v = s.Values().values;
             // 2000 samples become NaN, and the columns holding them must change.
             std::fill(v.begin() + 100000, v.begin() + 102000, NAN);
         }},
    };
    for (int graphType : {graphFilledLine, graph3DBar}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", graph type " + std::to_string(graphType));
            CGraphSeries* drawn = nullptr;
            const auto wnd = DenseWindow(graphType, drawn);
            const QImage before = Picture(*wnd);
            // A second paint, so the summary kept between paints has been built and reused before
            // the edit.
            Picture(*wnd);
            c.edit(*drawn);
            const QImage after = Picture(*wnd);

            CGraphSeries* fresh = nullptr;
            // A second window, edited before its first paint, is what the first window must now
            // match exactly.
            const auto other = DenseWindow(graphType, fresh);
            c.edit(*fresh);
            EXPECT_TRUE(after == Picture(*other)) << "the repaint drew samples that are gone";
            EXPECT_FALSE(after == before) << "the edit shows";
        }
    }
}
