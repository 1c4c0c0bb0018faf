#pragma once
// Every opening of data: a function data set, a site's channels for a period and one site
// channel between two times become graph series, and a logger file set opens into a graph
// window that can show its kind. Failures are told through the prompts as they happen; the
// series and the files the loads left out or found damaged are returned for the caller to
// place and tell.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/Units.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/services/DamagedFiles.h"
#include "shell/opening/PeriodLoads.h"
#include "shell/opening/SeriesArrays.h"

class AppContext;
class CAppConfig;
class CGraphSeries;
class CWordTable;
class DataRequest;
class IFileSetWindow;
class IPrompts;
class TimeWindowRecord;

// A series an opening made, with the user unit its window gives it once installed.
struct OpenedSeries {
    std::unique_ptr<CGraphSeries> series;
    std::optional<UnitRecord> userUnit;
};

struct OpenedData {
    int result = 0;  // 0 done, -1 failure (shown)
    std::vector<OpenedSeries> series;
    CDamagedFiles damaged;
};

class CDataOpener {
public:
    static constexpr int kFileRefused = -1;

    CDataOpener(const CAppConfig& config, const CWordTable& words, IPrompts& prompts);
    // The shell's configuration, words and prompts.
    explicit CDataOpener(const AppContext& context);

    // A function data set in the given folder (none: the configured one). Missing periods go
    // to `gaps` when given; `window` replaces the set's own time window.
    OpenedData LoadSiteData(const PeriodLoad& load, GapList* gaps, const TimeWindowRecord* window);
    // The asked channels of one site, each for its own period.
    OpenedData LoadDataFile(const PeriodLoad& load, GapList* gaps, const TimeWindowRecord* window);
    OpenedData LoadSitePeriod(const SitePeriodLoad& load);
    // The plain series and the daily statistic series of one array by its show set.
    std::vector<OpenedSeries> BuildDailySeries(SeriesArrays arrays, uint8_t showSet) const;
    OpenedSeries CreateGraphFromArrays(SeriesArrays arrays) const;
    // The channels of the logger file set at `path` (the request's channel alone when it
    // names one) into the window; an empty window takes the X axis of the file's kind. The
    // number of channels loaded, or kFileRefused when the window shows the other kind (said
    // so).
    int OpenFileSet(IFileSetWindow& window, const std::string& path, int32_t fileKind, bool watch,
                    const DataRequest* request, bool readAnnotations) const;

private:
    // One member into the arrays of the count wanted (the status cleared), written throughout
    // from `start`; 0 done, -1 with word 1193 (no data) or 1184 (failure) shown with its code.
    int LoadZoneSeries(CSiteDataLoader& loader, const FunctionMember& member, int32_t start, int32_t interval,
                       SampleArray& values, std::vector<uint16_t>& status, GapList* gaps,
                       FlowFigureAccumulators& accumulators, int64_t& supplied) const;
    void ShowNoData(const CSiteDataLoader& loader, const std::string& code) const;
    void ShowMemberError(int word, const std::string& code) const;
    void Append(std::vector<OpenedSeries>& to, SeriesArrays arrays, uint8_t showSet) const;

    const CAppConfig& config_;
    const CWordTable& words_;
    IPrompts& prompts_;
};
