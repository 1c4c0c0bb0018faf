/*
 * Implements IChildView for frame tests without drawing anything: most calls only append a short
 * text to log, and public fields both preset the answers the fake gives and expose its state for
 * checks afterwards. Series live as heap-held Slot objects in series. AddSeries is the one place
 * that creates them, and LoadChannelFileSet and InstallSeries both go through it, so each added
 * series becomes the active one. Slots() hands out pointers into those objects, which stay valid
 * until that series is removed.
 */
#pragma once
// A view for frame tests: series, modes and a log of what the frame asked of it.
#include <QComboBox>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphs/series/ChannelFileSet.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesValues.h"
#include "graphs/view/ChildView.h"

class FakeView : public IChildView {
public:
    // Held through unique_ptr in series so the addresses Slots() gives out survive the vector
    // growing.
    struct Slot {
        int slot = 0;
        SeriesValues values;
        ChannelSetup channel;
    };

    FakeView() : widget_(std::make_unique<QWidget>()) { widget_->setObjectName("fakeView"); }

    // A flow series in the next slot, made active.
    Slot& AddSeries(const std::string& name, int32_t category = 2)
    {
        auto slot = std::make_unique<Slot>();
        // Numbered by the count before adding: on an empty view the first series gets 0 and the
        // next gets 1.
        slot->slot = int(series.size());
        slot->values.name = name;
        slot->values.categoryCode = category;
        activeSlot = slot->slot;
        series.push_back(std::move(slot));
        return *series.back();
    }

    // Hands the widget to the caller; a second call returns nullptr because the pointer has
    // already been released.
    QWidget* Widget() override { return widget_.release(); }
    bool CopyGraphToClipboard() override
    {
        log.push_back("copy");
        // Logs the request even with no series, but reports success only when at least one exists.
        return HasActiveSeries();
    }
    bool HasActiveSeries() const override { return !series.empty(); }
    int ActiveSlot() const override { return activeSlot; }
    std::vector<SlotSeries> Slots() const override
    {
        std::vector<SlotSeries> out;
        for (const auto& s : series) out.push_back({s->slot, &s->values, &s->channel, "l/s"});
        return out;
    }
    int XAxisMode() const override { return xAxisMode; }
    int EffectiveMouseMode() const override { return 0; }
    int TableMode() const override { return tableMode; }
    std::string TableTitle() const override { return "Cursor Values"; }
    void VisibleRange(int64_t& start, int64_t& end) const override { start = end = 0; }
    void PollDataFiles() override { log.push_back("poll"); }
    void ToggleTablePosition() override { log.push_back("table position"); }
    void ShowTable(int mode) override
    {
        tableMode = mode;
        log.push_back("table " + std::to_string(mode));
    }
    void ShowPipeTestReport(bool rebuild) override
    {
        tableMode = 7;
        log.push_back(rebuild ? "pipe test report rebuilt" : "pipe test report");
    }
    void ResetToDefaults(bool snap) override { log.push_back(snap ? "reset snap" : "reset"); }
    void FillSeriesCombo(QComboBox& combo) override
    {
        combo.clear();
        for (const auto& s : series) combo.addItem(QString::fromStdString(s->values.name), s->slot);
        // setCurrentIndex takes a row position and is given activeSlot directly; -1 leaves no
        // current item.
        combo.setCurrentIndex(activeSlot);
        log.push_back("fill combo");
    }
    void SetActiveSeries(int slot) override
    {
        activeSlot = slot;
        log.push_back("active " + std::to_string(slot));
    }
    void RemoveActiveSeries() override
    {
        log.push_back("remove");
        std::erase_if(series, [this](const auto& s) { return s->slot == activeSlot; });
        // The last remaining series becomes active. With slots 0, 1 and 2 and 1 active, slot 2 is
        // active afterwards; an empty view gives -1.
        activeSlot = series.empty() ? -1 : series.back()->slot;
    }
    void RemoveAllSeries() override
    {
        log.push_back("remove all");
        series.clear();
        activeSlot = -1;
    }
    void EnableDrawing(bool enable) override { log.push_back(enable ? "draw on" : "draw off"); }
    void EnableTextMenu(bool allowed) override { textMenu = allowed; }
    void ApplyDisplaySettings() override { log.push_back("display settings"); }
    CGraphWnd* GraphWindow() const override { return graphWindow; }
    bool ExportTable(const SeriesExport&, const std::string& path, bool csv, int32_t firstTime,
                     int32_t lastTime) override
    {
        // std::to_string of a bool gives 1 or 0, so a CSV export of times 10 to 20 logs "export
        // table 1 10 20".
        log.push_back("export table " + std::to_string(csv) + " " + std::to_string(firstTime) + " " +
                      std::to_string(lastTime));
        if (exportFails) return false;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        std::fputs(csv ? "\"Time\",\"Flow\"\r\n" : "Time\tFlow\r\n", file);
        return std::fclose(file) == 0;
    }
    bool SaveAnnotationsOnClose(bool mayStayOpen) override
    {
        log.push_back("save annotations");
        // With annotationsSaved false the answer is just !mayStayOpen, so a close that may not
        // stay open always succeeds.
        return annotationsSaved || !mayStayOpen;
    }
    // One page with the title.
    int PrintDocument(QPrinter& printer, const PrintSettings&, const std::string& title) override
    {
        log.push_back("print " + title);
        QPainter painter;
        // No page when the painter cannot start on the printer. Otherwise the painter ends on
        // destruction and one page is reported.
        if (!painter.begin(&printer)) return 0;
        painter.drawText(100, 100, QString::fromStdString(title));
        return 1;
    }
    void BeginPrintPreview() override { log.push_back("preview begin"); }
    void EndPrintPreview() override { log.push_back("preview end"); }

    int LoadChannelFileSet(const FileSetRequest& request) override
    {
        // For basePath /d/x, a mask with channels 0 and 2 set and watch on, the entry reads "file
        // set /d/x channel 0 channel 2 watch". A null mask adds no channel parts.
        std::string entry = "file set " + request.basePath;
        if (request.mask)
            for (int c = 0; c < kFileSetChannels; ++c)
                if (request.mask[c]) entry += " channel " + std::to_string(c);
        if (request.watch) entry += " watch";
        if (request.processing) entry += request.processing->window.on ? " window on" : " window off";
        if (request.readAnnotations) entry += " annotations";
        log.push_back(entry);
        // Adds channelsInFileSet series named after the base path, so the last one is active, and
        // returns that count; with the default 0 nothing is added.
        for (int i = 0; i < channelsInFileSet; ++i) AddSeries(request.basePath);
        return channelsInFileSet;
    }
    int InstallSeries(std::shared_ptr<CGraphSeries> graph, int& slot) override
    {
        // Returns 2 and leaves slot untouched when full, 1 when this series fills the last slot,
        // else 0. With slotCount 10 and 9 series, the call adds one and returns 1.
        if (int(series.size()) >= slotCount) return 2;
        Slot& added = AddSeries(graph->Values().name, graph->Values().categoryCode);
        // The graph's whole values and channel replace what AddSeries set, and the shared_ptr kept
        // in installed holds the graph alive.
        added.values = graph->Values();
        added.channel = graph->Channel();
        slot = added.slot;
        installed.push_back(std::move(graph));
        log.push_back("install " + std::to_string(slot));
        return int(series.size()) == slotCount ? 1 : 0;
    }
    void ReprocessSeries(int slot) override { log.push_back("reprocess " + std::to_string(slot)); }
    void ResetCurrentSlot() override { log.push_back("reset slot"); }
    void SetXAxisMode(int mode) override { xAxisMode = mode; }
    void RebuildTable() override { log.push_back("rebuild table"); }
    bool IsCursorLineShown() const override { return cursorLine; }
    void ShowCursorLine(bool shown) override
    {
        cursorLine = shown;
        log.push_back(shown ? "cursor on" : "cursor off");
    }
    void ShiftActiveSeries(double a, double b) override
    {
        log.push_back("shift " + std::to_string(a) + " " + std::to_string(b));
    }

    // Only InstallSeries checks this limit; AddSeries and LoadChannelFileSet add past it.
    int slotCount = 10;
    int channelsInFileSet = 0;
    bool cursorLine = true;
    std::vector<std::shared_ptr<CGraphSeries>> installed;

    std::vector<std::unique_ptr<Slot>> series;
    int activeSlot = -1;
    int xAxisMode = 0;
    int tableMode = 0;
    bool textMenu = false;
    CGraphWnd* graphWindow = nullptr;  // not owned
    bool exportFails = false;
    std::vector<std::string> log;
    bool annotationsSaved = true;  // what SaveAnnotationsOnClose answers

private:
    std::unique_ptr<QWidget> widget_;
};
