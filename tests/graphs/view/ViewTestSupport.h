#pragma once
// For view tests: a shell with settings handed in by the test and a log of what the view asked
// of the main frame and its child frame, and series of quarter-hour samples.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "datastore/services/DamagedFiles.h"
#include "datastore/services/Prompts.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "datastore/words/WordTable.h"
#include "graphs/tables/PaneTable.h"
#include "graphs/view/ViewShell.h"

// Samples 900 s apart, the first at base + 900, in a channel of the category; the caller owns
// the series.
inline std::unique_ptr<CGraphSeries> QuarterHourSeries(int32_t base, const std::string& channel, const std::string& name,
                                       std::vector<float> values, int16_t category)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = int32_t(values.size());
    v.values = std::move(values);
    v.interval = 900;
    v.baseTime = base;
    v.start = base + 900;
    v.end = v.start + 900 * v.count;
    v.minimum = *std::min_element(v.values.begin(), v.values.end());
    v.maximum = *std::max_element(v.values.begin(), v.values.end());
    v.categoryCode = category;
    v.name = name;
    series->Channel().category.SetName(channel);
    series->Channel().category.SetCode(category);
    return series;
}

class RecordingShell : public IViewShell {
public:
    ViewSettings settings;
    std::vector<std::string> calls;
    std::map<int, std::string> panes;  // 1, 3, 5, 7 and 9
    std::string pane6Label;
    int pane9State = -1;
    std::vector<std::array<int32_t, 3>> periodAsks;
    int32_t chosenFirst = 0;
    int32_t chosenCount = 0;
    bool hasFrame = true;
    CStatusTimes statusTimes;
    const CWordTable* words = nullptr;  // null: an empty table
    IPrompts* prompts = nullptr;        // null: prompts that write to standard error

    ViewSettings Settings() const override { return settings; }
    const CWordTable& Words() const override { return words ? *words : noWords_; }
    IPrompts& Prompts() const override { return prompts ? *prompts : noPrompts_; }
    const CUnitTable* UnitTable() const override { return nullptr; }
    QIcon Icon(int) const override { return {}; }
    void UpdateChannelMenuItems() override { calls.push_back("menus"); }
    void RefreshSeriesCombo() override { calls.push_back("combo"); }
    void SetStatusText(const std::string& text) override { calls.push_back("status " + text); }
    GraphShellLinks GraphLinks() override { return {.words = &Words()}; }
    CStatusTimes& StatusTimes() override { return statusTimes; }
    bool HasFrame() const override { return hasFrame; }
    void SetPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    void SetPane6Label(const std::string& text) override { pane6Label = text; }
    void SetPane9Text(const std::string& text, int state) override
    {
        panes[9] = text;
        pane9State = state;
    }
    void UpdateStatusBarVisibility() override { calls.push_back("statusbar"); }
    void BringToFront() override { calls.push_back("front"); }
    void ChooseHighRatePeriod(int32_t firstTime, int32_t interval, int32_t readings, int32_t& first, int32_t& count) override
    {
        periodAsks.push_back({firstTime, interval, readings});
        first = chosenFirst;
        count = chosenCount;
    }
    void ShowWaitMessage(const std::string& text) override { calls.push_back("wait " + text); }
    void CloseWaitMessage() override { calls.push_back("close"); }
    // The files each load told as damaged, a list per load.
    std::vector<std::vector<DamagedFile>> damagedTold;
    void TellDamagedFiles(CDamagedFiles& damaged) override
    {
        if (!damaged.Empty()) damagedTold.push_back(damaged.Take());
    }

private:
    CWordTable noWords_;
    mutable StderrPrompts noPrompts_;
};

inline RecordingShell WithWords(const CWordTable& words, IPrompts* prompts = nullptr)
{
    RecordingShell shell;
    shell.words = &words;
    shell.prompts = prompts;
    return shell;
}
